// The weapon requests of the local game server: equipping a weapon or costume in one slot of a
// hero, levelling along the normal and super curves, and the super upgrade. Refused rows are
// checked by the table fixture to change nothing at all.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornaString.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "growth/WeaponPacketHandlers.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;
using Slot = eItemStorageType;

// 99 in the rows is an id that neither Armoury nor Wallet gives to anything, which makes it the
// unknown hero or the unknown item.
constexpr int64_t kHero = 1;
constexpr int64_t kOtherHero = 2;
constexpr int64_t kWeaponA = 11;
constexpr int64_t kWeaponB = 12;
constexpr int64_t kOtherWeapon = 13;
constexpr int64_t kCostume = 14;
constexpr int64_t kGold = 20;
constexpr int64_t kOre = 21;
constexpr int64_t kStone = 22;

// Normal curve: cap 5, one gold a level (seed 1, no growth) and one ore a level; super curve:
// cap 8, two gold a level. A rank-1 super upgrade costs three stones.
constexpr const char* kWeaponRequestsItems = R"({
  "WEAPON": {
    "W_A": {"TYPE": 2200, "RANK": 1, "UPGRADE_COST": "W_NORMAL", "UPGRADE_COST_S": "W_SUPER"},
    "W_B": {"TYPE": 2200, "RANK": 1, "UPGRADE_COST": "W_NORMAL", "UPGRADE_COST_S": "W_SUPER"},
    "W_OTHER": {"TYPE": 2201, "RANK": 1, "UPGRADE_COST": "W_NORMAL"},
    "W_NO_COST": {"TYPE": 2200, "RANK": 2, "UPGRADE_COST": "MISSING"},
    "CO_A": {"TYPE": 2400}
  },
  "GOODS": {"GOLD": {"TYPE": 1001}, "ORE": {"TYPE": 1003}, "STONE": {"TYPE": 1004}},
  "SUPER_PUBLIC": [{"RANK": 1, "UPGRADE_S_ITEM_TKEY": "STONE", "UPGRADE_S_ITEM_COUNT": 3}]
})";
// W_B stands under both heroes, yet the rows expect it to go onto HERO_A and to be refused for
// HERO_B, so a listing alone does not settle who may hold it. CO_A is under neither hero and still
// fits the costume slot of hero 1.
constexpr const char* kWeaponRequestsWeapons = R"({
  "HERO_A": [{"ITEM_TID": "W_A", "EQUIP": 1}, {"ITEM_TID": "W_B"}, {"ITEM_TID": "W_NO_COST"}],
  "HERO_B": [{"ITEM_TID": "W_OTHER", "EQUIP": 1}, {"ITEM_TID": "W_B", "EQUIP": 1}]
})";
// W_SUPER names no second item, so levels on the super curve cost gold alone; that is why a row
// with no ore at all can still climb from 5 to 7. With PER at 0 the price is the same for each
// level: two super levels cost 2 + 2 = 4 gold.
constexpr const char* kCosts = R"({"WEAPON": {
  "W_NORMAL": {"MAX": 5, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_SEED": 1, "PER": 0.0,
               "REQUIRE_ITEM_ID_2": "ORE", "REQUIRE_ITEM_SEED_2": 1, "PER_2": 0.0},
  "W_SUPER": {"MAX": 8, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_SEED": 2, "PER": 0.0}
}})";

