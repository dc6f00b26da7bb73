// The profile requests: the nickname with its free changes, price and refusals, the nickname
// index the change keeps, the portrait an owned item selects, and the report the community
// server answers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "battle/SkillInstanceManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserInstance.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "missions/MissionPacketHandlers.h"
#include "platform/cloud/Database.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"
#include "social/ArenaPacketHandlers.h"
#include "social/NicknameIndex.h"
#include "social/ProfilePacketHandlers.h"
#include "social/SocialRegistration.h"
#include "stage/StageRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// Two portraits are needed so one can be in use while the other is asked for. GEM is both the
// currency of a nickname change and the item held by the player who owns no portrait.
constexpr const char* kProfileRequestsItems = R"({"S": {
  "GEM": {"TYPE": 1007},
  "PORTRAIT_A": {"TYPE": 2000, "STACK_SIZE": 0}, "PORTRAIT_B": {"TYPE": 2000, "STACK_SIZE": 0}}})";
// With FREE_COUNT 1, a player whose change count is 0 pays nothing and moves to 1. A player
// already at 1 pays 100 GEM for the next change. The rows below sit on both sides of that border.
constexpr const char* kUserInfo = R"({"USER_NICKNAME_COST": [
  {"FREE_COUNT": 1, "REQUIRE_ITEM_TKEY": "GEM", "REQUIRE_ITEM_COUNT": 100}]})";
// Account stores this id on the player, and the index tests expect an owned nickname's entry to
// hold its decimal text, "4242". The foreign owner in the index test uses 77, so the two must stay
// different.
constexpr int64_t kUserID = 4242;

