// The growth requests of the local game server against the game's own tables, as the build packs
// them: a hero is bought, levelled, enhanced, given a skill level and a soul-stone step.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "battle/SkillInstanceManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "growth/CharacterPacketHandlers.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"
#include "support/PackedContent.h"

#ifdef VORNA_PACKED_CONTENT_DIR
namespace {

using Msg = ePacketMessageType;
using Result = ePacketResult;

// Sends growth requests to a server that uses the packed tables, so prices and limits come from
// the content and a change there can fail these tests. Each test prepares its items directly in
// the store, then keeps pointers to the hero's records and reads them again after each request.
class GrowthContentRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no request runs against tables
    // that did not load.
    ASSERT_TRUE(LoadPackedGameData());
    RegisterBattleInstanceTypes();
    PacketHandlerRegistry::AddList(GetCharacterPacketHandlers());
    MakeServer(true);
  }
  // Returns a value, which rules out ASSERT here. A null answer is recorded as a failure and
  // mapped to UNSERVED_REQUEST, so ResultOf is not called on it.
  Result Request(Msg eType, const std::string& strBody) {
    const json::NodePtr answer = Send(eType, json::Parse(strBody).m_Node);
    EXPECT_TRUE(answer) << strBody;
    return answer ? ResultOf(answer) : Result::UNSERVED_REQUEST;
  }
};

// One hero goes through all the steps, and the later requests need the id that the purchase
// created.
TEST_F(GrowthContentRequestsTest, AHeroIsBoughtAndGrownWithTheGamesTables) {
  ItemInstanceManager& items = *Store().GetManager<ItemInstanceManager>();
  // Exactly the hero's price: the count is 0 after the purchase.
  ASSERT_TRUE(items.IncreaseItem("CASH", 300));
  ASSERT_TRUE(items.IncreaseItem("GOLD", 1e9));
  ASSERT_TRUE(items.IncreaseItem("MATERIAL_FEED", 999));

  // Not unlocked by its condition yet, so it sells for its price.
  ASSERT_EQ(Request(Msg::CHARACTER_GET, R"({"STRING_DATA_1":{"STRING":"CHAR_RAUL"}})"), Result::SUCCESS);
  const CharacterInstanceData* pHero =
      Store().GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view("CHAR_RAUL"));
  ASSERT_NE(pHero, nullptr);
  EXPECT_EQ(items.GetItemCount("CASH"), 0);
  // The purchase also brings the hero's first weapon, already equipped in the first slot.
  const ItemInstanceData* pWeapon = items.GetEquipWeapon(pHero->UNIQUE_ID(), eItemStorageType::EQUIP_1);
  ASSERT_NE(pWeapon, nullptr);
  EXPECT_EQ(pWeapon->TEMPLATE_KEY(), "WEAPON_RAUL_1");

  // A JSON member without the outer braces, so each request can add its own members after it.
  const std::string strId = R"("LONG_DATA_1":{"LONG":)" + std::to_string(pHero->UNIQUE_ID()) + "}";
  // INT_DATA_1 is the number of levels to gain, not the level to reach: 5 takes the hero from 1 to
  // 6.
  EXPECT_EQ(Request(Msg::CHARACTER_LEVEL_UP, "{" + strId + R"(,"INT_DATA_1":{"INT":5}})"), Result::SUCCESS);
  EXPECT_EQ(Request(Msg::DEATH_ENHANCE_AND_RANKUP, "{" + strId + "}"), Result::SUCCESS);
  // GetComponent returns the base type. A component of another type would make the cast null,
  // which the assertion below catches.
  const auto* pEnhance =
      dynamic_cast<CharacterEnhanceComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
  ASSERT_NE(pEnhance, nullptr);
  EXPECT_EQ(pEnhance->ENHANCE(), 1) << "the first enhance of rank 1";
  EXPECT_EQ(
      Request(Msg::SKILL_LEVEL_UP, "{" + strId + R"(,"STRING_DATA_1":{"STRING":"RAUL_S_1"},"INT_DATA_1":{"INT":1}})"),
      Result::SUCCESS);
  EXPECT_EQ(Request(Msg::SOUL_STONE_LEVELUP, "{" + strId + R"(,"STRING_DATA_1":{"STRING":"ITEM_SOUL_RAUL_1"}})"),
            Result::SUCCESS);

  const auto* pLevel =
      dynamic_cast<CharacterLevelComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
  ASSERT_NE(pLevel, nullptr);
  // Read after all the requests, so it also shows that the enhance, skill and soul-stone steps
  // leave the level alone.
  EXPECT_EQ(pLevel->LEVEL(), 6);
  const SkillInstanceData* pSkill =
      Store().GetManager<SkillInstanceManager>()->GetSkill(pHero->UNIQUE_ID(), "RAUL_S_1");
  ASSERT_NE(pSkill, nullptr);
  EXPECT_EQ(pSkill->SKILL_LEVEL(), 1);
  // Opening the soul stone puts one piece of it into the item store.
  EXPECT_EQ(items.GetItemCount("ITEM_SOUL_RAUL_1"), 1);
}

