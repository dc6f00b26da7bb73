// The chat against the embedded cloud database: lines come only through the listeners, the lists
// keep the newest 60, the black list drops senders, and the report answer tells the player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "data/BaseInstanceData.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/cloud/Database.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Log.h"
#include "social/ArenaInstanceManager.h"
#include "social/ChatMessageManager.h"
#include "store/FirebaseDataBase.h"
#include "support/CoreFixture.h"

namespace {

constexpr int64_t kSelfID = 4242;
constexpr int64_t kGuildID = 77;

// The guild model as the chat sees it: the player's guild record with its name.
class ChatGuildRecord : public BaseInstanceData {
 public:
  explicit ChatGuildRecord(int64_t lID) : BaseInstanceData(lID) {}
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr&) override { return false; }
  json::NodePtr ToDictionary() const override {
    json::NodePtr dic = json::Node::MakeObject();
    dic->Set("NAME", json::Node::MakeString("Owls"));
    return dic;
  }
};
class ChatGuildModel : public BaseInstanceManager, public IGuildRecords {
 public:
  const BaseInstanceData* FindGuildMemberData(int64_t) const override { return m_pGuild.get(); }
  const BaseInstanceData* FindMemberGuildData(int64_t) const override { return m_pGuild.get(); }
  int32_t FindMemberGuildLevel(int64_t) const override { return 0; }
  std::unique_ptr<ChatGuildRecord> m_pGuild;
};

class ChatMessageTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    UserManager::Instance()->SELF_USER_ID(kSelfID);
    UserData* pSelf = UserManager::Instance()->GetSelf();
    pSelf->USER_INSTANCE().USER_ID(kSelfID);
    m_pGuild = pSelf->AddManager<ChatGuildModel>(eInstanceManagerUseTarget::CLIENT);
  }
  static cloud::DatabaseReference Chat(const std::string& strPath) {
    return VornaGlobal::GetFirebaseCommunityRoot().Child("COMMUNITY/CHAT/" + strPath);
  }
  static void Put(const cloud::DatabaseReference& ref, const std::string& strJson) {
    ref.SetRawJsonValueAsync(strJson);
    Settle();
  }
  static void Settle() {
    cloud::WaitIdle();
    cloud::PollMainThread();
  }
  static std::string Raw(const cloud::DatabaseReference& ref) {
    std::string strValue;
    cloud::WaitIdle();
    ref.GetValueAsync([&strValue](const cloud::stGetResult& r) { strValue = r.m_Snapshot.GetRawJsonValue(); });
    cloud::WaitIdle();
    return strValue;
  }
  static std::string Line(const std::string& strSender, const std::string& strMessage) {
    return R"({"SENDER":")" + strSender + R"(","ID":"9","MESSAGE":")" + strMessage + R"("})";
  }
  // The senders and messages of a list, as "sender:message".
  static std::vector<std::string> Texts(const std::vector<stChatMessageData>& listLines) {
    std::vector<std::string> listTexts;
    for (const stChatMessageData& line : listLines) listTexts.push_back(line.SENDER + ":" + line.MESSAGE);
    return listTexts;
  }
  ChatMessageManager& ChatManager() {
    ChatMessageManager* pChat = ChatMessageManager::Instance();
    Settle();
    return *pChat;
  }
  void JoinGuild(int64_t lGuildID) { m_pGuild->m_pGuild = std::make_unique<ChatGuildRecord>(lGuildID); }
  ChatGuildModel* m_pGuild = nullptr;
};

