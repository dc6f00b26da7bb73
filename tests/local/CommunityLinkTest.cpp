// The local game server's community link against the local community server over loopback: the
// login, the frames that wait for it, completions, pushed mail and the reconnect debounce.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/DataFixture.h"
#include "local/CommunityPeer.h"
#include "local/community/CommunityServer.h"
#include "local/partner/CommunityToken.h"
#include "missions/MissionsGrantLinks.h"
#include "missions/MissionsRegistration.h"
#include "missions/PostBoxInstanceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WebSocket.h"
#include "server/ClientNetworkManager.h"
#include "server/MissionProgressReport.h"
#include "server/PacketHandler.h"
#include "server/ServerLifecycleLinks.h"
#include "server/VirtualServerManager.h"
#include "support/TempFolder.h"

namespace {

using Community = eCommunityPacketType;

// Saves count, and remember how many mail acknowledgements the peer had seen at each save.
class WatchedStore final : public BaseDataBase {
 public:
  explicit WatchedStore(const community::CommunityServer& peer) : m_Peer(peer) {}
  // The count is taken before the result is returned, so a failing save is recorded too. An entry
  // of 0 shows that the save ran before any frame of type 57 had reached the peer.
  bool Save() override {
    size_t nAcks = 0;
    for (const auto& frame : m_Peer.Received()) nAcks += frame.m_nPacket == 57 ? 1 : 0;
    m_listAcksAtSave.push_back(nAcks);
    return m_bSaves;
  }
  // Held by reference, so the peer must outlive every call of Save.
  const community::CommunityServer& m_Peer;
  std::vector<size_t> m_listAcksAtSave;
  bool m_bSaves = true;
};

// One message the server handed to the handlers that SetUp registers. The list keeps them in the
// order they came, so front() is the first since the test began and back() the latest.
struct stAnswer {
  ePacketMessageType m_eType;
  json::NodePtr m_Body;
};

// Both ends run in this process: a real peer on loopback and the virtual server with its database
// swapped for a WatchedStore. Game time moves only when a test ticks the world, while the sockets
// work in real time. A test therefore waits with PumpUntil when the link needs ticks, and with
// WaitForThreads when no game time may pass.
class CommunityLinkTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    engine::SetLogSink([this](std::string_view strLine) { m_Log.Add(strLine); });
    m_pDevice->m_strDataPath = m_folder.Path();
    net::SetWebSockets(std::make_unique<net::BeastWebSocketFactory>());
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {"GOLD": {"TYPE": 1001}}})"}});
    RegisterMissionsInstanceTypes();
    std::string strError;
    // Set before the start so that no frame is missed: nearly every test reads Received() to check
    // types, order or bodies.
    m_Peer.KeepReceived(true);
    ASSERT_TRUE(m_Peer.Start(strError)) << strError;
    // These addresses are globals of the whole program. They are kept here and put back in
    // TearDown, or later tests would dial a peer that is gone.
    m_strSavedAddress = VornaString::COMMUNITY_SERVER_IP;
    m_strSavedTestAddress = VornaString::COMMUNITY_TEST_SERVER_IP;
    // Both point at the peer, so whichever of the two the link picks, it stays on this machine.
    // The peer must already be started when its address is read.
    VornaString::COMMUNITY_SERVER_IP = m_Peer.Address();
    VornaString::COMMUNITY_TEST_SERVER_IP = m_Peer.Address();

    engine::GameObject::Create("StateManager")->AddComponent<StateManager>();
    ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    auto pStore = std::make_unique<WatchedStore>(m_Peer);
    pStore->InitData();
    // The account id the tests look for later, in the login body {"ID":77} and in
    // AccountSummary(77).
    pStore->USER_INSTANCE().USER_ID(77);
    // Taken before the move below: the server owns the store from then on, and this pointer is
    // good only while the server keeps that database.
    m_pStore = pStore.get();
    m_pServer->m_Database = std::move(pStore);
    for (ePacketMessageType eType :
         {ePacketMessageType::GUILD_UPDATE, ePacketMessageType::SYNC_ACCOUNT_DATA, ePacketMessageType::ECHO}) {
      // Only the types in this list are recorded, so AnswersOf gives 0 for any other type, even if
      // the server sent one.
      m_pServer->Register(eType, [this](ePacketMessageType eAnswer, const json::NodePtr& body) {
        m_listAnswer.push_back({eAnswer, body});
      });
    }
  }
  // A failed ASSERT in SetUp returns early but gtest still calls TearDown, so m_pServer can be
  // null here.
  void TearDown() override {
    // The socket's thread is joined before the world and the peer go.
    if (m_pServer) Link().CloseCommunitySocket();
    DataFixture::TearDown();
    m_Peer.Stop();
    VornaString::COMMUNITY_SERVER_IP = m_strSavedAddress;
    VornaString::COMMUNITY_TEST_SERVER_IP = m_strSavedTestAddress;
  }

  VirtualServerCommunity& Link() { return m_pServer->COMMUNITY(); }
  // Pump ticks (0.1 s of game time each) until fnDone holds, with real time between them for the
  // socket and the peer.
  template <class F>
  bool PumpUntil(F fnDone) {
    // Each round ticks once and then asks fnDone, so the condition sees the state after the tick.
    // A false result means that the wait gave up, which is why callers wrap it in ASSERT_TRUE.
    return WaitForThreads([&] {
      world.Tick(VirtualServerCommunity::kPumpSeconds);
      return fnDone();
    });
  }
  void Step(double dSeconds) {
    // The small margin absorbs rounding. Ten additions of 0.1 give slightly less than 1.0, so
    // without it Step(1.0) would tick eleven times instead of ten. No real time is waited for
    // between the ticks.
    for (double d = 0; d + 1e-9 < dSeconds; d += 0.1) world.Tick(0.1);
  }
  std::vector<int> ReceivedTypes() const {
    std::vector<int> listType;
    for (const auto& frame : m_Peer.Received()) listType.push_back(frame.m_nPacket);
    return listType;
  }
  // Counts from the start of the test and is never reset, so a test with several pushes waits for
  // 1, then 2, then 3.
  size_t AnswersOf(ePacketMessageType eType) const {
    size_t nCount = 0;
    for (const stAnswer& answer : m_listAnswer) nCount += answer.m_eType == eType ? 1 : 0;
    return nCount;
  }
  // Returns as soon as the login is complete, when the account summary may still be under way; a
  // test that counts frames must wait for SYNC_ACCOUNT_DATA as well. A failed ASSERT in here ends
  // only this helper, not the test that called it.
  void LogIn() {
    Link().SetUpCommunitySocket();
    ASSERT_TRUE(PumpUntil([&] { return Link().CONNECT_PROCESS() == eConnectProcess::LOGIN_COMPLETE; }));
  }

  TempFolder m_folder;
  LockedLog m_Log;
  community::CommunityServer m_Peer;
  std::string m_strSavedAddress;
  std::string m_strSavedTestAddress;
  // Stays null until SetUp has started the peer and switched the network mode.
  VirtualServerManager* m_pServer = nullptr;
  WatchedStore* m_pStore = nullptr;
  std::vector<stAnswer> m_listAnswer;
};