TEST_F(GrowthContentRequestsTest, AHeroEnhancesTenTimesInRankOneThenRanksUpAtTheSameEnhance) {
  ItemInstanceManager& items = *Store().GetManager<ItemInstanceManager>();
  ASSERT_TRUE(items.IncreaseItem("CASH", 300));
  ASSERT_TRUE(items.IncreaseItem("GOLD", 1e9));
  ASSERT_TRUE(items.IncreaseItem("MATERIAL_FEED", 9999));
  ASSERT_EQ(Request(Msg::CHARACTER_GET, R"({"STRING_DATA_1":{"STRING":"CHAR_RAUL"}})"), Result::SUCCESS);
  const CharacterInstanceData* pHero =
      Store().GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view("CHAR_RAUL"));
  ASSERT_NE(pHero, nullptr);
  // Fetched once and read after every request, which works because the requests change these
  // components in place.
  const auto* pEnhance =
      dynamic_cast<CharacterEnhanceComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
  const auto* pRank =
      dynamic_cast<CharacterRankComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_RANK));
  ASSERT_TRUE(pEnhance && pRank);
  const std::string strBody = R"({"LONG_DATA_1":{"LONG":)" + std::to_string(pHero->UNIQUE_ID()) + "}}";
  // The same body is sent each time; the hero's state decides what it does. Ten requests raise the
  // enhance from 0 to 10 while the rank stays 1.
  for (int n = 1; n <= 10; ++n) {
    ASSERT_EQ(Request(Msg::DEATH_ENHANCE_AND_RANKUP, strBody), Result::SUCCESS) << n;
    EXPECT_EQ(pEnhance->ENHANCE(), n);
    EXPECT_EQ(pRank->RANK(), 1);
  }
  // The rank-up asks for soul stones as well.
  EXPECT_EQ(Request(Msg::DEATH_ENHANCE_AND_RANKUP, strBody), Result::NOT_ENOUGH_ITEM);
  ASSERT_TRUE(items.IncreaseItem("ITEM_SOUL_RAUL_1", 10));
  // At enhance 10 the request raises the rank and leaves the enhance at 10. The next one continues
  // with 11 in rank 2, so the count does not restart.
  ASSERT_EQ(Request(Msg::DEATH_ENHANCE_AND_RANKUP, strBody), Result::SUCCESS);
  EXPECT_EQ(pEnhance->ENHANCE(), 10);
  EXPECT_EQ(pRank->RANK(), 2);
  ASSERT_EQ(Request(Msg::DEATH_ENHANCE_AND_RANKUP, strBody), Result::SUCCESS);
  EXPECT_EQ(pEnhance->ENHANCE(), 11);
  EXPECT_EQ(pRank->RANK(), 2);
}

TEST_F(GrowthContentRequestsTest, RachelsFirstSoulStoneOpensThenClimbsTwoRanksOfTenSteps) {
  ItemInstanceManager& items = *Store().GetManager<ItemInstanceManager>();
  ASSERT_TRUE(items.IncreaseItem("GOLD", 1e9));
  // Adds the hero straight to the store without a purchase, so this test needs no CASH.
  const CharacterInstanceData* pHero = Store().GetManager<CharacterInstanceManager>()->AddCharacter(
      CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate("CHAR_RACHEL")));
  ASSERT_NE(pHero, nullptr);
  const std::string strId = R"("LONG_DATA_1":{"LONG":)" + std::to_string(pHero->UNIQUE_ID()) + "}";
  const std::string strStep = "{" + strId + R"(,"STRING_DATA_1":{"STRING":"ITEM_SOUL_RACHEL_1"}})";
  // Opening asks for gold only; every later step asks for rebirth stones too.
  ASSERT_EQ(Request(Msg::SOUL_STONE_LEVELUP, strStep), Result::SUCCESS);
  // Looked up after the opening request, which is what creates the record. The pointer then serves
  // all the later steps.
  const ItemInstanceData* pStone = items.GetItem(std::string_view("ITEM_SOUL_RACHEL_1"));
  ASSERT_NE(pStone, nullptr);
  EXPECT_EQ(pStone->ITEM_LEVEL(), 1);
  EXPECT_EQ(Request(Msg::SOUL_STONE_LEVELUP, strStep), Result::NOT_ENOUGH_ITEM);
  ASSERT_TRUE(items.IncreaseItem("REBIRTH_STONE", 1000));
  // The expected pairs of ITEM_LEVEL and SUPER_LEVEL, one per request: 2 to 10 at rank 0, then
  // (10, 1), where only the rank moves, then 11 to 20 at rank 1. That is 9 + 1 + 10 = 20 steps
  // after the opening.
  const std::vector<std::pair<int32_t, int32_t>> listExpected = [] {
    std::vector<std::pair<int32_t, int32_t>> list;
    for (int32_t n = 2; n <= 10; ++n) list.emplace_back(n, 0);
    list.emplace_back(10, 1);
    for (int32_t n = 11; n <= 20; ++n) list.emplace_back(n, 1);
    return list;
  }();
  for (const auto& [nEnhance, nRank] : listExpected) {
    ASSERT_EQ(Request(Msg::SOUL_STONE_LEVELUP, strStep), Result::SUCCESS) << nEnhance << "/" << nRank;
    EXPECT_EQ(pStone->ITEM_LEVEL(), nEnhance);
    EXPECT_EQ(pStone->SUPER_LEVEL(), nRank);
  }
  // Accepts any refusal, and the level below must still be 20.
  EXPECT_NE(Request(Msg::SOUL_STONE_LEVELUP, strStep), Result::SUCCESS) << "no step after the last";
  EXPECT_EQ(pStone->ITEM_LEVEL(), 20);
}

}  // namespace
#endif
