// The client's copy of the player follows every answer: the account names the player, record
// sections add, re-read and drop records in the order the server wrote them, and nothing an
// answer holds can drop a record it did not delete.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/VornaString.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "data/DataFixture.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserManager.h"
#include "server/ClientAnswerLinks.h"
#include "server/ClientBodyProcess.h"

namespace {

using Msg = ePacketMessageType;
using Result = ePacketResult;

// A fragment without outer braces, so that Login can join other sections to it. It makes the
// player with user id 7.
constexpr const char* kLogin = R"("ACCOUNT_UPDATE": {"guest-7": {"USER_ID": 7}})";

// What reached the live side, in order.
struct stLinkRecorder : IClientAnswerLinks {
  // Register takes ownership of the recorder, so the calls go into a list the fixture owns and can
  // still read. That list has to outlive the recorder's last call.
  explicit stLinkRecorder(std::vector<std::string>& listCall) : m_listCall(listCall) {}
  void RegisterHaveItem(const UserData&, const ItemInstanceData& item) override {
    m_listCall.push_back("have " + item.UNIQUE_ID_STRING());
  }
  void ForgetHaveItem(const ItemInstanceData& item) override {
    m_listCall.push_back("forget " + item.UNIQUE_ID_STRING());
  }
  // Both flags become words in the entry, so one comparison covers the order, the id and how the
  // change was judged.
  void ApplyCharacter(const UserData&, CharacterInstanceData& record, bool bNew, bool bRankChanged) override {
    m_listCall.push_back("character " + record.UNIQUE_ID_STRING() + (bNew ? " new" : "") +
                         (bRankChanged ? " rank" : ""));
  }
  void ForgetCharacter(const CharacterInstanceData& record) override {
    m_listCall.push_back("forget character " + record.UNIQUE_ID_STRING());
  }
  // Skill calls leave no entry, so the expected lists say nothing about them.
  void ApplySkill(const UserData&, BaseInstanceData&, bool) override {}
  void ForgetSkill(const BaseInstanceData&) override {}
  void ApplyStage(const UserData&) override { m_listCall.push_back("stage"); }
  void ReadCommunitySection(ePacketMessageType, ePacketBodyType eSection, const json::NodePtr& section,
                            UserData&) override {
    // A null section is recorded as " none", which keeps it apart from one that arrived with
    // content.
    m_listCall.push_back(GetPacketBodyTypeName(eSection) + (section ? "" : " none"));
  }
  std::vector<std::string>& m_listCall;
};

class ClientBodyProcessTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {
      "GOLD": {"TYPE": 1001}, "ORE": {"TYPE": 1008}, "SWORD": {"TYPE": 2201}}})"}});
    // The template lists just the two components that Hero() sets.
    m_pHero = std::make_unique<CharacterTemplateData>(
        "CHAR_HERO",
        json::Parse(R"({"CHARACTER_TYPE": 2, "COMPONENT": ["CHARACTER_LEVEL", "CHARACTER_RANK"]})").m_Node);
    // The source captures the fixture and hands out a pointer to its hero, so it is valid only
    // while the fixture lives. Other keys yield null.
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      return strKey == "CHAR_HERO" ? m_pHero.get() : nullptr;
    });
    ClientAnswerLinks::Register(std::make_unique<stLinkRecorder>(m_listCall));
  }
  void TearDown() override {
    // Taken out before the fixture's members are destroyed; otherwise a later lookup would reach a
    // dead object.
    RegisterCharacterTemplates(nullptr);
    DataFixture::TearDown();
  }

  // Malformed JSON is reported with its text, but the body is processed all the same, as EXPECT
  // does not stop the test. The message type defaults to SHOP_BUY because most tests depend on the
  // sections alone.
  static Result Apply(const std::string& strBody, Msg eType = Msg::SHOP_BUY) {
    const json::stParseResult parsed = json::Parse(strBody);
    EXPECT_TRUE(parsed.Ok()) << strBody;
    return ClientBodyProcess::ProcessBody(eType, parsed.m_Node);
  }
  // The account stands first because sections are applied in written order and need a player.
  // Login("") yields an answer with the account and nothing else.
  static std::string Login(const std::string& strSections) {
    return std::string("{") + kLogin + (strSections.empty() ? "" : ", " + strSections) + "}";
  }
  // Writes one entry of an UPDATE object. The id and count are texts and INVEN_TYPE is a number; 2
  // puts the sword into the equipped list and 0 takes it out.
  static std::string Item(int64_t lID, const char* pKey, const char* pCount, int32_t nInven = 0) {
    return "\"" + std::to_string(lID) + R"(": {"ID": ")" + std::to_string(lID) + R"(", "TEMPLATE": ")" + pKey +
           R"(", "COUNT": ")" + pCount + R"(", "INVEN_TYPE": )" + std::to_string(nInven) + "}";
  }
  // There is no player before an answer with an account was applied, and this would then go
  // through a null pointer.
  static ItemInstanceManager* Items() { return UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>(); }
  static CharacterInstanceManager* Characters() {
    return UserManager::Instance()->GetSelf()->GetManager<CharacterInstanceManager>();
  }
  // The hero's store form at that level and rank.
  std::string Hero(int64_t lID, int32_t nLevel, int32_t nRank) const {
    // The record is built by the real code and written out by its own ToDictionary, so the tests
    // do not repeat its format. It joins no manager, so the client's copy is untouched until the
    // text is applied.
    auto pData = CharacterInstanceManager::CreateInstanceData(lID, m_pHero.get());
    // The casts rely on the component types that the hero's template names.
    static_cast<CharacterLevelComponent*>(pData->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(nLevel);
    static_cast<CharacterRankComponent*>(pData->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(nRank);
    return "\"" + std::to_string(lID) + "\": " + pData->ToDictionary()->ToString();
  }

  std::unique_ptr<CharacterTemplateData> m_pHero;
  std::vector<std::string> m_listCall;
};

TEST_F(ClientBodyProcessTest, AFailedAnswerStillAppliesItsSections) {
  // A missing body reads as success and makes no player, so nothing has been applied before the
  // first login below.
  EXPECT_EQ(ClientBodyProcess::ProcessBody(Msg::SHOP_BUY, nullptr), Result::SUCCESS);
  EXPECT_EQ(UserManager::Instance()->GetSelf(), nullptr) << "a null body applies nothing";

  // Result 40 comes back as NOT_ENOUGH_ITEM, but it does not hold back the item that travels with
  // it: a refusal may still carry records the client has to take over.
  EXPECT_EQ(
      Apply(Login(R"("PACKET_RESULT": {"RESULT": 40}, "ITEM_UPDATE": {"UPDATE": {)" + Item(11, "GOLD", "5") + "}}")),
      Result::NOT_ENOUGH_ITEM);
  EXPECT_EQ(UserManager::Instance()->SELF_USER_ID(), 7);
  ASSERT_NE(Items()->GetItem(11), nullptr);
  EXPECT_EQ(Items()->GetItem(11)->COUNT(), 5);
  EXPECT_EQ(m_listCall, (std::vector<std::string>{"have 11"}));
}

TEST_F(ClientBodyProcessTest, SectionsBeforeTheFirstAccountFindNoPlayer) {
  // Three sections in written order: the info finds no player and is lost, the account makes one,
  // and the item after it is kept.
  const std::string strInfo = R"("INFO_UPDATE": {"UPDATE": {"3": {"ID": "3", "TYPE": 1, "VALUE": "9"}}})";
  EXPECT_EQ(Apply("{" + strInfo + ", " + kLogin + R"(, "ITEM_UPDATE": {"UPDATE": {)" + Item(11, "GOLD", "5") + "}}}"),
            Result::SUCCESS);
  UserData* pSelf = UserManager::Instance()->GetSelf();
  ASSERT_NE(pSelf, nullptr);
  EXPECT_TRUE(pSelf->GetManager<InfoInstanceManager>()->DIC_INFO_INSTANCE_DATA().empty()) << "came before the account";
  EXPECT_NE(Items()->GetItem(11), nullptr);

  // A later account update finds the same user with its records.
  Apply(Login(""));
  // The same pointer means that the user was found again and not replaced, which would have lost
  // its items.
  EXPECT_EQ(UserManager::Instance()->GetSelf(), pSelf);
  EXPECT_NE(Items()->GetItem(11), nullptr);
}

TEST_F(ClientBodyProcessTest, OnlyExactSectionNamesHoldingObjectsAreRead) {
  // Two near misses of the name, one in lower case and one with a trailing space, carry items 1
  // and 2. An array, a text and an empty object follow under real names. The correct section comes
  // last, so item 3 proves that reading went on past all of them.
  Apply(Login(R"("item_update": {"UPDATE": {)" + Item(1, "GOLD", "1") + R"(}}, "ITEM_UPDATE ": {"UPDATE": {)" +
              Item(2, "GOLD", "1") + R"(}}, "CHARACTER_UPDATE": [1, 2], "STAGE_UPDATE": "x", "EQUIP_UPDATE": {},)" +
              R"("ITEM_UPDATE": {"UPDATE": {)" + Item(3, "ORE", "1") + "}}"));
  EXPECT_EQ(Items()->GetItem(1), nullptr);
  EXPECT_EQ(Items()->GetItem(2), nullptr);
  EXPECT_NE(Items()->GetItem(3), nullptr) << "the rest of the answer is applied";
  EXPECT_TRUE(LoggedContaining("CHARACTER_UPDATE")) << "a section of the wrong kind is logged";
  EXPECT_EQ(m_listCall, (std::vector<std::string>{"have 3"})) << "no stage reader ran for a text";
}

TEST_F(ClientBodyProcessTest, UpdateKeysMustBeWholeDecimalIds) {
  Apply(Login(R"("ITEM_UPDATE": {"UPDATE": {)" + Item(11, "GOLD", "5") + "}}"));
  // Letters, a fraction, a plus sign, an empty key, spaces on either side, a number too large for
  // 64 bits and a hex form. A lenient parser would read "5 " as 5 and file an ORE there.
  for (const char* pKey : {"abc", "1.5", "+4", "", " 5", "5 ", "99999999999999999999", "0x10"}) {
    Apply(Login(R"("ITEM_UPDATE": {"UPDATE": {")" + std::string(pKey) +
                R"(": {"ID": "5", "TEMPLATE": "ORE", "COUNT": "1"}}})"));
    // Gold 11 stays the only record, so a bad key neither adds one nor lands on id 0.
    EXPECT_EQ(Items()->DIC_ITEM_INSTANCE_DATA().Size(), 1u) << pKey;
  }
  // A value that is not an object reaches the record's reader as absent; the record stays.
  Apply(Login(R"("ITEM_UPDATE": {"UPDATE": {"11": 7, "-4": {"ID": "-4", "TEMPLATE": "ORE", "COUNT": "2"}}})"));
  // Key 11 carried a bare 7 instead of an object; the held gold must survive it.
  ASSERT_NE(Items()->GetItem(11), nullptr);
  ASSERT_NE(Items()->GetItem(-4), nullptr) << "negative ids are ids";
  EXPECT_EQ(Items()->GetItem(-4)->COUNT(), 2);
  // The record keeps the id the answer files it under, whatever its own "ID" says.
  Apply(Login(R"("ITEM_UPDATE": {"UPDATE": {"11": {"ID": "12", "TEMPLATE": "GOLD", "COUNT": "6"},
                                             "20": {"ID": "21", "TEMPLATE": "SWORD", "COUNT": "1"}}})"));
  // Entry 11 claims id 12 and entry 20 claims id 21. The key wins both for a held record and for a
  // new one, so the lookup and the record's own id cannot drift apart.
  ASSERT_NE(Items()->GetItem(11), nullptr);
  EXPECT_EQ(Items()->GetItem(11)->UNIQUE_ID(), 11);
  EXPECT_EQ(Items()->GetItem(11)->COUNT(), 6);
  ASSERT_NE(Items()->GetItem(20), nullptr);
  EXPECT_EQ(Items()->GetItem(20)->UNIQUE_ID(), 20);
  EXPECT_EQ(Items()->GetItem(21), nullptr);
}

