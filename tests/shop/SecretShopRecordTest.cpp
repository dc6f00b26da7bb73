// The secret shop's stage counter and list roll, its purchases, its rebuilds and its stored form.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/engine/GameObject.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/ShopTemplateManager.h"
#include "shop/ui/UI_RedPoint_SecretShop.h"

namespace {

// Drives the secret shop through its record, its instance manager and its badge, with small JSON
// tables standing behind them. LoadShop writes the tables first and then installs new template and
// reward managers, so each test can change the rules partway through. Clears are counted on the
// manager, ChangeShopData turns enough of them into a roll, and a roll moves products through
// three lists: current, next and after next. Only the current list sells. RefreshSecretPackage is
// the other way to a new shop: it replaces the whole record when the template in force no longer
// fits it.
class SecretShopRecordTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadShop(3, 1, "P_SECRET");
  }
  // The one template in force, over loot tables of one product (P_SECRET) and of two (P_TWO).
  static void LoadShop(int nRequire, int nCount, const std::string& strPackage,
                       const std::string& strPackages = kPackages) {
    // The package name is pasted between JSON quotes without escaping, so it must be a plain key.
    // strPackages is a whole JSON object of loot tables and replaces the default set.
    LoadTables({{"SECRET_SHOP_TEMPLATE", R"({"SECRET_SHOP_TEMPLATE": [{"PACKAGE_NAME": ")" + strPackage +
                                             R"(", "PACKAGE_COUNT": )" + std::to_string(nCount) +
                                             R"(, "REQUIRE_CONDITION_VALUE": )" + std::to_string(nRequire) + "}]}"},
                {"ITEM_PACKAGE_TEMPLATE", strPackages}});
    // The managers are created after the tables are loaded, so they work from the new rows.
    // Callers that change only the template table, as two tests below do, must renew the template
    // manager themselves.
    SecretShopTemplateManager::SetInstance(std::make_unique<SecretShopTemplateManager>());
    RewardPackageManager::SetInstance(std::make_unique<RewardPackageManager>());
  }
  // P_SECRET holds two rows, but only the TYPE 6 row becomes a shop product; the GOLD row never
  // shows up in a list. That is why P_SECRET counts as one product and P_TWO as two.
  static constexpr const char* kPackages = R"({"P_SECRET": [{"TYPE": 6, "DATA_ID": "SHOP_A", "MIN": 1, "MAX": 1},
                                                            {"TYPE": 1, "DATA_ID": "GOLD", "MIN": 1, "MAX": 1}],
                                               "P_TWO": [{"TYPE": 6, "DATA_ID": "SHOP_A", "MIN": 1, "MAX": 1},
                                                         {"TYPE": 6, "DATA_ID": "SHOP_B", "MIN": 1, "MAX": 1}]})";
  // Joins the keys in list order with a semicolon after each, so one comparison checks content,
  // order and length. An empty list gives an empty string.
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
  // A refused roll leaves the counter alone, so the two clears still count towards the next
  // attempt.
  EXPECT_EQ(shop.CONDITION_VALUE(), 2);
  // A jump past the requirement rolls once and drops the surplus.
  manager.JumpStageValue(5);
  EXPECT_TRUE(manager.ChangeShopData(1));
  // The counter stood at 2 + 5 = 7 against a requirement of 3. It goes to 0, not to the remainder
  // 4.
  EXPECT_EQ(shop.CONDITION_VALUE(), 0);
  EXPECT_EQ(shop.REDPOINT_TYPE(), eRedPointType::YES);
  // All three lists started empty, so this single roll has to draw each of them.
  EXPECT_EQ(Keys(shop.LIST_SECRET_SHOP_DATA()), "SHOP_A;");
  EXPECT_EQ(Keys(shop.LIST_NEXT_SECRET_SHOP_DATA()), "SHOP_A;");
  EXPECT_EQ(Keys(shop.LIST_AFTER_NEXT_SECERT_SHOP_DATA()), "SHOP_A;");
  // With the surplus dropped there is nothing left to pay for a second roll; a kept remainder of 4
  // would have passed here.
  EXPECT_FALSE(manager.ChangeShopData(1));
}

