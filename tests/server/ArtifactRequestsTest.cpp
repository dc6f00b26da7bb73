// The artifact purchase of the local game server: free once its condition is complete, otherwise
// for its price; refused rows are checked by the table fixture to change nothing at all.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "growth/ArtifactPacketHandlers.h"
#include "growth/ArtifactTableManager.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// GART has a template like the sold artifacts, so its refusal cannot come from a missing item; it
// has to come from its row standing in the guild table.
constexpr const char* kItems = R"({"S": {
  "GEM": {"TYPE": 1002}, "ART_OPEN": {"TYPE": 2100}, "ART_DONE": {"TYPE": 2100}, "ART_FREE": {"TYPE": 2100},
  "ART_ODD": {"TYPE": 2100}, "ART_ZERO": {"TYPE": 2100}, "GART": {"TYPE": 2100}}})";
// ART_GHOST has a row but no item template.
constexpr const char* kArtifacts = R"({
  "ARTIFACT_TABLE": [
    {"ITEM_TKEY": "ART_OPEN", "MISSION_CONDITION_KEY": "MC_OPEN", "PURCHASE_ITEM_TKEY": "GEM", "PURCHASE_ITEM_COST": 50},
    {"ITEM_TKEY": "ART_DONE", "MISSION_CONDITION_KEY": "MC_DONE", "PURCHASE_ITEM_TKEY": "GEM", "PURCHASE_ITEM_COST": 50},
    {"ITEM_TKEY": "ART_FREE", "PURCHASE_ITEM_TKEY": "GEM", "PURCHASE_ITEM_COST": 50},
    {"ITEM_TKEY": "ART_ODD", "MISSION_CONDITION_KEY": "MC_NOWHERE", "PURCHASE_ITEM_TKEY": "GEM", "PURCHASE_ITEM_COST": 50},
    {"ITEM_TKEY": "ART_ZERO", "MISSION_CONDITION_KEY": "MC_OPEN", "PURCHASE_ITEM_TKEY": "GEM", "PURCHASE_ITEM_COST": 0},
    {"ITEM_TKEY": "ART_GHOST", "MISSION_CONDITION_KEY": "MC_OPEN", "PURCHASE_ITEM_TKEY": "GEM", "PURCHASE_ITEM_COST": 5}],
  "GUILD_ARTIFACT_TABLE": [{"ITEM_TKEY": "GART"}]})";

// MC_OPEN is not complete yet; every other key, unknown ones included, is.
class ArtifactRequestsConditions final : public IGrantMissionCondition {
 public:
  // MC_NOWHERE, the key of ART_ODD, is denied here yet reported complete below. That pair of
  // answers makes the unknown-condition row of the table.
  bool HasMissionCondition(const std::string& strKey) const override {
    return strKey == "MC_DONE" || strKey == "MC_OPEN";
  }
  bool IsMissionConditionComplete(const BaseDataBase&, const std::string& strKey) const override {
    return strKey != "MC_OPEN";
  }
};

class ArtifactRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    // Tables go in before the Instance calls because the managers read them once per test; a table
    // loaded later would not be seen.
    LoadTables({{"ITEM_TEMPLATE", kItems}, {"ARTIFACT_TABLE", kArtifacts}});
    ItemTemplateManager::Instance();
    ArtifactTableManager::Instance();
    GrantMissionCondition::Register(std::make_unique<ArtifactRequestsConditions>());
    PacketHandlerRegistry::AddList(GetArtifactPacketHandlers());
    MakeServer(true);
  }

  // Seeds one stack with a chosen record id and an exact count, without leaving it marked as
  // changed. A failed ASSERT returns from this helper but does not stop the test that called it.
  static void Item(BaseDataBase& store, int64_t lID, const std::string& strKey, double dCount) {
    auto pItem = ItemInstanceManager::CreateInstanceData(lID, ItemTemplateManager::Instance()->GetItemTemplate(strKey));
    ASSERT_TRUE(pItem) << strKey;
    // Setting the count marks the record as changed, so the flags are cleared after it, and before
    // the record is moved into the manager.
    pItem->COUNT(dCount);
    pItem->MODIFIER(false);
    pItem->FRESH_DATA(false);
    ItemInstanceManager* pItems = store.GetManager<ItemInstanceManager>();
    ASSERT_TRUE(pItems->AddItem(std::move(pItem), false, false));
    pItems->MODIFIER(false);
  }
  // Returns the seeding step instead of running it, so a table row can carry it until its own
  // store exists. The gems take record id 1, so a row that seeds more items needs other ids.
  static std::function<void(BaseDataBase&)> Gems(double dGems) {
    return [=](BaseDataBase& store) { Item(store, 1, "GEM", dGems); };
  }
  // The key is pasted in unescaped, so it must be plain text. Buy("") still makes a body with an
  // empty STRING, unlike the "no body" row, which sends nothing at all.
  static std::string Buy(const std::string& strKey) { return R"({"STRING_DATA_1": {"STRING": ")" + strKey + R"("}})"; }
  static double Count(BaseDataBase& store, const char* pKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(pKey);
  }
  // The artifact granted once, the gems left as given.
  static std::function<void(const json::NodePtr&, BaseDataBase&)> Granted(const char* pKey, double dGemsLeft) {
    // pKey is kept as a bare pointer until the check runs, which holds because the rows pass
    // string literals. A count of 2 fails just as 0 does, so a double grant shows.
    return [=](const json::NodePtr&, BaseDataBase& store) {
      EXPECT_EQ(Count(store, pKey), 1);
      EXPECT_EQ(Count(store, "GEM"), dGemsLeft);
    };
  }
};

