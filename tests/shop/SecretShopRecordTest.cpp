// The secret shop's stage counter and list roll, and its stored form.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DataFixture.h"
#include "shop/SecretShopInstanceManager.h"

namespace {

class SecretShopRecordTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"SECRET_SHOP_TEMPLATE", R"({"SECRET_SHOP_TEMPLATE": [
                    {"PACKAGE_NAME": "P_SECRET", "PACKAGE_COUNT": 1, "REQUIRE_CONDITION_VALUE": 3}],
                  "PUBLIC": [{"REFRESH_ITEM_TKEY": "GEM", "REFRESH_ITEM_COUNT": 5}]})"},
                {"ITEM_PACKAGE_TEMPLATE", R"({"P_SECRET": [{"TYPE": 6, "DATA_ID": "SHOP_A", "MIN": 1, "MAX": 1}]})"}});
  }
  static std::string Keys(const std::vector<stSecretShopData>& listData) {
    std::string strKeys;
    for (const stSecretShopData& entry : listData) strKeys += entry.SHOP_TKEY + ";";
    return strKeys;
  }
};

TEST_F(SecretShopRecordTest, TheShopRollsOnceItsClearsReachTheTemplate) {
  SecretShopInstanceManager manager;
  ASSERT_TRUE(manager.AddInstanceData(std::make_unique<SecretShopInstanceData>()));
  EXPECT_FALSE(manager.AddInstanceData(std::make_unique<SecretShopInstanceData>())) << "one record per kind";
  SecretShopInstanceData& shop = *manager.GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
  manager.IncreaseStageValue();
  manager.IncreaseStageValue();
  EXPECT_FALSE(manager.ChangeShopData(1)) << "2 of 3 clears";
  EXPECT_EQ(shop.CONDITION_VALUE(), 2);
  // A jump past the requirement rolls once and drops the surplus.
  manager.JumpStageValue(5);
  EXPECT_TRUE(manager.ChangeShopData(1));
  EXPECT_EQ(shop.CONDITION_VALUE(), 0);
  EXPECT_EQ(shop.REDPOINT_TYPE(), eRedPointType::YES);
  EXPECT_EQ(Keys(shop.LIST_SECRET_SHOP_DATA()), "SHOP_A;");
  EXPECT_EQ(Keys(shop.LIST_NEXT_SECRET_SHOP_DATA()), "SHOP_A;");
  EXPECT_EQ(Keys(shop.LIST_AFTER_NEXT_SECERT_SHOP_DATA()), "SHOP_A;");
  EXPECT_FALSE(manager.ChangeShopData(1));
}

TEST_F(SecretShopRecordTest, ListsMoveForwardOnlyIntoAnEmptiedPlace) {
  SecretShopInstanceData shop;
  ASSERT_TRUE(shop.Parse(json::Parse(R"({"ID":"9","SHOP_DATA":[{"SHOP_TKEY":"OLD","BUY_COUNT":1}],
      "NEXT_SHOP_DATA":[{"SHOP_TKEY":"NEXT"}],"AFTER_NEXT_SHOP_DATA":[{"SHOP_TKEY":"AFTER"}]})")
                             .m_Node));
  shop.RefreshShopList(SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate(), 1);
  EXPECT_EQ(Keys(shop.LIST_SECRET_SHOP_DATA()), "NEXT;");
  EXPECT_EQ(Keys(shop.LIST_NEXT_SECRET_SHOP_DATA()), "AFTER;");
  EXPECT_EQ(Keys(shop.LIST_AFTER_NEXT_SECERT_SHOP_DATA()), "SHOP_A;") << "only the emptied list is drawn";
  EXPECT_EQ(shop.ToDictionary()->ToString(),
            R"({"ID":"9","TYPE":0,"CON_V":0,"PACKAGE_NAME":"","REDPOINT_TYPE":0,)"
            R"("SHOP_DATA":[{"SHOP_TKEY":"NEXT","SHOP_COUNT":0,"BUY_COUNT":0}],)"
            R"("NEXT_SHOP_DATA":[{"SHOP_TKEY":"AFTER","SHOP_COUNT":0,"BUY_COUNT":0}],)"
            R"("AFTER_NEXT_SHOP_DATA":[{"SHOP_TKEY":"SHOP_A","SHOP_COUNT":0,"BUY_COUNT":0}]})");
  EXPECT_FALSE(shop.Parse(json::NodePtr()));
}

}  // namespace
