#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Time.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "data/UserManager.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "server/AnswerWhileAlive.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "social/ArenaInstanceManager.h"
#include "support/CoreFixture.h"

namespace {

using Msg = ePacketMessageType;
using Result = ePacketResult;

// Keeps every request it is handed and answers none: the tests deliver the answers.
class RecordingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listType.push_back(eType);
    m_listBody.push_back(body);
    m_listTime.push_back(engine::Engine::Instance().RealTimeSinceStartup());
  }
  int Count(ePacketMessageType eType) const {
    int n = 0;
    for (ePacketMessageType e : m_listType) n += e == eType;
    return n;
  }
  std::vector<ePacketMessageType> m_listType;
  std::vector<json::NodePtr> m_listBody;
  std::vector<double> m_listTime;
};

struct stCall {
  std::string m_strWho;
  Msg m_eType;
  Result m_eResult;
};

json::NodePtr JsonBody(const char* pText) { return json::Parse(pText).m_Node; }

class ClientNetworkManagerTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    VornaTimeManager::Instance();
    m_pNet = ClientNetworkManager::Instance();
  }
  // Puts a recording server in place of the real one.
  RecordingServer& UseRecordingServer() {
    auto pServer = std::make_unique<RecordingServer>();
    RecordingServer& server = *pServer;
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    return server;
  }
  OnPacketComplete Recorder(std::string strWho) {
    return [this, strWho](Msg eType, Result eResult, const json::NodePtr&) {
      m_listCall.push_back({strWho, eType, eResult});
    };
  }
  void Step(double dSeconds) {
    for (double d = 0; d < dSeconds - 1e-9; d += 0.25) world.Tick(0.25);
  }
  void LogIn() { m_pNet->OnReceived(Msg::LOGIN, JsonBody("{}")); }
  // The player's user with an arena manager; bOwnRecord gives it the player's own profile.
  ArenaInstanceManager* SelfArena(bool bOwnRecord) {
    UserManager::Instance()->SELF_USER_ID(7);
    UserData* pSelf = UserManager::Instance()->GetSelf();
    pSelf->USER_INSTANCE().USER_ID(7);
    auto* pArena = pSelf->AddManager<ArenaInstanceManager>(eInstanceManagerUseTarget::CLIENT);
    if (bOwnRecord) pArena->AddArenaInstanceData(7);
    return pArena;
  }

  ClientNetworkManager* m_pNet = nullptr;
  std::vector<stCall> m_listCall;
};

TEST_F(ClientNetworkManagerTest, VirtualModeMakesOneServerThatAnswersInsideTheSend) {
  // Before any server a request is dropped and its completion waits.
  m_pNet->_SendPacket(Msg::ECHO, JsonBody("{}"), Recorder("early"));
  EXPECT_NE(m_pNet->GetPendingCallBack(Msg::ECHO), nullptr);

  m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
  VirtualServerManager* pServer = m_pNet->VIRTUAL_SERVER();
  ASSERT_NE(pServer, nullptr);
  m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
  m_pNet->NETWORK_MODE(eNetworkMode::NONE);
  m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
  EXPECT_EQ(m_pNet->VIRTUAL_SERVER(), pServer);

  // The server answers ECHO before the send returns: the completion must already be stored.
  m_pNet->_SendPacket(Msg::ECHO, JsonBody(R"({"STRING_DATA_1": {"STRING": "x"}})"), Recorder("echo"));
  ASSERT_EQ(m_listCall.size(), 1u);
  EXPECT_EQ(m_listCall[0].m_strWho, "echo");
  EXPECT_EQ(m_listCall[0].m_eResult, Result::SUCCESS);
  EXPECT_EQ(m_pNet->GetPendingCallBack(Msg::ECHO), nullptr);

  // A type the server refuses still answers, with its code.
  m_pNet->_SendPacket(Msg::CHARACTER_LEVEL_UP, JsonBody("{}"), Recorder("level"));
  ASSERT_EQ(m_listCall.size(), 2u);
  EXPECT_EQ(m_listCall[1].m_eResult, Result::UNSERVED_REQUEST);
  // The login answers inside the send too: the base store keeps nothing, so it is a new account.
  m_pNet->SendLogin("player-1", Recorder("login"));
  ASSERT_EQ(m_listCall.size(), 3u);
  EXPECT_EQ(m_listCall[2].m_eResult, Result::SUCCESS_NEW_ACCOUNT);

  // REAL has no transport: the request waits for ever.
  m_pNet->NETWORK_MODE(eNetworkMode::REAL);
  m_pNet->_SendPacket(Msg::ECHO, JsonBody("{}"), Recorder("real"));
  EXPECT_EQ(m_listCall.size(), 3u);
  EXPECT_NE(m_pNet->GetPendingCallBack(Msg::ECHO), nullptr);
}