// Remembers the equip counts the portrait request reports.
class EquipLog final : public IGrantMissionProgress {
 public:
  // The recorder writes into a list it does not own. The fixture passes its static s_listLog,
  // which lasts until the program ends, so the reference stays valid however long the recorder
  // remains registered.
  explicit EquipLog(std::vector<std::string>& listLog) : m_listLog(listLog) {}
  // Gets, group counts and tomb counts are swallowed. Tests compare the whole log with an exact
  // vector, so recording one of these as well would change what they have to expect.
  void ApplyItemGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string& strKey, double dCount) override {
    // The cast to int keeps the text short: 100.0 becomes "use GEM 100", where to_string on the
    // double would give "100.000000". A fraction would be cut off.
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

// Runs profile requests against a test store and server. Rows prepare the player through Account
// and Grant, build the request body with Name, and read the effects back from the store, from Log
// and from Index. The helpers are static so that row lambdas without a capture can call them.
class ProfileRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{"ITEM_TEMPLATE", kProfileRequestsItems}, {"USER_INFO", kUserInfo}});
    PacketHandlerRegistry::AddList(GetProfilePacketHandlers());
    GrantMissionProgress::Register(std::make_unique<EquipLog>(s_listLog));
    // The list is static and survives from one test to the next, so it has to be emptied here or a
    // test would see the entries of the one before it.
    s_listLog.clear();
    MakeServer(true);
  }

  static std::vector<std::string>& Log() { return s_listLog; }
  // Wraps the name as the request's string slot: Hero becomes {"STRING_DATA_1":{"STRING":"Hero"}}.
  // The JSON node does the quoting and escaping, so a name with a line break still yields a
  // readable body and is judged as a name, not lost as broken JSON.
  static std::string Name(const std::string& strName) {
    return R"({"STRING_DATA_1":{"STRING":)" + json::Node::MakeString(strName)->ToString() + "}}";
  }
  // The account as a player who changed the nickname nCount times, owned nothing flagged.
  static void Account(BaseDataBase& store, const std::string& strName, int32_t nCount) {
    UserInstance& account = store.USER_INSTANCE();
    account.USER_ID(kUserID);
    account.NICK_NAME(strName);
    account.NICKNAME_CHANGE_COUNT(nCount);
    // Both flags are cleared after the fields are filled in, so whatever is flagged once the
    // request has run was flagged by the request and not by this preparation.
    account.MODIFIER(false);
    account.FRESH_DATA(false);
  }
  static void Grant(BaseDataBase& store, const char* szKey, double dCount) {
    // A failed ASSERT leaves this helper but not the test that called it; the test is marked
    // failed and runs on with the item missing.
    ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
  }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  static std::string Index(const std::string& strName) {
    // The first wait lets index writes still under way finish before the read. The second is
    // needed because the callback writes into the local strValue: returning earlier would hand
    // back an empty text and leave the callback a dead reference. An entry that holds nothing
    // reads as "", a numeric owner as its digits.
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
// Choosing a portrait spends no item, so the answer is expected to carry the account section
// without an item section.
const std::vector<Body> kPortraitSections = {Body::ACCOUNT_UPDATE};

// Besides the price, the rows fix the upper length: sixteen letters and eight syllables pass,
// while the next test refuses seventeen and nine. The limit is not one of bytes, since eight such
// syllables take 24 bytes in UTF-8. It fits a width of 16 in which a syllable counts as two.
// Refused rows expect no update section.
TEST_F(ProfileRequestsTest, ANicknameIsFreeUntilTheFreeCountThenCostsTheRowsItem) {
  RunRows(Msg::NICK_NAME_CHANGE,
          {
              {"the first nickname is free", [](BaseDataBase& store) { Account(store, "", 0); }, Name("Hero"),
               Result::SUCCESS, kNickSections,
               [](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(store.USER_INSTANCE().NICK_NAME(), "Hero");
                 EXPECT_EQ(store.USER_INSTANCE().NICKNAME_CHANGE_COUNT(), 1);
                 // An empty log shows that the free change reports no item use, not even one with
                 // a count of zero.
                 EXPECT_TRUE(Log().empty());
               }},
              {"owning exactly the price is enough",
               [](BaseDataBase& store) {
                 Account(store, "Hero", 1);
                 Grant(store, "GEM", 100);
                 // Cleared after the grant, so that the log compared below can hold nothing but
                 // what the nickname request itself reports.
                 Log().clear();
               },
               Name("Villain"), Result::SUCCESS, kNickSections,
               [](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(store.USER_INSTANCE().NICK_NAME(), "Villain");
                 EXPECT_EQ(store.USER_INSTANCE().NICKNAME_CHANGE_COUNT(), 2);
                 // 100 owned less the price of 100 leaves 0. The row would fail if the price test
                 // asked for more than the price instead of at least the price.
                 EXPECT_EQ(Count(store, "GEM"), 0);
                 EXPECT_EQ(Log(), (std::vector<std::string>{"use GEM 100"}));
               }},
              {"sixteen letters fit", [](BaseDataBase& store) { Account(store, "", 0); }, Name("abcdefghijklmnop"),
               Result::SUCCESS, kNickSections, nullptr},
              {"eight syllables fit", [](BaseDataBase& store) { Account(store, "", 0); },
               Name("\uAC00\uB098\uB2E4\uB77C\uB9C8\uBC14\uC0AC\uC544"), Result::SUCCESS, kNickSections, nullptr},
              {"one gem short",
               [](BaseDataBase& store) {
                 // A change count of 1 has used up the free change, so the 99 gems are held
                 // against the price of 100 and fall one short.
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
  // The player still has the free change and is called Hero, a name none of the rows sends.
  // Neither the price nor the rule against the current name can therefore cause the refusal; it
  // must come from the body.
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
  // Hero2 was sent as a bare string in place of the slot object. The empty entry shows that the
  // refused request did not reserve the name in the index either.
  EXPECT_EQ(Index("Hero2"), "");
}

TEST_F(ProfileRequestsTest, TheIndexFollowsTheNicknameAndReleasesOnlyItsOwnOldName) {
  Account(Store(), "", 0);
  // The assertion checks that an answer came, not that it was a success. Whether the change worked
  // shows in the index entry read next.
  ASSERT_TRUE(Send(Msg::NICK_NAME_CHANGE, json::Parse(Name("First")).m_Node));
  EXPECT_EQ(Index("First"), std::to_string(kUserID));

  // The first change was free. The two that follow cost 100 each, so 300 gems cover both and leave
  // 100.
  Grant(Store(), "GEM", 300);
  ASSERT_TRUE(Send(Msg::NICK_NAME_CHANGE, json::Parse(Name("Sec.ond")).m_Node));
  EXPECT_EQ(Index("First"), "") << "the old name is free again";
  EXPECT_EQ(Index("Sec.ond"), std::to_string(kUserID)) << "a dot is kept in the key's escaped form";

  // Another player took the old name meanwhile: leaving it must not free theirs.
  NicknameIndex::Entry("Sec.ond").SetValueAsync(int64_t{77});
  ASSERT_TRUE(Send(Msg::NICK_NAME_CHANGE, json::Parse(Name("Third")).m_Node));
  // The entry held 77 and not 4242 when the player moved on to Third, so it must be left alone.
  // Releasing the old name without comparing its owner would make this read as empty.
  EXPECT_EQ(Index("Sec.ond"), "77");
  EXPECT_EQ(Index("Third"), std::to_string(kUserID));
}

TEST_F(ProfileRequestsTest, AnOwnedPortraitIsSelectedAndCountedAsEquipped) {
  // Both portraits are owned and A is the one in use, so asking for B is a real change and asking
  // for A is a repeat. The flag and the log are cleared last, which keeps the traces of this
  // preparation out of what the row checks.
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
                 // Selecting a portrait counts as one equip of the new one. The old portrait gets
                 // no entry, and no use is logged because nothing is spent.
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
  // SetUp adds the profile handlers; the mission handlers are added on top for this test, which
  // also sends ranking requests.
  PacketHandlerRegistry::AddList(GetMissionPacketHandlers());
  // One request with the two bodies it leads to: what must be sent to the community server, and
  // what that server is made to answer. The pointers refer to string literals, so the row owns
  // nothing.
  struct stCommunityRow {
    const char* m_pName;
    Msg m_eType;
    const char* m_pBody;
    eCommunityPacketType m_eCommunity;
    const char* m_pCommunityBody;
    const char* m_pAnswer;
    Result m_eResult;
  };
  // The first element spells out its type, and the type of the whole list is deduced from it. The
  // others can then be bare braces, so a row placed in front of it has to name the type itself.
  for (const stCommunityRow& row : {
           // The id is 2 to the power of 53 plus 1, the smallest positive whole number a double
           // cannot hold. If it passed through a double on its way into the frame it would end in
           // 992 and the body comparison would fail.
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
    // Each row gets its own server, so the sent list starts empty and a size of 1 counts this
    // row's frame alone.
    TableServer server;
    server.InitTable(true);
    std::vector<std::pair<Msg, std::string>> listAnswer;
    // The listener is registered under NONE yet also receives messages of other types, which is
    // how it sees the answer without naming the row's type. Messages of type NONE themselves are
    // dropped so that they do not disturb the count.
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
    // The comparison is made on the text, so a changed order of members or a dropped extra member
    // such as TARGET would fail it, even where the result code is right.
    EXPECT_EQ(listAnswer[0].second, row.m_pAnswer);
    EXPECT_EQ(ResultOf(json::Parse(listAnswer[0].second).m_Node), row.m_eResult);
  }
}

}  // namespace

// The arena requests: the ticket tested before a fight and paid once it was accepted, the join
// reward drawn after a reported fight, the saved team built from the player's records, and the
// answers handed on as they came.
namespace {

using Msg = ePacketMessageType;
using Result = ePacketResult;
using Body = ePacketBodyType;

// The ticket has a GROUP equal to its own key, so paying it is reported twice, once as the item
// and once as the group. GOLD has no group and shows up in the log with a single entry.
constexpr const char* kArenaItems = R"({"S": {"TICKET_PVP": {"TYPE": 1402, "GROUP": "TICKET_PVP"},
  "GOLD": {"TYPE": 1001}, "SWORD": {"TYPE": 2201}, "AXE": {"TYPE": 2201}, "COAT": {"TYPE": 2400}}})";
// The arena costs two tickets a fight.
constexpr const char* kArenaStage = R"({"ARENA": [{"EPISODE_ID": 5000, "ACT_ID": 1, "COST_ITEM_TKEY": "TICKET_PVP",
  "COST_ITEM_COUNT": 2, "TEAM_INSTANCE_TYPE": 1000}]})";