TEST_F(CommunityLinkTest, AFrameWrittenBeforeTheLoginGoesOutAfterTheGuildHandOverAndTheSummary) {
  std::vector<ePacketResult> listResult;
  Link().SendPacket(Community::GUILD_SEARCH, json::Node::MakeObject(),
                    [&](Community, const json::NodePtr&, ePacketResult eResult) { listResult.push_back(eResult); });
  // Nothing has been set up yet, so the frame is queued. Asking for a reconnect is logged at once,
  // even though there is no socket to reopen.
  EXPECT_EQ(Link().WAITING_PACKET_COUNT(), 1u);
  EXPECT_EQ(m_Log.Count("Add ReConnect Data"), 1);
  Step(0.5);  // the reconnect step finds no socket yet and does nothing
  EXPECT_EQ(m_Peer.AcceptedCount(), 0u);
  EXPECT_EQ(Link().WAITING_PACKET_COUNT(), 1u);

  Link().SetUpCommunitySocket();
  // Waits for two things that come separately: the completion of the search and the server's own
  // sync answer.
  ASSERT_TRUE(PumpUntil([&] { return listResult.size() == 1 && AnswersOf(ePacketMessageType::SYNC_ACCOUNT_DATA); }));
  // Type 5 is the login with the account id, 33 follows it, and 11 is the search, which was
  // written first but goes out last.
  EXPECT_EQ(ReceivedTypes(), (std::vector<int>{5, 33, 11}));
  EXPECT_EQ(m_Peer.Received()[0].m_Body->ToString(), R"({"ID":77})");
  EXPECT_EQ(m_Peer.AccountSummary(77), "{}");
  EXPECT_EQ(m_listAnswer.front().m_eType, ePacketMessageType::GUILD_UPDATE);
  EXPECT_EQ(listResult[0], ePacketResult::SUCCESS) << "the search is answered";
  EXPECT_EQ(Link().WAITING_PACKET_COUNT(), 0u);
  EXPECT_EQ(Link().CONNECT_PROCESS(), eConnectProcess::LOGIN_COMPLETE);
  // Each line must appear exactly once. The last one ends in the number of waiting frames, here
  // the single search.
  for (const char* szLine : {"Connected Socket", "Send Login", "Login Complete", "Rest Packet -- 1"}) {
    EXPECT_EQ(m_Log.Count(szLine), 1) << szLine;
  }
  // Set up again (a second login completion): still one socket, one binding.
  Link().SetUpCommunitySocket();
  Step(1.0);
  EXPECT_EQ(m_Peer.AcceptedCount(), 1u);
  EXPECT_EQ(m_Log.Count("Connected Socket"), 1);
}

