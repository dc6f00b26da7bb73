#pragma once
// Our own community server on 127.0.0.1: the WebSocket peer the game's community link talks to,
// started in-process by the embedded default and by the tests. It speaks the community frames on
// path "/Community", answers the community login, the account summary and the withdrawal, runs the mission
// competitions (reports, rankings, rewards as mail), and can push frames. Its guild, arena and
// chat answers grow with their subsystems; every other request is answered as not served. One
// thread of its own; Boost stays inside the .cpp.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "local/community/CommunityFrame.h"

namespace community {

class CommunityServer {
 public:
  // The deployed server's port; the embedded default and the tests take an ephemeral one.
  static constexpr int kDeployedPort = 1809;
  static constexpr const char* kPath = "/Community";
  // The packet numbers the server reads itself.
  static constexpr int kLoginPacket = 5;
  static constexpr int kWithDrawPacket = 32;
  static constexpr int kSyncAccountDataPacket = 33;
  static constexpr int kPostResultPacket = 57;
  static constexpr int kEchoPacket = 1;
  static constexpr int kBreezeMissionValuePacket = 59;
  static constexpr int kBreezeRankingPacket = 60;
  // The server's notice about a request it cannot read: an unreadable frame is answered under it.
  static constexpr int kUnknownRequestPacket = 3;
  // The result code of a request this server does not serve yet.
  static constexpr int kUnservedResult = 88;

  // nPort 0 takes an ephemeral port.
  explicit CommunityServer(int nPort = 0);
  ~CommunityServer();
  CommunityServer(const CommunityServer&) = delete;
  CommunityServer& operator=(const CommunityServer&) = delete;

  // Before Start. The clock gives UTC ticks (the system clock by default); the store is the
  // competitions' SQLite file (in memory when never opened); the game data is the packed content
  // the game gets, from which the competitions, their conditions and the reward packages are read.
  void SetClock(std::function<int64_t()> fnNowTicks);
  bool OpenStore(const std::string& strPath, std::string& strError);
  bool LoadGameData(std::string_view strGameData, std::string& strError);

  bool Start(std::string& strError);
  // Closes every connection and joins the thread; safe to call twice.
  void Stop();
  int Port() const { return m_nPort; }
  // "ws://127.0.0.1:<port>/Community".
  std::string Address() const;

  // One frame to every connection that has logged in; the body text goes out as given.
  void Push(int nPacket, std::string strBodyText);
  // The account summaries received, by user id, as compact JSON ("" for none).
  std::string AccountSummary(int64_t lUserId) const;

  // Fault switches for the tests.
  // Later requests of the type are answered with this body text (sent as given).
  void SetAnswer(int nPacket, std::string strBodyText);
  // While set, community logins get no answer.
  void HoldLoginAnswers(bool bHold);
  // While set, ranking requests get no answer, or an answer whose body is not JSON.
  void DropRankingAnswers(bool bDrop);
  void GarbleRankingAnswers(bool bGarble);
  // Ends every connection: with a closing handshake, or by dropping it without one.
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
};

}  // namespace community