// REWARD_TYPE is matched with the result the community server reports. Result 0 has no row, and
// row 3 names a package that the package table does not contain. The draw's package count of 2
// does not double its gold: the test expects 10 + 5 = 15, not 30.
constexpr const char* kArenaRules = R"({"JOIN_REWARD": [
  {"REWARD_TYPE": 1, "REWARD_PACKAGE": "IP_WIN", "REWARD_PACKAGE_COUNT": 1},
  {"REWARD_TYPE": 2, "REWARD_PACKAGE": "IP_DRAW", "REWARD_PACKAGE_COUNT": 2},
  {"REWARD_TYPE": 3, "REWARD_PACKAGE": "IP_MISSING", "REWARD_PACKAGE_COUNT": 1}]})";
// The draw's package gives gold twice: one merged entry.
constexpr const char* kArenaPackages = R"({
  "IP_WIN": [{"TYPE": 1, "GROUP_ID": 0, "DATA_ID": "GOLD", "MIN": 30, "MAX": 30}],
  "IP_DRAW": [{"TYPE": 1, "GROUP_ID": 0, "DATA_ID": "GOLD", "MIN": 10, "MAX": 10},
              {"TYPE": 1, "GROUP_ID": 0, "DATA_ID": "GOLD", "MIN": 5, "MAX": 5}]})";
// CHAR_A carries S_KEPT in PASSIVE but not S_DROPPED, which decides what the saved team sends of
// its passive skills. Six heroes are defined because the campaign team must be one larger than the
// five that are taken over.
constexpr const char* kArenaHeroes = R"({"ALL": {
  "CHAR_A": {"CHARACTER_TYPE": 2, "SKILL": [], "PASSIVE": ["S_KEPT"],
             "COMPONENT": ["CHARACTER_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK"]},
  "CHAR_B": {"CHARACTER_TYPE": 3}, "CHAR_C": {"CHARACTER_TYPE": 4}, "CHAR_D": {"CHARACTER_TYPE": 5},
  "CHAR_E": {"CHARACTER_TYPE": 6}, "CHAR_F": {"CHARACTER_TYPE": 7}, "PET_A": {"CHARACTER_TYPE": 50}}})";
// TYPE 1 marks the skill that is sent whatever the hero carries. The two of TYPE 0 are sent when
// the hero's PASSIVE list names them.
constexpr const char* kArenaSkills = R"({"SKILL_DATA": {"S_ACTIVE": {"TYPE": 1}, "S_KEPT": {"TYPE": 0},
  "S_DROPPED": {"TYPE": 0}}})";

// The recorder is handed over to the registry, so tests read its entries through this shared list.
// SetUp does not clear it; the function returned by Tickets does, and a test that needs a later
// starting point clears it itself.
std::vector<std::string> g_listArenaMissions;