TEST_F(ClientBodyProcessTest, DeletesComeAfterUpdatesAndOnlyDropHeldRecords) {
  // The sword comes with inventory type 2 and so counts as worn.
  Apply(Login(R"("ITEM_UPDATE": {"UPDATE": {)" + Item(11, "GOLD", "5") + "," + Item(12, "SWORD", "1", 2) + "}}"));
  ASSERT_EQ(Items()->LIST_EQUIP_ITEM().size(), 1u);
  m_listCall.clear();

  // One id in both lists is made and then dropped; ids not held, and elements that are no
  // integer, drop nothing.
  Apply(Login(R"("ITEM_UPDATE": {"UPDATE": {)" + Item(13, "ORE", "1") +
              R"(}, "DELETE": [13, 99, "11", 11.0, null, {"ID": 11}]})"));
  EXPECT_EQ(Items()->GetItem(13), nullptr);
  // The DELETE list holds "11", 11.0 and an object with ID 11. Accepting any of them as an id
  // would drop the gold.
  EXPECT_NE(Items()->GetItem(11), nullptr);
  // Record 13 is made first and dropped second, so updates run before deletes. 99 is not held and
  // causes no call.
  EXPECT_EQ(m_listCall, (std::vector<std::string>{"have 13", "forget 13"}));

  // A worn sword taken off leaves the equipped list; a deleted one is forgotten before it goes.
  Apply(Login(R"("ITEM_UPDATE": {"UPDATE": {)" + Item(12, "SWORD", "1", 0) + "}}"));
  // The same record is updated in place with type 0; the equipped list has to follow, or it would
  // go on naming a sword in the bag.
  EXPECT_TRUE(Items()->LIST_EQUIP_ITEM().empty());
  Apply(Login(R"("ITEM_UPDATE": {"UPDATE": {}, "DELETE": [12]})"));
  EXPECT_EQ(Items()->GetItem(12), nullptr);
  // The recorder reads the id from the record, so the call has to come while the record still
  // exists.
  EXPECT_EQ(m_listCall.back(), "forget 12");
}