class WeaponRequestsTest : public PacketTableFixture {
 protected:
  // The tables are loaded before the two template managers are first asked for here, and the
  // weapon handlers are registered before the server is made, so that a row's request finds both
  // the costs and a handler.
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, kWeaponRequestsItems},
                {VornaString::WEAPON_TABLE, kWeaponRequestsWeapons},
                {VornaString::UPGRADE_COST, kCosts}});
    ItemTemplateManager::Instance();
    UpgradeCostManager::Instance();
    PacketHandlerRegistry::AddList(GetWeaponPacketHandlers());
    MakeServer(true);
  }

  // Puts a hero into the store as an unchanged record: the marks are cleared on the record before
  // the add and on the manager after it, so a mark found later comes from the request. When
  // ASSERT_TRUE fails it leaves only this helper, not the calling test.
  static void Hero(BaseDataBase& store, int64_t lID, const std::string& strTemplate) {
    auto pHero = CharacterInstanceManager::CreateInstanceData(lID, nullptr);
    pHero->TEMPLATE_KEY(strTemplate);
    pHero->MODIFIER(false);
    pHero->FRESH_DATA(false);
    ASSERT_TRUE(store.GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pHero)));
    store.GetManager<CharacterInstanceManager>()->MODIFIER(false);
  }
  static void Item(BaseDataBase& store, int64_t lID, const std::string& strKey, double dCount = 1, int32_t nLevel = 1,
                   int32_t nSuper = 0, Slot eSlot = Slot::INVENTORY, int64_t lTarget = 0) {
    auto pItem = ItemInstanceManager::CreateInstanceData(lID, ItemTemplateManager::Instance()->GetItemTemplate(strKey));
    ASSERT_TRUE(pItem) << strKey;
    pItem->COUNT(dCount);
    pItem->ITEM_LEVEL(nLevel);
    pItem->SUPER_LEVEL(nSuper);
    if (eSlot != Slot::INVENTORY) pItem->SetInventory(eSlot, lTarget);
    pItem->MODIFIER(false);
    pItem->FRESH_DATA(false);
    ItemInstanceManager* pItems = store.GetManager<ItemInstanceManager>();
    ASSERT_TRUE(pItems->AddItem(std::move(pItem), false, false));
    // pItem was moved away by the add, so the stored item is fetched again by its id. The
    // manager's mark is cleared last, after both calls that could set it.
    pItems->CheckAndAddEquipItem(pItems->GetItem(lID));
    pItems->MODIFIER(false);
  }
  // Two heroes; A holds weapon A in presets 1 and 2, B holds its own weapon in preset 1.
  static void Armoury(BaseDataBase& store) {
    Hero(store, kHero, "HERO_A");
    Hero(store, kOtherHero, "HERO_B");
    // Slots are bits, so one weapon can sit in several presets at once: EQUIP_1 | EQUIP_2 puts A
    // in both with a single record.
    Item(store, kWeaponA, "W_A", 1, 1, 0, Slot::EQUIP_1 | Slot::EQUIP_2, kHero);
    Item(store, kWeaponB, "W_B");
    Item(store, kOtherWeapon, "W_OTHER", 1, 1, 0, Slot::EQUIP_1, kOtherHero);
    Item(store, kCostume, "CO_A");
  }
  static std::string Long(const char* pSlot, int64_t lValue) {
    return std::string("\"") + pSlot + R"(": {"LONG": )" + std::to_string(lValue) + "}";
  }
  static std::string Int(const char* pSlot, int64_t lValue) {
    return std::string("\"") + pSlot + R"(": {"INT": )" + std::to_string(lValue) + "}";
  }
  // Equip(1, 12, EQUIP_2) asks to put item 12 on hero 1. The slot goes out as a plain number, so
  // the rows can also send combined bits, a bit with no name or -1 and see them refused.
  static std::string Equip(int64_t lHero, int64_t lItem, Slot eSlot) {
    return "{" + Long("LONG_DATA_1", lHero) + ", " + Long("LONG_DATA_2", lItem) + ", " +
           Int("INT_DATA_1", static_cast<int32_t>(eSlot)) + "}";
  }
  static std::string LevelUp(int64_t lItem, int32_t nCount) {
    return "{" + Long("LONG_DATA_1", lItem) + ", " + Int("INT_DATA_1", nCount) + "}";
  }
  static std::string Super(int64_t lItem) { return "{" + Long("LONG_DATA_1", lItem) + "}"; }
  // The item must exist, as the pointer is dereferenced at once. Returning a reference lets the
  // rows compare its address with what GetEquipWeapon finds, which proves it is the same record
  // and not merely an equal one.
  static ItemInstanceData& Get(BaseDataBase& store, int64_t lID) {
    return *store.GetManager<ItemInstanceManager>()->GetItem(lID);
  }
  static double Count(BaseDataBase& store, const char* pKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(pKey);
  }
  // Weapon A at a level and super level, with gold and ore to spend.
  static std::function<void(BaseDataBase&)> Wallet(int32_t nLevel, int32_t nSuper, double dGold, double dOre,
                                                   double dStone = 0) {
    // The numbers are captured by value since the returned function runs after Wallet has
    // returned. References to the parameters would dangle by then.
    return [=](BaseDataBase& store) {
      Hero(store, kHero, "HERO_A");
      Item(store, kWeaponA, "W_A", 1, nLevel, nSuper, Slot::EQUIP_1, kHero);
      Item(store, kGold, "GOLD", dGold);
      Item(store, kOre, "ORE", dOre);
      Item(store, kStone, "STONE", dStone);
      // Id 12 holds W_NO_COST here, not W_B as in Armoury. Its cost key MISSING has no row in
      // kCosts, so levelling kWeaponB in a Wallet store is the case without a price.
      Item(store, kWeaponB, "W_NO_COST");
    };
  }
};