TEST_F(ClientNetworkManagerTest, OneCompletionPerTypeConsumedByAnyAnswerOfTheType) {
  RecordingServer& server = UseRecordingServer();

  // Two requests before the answer: the first answer reaches the second completion only.
  m_pNet->_SendPacket(Msg::COUPON_NUMBER, JsonBody("{}"), Recorder("first"));
  m_pNet->_SendPacket(Msg::COUPON_NUMBER, JsonBody("{}"), Recorder("second"));
  EXPECT_EQ(server.Count(Msg::COUPON_NUMBER), 2);
  m_pNet->OnReceived(Msg::COUPON_NUMBER, JsonBody(R"({"PACKET_RESULT": {"RESULT": 46}})"));
  m_pNet->OnReceived(Msg::COUPON_NUMBER, JsonBody("{}"));
  ASSERT_EQ(m_listCall.size(), 1u);
  EXPECT_EQ(m_listCall[0].m_strWho, "second");
  EXPECT_EQ(m_listCall[0].m_eResult, Result::INVALID_COUPON);

  // An answer nobody asked for consumes the pending completion of its type.
  m_pNet->_AddCallBack(Msg::GUILD_UPDATE, Recorder("guild"));
  m_pNet->OnReceived(Msg::GUILD_UPDATE, JsonBody("{}"));
  EXPECT_EQ(m_listCall.back().m_strWho, "guild");
  EXPECT_EQ(m_pNet->GetPendingCallBack(Msg::GUILD_UPDATE), nullptr);

  // An empty completion is stored like any other and removed unseen; the ping's stays, unanswered.
  m_pNet->SendPing();
  m_pNet->_SendPacket(Msg::SHOP_BUY, JsonBody("{}"), {});
  ASSERT_NE(m_pNet->GetPendingCallBack(Msg::SHOP_BUY), nullptr);
  m_pNet->OnReceived(Msg::SHOP_BUY, JsonBody("{}"));
  EXPECT_EQ(m_pNet->GetPendingCallBack(Msg::SHOP_BUY), nullptr);
  ASSERT_NE(m_pNet->GetPendingCallBack(Msg::PING), nullptr);
  EXPECT_FALSE(m_pNet->GetPendingCallBack(Msg::PING)->PACKET_COMPLETE_CB);
  EXPECT_NE(server.m_listBody.back(), server.m_listBody[server.m_listBody.size() - 2]) << "a fresh body per request";
  m_pNet->SendPing();
  EXPECT_EQ(server.m_listBody[2], server.m_listBody.back()) << "the ping reuses its one body";

  // The server's own pushes travel under NONE and never touch a completion.
  m_pNet->_AddCallBack(Msg::NONE, Recorder("none"));
  m_pNet->OnReceived(Msg::NONE, JsonBody("{}"));
  EXPECT_NE(m_listCall.back().m_strWho, "none");

  // A completion that asks again keeps the new request's completion waiting.
  m_pNet->_SendPacket(Msg::LOGIN, JsonBody("{}"), [this](Msg, Result, const json::NodePtr&) {
    m_pNet->_SendPacket(Msg::LOGIN, JsonBody("{}"), Recorder("retry"));
  });
  m_pNet->OnReceived(Msg::LOGIN, JsonBody("{}"));
  m_pNet->OnReceived(Msg::LOGIN, JsonBody("{}"));
  EXPECT_EQ(m_listCall.back().m_strWho, "retry");
}