TEST_F(ClientBodyProcessTest, TheItemManagerIsReadFromItsSection) {
  // The UPDATE part is empty, so the storage name can come from the MANAGER part alone.
  Apply(Login(R"("ITEM_UPDATE": {"UPDATE": {}, "MANAGER": {"EQUIP_2": "Raid set"}})"));
  EXPECT_EQ(Items()->GetStorageTypeName(eItemStorageType::EQUIP_2), "Raid set");
  // A manager part that is no object is not read.
  Apply(Login(R"("ITEM_UPDATE": {"UPDATE": {}, "MANAGER": ["EQUIP_2"]})"));
  // The array names the same slot, yet the earlier name must be neither cleared nor replaced.
  EXPECT_EQ(Items()->GetStorageTypeName(eItemStorageType::EQUIP_2), "Raid set");
}

TEST_F(ClientBodyProcessTest, OnlyARaisedRankOfAHeldCharacterCountsAsARankChange) {
  // Four answers in turn: 5 is new at rank 1; its level goes from 1 to 2 with the rank unchanged;
  // its rank goes from 1 to 3; 6 arrives at rank 4. Just the third is a rank change, since a new
  // character has no earlier rank to rise from.
  Apply(Login(R"("CHARACTER_UPDATE": {"UPDATE": {)" + Hero(5, 1, 1) + "}}"));
  Apply(Login(R"("CHARACTER_UPDATE": {"UPDATE": {)" + Hero(5, 2, 1) + "}}"));
  Apply(Login(R"("CHARACTER_UPDATE": {"UPDATE": {)" + Hero(5, 2, 3) + "}}"));
  Apply(Login(R"("CHARACTER_UPDATE": {"UPDATE": {)" + Hero(6, 1, 4) + "}}"));
  EXPECT_EQ(m_listCall,
            (std::vector<std::string>{"character 5 new", "character 5", "character 5 rank", "character 6 new"}));
  ASSERT_NE(Characters()->GetCharacter(5), nullptr);

  m_listCall.clear();
  // 5 is held and 8 is not, so one call is expected and 6 stays.
  Apply(Login(R"("CHARACTER_UPDATE": {"UPDATE": {}, "DELETE": [5, 8]})"));
  EXPECT_EQ(Characters()->GetCharacter(5), nullptr);
  EXPECT_NE(Characters()->GetCharacter(6), nullptr);
  EXPECT_EQ(m_listCall, (std::vector<std::string>{"forget character 5"}));
}