TEST_F(SecretShopRecordTest, ListsMoveForwardOnlyIntoAnEmptiedPlace) {
  SecretShopInstanceData shop;
  ASSERT_TRUE(shop.Parse(json::Parse(R"({"ID":"9","SHOP_DATA":[{"SHOP_TKEY":"OLD","BUY_COUNT":1}],
      "NEXT_SHOP_DATA":[{"SHOP_TKEY":"NEXT"}],"AFTER_NEXT_SHOP_DATA":[{"SHOP_TKEY":"AFTER"}]})")
                             .m_Node));
  // OLD leaves the current list, NEXT and AFTER each move up one place, and the last list, now
  // vacant, is drawn from the loot table.
  shop.RefreshShopList(SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate(), 1);
  EXPECT_EQ(Keys(shop.LIST_SECRET_SHOP_DATA()), "NEXT;");
  EXPECT_EQ(Keys(shop.LIST_NEXT_SECRET_SHOP_DATA()), "AFTER;");
  EXPECT_EQ(Keys(shop.LIST_AFTER_NEXT_SECERT_SHOP_DATA()), "SHOP_A;") << "only the emptied list is drawn";
  // The comparison is on the exact text, so it pins key order and the id being written as a
  // string. PACKAGE_NAME, CON_V and REDPOINT_TYPE keep their defaults: refreshing the lists
  // directly on the record does not touch them.
  EXPECT_EQ(shop.ToDictionary()->ToString(),
            R"({"ID":"9","TYPE":0,"CON_V":0,"PACKAGE_NAME":"","REDPOINT_TYPE":0,)"
            R"("SHOP_DATA":[{"SHOP_TKEY":"NEXT","SHOP_COUNT":0,"BUY_COUNT":0}],)"
            R"("NEXT_SHOP_DATA":[{"SHOP_TKEY":"AFTER","SHOP_COUNT":0,"BUY_COUNT":0}],)"
            R"("AFTER_NEXT_SHOP_DATA":[{"SHOP_TKEY":"SHOP_A","SHOP_COUNT":0,"BUY_COUNT":0}]})");
  EXPECT_FALSE(shop.Parse(json::NodePtr()));
}

TEST_F(SecretShopRecordTest, ClearsRollOncePerRequirementWhateverTheJump) {
  struct stCase {
    int m_nRequire;
    int m_nJump;  // 0: one counted clear
    bool m_bRolls;
  };
  // Requirement 0 rolls on a single clear. With requirement 10, a jump of 50 gives one roll and
  // leaves 0, a jump of 9 stays at 9 without rolling, and a jump of 10 shows that reaching the
  // requirement exactly is enough.
  for (const stCase& c : {stCase{0, 0, true}, {10, 50, true}, {10, 9, false}, {10, 10, true}}) {
    LoadShop(c.m_nRequire, 1, "P_SECRET");
    SecretShopInstanceManager manager;
    SecretShopInstanceData& shop = *manager.AddInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
    for (int nClear = 0; nClear < 2; ++nClear) {
      if (c.m_nJump == 0) {
        manager.IncreaseStageValue();
      } else {
        manager.JumpStageValue(c.m_nJump);
      }
      EXPECT_EQ(manager.ChangeShopData(1), c.m_bRolls) << c.m_nRequire << " " << c.m_nJump;
      EXPECT_EQ(shop.CONDITION_VALUE(), c.m_bRolls ? 0 : c.m_nJump * (nClear + 1));
      // The case that does not roll stops after one pass, because a second jump of 9 would bring
      // the counter to 18 and pass the requirement of 10.
      if (!c.m_bRolls) break;
    }
    EXPECT_EQ(shop.REDPOINT_TYPE(), c.m_bRolls ? eRedPointType::YES : eRedPointType::NO);
  }
}

TEST_F(SecretShopRecordTest, OnlyTheCurrentListSellsAndEachEntryOnce) {
  LoadTables({{"SHOP_TEMPLATE", R"({"S": {"SHOP_A": {"BUY_TYPE": 4, "BUY_COUNT": 1},
                                         "SHOP_NEXT": {"BUY_TYPE": 4, "BUY_COUNT": 1}}})"}});
  const ShopTemplateManager* pProducts = ShopTemplateManager::Instance();
  SecretShopInstanceData shop;
  ASSERT_TRUE(shop.Parse(json::Parse(R"({"SHOP_DATA":[{"SHOP_TKEY":"SHOP_A"}],
      "NEXT_SHOP_DATA":[{"SHOP_TKEY":"SHOP_NEXT"}]})")
                             .m_Node));
  // The lookup covers the current list only, so a product waiting in the next list is neither
  // found nor sold.
  EXPECT_EQ(shop.GetSecretProductData("SHOP_NEXT"), nullptr);
  EXPECT_FALSE(shop.BuyRefreshListData(pProducts->GetTemplateData("SHOP_NEXT")));
  EXPECT_FALSE(shop.BuyRefreshListData(nullptr));
  EXPECT_TRUE(shop.BuyRefreshListData(pProducts->GetTemplateData("SHOP_A")));
  // The first purchase used up the entry, so the same product is refused the second time.
  EXPECT_FALSE(shop.BuyRefreshListData(pProducts->GetTemplateData("SHOP_A")));
  const stSecretShopData* pEntry = shop.GetSecretProductData("SHOP_A");
  ASSERT_NE(pEntry, nullptr) << "a sold entry is still found";
  EXPECT_EQ(pEntry->SHOP_COUNT, 1);
  EXPECT_EQ(pEntry->BUY_COUNT, 1);
  // GetSecretProductData finds an entry whether or not it is sold, while GetUnsoldProductData
  // skips one that has been bought.
  EXPECT_EQ(shop.GetUnsoldProductData("SHOP_A"), nullptr);

  // A list key holding no array leaves that list as it was.
  ASSERT_TRUE(shop.Parse(json::Parse(R"({"SHOP_DATA":{"SHOP_TKEY":"X"},"NEXT_SHOP_DATA":[]})").m_Node));
  EXPECT_EQ(Keys(shop.LIST_SECRET_SHOP_DATA()), "SHOP_A;");
  EXPECT_EQ(Keys(shop.LIST_NEXT_SECRET_SHOP_DATA()), "");
}