TEST_F(ArtifactRequestsTest, BuysOnceFreeWhenTheConditionIsCompleteElseForThePrice) {
  // This store keeps no mission records, so the answers carry no mission section.
  const std::vector<Body> listItems = {Body::ITEM_UPDATE};
  // A row holds its name, the seeding, the request body, the expected result, the expected
  // sections and a check of the store. ART_OPEN costs 50: with 49 gems it is refused, with 80 it
  // leaves 30. ART_DONE costs 50 too, but its condition is complete, so the 3 gems stay. ART_ZERO
  // has an open condition and a price of 0, so it succeeds with no gems held.
  RunRows(
      Msg::ARTIFACT_BUY,
      {
          {"no key", Gems(100), Buy(""), Result::UNKNOWN_ITEM, {}, nullptr},
          {"no body", Gems(100), "", Result::UNKNOWN_ITEM, {}, nullptr},
          {"a guild artifact", Gems(100), Buy("GART"), Result::UNKNOWN_ARTIFACT, {}, nullptr},
          {"no row", Gems(100), Buy("GEM"), Result::UNKNOWN_ARTIFACT, {}, nullptr},
          {"a row naming no item is refused before anything is paid",
           Gems(100),
           Buy("ART_GHOST"),
           Result::UNKNOWN_ITEM,
           {},
           nullptr},
          {"owned",
           [](BaseDataBase& store) {
             Item(store, 1, "GEM", 100);
             // ART_FREE costs nothing to this player, so owning it is the one reason left for the
             // refusal.
             Item(store, 2, "ART_FREE", 1);
           },
           Buy("ART_FREE"),
           Result::ALREADY_ARTIFACT,
           {},
           nullptr},
          {"condition open, price short", Gems(49), Buy("ART_OPEN"), Result::NOT_ENOUGH_ITEM, {}, nullptr},
          {"condition open, price paid", Gems(80), Buy("ART_OPEN"), Result::SUCCESS, listItems,
           Granted("ART_OPEN", 30)},
          {"condition complete: free though short", Gems(3), Buy("ART_DONE"), Result::SUCCESS, listItems,
           Granted("ART_DONE", 3)},
          {"no condition: free", Gems(0), Buy("ART_FREE"), Result::SUCCESS, listItems, Granted("ART_FREE", 0)},
          {"an unknown condition: free", Gems(0), Buy("ART_ODD"), Result::SUCCESS, listItems, Granted("ART_ODD", 0)},
          {"a price of nothing", Gems(0), Buy("ART_ZERO"), Result::SUCCESS, listItems, Granted("ART_ZERO", 0)},
      });
}

TEST_F(ArtifactRequestsTest, ASecondPurchaseIsRefused) {
  // Gems returns a function; the second pair of parentheses runs it on the server's store.
  Gems(100)(Store());
  ASSERT_EQ(ResultOf(Send(Msg::ARTIFACT_BUY, json::Parse(Buy("ART_OPEN")).m_Node)), Result::SUCCESS);
  // After the first purchase 50 gems are left, exactly the price of another. The refusal therefore
  // comes from ownership and not from the price, and the count below must stay at 50.
  EXPECT_EQ(ResultOf(Send(Msg::ARTIFACT_BUY, json::Parse(Buy("ART_OPEN")).m_Node)), Result::ALREADY_ARTIFACT);
  EXPECT_EQ(Count(Store(), "GEM"), 50);
  EXPECT_EQ(Count(Store(), "ART_OPEN"), 1);
}

}  // namespace