// The game's side of the partner session, as the wiring answers it.
class TokenLinks final : public IServerLifecycleLinks {
 public:
  explicit TokenLinks(std::string strToken) : m_strToken(std::move(strToken)) {}
  std::string CommunityLoginToken() const override { return m_strToken; }

 private:
  std::string m_strToken;
};

TEST_F(CommunityLinkTest, TheSessionsCommunityTokenGoesWithTheLoginToACheckingServerAndIsNeverLogged) {
  const auto partnerKey = partner::RsaKey::Generate();
  ASSERT_TRUE(partnerKey);
  constexpr int64_t kLinkNow = 638'773'686'000'000'000;
  // The clock is frozen, so the token's time stays 10'000'000 units ahead of it however slowly the
  // test runs.
  m_Peer.SetClock([] { return kLinkNow; });
  // The peer gets the public half only, passed through its XML form. It can check a token but not
  // make one.
  m_Peer.SetPartnerKey(*partner::RsaKey::FromXml(partnerKey->PublicXml()));
  const std::string strToken = partner::MakeCommunityToken(*partnerKey, {77, kLinkNow + 10'000'000});
  // Must be registered before LogIn, because the login frame takes its TOKEN from here.
  ServerLifecycleLinks::Register(std::make_unique<TokenLinks>(strToken));

  LogIn();
  ASSERT_TRUE(PumpUntil([&] { return m_Peer.AccountSummary(77) == "{}"; })) << "taken: the summary is kept";
  const json::NodePtr login = m_Peer.Received().at(0).m_Body;
  EXPECT_EQ(login->Get("ID")->AsLong(), 77);
  EXPECT_EQ(login->Get("TOKEN")->AsString(), strToken);
  // Looks for 24 characters after the dot rather than the whole token, so a log line that cuts the
  // token short after that piece is still caught.
  EXPECT_FALSE(m_Log.HasAnyWith(strToken.substr(strToken.find('.') + 1, 24))) << "no line shows the signature";
}

// The token goes only where no one on the way reads it: over TLS, or to this machine.
TEST(CommunityLinkAddressTest, TheTokenGoesOnlyOverTlsOrToThisMachine) {
  struct stCase {
    const char* m_szUrl;
    bool m_bUnread;
  };
  for (const stCase& row :
       {stCase{"wss://world.example:1809/Community", true}, stCase{"ws://127.0.0.1:1809/Community", true},
        stCase{"ws://localhost:1809/Community", true}, stCase{"ws://[::1]:1809/Community", true},
        stCase{"ws://world.example:1809/Community", false}, stCase{"ws://192.168.1.20:1809/Community", false},
        stCase{"not an address", false}}) {
    EXPECT_EQ(VirtualServerCommunity::TravelsUnread(row.m_szUrl), row.m_bUnread) << row.m_szUrl;
  }
}