// Notes item gets, item uses and group uses in the order they are reported. Tests compare the
// whole list, so the order of the calls counts as well as their content.
class ArenaMissions final : public IGrantMissionProgress {
 public:
  void ApplyItemGet(PacketChangeSet&, const std::string& strKey, double dCount) override {
    g_listArenaMissions.push_back("get " + strKey + " " + std::to_string(static_cast<int>(dCount)));
  }
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string& strKey, double dCount) override {
    g_listArenaMissions.push_back("use " + strKey + " " + std::to_string(static_cast<int>(dCount)));
  }
  void ApplyItemGroupUse(PacketChangeSet&, const std::string& strGroup, double dCount) override {
    g_listArenaMissions.push_back("group " + strGroup + " " + std::to_string(static_cast<int>(dCount)));
  }
  void ApplyTombGet(PacketChangeSet&, int32_t, double) override {}
  void ApplyTombGetTotal(PacketChangeSet&, double) override {}
};

class ArenaRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, kArenaItems},
                {VornaString::STAGE_TEMPLATE, kArenaStage},
                {VornaString::ARENA_TEMPLATE, kArenaRules},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kArenaPackages},
                {"CHARACTER_TEMPLATE", kArenaHeroes},
                {"SKILL_DATA", kArenaSkills}});
    RegisterBattleInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterArenaStageCost();
    GrantMissionProgress::Register(std::make_unique<ArenaMissions>());
    PacketHandlerRegistry::AddList(GetArenaPacketHandlers());
    // The server is made last, when tables, instance types, the stage cost and the handlers are
    // all in place.
    MakeServer(true);
  }
  // Returns a row's preparation instead of running it; the count is captured by value because the
  // function is called after this one has returned. With 0 it empties the mission list and leaves
  // the player without tickets.
  static std::function<void(BaseDataBase&)> Tickets(double dCount) {
    return [dCount](BaseDataBase& store) {
      g_listArenaMissions.clear();
      if (dCount <= 0) return;
      auto* pItems = store.GetManager<ItemInstanceManager>();
      ASSERT_TRUE(pItems->IncreaseItem("TICKET_PVP", dCount));
      // The string_view picks the lookup by key, while Equip looks items up by id. Clearing the
      // flag on the item and on its manager keeps the granted tickets from counting as a change
      // made by the request.
      pItems->GetItem(std::string_view("TICKET_PVP"))->MODIFIER(false);
      pItems->MODIFIER(false);
    };
  }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  // A missing slot comes back as an empty text, so a row can check for absence with a plain
  // comparison and needs no null test of its own.
  static std::string Slot(const json::NodePtr& answer, Body eSlot) {
    const json::NodePtr value = answer->Get(GetPacketBodyTypeName(eSlot));
    return value ? value->ToString() : "";
  }
  // Puts a community row together in one expression. An empty community body goes with requests
  // refused before anything is forwarded, and such rows leave the answer empty too. Left out, the
  // last two arguments mean that no update section is expected and nothing further is checked.
  static stCommunityPacketRow Row(std::string strName, std::function<void(BaseDataBase&)> fnSetUp, std::string strBody,
                                  std::string strCommunityBody, std::string strAnswer, Result eResult,
                                  std::vector<Body> listSection = {},
                                  std::function<void(const json::NodePtr&, BaseDataBase&)> fnExpect = nullptr) {
    stCommunityPacketRow row;
    row.m_Row = {std::move(strName),     std::move(fnSetUp), std::move(strBody), eResult,
                 std::move(listSection), std::move(fnExpect)};
    row.m_strCommunityBody = std::move(strCommunityBody);
    row.m_strCommunityAnswer = std::move(strAnswer);
    return row;
  }

  // A hero record of the store; with a live character unless bLive is false.
  CharacterInstanceData* Hero(BaseDataBase& store, int64_t lID, const char* szKey, bool bLive = true) {
    auto* pCharacters = store.GetManager<CharacterInstanceManager>();
    CharacterInstanceData* pRecord = pCharacters->AddCharacter(
        CharacterInstanceManager::CreateInstanceData(lID, CharacterManager::Instance()->GetTemplate(szKey)));
    // This has to be EXPECT: a googletest ASSERT returns without a value, which does not compile
    // in a function that returns a pointer.
    EXPECT_NE(pRecord, nullptr);
    // The live character goes into the CharacterManager singleton, apart from the record in the
    // store. With bLive false the store still knows the hero, but no live character is added for
    // it.
    if (bLive) CharacterManager::Instance()->AddCharacter(pRecord, szKey, eTeamType::TEAM_1, 1);
    return pRecord;
  }
  static void Team(BaseDataBase& store, int64_t lID, eTeamInstanceType eType, eItemStorageType ePreset,
                   const std::vector<int64_t>& listMember) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(lID, eType);
    pTeam->SELECT_EQUIP_INSTANCE_TYPE(ePreset);
    for (const int64_t lMember : listMember) pTeam->AddCharacter(lMember);
    // The flags are cleared once the team is complete and before it is moved into the manager. The
    // team then looks like one that was loaded earlier, with nothing left to save.
    pTeam->MODIFIER(false);
    pTeam->FRESH_DATA(false);
    ASSERT_TRUE(store.GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam)));
  }
  static void Equip(BaseDataBase& store, int64_t lItemID, const char* szKey, int64_t lTarget, eItemStorageType eSlot,
                    int32_t nLevel) {
    auto* pItems = store.GetManager<ItemInstanceManager>();
    auto pItem =
        ItemInstanceManager::CreateInstanceData(lItemID, ItemTemplateManager::Instance()->GetItemTemplate(szKey));
    pItem->ITEM_LEVEL(nLevel);
    pItem->COUNT(1);
    ASSERT_TRUE(pItems->AddItem(std::move(pItem), false, false));
    // The item was moved into the manager above, so pItem is empty by now and the stored item has
    // to be fetched again by its id.
    pItems->EquipWeapon(lTarget, eSlot, pItems->GetItem(lItemID));
  }
};

