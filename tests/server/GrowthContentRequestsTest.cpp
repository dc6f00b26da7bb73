// The growth requests of the local game server against the game's own tables, as the build packs
// them: a hero is bought, levelled, enhanced, given a skill level and a soul-stone step.

#include <gtest/gtest.h>

#include <string>

#include "battle/BattleRegistration.h"
#include "battle/SkillInstanceManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "growth/CharacterPacketHandlers.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"
#include "support/PackedContent.h"

#ifdef VORNA_PACKED_CONTENT_DIR
namespace {

using Msg = ePacketMessageType;
using Result = ePacketResult;

class GrowthContentRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    ASSERT_TRUE(LoadPackedGameData());
    RegisterBattleInstanceTypes();
    PacketHandlerRegistry::AddList(GetCharacterPacketHandlers());
    MakeServer(true);
  }
  Result Request(Msg eType, const std::string& strBody) {
    const json::NodePtr answer = Send(eType, json::Parse(strBody).m_Node);
    EXPECT_TRUE(answer) << strBody;
    return answer ? ResultOf(answer) : Result::UNSERVED_REQUEST;
  }
};

TEST_F(GrowthContentRequestsTest, AHeroIsBoughtAndGrownWithTheGamesTables) {
  ItemInstanceManager& items = *Store().GetManager<ItemInstanceManager>();
  ASSERT_TRUE(items.IncreaseItem("CASH", 300));
  ASSERT_TRUE(items.IncreaseItem("GOLD", 1e9));
  ASSERT_TRUE(items.IncreaseItem("MATERIAL_FEED", 999));

  // Not unlocked by its condition yet, so it sells for its price.
  ASSERT_EQ(Request(Msg::CHARACTER_GET, R"({"STRING_DATA_1":{"STRING":"CHAR_RAUL"}})"), Result::SUCCESS);
  const CharacterInstanceData* pHero =
      Store().GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view("CHAR_RAUL"));
  ASSERT_NE(pHero, nullptr);
  EXPECT_EQ(items.GetItemCount("CASH"), 0);
  const ItemInstanceData* pWeapon = items.GetEquipWeapon(pHero->UNIQUE_ID(), eItemStorageType::EQUIP_1);
  ASSERT_NE(pWeapon, nullptr);
  EXPECT_EQ(pWeapon->TEMPLATE_KEY(), "WEAPON_RAUL_1");

  const std::string strId = R"("LONG_DATA_1":{"LONG":)" + std::to_string(pHero->UNIQUE_ID()) + "}";
  EXPECT_EQ(Request(Msg::CHARACTER_LEVEL_UP, "{" + strId + R"(,"INT_DATA_1":{"INT":5}})"), Result::SUCCESS);
  EXPECT_EQ(Request(Msg::DEATH_ENHANCE_AND_RANKUP, "{" + strId + "}"), Result::SUCCESS);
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
  EXPECT_EQ(pLevel->LEVEL(), 6);
  const SkillInstanceData* pSkill =
      Store().GetManager<SkillInstanceManager>()->GetSkill(pHero->UNIQUE_ID(), "RAUL_S_1");
  ASSERT_NE(pSkill, nullptr);
  EXPECT_EQ(pSkill->SKILL_LEVEL(), 1);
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
  const auto* pEnhance =
      dynamic_cast<CharacterEnhanceComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
  const auto* pRank =
      dynamic_cast<CharacterRankComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_RANK));
  ASSERT_TRUE(pEnhance && pRank);
  const std::string strBody = R"({"LONG_DATA_1":{"LONG":)" + std::to_string(pHero->UNIQUE_ID()) + "}}";
  for (int n = 1; n <= 10; ++n) {
    ASSERT_EQ(Request(Msg::DEATH_ENHANCE_AND_RANKUP, strBody), Result::SUCCESS) << n;
    EXPECT_EQ(pEnhance->ENHANCE(), n);
    EXPECT_EQ(pRank->RANK(), 1);
  }
  // The rank-up asks for soul stones as well.
  EXPECT_EQ(Request(Msg::DEATH_ENHANCE_AND_RANKUP, strBody), Result::NOT_ENOUGH_ITEM);
  ASSERT_TRUE(items.IncreaseItem("ITEM_SOUL_RAUL_1", 10));
  ASSERT_EQ(Request(Msg::DEATH_ENHANCE_AND_RANKUP, strBody), Result::SUCCESS);
  EXPECT_EQ(pEnhance->ENHANCE(), 10);
  EXPECT_EQ(pRank->RANK(), 2);
  ASSERT_EQ(Request(Msg::DEATH_ENHANCE_AND_RANKUP, strBody), Result::SUCCESS);
  EXPECT_EQ(pEnhance->ENHANCE(), 11);
  EXPECT_EQ(pRank->RANK(), 2);
}

}  // namespace
#endif
