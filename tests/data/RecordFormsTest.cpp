/*
 * Builds one sample of each record kind, writes it in every form it has and compares the joined
 * text, first with fixed golden strings and then with the text of records read back from those
 * forms. The fixture supplies the item table and the hero template that characters need, and its
 * static helpers join a record's forms into one string, so a single comparison covers them all.
 * Rows go back through the managers' ReadData, or the user's own, with the statement's parameters
 * as columns. The last test covers input with missing or unreadable members.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "data/DataFixture.h"
#include "data/InfoInstanceData.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/RecordForms.h"
#include "data/UserInstance.h"

namespace {

using record_forms::BaseForms;
using record_forms::Text;

// The odd 123 ticks show which forms lose precision: the store form keeps 621355985000000123,
// while the client form writes whole units of 1,000,000,000 ticks since the epoch, here 17.
constexpr int64_t kChargeTicks = VornaTimeManager::EpochOffsetTicks + 17'000'000'123;

// Stored files and peers read these forms: the golden texts hold them byte for byte, and every
// record must read back from each of its forms into a record that writes the same.
class RecordFormsTest : public DataFixture {
 protected:
  // The base fixture is set up before tables are loaded into it. The lookup registered last is
  // what lets a parsed character find its template from the key alone.
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {"WEAPON": {"TYPE": 2201}}})"}});
    m_pHero = std::make_unique<CharacterTemplateData>(
        "CHAR_HERO", json::Parse(R"({"CHARACTER_TYPE": 2, "COMPONENT": ["CHARACTER_LEVEL#UC_LEVEL",
                                   "CHARACTER_ENHANCE", "CHARACTER_RANK"]})")
                         .m_Node);
    // The lookup captures this and returns null for other keys, so it must not outlive the
    // fixture.
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      return strKey == "CHAR_HERO" ? m_pHero.get() : nullptr;
    });
  }
  // Unregistering comes first, since the lookup points into this object, which is destroyed after
  // the test.
  void TearDown() override {
    RegisterCharacterTemplates(nullptr);
    DataFixture::TearDown();
  }

  // The id is -2^62, far outside the range a double holds exactly, so it has to travel as a string
  // in the JSON forms.
  std::unique_ptr<CharacterInstanceData> Hero() const {
    auto pData = std::make_unique<CharacterInstanceData>(-4611686018427387904);
    // The template is set before InitComponentData, which creates the components the template
    // lists. The casts below use GetComponent's result unchecked, so all three must be in the
    // template's COMPONENT list.
    pData->TEMPLATE_DATA(m_pHero.get());
    pData->InitComponentData();
    static_cast<CharacterLevelComponent*>(pData->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(42);
    static_cast<CharacterEnhanceComponent*>(pData->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))->ENHANCE(3);
    static_cast<CharacterRankComponent*>(pData->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(5);
    // Two flags joined: the JSON forms write the number 5, the row writes the names as one string,
    // "EQUIP_1, EQUIP_3".
    pData->STORAGE_TYPE(eItemStorageType::EQUIP_1 | eItemStorageType::EQUIP_3);
    pData->IS_AURA(true);
    return pData;
  }
  // The id is 2^53 + 1, the first whole number a double cannot hold. A form or reader that passed
  // it through a double would turn ...993 into ...992 and fail the comparison.
  static std::unique_ptr<ItemInstanceData> Item(double dCount) {
    auto pData = std::make_unique<ItemInstanceData>(9007199254740993);
    pData->TEMPLATE_KEY("WEAPON");
    pData->COUNT(dCount);
    pData->ITEM_LEVEL(12);
    pData->SUPER_LEVEL(-2);
    pData->SetInventory(eItemStorageType::EQUIP_2, 77);
    pData->LAST_CHARGE_TICKS(kChargeTicks);
    pData->RENEWAL_VERSION(4);
    return pData;
  }
  // The value is a parameter because the tests vary how doubles are written; id and type stay
  // fixed.
  static std::unique_ptr<InfoInstanceData> Info(double dValue) {
    auto pData = std::make_unique<InfoInstanceData>(31);
    pData->INFO_DATA_TYPE(static_cast<eInfoDataType>(7));
    pData->INFO_VALUE(dValue);
    return pData;
  }
  // The quotes in the id and the line break in the nickname test escaping: the JSON forms must
  // escape them, while the map, the text pairs and the row carry them raw.
  static UserInstance User() {
    UserInstance user("user \"one\"");
    user.USER_ID(-12);
    user.SELECT_PORTRAIT_TKEY("PORTRAIT_2");
    user.NICK_NAME("Mira\n");
    user.NICKNAME_CHANGE_COUNT(2);
    user.LAST_REQUEST_TICKS(kChargeTicks);
    user.DATA_INDEX(1);
    return user;
  }

  // The 8 passed to GetSaveQuery comes back as the row's first parameter, so the record's own
  // columns start at index 1.
  static std::string CharacterForms(const CharacterInstanceData& data) {
    return BaseForms(data) + "\nrow " + Text(data.GetSaveQuery(8));
  }
  // Items also have text pairs, in which every value is a string.
  static std::string ItemForms(const ItemInstanceData& data) {
    return BaseForms(data) + "\nrow " + Text(data.GetSaveQuery(8)) + "\ntext " + Text(data.ToStrDictionary());
  }
  static std::string InfoForms(const InfoInstanceData& data) {
    return BaseForms(data) + "\nrow " + Text(data.GetSaveQuery(8));
  }
  // BaseForms does not fit here: a user is no BaseInstanceData, its forms here include no client
  // one, and its row takes no leading number.
  static std::string UserForms(const UserInstance& user) {
    return "store " + Text(user.ToDictionary()) + "\nmap " + Text(user.ToNewDictionary()) + "\ntext " +
           Text(user.ToStrDictionary()) + "\nstring " + user.ToString() + "\nrow " + Text(user.GetSaveQuery());
  }
  // Components are stored inside their character's record, so they have no row of their own.
  static std::string ComponentForms(const InstanceComponent& component) {
    return Text(component.ToDictionary()) + " " + Text(component.ToNewDictionary()) + " " + component.ToString();
  }

  // Owns the template that the lookup and the hero records point to without owning it, so it has
  // to live as long as they are used.
  std::unique_ptr<CharacterTemplateData> m_pHero;
};

TEST_F(RecordFormsTest, GoldenFormsOfTheDataRecords) {
  // Store and client forms are the same for a character. The row has no column for IS_AURA, which
  // is why a row alone cannot restore the whole record.
  EXPECT_EQ(
      CharacterForms(*Hero()),
      "store "
      "{\"ID\":\"-4611686018427387904\",\"TEMPLATE\":\"CHAR_HERO\",\"COMPONENT\":{\"CHARACTER_LEVEL\":{\"LEVEL\":42},"
      "\"CHARACTER_ENHANCE\":{\"ENHANCE\":3},\"CHARACTER_RANK\":{\"RANK\":5}},\"INVEN_TYPE\":5,\"IS_AURA\":true}"
      "\nclient "
      "{\"ID\":\"-4611686018427387904\",\"TEMPLATE\":\"CHAR_HERO\",\"COMPONENT\":{\"CHARACTER_LEVEL\":{\"LEVEL\":42},"
      "\"CHARACTER_ENHANCE\":{\"ENHANCE\":3},\"CHARACTER_RANK\":{\"RANK\":5}},\"INVEN_TYPE\":5,\"IS_AURA\":true}\nmap "
      "{COMPONENT=s:{\"CHARACTER_LEVEL\":{\"LEVEL\":42},\"CHARACTER_ENHANCE\":{\"ENHANCE\":3},\"CHARACTER_RANK\":{"
      "\"RANK\":5}};ID=s:-4611686018427387904;INVEN_TYPE=i64:5;IS_AURA=b:true;TEMPLATE=s:CHAR_HERO;}\nstring "
      "{\"ID\":\"-4611686018427387904\",\"TEMPLATE\":\"CHAR_HERO\",\"COMPONENT\":{\"CHARACTER_LEVEL\":{\"LEVEL\":42},"
      "\"CHARACTER_ENHANCE\":{\"ENHANCE\":3},\"CHARACTER_RANK\":{\"RANK\":5}},\"INVEN_TYPE\":5,\"IS_AURA\":true}\nrow "
      "(?,?,?,?,?) [i64:8,i64:-4611686018427387904,s:CHAR_HERO,s:EQUIP_1, "
      "EQUIP_3,s:{\"CHARACTER_LEVEL\":{\"LEVEL\":42},\"CHARACTER_ENHANCE\":{\"ENHANCE\":3},\"CHARACTER_RANK\":{"
      "\"RANK\":5}},]");
  // The store form and the map write the count with all the decimal digits of the double nearest
  // to 0.1, while the client form, the row and the text pairs write 0.1. The client form also puts
  // RENEWAL_VERSION before LAST_CHARGE_TICKS, the reverse of the store form; member order is part
  // of the golden text.
  EXPECT_EQ(
      ItemForms(*Item(0.1)),
      "store "
      "{\"ID\":\"9007199254740993\",\"TEMPLATE\":\"WEAPON\",\"COUNT\":\"0."
      "1000000000000000055511151231257827021181583404541015625\",\"LEVEL\":\"12\",\"SUPER_LEVEL\":\"-2\",\"INVEN_"
      "TYPE\":2,\"INVEN_TARGET\":77,\"LAST_CHARGE_TICKS\":621355985000000123,\"RENEWAL_VERSION\":4}\nclient "
      "{\"ID\":\"9007199254740993\",\"TEMPLATE\":\"WEAPON\",\"COUNT\":\"0.1\",\"LEVEL\":\"12\",\"SUPER_LEVEL\":\"-2\","
      "\"INVEN_TYPE\":2,\"INVEN_TARGET\":77,\"RENEWAL_VERSION\":4,\"LAST_CHARGE_TICKS\":17}\nmap "
      "{COUNT=s:0.1000000000000000055511151231257827021181583404541015625;ID=s:9007199254740993;INVEN_TARGET=i64:77;"
      "INVEN_TYPE=i64:2;LAST_CHARGE_TICKS=i64:621355985000000123;LEVEL=s:12;RENEWAL_VERSION=i64:4;SUPER_LEVEL=s:-2;"
      "TEMPLATE=s:WEAPON;}\nstring "
      "{\"ID\":\"9007199254740993\",\"TEMPLATE\":\"WEAPON\",\"COUNT\":\"0."
      "1000000000000000055511151231257827021181583404541015625\",\"LEVEL\":\"12\",\"SUPER_LEVEL\":\"-2\",\"INVEN_"
      "TYPE\":2,\"INVEN_TARGET\":77,\"LAST_CHARGE_TICKS\":621355985000000123,\"RENEWAL_VERSION\":4}\nrow "
      "(?,?,?,?,?,?,?,?,?,?) "
      "[i64:8,i64:9007199254740993,s:WEAPON,i32:12,i64:621355985000000123,s:EQUIP_2,i64:77,s:0.1,s:,i32:-2,]\ntext "
      "[ID=9007199254740993;TEMPLATE=WEAPON;COUNT=0.1;LEVEL=12;SUPER_LEVEL=-2;INVEN_TYPE=2;INVEN_TARGET=77;RENEWAL_"
      "VERSION=4;LAST_CHARGE_TICKS=17;]");
  // Doubles of this size are 2 apart, so the literal ending in 567 is already 12345678901234568
  // before it is written. The client form and the row round it to 15 digits, 1.23456789012346E+16,
  // but the text pairs keep all 17, so they do not simply repeat the client's number format.
  EXPECT_EQ(ItemForms(*Item(12345678901234567.0)),
            "store "
            "{\"ID\":\"9007199254740993\",\"TEMPLATE\":\"WEAPON\",\"COUNT\":\"12345678901234568\",\"LEVEL\":\"12\","
            "\"SUPER_LEVEL\":\"-2\",\"INVEN_TYPE\":2,\"INVEN_TARGET\":77,\"LAST_CHARGE_TICKS\":621355985000000123,"
            "\"RENEWAL_VERSION\":4}\nclient "
            "{\"ID\":\"9007199254740993\",\"TEMPLATE\":\"WEAPON\",\"COUNT\":\"1.23456789012346E+16\",\"LEVEL\":\"12\","
            "\"SUPER_LEVEL\":\"-2\",\"INVEN_TYPE\":2,\"INVEN_TARGET\":77,\"RENEWAL_VERSION\":4,\"LAST_CHARGE_TICKS\":"
            "17}\nmap "
            "{COUNT=s:12345678901234568;ID=s:9007199254740993;INVEN_TARGET=i64:77;INVEN_TYPE=i64:2;LAST_CHARGE_TICKS="
            "i64:621355985000000123;LEVEL=s:12;RENEWAL_VERSION=i64:4;SUPER_LEVEL=s:-2;TEMPLATE=s:WEAPON;}\nstring "
            "{\"ID\":\"9007199254740993\",\"TEMPLATE\":\"WEAPON\",\"COUNT\":\"12345678901234568\",\"LEVEL\":\"12\","
            "\"SUPER_LEVEL\":\"-2\",\"INVEN_TYPE\":2,\"INVEN_TARGET\":77,\"LAST_CHARGE_TICKS\":621355985000000123,"
            "\"RENEWAL_VERSION\":4}\nrow (?,?,?,?,?,?,?,?,?,?) "
            "[i64:8,i64:9007199254740993,s:WEAPON,i32:12,i64:621355985000000123,s:EQUIP_2,i64:77,s:1.23456789012346E+"
            "16,s:,i32:-2,]\ntext "
            "[ID=9007199254740993;TEMPLATE=WEAPON;COUNT=12345678901234568;LEVEL=12;SUPER_LEVEL=-2;INVEN_TYPE=2;INVEN_"
            "TARGET=77;RENEWAL_VERSION=4;LAST_CHARGE_TICKS=17;]");
  // The sum is not exactly 0.3, and 15 digits would hide that. Info values are written with 17
  // digits in every form, the client's and the row's included, so the same double can be read
  // back.
  EXPECT_EQ(InfoForms(*Info(0.1 + 0.2)),
            "store {\"ID\":\"31\",\"INFO_TYPE\":7,\"INFO_VALUE\":\"0.30000000000000004\"}\nclient "
            "{\"ID\":\"31\",\"INFO_TYPE\":7,\"INFO_VALUE\":\"0.30000000000000004\"}\nmap "
            "{ID=s:31;INFO_TYPE=i64:7;INFO_VALUE=s:0.30000000000000004;}\nstring "
            "{\"ID\":\"31\",\"INFO_TYPE\":7,\"INFO_VALUE\":\"0.30000000000000004\"}\nrow (?,?,?,?) "
            "[i64:8,i64:31,i32:7,s:0.30000000000000004,]");
  // A very large total switches to exponent form, with a capital E and a plus sign, alike in every
  // form.
  EXPECT_EQ(InfoForms(*Info(1e300)),
            "store {\"ID\":\"31\",\"INFO_TYPE\":7,\"INFO_VALUE\":\"1E+300\"}\nclient "
            "{\"ID\":\"31\",\"INFO_TYPE\":7,\"INFO_VALUE\":\"1E+300\"}\nmap "
            "{ID=s:31;INFO_TYPE=i64:7;INFO_VALUE=s:1E+300;}\nstring "
            "{\"ID\":\"31\",\"INFO_TYPE\":7,\"INFO_VALUE\":\"1E+300\"}\nrow (?,?,?,?) [i64:8,i64:31,i32:7,s:1E+300,]");
  // USER_ID is a quoted string in the JSON forms but a 64-bit number in the row. D_I appears in
  // the store form, the map and the string, but not in the text pairs or the row.
  EXPECT_EQ(UserForms(User()),
            "store {\"ID\":\"user "
            "\\\"one\\\"\",\"USER_ID\":\"-12\",\"PORTRAIT\":\"PORTRAIT_2\",\"NICKNAME\":\"Mira\\n\",\"NICKNAME_CHANGE_"
            "COUNT\":2,\"LAST_REQUEST_TICKS\":621355985000000123,\"D_I\":1}\nmap {D_I=i32:1;ID=s:user "
            "\"one\";LAST_REQUEST_TICKS=i64:621355985000000123;NICKNAME=s:Mira\n;NICKNAME_CHANGE_COUNT=i32:2;PORTRAIT="
            "s:PORTRAIT_2;USER_ID=s:-12;}\ntext [ID=user "
            "\"one\";USER_ID=-12;PORTRAIT=PORTRAIT_2;NICKNAME=Mira\n;NICKNAME_CHANGE_COUNT=2;LAST_REQUEST_TICKS="
            "621355985000000123;]\nstring {\"ID\":\"user "
            "\\\"one\\\"\",\"USER_ID\":\"-12\",\"PORTRAIT\":\"PORTRAIT_2\",\"NICKNAME\":\"Mira\\n\",\"NICKNAME_CHANGE_"
            "COUNT\":2,\"LAST_REQUEST_TICKS\":621355985000000123,\"D_I\":1}\nrow INSERT OR REPLACE INTO USER_DATA "
            "VALUES (?,?,?,?,?,?) [s:user \"one\",i64:-12,s:PORTRAIT_2,s:Mira\n,i32:2,i64:621355985000000123,]");
  // Component values are 32-bit in the map, as the i32 tags show, and a negative level is written
  // as it stands.
  CharacterLevelComponent level;
  level.LEVEL(-3);
  CharacterEnhanceComponent enhance;
  enhance.ENHANCE(9);
  CharacterRankComponent rank;
  rank.RANK(2);
  EXPECT_EQ(ComponentForms(level) + "\n" + ComponentForms(enhance) + "\n" + ComponentForms(rank),
            "{\"LEVEL\":-3} {LEVEL=i32:-3;} {\"LEVEL\":-3}\n{\"ENHANCE\":9} {ENHANCE=i32:9;} "
            "{\"ENHANCE\":9}\n{\"RANK\":2} {RANK=i32:2;} {\"RANK\":2}");
}

// A record read back from any of its forms writes every form as the original did. The row is read
// the way the local file store reads it (by the record's manager, column by column); it holds
// fewer members than the objects, so there the row itself must come back.
TEST_F(RecordFormsTest, EveryDataRecordReadsBackFromEachOfItsForms) {
  const auto pHero = Hero();
  // One Parse reads both forms, since they are the same for a character.
  for (const json::NodePtr& node : {pHero->ToDictionary(), pHero->ToClientDictionary()}) {
    CharacterInstanceData read;
    EXPECT_TRUE(read.Parse(node));
    // The form holds only the template key; Parse must have gone through the registered lookup to
    // reach this very object.
    EXPECT_EQ(read.TEMPLATE_DATA(), m_pHero.get());
    EXPECT_EQ(CharacterForms(read), CharacterForms(*pHero));
  }
  CharacterInstanceManager characters;
  // Parameter 0 is the 8 passed in, so reading starts at 1. std::get throws if a column's type
  // differs from the one named here, so a changed width fails the test as well.
  const stDBStatement heroRow = pHero->GetSaveQuery(8);
  const CharacterInstanceData* pHeroFromRow =
      characters.ReadData(std::get<int64_t>(heroRow.PARAMS[1]), std::get<std::string>(heroRow.PARAMS[2]),
                          std::get<std::string>(heroRow.PARAMS[3]), std::get<std::string>(heroRow.PARAMS[4]));
  ASSERT_NE(pHeroFromRow, nullptr);
  // Only the rows are compared, because IS_AURA is not in them and the full forms would differ.
  EXPECT_EQ(Text(pHeroFromRow->GetSaveQuery(8)), Text(heroRow));

  // Counts whose 15-digit client text reads back exactly, and a recharge instant in whole span units
  // (the client form's precision).
  for (const double dCount : {0.0, 0.1, 1.5e20, 123456789.25}) {
    const auto pItem = Item(dCount);
    // With the 123 extra ticks the client form would lose them and the comparison below could not
    // hold; 17,000,000,000 goes out as 17 and comes back whole.
    pItem->LAST_CHARGE_TICKS(VornaTimeManager::EpochOffsetTicks + 17'000'000'000);
    // The store form is read with Parse and the client form with ParseFromServer. They are not
    // interchangeable, as LAST_CHARGE_TICKS holds full ticks in the first and 17 in the second.
    ItemInstanceData fromStore;
    EXPECT_TRUE(fromStore.Parse(pItem->ToDictionary()));
    ItemInstanceData fromClient;
    EXPECT_TRUE(fromClient.ParseFromServer(pItem->ToClientDictionary()));
    // The pairs become an object whose members are all strings, so the reader must also accept
    // numbers given as text, such as INVEN_TYPE "2".
    json::NodePtr nodeTexts = json::Node::MakeObject();
    for (const auto& [strKey, strValue] : pItem->ToStrDictionary())
      nodeTexts->Set(strKey, json::Node::MakeString(strValue));
    ItemInstanceData fromTexts;
    EXPECT_TRUE(fromTexts.ParseFromServer(nodeTexts));
    for (const ItemInstanceData* pRead : {&fromStore, &fromClient, &fromTexts}) {
      EXPECT_EQ(ItemForms(*pRead), ItemForms(*pItem)) << dCount;
    }
    ItemInstanceManager items;
    const stDBStatement itemRow = pItem->GetSaveQuery(8);
    // Parameter 8 is passed over, since ReadData takes no argument for that column; SUPER_LEVEL
    // therefore comes from index 9. Adding a column to the row shifts these indexes.
    ASSERT_TRUE(items.ReadData(std::get<int64_t>(itemRow.PARAMS[1]), std::get<std::string>(itemRow.PARAMS[2]),
                               std::get<int32_t>(itemRow.PARAMS[3]), std::get<int64_t>(itemRow.PARAMS[4]),
                               std::get<std::string>(itemRow.PARAMS[5]), std::get<int64_t>(itemRow.PARAMS[6]),
                               std::get<std::string>(itemRow.PARAMS[7]), std::get<int32_t>(itemRow.PARAMS[9])));
    // The manager files the item under its unique id, so a wrongly read id would show here as
    // null.
    ASSERT_NE(items.GetItem(pItem->UNIQUE_ID()), nullptr);
    EXPECT_EQ(Text(items.GetItem(pItem->UNIQUE_ID())->GetSaveQuery(8)), Text(itemRow)) << dCount;
  }

  for (const double dValue : {0.1 + 0.2, 1e300, -5.0}) {
    const auto pInfo = Info(dValue);
    for (const json::NodePtr& node : {pInfo->ToDictionary(), pInfo->ToClientDictionary()}) {
      InfoInstanceData read;
      EXPECT_TRUE(read.Parse(node));
      EXPECT_EQ(InfoForms(read), InfoForms(*pInfo));
    }
    InfoInstanceManager infos;
    // This row carries every member of the record, so unlike the character and item rows it is
    // held to the full set of forms.
    const stDBStatement infoRow = pInfo->GetSaveQuery(8);
    const InfoInstanceData* pFromRow = infos.ReadData(std::get<int64_t>(infoRow.PARAMS[1]),
                                                      static_cast<eInfoDataType>(std::get<int32_t>(infoRow.PARAMS[2])),
                                                      std::get<std::string>(infoRow.PARAMS[3]));
    ASSERT_NE(pFromRow, nullptr);
    EXPECT_EQ(InfoForms(*pFromRow), InfoForms(*pInfo));
  }

  const UserInstance user = User();
  UserInstance fromStore;
  EXPECT_TRUE(fromStore.Parse(user.ToDictionary()));
  EXPECT_EQ(UserForms(fromStore), UserForms(user));
  // The text pairs and the row leave out the data index.
  json::NodePtr nodeTexts = json::Node::MakeObject();
  // User pairs are read with the plain Parse: their LAST_REQUEST_TICKS is in full ticks, not in
  // shortened client units.
  for (const auto& [strKey, strValue] : user.ToStrDictionary())
    nodeTexts->Set(strKey, json::Node::MakeString(strValue));
  UserInstance fromTexts;
  EXPECT_TRUE(fromTexts.Parse(nodeTexts));
  // Copied by hand, since the store form, map and string all show D_I and would otherwise differ.
  fromTexts.DATA_INDEX(user.DATA_INDEX());
  EXPECT_EQ(UserForms(fromTexts), UserForms(user));
  const stDBStatement userRow = user.GetSaveQuery();
  UserInstance fromRow;
  // A user row has no leading number, so its columns start at index 0.
  fromRow.ReadData(std::get<std::string>(userRow.PARAMS[0]), std::get<int64_t>(userRow.PARAMS[1]),
                   std::get<std::string>(userRow.PARAMS[2]), std::get<std::string>(userRow.PARAMS[3]),
                   std::get<int32_t>(userRow.PARAMS[4]), std::get<int64_t>(userRow.PARAMS[5]));
  fromRow.DATA_INDEX(user.DATA_INDEX());
  EXPECT_EQ(UserForms(fromRow), UserForms(user));

  CharacterLevelComponent level;
  level.LEVEL(-3);
  CharacterLevelComponent levelRead;
  EXPECT_TRUE(levelRead.Parse(level.ToDictionary()));
  EXPECT_EQ(ComponentForms(levelRead), ComponentForms(level));
  CharacterEnhanceComponent enhance;
  enhance.ENHANCE(9);
  CharacterEnhanceComponent enhanceRead;
  EXPECT_TRUE(enhanceRead.Parse(enhance.ToDictionary()));
  EXPECT_EQ(ComponentForms(enhanceRead), ComponentForms(enhance));
  CharacterRankComponent rank;
  rank.RANK(2);
  CharacterRankComponent rankRead;
  // Read from the JSON text instead of a node, which covers the other Parse overload.
  EXPECT_TRUE(rankRead.Parse(rank.ToString()));
  EXPECT_EQ(ComponentForms(rankRead), ComponentForms(rank));
}

// What the tables do with members that are absent or unreadable, as the hand-written readers did.
TEST_F(RecordFormsTest, AbsentMembersReadAsTheirDefaultsAndARequiredOneFailsTheRead) {
  ItemInstanceData item;
  // No item member is required, so the read succeeds: the unreadable count and level become 0 and
  // the absent template key becomes empty.
  EXPECT_TRUE(item.Parse(json::Parse(R"({"ID":"5","COUNT":"nan","LEVEL":"x"})").m_Node));
  EXPECT_EQ(item.UNIQUE_ID(), 5);
  EXPECT_EQ(item.COUNT(), 0);
  EXPECT_EQ(item.ITEM_LEVEL(), 0) << "absent or unreadable: 0, not the new record's 1";
  EXPECT_EQ(item.TEMPLATE_KEY(), "");

  // INFO_VALUE is the one required member. A failed read is not undone: the id has already changed
  // from 31 to 6 while the old total of 2.5 stays, so a caller must not treat the record as
  // untouched.
  auto pInfo = Info(2.5);
  EXPECT_FALSE(pInfo->Parse(json::Parse(R"({"ID":"6","INFO_TYPE":3})").m_Node));
  EXPECT_EQ(pInfo->UNIQUE_ID(), 6) << "members before the required one are read";
  EXPECT_EQ(pInfo->INFO_VALUE(), 2.5) << "the total stays";
  // Beyond the range of a double, and then of the wrong JSON type: both fail like a missing member
  // instead of storing infinity or 0.
  EXPECT_FALSE(pInfo->Parse(json::Parse(R"({"ID":"6","INFO_TYPE":3,"INFO_VALUE":"1e999"})").m_Node));
  EXPECT_FALSE(pInfo->Parse(json::Parse(R"({"ID":"6","INFO_TYPE":3,"INFO_VALUE":[1]})").m_Node));
  EXPECT_EQ(pInfo->INFO_VALUE(), 2.5);
  // A plain JSON number is accepted as well as the string the record itself writes.
  EXPECT_TRUE(pInfo->Parse(json::Parse(R"({"ID":"6","INFO_TYPE":3,"INFO_VALUE":7})").m_Node));
  EXPECT_EQ(pInfo->INFO_VALUE(), 7);

  // A stored record without components gets those its template lists.
  CharacterInstanceData hero;
  EXPECT_TRUE(hero.Parse(json::Parse(R"({"ID":"1","TEMPLATE":"CHAR_HERO"})").m_Node));
  EXPECT_EQ(hero.DIC_INSTANCE_COMPONENT().size(), 3u);
  // Components keep the template's order, so the level component is first. Its cost key is the
  // part after # in "CHARACTER_LEVEL#UC_LEVEL".
  EXPECT_EQ(hero.DIC_INSTANCE_COMPONENT()[0].second->UPGRADE_COST_KEY(), "UC_LEVEL");

  UserInstance user;
  // Valid JSON that is no object still counts as read, with every member absent; the caller gets
  // an empty id, not a failure.
  EXPECT_TRUE(user.Parse(std::string("[1,2]")));
  EXPECT_EQ(user.UNIQUE_STRING_ID(), "");
  EXPECT_TRUE(user.MODIFIER());
}

}  // namespace