TEST_F(ChatMessageTest, TheWorldListKeepsTheNewestSixtyAndSkipsMalformedChildren) {
  for (int i = 0; i < 60; ++i)
    Chat("NORMAL/" + std::to_string(1000 + i)).SetRawJsonValueAsync(Line("Ann", std::to_string(i)));
  ChatMessageManager& chat = ChatManager();
  ASSERT_EQ(chat.LIST_MESSAGE_DATA().size(), 60u);
  EXPECT_EQ(chat.LIST_MESSAGE_DATA().front().TICKS, 1000);
  EXPECT_EQ(chat.LIST_MESSAGE_DATA().front().USER_ID, 9);

  std::vector<std::string> listEvents;
  chat.ACTION_ADD.Add([&](const stChatMessageData& line) { listEvents.push_back("+" + line.MESSAGE); });
  chat.ACTION_REMOVE.Add([&](const stChatMessageData& line) { listEvents.push_back("-" + line.MESSAGE); });
  Put(Chat("NORMAL/1060"), Line("Bob", "new"));
  // The listener's window moves: the oldest key leaves it first, then the new line comes.
  EXPECT_EQ(listEvents, (std::vector<std::string>{"-0", "+new"}));
  EXPECT_EQ(chat.LIST_MESSAGE_DATA().size(), 60u);
  EXPECT_EQ(chat.LIST_MESSAGE_DATA().front().MESSAGE, "1");
  listEvents.clear();

  struct stBad {
    const char* m_szKey;
    const char* m_szJson;
  };
  for (const stBad& bad :
       {stBad{"1061", R"("just text")"}, stBad{"1062", R"([1,2])"}, stBad{"1063", R"({"SENDER":"X","ID":"nine"})"},
        stBad{"1064", R"({"SENDER":"X","ID":true})"}}) {
    Put(Chat("NORMAL").Child(bad.m_szKey), bad.m_szJson);
  }
  Put(Chat("NORMAL/abc"), Line("X", "key"));
  for (const std::string& strEvent : listEvents) EXPECT_EQ(strEvent.front(), '-') << "only the window's leavers";
  EXPECT_EQ(chat.LIST_MESSAGE_DATA().back().MESSAGE, "new");

  // The 61st line of a list raises its add event, then the oldest leaves with the remove event.
  std::vector<std::string> listGuildEvents;
  chat.ACTION_GUILD_ADD.Add([&](const stChatMessageData& line) { listGuildEvents.push_back("+" + line.MESSAGE); });
  chat.ACTION_GUILD_REMOVE.Add([&](const stChatMessageData& line) { listGuildEvents.push_back("-" + line.MESSAGE); });
  for (int i = 0; i <= 60; ++i) chat.AddGuildChatMessageData(9, "Ann", std::to_string(i), "", "", i + 1, -1, 0);
  ASSERT_EQ(listGuildEvents.size(), 62u);
  EXPECT_EQ(listGuildEvents[60], "+60");
  EXPECT_EQ(listGuildEvents[61], "-0");
  EXPECT_EQ(chat.LIST_GUILD_MESSAGE_DATA().size(), 60u);

  // A removal of an unknown key changes nothing; a known one goes.
  const size_t nBefore = chat.LIST_MESSAGE_DATA().size();
  chat.RemoveChatMessageData(5);
  EXPECT_EQ(chat.LIST_MESSAGE_DATA().size(), nBefore);
  chat.RemoveChatMessageData(1060);
  EXPECT_EQ(chat.LIST_MESSAGE_DATA().size(), nBefore - 1);
}

