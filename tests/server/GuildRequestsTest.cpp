// The guild requests: what each forwards to the community server, the local costs checked before
// and paid after, the rewards granted from the answer, and answers relayed as they came.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaString.h"
#include "data/ItemInstanceManager.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildPacketHandlers.h"
#include "guild/GuildRegistration.h"
#include "guild/GuildTemplateManager.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "server/ServerDataSet.h"
#include "server/VirtualServerHandlerTable.h"

namespace {

using Msg = ePacketMessageType;
using Result = ePacketResult;
using Body = ePacketBodyType;

// The TYPE decides what a reward does here: scrolls are really added to the player's items, while
// tablets, guild EXP and points are only listed in the answer and stay out of the item store.
constexpr const char* kGuildItems = R"({"S": {
  "COIN": {"TYPE": 1001}, "WEAPON_A": {"TYPE": 1001}, "TABLET": {"TYPE": 3200}, "SCROLL": {"TYPE": 3201},
  "G_EXP": {"TYPE": 3202}, "POINT": {"TYPE": 3203}}})";

// Founding costs 100 coins, an emblem 50, a forced refresh 30; the second attendance 20.
constexpr const char* kGuildRules = R"({
  "GUILD_MAKE": [{"TYPE": "REQUIRE_TKEY_1", "VALUE": "COIN"}, {"TYPE": "REQUIRE_COUNT_1", "VALUE": 100}],
  "GUILD_PUBLIC": [{"KEY": "CHANGE_ITEM_TKEY", "VALUE": "COIN"}, {"KEY": "CHANGE_ITEM_COUNT", "VALUE": 50}],
  "GUILD_CHEST_PUBLIC": [{"KEY": "FORCE_REFRESH_REQUIRE_TKEY", "VALUE": "COIN"},
                         {"KEY": "FORCE_REFRESH_REQUIRE_COUNT", "VALUE": 30},
                         {"KEY": "ITEM_LIST_PACKAGE", "VALUE": "IP_GUILD_WEAPON"}],
  "GUILD_FUNCTION_EXP": [{"TYPE": "ATTEND_1", "HONOR": 5},
                         {"TYPE": "ATTEND_2", "HONOR": 7, "REQUIRE_ITEM_TKEY": "COIN", "REQUIRE_ITEM_COUNT": 20}],
  "GUILD_RAID": [{"INDEX": 1, "EPISODE_ID": 8000, "ACT_ID": 1}, {"INDEX": 2, "EPISODE_ID": 8000, "ACT_ID": 2},
                 {"INDEX": 3, "EPISODE_ID": 8000, "ACT_ID": 9}]})";

// Raid 1 costs 100 coins and pays guild EXP and 5 scrolls; raid 2 is free and pays nothing drawn,
// nothing of an unknown item and 3 tablets; raid 3 names no stage.
constexpr const char* kRaidStages = R"({"GUILD_RAID": [
  {"EPISODE_ID": 8000, "ACT_ID": 1, "COST_ITEM_TKEY": "COIN", "COST_ITEM_COUNT": 100,
   "REWARD_PACKAGE": ["P_G_EXP", "P_SCROLL"], "CLEAR_REWARD_PACKAGE": ["P_TABLET"]},
  {"EPISODE_ID": 8000, "ACT_ID": 2, "COST_ITEM_TKEY": "COIN", "COST_ITEM_COUNT": 0,
   "REWARD_PACKAGE": ["P_NONE", "P_UNKNOWN", "P_TABLET"]}]})";
// SEED is the amount paid in the raid rows: 10 guild EXP, 5 scrolls, 3 tablets. P_NONE draws 0 and
// P_UNKNOWN names an item that is not in kGuildItems; both have to drop out of the reward list.
constexpr const char* kRaidPackages = R"({"S": {
  "P_G_EXP": {"TYPE": 3, "ITEM_TKEY": "G_EXP", "SEED": 10, "PER": 0.5},
  "P_SCROLL": {"TYPE": 3, "ITEM_TKEY": "SCROLL", "SEED": 5, "PER": 0.5},
  "P_NONE": {"TYPE": 3, "ITEM_TKEY": "SCROLL", "SEED": 0},
  "P_UNKNOWN": {"TYPE": 3, "ITEM_TKEY": "NO_SUCH_ITEM", "SEED": 2},
  "P_TABLET": {"TYPE": 3, "ITEM_TKEY": "TABLET", "SEED": 3}}})";

// Entry 0 is two WEAPON_A, entry 1 a losing entry, entry 2 a tomb (no item template).
constexpr const char* kGuildPackages = R"({
  "IP_GUILD_WEAPON": [{"TYPE": 1, "GROUP_ID": 0, "DATA_ID": "WEAPON_A", "MIN": 2, "MAX": 2},
                      {"TYPE": 100, "GROUP_ID": 0, "DATA_ID": "", "MIN": 0, "MAX": 0},
                      {"TYPE": 2, "GROUP_ID": 0, "DATA_ID": "TOMB_X", "MIN": 1, "MAX": 1}]})";

// Global because the registered GuildMissions object is moved into its registry and the tests hold
// no pointer to it. It survives from row to row, so it must be cleared before the part being
// checked; Coins does that at the start of a row.
std::vector<std::string> g_listMissionLog;

// Records mission progress as text so that tests can compare what was counted and in which order.
// Only single items obtained or used are logged; group, tomb and equipment calls are accepted
// silently and do not show in the list.
class GuildMissions final : public IGrantMissionProgress {
 public:
  void ApplyItemGet(PacketChangeSet&, const std::string& strKey, double dCount) override {
    // The count is cut to a whole number, so 5.0 is logged as "get SCROLL 5" and a fraction would
    // be lost.
    g_listMissionLog.push_back("get " + strKey + " " + std::to_string(static_cast<int>(dCount)));
  }
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string& strKey, double dCount) override {
    g_listMissionLog.push_back("use " + strKey + " " + std::to_string(static_cast<int>(dCount)));
  }
  void ApplyItemGroupUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyTombGet(PacketChangeSet&, int32_t, double) override {}
  void ApplyTombGetTotal(PacketChangeSet&, double) override {}
  void ApplyEquip(PacketChangeSet&, const std::string&, double) override {}
};

