// The profile requests: the nickname with its free changes, price and refusals, the nickname
// index the change keeps, the portrait an owned item selects, and the report the community
// server answers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/ItemInstanceManager.h"
#include "data/UserInstance.h"
#include "missions/MissionPacketHandlers.h"
#include "platform/cloud/Database.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"
#include "social/NicknameIndex.h"
#include "social/ProfilePacketHandlers.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

constexpr const char* kProfileRequestsItems = R"({"S": {
  "GEM": {"TYPE": 1007},
  "PORTRAIT_A": {"TYPE": 2000, "STACK_SIZE": 0}, "PORTRAIT_B": {"TYPE": 2000, "STACK_SIZE": 0}}})";
constexpr const char* kUserInfo = R"({"USER_NICKNAME_COST": [
  {"FREE_COUNT": 1, "REQUIRE_ITEM_TKEY": "GEM", "REQUIRE_ITEM_COUNT": 100}]})";
constexpr int64_t kUserID = 4242;

// Remembers the equip counts the portrait request reports.
class EquipLog final : public IGrantMissionProgress {
 public:
  explicit EquipLog(std::vector<std::string>& listLog) : m_listLog(listLog) {}
  void ApplyItemGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string& strKey, double dCount) override {
    m_listLog.push_back("use " + strKey + " " + std::to_string(static_cast<int>(dCount)));
  }
  void ApplyItemGroupUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyTombGet(PacketChangeSet&, int32_t, double) override {}
  void ApplyTombGetTotal(PacketChangeSet&, double) override {}
  void ApplyEquip(PacketChangeSet&, const std::string& strKey, double dCount) override {
    m_listLog.push_back("equip " + strKey + " " + std::to_string(static_cast<int>(dCount)));
  }

 private:
  std::vector<std::string>& m_listLog;
};

class ProfileRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{"ITEM_TEMPLATE", kProfileRequestsItems}, {"USER_INFO", kUserInfo}});
    PacketHandlerRegistry::AddList(GetProfilePacketHandlers());
    GrantMissionProgress::Register(std::make_unique<EquipLog>(s_listLog));
    s_listLog.clear();
    MakeServer(true);
  }

  static std::vector<std::string>& Log() { return s_listLog; }
  static std::string Name(const std::string& strName) {
    return R"({"STRING_DATA_1":{"STRING":)" + json::Node::MakeString(strName)->ToString() + "}}";
  }
  // The account as a player who changed the nickname nCount times, owned nothing flagged.
  static void Account(BaseDataBase& store, const std::string& strName, int32_t nCount) {
    UserInstance& account = store.USER_INSTANCE();
    account.USER_ID(kUserID);
    account.NICK_NAME(strName);
    account.NICKNAME_CHANGE_COUNT(nCount);
    account.MODIFIER(false);
    account.FRESH_DATA(false);
  }
  static void Grant(BaseDataBase& store, const char* szKey, double dCount) {
    ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
  }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  static std::string Index(const std::string& strName) {
    cloud::WaitIdle();
    std::string strValue;
    NicknameIndex::Entry(strName).GetValueAsync(
        [&strValue](const cloud::stGetResult& result) { strValue = result.m_Snapshot.GetRawJsonValue(); });
    cloud::WaitIdle();
    return strValue;
  }

  static inline std::vector<std::string> s_listLog;
};

// The test store holds no missions, so the answers carry no mission section.
const std::vector<Body> kNickSections = {Body::ACCOUNT_UPDATE, Body::ITEM_UPDATE};
const std::vector<Body> kPortraitSections = {Body::ACCOUNT_UPDATE};