TEST_F(CommunityLinkTest, TwoRequestsOfOneTypeEachTakeTheirOwnAnswerInSendOrder) {
  LogIn();
  // Both requests get this same body, so only the order of the completions can tell them apart.
  m_Peer.SetAnswer(11, R"({"PACKET_RESULT":{"RESULT":0},"GUILD_LIST":[]})");
  std::vector<int> listCompleted;
  for (int n : {1, 2}) {
    // The empty last member means no check of the body: the head entry of the type takes whatever
    // answer comes.
    Link().SendPacket(Community::GUILD_SEARCH, json::Node::MakeObject(),
                      stCommunityWait{ePacketMessageType::GUILD_SEARCH,
                                      [&listCompleted, n](Community, const json::NodePtr&, ePacketResult eResult) {
                                        EXPECT_EQ(eResult, ePacketResult::SUCCESS);
                                        listCompleted.push_back(n);
                                      },
                                      {}});
  }
  // Read before any tick. An entry counts as waiting until its answer has been handled, even with
  // the socket open.
  EXPECT_EQ(Link().WAITING_COMPLETION_COUNT(Community::GUILD_SEARCH), 2u);
  ASSERT_TRUE(PumpUntil([&] { return listCompleted.size() == 2; }));
  EXPECT_EQ(listCompleted, (std::vector<int>{1, 2}));
  EXPECT_EQ(Link().WAITING_COMPLETION_COUNT(Community::GUILD_SEARCH), 0u);
}

// The server would refuse it and answer under no request's type: the link refuses it instead, and
// the next request of the type takes its own answer.
TEST_F(CommunityLinkTest, AFrameAboveTheServersLimitIsRefusedBeforeItGoesOut) {
  // Ties the two limits together at compile time. If one were changed alone, the link could let
  // through a frame that the server refuses.
  static_assert(VirtualServerCommunity::kMaxFrameBytes == community::CommunityServer::kMaxFrameBytes);
  LogIn();
  std::vector<ePacketResult> listResult;
  const auto fnComplete = [&](Community, const json::NodePtr&, ePacketResult eResult) {
    listResult.push_back(eResult);
  };
  json::NodePtr tooLong = json::Node::MakeObject();
  // The name alone is as long as the limit, so the key, quotes and braces around it push the frame
  // over.
  tooLong->Set("GUILD_NAME", json::Node::MakeString(std::string(VirtualServerCommunity::kMaxFrameBytes, 'a')));
  Link().SendPacket(Community::GUILD_SEARCH, tooLong, fnComplete);
  // Checked without a pump: the refusal completes the request inside SendPacket and leaves no
  // entry in the queue.
  EXPECT_EQ(listResult, std::vector<ePacketResult>{ePacketResult::CONDITION_FAILED});
  EXPECT_EQ(Link().WAITING_COMPLETION_COUNT(Community::GUILD_SEARCH), 0u);
  Link().SendPacket(Community::GUILD_SEARCH, json::Node::MakeObject(), fnComplete);
  ASSERT_TRUE(PumpUntil([&] { return listResult.size() == 2; }));
  EXPECT_EQ(listResult[1], ePacketResult::SUCCESS);
  const std::vector<int> listType = ReceivedTypes();
  // One, not two: the long frame never reached the peer.
  EXPECT_EQ(std::count(listType.begin(), listType.end(), static_cast<int>(Community::GUILD_SEARCH)), 1);
}

TEST_F(CommunityLinkTest, AnAnswerFailingTheHeadEntrysCheckCompletesItAsUnreadable) {
  LogIn();
  // Every search is answered with ID 5. The first request wants 6, so its check fails; the second
  // wants 5 and passes.
  m_Peer.SetAnswer(11, R"({"PACKET_RESULT":{"RESULT":0},"ID":5})");
  std::vector<std::pair<ePacketResult, std::string>> listCompleted;
  const auto fnComplete = [&](Community, const json::NodePtr& body, ePacketResult eResult) {
    listCompleted.emplace_back(eResult, body->ToString());
  };
  Link().SendPacket(Community::GUILD_SEARCH, json::Node::MakeObject(),
                    stCommunityWait{ePacketMessageType::GUILD_SEARCH, fnComplete,
                                    [](const json::NodePtr& body) { return body->Find("ID")->AsInt() == 6; }});
  Link().SendPacket(Community::GUILD_SEARCH, json::Node::MakeObject(),
                    stCommunityWait{ePacketMessageType::GUILD_SEARCH, fnComplete,
                                    [](const json::NodePtr& body) { return body->Find("ID")->AsInt() == 5; }});
  ASSERT_TRUE(PumpUntil([&] { return listCompleted.size() == 2; }));
  // A failed check still uses up the answer and its entry, so the second request is not handed the
  // first one's answer. The completion sees a body with result 25 in place of what the peer sent.
  EXPECT_EQ(listCompleted[0],
            std::make_pair(ePacketResult::EXPIRATION_DATE, std::string(R"({"PACKET_RESULT":{"RESULT":25}})")));
  EXPECT_EQ(listCompleted[1].first, ePacketResult::SUCCESS);
  EXPECT_EQ(m_Log.Count("The answer to GUILD_SEARCH failed its check"), 1);
}