// A local step that spends 10 coins before its frame goes out and parks a reward entry.
struct stSpendingStep {
  // Empty because nothing found by Check is needed again in Apply; a step with a real plan would
  // pass it on here.
  struct stPlan {};
  // Runs before anything is spent or sent. A result other than SUCCESS ends the request locally,
  // with no frame.
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    (void)plan;
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    // Exactly 10 coins are enough and 9 are not. A user without an item manager is refused too,
    // which lets Apply use the manager without a check.
    return pItems && pItems->GetItemCount("COIN") >= 10 ? Result::SUCCESS : Result::NOT_ENOUGH_ITEM;
  }
  // Runs after a successful Check and before the answer is known, so what it changes has to reach
  // the client even if the community server refuses.
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes,
                    stCommunityStep& step) {
    (void)request;
    (void)plan;
    // The manager is edited through the change set under ITEM_UPDATE, not fetched from the user,
    // so that the coin record appears in that section of the answer.
    changes.Edit<ItemInstanceManager>(Body::ITEM_UPDATE)->DecreaseItemCount("COIN", 10);
    // Parked in the step, since no answer exists yet. The completion puts this list into
    // ARRAY_DATA_1, where fnSpent finds it unchanged, with the negative count.
    step.m_Reward = json::Parse(R"([{"TYPE":1,"TEMPLATE":"COIN","COUNT":-10}])").m_Node;
    // Goes into the frame's body: the request's {} is sent to the community server as
    // {"SPENT":10}.
    step.m_Body->Set("SPENT", json::Node::MakeInt(10));
  }
  // An answer naming a request names this one as 7.
  [[nodiscard]] static bool MatchesAnswer(const stPacketRequest& request, const json::NodePtr& body) {
    (void)request;
    // An answer without an ID is accepted. One with ID 8 is not this request's, and the client
    // then gets EXPIRATION_DATE although the answer itself says success.
    const json::Node* pID = body->Find("ID");
    return !pID || pID->AsInt() == 7;
  }
};

class GuildRequestsTest : public PacketTableFixture {
 protected:
  // The guild instance types are not registered here, so the tests run without a client-side guild
  // model; the one test that needs it builds it itself.
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, kGuildItems},
                {VornaString::GUILD_TEMPLATE, kGuildRules},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kGuildPackages},
                {VornaString::STAGE_TEMPLATE, kRaidStages},
                {VornaString::REWARD_PACKAGE, kRaidPackages}});
    GrantMissionProgress::Register(std::make_unique<GuildMissions>());
    PacketHandlerRegistry::AddList(GetGuildPacketHandlers());
    MakeServer(true);
  }
  // Returns a set-up function instead of acting at once, so it fits into a row. Tests that work
  // without rows call the result directly, as in Coins(100)(Store()).
  static std::function<void(BaseDataBase&)> Coins(double dCount) {
    return [dCount](BaseDataBase& store) {
      // Cleared before the early return, so a row starting with no coins begins with an empty log
      // too.
      g_listMissionLog.clear();
      // Zero coins means no COIN record at all, not a record with a count of 0.
      if (dCount <= 0) return;
      auto* pItems = store.GetManager<ItemInstanceManager>();
      ASSERT_TRUE(pItems->IncreaseItem("COIN", dCount));
      // Granting the coins is preparation, not part of the request. The flags of the record and of
      // its manager are both put down, so the rows expecting no changed section start from
      // unmarked data.
      pItems->GetItem(std::string_view("COIN"))->MODIFIER(false);
      pItems->MODIFIER(false);
    };
  }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  // Gives the reward list of an answer as text, and an empty text when the answer has none.
  // Comparing text also fixes the order of the entries.
  static std::string Rewards(const json::NodePtr& answer) {
    const json::NodePtr list = answer->Get(GetPacketBodyTypeName(Body::ARRAY_DATA_1));
    return list ? list->ToString() : "";
  }
  // A community row: the request, the frame's body, the community answer and what comes of it.
  static stCommunityPacketRow Row(std::string strName, std::function<void(BaseDataBase&)> fnSetUp, std::string strBody,
                                  std::string strCommunityBody, std::string strAnswer, Result eResult,
                                  std::vector<Body> listSection = {},
                                  std::function<void(const json::NodePtr&, BaseDataBase&)> fnExpect = nullptr) {
    // Splits the arguments between the common part of a row and the community part. Left-out
    // arguments mean that no changed section and no extra check is expected, which is what the
    // refusals use.
    stCommunityPacketRow row;
    row.m_Row.m_strName = std::move(strName);
    row.m_Row.m_fnSetUp = std::move(fnSetUp);
    row.m_Row.m_strBody = std::move(strBody);
    row.m_Row.m_eResult = eResult;
    row.m_Row.m_listSection = std::move(listSection);
    row.m_Row.m_fnExpect = std::move(fnExpect);
    row.m_strCommunityBody = std::move(strCommunityBody);
    row.m_strCommunityAnswer = std::move(strAnswer);
    return row;
  }
  // A local refusal: answered at once, no frame.
  static stCommunityPacketRow Refused(std::string strName, std::function<void(BaseDataBase&)> fnSetUp,
                                      std::string strBody, Result eResult) {
    // Neither a frame body nor a community answer is given, and no section is listed, because a
    // local refusal ends before the community server is involved.
    return Row(std::move(strName), std::move(fnSetUp), std::move(strBody), "", "", eResult);
  }
};

// RESULT 0 is the community server's success. It has no other field, so it also serves where an
// answer lacks the index that a payment depends on.
constexpr const char* kOk = R"({"PACKET_RESULT":{"RESULT":0}})";