TEST_F(ClientNetworkManagerTest, CompletionThenListenersThenCommunityListeners) {
  UseRecordingServer();
  m_pNet->PACKET_COMPLETE_CB.Add(Recorder("packet"));
  m_pNet->COMMUNITY_PACKET_COMPLETE_CB.Add(Recorder("community"));
  struct stCase {
    Msg m_eType;
    std::vector<std::string> m_listExpected;
  };
  for (const stCase& c : {
           stCase{Msg::SHOP_BUY, {"done", "packet"}},
           {Msg::ECHO, {"done", "packet", "community"}},
           {Msg::GUILD_UPDATE, {"done", "packet", "community"}},
           {Msg::GET_BATTLE_SOUL_ENEMY, {"done", "packet", "community"}},
           {Msg::ADS_REWARD_GET, {"done", "packet"}},
       }) {
    m_listCall.clear();
    m_pNet->_SendPacket(c.m_eType, JsonBody("{}"), Recorder("done"));
    m_pNet->OnReceived(c.m_eType, JsonBody("{}"));
    std::vector<std::string> listWho;
    for (const stCall& call : m_listCall) listWho.push_back(call.m_strWho);
    EXPECT_EQ(listWho, c.m_listExpected) << GetPacketMessageTypeName(c.m_eType);
  }

  // A listener added or removed during a raise counts from the next answer on.
  m_pNet->COMMUNITY_PACKET_COMPLETE_CB.Clear();
  const OnPacketComplete late = Recorder("late");
  int nRaises = 0;
  const OnPacketComplete adder = [&](Msg, Result, const json::NodePtr&) {
    if (++nRaises == 1) m_pNet->PACKET_COMPLETE_CB.Add(late);
    if (nRaises == 2) m_pNet->PACKET_COMPLETE_CB.Remove(late);
  };
  m_pNet->PACKET_COMPLETE_CB.Clear();
  m_pNet->PACKET_COMPLETE_CB.Add(adder);
  m_listCall.clear();
  m_pNet->OnReceived(Msg::SHOP_BUY, JsonBody("{}"));
  EXPECT_TRUE(m_listCall.empty());
  m_pNet->OnReceived(Msg::SHOP_BUY, JsonBody("{}"));
  EXPECT_EQ(m_listCall.size(), 1u) << "added by the first raise, removed during the second";
  m_pNet->OnReceived(Msg::SHOP_BUY, JsonBody("{}"));
  EXPECT_EQ(m_listCall.size(), 1u);
  EXPECT_EQ(m_pNet->PACKET_COMPLETE_CB.Count(), 1u);
}

TEST_F(ClientNetworkManagerTest, UnreadableAnswersReachTheCompletionAsFailures) {
  UseRecordingServer();
  struct stCase {
    const char* m_pBody;
    Result m_eResult;
  };
  for (const stCase& c : {
           stCase{"{}", Result::SUCCESS},
           {R"({"ITEM_UPDATE": {}})", Result::SUCCESS},
           {R"({"PACKET_RESULT": {"RESULT": 40}})", Result::NOT_ENOUGH_ITEM},
           {R"({"PACKET_RESULT": {"RESULT": -3}})", static_cast<Result>(-3)},
           {R"({"PACKET_RESULT": {"RESULT": 5000}})", static_cast<Result>(5000)},
           {"[]", Result::INVALID_ANSWER},
           {R"("text")", Result::INVALID_ANSWER},
           {"null", Result::INVALID_ANSWER},
           {R"({"PACKET_RESULT": 40})", Result::INVALID_ANSWER},
           {R"({"PACKET_RESULT": {}})", Result::INVALID_ANSWER},
           {R"({"PACKET_RESULT": {"RESULT": "40"}})", Result::INVALID_ANSWER},
           {R"({"PACKET_RESULT": {"RESULT": 40.0}})", Result::INVALID_ANSWER},
           {R"({"PACKET_RESULT": {"RESULT": 4294967336}})", Result::INVALID_ANSWER},
       }) {
    m_listCall.clear();
    m_listLog.clear();
    m_pNet->_SendPacket(Msg::SHOP_BUY, JsonBody("{}"), Recorder("done"));
    m_pNet->OnReceived(Msg::SHOP_BUY, JsonBody(c.m_pBody));
    ASSERT_EQ(m_listCall.size(), 1u) << c.m_pBody;
    EXPECT_EQ(m_listCall[0].m_eResult, c.m_eResult) << c.m_pBody;
    EXPECT_EQ(m_listLog.empty(), c.m_eResult != Result::INVALID_ANSWER) << c.m_pBody;
  }
  // No body at all is an answer without a result section.
  EXPECT_EQ(ClientBodyProcess::ProcessBody(Msg::SHOP_BUY, nullptr), Result::SUCCESS);
}