TEST_F(ChatMessageTest, ALineIsWrittenWithTheWritersGuildAndArenaStandingOnlyWithAGuildForTheGuildChat) {
  VornaTimeManager::Instance()->_RefreshTime(638'000'000'000'000'000);
  ChatMessageManager& chat = ChatManager();
  chat.SendGuildChatMessage(kSelfID, "Me", "no guild", "P1");
  chat.SendChatMessage(kSelfID, "Me", "hello", "P1");
  EXPECT_EQ(
      Raw(Chat("NORMAL/638000000000000000")),
      R"({"GUILD_NAME":"","ID":"4242","LEAGUE_TYPE":-1,"MESSAGE":"hello","PORTRAIT":"P1","SCORE":0,"SENDER":"Me"})");
  EXPECT_EQ(Raw(Chat("GUILD")), "");

  JoinGuild(kGuildID);
  auto* pArena =
      UserManager::Instance()->GetSelf()->AddManager<ArenaInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  ArenaInstanceData* pProfile = pArena->AddArenaInstanceData(kSelfID);
  pProfile->LEAGUE_TYPE(1);
  pProfile->SCORE(1020);
  chat.SendGuildChatMessage(kSelfID, "Me", "hi guild", "P1");
  EXPECT_EQ(
      Raw(Chat("GUILD/77/638000000000000000")),
      R"({"GUILD_NAME":"Owls","ID":"4242","LEAGUE_TYPE":1,"MESSAGE":"hi guild","PORTRAIT":"P1","SCORE":1020,"SENDER":"Me"})");
  // Nothing is added locally: the listener brings it, once the guild chat is subscribed.
  EXPECT_TRUE(chat.LIST_GUILD_MESSAGE_DATA().empty());
  chat.RefreshGuildChat(false);
  Settle();
  EXPECT_EQ(Texts(chat.LIST_GUILD_MESSAGE_DATA()), std::vector<std::string>{"Me:hi guild"});

  // Another guild: its lines are appended, the old ones stay.
  Put(Chat("GUILD/88/5"), Line("Zed", "other guild"));
  JoinGuild(88);
  chat.RefreshGuildChat(false);
  Settle();
  EXPECT_EQ(Texts(chat.LIST_GUILD_MESSAGE_DATA()), (std::vector<std::string>{"Me:hi guild", "Zed:other guild"}));
}

TEST_F(ChatMessageTest, TheBlackListDropsSendersInBothChatsAndItsReadKeepsTheOldListOnAWrongShape) {
  JoinGuild(kGuildID);
  Put(Chat("BLACK_LIST/4242"), R"({"BLACK_USER_ID":["Troll", 5]})");
  Put(Chat("NORMAL/1"), Line("Troll", "w1"));
  Put(Chat("NORMAL/2"), Line("Ann", "w2"));
  Put(Chat("GUILD/77/3"), Line("Troll", "g1"));
  Put(Chat("GUILD/77/4"), Line("Bob", "g2"));
  ChatMessageManager& chat = ChatManager();
  EXPECT_EQ(chat.LIST_BLACK_LIST(), std::vector<std::string>{"Troll"});
  EXPECT_EQ(Texts(chat.LIST_MESSAGE_DATA()), std::vector<std::string>{"Ann:w2"});
  EXPECT_EQ(Texts(chat.LIST_GUILD_MESSAGE_DATA()), std::vector<std::string>{"Bob:g2"});

  // Blocking Bob: world lines go at once, guild lines stay; the whole list is written.
  Put(Chat("NORMAL/5"), Line("Bob", "w3"));
  chat.SendBlackList("4242", "Bob");
  chat.SendBlackList("4242", "Bob");
  EXPECT_EQ(Texts(chat.LIST_MESSAGE_DATA()), std::vector<std::string>{"Ann:w2"});
  EXPECT_EQ(Texts(chat.LIST_GUILD_MESSAGE_DATA()), std::vector<std::string>{"Bob:g2"});
  EXPECT_EQ(Raw(Chat("BLACK_LIST/4242")), R"({"BLACK_USER_ID":["Troll","Bob"]})");
  chat.RemoveBlackList("4242", "Troll");
  chat.RemoveBlackList("4242", "Nobody");
  EXPECT_EQ(Raw(Chat("BLACK_LIST/4242")), R"({"BLACK_USER_ID":["Bob"]})");

  // A stored list of the wrong shape, or none, leaves the list as it is.
  for (const char* szStored : {R"({"BLACK_USER_ID":"Bob"})", R"("text")", "null"}) {
    Put(Chat("BLACK_LIST/4242"), szStored);
    chat.RefreshChat(false);
    Settle();
    EXPECT_EQ(chat.LIST_BLACK_LIST(), std::vector<std::string>{"Bob"}) << szStored;
  }
}

TEST_F(ChatMessageTest, AForcedRefreshWithTheChatOffAttachesButKeepsTheListEmpty) {
  Put(Chat("NORMAL/1"), Line("Ann", "w1"));
  platform::Services::Prefs().SetInt("CHAT_OFF", 1);
  ChatMessageManager& chat = ChatManager();
  EXPECT_TRUE(chat.LIST_MESSAGE_DATA().empty());
  chat.RefreshChat(true);
  Put(Chat("NORMAL/2"), Line("Ann", "w2"));
  EXPECT_TRUE(chat.LIST_MESSAGE_DATA().empty());
  platform::Services::Prefs().SetInt("CHAT_OFF", 0);
  chat.RefreshChat(false);
  Settle();
  EXPECT_EQ(Texts(chat.LIST_MESSAGE_DATA()), (std::vector<std::string>{"Ann:w1", "Ann:w2"}));
}

TEST_F(ChatMessageTest, OnlyASuccessfulReportTellsThePlayerAndABlockPostsNothingFromTheDevice) {
  ChatMessageManager& chat = ChatManager();
  UIManager* pUI = UIManager::Instance();
  json::NodePtr answer = json::Parse(R"({"TARGET":"Troll"})").m_Node;
  for (const ePacketResult eResult :
       {ePacketResult::ALREADY_SEND_REPORT_USER, ePacketResult::SEND_REPORT_EXCEED, ePacketResult::NOT_REPORT_GM}) {
    chat.OnReceivedSendReportUser(ePacketMessageType::SEND_REPORT_USER, eResult, answer);
  }
  EXPECT_TRUE(pUI->MESSAGE_BOX_DATA().empty());
  chat.OnReceivedSendReportUser(ePacketMessageType::SEND_REPORT_USER, ePacketResult::SUCCESS, answer);
  ASSERT_EQ(pUI->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(pUI->MESSAGE_BOX_DATA()[0].PRIORITY, eUIType::Pf_Ui_Priority_2);

  EXPECT_TRUE(chat.SendBlockMessage(json::Parse(R"({"ADD_BLOCK_TICKS":600000000,"TARGET_NICKNAME":"Troll"})").m_Node));
  EXPECT_FALSE(chat.SendBlockMessage(json::Parse(R"({"ADD_BLOCK_TICKS":0})").m_Node));
  EXPECT_FALSE(chat.SendBlockMessage(nullptr));
  EXPECT_EQ(Raw(Chat("NORMAL")), "");
}

// The black list is reloaded by a database completion on the worker while the main thread reads
// it and filters lines through it.
TEST_F(ChatMessageTest, TheBlackListReloadOnTheWorkerAndItsReadersShareTheLock) {
  Put(Chat("BLACK_LIST/4242"), R"({"BLACK_USER_ID":["Troll","Imp"]})");
  ChatMessageManager& chat = ChatManager();
  for (int i = 0; i < 20; ++i) {
    chat.RefreshChat(false);
    EXPECT_LE(chat.LIST_BLACK_LIST().size(), 2u);
    chat.AddChatMessageData(9, "Troll", "x", "", "", 1000 + i, -1, 0);
    chat.SendBlackList("4242", "Imp");
  }
  Settle();
  EXPECT_EQ(chat.LIST_BLACK_LIST(), (std::vector<std::string>{"Troll", "Imp"}));
}

// Two players' clients on the one embedded database under the game's community rules: the chat's
// own client writes as the player, the other client as user 9, the community server as itself.
class ChatPeersTest : public ChatMessageTest {
 protected:
  void SetUp() override {
    ChatMessageTest::SetUp();
    // Refused writes are logged on the worker; the fixture's log is the main thread's.
    engine::SetLogSink([](std::string_view) {});
    cloud::SetAccessRules(FirebaseDataBase::COMMUNITY_ACCESS_RULES());
    VornaGlobal::GetFirebaseCommunity().SetLoginUser(std::to_string(kSelfID));
    Other().SetLoginUser("9");
  }
  void TearDown() override {
    cloud::Shutdown();
    ChatMessageTest::TearDown();
  }
  static cloud::Database& Other() { return cloud::Database::GetInstance("https://other-player.example"); }
  static cloud::DatabaseReference OtherChat(const std::string& strPath) {
    return Other().RootReference().Child("COMMUNITY/CHAT/" + strPath);
  }
};

TEST_F(ChatPeersTest, ALineOfOneClientReachesTheOthersListenerAndForeignOrLateLinesChangeNothing) {
  VornaTimeManager::Instance()->_RefreshTime(638'000'000'000'000'000);
  ChatMessageManager& chat = ChatManager();
  // The other player's listener on the world chat, as its chat manager attaches it.
  std::vector<std::string> listOtherSeen;
  const cloud::Query otherWorld = OtherChat("NORMAL").OrderByKey().LimitToLast(ChatMessageManager::kMaxLine);
  const int nListener = otherWorld.AddChildListener([&](cloud::eChildEvent eEvent, const cloud::stGetResult& r) {
    if (eEvent == cloud::eChildEvent::Added && r.m_bCompleted) listOtherSeen.push_back(r.m_Snapshot.GetRawJsonValue());
  });

  chat.SendChatMessage(kSelfID, "Me", "hello", "P1");
  Settle();
  ASSERT_EQ(listOtherSeen.size(), 1u);
  EXPECT_NE(listOtherSeen[0].find(R"("MESSAGE":"hello")"), std::string::npos) << listOtherSeen[0];
  Put(OtherChat("NORMAL/638000000000000001"), Line("Bo", "hi back"));
  EXPECT_EQ(Texts(chat.LIST_MESSAGE_DATA()), (std::vector<std::string>{"Me:hello", "Bo:hi back"}));

  // Refused by the rules, whoever the device claims to be: nothing is stored, nothing arrives.
  const std::string strStored = Raw(Chat("NORMAL"));
  chat.SendChatMessage(kSelfID, "Me", "again on the same key", "P1");
  VornaTimeManager::Instance()->_RefreshTime(638'000'000'000'000'010);
  chat.SendChatMessage(9, "Bo", "in another's name", "P1");
  VornaTimeManager::Instance()->_RefreshTime(638'000'000'000'000'020);
  chat.SendChatMessage(0, ChatMessageManager::VORNA_POLICE, "as the police", "");
  Put(OtherChat("NORMAL/638000000000000030"), R"({"SENDER":"VORNA_POLICE","ID":"9","MESSAGE":"police"})");
  Put(OtherChat("NORMAL/638000000000000001"), Line("Bo", "overwritten"));
  // A block of the community server stops the player's lines while it runs.
  const int64_t lNow = engine::Engine::Instance().UtcNowTicks();
  Put(cloud::Database::CommunityServerInstance("https://community.example")
          .RootReference()
          .Child("COMMUNITY/CHAT/BLOCK")
          .Child(std::to_string(kSelfID)),
      std::to_string(lNow + 600'000'000));
  VornaTimeManager::Instance()->_RefreshTime(638'000'000'000'000'040);
  chat.SendChatMessage(kSelfID, "Me", "while blocked", "P1");
  Settle();
  EXPECT_EQ(Raw(Chat("NORMAL")), strStored);
  EXPECT_EQ(Texts(chat.LIST_MESSAGE_DATA()), (std::vector<std::string>{"Me:hello", "Bo:hi back"}));
  EXPECT_EQ(listOtherSeen.size(), 2u) << "its own line and the player's first";

  // The other player is not blocked; its line still comes through.
  Put(OtherChat("NORMAL/638000000000000050"), Line("Bo", "still here"));
  EXPECT_EQ(chat.LIST_MESSAGE_DATA().back().MESSAGE, "still here");
  otherWorld.RemoveChildListener(nListener);
}

}  // namespace
