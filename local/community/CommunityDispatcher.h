#pragma once
// The community server's one dispatcher: packet type → the one handler that reads that body,
// each frame's check → apply → answer in one store transaction (a refusal rolls it back), the
// actor always the connection's login user, the login through one login check and its answer
// built by the features in turn, and the withdrawal through every feature's delete in one
// transaction. It owns the one store, clock, seeded generator and content reader. No sockets:
// the server hands frames in and sends what comes back, in order; the fuzz target drives it
// directly on a store in memory.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "local/community/CommunityFeature.h"
#include "local/community/CommunityFrame.h"
#include "local/community/CommunityStore.h"
#include "local/partner/Cipher.h"

namespace community {

// Given the login body, accepts the user id it names (true, with the id) or refuses it.
using LoginCheck = std::function<bool(const json::NodePtr& body, int64_t& lUserId)>;
// The check of a server that serves only the game in its own process over loopback: the body's
// "ID" (a whole number above 0) is taken as given. A server that serves other machines installs
// a check of a credential instead.
LoginCheck TrustingLoginCheck();
// The check of a server that serves other machines: the body's "ID" is taken only with a "TOKEN"
// that the partner service's key signed for that same id and whose expiry lies ahead of now on
// fnNowTicks (UTC ticks).
LoginCheck PartnerTokenLoginCheck(std::shared_ptr<const partner::RsaKey> pPartnerKey,
                                  std::function<int64_t()> fnNowTicks);

// One connection's login state.
struct stCommunitySession {
  bool m_bLoggedIn = false;
  int64_t m_lUserId = 0;
};

// What one frame makes the server send: frames to the sending connection first, in order, then
// frames to users' connections; and whether the sending connection is then closed.
struct stCommunityOutgoing {
  struct stFrame {
    int m_nPacket = 0;
    std::string m_strBody;
  };
  std::vector<stFrame> m_listAnswer;
  std::vector<stCommunityPush> m_listPush;
  bool m_bClose = false;
  // The frame's result, also for a frame that is not answered: not 0, nothing was changed.
  int32_t m_nResult = 0;
};

class CommunityDispatcher : public ICommunityHandlers {
 public:
  static constexpr int kEchoPacket = community::kEchoPacket;
  // The server's notice about a frame it cannot read.
  static constexpr int kUnknownRequestPacket = 3;
  static constexpr int kLoginPacket = 5;
  static constexpr int kWithDrawPacket = 32;

  explicit CommunityDispatcher(uint64_t uSeed = 5489);
  ~CommunityDispatcher() override;
  CommunityDispatcher(const CommunityDispatcher&) = delete;
  CommunityDispatcher& operator=(const CommunityDispatcher&) = delete;

  // Before the first frame. The clock gives UTC ticks (the system clock by default); the seed
  // starts the one generator every feature draws from.
  void SetClock(std::function<int64_t()> fnNowTicks);
  void Seed(uint64_t uSeed) { m_Random.seed(uSeed); }
  void SetLoginCheck(LoginCheck fnCheck) { m_fnLoginCheck = std::move(fnCheck); }
  // The one store, clock and generator, for the features' constructors.
  const stCommunityEnv& Env() const { return m_Env; }
  int64_t Now() const { return m_Env.Now(); }

  // Takes a feature: its migrations are registered with the store (run now when it is open) and
  // its handlers added. False when a migration fails or a frame type already has a reader.
  bool AddFeature(std::unique_ptr<ICommunityFeature> pFeature, std::string& strError);
  ICommunityFeature* Feature(std::string_view strName) const;
  // The store's file (empty: memory); every feature's pending migrations run.
  bool OpenStore(const std::string& strPath, std::string& strError);
  CommunityStore& Store() { return m_Store; }
  // The packed content: each feature gets the tables it names.
  bool LoadGameData(std::string_view strGameData, std::string& strError);

  bool AddHandler(int nPacket, CommunityHandler handler) override;
  // One readable frame of a connection.
  stCommunityOutgoing Handle(stCommunitySession& session, const stCommunityFrame& frame);
  // The features' clocked pushes to the users online.
  std::vector<stCommunityPush> Tick(const std::vector<int64_t>& listOnline);

 private:
  stCommunityOutgoing _Login(stCommunitySession& session, const stCommunityFrame& frame);
  void _WithDraw(const stCommunityRequest& request, stCommunityAnswer& answer);

  CommunityStore m_Store;
  std::mt19937_64 m_Random;
  stCommunityEnv m_Env;
  std::function<int64_t()> m_fnClock;
  LoginCheck m_fnLoginCheck;
  std::vector<std::unique_ptr<ICommunityFeature>> m_listFeature;
  std::map<int, CommunityHandler> m_dicHandler;
};

}  // namespace community