// Every guild request without a local effect: its frame's body, and the answer relayed exactly.
TEST_F(GuildRequestsTest, EachForwardingRequestSendsItsSlotsAndRelaysTheAnswerAsItCame) {
  struct stCase {
    Msg m_eType;
    const char* m_szBody;
    const char* m_szCommunityBody;
  };
  // Has sections besides the result, so a handler that rebuilt the answer from the fields it
  // knows, or dropped some, would fail the exact comparison.
  const char* szAnswer = R"({"PACKET_RESULT":{"RESULT":0},"GUILD_UPDATE":{"ID":7},"SELF_MEMBER":{"ID":1}})";
  // The frame uses named fields instead of the client's numbered slots. The member list sends
  // 9007199254740993, which is 2^53 + 1 and has no exact double, so the id must stay an integer
  // all the way. GUILD_RAID_START forwards index 9 although the rules have no such raid: these
  // requests are not checked against local tables.
  for (const stCase& c : {
           stCase{Msg::GUILD_RECOMMEND, "", "{}"},
           {Msg::GUILD_UPDATE, R"({"INT_DATA_1":{"INT":3}})", R"({"INT_DATA_1":{"INT":3}})"},
           {Msg::GUILD_CHECK_DUPLICATE_NAME, "{}", "{}"},
           {Msg::GUILD_SEARCH, R"({"STRING_DATA_1":{"STRING":"Owls"}})", R"({"GUILD_NAME":"Owls"})"},
           {Msg::GUILD_MEMBER_LIST, R"({"LONG_DATA_1":{"LONG":9007199254740993}})", R"({"GUILD_ID":9007199254740993})"},
           {Msg::GUILD_ARTIFACT_LIST, R"({"LONG_DATA_1":{"LONG":4}})", R"({"GUILD_ID":4})"},
           {Msg::GUILD_MEMBER_DETAIL_INFO, R"({"LONG_DATA_1":{"LONG":5}})", R"({"USER_ID":5})"},
           {Msg::GUILD_REQUEST_MEMBER_INFO_LIST, "", "{}"},
           {Msg::GUILD_JOIN_CANCEL_REQUEST, "", "{}"},
           {Msg::GUILD_JOIN_REQUEST, R"({"LONG_DATA_1":{"LONG":4}})", R"({"GUILD_ID":4})"},
           {Msg::GUILD_JOIN_REJECT, R"({"LONG_DATA_1":{"LONG":5}})", R"({"USER_ID":5})"},
           {Msg::GUILD_JOIN_PERMIT, R"({"LONG_DATA_1":{"LONG":5}})", R"({"USER_ID":5})"},
           {Msg::GUILD_MEMBER_LEAVE, "", "{}"},
           {Msg::GUILD_MEMBER_FORCE_LEAVE, R"({"LONG_DATA_1":{"LONG":5}})", R"({"USER_ID":5})"},
           {Msg::GUILD_NOTICE_CHANGE, R"({"STRING_DATA_1":{"STRING":"Hi"}})", R"({"NOTICE":"Hi"})"},
           {Msg::GUILD_CONDITION_CHANGE, R"({"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":30}})",
            R"({"CONDITION_TYPE":1,"REQUIRE_LEVEL":30})"},
           {Msg::GUILD_BREAK, "", "{}"},
           {Msg::GUILD_RANK_CHANGE, R"({"LONG_DATA_1":{"LONG":5},"INT_DATA_1":{"INT":100}})",
            R"({"USER_ID":5,"MEMBER":100})"},
           {Msg::GUILD_CHEST_SELECT, R"({"INT_DATA_1":{"INT":2}})", R"({"INDEX":2})"},
           {Msg::GUILD_CHEST_SUPPORT, R"({"LONG_DATA_1":{"LONG":8}})", R"({"CHEST_ID":8})"},
           {Msg::GUILD_CHEST_OPEN, R"({"LONG_DATA_1":{"LONG":8}})", R"({"CHEST_ID":8})"},
           {Msg::GUILD_CHEST_REFRESH, R"({"INT_DATA_1":{"INT":0}})", R"({"FORCE":0})"},
           {Msg::GUILD_ARTIFACT_BUY_UPGRADE, R"({"STRING_DATA_1":{"STRING":"GUILD_ARTIFACT_1"}})",
            R"({"ITEM_TKEY":"GUILD_ARTIFACT_1"})"},
           {Msg::GUILD_RANKING_ALL, "", "{}"},
           {Msg::GUILD_RAID_START, R"({"INT_DATA_1":{"INT":9}})", R"({"INDEX":9})"},
           {Msg::GUILD_RAID_REWARD, R"({"INT_DATA_1":{"INT":2}})", R"({"INDEX":2})"},
           {Msg::GUILD_RAID_REFRESH, R"({"LONG_DATA_1":{"LONG":8}})", R"({"ID":8})"},
           {Msg::GUILD_RAID_HISTORY_LIST, R"({"LONG_DATA_1":{"LONG":5}})", R"({"GUILD_ID":5})"},
           {Msg::GUILD_RAID_DETAIL_HISTORY, R"({"LONG_DATA_1":{"LONG":8}})", R"({"ID":8})"},
           {Msg::GUILD_RAID_RANKING, R"({"LONG_DATA_1":{"LONG":8}})", R"({"ID":8})"},
       }) {
    // Each case gets its own run with 500 coins, and all 500 must remain. The chest refresh
    // belongs here only with FORCE 0, since a forced one costs coins.
    stCommunityPacketRow row =
        Row(GetPacketMessageTypeName(c.m_eType), Coins(500), c.m_szBody, c.m_szCommunityBody, szAnswer, Result::SUCCESS,
            {}, [szAnswer](const json::NodePtr& answer, BaseDataBase& store) {
              EXPECT_EQ(answer->ToString(), szAnswer);
              EXPECT_EQ(Count(store, "COIN"), 500);
            });
    // Some requests are answered under another message type than their own, so the row has to look
    // for the answer under the mapped type.
    row.m_eAnswerType = GetCommunityAnswerType(c.m_eType);
    RunCommunityRows(c.m_eType, {row});
  }
  EXPECT_EQ(GetCommunityAnswerType(Msg::GUILD_UPDATE), Msg::GUILD_RECOMMEND);
  EXPECT_EQ(GetCommunityAnswerType(Msg::GUILD_CHECK_DUPLICATE_NAME), Msg::GUILD_RECOMMEND);
}