TEST_F(CommunityLinkTest, ARequestWhoseConnectionEndedUnansweredIsAnsweredAsDisconnectedAtTheNextLogin) {
  LogIn();
  // With the answer held back, the request is sure to be still open when the connection drops.
  m_Peer.SetFault(60, {community::CommunityServer::eFrameFault::NoAnswer});
  std::vector<ePacketResult> listResult;
  const auto fnComplete = [&](Community, const json::NodePtr&, ePacketResult eResult) {
    listResult.push_back(eResult);
  };
  Link().SendPacket(Community::BREEZE_RANKING, json::Node::MakeObject(),
                    stCommunityWait{ePacketMessageType::BREEZE_RANKING, fnComplete, {}});
  // The frame must have arrived before the drop, or the test could be cutting off a request that
  // was never sent.
  ASSERT_TRUE(WaitForThreads([&] {
    // Kept in a variable because begin() and end() must belong to the same list; each call of
    // ReceivedTypes() builds a new one.
    const std::vector<int> listType = ReceivedTypes();
    return std::count(listType.begin(), listType.end(), static_cast<int>(Community::BREEZE_RANKING)) == 1;
  }));
  // Cleared before the reconnect so that the second request gets an answer.
  m_Peer.SetFault(60, {});
  m_Peer.DropConnections(false);
  // LogIn logged the first completion, so a count of 2 means that the link has come back by
  // itself.
  ASSERT_TRUE(PumpUntil([&] { return m_Log.Count("Login Complete") == 2; }));
  EXPECT_EQ(listResult, std::vector<ePacketResult>{ePacketResult::NETWORK_DISCONNECTED});

  // The queue is in step again: the next request of the type takes its own answer.
  Link().SendPacket(Community::BREEZE_RANKING, json::Node::MakeObject(),
                    stCommunityWait{ePacketMessageType::BREEZE_RANKING, fnComplete, {}});
  ASSERT_TRUE(PumpUntil([&] { return listResult.size() == 2; }));
  // Only the stale result is ruled out; what the peer answers to a ranking request does not matter
  // here.
  EXPECT_NE(listResult[1], ePacketResult::NETWORK_DISCONNECTED);
  EXPECT_EQ(Link().WAITING_COMPLETION_COUNT(Community::BREEZE_RANKING), 0u);
}

TEST_F(CommunityLinkTest, AnAnswerWithoutAReadableBodyReachesItsCompletionAsExpired) {
  LogIn();
  struct stCase {
    const char* m_szBody;
    ePacketResult m_eResult;
  };
  // An array and plain text are both unreadable. In a readable object the RESULT number is passed
  // on as it is, even 7, and an object without PACKET_RESULT counts as success.
  for (const stCase& row :
       {stCase{"[1,2]", ePacketResult::EXPIRATION_DATE}, stCase{"not json", ePacketResult::EXPIRATION_DATE},
        stCase{R"({"PACKET_RESULT":{"RESULT":7}})", static_cast<ePacketResult>(7)},
        stCase{R"({"OTHER":1})", ePacketResult::SUCCESS}}) {
    SCOPED_TRACE(row.m_szBody);
    m_Peer.SetAnswer(11, row.m_szBody);
    std::vector<ePacketResult> listResult;
    json::NodePtr answer;
    Link().SendPacket(Community::GUILD_SEARCH, json::Node::MakeObject(),
                      [&](Community, const json::NodePtr& body, ePacketResult eResult) {
                        listResult.push_back(eResult);
                        answer = body;
                      });
    ASSERT_TRUE(PumpUntil([&] { return !listResult.empty(); }));
    EXPECT_EQ(listResult, std::vector<ePacketResult>{row.m_eResult});
    if (row.m_eResult == ePacketResult::EXPIRATION_DATE) {
      EXPECT_EQ(answer->ToString(), R"({"PACKET_RESULT":{"RESULT":25}})");
    }
  }
}