TEST_F(SecretShopRecordTest, TheShopIsRebuiltWhenMissingOrDrawnFromAnotherLootTable) {
  LoadShop(3, 2, "P_TWO");
  UserData user;
  SecretShopInstanceManager manager;
  ASSERT_TRUE(manager.RefreshSecretPackage(user)) << "a player without a shop gets one";
  SecretShopInstanceData* pShop = manager.GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
  ASSERT_NE(pShop, nullptr);
  EXPECT_EQ(pShop->PACKAGE_NAME(), "P_TWO");
  EXPECT_EQ(pShop->REDPOINT_TYPE(), eRedPointType::YES);
  EXPECT_EQ(Keys(pShop->LIST_SECRET_SHOP_DATA()), "SHOP_A;SHOP_B;");
  EXPECT_EQ(Keys(pShop->LIST_NEXT_SECRET_SHOP_DATA()), "SHOP_A;SHOP_B;");
  EXPECT_EQ(Keys(pShop->LIST_AFTER_NEXT_SECERT_SHOP_DATA()), "SHOP_A;SHOP_B;");
  EXPECT_TRUE(manager.DIC_DELETE_DATA().empty());
  // A second call with the same template finds a fitting shop and changes nothing, so the call can
  // be repeated.
  EXPECT_FALSE(manager.RefreshSecretPackage(user));

  // Another requirement over the same loot table keeps the shop.
  LoadShop(7, 2, "P_TWO");
  // A counter of 5 stays below the new requirement of 7 and also marks this record, so the reset
  // after the rebuild below can be seen.
  pShop->CONDITION_VALUE(5);
  EXPECT_FALSE(manager.RefreshSecretPackage(user));
  EXPECT_EQ(manager.GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET), pShop);

  // Another loot table: the old record goes under its id, a new one comes with a fresh id.
  const int64_t lOldID = pShop->UNIQUE_ID();
  LoadShop(7, 1, "P_SECRET");
  ASSERT_TRUE(manager.RefreshSecretPackage(user));
  pShop = manager.GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
  ASSERT_NE(pShop, nullptr);
  EXPECT_NE(pShop->UNIQUE_ID(), lOldID);
  EXPECT_EQ(pShop->CONDITION_VALUE(), 0);
  EXPECT_EQ(Keys(pShop->LIST_SECRET_SHOP_DATA()), "SHOP_A;");
  // The replaced record's id is queued for deletion from storage, while the manager itself holds
  // just the new record.
  EXPECT_EQ(manager.DBDeleteDataEnumerable(), std::vector<int64_t>{lOldID});
  EXPECT_EQ(manager.GetInstanceDataList().size(), 1u);
}