// The answers do not say which request they belong to, and all three come in under
// GUILD_RECOMMEND. With three requests open at once, each incoming answer has to complete one of
// them and leave the others waiting.
TEST_F(GuildRequestsTest, RecommendationsAskedUnderThreeTypesAreEachAnsweredAsTheRecommendation) {
  for (Msg eType : {Msg::GUILD_UPDATE, Msg::GUILD_RECOMMEND, Msg::GUILD_CHECK_DUPLICATE_NAME})
    m_pServer->ReceivedMessage(eType, nullptr);
  // Checked before the loop, because each of the three answers below needs a waiting request.
  ASSERT_EQ(m_pServer->m_listSent.size(), 3u);
  // The bodies are numbered 0, 1 and 2, so an answer that was lost, repeated or delivered with
  // another one's content would be noticed.
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const json::NodePtr answer =
        AnswerCommunity(R"({"GUILD_RECOMMEND":[)" + std::to_string(n) + "]}", Msg::GUILD_RECOMMEND);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->ToString(), R"({"GUILD_RECOMMEND":[)" + std::to_string(n) + "]}");
    // The client must see GUILD_RECOMMEND even for the request it sent as GUILD_UPDATE or
    // GUILD_CHECK_DUPLICATE_NAME.
    for (const auto& [eType, body] : m_listAnswer) EXPECT_EQ(eType, Msg::GUILD_RECOMMEND);
  }
}

// The cost is looked at twice: before the frame, so that a poor player never reaches the community
// server, and again when the answer arrives, because only then is it paid. The frame's body is the
// content of TO_DICTIONARY_1 without that wrapper.
TEST_F(GuildRequestsTest, FoundingChecksItsCostBeforeTheFrameAndPaysItOnSuccess) {
  const std::string strMake =
      R"({"TO_DICTIONARY_1":{"GUILD_NAME":"Owls","FRAME":1,"SYMBOL":2,"COLOR":3,"JOIN_CONDITION":0,"JOIN_LEVEL":5}})";
  const std::string strForwarded =
      R"({"GUILD_NAME":"Owls","FRAME":1,"SYMBOL":2,"COLOR":3,"JOIN_CONDITION":0,"JOIN_LEVEL":5})";
  // With 100 coins founding works and ends at 0; with 99 no frame is sent. A refusal such as 1008
  // is passed on as its own result, and an answer that cannot be parsed becomes EXPIRATION_DATE;
  // neither takes any coins.
  RunCommunityRows(
      Msg::GUILD_MAKE,
      {
          Row("exactly the cost", Coins(100), strMake, strForwarded, kOk, Result::SUCCESS, {Body::ITEM_UPDATE},
              [](const json::NodePtr&, BaseDataBase& store) {
                EXPECT_EQ(Count(store, "COIN"), 0);
                EXPECT_EQ(g_listMissionLog, std::vector<std::string>{"use COIN 100"});
              }),
          Refused("one coin short", Coins(99), strMake, Result::NOT_ENOUGH_ITEM),
          Row("a taken name", Coins(100), strMake, strForwarded, R"({"PACKET_RESULT":{"RESULT":1008}})",
              Result::DUPLICATE_GUILD_NAME),
          Row("an unreadable answer", Coins(100), strMake, strForwarded, "not json", Result::EXPIRATION_DATE),
      });
}

// Covers the time between frame and answer, in which other requests can spend the same coins.
TEST_F(GuildRequestsTest, TheFoundingCostSpentMeanwhileTakesNothingAndCountsNoUse) {
  Coins(100)(Store());
  m_pServer->ReceivedMessage(Msg::GUILD_MAKE, json::Parse(R"({"TO_DICTIONARY_1":{"GUILD_NAME":"Owls"}})").m_Node);
  // 100 coins passed the check, now 40 are left and 100 are due. The payment is all or nothing: it
  // must not take the remaining 40 or drive the count below zero.
  Store().GetManager<ItemInstanceManager>()->DecreaseItemCount("COIN", 60);
  // Cleared after the spending above, so anything found in the log at the end comes from the
  // completion.
  g_listMissionLog.clear();
  const json::NodePtr answer = AnswerCommunity(kOk, Msg::GUILD_MAKE);
  ASSERT_TRUE(answer);
  // The community server has already founded the guild, so the client is told of the success even
  // though the cost could not be taken.
  EXPECT_EQ(ResultOf(answer), Result::SUCCESS);
  EXPECT_EQ(Count(Store(), "COIN"), 40);
  EXPECT_TRUE(g_listMissionLog.empty());
}

// Without a guild known on the client side, the frame goes out whatever the purse holds. That is
// why the second row, with no coins, gets the community server's INVALID_GUILD and not
// NOT_ENOUGH_ITEM.
TEST_F(GuildRequestsTest, AnEmblemChangeIsPaidOnEverySuccess) {
  const std::string strBody = R"({"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":2},"INT_DATA_3":{"INT":3}})";
  const std::string strForwarded = R"({"FRAME":1,"SYMBOL":2,"COLOR":3})";
  RunCommunityRows(Msg::GUILD_EMBLEM_CHANGE,
                   {
                       // The client's model shows no guild here (no client user): the cost is not checked,
                       // and the community server's success proves the membership.
                       Row("a success", Coins(50), strBody, strForwarded, kOk, Result::SUCCESS, {Body::ITEM_UPDATE},
                           [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "COIN"), 0); }),
                       Row("no guild, nothing held", Coins(0), strBody, strForwarded,
                           R"({"PACKET_RESULT":{"RESULT":1002}})", Result::INVALID_GUILD),
                   });
}