// The long slot of the request becomes TARGET_UNIQUE_ID in the frame. The id lies above
// 4294967295, so it would come out changed if it were cut to 32 bits anywhere on the way.
constexpr const char* kArenaStartBody = R"({"LONG_DATA_1":{"LONG":9000000001}})";
constexpr const char* kArenaStartFrame = R"({"TARGET_UNIQUE_ID":9000000001})";
constexpr const char* kArenaAccepted =
    R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_INFO":{"ID":"9000000001","SCORE":1000}})";

// The cost of 2 is tested when the request arrives and taken when the community server accepts.
// One ticket sends no frame at all, and a refused or unreadable answer yields its result without
// an item section.
TEST_F(ArenaRequestsTest, AStartIsForwardedOnlyWithTheTicketsAndPaidOnceWhenAccepted) {
  RunCommunityRows(
      Msg::ARENA_START,
      {
          Row("exactly the cost, accepted", Tickets(2), kArenaStartBody, kArenaStartFrame, kArenaAccepted,
              Result::SUCCESS, {Body::ITEM_UPDATE},
              [](const json::NodePtr& answer, BaseDataBase& store) {
                EXPECT_EQ(Count(store, "TICKET_PVP"), 0);
                EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), R"({"ID":"9000000001","SCORE":1000})");
                EXPECT_EQ(g_listArenaMissions, (std::vector<std::string>{"use TICKET_PVP 2", "group TICKET_PVP 2"}));
              }),
          Row("one fewer", Tickets(1), kArenaStartBody, "", "", Result::NOT_ENOUGH_ITEM),
          Row("refused as locked", Tickets(5), kArenaStartBody, kArenaStartFrame,
              R"({"PACKET_RESULT":{"RESULT":1019},"ENEMY_INFO":{"ID":"1"}})", Result::ARENA_LOCK_USER),
          Row("an unreadable answer", Tickets(5), kArenaStartBody, kArenaStartFrame, "garbled",
              Result::EXPIRATION_DATE),
          Row("accepted without an opponent", Tickets(5), kArenaStartBody, kArenaStartFrame,
              R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_INFO":{}})", Result::SUCCESS, {Body::ITEM_UPDATE},
              [](const json::NodePtr& answer, BaseDataBase& store) {
                // 5 less 2 leaves 3: the acceptance decides about the payment, not the opponent's
                // data. An empty opponent, like one that is not an object, just leaves the slot
                // out of the answer.
                EXPECT_EQ(Count(store, "TICKET_PVP"), 3);
                EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), "");
              }),
          Row("an opponent that is no object", Tickets(5), kArenaStartBody, kArenaStartFrame,
              R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_INFO":[1]})", Result::SUCCESS, {Body::ITEM_UPDATE},
              [](const json::NodePtr& answer, BaseDataBase&) { EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), ""); }),
      });
}

// Tickets spent between the frame and the acceptance: the fight is refused and nothing is paid.
TEST_F(ArenaRequestsTest, TicketsSpentMeanwhileRefuseTheAcceptedStartAndPayNothing) {
  for (const Msg eType : {Msg::ARENA_START, Msg::ARENA_REVENGE_START}) {
    SCOPED_TRACE(GetPacketMessageTypeName(eType));
    // A new server for each message type keeps the tickets and the sent frame of the first pass
    // out of the second, where exactly one frame is expected again.
    MakeServer(true);
    Tickets(2)(Store());
    m_pServer->ReceivedMessage(eType, json::Parse(kArenaStartBody).m_Node);
    ASSERT_EQ(m_pServer->m_listSent.size(), 1u);
    // At this point the request has passed the ticket test and its frame is out. Going from 2
    // tickets to 1 makes the second test, the one at acceptance, fail.
    Store().GetManager<ItemInstanceManager>()->DecreaseItemCount("TICKET_PVP", 1);
    // Emptied after the manual decrease, so the check at the end covers what handling the answer
    // reports and nothing earlier.
    g_listArenaMissions.clear();
    const json::NodePtr answer = AnswerCommunity(kArenaAccepted, eType);
    ASSERT_TRUE(answer);
    EXPECT_EQ(ResultOf(answer), Result::NOT_ENOUGH_ITEM);
    EXPECT_EQ(Slot(answer, Body::DICTIONARY_DATA_1), "");
    EXPECT_EQ(SectionsOf(answer), std::vector<Body>{});
    // The one remaining ticket stays. A partial payment would leave 0 here.
    EXPECT_EQ(Count(Store(), "TICKET_PVP"), 1);
    EXPECT_TRUE(g_listArenaMissions.empty());
  }
}