TEST_F(ClientBodyProcessTest, CommunitySectionsReachTheLinksWhole) {
  // Without an account there is no player to apply the section to, so the links must not be
  // called.
  Apply(R"({"ARENA_UPDATE": {"1": {}}})");
  EXPECT_TRUE(m_listCall.empty()) << "no player yet";
  Apply(Login(R"("ARENA_UPDATE": {"1": {}}, "GUILD_UPDATE": {"ID": 3}, "CHAT_UPDATE": {})"));
  // CHAT_UPDATE was in the answer too, but it has no reader, as the next check confirms, and so
  // leaves no entry.
  EXPECT_EQ(m_listCall, (std::vector<std::string>{"ARENA_UPDATE", "GUILD_UPDATE"}));
  EXPECT_FALSE(ClientBodyProcess::HasSectionReader(ePacketBodyType::CHAT_UPDATE));
  EXPECT_TRUE(ClientBodyProcess::HasSectionReader(ePacketBodyType::CHAT_INFO_UPDATE));
}

TEST_F(ClientBodyProcessTest, DataSlotsOfTheWrongKindReadAsNothing) {
  // In each pair slot 1 has the right kind and slot 2 a wrong one. ARRAY_DATA_3 is left out to
  // cover an absent slot.
  const json::NodePtr body = json::Parse(R"({"DICTIONARY_DATA_1": {"A": 1}, "DICTIONARY_DATA_2": [1],
      "ARRAY_DATA_1": [1, 2], "ARRAY_DATA_2": {}, "SERVER_INT_DATA_1": 12, "SERVER_INT_DATA_2": "12",
      "SERVER_DOUBLE_DATA_1": 2.5, "SERVER_DOUBLE_DATA_2": "2.5", "SERVER_STRING_DATA_1": "done",
      "SERVER_STRING_DATA_2": 3})")
                                 .m_Node;
  ASSERT_NE(ClientBodyProcess::GetDictionaryData1(body), nullptr);
  EXPECT_EQ(ClientBodyProcess::GetDictionaryData2(body), nullptr);
  ASSERT_NE(ClientBodyProcess::GetArrayData1(body), nullptr);
  EXPECT_EQ(ClientBodyProcess::GetArrayData1(body)->Size(), 2u);
  EXPECT_EQ(ClientBodyProcess::GetArrayData2(body), nullptr);
  EXPECT_EQ(ClientBodyProcess::GetArrayData3(body), nullptr);
  EXPECT_EQ(ClientBodyProcess::GetIntData1(body), 12);
  // The text "12" is not converted: a wrong kind gives the same 0 as a missing slot, so a caller
  // cannot tell the two apart by the value.
  EXPECT_EQ(ClientBodyProcess::GetIntData2(body), 0);
  EXPECT_EQ(ClientBodyProcess::GetDoubleData1(body), 2.5);
  EXPECT_EQ(ClientBodyProcess::GetDoubleData2(body), 0);
  EXPECT_EQ(ClientBodyProcess::GetStringData1(body), "done");
  EXPECT_EQ(ClientBodyProcess::GetStringData2(body), "");
  // A null body and a body that is an array must give the same empty results as a missing slot.
  for (const json::NodePtr& other : {json::NodePtr(), json::Parse("[1]").m_Node}) {
    EXPECT_EQ(ClientBodyProcess::GetArrayData1(other), nullptr);
    EXPECT_EQ(ClientBodyProcess::GetIntData1(other), 0);
    EXPECT_EQ(ClientBodyProcess::GetStringData1(other), "");
  }
}

}  // namespace
