#pragma once
// Our stand-in for the partner account service: the service's side of the encrypted protocol on a
// loopback HTTP server of its own, with its own store. The embedded default starts it in-process;
// the tests use it as the peer, with switches that make it fail the way a real service can.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "local/partner/Cipher.h"
#include "local/partner/HttpServer.h"
#include "local/partner/Pack.h"
#include "local/partner/PartnerStore.h"

namespace partner {

enum class eFault {
  eNone,
  eStatus500,          // maintenance
  eStatus502,          // a failing gateway
  eDrop,               // the answer breaks off after its status line, as a lost connection looks
  eGarble,             // status 200 with a body that is no frame
  eWrongVerification,  // the handshake's last answer carries another text
  // The coupon route's own (eStatus500 also reaches it):
  eEmptyBody,  // status 200 with nothing in it
  eNotBase64,  // status 200 with text that is not Base64
  eNotZlib,    // Base64 of bytes that are no zlib stream
  eResult7,    // a result number the protocol does not know
};

struct stPartnerConfig {
  // partner.db and the service's key file live here.
  std::string m_strDataFolder;
  // The 12 characters both sides know; the service proves it holds the session secret with them.
  std::string m_strVerificationText;
  // UTC now in 100-ns ticks from 0001-01-01.
  std::function<int64_t()> m_fnUtcNowTicks;
  // The seed's JSON text (PartnerStore::Seed); empty: no accounts, heroes or coupons.
  std::string m_strSeedJson;
  // Sessions are never closed by the client, and a handshake needs no credential: verified
  // sessions and those still in their handshake are bounded apart, each making room by last use,
  // so that handshakes from anyone can never push out a session that is playing.
  size_t m_nMaxSessions = 4096;
  size_t m_nMaxHandshakes = 1024;
  // How long a community token is good from the session it came with, in 100-ns ticks.
  int64_t m_lCommunityTokenTicks = 24LL * 3600 * 10'000'000;
  // The loopback port to serve on; 0 takes an ephemeral one.
  int m_nPort = 0;
};

// One call as the service received and answered it, for tests.
struct stSeenCall {
  std::string m_strClass;
  std::string m_strMethod;
  // The parameter keys in their order, each with the kind of its value.
  std::vector<std::pair<std::string, stPackValue::eKind>> m_listParameters;
  bool m_bSuccess = false;
  std::string m_strResultType;
};

class PartnerService {
 public:
  static constexpr size_t kMaxBodyBytes = 1024 * 1024;
  static constexpr const char* kStoreFile = "partner.db";
  static constexpr const char* kKeyFile = "partner_service.key";
  // The public half beside it, for a community server to check the service's tokens with.
  static constexpr const char* kPublicKeyFile = "partner_service.pub";
  static constexpr const char* kAddress = "http://127.0.0.1";
  // The partner's gems ledger: a POST of one JSON transaction under "Authorization: Bearer" and
  // a current session token.
  static constexpr const char* kGemsLedgerRoute = "/api/Gems/Savetransaction";
  // The game's coupon service: a PUT of {"USER_ID", "COUPON_NUMBER", "VERSION"}, all texts,
  // answered with Base64 of a zlib stream of {"RESULT": 0 paid, 1 used, 2 unknown, "TKEY", "COUNT"}.
  static constexpr const char* kCouponRoute = "/coupon";
  // Failure codes of answers.
  static constexpr int32_t kUserNotFound = -3001;
  static constexpr int32_t kRefused = -1;

  explicit PartnerService(stPartnerConfig config);
  ~PartnerService();
  PartnerService(const PartnerService&) = delete;
  PartnerService& operator=(const PartnerService&) = delete;

  // The store, the seed and the key pair; no socket. Start opens first when needed.
  bool Open(std::string& strError);
  bool Start(std::string& strError);
  void Stop();
  int Port() const { return m_server.Port(); }

  // The next nTimes posts (negative: every one) get this fault instead of their answer.
  void SetFault(eFault fault, int nTimes = 1);

  // One request, on whatever thread calls it (the server's, or a test's or fuzzer's own).
  stHttpReply Handle(const stHttpAsk& ask);

  // Every call answered so far, oldest first.
  std::vector<stSeenCall> SeenCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_listSeen;
  }

  // The store under the service's lock, for tests.
  template <class F>
  auto WithStore(F fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return fn(m_store);
  }

 private:
  struct stSession {
    std::string m_strSecret;
    std::string m_strChallenge;
    std::string m_strDeviceKey;  // digest of the device's public key
    bool m_bHandshaked = false;
    bool m_bVerified = false;
    uint64_t m_nLastUse = 0;  // 0: not filed yet
  };
  struct stOutcome;

  bool LoadKey(std::string& strError);
  eFault TakeFault(const std::string& strRoute);
  // Files the session as just used, under its state, and makes room among the sessions of that state.
  void Keep(const std::string& strId);
  stHttpReply Post(const std::string& strRoute, const stHttpAsk& ask);
  stHttpReply SaveGemsTransaction(const stHttpAsk& ask);
  stHttpReply RedeemCoupon(const stHttpAsk& ask);
  std::optional<std::string> OpenConnection(stSession& session, const std::string& strFrame, std::string& strError);
  std::optional<std::string> VerifySigned(stSession& session, const std::string& strFrame, std::string& strError);
  std::optional<std::string> Call(stSession& session, const std::string& strFrame, std::string& strError);
  int64_t Now() const { return m_config.m_fnUtcNowTicks ? m_config.m_fnUtcNowTicks() : 0; }

  stPartnerConfig m_config;
  std::mutex m_mutex;  // everything below: the server's thread and the tests both call Handle
  PartnerStore m_store;
  std::optional<RsaKey> m_key;
  bool m_bOpen = false;
  std::map<std::string, stSession> m_dicSessions;
  // Session ids by last use, oldest first: the verified ones, and the ones still in their handshake.
  std::map<uint64_t, std::string> m_dicVerifiedByUse;
  std::map<uint64_t, std::string> m_dicHandshakesByUse;
  uint64_t m_nUses = 0;
  eFault m_eFault = eFault::eNone;
  int m_nFaultTimes = 0;
  // Bounded: the oldest calls make room.
  std::vector<stSeenCall> m_listSeen;
  HttpServer m_server;
};

}  // namespace partner
