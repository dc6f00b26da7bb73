#pragma once
// Our own community server on 127.0.0.1: the WebSocket peer the game's community link talks to,
// started in-process by the embedded default, by the tests and by the vorna-community program. It
// speaks the community frames on path "/Community" and hands each readable one to its dispatcher
// (CommunityDispatcher.h), whose features serve them: the accounts (login, summary, withdrawal)
// and the mission competitions today, every later community feature the same way. It can push
// frames. One thread of its own; Boost stays inside the .cpp.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "local/community/CommunityDispatcher.h"
#include "local/community/CommunityFeature.h"
#include "local/community/CommunityFrame.h"
#include "platform/cloud/Database.h"

namespace community {

class CommunityServer {
 public:
  // The deployed server's port; the embedded default and the tests take an ephemeral one.
  static constexpr int kDeployedPort = 1809;
  static constexpr const char* kPath = "/Community";
  // The packet numbers the server reads itself.
  static constexpr int kLoginPacket = CommunityDispatcher::kLoginPacket;
  static constexpr int kWithDrawPacket = CommunityDispatcher::kWithDrawPacket;
  static constexpr int kSyncAccountDataPacket = 33;
  static constexpr int kPostResultPacket = 57;
  static constexpr int kEchoPacket = CommunityDispatcher::kEchoPacket;
  static constexpr int kBreezeMissionValuePacket = 59;
  static constexpr int kBreezeRankingPacket = 60;
  // The server's notice about a request it cannot read: an unreadable frame is answered under it.
  static constexpr int kUnknownRequestPacket = CommunityDispatcher::kUnknownRequestPacket;
  // The result code of a request this server does not serve yet.
  static constexpr int kUnservedResult = community::kUnservedResult;
  // The largest frame read: a longer one is refused (answered under kUnknownRequestPacket with
  // kUnservedResult) and the connection goes on.
  static constexpr size_t kMaxFrameBytes = 64 * 1024;

  // nPort 0 takes an ephemeral port. The built-in features (the accounts, the competitions) are
  // added here; uSeed starts the one generator they draw from.
  explicit CommunityServer(int nPort = 0, uint64_t uSeed = 5489);
  ~CommunityServer();
  CommunityServer(const CommunityServer&) = delete;
  CommunityServer& operator=(const CommunityServer&) = delete;

  // Before Start. The clock gives UTC ticks (the system clock by default); the store is one
  // SQLite file (in memory when never opened); the game data is the packed content the game
  // gets, from which each feature reads its tables. The login check defaults to the trusting one
  // (this server listens on loopback only).
  void SetClock(std::function<int64_t()> fnNowTicks);
  void SetLoginCheck(LoginCheck fnCheck);
  // Installs the partner-token check on the server's own clock: every login must carry a token
  // the key's owner signed for its id, good at the server's now.
  void SetPartnerKey(partner::RsaKey key);
  bool OpenStore(const std::string& strPath, std::string& strError);
  bool LoadGameData(std::string_view strGameData, std::string& strError);
  // Before Start (and before OpenStore, so its migrations run with everyone's): one more feature.
  bool AddFeature(std::unique_ptr<ICommunityFeature> pFeature, std::string& strError);
  // The dispatcher, before Start or from the server's own thread only.
  CommunityDispatcher& Dispatcher();

  // Before Start: the address to listen on (default 127.0.0.1), and the certificate chain and
  // key (PEM files) that make it serve wss:// only. False, with why, for files that do not read.
  void SetListenAddress(std::string strAddress);
  bool SetTls(const std::string& strCertFile, const std::string& strKeyFile, std::string& strError);
  // Refuses an address that is not loopback unless TLS and the partner key are set, with one line.
  bool Start(std::string& strError);
  // Closes every connection and joins the thread; safe to call twice.
  void Stop();
  int Port() const { return m_nPort; }
  // "ws://127.0.0.1:<port>/Community" ("wss://" and the listening address when it has TLS).
  std::string Address() const;
  // Whether a peer at the address may speak to a server with TLS or without: without, only one
  // on this machine (its login and guild traffic would otherwise cross the network readable).
  static bool AdmitsPeer(bool bTls, const std::string& strPeerAddress);
  // Why a server cannot listen on the address with what it has ("" when it can): one line.
  static std::string ListenRefusal(const std::string& strAddress, bool bTls, bool bPartnerKey);
  // The cloud database this server writes: its own instance of the URL, holding the community
  // server's identity, which may write every community path. In the embedded default it writes
  // the game's one embedded store.
  void SetCloudUrl(std::string strUrl) { m_strCloudUrl = std::move(strUrl); }
  cloud::Database& Cloud() const { return cloud::Database::CommunityServerInstance(m_strCloudUrl); }

  // One frame to every connection that has logged in; the body text goes out as given.
  void Push(int nPacket, std::string strBodyText);
  // The account summaries received, by user id, as compact JSON ("" for none).
  std::string AccountSummary(int64_t lUserId) const;

  // Fault switches for the tests, one set for every frame type: the next frames of the type are
  // answered with a result code or a fixed body text (sent as given, so an unreadable one is
  // possible) without being served, served with the answer lost or garbled on the way, or close
  // their connection unserved.
  enum class eFrameFault { None, Result, Answer, NoAnswer, Garble, CloseCleanly, CloseAbruptly };
  struct stFrameFault {
    stFrameFault(eFrameFault eKind = eFrameFault::None, int32_t nResult = 0, std::string strBody = {})
        : m_eKind(eKind), m_nResult(nResult), m_strBody(std::move(strBody)) {}
    eFrameFault m_eKind;
    int32_t m_nResult;      // for Result
    std::string m_strBody;  // for Answer
  };
  void SetFault(int nPacket, stFrameFault fault);
  void ClearFaults();
  // SetFault with a fixed answer body.
  void SetAnswer(int nPacket, std::string strBodyText) {
    SetFault(nPacket, {eFrameFault::Answer, 0, std::move(strBodyText)});
  }
  // Ends every connection now: with a closing handshake, or by dropping it without one.
  void DropConnections(bool bCleanly);
  size_t AcceptedCount() const;
  size_t OpenCount() const;
  // While set, every readable frame received is kept for Received(). Off by default: a long run,
  // or another program sending large frames, would otherwise keep every frame for good.
  void KeepReceived(bool bKeep);
  // The readable frames received while kept, in arrival order.
  std::vector<stCommunityFrame> Received() const;

  // The socket side, inside the .cpp.
  struct stImpl;

 private:
  std::unique_ptr<stImpl> m_pImpl;
  int m_nPort = 0;
  std::string m_strCloudUrl;
};

}  // namespace community