// A revenge costs the same two tickets as a normal start and adds the second long slot as
// HISTORY_ID. As with a start, a lack of tickets is noticed before any frame is sent.
TEST_F(ArenaRequestsTest, ARevengeNamesItsHistoryRowAndARefusalPaysNothing) {
  const std::string strBody = R"({"LONG_DATA_1":{"LONG":6},"LONG_DATA_2":{"LONG":44}})";
  const std::string strFrame = R"({"TARGET_UNIQUE_ID":6,"HISTORY_ID":44})";
  RunCommunityRows(
      Msg::ARENA_REVENGE_START,
      {
          Row("already avenged", Tickets(2), strBody, strFrame, R"({"PACKET_RESULT":{"RESULT":1024}})",
              Result::ALREADY_HISTORY_REVENGE),
          Row("one fewer", Tickets(1), strBody, "", "", Result::NOT_ENOUGH_ITEM),
          Row("accepted", Tickets(2), strBody, strFrame, kArenaAccepted, Result::SUCCESS, {Body::ITEM_UPDATE},
              [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "TICKET_PVP"), 0); }),
      });
}

TEST_F(ArenaRequestsTest, AReportedFightDrawsTheJoinRewardOfItsResult) {
  // The client reports result 2 in every row, while the community answer varies. Because the rows
  // answering 0 and 3 grant nothing, the reward must follow RESULT_DATA of the answer and not the
  // client's own claim.
  const std::string strBody = R"({"LONG_DATA_1":{"LONG":6},"INT_DATA_1":{"INT":2},"INT_DATA_2":{"INT":0}})";
  const std::string strFrame = R"({"TARGET_UNIQUE_ID":6,"RESULT":2,"REVENGE":0})";
  const auto fnResult = [](int nResult) {
    return R"({"PACKET_RESULT":{"RESULT":0},"ARENA_RESULT":{"PREV_SCORE":1000,"NEXT_SCORE":1000,"RESULT_DATA":)" +
           std::to_string(nResult) + "}}";
  };
  RunCommunityRows(
      Msg::ARENA_END,
      {
          Row("a draw", Tickets(0), strBody, strFrame, fnResult(2), Result::SUCCESS, {Body::ITEM_UPDATE},
              [](const json::NodePtr& answer, BaseDataBase& store) {
                // The two gold entries of the package, 10 and 5, arrive as one entry of 15. The
                // count is written as a JSON string here, so a plain number would fail the
                // comparison.
                EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"15"}])");
                EXPECT_EQ(Count(store, "GOLD"), 15);
                EXPECT_EQ(g_listArenaMissions, std::vector<std::string>{"get GOLD 15"});
                EXPECT_NE(answer->Get("ARENA_RESULT"), nullptr) << "the community body is kept";
              }),
          Row("a result without a row", Tickets(0), strBody, strFrame, fnResult(0), Result::SUCCESS,
              {Body::ITEM_UPDATE},
              [](const json::NodePtr& answer, BaseDataBase& store) {
                EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), "");
                EXPECT_EQ(Count(store, "GOLD"), 0);
              }),
          Row("a row without its package", Tickets(0), strBody, strFrame, fnResult(3), Result::SUCCESS,
              {Body::ITEM_UPDATE},
              [](const json::NodePtr& answer, BaseDataBase&) { EXPECT_EQ(Slot(answer, Body::ARRAY_DATA_1), ""); }),
          Row("no result object", Tickets(0), strBody, strFrame, R"({"PACKET_RESULT":{"RESULT":0},"ARENA_RESULT":7})",
              Result::SUCCESS, {Body::ITEM_UPDATE},
              [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "GOLD"), 0); }),
          Row("refused", Tickets(0), strBody, strFrame,
              R"({"PACKET_RESULT":{"RESULT":1020},"ARENA_RESULT":{"RESULT_DATA":1}})", Result::INVALID_ARENA_USER),
      });
}