TEST_F(CommunityLinkTest, PushedMailIsPostedSavedThenAcknowledgedAndTheClientGetsThePush) {
  LogIn();
  // 2^53 + 1: the acknowledgement carries the exact 64-bit value back.
  m_Peer.Push(1, R"({"COMMUNITY_POST":[{"TKEY":"GOLD","COUNT":5,"END_TICKS":0,"TITLE":"T","DESC":"D"},)"
                 R"({"TKEY":"GOLD","COUNT":0,"TITLE":"none"},7],"COMMUNITY_POST_LT":9007199254740993})");
  ASSERT_TRUE(PumpUntil([&] { return AnswersOf(ePacketMessageType::ECHO) == 1; }));
  auto* pPostBox = m_pStore->GetManager<PostBoxInstanceManager>();
  ASSERT_NE(pPostBox, nullptr);
  ASSERT_EQ(pPostBox->GetInstanceDataList().size(), 1u);
  // Exactly one save, made when no acknowledgement had arrived. The order matters: mail
  // acknowledged before a save that then failed would be lost.
  EXPECT_EQ(m_pStore->m_listAcksAtSave, std::vector<size_t>{0});
  ASSERT_TRUE(WaitForThreads([&] { return ReceivedTypes().back() == 57; }));
  // A double cannot hold this number and would turn it into 9007199254740992, so the text is
  // compared digit for digit.
  EXPECT_EQ(m_Peer.Received().back().m_Body->ToString(), R"({"COMMUNITY_POST_LT":9007199254740993})");
  const json::NodePtr push = m_listAnswer.back().m_Body;
  EXPECT_TRUE(push->Get("POSTBOX_UPDATE"));
  EXPECT_TRUE(push->Get("COMMUNITY_POST"));

  // Nothing postable, or a store that cannot save: handed to the client, never acknowledged.
  const size_t nFrames = ReceivedTypes().size();
  m_Peer.Push(1, R"({"COMMUNITY_POST":[{"TKEY":"","COUNT":3},{"TKEY":"GOLD","COUNT":-1}],"COMMUNITY_POST_LT":5})");
  ASSERT_TRUE(PumpUntil([&] { return AnswersOf(ePacketMessageType::ECHO) == 2; }));
  EXPECT_FALSE(m_listAnswer.back().m_Body->Get("POSTBOX_UPDATE"));
  m_pStore->m_bSaves = false;
  m_Peer.Push(1, R"({"COMMUNITY_POST":[{"TKEY":"GOLD","COUNT":1}],"COMMUNITY_POST_LT":6})");
  ASSERT_TRUE(PumpUntil([&] { return AnswersOf(ePacketMessageType::ECHO) == 3; }));
  // Gives a wrongly sent acknowledgement some ticks to show up before the frames are counted.
  Step(0.5);
  EXPECT_EQ(ReceivedTypes().size(), nFrames);
  // One from the first push, none from the second, one from the third. A failed save withholds the
  // acknowledgement but leaves the mail in the box in memory.
  EXPECT_EQ(pPostBox->GetInstanceDataList().size(), 2u);
}