// The counterpart of the test above: once the client's model shows a guild for the own user, the
// price of 50 is checked first and 49 coins are refused without a frame.
TEST_F(GuildRequestsTest, InAGuildTheEmblemCostIsCheckedBeforeTheFrame) {
  // Comes before AddManager, which asks for the guild manager by its name as text.
  RegisterGuildInstanceTypes();
  // The own id is set before GetSelf is called, and the same 77 appears in the user record and in
  // the member list below. Should one of them differ, the guild would not be recognised as the
  // player's own.
  UserManager::Instance()->SELF_USER_ID(77);
  UserData* pSelf = UserManager::Instance()->GetSelf();
  pSelf->USER_INSTANCE().USER_ID(77);
  auto* pModel = pSelf->GetManager<GuildInstanceManager>();
  // The manager may already exist on this user, in which case it is reused; it is added only when
  // missing.
  if (!pModel) {
    pModel = static_cast<GuildInstanceManager*>(
        pSelf->AddManager("GuildInstanceManager", eInstanceManagerUseTarget::CLIENT));
  }
  ASSERT_NE(pModel, nullptr);
  pModel->ParseGuildUpdate(
      json::Parse(R"({"ID":8,"NAME":"Owls","MEMBER":[{"ID":77,"STATUS":1000,"GUILD_ID":8}]})").m_Node, true);
  // Makes sure that the preparation worked. Without an own guild the cost check would be skipped,
  // and the first row would fail for a reason hard to see.
  ASSERT_NE(UserManager::Instance()->GetSelf()->GetMyGuildData(), nullptr);
  const std::string strBody = R"({"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":2},"INT_DATA_3":{"INT":3}})";
  RunCommunityRows(Msg::GUILD_EMBLEM_CHANGE,
                   {
                       Refused("one coin short", Coins(49), strBody, Result::NOT_ENOUGH_ITEM),
                       Row("exactly the cost", Coins(50), strBody, R"({"FRAME":1,"SYMBOL":2,"COLOR":3})", kOk,
                           Result::SUCCESS, {Body::ITEM_UPDATE},
                           [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "COIN"), 0); }),
                   });
  // UserManager is a single instance that outlives this test. Setting the id back to 0 restores
  // the state without a client user that the neighbouring tests count on.
  UserManager::Instance()->SELF_USER_ID(0);
}

// The number sent is one lower than the row it means: 0 is ATTEND_1, 1 is ATTEND_2, and 2 has no
// row and is refused. HONOR is the number of scrolls granted. The other gains come from the
// community answer and are only listed, in the order guild EXP, tablets, points, scrolls.
TEST_F(GuildRequestsTest, AttendanceListsTheGainsGrantsScrollsAndPaysItsRow) {
  const auto fnAttend = [](int n) { return R"({"INT_DATA_1":{"INT":)" + std::to_string(n) + "}}"; };
  RunCommunityRows(
      Msg::GUILD_ATTEND,
      {
          Refused("no function row", Coins(500), fnAttend(2), Result::INVALID_GUILD_ATTEND),
          Refused("one coin short of the row's cost", Coins(19), fnAttend(1), Result::NOT_ENOUGH_ITEM),
          Row("a row without a cost", Coins(0), fnAttend(0), R"({"ATTEND":0})",
              R"({"PACKET_RESULT":{"RESULT":0},"ATTEND":0,"G_EXP":0})", Result::SUCCESS, {Body::ITEM_UPDATE},
              [](const json::NodePtr& answer, BaseDataBase& store) {
                // G_EXP is present with 0 and is listed with 0, while A_T and G_P are absent from
                // the answer and get no entry. Scrolls follow from HONOR 5, not from the answer.
                EXPECT_EQ(Rewards(answer), R"([{"TYPE":1,"TEMPLATE":"G_EXP","COUNT":0},)"
                                           R"({"TYPE":1,"TEMPLATE":"SCROLL","COUNT":5}])");
                EXPECT_EQ(Count(store, "SCROLL"), 5);
                EXPECT_EQ(g_listMissionLog, std::vector<std::string>{"get SCROLL 5"});
              }),
          Row("a paid row", Coins(20), fnAttend(1), R"({"ATTEND":1})",
              R"({"PACKET_RESULT":{"RESULT":0},"ATTEND":1,"G_EXP":30,"A_T":2,"G_P":4})", Result::SUCCESS,
              {Body::ITEM_UPDATE},
              [](const json::NodePtr& answer, BaseDataBase& store) {
                // G_EXP 30, A_T 2 and G_P 4 become guild EXP, tablets and points; the 7 scrolls
                // are the row's HONOR.
                EXPECT_EQ(Rewards(answer), R"([{"TYPE":1,"TEMPLATE":"G_EXP","COUNT":30},)"
                                           R"({"TYPE":1,"TEMPLATE":"TABLET","COUNT":2},)"
                                           R"({"TYPE":1,"TEMPLATE":"POINT","COUNT":4},)"
                                           R"({"TYPE":1,"TEMPLATE":"SCROLL","COUNT":7}])");
                EXPECT_EQ(Count(store, "COIN"), 0);
                // The log is compared in order: the grant is counted before the payment.
                EXPECT_EQ(g_listMissionLog, (std::vector<std::string>{"get SCROLL 7", "use COIN 20"}));
              }),
          Row("attended already", Coins(20), fnAttend(1), R"({"ATTEND":1})", R"({"PACKET_RESULT":{"RESULT":1012}})",
              Result::ALREADY_GUILD_ATTEND),
          Row("an answer naming another window", Coins(20), fnAttend(1), R"({"ATTEND":1})",
              R"({"PACKET_RESULT":{"RESULT":0},"ATTEND":0,"G_EXP":3})", Result::SUCCESS, {},
              [](const json::NodePtr& answer, BaseDataBase& store) {
                // The request was for 1 and the answer speaks of 0. The result is still passed on
                // as a success, but nothing is listed, granted or paid, so the 20 coins stay.
                EXPECT_EQ(Rewards(answer), "");
                EXPECT_EQ(Count(store, "COIN"), 20);
              }),
      });
}

