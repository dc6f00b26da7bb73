// The questions the battle asks the game: where the running stage is, what a weapon set's bonus
// is worth, and which guild artifacts the player has.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game/GameInstall.h"
#include "battle/BattleHost.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/StatType.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "platform/json/Json.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

// Installs the game wiring over small in-memory tables, then puts questions to the host that
// battle_host::Get() returns. Selection lives in GameManager, the player and guild in UserManager,
// and the host's answers change as the tests change that shared state between calls. A question
// with no answer comes back as an empty optional or a null table, and the tests check those cases
// beside the filled ones. The ids in the tables and in the JSON answers must agree: stage (1, 2)
// is the campaign one, stage (3000, 4) the raid one, and the player is user 7.
constexpr const char* kStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":2,"LEVEL_MIN":1,"LEVEL_MAX":500},)"
                                R"({"EPISODE_ID":3000,"ACT_ID":4,"LEVEL_MIN":1,"LEVEL_MAX":1}]})";

// Two steps: two pieces add attack, three add health.
constexpr const char* kSets = R"({
  "SET_A":[{"STAT_NAME":"ATTACK_PER","SET_INDEX":2,"SEED":1,"CORRECTION":0.5},
           {"STAT_NAME":"HP_PER","SET_INDEX":3,"SEED":2,"CORRECTION":1}],
  "SET_THREE":[{"STAT_NAME":"HP_PER","SET_INDEX":3,"SEED":1,"CORRECTION":1}]})";

// INDEX is what ties this row to a guild's raid: a guild raid with INDEX 1 belongs to stage (3000,
// 4) and MON_RAID_BOSS, one with INDEX 2 does not.
constexpr const char* kRaids =
    R"({"GUILD_RAID":[{"INDEX":1,"EPISODE_ID":3000,"ACT_ID":4,"BOSS_TEMPLATE":"MON_RAID_BOSS"}]})";

class BattleHostTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    InstallGame();
    // The three tables must be in place before the tests select a stage, build a set table or ask
    // about a raid, since all of those look their rows up here.
    LoadTables({{"STAGE_TEMPLATE", kStages}, {"SET_ITEM_TEMPLATE", kSets}, {"GUILD_TEMPLATE", kRaids}});
    m_pHost = battle_host::Get();
    ASSERT_NE(m_pHost, nullptr);
  }

  // The player with one progress record of the (1, 2) stage.
  static void MakePlayer(int32_t nCurrentStage) {
    // The id has to be set before GetSelf() is used, and it must stay 7: the guild answers below
    // list the player as the member with ID 7.
    UserManager::Instance()->SELF_USER_ID(7);
    StageInstanceManager* pStages = UserManager::Instance()->GetSelf()->GetManager<StageInstanceManager>();
    ASSERT_NE(
        pStages->ReadData(R"({"ID": 12, "EPISODE": 1, "ACT": 2, "STAGE": )" + std::to_string(nCurrentStage) + "}"),
        nullptr);
  }
  // A failed assertion leaves only this helper, not the calling test, so a stage missing from
  // kStages shows up as this failure plus whatever follows from it.
  static void Select(int32_t nEpisode, int32_t nAct) {
    const StageTemplateData* pStage = StageManager::Instance()->GetStage(nEpisode, nAct);
    ASSERT_NE(pStage, nullptr);
    GameManager::Instance()->SELECT_STAGE(pStage);
  }

  IBattleHost* m_pHost = nullptr;
};

// The stage is selected before the progress record exists, so the last call shows that the level
// is looked up when asked, not fixed at selection. EPISODE and ACT come from the selection, STAGE
// from the record.
TEST_F(BattleHostTest, AStageMonsterTakesThePlayersProgressInTheSelectedStage) {
  EXPECT_FALSE(m_pHost->GetStageLevel(false)) << "no stage selected";
  Select(1, 2);
  EXPECT_FALSE(m_pHost->GetStageLevel(false)) << "no progress record yet";

  MakePlayer(40);
  const std::optional<stStageLevel> level = m_pHost->GetStageLevel(false);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->STAGE, 40);
  EXPECT_EQ(level->ACT, 2);
  EXPECT_EQ(level->EPISODE, 1);
}

TEST_F(BattleHostTest, ARaidBossIsLevelOneOfTheSelectedRaidStage) {
  EXPECT_FALSE(m_pHost->GetStageLevel(true)) << "no raid selected";
  // Progress of 40 is planted in the (1, 2) stage so that a host reading it for a raid boss would
  // answer 40 instead of 1.
  MakePlayer(40);
  Select(3000, 4);
  const std::optional<stStageLevel> level = m_pHost->GetStageLevel(true);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->STAGE, 1) << "the player's campaign progress does not count";
  EXPECT_EQ(level->ACT, 4);
  EXPECT_EQ(level->EPISODE, 3000);
}

