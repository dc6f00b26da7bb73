#pragma once
// What a feature of the community server (the accounts, the competitions, the guilds with their
// raids, later the arena and the reports) plugs into the one dispatcher with: its migrations, the
// content tables it reads, a handler per frame type it reads, its part of the login answer, its
// delete of a withdrawing user, and the pushes its clock makes due. No sockets here.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace community {

class CommunityStore;

// The server's push of a feature's news (mail, competition states, guild changes).
constexpr int kEchoPacket = 1;

// The result codes the server itself answers with; the features' own codes are theirs.
constexpr int32_t kSuccessResult = 0;
// A body that is no JSON object where the frame needs one.
constexpr int32_t kUnreadableBodyResult = 2;
// A request of a type no feature serves yet.
constexpr int32_t kUnservedResult = 88;
// A login the login check refuses, or a frame of a connection that has not logged in.
constexpr int32_t kInvalidUserResult = 1000;

// The server's one store, clock and seeded generator, handed to every feature.
struct stCommunityEnv {
  CommunityStore& m_Store;
  std::mt19937_64& m_Random;
  std::function<int64_t()> m_fnNowTicks;
  int64_t Now() const { return m_fnNowTicks(); }
};

// A frame for one user's connections (every connection that user has logged in on).
struct stCommunityPush {
  int64_t m_lUserId = 0;
  int m_nPacket = kEchoPacket;
  std::string m_strBody;
};

// One frame as a handler sees it. The actor is always the connection's login user: ids in the
// body name targets only.
struct stCommunityRequest {
  int64_t m_lUserId = 0;
  int m_nPacket = 0;
  // The body when it is a JSON object, else null; the decoded text either way.
  json::NodePtr m_Body;
  std::string m_strBody;
  int64_t m_lNowTicks = 0;
};

struct stCommunityAnswer {
  // 0, or a refusal's code: the frame's transaction is rolled back, so a refusal changes nothing.
  int32_t m_nResult = kSuccessResult;
  // False for a frame that is not answered (a report, an acknowledgement).
  bool m_bAnswer = true;
  // The answer's body text; empty: {"PACKET_RESULT":{"RESULT": m_nResult}}.
  std::string m_strBody;
  // Sent after the answer (and only when the frame is committed).
  std::vector<stCommunityPush> m_listPush;
};

// The login answer as the features build it in turn: each adds its sections to m_Answer (which
// starts as {"PACKET_RESULT":{"RESULT":0}}) and its pushes, which follow the answer in order.
struct stCommunityLogin {
  json::NodePtr m_Answer;
  std::vector<stCommunityPush> m_listPush;
};

using CommunityHandler = std::function<void(const stCommunityRequest&, stCommunityAnswer&)>;

class ICommunityHandlers {
 public:
  virtual ~ICommunityHandlers() = default;
  // One reader per frame body: a second handler for a type is refused (false).
  virtual bool AddHandler(int nPacket, CommunityHandler handler) = 0;
};

class ICommunityFeature {
 public:
  virtual ~ICommunityFeature() = default;
  // Its key in the store's version table.
  virtual std::string_view Name() const = 0;
  // Its schema, one script per step (see CommunityStore::Register).
  virtual std::vector<std::string> Migrations() const = 0;
  // The content tables it reads, and the reading of one table's JSON text: what it could read is
  // kept, false for a text that is no table of that key.
  virtual std::vector<std::string> TableKeys() const { return {}; }
  virtual bool LoadTable(std::string_view strKey, std::string_view strText) {
    (void)strKey;
    (void)strText;
    return false;
  }
  virtual void AddHandlers(ICommunityHandlers& handlers) = 0;
  // Its part of an accepted login, inside the login's transaction.
  virtual void Login(const stCommunityRequest& request, stCommunityLogin& login) {
    (void)request;
    (void)login;
  }
  // Every frame of a logged-in connection, in that frame's transaction before its handler (a
  // last-request stamp). Not called for refused logins or frames before the login.
  virtual void Touch(const stCommunityRequest& request) { (void)request; }
  // The withdrawal: deletes every row of the user from its tables, in the one transaction of
  // the withdrawal; false fails the whole withdrawal (nothing is deleted).
  virtual bool Withdraw(int64_t lUserId) = 0;
  // The pushes its clock makes due, to the users online; in a transaction of its own.
  virtual void Tick(int64_t lNowTicks, const std::vector<int64_t>& listOnline, std::vector<stCommunityPush>& listPush) {
    (void)lNowTicks;
    (void)listOnline;
    (void)listPush;
  }
};

// {"PACKET_RESULT":{"RESULT": n}} as text, and as an object that sections are added to after it.
std::string ResultBody(int32_t nResult);
json::NodePtr ResultObject(int32_t nResult);

}  // namespace community