// W_INDEX picks an entry of the package named by ITEM_LIST_PACKAGE. Only a whole, existing index
// of an entry that names a real item leads to a grant; -1, 9, the text "0", the losing entry and
// the tomb leave the answer exactly as it came. A refusal grants nothing even though it carries a
// valid index.
TEST_F(GuildRequestsTest, ChestAnswersListPointsGrantTheDrawnWeaponAndPayAForcedRefresh) {
  // Builds the check for rows in which nothing may happen: same answer text, no weapon, and still
  // the 30 coins that each of them starts with. It keeps just the pointer to the text, so it must
  // be given a string literal.
  const auto fnUnchanged = [](const char* szAnswer) {
    return [szAnswer](const json::NodePtr& answer, BaseDataBase& store) {
      EXPECT_EQ(answer->ToString(), szAnswer);
      EXPECT_EQ(Count(store, "WEAPON_A"), 0);
      EXPECT_EQ(Count(store, "COIN"), 30);
    };
  };
  const std::string strChest = R"({"LONG_DATA_1":{"LONG":8}})";
  RunCommunityRows(Msg::GUILD_CHEST_OPEN,
                   {
                       Row("entry 0", Coins(30), strChest, R"({"CHEST_ID":8})",
                           R"({"PACKET_RESULT":{"RESULT":0},"W_INDEX":0})", Result::SUCCESS, {Body::ITEM_UPDATE},
                           [](const json::NodePtr& answer, BaseDataBase& store) {
                             // Entry 0 has MIN and MAX both 2, so the drawn amount is fixed and
                             // the row does not depend on chance.
                             EXPECT_EQ(Rewards(answer), R"([{"TYPE":1,"TEMPLATE":"WEAPON_A","COUNT":2}])");
                             EXPECT_EQ(Count(store, "WEAPON_A"), 2);
                           }),
                       Row("no W_INDEX", Coins(30), strChest, "", R"({"PACKET_RESULT":{"RESULT":0}})", Result::SUCCESS,
                           {}, fnUnchanged(R"({"PACKET_RESULT":{"RESULT":0}})")),
                       Row("W_INDEX -1", Coins(30), strChest, "", R"({"W_INDEX":-1})", Result::SUCCESS, {},
                           fnUnchanged(R"({"W_INDEX":-1})")),
                       Row("a losing entry", Coins(30), strChest, "", R"({"W_INDEX":1})", Result::SUCCESS, {},
                           fnUnchanged(R"({"W_INDEX":1})")),
                       Row("an entry that is no item", Coins(30), strChest, "", R"({"W_INDEX":2})", Result::SUCCESS, {},
                           fnUnchanged(R"({"W_INDEX":2})")),
                       Row("no such entry", Coins(30), strChest, "", R"({"W_INDEX":9})", Result::SUCCESS, {},
                           fnUnchanged(R"({"W_INDEX":9})")),
                       Row("a text index", Coins(30), strChest, "", R"({"W_INDEX":"0"})", Result::SUCCESS, {},
                           fnUnchanged(R"({"W_INDEX":"0"})")),
                       Row("a refusal", Coins(30), strChest, "", R"({"PACKET_RESULT":{"RESULT":1016},"W_INDEX":0})",
                           Result::INVALID_CHEST_OPEN),
                   });
  // The 30 coins are taken when both the request and the answer say FORCE 1. An answer with FORCE
  // 1 to a free request costs nothing, so the player never pays for a refresh that was not asked
  // for as forced.
  RunCommunityRows(Msg::GUILD_CHEST_REFRESH,
                   {
                       Row("forced", Coins(30), R"({"INT_DATA_1":{"INT":1}})", R"({"FORCE":1})", R"({"FORCE":1})",
                           Result::SUCCESS, {Body::ITEM_UPDATE},
                           [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "COIN"), 0); }),
                       Row("free", Coins(30), R"({"INT_DATA_1":{"INT":0}})", R"({"FORCE":0})", R"({"FORCE":0})",
                           Result::SUCCESS, {}, fnUnchanged(R"({"FORCE":0})")),
                       Row("an answer forcing a free refresh", Coins(30), R"({"INT_DATA_1":{"INT":0}})",
                           R"({"FORCE":0})", R"({"FORCE":1})", Result::SUCCESS, {}, fnUnchanged(R"({"FORCE":1})")),
                   });
  // Choosing a chest and supporting one treat points alike: G_P 6 is listed as a reward, while G_P
  // 0 adds no list. This differs from the attendance, where a guild EXP of 0 is still listed.
  for (Msg eType : {Msg::GUILD_CHEST_SELECT, Msg::GUILD_CHEST_SUPPORT}) {
    SCOPED_TRACE(GetPacketMessageTypeName(eType));
    RunCommunityRows(eType, {
                                Row("points", Coins(30), "{}", "", R"({"G_P":6})", Result::SUCCESS, {},
                                    [](const json::NodePtr& answer, BaseDataBase&) {
                                      EXPECT_EQ(Rewards(answer), R"([{"TYPE":1,"TEMPLATE":"POINT","COUNT":6}])");
                                    }),
                                Row("no points", Coins(30), "{}", "", R"({"G_P":0})", Result::SUCCESS, {},
                                    fnUnchanged(R"({"G_P":0})")),
                            });
  }
}

// RaidBody(1) gives {"INT_DATA_1":{"INT":1}}. Used for the join and for a fight's end that reports
// no damage.
std::string RaidBody(int nIndex) { return R"({"INT_DATA_1":{"INT":)" + std::to_string(nIndex) + "}}"; }