// SET_INDEX works as a threshold on the number of pieces worn. SET_THREE with two pieces reaches
// no step, and the host then answers null, the same as for an unknown set, not an empty table.
TEST_F(BattleHostTest, EveryReachedSetStepAddsItsRowsAtTheMeanOfItsBestPieces) {
  struct stCase {
    const char* m_pSet;
    int32_t m_nCount;
    std::vector<int32_t> m_listLevel;
    // Whether a table is expected at all; when false, the two factor values are not looked at.
    bool m_bTable;
    double m_dAttack;
    double m_dHP;
  };
  const std::vector<stCase> listCase = {
      // Step 2 takes the best two (10 + 7) / 2 = 8 rounded down, step 3 all three: 7.
      {"SET_A", 3, {4, 10, 7}, true, 1 * 0.5 * 8, 2 * 1 * 7},
      {"SET_A", 2, {10, 7}, true, 1 * 0.5 * 8, 0},
      {"SET_A", 1, {10}, false, 0, 0},
      {"SET_THREE", 2, {10, 7}, false, 0, 0},
      {"NO_SUCH_SET", 3, {10, 7, 4}, false, 0, 0},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(std::string(c.m_pSet) + " x" + std::to_string(c.m_nCount));
    const auto pTable = m_pHost->MakeSetFactorTable(c.m_pSet, c.m_nCount, c.m_listLevel);
    ASSERT_EQ(pTable != nullptr, c.m_bTable);
    if (!pTable) continue;
    // Each factor is SEED * CORRECTION * mean level. With three pieces of SET_A that is 1 * 0.5 *
    // 8 = 4 attack and 2 * 1 * 7 = 14 health; with two pieces the health step is not reached and
    // its factor reads 0.
    EXPECT_DOUBLE_EQ(pTable->GetFactorData(eStatType::ATTACK_PER), c.m_dAttack);
    EXPECT_DOUBLE_EQ(pTable->GetFactorData(eStatType::HP_PER), c.m_dHP);
  }
}

TEST_F(BattleHostTest, OnlyAMembersGuildLendsItsArtifacts) {
  MakePlayer(1);
  EXPECT_FALSE(m_pHost->GetGuildArtifacts());
  auto* pModel = UserManager::Instance()->GetSelf()->GetManager<GuildInstanceManager>();
  ASSERT_NE(pModel, nullptr);
  pModel->ParseGuildUpdate(json::Parse(R"({"ID": 8, "ARTIFACT": [{"ID": 1, "ITEM_TKEY": "A", "LEVEL": 3},
      {"ID": 2, "ITEM_TKEY": "B", "LEVEL": 1}], "MEMBER": [{"ID": 7, "STATUS": 1, "GUILD_ID": 8}]})")
                               .m_Node,
                           false);
  EXPECT_FALSE(m_pHost->GetGuildArtifacts()) << "an applicant";
  // Raising the same member from STATUS 1 to 2 is enough: the guild and its artifacts were already
  // stored by the update above, so they need not be sent again.
  pModel->ParseSelfMember(json::Parse(R"({"ID": 7, "STATUS": 2, "GUILD_ID": 8})").m_Node);
  const auto listArtifact = m_pHost->GetGuildArtifacts();
  ASSERT_TRUE(listArtifact);
  EXPECT_EQ(*listArtifact, (std::vector<std::pair<std::string, int32_t>>{{"A", 3}, {"B", 1}}));
}

// The boss of the selected raid stage starts at the rest its guild's raid of that index holds.
TEST_F(BattleHostTest, ARaidBossStartsAtTheRestOfItsGuildsRaid) {
  MakePlayer(1);
  Select(3000, 4);
  EXPECT_FALSE(m_pHost->GetRaidBossRestHP("MON_RAID_BOSS")) << "no guild";
  auto* pModel = UserManager::Instance()->GetSelf()->GetManager<GuildInstanceManager>();
  // Sends guild 8 with one raid and the player as a full member, so successive calls differ only
  // in the raid.
  auto fnGuild = [&](const std::string& strRaid) {
    pModel->ParseGuildUpdate(
        json::Parse(R"({"ID": 8, "RAID": [)" + strRaid + R"(], "MEMBER": [{"ID": 7, "STATUS": 2, "GUILD_ID": 8}]})")
            .m_Node,
        true);
  };
  // INDEX 2 matches no row of kRaids, so the host must answer empty even though this raid holds a
  // rest of 0.3.
  fnGuild(R"({"ID": 30, "INDEX": 2, "STATUS": 2, "REST_HP": 0.3})");
  EXPECT_FALSE(m_pHost->GetRaidBossRestHP("MON_RAID_BOSS")) << "the guild has another raid only: full HP";
  fnGuild(R"({"ID": 30, "INDEX": 1, "STATUS": 2, "REST_HP": 0.456})");
  const std::optional<double> dRest = m_pHost->GetRaidBossRestHP("MON_RAID_BOSS");
  ASSERT_TRUE(dRest);
  EXPECT_NEAR(*dRest, 0.456, 1e-6);
  EXPECT_FALSE(m_pHost->GetRaidBossRestHP("MON_OTHER")) << "not the raid's boss";
  fnGuild(R"({"ID": 30, "INDEX": 1, "STATUS": 2, "REST_HP": 7})");
  // Comparing the optional itself also fails on an empty answer, so this checks both that there is
  // a rest and that 7 became 1.0.
  EXPECT_EQ(m_pHost->GetRaidBossRestHP("MON_RAID_BOSS"), 1.0) << "a stored rest above full is held to full";
  // The guild still holds its raid of INDEX 1; only the selection changes, which shows that the
  // selected stage decides first.
  Select(1, 2);
  EXPECT_FALSE(m_pHost->GetRaidBossRestHP("MON_RAID_BOSS")) << "not a raid stage";
}

}  // namespace
