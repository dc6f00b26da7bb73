/*
 * Checks a single item record and the forms it travels in: the store form with exact values, the
 * client form with shortened counts and recharge instants, the text map, the partner record and
 * the bound database row. Tests fill a record through its setters, write it in one form and often
 * read it back into a new record to see what survives. Templates are resolved from the small table
 * that SetUp loads. Further tests cover the change flags, the placement bits and the number texts
 * the forms are built on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceData.h"
#include "data/ItemTemplateManager.h"
#include "platform/text/NumberFormat.h"

namespace {

// Base of the client's recharge instants, which are counted from here in steps of 1,000,000,000
// ticks.
constexpr int64_t kEpoch = VornaTimeManager::EpochOffsetTicks;

class ItemInstanceDataTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {"GOLD": {"TYPE": 1001}, "WEAPON": {"TYPE": 2201}}})"}});
  }
  // Gives the member as JSON text, so a quoted "1500" can be told from a bare 1500.
  static std::string Member(const json::NodePtr& node, const char* pKey) { return node->Get(pKey)->ToString(); }
};

TEST_F(ItemInstanceDataTest, SettersMarkExceptTheTemplateAndAnUnchangedRecharge) {
  ItemInstanceData item(9);
  item.TEMPLATE_KEY("GOLD");
  EXPECT_EQ(item.ITEM_TEMPLATE(), nullptr) << "setting a key looks nothing up";
  EXPECT_TRUE(item.ResolveTemplate());
  EXPECT_NE(item.ITEM_TEMPLATE(), nullptr);
  // Neither the key nor the lookup counts as a change, and writing a recharge instant equal to the
  // present one doesn't either.
  EXPECT_FALSE(item.MODIFIER());
  item.LAST_CHARGE_TICKS(0);
  EXPECT_FALSE(item.MODIFIER());
  EXPECT_FALSE(item.FRESH_DATA());
  // The count marks the record even when 0 is written to a new item.
  item.COUNT(0);
  EXPECT_TRUE(item.MODIFIER());
  EXPECT_TRUE(item.FRESH_DATA());

  item.TEMPLATE_KEY("UNKNOWN");
  // A new key drops the template found for the old one, so key and template can't disagree.
  EXPECT_EQ(item.ITEM_TEMPLATE(), nullptr);
  EXPECT_FALSE(item.ResolveTemplate());
  EXPECT_EQ(item.TEMPLATE_KEY(), "UNKNOWN");
  // Setting the template works the other way round and brings its key along.
  item.ITEM_TEMPLATE(ItemTemplateManager::Instance()->GetItemTemplate("WEAPON"));
  EXPECT_EQ(item.TEMPLATE_KEY(), "WEAPON");
}

TEST_F(ItemInstanceDataTest, PlacementBitsAddAndRemoveWithOneTarget) {
  ItemInstanceData item(1);
  item.SetInventory(eItemStorageType::EQUIP_1, 77);
  item.SetInventory(eItemStorageType::EQUIP_3, 78);
  // The bits add up: EQUIP_1 is 1 and EQUIP_3 is 4, together 5. There is only one target, so 78
  // replaces 77 for both.
  EXPECT_EQ(item.STORAGE_TYPE(), static_cast<eItemStorageType>(5));
  EXPECT_EQ(item.STORAGE_TARGET_UNIQUE_ID(), 78);
  item.RemoveInventoryType(eItemStorageType::EQUIP_1);
  EXPECT_EQ(item.STORAGE_TYPE(), eItemStorageType::EQUIP_3);
  // Taking a bit away leaves the target as it was.
  EXPECT_EQ(item.STORAGE_TARGET_UNIQUE_ID(), 78);
}

TEST_F(ItemInstanceDataTest, StoreFormKeepsEveryDigitAndClientFormFifteen) {
  struct stCase {
    double m_dCount;
    const char* m_pStore;
    const char* m_pClient;
  };
  // The store text spells out the exact binary value, hence the long tail of 0.1. The client text
  // keeps 15 significant digits and turns to an exponent once 16 digits stand before the point, so
  // 999999999999999 stays plain and 1e15 becomes 1E+15.
  const stCase arrCases[] = {
      {1500, "\"1500\"", "\"1500\""},
      {0, "\"0\"", "\"0\""},
      {-2.5, "\"-2.5\"", "\"-2.5\""},
      {0.1, "\"0.1000000000000000055511151231257827021181583404541015625\"", "\"0.1\""},
      {1152921504606846976.0, "\"1152921504606846976\"", "\"1.15292150460685E+18\""},
      {1e15, "\"1000000000000000\"", "\"1E+15\""},
      {999999999999999.0, "\"999999999999999\"", "\"999999999999999\""},
  };
  for (const stCase& c : arrCases) {
    ItemInstanceData item(3);
    item.COUNT(c.m_dCount);
    EXPECT_EQ(Member(item.ToDictionary(), "COUNT"), c.m_pStore) << c.m_dCount;
    EXPECT_EQ(Member(item.ToClientDictionary(), "COUNT"), c.m_pClient) << c.m_dCount;

    ItemInstanceData stored;
    stored.Parse(item.ToString());
    // The store form must give back the identical double.
    EXPECT_EQ(stored.COUNT(), c.m_dCount);
    ItemInstanceData client;
    client.ParseFromServer(item.ToClientDictionary());
    double dExpected = 0;
    // The client form may lose digits, so the expected value is what its 15-digit text reads as,
    // not the original count.
    ASSERT_TRUE(text::TryParseDouble(text::FormatGeneral(c.m_dCount), dExpected));
    EXPECT_EQ(client.COUNT(), dExpected);
  }
}

TEST_F(ItemInstanceDataTest, FormsListTheirMembersInOrder) {
  ItemInstanceData item(-5);
  item.TEMPLATE_KEY("WEAPON");
  item.COUNT(2);
  item.ITEM_LEVEL(3);
  item.SUPER_LEVEL(1);
  item.SetInventory(eItemStorageType::EQUIP_2, 1234567890123456789);
  item.LAST_CHARGE_TICKS(kEpoch + 2'500'000'000);
  item.RENEWAL_VERSION(6);
  // The store form keeps the recharge instant as raw ticks, placed before RENEWAL_VERSION; the
  // client form swaps these two members.
  EXPECT_EQ(item.ToString(),
            R"({"ID":"-5","TEMPLATE":"WEAPON","COUNT":"2","LEVEL":"3","SUPER_LEVEL":"1","INVEN_TYPE":2,)"
            R"("INVEN_TARGET":1234567890123456789,"LAST_CHARGE_TICKS":)" +
                std::to_string(kEpoch + 2'500'000'000) + R"(,"RENEWAL_VERSION":6})");
  // 2,500,000,000 ticks past the base make 2 whole steps; the rest is cut off.
  EXPECT_EQ(item.ToClientDictionary()->ToString(),
            R"({"ID":"-5","TEMPLATE":"WEAPON","COUNT":"2","LEVEL":"3","SUPER_LEVEL":"1","INVEN_TYPE":2,)"
            R"("INVEN_TARGET":1234567890123456789,"RENEWAL_VERSION":6,"LAST_CHARGE_TICKS":2})");
  // The text map follows the client form in member order and in the shortened instant.
  const auto listText = item.ToStrDictionary();
  std::vector<std::string> listKey;
  for (const auto& [strKey, strValue] : listText) listKey.push_back(strKey);
  EXPECT_EQ(listKey, (std::vector<std::string>{"ID", "TEMPLATE", "COUNT", "LEVEL", "SUPER_LEVEL", "INVEN_TYPE",
                                               "INVEN_TARGET", "RENEWAL_VERSION", "LAST_CHARGE_TICKS"}));
  EXPECT_EQ(listText.back().second, "2");
}

TEST_F(ItemInstanceDataTest, StoreFormReadsBackWithBothFlagsSet) {
  ItemInstanceData item(-5);
  item.TEMPLATE_KEY("WEAPON");
  item.COUNT(2);
  item.ITEM_LEVEL(3);
  item.SetInventory(eItemStorageType::EQUIP_2 | eItemStorageType::EQUIP_4, -99);
  item.LAST_CHARGE_TICKS(kEpoch + 12345);
  item.RENEWAL_VERSION(6);
  ItemInstanceData read;
  ASSERT_TRUE(read.Parse(item.ToString()));
  EXPECT_EQ(read.ToString(), item.ToString());
  // Parsing resolves the template as well, so no separate ResolveTemplate call is needed.
  EXPECT_NE(read.ITEM_TEMPLATE(), nullptr);
  // A record that has just been read counts as changed and fresh.
  EXPECT_TRUE(read.MODIFIER());
  EXPECT_TRUE(read.FRESH_DATA());
}

TEST_F(ItemInstanceDataTest, RechargeInstantsTravelInHundredSecondSteps) {
  struct stCase {
    int64_t m_lTicks;
    int64_t m_lSent;
    int64_t m_lRead;
  };
  // Anything below one whole step is lost, so an instant comes back up to 100 seconds early. A
  // stopped timer of 0 is sent as 0 but read back as the base instant.
  const stCase arrCases[] = {
      {0, 0, kEpoch},
      {kEpoch + 2'500'000'000, 2, kEpoch + 2'000'000'000},
      {kEpoch + 999'999'999, 0, kEpoch},
  };
  for (const stCase& c : arrCases) {
    ItemInstanceData item(1);
    item.LAST_CHARGE_TICKS(c.m_lTicks);
    const json::NodePtr client = item.ToClientDictionary();
    EXPECT_EQ(client->Get("LAST_CHARGE_TICKS")->AsLong(), c.m_lSent);
    ItemInstanceData read;
    read.ParseFromServer(client);
    EXPECT_EQ(read.LAST_CHARGE_TICKS(), c.m_lRead);
  }
}

TEST_F(ItemInstanceDataTest, UnreadableCountsAndTicksReadAsNothing) {
  // Non-finite values, trailing letters, a boolean, a missing member and a root that is not an
  // object.
  const char* arrBodies[] = {
      R"({"COUNT": "NaN"})",
      R"({"COUNT": "Infinity"})",
      R"({"COUNT": "-inf"})",
      R"({"COUNT": "12abc"})",
      R"({"COUNT": true})",
      R"({})",
      R"([1])",
  };
  for (const char* pBody : arrBodies) {
    ItemInstanceData item(1);
    // Starting from 5 shows that an unreadable count is set to 0 and the old one isn't kept.
    item.COUNT(5);
    item.Parse(std::string(pBody));
    EXPECT_EQ(item.COUNT(), 0) << pBody;
  }
  ItemInstanceData number;
  // A bare JSON number is accepted as well as the quoted text the writers produce.
  number.Parse(std::string(R"({"COUNT": 12.25})"));
  EXPECT_EQ(number.COUNT(), 12.25);

  // A span value whose ticks would not fit 64 bits cannot come from the writer.
  ItemInstanceData overflow;
  json::NodePtr body = json::Node::MakeObject();
  body->Set("LAST_CHARGE_TICKS", json::Node::MakeInt(-9'000'000'000'000'000'000));
  overflow.ParseFromServer(body);
  EXPECT_EQ(overflow.LAST_CHARGE_TICKS(), 0);
  // 5e17 steps of 1e9 ticks would be 5e26, far above the 64-bit limit of about 9.2e18, so the
  // instant reads as 0.
  body->Set("LAST_CHARGE_TICKS", json::Node::MakeInt(500'000'000'000'000'000));
  overflow.ParseFromServer(body);
  EXPECT_EQ(overflow.LAST_CHARGE_TICKS(), 0);
}

TEST_F(ItemInstanceDataTest, PartnerRecordsReadLikeTheStoreForm) {
  ItemDataModel model;
  model.id = 42;
  model.template_ = "GOLD";
  model.count = "250.5";
  model.level = 2;
  // 1024 is the bit of COSTUME, given as a plain number.
  model.inven_type = 1024;
  model.inven_target = 8;
  model.last_charge_ticks = 17;
  model.renewal_version = 3;
  ItemInstanceData item;
  item.Parse(model);
  EXPECT_EQ(item.UNIQUE_ID(), 42);
  EXPECT_NE(item.ITEM_TEMPLATE(), nullptr);
  EXPECT_EQ(item.COUNT(), 250.5);
  EXPECT_EQ(item.ITEM_LEVEL(), 2);
  EXPECT_EQ(item.STORAGE_TYPE(), eItemStorageType::COSTUME);
  EXPECT_EQ(item.STORAGE_TARGET_UNIQUE_ID(), 8);
  // The partner record carries raw ticks like the store form, so 17 is taken over without base or
  // steps.
  EXPECT_EQ(item.LAST_CHARGE_TICKS(), 17);
  EXPECT_EQ(item.RENEWAL_VERSION(), 3);
  model.count = "lots";
  item.Parse(model);
  // An unreadable count replaces the earlier 250.5 with 0.
  EXPECT_EQ(item.COUNT(), 0);
}

TEST_F(ItemInstanceDataTest, LocalFileRowBindsTenValues) {
  ItemInstanceData item(77);
  item.TEMPLATE_KEY("WEAPON");
  item.COUNT(1e15);
  item.ITEM_LEVEL(4);
  item.SUPER_LEVEL(1);
  item.SetInventory(eItemStorageType::EQUIP_1 | eItemStorageType::EQUIP_3, 5);
  item.LAST_CHARGE_TICKS(99);
  // The statement comes in two halves: this opening names the table, and GetSaveQuery supplies the
  // placeholders and values of one row.
  EXPECT_EQ(item.GetSaveQueryFirst(), "INSERT OR REPLACE INTO ITEM_DATA VALUES ");
  const stDBStatement row = item.GetSaveQuery(1001);
  EXPECT_EQ(row.QUERY, "(?,?,?,?,?,?,?,?,?,?)");
  // The statement names no columns, so values are matched by position and this order has to fit
  // the table. The argument 1001 comes before the item's own id, the placement is bound as names
  // and the count in the exponent form.
  const std::vector<AnyValue> listExpected = {int64_t{1001}, int64_t{77},          std::string("WEAPON"),
                                              int32_t{4},    int64_t{99},          std::string("EQUIP_1, EQUIP_3"),
                                              int64_t{5},    std::string("1E+15"), std::string(),
                                              int32_t{1}};
  EXPECT_EQ(row.PARAMS, listExpected);
  EXPECT_EQ(ItemStorageTypeFromText("EQUIP_1, EQUIP_3"), static_cast<eItemStorageType>(5));
}

TEST_F(ItemInstanceDataTest, PlacementTexts) {
  EXPECT_EQ(ItemStorageTypeToText(eItemStorageType::INVENTORY), "INVENTORY");
  // Names come out in ascending bit order, whatever the order in which the flags were combined.
  EXPECT_EQ(ItemStorageTypeToText(eItemStorageType::COSTUME | eItemStorageType::EQUIP_10), "EQUIP_10, COSTUME");
  // A bit without a name prints as a number, but numbers are not read back, as the "5" below
  // shows.
  EXPECT_EQ(ItemStorageTypeToText(static_cast<eItemStorageType>(4096)), "4096");
  EXPECT_EQ(ItemStorageTypeFromText("EQUIP_10, COSTUME"), eItemStorageType::EQUIP_10 | eItemStorageType::COSTUME);
  EXPECT_EQ(ItemStorageTypeFromText("INVENTORY"), eItemStorageType::INVENTORY);
  // One unknown name rejects the whole text, so even the valid EQUIP_1 is lost.
  EXPECT_EQ(ItemStorageTypeFromText("EQUIP_1, SHOES"), eItemStorageType::INVENTORY);
  EXPECT_EQ(ItemStorageTypeFromText("5"), eItemStorageType::INVENTORY);
  EXPECT_EQ(ItemStorageTypeFromText(""), eItemStorageType::INVENTORY);
}

TEST_F(ItemInstanceDataTest, TextMapCountsNeverHaveAnExponent) {
  struct stCase {
    double m_dValue;
    const char* m_pText;
  };
  // These texts use the fewest digits that still read back as the same double, written out in
  // full: 1.5e20 gets its zeros and -2e-7 its leading decimals.
  const stCase arrCases[] = {
      {1500, "1500"},
      {0.1, "0.1"},
      {1e15, "1000000000000000"},
      {1.5e20, "150000000000000000000"},
      {0.00001234, "0.00001234"},
      {0.30000000000000004, "0.30000000000000004"},
      {-2e-7, "-0.0000002"},
  };
  for (const stCase& c : arrCases) {
    EXPECT_EQ(ItemInstanceData::DoubleToString(c.m_dValue), c.m_pText);
    double dBack = 0;
    ASSERT_TRUE(text::TryParseDouble(ItemInstanceData::DoubleToString(c.m_dValue), dBack));
    EXPECT_EQ(dBack, c.m_dValue);
  }
  // NaN has no digits to write, so it becomes "0".
  EXPECT_EQ(ItemInstanceData::DoubleToExactString(std::numeric_limits<double>::quiet_NaN()), "0");
  // The smallest positive double is 2 to the power of -1074, and its exact decimal form needs 1074
  // places.
  const std::string strTiny = ItemInstanceData::DoubleToExactString(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(strTiny.size(), 1076u);  // "0." and 1074 decimals
}

}  // namespace