// The six seconds are the machine's: at a time factor of 1000, seven seconds of game time are
// seven milliseconds of waiting for the server.
TEST_F(CommunityLinkTest, ACloseWithinSixSecondsOfAReconnectAsksForNoOtherAndALaterOneDoes) {
  struct stCase {
    double m_dSeconds;
    // Connections within one row: the login's, the reconnect's and, for 3, another after the
    // second close. Seven seconds at a factor of 1 pass the limit of six; two seconds do not.
    size_t m_nConnections;
    double m_dTimeFactor;
  };
  for (const stCase& row : {stCase{7.0, 2, 1000}, stCase{2.0, 2, 1}, stCase{7.0, 3, 1}}) {
    SCOPED_TRACE(std::to_string(row.m_dSeconds) + " s at x" + std::to_string(row.m_dTimeFactor));
    // Drops the scaled clock of the row before, so that each login runs on the normal one.
    world.SetWallClock(nullptr);
    LogIn();
    const double dFactor = row.m_dTimeFactor;
    // The factor is captured by value because the clock stays installed after this pass of the
    // loop has ended.
    world.SetWallClock([dFactor] { return engine::World().RealTimeSinceStartup() / dFactor; });
    const size_t nAccepted = m_Peer.AcceptedCount();
    // Leaves the reconnected link at LOGIN_START, waiting for an answer that does not come, while
    // the seconds pass.
    m_Peer.SetFault(5, {community::CommunityServer::eFrameFault::NoAnswer});
    m_Peer.DropConnections(true);
    // The close asks for a reconnect, the pump starts it, the socket opens and the login waits.
    ASSERT_TRUE(PumpUntil([&] {
      return m_Peer.AcceptedCount() == nAccepted + 1 && Link().CONNECT_PROCESS() == eConnectProcess::LOGIN_START;
    }));
    // Counted after the first reconnect, so the checks below see only what the second close
    // causes.
    const int nAsked = m_Log.Count("Add ReConnect Data");
    const int nClosed = m_Log.Count("Closed Socket");
    Step(row.m_dSeconds);
    m_Peer.DropConnections(true);
    // Waits without ticking, so the game time since the reconnect stays at what the row asks for.
    ASSERT_TRUE(WaitForThreads([&] { return m_Log.Count("Closed Socket") == nClosed + 1; }));
    // Ten ticks are enough for a reconnect to be asked for, if one is going to be.
    Step(1.0);
    if (row.m_nConnections == 2) {
      EXPECT_EQ(m_Log.Count("Add ReConnect Data"), nAsked);
      EXPECT_EQ(m_Peer.AcceptedCount(), nAccepted + 1);
    } else {
      EXPECT_EQ(m_Log.Count("Add ReConnect Data"), nAsked + 1);
      EXPECT_TRUE(PumpUntil([&] { return m_Peer.AcceptedCount() == nAccepted + 2; }));
    }
    // Without this the next row's LogIn would never be answered.
    m_Peer.SetFault(5, {});
    // The socket goes with the link's client: a close of an open one asks for a reconnect, which
    // could open the next row's connection before this row's last one is seen gone.
    Link().CloseCommunitySocket();
    ASSERT_TRUE(WaitForThreads([&] { return m_Peer.OpenCount() == 0; }));
    Step(0.5);  // a reconnect the close asked for finds no socket and does nothing
  }
}

TEST_F(CommunityLinkTest, ANewDeviceAddressReopensTheOpenSocketAndTheWaitingFrameFollows) {
  LogIn();
  m_pDevice->m_strLocalIPv4 = "10.0.0.9";
  // The link remembers the address it connected with and compares it with the device's present
  // one.
  EXPECT_FALSE(Link().IsSameLocalIP());
  std::vector<ePacketResult> listResult;
  Link().SendPacket(Community::GUILD_SEARCH, json::Node::MakeObject(),
                    [&](Community, const json::NodePtr&, ePacketResult eResult) { listResult.push_back(eResult); });
  // The socket is still open, yet the frame is queued: with a changed address it has to wait for
  // the new connection.
  EXPECT_EQ(Link().WAITING_PACKET_COUNT(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return listResult.size() == 1; }));
  EXPECT_EQ(m_Peer.AcceptedCount(), 2u);
  // The reconnect has taken over the new address, so later frames go straight out again.
  EXPECT_TRUE(Link().IsSameLocalIP());
  EXPECT_EQ(Link().WAITING_PACKET_COUNT(), 0u);
}

TEST_F(CommunityLinkTest, WithoutAnAddressNoSocketIsMadeAndFramesWait) {
  VornaString::COMMUNITY_SERVER_IP.clear();
  VornaString::COMMUNITY_TEST_SERVER_IP.clear();
  net::SetWebSockets(nullptr);  // reaching for a socket factory in tests mode would stop the program
  Link().SetUpCommunitySocket();
  Link().SendPacket(Community::GUILD_SEARCH, json::Node::MakeObject());
  Step(1.0);
  EXPECT_FALSE(Link().HAS_CLIENT());
  // The frame is kept rather than failed, although there is nowhere to send it.
  EXPECT_EQ(Link().WAITING_PACKET_COUNT(), 1u);
  EXPECT_EQ(m_Peer.AcceptedCount(), 0u);
}