TEST_F(WeaponRequestsTest, EquipMovesOnlyTheRequestedPresetAndRefusesWhatDoesNotFit) {
  // This store keeps no mission records, so the answers carry no mission section.
  const std::vector<Body> listAnswer = {Body::ITEM_UPDATE, Body::CHARACTER_UPDATE};
  RunRows(
      Msg::WEAPON_EQUIP,
      {
          {"B into preset 2 leaves A with preset 1 only", Armoury, Equip(kHero, kWeaponB, Slot::EQUIP_2),
           Result::SUCCESS, listAnswer,
           [](const json::NodePtr& answer, BaseDataBase& store) {
             // A held EQUIP_1 | EQUIP_2; B takes only the EQUIP_2 bit, so A is left with EQUIP_1
             // instead of going back to the inventory.
             EXPECT_EQ(Get(store, kWeaponA).STORAGE_TYPE(), Slot::EQUIP_1);
             EXPECT_EQ(Get(store, kWeaponB).STORAGE_TYPE(), Slot::EQUIP_2);
             EXPECT_EQ(Get(store, kWeaponB).STORAGE_TARGET_UNIQUE_ID(), kHero);
             const ItemInstanceManager& items = *store.GetManager<ItemInstanceManager>();
             EXPECT_EQ(items.GetEquipWeapon(kHero, Slot::EQUIP_2), &Get(store, kWeaponB));
             // Preset 3 was not filled, and the lookup falls back on the weapon of preset 1. That
             // fits the later row that asks for A in preset 3 and gets ALREADY_EQUIP_ITEM,
             // although A has no EQUIP_3 bit.
             EXPECT_EQ(items.GetEquipWeapon(kHero, Slot::EQUIP_3), &Get(store, kWeaponA)) << "preset 1 stands in";
             const std::vector<std::string> listID = UpdatedIds(answer, Body::ITEM_UPDATE);
             // A changed too, by losing a preset, so the item section has to name it as well as B.
             EXPECT_NE(std::find(listID.begin(), listID.end(), std::to_string(kWeaponA)), listID.end());
             EXPECT_NE(std::find(listID.begin(), listID.end(), std::to_string(kWeaponB)), listID.end());
           }},
          {"a costume into the costume slot", Armoury, Equip(kHero, kCostume, Slot::COSTUME), Result::SUCCESS,
           listAnswer,
           [](const json::NodePtr&, BaseDataBase& store) {
             EXPECT_EQ(store.GetManager<ItemInstanceManager>()->GetEquipWeapon(kHero, Slot::COSTUME),
                       &Get(store, kCostume));
           }},
          {"the preset-1 weapon standing in for preset 3",
           Armoury,
           Equip(kHero, kWeaponA, Slot::EQUIP_3),
           Result::ALREADY_EQUIP_ITEM,
           {},
           {}},
          {"already held in that preset",
           Armoury,
           Equip(kHero, kWeaponA, Slot::EQUIP_2),
           Result::ALREADY_EQUIP_ITEM,
           {},
           {}},
          {"unknown hero", Armoury, Equip(99, kWeaponB, Slot::EQUIP_2), Result::UNKNOWN_CHARACTER, {}, {}},
          {"unknown item", Armoury, Equip(kHero, 99, Slot::EQUIP_2), Result::UNKNOWN_ITEM, {}, {}},
          {"another hero's weapon", Armoury, Equip(kHero, kOtherWeapon, Slot::EQUIP_2), Result::UNKNOWN_ITEM, {}, {}},
          {"a weapon the table lists under both heroes, onto the second",
           Armoury,
           Equip(kOtherHero, kWeaponB, Slot::EQUIP_2),
           Result::UNKNOWN_ITEM,
           {},
           {}},
          {"a weapon in the costume slot",
           Armoury,
           Equip(kHero, kWeaponB, Slot::COSTUME),
           Result::UNKNOWN_ITEM,
           {},
           {}},
          {"a costume in a preset", Armoury, Equip(kHero, kCostume, Slot::EQUIP_2), Result::UNKNOWN_ITEM, {}, {}},
          {"a currency as weapon",
           Wallet(1, 0, 5, 5),
           Equip(kHero, kGold, Slot::EQUIP_2),
           Result::UNKNOWN_ITEM,
           {},
           {}},
          {"two presets at once",
           Armoury,
           Equip(kHero, kWeaponB, Slot::EQUIP_2 | Slot::EQUIP_3),
           Result::UNKNOWN_ITEM,
           {},
           {}},
          {"no slot", Armoury, Equip(kHero, kWeaponB, Slot::INVENTORY), Result::UNKNOWN_ITEM, {}, {}},
          {"a bit past the named ones",
           Armoury,
           Equip(kHero, kWeaponB, static_cast<Slot>(2048)),
           Result::UNKNOWN_ITEM,
           {},
           {}},
          {"a negative slot", Armoury, Equip(kHero, kWeaponB, static_cast<Slot>(-1)), Result::UNKNOWN_ITEM, {}, {}},
      });
}