TEST_F(ArenaRequestsTest, ThePlainRequestsSendTheirSlotsAndHandTheAnswerOnAsItCame) {
  struct stCase {
    Msg m_eType;
    const char* m_szBody;
    const char* m_szFrame;
  };
  // Each of the five requests runs once with an accepted and once with a refused answer, ten runs
  // in all. A missing body and an empty object both lead to the frame {}.
  for (const char* szAnswer : {R"({"PACKET_RESULT":{"RESULT":0},"ARENA_UPDATE":{"7":{"SCORE":3}},"ENEMY_LIST":[]})",
                               R"({"PACKET_RESULT":{"RESULT":1020}})"}) {
    for (const stCase& c : {stCase{Msg::ARENA_RANKING, R"({"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":12}})",
                                   R"({"LEAGUE_TYPE":1,"SEASON":12})"},
                            {Msg::ARENA_GET_ENEMYS, "{}", "{}"},
                            {Msg::ARENA_HISTORY, "", "{}"},
                            {Msg::ARENA_GET_INFO, R"({"LONG_DATA_1":{"LONG":6}})", R"({"TARGET_UNIQUE_ID":6})"},
                            {Msg::ARENA_LEAGUE_STATE, "{}", "{}"}}) {
      // Kept as a string of its own because the check captures a copy of it. The expected result
      // and sections are read from this same text, so a new answer can be added without stating
      // them separately.
      const std::string strAnswer = szAnswer;
      RunCommunityRows(
          c.m_eType,
          {Row(GetPacketMessageTypeName(c.m_eType), Tickets(5), c.m_szBody, c.m_szFrame, strAnswer,
               ResultOf(json::Parse(strAnswer).m_Node), SectionsOf(json::Parse(strAnswer).m_Node),
               [strAnswer](const json::NodePtr& answer, BaseDataBase&) { EXPECT_EQ(answer->ToString(), strAnswer); })});
    }
  }
}

// The saved team: made the first time from the first five of the campaign team and pushed to the
// client before the frame; members without a live character left out; weapons of the preset or
// of EQUIP_1; active skills always, passive ones only while the character carries them.
TEST_F(ArenaRequestsTest, TheFirstSavedTeamIsMadeFromTheCampaignTeamAndEchoedBeforeTheFrame) {
  BaseDataBase& store = Store();
  Hero(store, 1, "CHAR_A");
  Hero(store, 2, "CHAR_B");
  // Hero 3 has a record but no live character. It keeps its place in the saved member list 1 to 5
  // and is missing from the frame, which therefore holds 5 - 1 = 4 heroes.
  Hero(store, 3, "CHAR_C", false);
  Hero(store, 4, "CHAR_D");
  Hero(store, 5, "CHAR_E");
  Hero(store, 6, "CHAR_F");
  Team(store, 50, eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1, eItemStorageType::EQUIP_1, {1, 2, 3, 4, 5, 6});
  Equip(store, 100, "SWORD", 1, eItemStorageType::EQUIP_1, 4);
  Equip(store, 101, "COAT", 1, eItemStorageType::COSTUME, 0);
  auto* pSkills = store.GetManager<SkillInstanceManager>();
  ASSERT_NE(pSkills, nullptr);
  for (const char* szSkill : {"S_ACTIVE", "S_KEPT", "S_DROPPED"})
    pSkills->AddSkill(1, SkillInstanceManager::CreateInstanceData(1, szSkill));
  // The pet has no live character and is in no team, yet it is sent. It is found through its
  // record, whose storage type is set to EQUIP_1 in the next step.
  CharacterInstanceData* pPet = Hero(store, 7, "PET_A", false);
  pPet->STORAGE_TYPE(eItemStorageType::EQUIP_1);

  // Cleared so that the size checked next counts what this one request sends to the client.
  m_listAnswer.clear();
  m_pServer->ReceivedMessage(Msg::ARENA_SET_TEAM, nullptr);
  ASSERT_EQ(m_listAnswer.size(), 1u) << "the echo, and nothing else yet";
  EXPECT_EQ(m_listAnswer[0].first, Msg::ECHO);
  // The team is looked up by its arena type because its id was assigned by the request and is not
  // known to the test.
  const TeamInstanceData* pArena =
      store.GetManager<TeamInstanceManager>()->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_ARENA_1);
  ASSERT_NE(pArena, nullptr);
  EXPECT_EQ(pArena->LIST_CHARACTER(), (std::vector<int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(pArena->SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_1);
  EXPECT_TRUE(pArena->FRESH_DATA()) << "the next save stores it";
  EXPECT_EQ(UpdatedIds(m_listAnswer[0].second, Body::TEAM_UPDATE),
            std::vector<std::string>{pArena->UNIQUE_ID_STRING()});

  ASSERT_EQ(m_pServer->m_listSent.size(), 1u);
  const json::NodePtr frame = json::Parse(m_pServer->m_listSent[0].m_strBody).m_Node;
  ASSERT_TRUE(frame);
  // The names are gathered in the order they appear, so this also fixes the sequence of the
  // frame's members, not just their presence.
  std::vector<std::string> listKey;
  for (const auto& [strKey, value] : frame->Members()) listKey.push_back(strKey);
  EXPECT_EQ(listKey, (std::vector<std::string>{"ARENA_PET", "ARENA_CHARACTER", "ACCOUNT_DATA"}));
  EXPECT_EQ(frame->Get("ARENA_PET")->Get("CHAR_TKEY")->AsString(), "PET_A");
  EXPECT_EQ(frame->Get("ARENA_PET")->Get("SKILL")->Size(), 0u);
  const json::NodePtr arrHero = frame->Get("ARENA_CHARACTER");
  ASSERT_EQ(arrHero->Size(), 4u) << "member 3 has no live character";
  const json::NodePtr hero = arrHero->At(0);
  EXPECT_EQ(hero->Get("CHAR_TKEY")->AsString(), "CHAR_A");
  EXPECT_EQ(hero->Get("EQUIP_TKEY")->AsString(), "SWORD");
  EXPECT_EQ(hero->Get("WEAPON_LEVEL")->AsInt(), 4);
  EXPECT_EQ(hero->Get("COSTUME_TKEY")->AsString(), "COAT");
  std::vector<std::string> listSkill;
  for (const json::NodePtr& skill : hero->Get("SKILL")->Elements())
    listSkill.push_back(skill->Get("SKILL_DATA")->AsString());
  EXPECT_EQ(listSkill, (std::vector<std::string>{"S_ACTIVE", "S_KEPT"}));
  // Hero 2 wears nothing. The three fields are still written, with empty texts and level 0, so
  // whoever reads the frame finds the same members for each hero.
  EXPECT_EQ(arrHero->At(1)->Get("EQUIP_TKEY")->AsString(), "");
  EXPECT_EQ(arrHero->At(1)->Get("WEAPON_LEVEL")->AsInt(), 0);
  EXPECT_EQ(arrHero->At(1)->Get("COSTUME_TKEY")->AsString(), "");

  // The answer is the community body as it came; the next save keeps the team without a new echo.
  const json::NodePtr answer =
      AnswerCommunity(R"({"PACKET_RESULT":{"RESULT":0},"ARENA_UPDATE":{}})", Msg::ARENA_SET_TEAM);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ToString(), R"({"PACKET_RESULT":{"RESULT":0},"ARENA_UPDATE":{}})");
  // The echo from the first save is still in the list, and so is whatever came after it; without
  // clearing, the emptiness check below would fail for the wrong reason.
  m_listAnswer.clear();
  m_pServer->ReceivedMessage(Msg::ARENA_SET_TEAM, nullptr);
  EXPECT_TRUE(m_listAnswer.empty()) << "no new team, no echo";
}