// The index leads to a GUILD_RAID rule, whose episode and act lead to the stage with the price.
// Either link can fail: 7 has no rule, and 3 points to act 9, which has no stage. Both are refused
// as UNKNOWN_STAGE before a frame is sent.
TEST_F(GuildRequestsTest, ARaidJoinChecksTheStagesCostBeforeTheFrameAndTakesItOnceAccepted) {
  // Nothing taken, no use counted.
  const auto fnHeld = [](double dCoins) {
    // Checks that the coins are untouched and the log is empty, so that a payment of 0 counted as
    // a use would be noticed as well.
    return [dCoins](const json::NodePtr&, BaseDataBase& store) {
      EXPECT_EQ(Count(store, "COIN"), dCoins);
      EXPECT_TRUE(g_listMissionLog.empty());
    };
  };
  const char* szJoined = R"({"PACKET_RESULT":{"RESULT":0},"INDEX":1,"SELF_MEMBER":{"ID":1}})";
  // Payment follows the index in the answer, so a missing index, the text "1", the free raid 2 and
  // raid 3 without a stage all leave the 100 coins in place although the request named raid 1.
  // These answers still count as a success, because they carry no failing result.
  RunCommunityRows(
      Msg::GUILD_RAID_JOIN,
      {
          Row("exactly the cost", Coins(100), RaidBody(1), R"({"INDEX":1})", szJoined, Result::SUCCESS,
              {Body::ITEM_UPDATE},
              [](const json::NodePtr& answer, BaseDataBase& store) {
                EXPECT_EQ(Count(store, "COIN"), 0);
                EXPECT_EQ(g_listMissionLog, std::vector<std::string>{"use COIN 100"});
                // Fields of the answer that the payment does not use must reach the client
                // unchanged.
                EXPECT_EQ(answer->Get("SELF_MEMBER")->ToString(), R"({"ID":1})");
              }),
          Refused("one coin short", Coins(99), RaidBody(1), Result::NOT_ENOUGH_ITEM),
          Refused("an index without a row", Coins(100), RaidBody(7), Result::UNKNOWN_STAGE),
          Refused("a row without a stage", Coins(100), RaidBody(3), Result::UNKNOWN_STAGE),
          Row("a free stage with none held", Coins(0), RaidBody(2), R"({"INDEX":2})",
              R"({"PACKET_RESULT":{"RESULT":0},"INDEX":2})", Result::SUCCESS, {}, fnHeld(0)),
          Row("a refusal", Coins(100), RaidBody(1), "", R"({"PACKET_RESULT":{"RESULT":1018},"INDEX":1})",
              Result::INVALID_RAID),
          Row("an unreadable answer", Coins(100), RaidBody(1), "", "{", Result::EXPIRATION_DATE),
          Row("an answer without an index", Coins(100), RaidBody(1), "", kOk, Result::SUCCESS, {}, fnHeld(100)),
          Row("a text index", Coins(100), RaidBody(1), "", R"({"INDEX":"1"})", Result::SUCCESS, {}, fnHeld(100)),
          // The answer, not the request, names the raid whose cost is taken.
          Row("an answer naming the free raid", Coins(100), RaidBody(1), "", R"({"INDEX":2})", Result::SUCCESS, {},
              fnHeld(100)),
          Row("an answer naming a raid without a stage", Coins(100), RaidBody(1), "", R"({"INDEX":3})", Result::SUCCESS,
              {}, fnHeld(100)),
      });
}

// The grants refuse a spend the balance no longer covers: nothing is taken and no use is counted.
TEST_F(GuildRequestsTest, AJoinCostSpentMeanwhileTakesNothingAndCountsNoUse) {
  Coins(100)(Store());
  m_pServer->ReceivedMessage(Msg::GUILD_RAID_JOIN, json::Parse(RaidBody(1)).m_Node);
  // Leaves 40 of the 100 coins that the check before the frame had seen, too few for the price of
  // raid 1.
  Store().GetManager<ItemInstanceManager>()->DecreaseItemCount("COIN", 60);
  // Drops what was logged so far, so the empty log below speaks for the completion alone.
  g_listMissionLog.clear();
  const json::NodePtr answer = AnswerCommunity(R"({"INDEX":1})", Msg::GUILD_RAID_JOIN);
  ASSERT_TRUE(answer);
  // The join is already accepted by the community server, so it is reported as a success even
  // though the price was not taken.
  EXPECT_EQ(ResultOf(answer), Result::SUCCESS);
  EXPECT_EQ(Count(Store(), "COIN"), 40);
  EXPECT_TRUE(g_listMissionLog.empty());
}