TEST_F(SecretShopRecordTest, AShortListIsRebuiltOnlyWhenItsLootTableCouldFillIt) {
  UserData user;
  SecretShopInstanceManager manager;
  // The current list of one product, as a shop from before its template asked for two.
  ASSERT_TRUE(manager.ReadStoreRecord(R"({"ID":"5","PACKAGE_NAME":"P_SECRET","SHOP_DATA":[{"SHOP_TKEY":"SHOP_A"}]})"));
  // The template now asks for two products and the stored list has one, but the loot table can
  // still supply only one.
  LoadShop(3, 2, "P_SECRET");
  EXPECT_FALSE(manager.RefreshSecretPackage(user)) << "P_SECRET yields one product: a rebuild would come out short";
  // The int64_t argument picks the lookup by record id rather than by shop kind, which shows that
  // this very record survived.
  EXPECT_NE(manager.GetInstanceData(int64_t{5}), nullptr);

  // No template in force: the record is kept as it is.
  LoadTables({{"SECRET_SHOP_TEMPLATE", R"({"SECRET_SHOP_TEMPLATE": []})"}});
  SecretShopTemplateManager::SetInstance(std::make_unique<SecretShopTemplateManager>());
  EXPECT_FALSE(manager.RefreshSecretPackage(user));
  EXPECT_NE(manager.GetInstanceData(int64_t{5}), nullptr);

  // The package name stays P_SECRET, so the short list alone, now that two products can be drawn,
  // causes the rebuild.
  LoadShop(3, 2, "P_SECRET", R"({"P_SECRET": [{"TYPE": 6, "DATA_ID": "SHOP_A", "MIN": 1, "MAX": 1},
                                               {"TYPE": 6, "DATA_ID": "SHOP_B", "MIN": 1, "MAX": 1}]})");
  EXPECT_TRUE(manager.RefreshSecretPackage(user)) << "the grown loot table fills the list";
  EXPECT_EQ(manager.GetInstanceData(int64_t{5}), nullptr);
  EXPECT_EQ(Keys(manager.GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET)->LIST_SECRET_SHOP_DATA()),
            "SHOP_A;SHOP_B;");
}

TEST_F(SecretShopRecordTest, TheBadgeShowsTheShopsRedPoint) {
  engine::GameObject* pObject = engine::GameObject::Create("Badge");
  pObject->SetActive(false);
  auto* pBadge = pObject->AddComponent<UI_RedPoint_SecretShop>();
  engine::GameObject* pMarker = engine::GameObject::Create("Marker", pObject->GetTransform());
  pBadge->m_RedPointObject = pMarker;
  // Each call makes a new routine and steps it by hand; it must finish within that first step.
  const auto Check = [pBadge] {
    engine::Routine check = pBadge->CheckRedPoint();
    check.Begin();
    EXPECT_TRUE(check.Done()) << "one step";
  };
  Check();
  EXPECT_FALSE(pMarker->ActiveSelf()) << "no player";

  UserManager::Instance()->SELF_USER_ID(7);
  UserData& self = *UserManager::Instance()->GetSelf();
  auto* pShops = self.GetManager<SecretShopInstanceManager>();
  if (!pShops) pShops = self.AddManager<SecretShopInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  SecretShopInstanceData& shop = *pShops->AddInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
  shop.RefreshRedPointCondition(eRedPointType::YES);
  Check();
  // The marker's own flag is read, so it can be on although its parent object was switched off at
  // the start.
  EXPECT_TRUE(pMarker->ActiveSelf());
  shop.RefreshRedPointCondition(eRedPointType::NO);
  Check();
  EXPECT_FALSE(pMarker->ActiveSelf());

  // Without a template in force the badge keeps what it showed.
  shop.RefreshRedPointCondition(eRedPointType::YES);
  // The marker is turned off by hand while the red point says YES. Any update would switch it on,
  // so staying off proves the badge was left alone.
  pMarker->SetActive(false);
  LoadTables({{"SECRET_SHOP_TEMPLATE", R"({"SECRET_SHOP_TEMPLATE": []})"}});
  SecretShopTemplateManager::SetInstance(std::make_unique<SecretShopTemplateManager>());
  Check();
  EXPECT_FALSE(pMarker->ActiveSelf());
}

}  // namespace

TEST_F(SecretShopRecordTest, AListedProductReadsBackAsItWasWrittenAndMissingMembersAsNothing) {
  // The fractional 2.5 checks that SHOP_COUNT is not cut to a whole number on the way out or back.
  const stSecretShopData entry{"SHOP_A", 2.5, 1};
  EXPECT_EQ(entry.ToDictionary()->ToString(), R"({"SHOP_TKEY":"SHOP_A","SHOP_COUNT":2.5,"BUY_COUNT":1})");
  const stSecretShopData read = stSecretShopData::Parse(entry.ToDictionary());
  EXPECT_EQ(read.SHOP_TKEY, "SHOP_A");
  EXPECT_EQ(read.SHOP_COUNT, 2.5);
  EXPECT_EQ(read.BUY_COUNT, 1);
  const stSecretShopData empty = stSecretShopData::Parse(json::Node::MakeObject());
  EXPECT_EQ(empty.SHOP_TKEY, "");
  EXPECT_EQ(empty.SHOP_COUNT, 0);
  EXPECT_EQ(empty.BUY_COUNT, 0);
}