TEST_F(ClientNetworkManagerTest, TimersSendOnlyAfterTheLoginAndOnTheirPeriods) {
  RecordingServer& server = UseRecordingServer();
  ArenaInstanceManager* pArena = SelfArena(true);
  Step(119);
  EXPECT_TRUE(server.m_listType.empty()) << "nothing before the login";

  // Any login answer, a refused one too, counts.
  m_pNet->OnReceived(Msg::LOGIN, JsonBody(R"({"PACKET_RESULT": {"RESULT": 22}})"));
  EXPECT_TRUE(m_pNet->LOGIN());
  // The timers started at 0 and pass every 10, 30 and 55 s: the next ping and league state at 120.
  Step(10.1);
  EXPECT_EQ(server.Count(Msg::PING), 1);
  EXPECT_EQ(server.Count(Msg::ARENA_LEAGUE_STATE), 1) << "0 retry ticks are always due";

  // A league state received keeps the next request 30 s of server clock away.
  pArena->DelayLeagueStateRequest();
  Step(29.9);  // 159 s: the pass at 150 comes before the retry tick
  EXPECT_EQ(server.Count(Msg::ARENA_LEAGUE_STATE), 1);
  EXPECT_EQ(server.Count(Msg::PING), 4);
  Step(30);  // 189 s
  EXPECT_EQ(server.Count(Msg::ARENA_LEAGUE_STATE), 2);

  // The summary goes every 55 s (at 165 s here) and the team 3 s after it.
  EXPECT_EQ(server.Count(Msg::SYNC_ACCOUNT_DATA), 1);
  EXPECT_EQ(server.Count(Msg::ARENA_SET_TEAM), 1);
  size_t nSync = 0, nTeam = 0;
  for (size_t n = 0; n < server.m_listType.size(); ++n) {
    if (server.m_listType[n] == Msg::SYNC_ACCOUNT_DATA) nSync = n;
    if (server.m_listType[n] == Msg::ARENA_SET_TEAM) nTeam = n;
  }
  const json::NodePtr summary = server.m_listBody[nSync]->Get("TO_DICTIONARY_1");
  EXPECT_TRUE(summary && summary->IsObject());
  EXPECT_NEAR(server.m_listTime[nSync], 165, 0.3);
  EXPECT_NEAR(server.m_listTime[nTeam] - server.m_listTime[nSync], 3, 0.3);
}

TEST_F(ClientNetworkManagerTest, NoArenaTeamWithoutTheOwnProfileAndNoStateWithoutTheManager) {
  RecordingServer& server = UseRecordingServer();
  UserManager::Instance()->SELF_USER_ID(7);  // a player without an arena manager
  LogIn();
  Step(60);
  EXPECT_EQ(server.Count(Msg::SYNC_ACCOUNT_DATA), 1);
  EXPECT_EQ(server.Count(Msg::ARENA_SET_TEAM), 0);
  EXPECT_EQ(server.Count(Msg::ARENA_LEAGUE_STATE), 0);

  SelfArena(false);  // other players' profiles only
  UserManager::Instance()->GetSelf()->GetManager<ArenaInstanceManager>()->AddArenaInstanceData(8);
  Step(55);
  EXPECT_EQ(server.Count(Msg::SYNC_ACCOUNT_DATA), 2);
  EXPECT_EQ(server.Count(Msg::ARENA_SET_TEAM), 0);
  EXPECT_GE(server.Count(Msg::ARENA_LEAGUE_STATE), 1);
}