TEST_F(ProfileRequestsTest, ANicknameIsFreeUntilTheFreeCountThenCostsTheRowsItem) {
  RunRows(Msg::NICK_NAME_CHANGE,
          {
              {"the first nickname is free", [](BaseDataBase& store) { Account(store, "", 0); }, Name("Hero"),
               Result::SUCCESS, kNickSections,
               [](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(store.USER_INSTANCE().NICK_NAME(), "Hero");
                 EXPECT_EQ(store.USER_INSTANCE().NICKNAME_CHANGE_COUNT(), 1);
                 EXPECT_TRUE(Log().empty());
               }},
              {"owning exactly the price is enough",
               [](BaseDataBase& store) {
                 Account(store, "Hero", 1);
                 Grant(store, "GEM", 100);
                 Log().clear();
               },
               Name("Villain"), Result::SUCCESS, kNickSections,
               [](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(store.USER_INSTANCE().NICK_NAME(), "Villain");
                 EXPECT_EQ(store.USER_INSTANCE().NICKNAME_CHANGE_COUNT(), 2);
                 EXPECT_EQ(Count(store, "GEM"), 0);
                 EXPECT_EQ(Log(), (std::vector<std::string>{"use GEM 100"}));
               }},
              {"sixteen letters fit", [](BaseDataBase& store) { Account(store, "", 0); }, Name("abcdefghijklmnop"),
               Result::SUCCESS, kNickSections, nullptr},
              {"eight syllables fit", [](BaseDataBase& store) { Account(store, "", 0); },
               Name("\uAC00\uB098\uB2E4\uB77C\uB9C8\uBC14\uC0AC\uC544"), Result::SUCCESS, kNickSections, nullptr},
              {"one gem short",
               [](BaseDataBase& store) {
                 Account(store, "Hero", 1);
                 Grant(store, "GEM", 99);
               },
               Name("Villain"),
               Result::NOT_ENOUGH_ITEM,
               {},
               nullptr},
              {"the current nickname uses no free change",
               [](BaseDataBase& store) { Account(store, "Hero", 0); },
               Name("Hero"),
               Result::ALREADY_MY_NICKNAME,
               {},
               nullptr},
          });
}

TEST_F(ProfileRequestsTest, ANameThatCannotBeStoredIsRefusedAndChangesNothing) {
  const auto fnAccount = [](BaseDataBase& store) { Account(store, "Hero", 0); };
  RunRows(
      Msg::NICK_NAME_CHANGE,
      {
          {"no body", fnAccount, "", Result::CONDITION_FAILED, {}, nullptr},
          {"no name", fnAccount, "{}", Result::CONDITION_FAILED, {}, nullptr},
          {"an empty name", fnAccount, Name(""), Result::CONDITION_FAILED, {}, nullptr},
          {"a number for a name", fnAccount, R"({"STRING_DATA_1":{"INT":7}})", Result::CONDITION_FAILED, {}, nullptr},
          {"a name that is no slot object",
           fnAccount,
           R"({"STRING_DATA_1":"Hero2"})",
           Result::CONDITION_FAILED,
           {},
           nullptr},
          {"seventeen letters", fnAccount, Name("abcdefghijklmnopq"), Result::CONDITION_FAILED, {}, nullptr},
          {"nine syllables",
           fnAccount,
           Name("\uAC00\uB098\uB2E4\uB77C\uB9C8\uBC14\uC0AC\uC544\uC790"),
           Result::CONDITION_FAILED,
           {},
           nullptr},
          {"a control character", fnAccount, Name("He\nro"), Result::CONDITION_FAILED, {}, nullptr},
      });
  EXPECT_EQ(Index("Hero2"), "");
}

TEST_F(ProfileRequestsTest, TheIndexFollowsTheNicknameAndReleasesOnlyItsOwnOldName) {
  Account(Store(), "", 0);
  ASSERT_TRUE(Send(Msg::NICK_NAME_CHANGE, json::Parse(Name("First")).m_Node));
  EXPECT_EQ(Index("First"), std::to_string(kUserID));

  Grant(Store(), "GEM", 300);
  ASSERT_TRUE(Send(Msg::NICK_NAME_CHANGE, json::Parse(Name("Sec.ond")).m_Node));
  EXPECT_EQ(Index("First"), "") << "the old name is free again";
  EXPECT_EQ(Index("Sec.ond"), std::to_string(kUserID)) << "a dot is kept in the key's escaped form";

  // Another player took the old name meanwhile: leaving it must not free theirs.
  NicknameIndex::Entry("Sec.ond").SetValueAsync(int64_t{77});
  ASSERT_TRUE(Send(Msg::NICK_NAME_CHANGE, json::Parse(Name("Third")).m_Node));
  EXPECT_EQ(Index("Sec.ond"), "77");
  EXPECT_EQ(Index("Third"), std::to_string(kUserID));
}