TEST_F(WeaponRequestsTest, LevelUpClimbsTheNormalThenTheSuperCurve) {
  const std::vector<Body> listAnswer = {Body::ITEM_UPDATE};
  RunRows(
      Msg::WEAPON_LEVELUP,
      {
          {"five asked, two below the cap: two gained and paid in both items", Wallet(3, 0, 10, 10),
           LevelUp(kWeaponA, 5), Result::SUCCESS, listAnswer,
           [](const json::NodePtr&, BaseDataBase& store) {
             // From level 3 the cap of 5 leaves 2 of the 5 levels asked for. Only those 2 are
             // charged, at one gold and one ore each: 10 - 2 = 8 of both.
             EXPECT_EQ(Get(store, kWeaponA).ITEM_LEVEL(), 5);
             EXPECT_EQ(Count(store, "GOLD"), 8);
             EXPECT_EQ(Count(store, "ORE"), 8);
           }},
          {"as many as the shorter item covers", Wallet(1, 0, 10, 2), LevelUp(kWeaponA, 4), Result::SUCCESS, listAnswer,
           [](const json::NodePtr&, BaseDataBase& store) {
             // The cap would allow all 4 levels and the gold would pay for them, but 2 ore cover
             // just 2 levels. The request is cut down to 1 + 2 = 3 instead of being refused; a
             // short stock is an error once it does not cover even one level.
             EXPECT_EQ(Get(store, kWeaponA).ITEM_LEVEL(), 3);
             EXPECT_EQ(Count(store, "GOLD"), 8);
             EXPECT_EQ(Count(store, "ORE"), 0);
           }},
          {"after a super upgrade, past the normal cap on the super curve", Wallet(5, 1, 10, 0), LevelUp(kWeaponA, 2),
           Result::SUCCESS, listAnswer,
           [](const json::NodePtr&, BaseDataBase& store) {
             // Level 5 is the normal cap, but super level 1 moves the weapon to the curve with cap
             // 8. Two levels cost 2 gold each, 10 - 4 = 6, and the empty ore stock does not
             // matter.
             EXPECT_EQ(Get(store, kWeaponA).ITEM_LEVEL(), 7);
             EXPECT_EQ(Count(store, "GOLD"), 6);
             EXPECT_EQ(Get(store, kWeaponA).SUPER_LEVEL(), 1);
           }},
          {"at the normal cap without super upgrade",
           Wallet(5, 0, 10, 10),
           LevelUp(kWeaponA, 1),
           Result::UPGRADE_MAX,
           {},
           {}},
          {"at the super cap", Wallet(8, 1, 10, 10), LevelUp(kWeaponA, 1), Result::UPGRADE_MAX, {}, {}},
          {"not even one level affordable", Wallet(1, 0, 10, 0), LevelUp(kWeaponA, 1), Result::UPGRADE_ERROR, {}, {}},
          {"no cost row at all", Wallet(1, 0, 10, 10), LevelUp(kWeaponB, 1), Result::UPGRADE_ERROR, {}, {}},
          {"zero levels", Wallet(3, 0, 10, 10), LevelUp(kWeaponA, 0), Result::UPGRADE_ERROR, {}, {}},
          {"a negative count never lowers the level",
           Wallet(3, 0, 10, 10),
           LevelUp(kWeaponA, -2),
           Result::UPGRADE_ERROR,
           {},
           {}},
          {"unknown item", Wallet(1, 0, 10, 10), LevelUp(99, 1), Result::UNKNOWN_ITEM, {}, {}},
      });
}

TEST_F(WeaponRequestsTest, SuperUpgradeChecksThePriceFirstAndKeepsTheLevel) {
  // The second row fails both checks, with 2 stones against a price of 3 and a weapon already
  // upgraded, and must report the price. With 5 stones the upgraded weapon comes back as
  // ALREADY_SUPER_LEVEL, which pins down the order of the two checks.
  RunRows(Msg::WEAPON_SUPER_UPGRADE,
          {
              {"paid once, level kept",
               Wallet(4, 0, 0, 0, 5),
               Super(kWeaponA),
               Result::SUCCESS,
               {Body::ITEM_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // Three of the 5 stones are spent, and the level stays 4: the super upgrade works
                 // below the normal cap of 5 and resets nothing.
                 EXPECT_EQ(Get(store, kWeaponA).SUPER_LEVEL(), 1);
                 EXPECT_EQ(Get(store, kWeaponA).ITEM_LEVEL(), 4);
                 EXPECT_EQ(Count(store, "STONE"), 2);
               }},
              {"already upgraded and short of the price",
               Wallet(4, 1, 0, 0, 2),
               Super(kWeaponA),
               Result::NOT_ENOUGH_ITEM,
               {},
               {}},
              {"already upgraded", Wallet(4, 1, 0, 0, 5), Super(kWeaponA), Result::ALREADY_SUPER_LEVEL, {}, {}},
              {"unknown item", Wallet(4, 0, 0, 0, 5), Super(99), Result::UNKNOWN_ITEM, {}, {}},
          });
}

}  // namespace