TEST_F(ClientNetworkManagerTest, DuplicateLoginStopsThePingAndTheSyncFreezesTimeAndQuitsOnOk) {
  RecordingServer& server = UseRecordingServer();
  SelfArena(true);
  LogIn();
  Time::timeScale(1);
  m_pNet->OnReceived(Msg::DUPLICATE_LOGIN, JsonBody("{}"));

  EXPECT_FALSE(m_pNet->PING_ACTIVE());
  EXPECT_EQ(engine::Engine::Instance().TimeScale(), 0.f);
  // Copied: the box routine takes the queue's entries as it shows them.
  const auto listBox = UIManager::Instance()->MESSAGE_BOX_DATA();
  ASSERT_EQ(listBox.size(), 1u);
  EXPECT_EQ(listBox[0].TITLE, "STRING_MSG_TITLE_ERROR");
  EXPECT_EQ(listBox[0].DESC, "STRING_MSG_DUPLICATE_LOGIN");
  EXPECT_EQ(listBox[0].MESSAGE_BOX_TYPE, eMessageBoxType::OK);
  EXPECT_EQ(listBox[0].PRIORITY, eUIType::Pf_Ui_Priority_2);
  EXPECT_FALSE(listBox[0].ON_CANCEL);

  Step(200);
  EXPECT_EQ(server.Count(Msg::PING), 0);
  EXPECT_EQ(server.Count(Msg::SYNC_ACCOUNT_DATA), 0);
  EXPECT_GE(server.Count(Msg::ARENA_LEAGUE_STATE), 6) << "the league state goes on";

  ASSERT_TRUE(listBox[0].ON_SUBMIT);
  EXPECT_FALSE(device::Application::IsQuitRequested());
  listBox[0].ON_SUBMIT();
  EXPECT_TRUE(device::Application::IsQuitRequested());
}

TEST_F(ClientNetworkManagerTest, OfflineProgressGoesToItsReceiver) {
  struct stReceiver final : IOfflineProcessReceiver {
    explicit stReceiver(json::NodePtr* pBody) : m_pBody(pBody) {}
    void ReceiveOfflineProcess(const json::NodePtr& body) override { *m_pBody = body; }
    json::NodePtr* m_pBody;
  };
  json::NodePtr received;
  const json::NodePtr push = JsonBody(R"({"SERVER_DOUBLE_DATA_1": 300.5})");
  m_pNet->OnReceived(Msg::OFFLINE_PROCESS, push);  // nobody registered: nothing happens
  ClientNetworkManager::OfflineProcessReceiver::Register(std::make_unique<stReceiver>(&received));
  m_pNet->OnReceived(Msg::OFFLINE_PROCESS, push);
  EXPECT_EQ(received, push);
}

class AnswerProbe : public engine::Component {
 public:
  void OnAnswer(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) { m_listResult.push_back(eResult); }
  std::vector<ePacketResult> m_listResult;
};

class AnswerWhileAliveTest : public CoreFixture {};

TEST_F(AnswerWhileAliveTest, AnAnswerReachesItsScreenOnlyWhileTheScreenLives) {
  engine::GameObject* pScreen = engine::GameObject::Create("Screen");
  auto* pProbe = pScreen->AddComponent<AnswerProbe>();
  const OnPacketComplete answer = AnswerWhileAlive(pProbe, &AnswerProbe::OnAnswer);
  answer(ePacketMessageType::NONE, ePacketResult::SUCCESS, nullptr);
  EXPECT_EQ(pProbe->m_listResult, std::vector<ePacketResult>{ePacketResult::SUCCESS});
  // Closed before a forwarded request's answer came: the answer goes nowhere.
  engine::Destroy(pScreen);
  answer(ePacketMessageType::NONE, ePacketResult::SUCCESS, nullptr);
  world.Tick(0.1);
  answer(ePacketMessageType::NONE, ePacketResult::SUCCESS, nullptr);
}

}  // namespace