TEST_F(ProfileRequestsTest, AnOwnedPortraitIsSelectedAndCountedAsEquipped) {
  const auto fnOwn = [](BaseDataBase& store) {
    Grant(store, "PORTRAIT_A", 1);
    Grant(store, "PORTRAIT_B", 1);
    store.USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_A");
    store.USER_INSTANCE().MODIFIER(false);
    Log().clear();
  };
  RunRows(Msg::PORTRAIT_CHANGE,
          {
              {"an owned portrait", fnOwn, Name("PORTRAIT_B"), Result::SUCCESS, kPortraitSections,
               [](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(store.USER_INSTANCE().SELECT_PORTRAIT_TKEY(), "PORTRAIT_B");
                 EXPECT_EQ(Log(), (std::vector<std::string>{"equip PORTRAIT_B 1"}));
               }},
              {"the portrait in use", fnOwn, Name("PORTRAIT_A"), Result::ALREADY_PORTRAIT, {}, nullptr},
              {"a portrait not owned",
               [](BaseDataBase& store) { Grant(store, "GEM", 1); },
               Name("PORTRAIT_B"),
               Result::INVALID_PORTRAIT,
               {},
               nullptr},
              {"an item that is no template", fnOwn, Name("NOPE"), Result::INVALID_PORTRAIT, {}, nullptr},
              {"no key", fnOwn, "{}", Result::INVALID_PORTRAIT, {}, nullptr},
          });
}

// The community requests: each sends its body to the community server and answers with the
// community answer unchanged, whatever its result.
TEST_F(ProfileRequestsTest, CommunityRequestsAreAnsweredWithTheCommunityAnswerWhateverItsResult) {
  PacketHandlerRegistry::AddList(GetMissionPacketHandlers());
  struct stCommunityRow {
    const char* m_pName;
    Msg m_eType;
    const char* m_pBody;
    eCommunityPacketType m_eCommunity;
    const char* m_pCommunityBody;
    const char* m_pAnswer;
    Result m_eResult;
  };
  for (const stCommunityRow& row : {
           stCommunityRow{"a report", Msg::SEND_REPORT_USER, R"({"LONG_DATA_1":{"LONG":9007199254740993}})",
                          eCommunityPacketType::SEND_REPORT_USER, R"({"TARGET_UNIQUE_ID":9007199254740993})",
                          R"({"PACKET_RESULT":{"RESULT":1025},"TARGET":"Villain"})", Result::ALREADY_SEND_REPORT_USER},
           {"a competition's ranking", Msg::BREEZE_RANKING, R"({"STRING_DATA_1":{"STRING":"BREEZE_KILL"}})",
            eCommunityPacketType::BREEZE_RANKING, R"({"TKEY":"BREEZE_KILL"})",
            R"({"PACKET_RESULT":{"RESULT":0},"BREEZE_RANKING":{"TKEY":"BREEZE_KILL","RANKING":[]}})", Result::SUCCESS},
           {"a ranking refused", Msg::BREEZE_RANKING, R"({"STRING_DATA_1":{"STRING":"NOPE"}})",
            eCommunityPacketType::BREEZE_RANKING, R"({"TKEY":"NOPE"})", R"({"PACKET_RESULT":{"RESULT":7}})",
            Result::UNKNOWN_MISSION},
       }) {
    SCOPED_TRACE(row.m_pName);
    TableServer server;
    server.InitTable(true);
    std::vector<std::pair<Msg, std::string>> listAnswer;
    server.Register(Msg::NONE, [&listAnswer](Msg eType, const json::NodePtr& body) {
      if (eType != Msg::NONE) listAnswer.emplace_back(eType, body ? body->ToString() : "");
    });
    server.ReceivedMessage(row.m_eType, json::Parse(row.m_pBody).m_Node);
    ASSERT_EQ(server.m_listSent.size(), 1u);
    EXPECT_EQ(server.m_listSent[0].m_eType, row.m_eCommunity);
    EXPECT_EQ(server.m_listSent[0].m_strBody, row.m_pCommunityBody);
    EXPECT_TRUE(listAnswer.empty()) << "nothing is answered before the community server";

    ASSERT_TRUE(server.AnswerCommunity(row.m_pAnswer));
    ASSERT_EQ(listAnswer.size(), 1u);
    EXPECT_EQ(listAnswer[0].first, row.m_eType);
    EXPECT_EQ(listAnswer[0].second, row.m_pAnswer);
    EXPECT_EQ(ResultOf(json::Parse(listAnswer[0].second).m_Node), row.m_eResult);
  }
}

}  // namespace