TEST_F(CommunityLinkTest, ABrokenConnectionIsReopenedAndWaitingFramesFollowTheNewLogin) {
  LogIn();
  m_Peer.DropConnections(false);
  // The link has to notice the break first, or the search could be written to the dead socket. No
  // tick runs meanwhile, so the reconnect cannot start before the frame is queued.
  ASSERT_TRUE(WaitForThreads([&] { return m_Log.HasStarting("Community Server -- "); }));
  std::vector<ePacketResult> listResult;
  Link().SendPacket(Community::GUILD_SEARCH, json::Node::MakeObject(),
                    [&](Community, const json::NodePtr&, ePacketResult eResult) { listResult.push_back(eResult); });
  ASSERT_TRUE(PumpUntil([&] { return listResult.size() == 1; }));
  EXPECT_EQ(m_Peer.AcceptedCount(), 2u);
  EXPECT_EQ(m_Log.Count("Login Complete"), 2);

  // Quitting drops the client: a later frame waits and no reconnect finds a socket.
  Link().CloseCommunitySocket();
  EXPECT_FALSE(Link().HAS_CLIENT());
  Link().SendPacket(Community::GUILD_SEARCH, json::Node::MakeObject());
  Step(1.0);
  EXPECT_EQ(m_Peer.AcceptedCount(), 2u);
  EXPECT_EQ(Link().WAITING_PACKET_COUNT(), 1u);
}

// A guild-raid member with a running breeze mission, both counting kills of any monster.
class KillMissionRecords final : public IMissionReportRecords {
 public:
  bool GetOwnGuildMission(stGuildMissionView& view) const override {
    // Condition 200 here and in the breeze record below is the MISSION_CONDITION that shows up in
    // the report.
    view = {2, {{kGuildRaidStatusMission, true, 200, 100, 0, ""}}};
    return true;
  }
  bool GetOwnBreezeMissions(std::vector<stBreezeMissionView>& listView) const override {
    listView = {{kBreezeRecordRunning, true, kBreezeMissionRunning, 200, ""}};
    return true;
  }
};

TEST_F(CommunityLinkTest, AKillCountedOnTheServerReachesTheCommunityOnlyWhileTheSocketIsOpen) {
  MissionReportRecords::Register(std::make_unique<KillMissionRecords>());
  MissionProgressCounter counter;
  // Every kill gets a change set of its own over the store, which ends with the call.
  auto kill = [&] {
    PacketChangeSet changes(*m_pStore);
    counter.ApplyMonsterKill(changes, "MON", 1);
  };
  // Before the login the reports are dropped, not kept for it.
  kill();
  // Unlike a frame given to SendPacket, which would wait for the login, a report is not queued.
  EXPECT_EQ(Link().WAITING_PACKET_COUNT(), 0u);

  LogIn();
  // The login's own frames must all be in before they are counted; a late one would be taken for a
  // report and shift the types checked below.
  ASSERT_TRUE(PumpUntil([&] { return AnswersOf(ePacketMessageType::SYNC_ACCOUNT_DATA) == 1; }));
  const size_t nBefore = m_Peer.Received().size();
  kill();
  // One kill gives two frames, one for the guild mission and one for the breeze mission. They
  // leave without a tick of the pump.
  ASSERT_TRUE(WaitForThreads([&] { return m_Peer.Received().size() == nBefore + 2; }));
  const std::vector<int> listType = ReceivedTypes();
  EXPECT_EQ(std::vector<int>(listType.begin() + static_cast<std::ptrdiff_t>(nBefore), listType.end()),
            (std::vector<int>{42, 59}));
  EXPECT_EQ(m_Peer.Received()[nBefore].m_Body->ToString(),
            R"({"MISSION_CONDITION":200,"DATA":{"INT":0,"COUNT":1,"STRING":"MON"}})");

  // Right after the close the socket may still be closing: the report is dropped all the same.
  Link().DisconnectServer();
  kill();
  EXPECT_EQ(Link().WAITING_PACKET_COUNT(), 0u);
}

}  // namespace
