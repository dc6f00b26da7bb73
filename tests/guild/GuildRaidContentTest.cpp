// The game's own raid tables, as the build packs them: every raid row leads to a stage of its own
// with a join cost and participation rewards, a boss phase holding the row's boss, an unlock
// condition, a mission set and the texts the raid screens show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/ui/StringTableManager.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterTemplateData.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "guild/GuildTemplateManager.h"
#include "missions/MissionTemplateManager.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageManager.h"
#include "support/PackedContent.h"

namespace {

// A fatal failure in SetUp keeps the test body from running, so the tests below can take the
// packed tables as loaded.
class GuildRaidContentTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ASSERT_TRUE(LoadPackedGameData());
  }
  // A key has a text only if the lookup gives back something other than the key. The empty key is
  // refused first, so an unset name or description in a row counts as having no text.
  static bool HasString(const std::string& strKey) {
    return !strKey.empty() && StringTableManager::Instance()->GetString(strKey) != strKey;
  }
  // Gives one type per package in list order, so comparing the result checks number, order and
  // kind at once. A package whose item is unknown still adds an entry, the zero value of the enum,
  // which keeps later entries in their places. The count check is an EXPECT because gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  static std::vector<eItemType> ItemTypes(const StageTemplateData::RewardList& listPackage) {
    std::vector<eItemType> listType;
    for (const RewardPackageTemplate* pPackage : listPackage) {
      const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(pPackage->ITEM_TKEY());
      listType.push_back(pItem ? pItem->ITEM_TYPE() : eItemType{});
      EXPECT_GT(pPackage->GetItemCount(1), 0) << pPackage->KEY();
    }
    return listType;
  }
};

TEST_F(GuildRaidContentTest, EveryRaidRowLeadsToItsOwnStageBossConditionAndTexts) {
  const GuildTemplateManager* pGuild = GuildTemplateManager::Instance();
  const StageManager* pStages = StageManager::Instance();
  const PhaseTemplateManager* pPhases = PhaseTemplateManager::Instance();
  const MissionTemplateManager* pMissions = MissionTemplateManager::Instance();
  // Each line the fixture has logged becomes a failure of its own, so a load with complaints fails
  // even if the rows below look right.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;

  // Collects episode and act of every row in table order. An empty table would pass the loop
  // without a single check; only the comparison after the loop catches that, along with an extra
  // row or two rows sharing a stage.
  std::vector<std::pair<int32_t, int32_t>> listStage;
  for (const auto& [nIndex, info] : pGuild->DIC_GUILD_RAID_INFO()) {
    SCOPED_TRACE(nIndex);
    listStage.emplace_back(info.EPISODE_ID, info.ACT_ID);
    const StageTemplateData* pStage = pStages->GetStage(info.EPISODE_ID, info.ACT_ID);
    ASSERT_NE(pStage, nullptr);
    EXPECT_EQ(pStage->TEAM_INSTANCE_TYPE(), 500);
    EXPECT_EQ(pStage->JOIN_COST_ITEM_TKEY(), "GOLD");
    EXPECT_EQ(pStage->JOIN_COST_ITEM_COUNT(), 100);
    EXPECT_EQ(ItemTypes(pStage->LIST_REWARD_PACKAGE()),
              (std::vector<eItemType>{eItemType::ITEM_TYPE_GUILD_SCROLL_OF_HONOR, eItemType::ITEM_TYPE_GUILD_EXP}));
    EXPECT_EQ(ItemTypes(pStage->LIST_CLEAR_REWARD_PACKAGE()),
              std::vector<eItemType>{eItemType::ITEM_TYPE_GUILD_ANCIENT_TABLET});

    // The boss phase holds the row's boss, a raid boss.
    const PhaseTemplateData* pPhase = pPhases->GetStagePhaseTemplate(pStage->SPAWN_KEY(), 1);
    ASSERT_NE(pPhase, nullptr);
    // Exactly one entry in the phase's first list, so the boss stands alone and front() below has
    // an element to read.
    ASSERT_EQ(pPhase->GetPhaseInfoCount(0), 1);
    EXPECT_EQ(pPhase->GetListPhaseInfo(0)->front().PREFAB_KEY, info.BOSS_TEMPLATE);
    const CharacterTemplateData* pBoss = CharacterManager::Instance()->GetTemplate(info.BOSS_TEMPLATE);
    ASSERT_NE(pBoss, nullptr);
    EXPECT_EQ(static_cast<int32_t>(pBoss->CHARACTER_TYPE()), 400);
    EXPECT_EQ(pBoss->AI_TYPE(), eAIType::RAID_AI);
    EXPECT_TRUE(HasString(pBoss->NAME()));
    EXPECT_TRUE(HasString(pBoss->DESC_2()));

    const MissionConditionData* pCondition = pMissions->GetMissionConditionData(info.CONDITION_KEY);
    ASSERT_NE(pCondition, nullptr);
    EXPECT_EQ(pCondition->CONDITION_TYPE(), eMissionConditionType::GUILD_LEVEL);
    EXPECT_EQ(pCondition->RANK_ENHANCE_LEVEL(), 1);
    EXPECT_TRUE(HasString(info.CONDITION_DESC));
  }
  EXPECT_EQ(listStage, (std::vector<std::pair<int32_t, int32_t>>{{8000, 1}, {8000, 2}}));
  EXPECT_TRUE(HasString("STRING_RESEARCH_TARGET"));
}

// Follows the keys from the set to its only static mission, on to step (1, 1) and from there to
// the condition with the count. Each link is asserted because the next one reads through it. The
// raid screen tests rely on the same thirty, for example in their 12/30 gauge.
TEST_F(GuildRaidContentTest, TheFirstRaidMissionSetAsksForThirtyKills) {
  const MissionTemplateManager* pMissions = MissionTemplateManager::Instance();
  const MissionInfoData* pInfo = pMissions->GetMissionInfoData(eMissionInfoType::RAID_1);
  ASSERT_NE(pInfo, nullptr);
  ASSERT_EQ(pInfo->LIST_STATIC_MISSION.size(), 1u);
  const MissionTemplateData* pTemplate = pMissions->GetMissionTemplateData(pInfo->LIST_STATIC_MISSION.front());
  ASSERT_NE(pTemplate, nullptr);
  const stMissionTemplateData* pStep = pTemplate->FindMissionTemplateData(1, 1);
  ASSERT_NE(pStep, nullptr);
  EXPECT_TRUE(HasString(pStep->DESC));
  const MissionConditionData* pCondition = pMissions->GetMissionConditionData(pStep->MISSION_CONDITION_KEY);
  ASSERT_NE(pCondition, nullptr);
  EXPECT_EQ(pCondition->CONDITION_TYPE(), eMissionConditionType::MONSTER_KILL_TOTAL);
  EXPECT_EQ(pCondition->COUNT(), 30);
}

}  // namespace