// Rewards are paid only if the answer has a whole-number INDEX that leads to a stage and
// SELF_RAID_USER is an object. Failing one of these, the answer is passed on as a success without
// any reward. What is paid comes from REWARD_PACKAGE; the tablets in raid 1's CLEAR_REWARD_PACKAGE
// do not appear.
TEST_F(GuildRequestsTest, AnAcceptedRaidFightGrantsItsOwnRewardsAndListsTheGuildsToo) {
  const auto fnNothing = [](const json::NodePtr& answer, BaseDataBase& store) {
    EXPECT_EQ(Rewards(answer), "");
    EXPECT_EQ(Count(store, "SCROLL"), 0);
    EXPECT_TRUE(g_listMissionLog.empty());
  };
  // The index and the damage travel in two slots and are sent on as {"INDEX":1,"DAMAGE":1500.5}. A
  // request without the damage slot is forwarded with DAMAGE 0.
  const std::string strEnd = R"({"INT_DATA_1":{"INT":1},"DOUBLE_DATA_1":{"DOUBLE":1500.5}})";
  // A piece of JSON without outer braces, meant to be joined into larger answers. Used with no
  // INDEX and with INDEX 1.5, it shows that a good self row alone earns nothing.
  const char* szSelf = R"("SELF_RAID_USER":{"ID":1,"T_D_P":0.25})";
  const auto fnAnswer = [szSelf](int nIndex) {
    return R"({"PACKET_RESULT":{"RESULT":0},"INDEX":)" + std::to_string(nIndex) + "," + szSelf + "}";
  };
  RunCommunityRows(
      Msg::GUILD_RAID_JOIN_END,
      {
          Row("a guild-EXP and a scroll package", Coins(0), strEnd, R"({"INDEX":1,"DAMAGE":1500.5})", fnAnswer(1),
              Result::SUCCESS, {Body::ITEM_UPDATE},
              [](const json::NodePtr& answer, BaseDataBase& store) {
                EXPECT_EQ(Rewards(answer), R"([{"TYPE":1,"TEMPLATE":"G_EXP","COUNT":10},)"
                                           R"({"TYPE":1,"TEMPLATE":"SCROLL","COUNT":5}])");
                EXPECT_EQ(Count(store, "SCROLL"), 5);
                // Guild EXP belongs to the guild, so it is shown in the list but never becomes an
                // item of the player; the log has no entry for it either.
                EXPECT_EQ(Count(store, "G_EXP"), 0);
                EXPECT_EQ(g_listMissionLog, std::vector<std::string>{"get SCROLL 5"});
                EXPECT_TRUE(answer->Get("SELF_RAID_USER"));
              }),
          // Nothing drawn and an unknown item are left out; the tablets are only listed.
          Row("an empty draw, an unknown item and tablets", Coins(0), RaidBody(2), R"({"INDEX":2,"DAMAGE":0})",
              fnAnswer(2), Result::SUCCESS, {},
              [](const json::NodePtr& answer, BaseDataBase& store) {
                // Of raid 2's three packages one draws 0 and one names an unknown item. Both
                // vanish without disturbing the third, so the list holds the tablets alone.
                EXPECT_EQ(Rewards(answer), R"([{"TYPE":1,"TEMPLATE":"TABLET","COUNT":3}])");
                EXPECT_EQ(Count(store, "TABLET"), 0);
                EXPECT_TRUE(g_listMissionLog.empty());
              }),
          Row("a community failure", Coins(0), strEnd, "", R"({"PACKET_RESULT":{"RESULT":1018},"INDEX":1})",
              Result::INVALID_RAID),
          Row("an unreadable answer", Coins(0), strEnd, "", "[1]", Result::EXPIRATION_DATE),
          Row("no index", Coins(0), strEnd, "", std::string("{") + szSelf + "}", Result::SUCCESS, {}, fnNothing),
          Row("no self row", Coins(0), strEnd, "", R"({"INDEX":1})", Result::SUCCESS, {}, fnNothing),
          Row("a self row that is no object", Coins(0), strEnd, "", R"({"INDEX":1,"SELF_RAID_USER":[]})",
              Result::SUCCESS, {}, fnNothing),
          Row("a fractional index", Coins(0), strEnd, "", std::string(R"({"INDEX":1.5,)") + szSelf + "}",
              Result::SUCCESS, {}, fnNothing),
          Row("a raid without a stage", Coins(0), strEnd, "", fnAnswer(3), Result::SUCCESS, {}, fnNothing),
      });
}

// A local step that changes records before its frame: its changes and parked rewards go out with
// the completion's answer, also when the community server refuses.
TEST_F(GuildRequestsTest, AnApplyingLocalStepsChangesGoOutWithTheAnswerWhateverItsResult) {
  // The battle message type serves only as a slot to which the test can attach its own step; no
  // guild handler is involved. The handler is added after SetUp has already made the server.
  PacketHandlerRegistry::AddList({{Msg::BATTLE_SOUL_ENEMY_REFRESH, MakeCommunityPacketHandler<stSpendingStep>()}});
  // The same check serves all three rows that get past Check: 30 - 10 = 20 coins, one changed item
  // record and the parked reward, whatever the result.
  const auto fnSpent = [](const json::NodePtr& answer, BaseDataBase& store) {
    EXPECT_EQ(Count(store, "COIN"), 20);
    EXPECT_EQ(UpdatedIds(answer, Body::ITEM_UPDATE).size(), 1u);
    EXPECT_EQ(Rewards(answer), R"([{"TYPE":1,"TEMPLATE":"COIN","COUNT":-10}])");
  };
  stCommunityPacketRow failed =
      Row("the community answer fails", Coins(30), "{}", R"({"SPENT":10})", R"({"PACKET_RESULT":{"RESULT":1000}})",
          Result::INVALID_USER, {Body::ITEM_UPDATE}, fnSpent);
  // A refusal normally goes with unchanged records. This row has to state that the spending stays,
  // since the 10 coins were gone before the community server answered.
  failed.m_Row.m_bRefusalKeepsChange = true;
  // The ID is 8 where MatchesAnswer wants 7 or none, so the result becomes EXPIRATION_DATE. The
  // coins already spent are not given back, and the client must still learn of them.
  stCommunityPacketRow other =
      Row("an answer naming another request", Coins(30), "{}", R"({"SPENT":10})",
          R"({"PACKET_RESULT":{"RESULT":0},"ID":8})", Result::EXPIRATION_DATE, {Body::ITEM_UPDATE}, fnSpent);
  other.m_Row.m_bRefusalKeepsChange = true;
  // The last row holds 9 coins, one fewer than Check wants. Apply never runs there, so neither a
  // frame nor a parked reward arises.
  RunCommunityRows(Msg::BATTLE_SOUL_ENEMY_REFRESH,
                   {failed, other,
                    Row("a success", Coins(30), "{}", R"({"SPENT":10})", R"({"PACKET_RESULT":{"RESULT":0},"ID":7})",
                        Result::SUCCESS, {Body::ITEM_UPDATE}, fnSpent),
                    Refused("the local check refuses", Coins(9), "{}", Result::NOT_ENOUGH_ITEM)});
}

}  // namespace