TEST_F(ArenaRequestsTest, ASavedTeamOnAnotherPresetFallsBackToTheFirstPresetsWeapon) {
  BaseDataBase& store = Store();
  Hero(store, 1, "CHAR_A");
  Hero(store, 2, "CHAR_B");
  // The arena team already exists here, with EQUIP_2 as its preset, so no campaign team is needed.
  // Hero 1 has a weapon in EQUIP_1 alone and falls back to the SWORD; hero 2 has the AXE in the
  // preset itself and sends it with level 5.
  Team(store, 60, eTeamInstanceType::E_TEAM_INSTANCE_TYPE_ARENA_1, eItemStorageType::EQUIP_2, {1, 2});
  Equip(store, 100, "SWORD", 1, eItemStorageType::EQUIP_1, 3);
  Equip(store, 101, "AXE", 2, eItemStorageType::EQUIP_2, 5);
  m_listAnswer.clear();
  m_pServer->ReceivedMessage(Msg::ARENA_SET_TEAM, nullptr);
  EXPECT_TRUE(m_listAnswer.empty()) << "the team exists: no echo";
  ASSERT_EQ(m_pServer->m_listSent.size(), 1u);
  const json::NodePtr frame = json::Parse(m_pServer->m_listSent[0].m_strBody).m_Node;
  // No pet was prepared, and the member is then left out of the frame entirely instead of being
  // sent empty.
  EXPECT_EQ(frame->Get("ARENA_PET"), nullptr);
  const json::NodePtr arrHero = frame->Get("ARENA_CHARACTER");
  ASSERT_EQ(arrHero->Size(), 2u);
  EXPECT_EQ(arrHero->At(0)->Get("EQUIP_TKEY")->AsString(), "SWORD");
  EXPECT_EQ(arrHero->At(1)->Get("EQUIP_TKEY")->AsString(), "AXE");
  EXPECT_EQ(arrHero->At(1)->Get("WEAPON_LEVEL")->AsInt(), 5);
}

// With no hero and no team in the store the request still goes through: the client gets its echo,
// and the frame carries the hero list as [] and not as a missing member.
TEST_F(ArenaRequestsTest, WithoutACampaignTeamAnEmptyTeamIsSavedWithTheSummary) {
  m_listAnswer.clear();
  m_pServer->ReceivedMessage(Msg::ARENA_SET_TEAM, nullptr);
  ASSERT_EQ(m_listAnswer.size(), 1u);
  EXPECT_EQ(m_listAnswer[0].first, Msg::ECHO);
  ASSERT_EQ(m_pServer->m_listSent.size(), 1u);
  const json::NodePtr frame = json::Parse(m_pServer->m_listSent[0].m_strBody).m_Node;
  EXPECT_EQ(frame->Get("ARENA_CHARACTER")->ToString(), "[]");
  ASSERT_NE(frame->Get("ACCOUNT_DATA"), nullptr);
  EXPECT_TRUE(frame->Get("ACCOUNT_DATA")->IsObject());
}

}  // namespace
