// The community server's full hit points of a raid boss against the boss the game's raid run
// makes of the same tables: the damage a member reports is held to them, so the two must agree.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game/GameInstall.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "core/GameDataManager.h"
#include "data/CalcStatType.h"
#include "data/DataFixture.h"
#include "local/community/CommunityGuildRules.h"
#include "local/community/CommunityGuilds.h"
#include "platform/device/Files.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

constexpr const char* kBossStages = R"({"GUILD_RAID":[{"EPISODE_ID":8000,"ACT_ID":1},{"EPISODE_ID":8000,"ACT_ID":3},
    {"EPISODE_ID":20,"ACT_ID":7}]})";
constexpr const char* kBossTemplates = R"({"MONSTER":{
    "BOSS_A":{"SHEET":"S_A","CHARACTER_TYPE":400},
    "BOSS_B":{"SHEET":"S_B","CHARACTER_TYPE":400},
    "BOSS_C":{"SHEET":"S_C","CHARACTER_TYPE":400}}})";
// Two curves with their requirements met, the extra enhance growth past its requirement on raid 2
// only, and a row that needs a rank the raid lacks.
constexpr const char* kBossSheets = R"({
    "S_A":[{"STAT_NAME":"ATTACK","TYPE":0,"STAT":15},
           {"STAT_NAME":"HP","TYPE":0,"STAT":400,"L_STAT_PER":0.045,"E_STAT_PER":0.3,"R_STAT_PER":0.0007,
            "REQUIRE_ENHANCE":1,"ADD_E_STAT_PER":0.2}],
    "S_B":[{"STAT_NAME":"HP","TYPE":1,"STAT":900,"L_STAT_PER":1.01,"E_STAT_PER":0.05,"R_STAT_PER":10,
            "REQUIRE_RANK":20}],
    "S_C":[{"STAT_NAME":"HP","TYPE":0,"STAT":900,"REQUIRE_RANK":21}]})";
constexpr const char* kBossRaids = R"({"GUILD_RAID":[
    {"INDEX":1,"EPISODE_ID":8000,"ACT_ID":1,"BOSS_TEMPLATE":"BOSS_A"},
    {"INDEX":2,"EPISODE_ID":8000,"ACT_ID":3,"BOSS_TEMPLATE":"BOSS_A"},
    {"INDEX":201,"EPISODE_ID":20,"ACT_ID":7,"BOSS_TEMPLATE":"BOSS_B"},
    {"INDEX":202,"EPISODE_ID":20,"ACT_ID":7,"BOSS_TEMPLATE":"BOSS_C"}]})";

class RaidBossHPTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    InstallGame();
  }

  // The boss's maximum HP in the game's raid run of the raid's stage.
  static double RunHP(int32_t nEpisode, int32_t nAct, const std::string& strBoss) {
    const StageTemplateData* pStage = StageManager::Instance()->GetStage(nEpisode, nAct);
    EXPECT_NE(pStage, nullptr) << nEpisode << "/" << nAct;
    if (!pStage) return -1;
    GameManager::Instance()->SELECT_STAGE(pStage);
    GameCharacter* pBoss =
        CharacterManager::Instance()->AddCharacter(nullptr, nullptr, strBoss, eTeamType::TEAM_2, 1, true);
    EXPECT_NE(pBoss, nullptr) << strBoss;
    return pBoss ? pBoss->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::HP, true) : -1;
  }
};

TEST_F(RaidBossHPTest, TheServersFullHPIsTheHPOfTheBossTheRaidRunMakes) {
  LoadTables({{"STAGE_TEMPLATE", kBossStages}, {"CHARACTER_TEMPLATE", kBossTemplates}, {"STAT_SHEET", kBossSheets}});
  community::CommunityGuildRules rules;
  ASSERT_TRUE(rules.LoadTable("GUILD_TEMPLATE", kBossRaids));
  ASSERT_TRUE(rules.LoadTable("CHARACTER_TEMPLATE", kBossTemplates));
  ASSERT_TRUE(rules.LoadTable("STAT_SHEET", kBossSheets));
  for (const int32_t nIndex : {1, 2, 201, 202}) {
    const community::stGuildRaidRule* pRaid = rules.Raid(nIndex);
    ASSERT_NE(pRaid, nullptr);
    const double dRun = RunHP(pRaid->m_nEpisode, pRaid->m_nAct, pRaid->m_strBoss);
    EXPECT_DOUBLE_EQ(rules.BossFullHP(*pRaid), dRun) << nIndex;
    EXPECT_EQ(dRun > 0, nIndex != 202) << nIndex;
  }
  // Raid 1's enhance is below the extra growth's requirement, raid 2's above it.
  EXPECT_LT(rules.BossFullHP(*rules.Raid(1)), rules.BossFullHP(*rules.Raid(2)));
}

// The packed content the game ships, read by both.
TEST_F(RaidBossHPTest, TheContentsRaidBossesAgreeToo) {
  std::string strGameData;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VORNA_CONTENT_DIR, error)) {
    if (entry.path().filename() == "GAME_DATA.json") strGameData = device::ReadText(entry.path().string()).value_or("");
  }
  if (strGameData.empty()) GTEST_SKIP() << "the content is not packed in this tree";
  ASSERT_TRUE(GameDataManager::Instance()->_LoadData(strGameData));
  community::CommunityGuilds guilds;
  std::string strError;
  ASSERT_TRUE(guilds.LoadGameData(strGameData, strError)) << strError;
  const std::vector<int32_t> listIndex = {1, 2, 201, 301};
  int32_t nChecked = 0;
  for (const int32_t nIndex : listIndex) {
    const community::stGuildRaidRule* pRaid = guilds.Rules().Raid(nIndex);
    if (!pRaid) continue;
    ++nChecked;
    EXPECT_GT(guilds.Rules().BossFullHP(*pRaid), 0) << nIndex << ": a boss the raid can start on";
    EXPECT_DOUBLE_EQ(guilds.Rules().BossFullHP(*pRaid), RunHP(pRaid->m_nEpisode, pRaid->m_nAct, pRaid->m_strBoss))
        << nIndex;
  }
  EXPECT_GT(nChecked, 0) << "the content has raid rows";
}

}  // namespace
