// The guild raid fight played whole on stepped time: entered as the guild raid screen enters it
// (the state change with the raid stage after an accepted join), heroes at level one against the
// boss at the guild's remaining hit points, one damage report, and the result screen on its
// answer, which may come after the 120 s limit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/StateManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterTemplateData.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildScreenFixture.h"
#include "guild/RaidState.h"
#include "guild/ui/UI_Guild_Raid_Fight.h"
#include "platform/json/Json.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/GameManager.h"
#include "stage/GameRunning.h"
#include "stage/StageManager.h"

namespace {

// The report goes to the community server, which knows no guild of the player's: every report is
// answered with a refusal.
class GuildRaidFightTest : public GuildGameFixture {
 protected:
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  static GameManager* Game() { return GameManager::Instance(); }

  // The campaign team, also kept as the raid team, and the player a member of a guild whose raid
  // of index 1 stands at that rest.
  static void JoinedGuild(double dRestHP) {
    auto* pTeams = Self()->GetManager<TeamInstanceManager>();
    const TeamInstanceData* pCampaign = pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1);
    ASSERT_NE(pCampaign, nullptr);
    if (!pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_1)) {
      auto pRaidTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_1);
      for (const int64_t lMember : pCampaign->LIST_CHARACTER()) pRaidTeam->AddCharacter(lMember);
      ASSERT_TRUE(pTeams->AddInstanceData(std::move(pRaidTeam)));
    }
    const std::string strUser = std::to_string(Self()->USER_INSTANCE().USER_ID());
    Self()->GetManager<GuildInstanceManager>()->ParseGuildUpdate(
        json::Parse(R"({"ID":8,"NAME":"Owls","RAID":[{"ID":30,"INDEX":1,"STATUS":2,"REST_HP":)" +
                    std::to_string(dRestHP) + R"(}],"MEMBER":[{"ID":)" + strUser + R"(,"STATUS":2,"GUILD_ID":8}]})")
            .m_Node,
        false);
  }
  // The answers of the damage reports: the local community server knows nothing of this guild
  // and refuses each, which opens the result screen all the same.
  void HoldReports() {
    ClientNetworkManager::Instance()->VIRTUAL_SERVER()->Register(
        ePacketMessageType::GUILD_RAID_JOIN_END, [this](ePacketMessageType, const json::NodePtr& body) {
          m_listReport.push_back(body ? body->ToString() : std::string());
        });
  }
  static void Enter() {
    const StageTemplateData* pRaid = StageManager::Instance()->GetStage(8000, 1);
    ASSERT_NE(pRaid, nullptr);
    StateManager::Instance()->ChangeState(eStateType::STATE_TYPE_RAID, {pRaid});
  }
  static bool Fighting() {
    return Game()->GetRunningType() == eGameRunningType::RAID_RUNNING && Game()->Ready() && !Game()->RAID_ANIMATION();
  }
  static std::vector<GameCharacter*> Side(eTeamType eTeam) {
    std::vector<GameCharacter*> listCharacter;
    for (Observer_Component* pObserver : ObserverManager::Instance()->GetTeamObservers(eTeam)) {
      if (pObserver && pObserver->SELF_CHARACTER()) listCharacter.push_back(pObserver->SELF_CHARACTER());
    }
    return listCharacter;
  }
  static GameCharacter* Boss() {
    for (GameCharacter* pCharacter : Side(eTeamType::TEAM_2)) {
      const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
      if (pTemplate && pTemplate->KEY() == "MON_RAID_BONE_DRAGON") return pCharacter;
    }
    return nullptr;
  }

  std::vector<std::string> m_listReport;
};

TEST_F(GuildRaidFightTest, TheFightRunsAtLevelOneAgainstTheRestOfTheBossAndReportsOnce) {
  PlayToTheStage();
  JoinedGuild(0.456);
  HoldReports();
  Enter();
  ASSERT_TRUE(PlayUntil(Fighting, 30 * 60)) << Lines();
  EXPECT_EQ(StateManager::Instance()->CURRENT_STATE()->STATE_TYPE(), eStateType::STATE_TYPE_RAID);
  EXPECT_EQ(Game()->GAME_RUNNING()->GetTeamType(), 500);
  EXPECT_NE(ShownScreen(eUIType::Pf_Ui_Guild_Raid_Stage), nullptr);
  EXPECT_LT(Game()->RAID_ELAPSED_TIME(), 0.5f) << "the entrance does not count";

  GameCharacter* pBoss = Boss();
  ASSERT_NE(pBoss, nullptr);
  EXPECT_NEAR(pBoss->CHARACTER_FACTOR().CURRENT_HP_PER(), 0.456, 1e-3);
  EXPECT_EQ(pBoss->CHARACTER_FACTOR().LEVEL(), 1);
  int nHeroes = 0;
  for (GameCharacter* pCharacter : Side(eTeamType::TEAM_1)) {
    EXPECT_TRUE(pCharacter->FORCE_LEVEL_ONE());
    EXPECT_LE(pCharacter->CHARACTER_FACTOR().LEVEL(), 1);
    ++nHeroes;
  }
  EXPECT_GT(nHeroes, 0);

  // The fight ends by a clear, a fall or the limit; its report goes out once and its answer,
  // whatever its result, opens the result screen.
  ASSERT_TRUE(PlayUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !m_listReport.empty();
      },
      30 * 150))
      << Lines();
  EXPECT_LE(Game()->RAID_ELAPSED_TIME(), GameManager::kRaidSeconds);
  EXPECT_EQ(Game()->END_RAID_DAMAGE(), Game()->RAID_DAMAGE());
  ASSERT_TRUE(PlayUntil([] { return ShownScreen(eUIType::Pf_Ui_Guild_Raid_Stage_Result) != nullptr; }, 60)) << Lines();
  EXPECT_TRUE(Game()->GAME_END());
  engine::GameObject* pResult = ShownScreen(eUIType::Pf_Ui_Guild_Raid_Stage_Result);
  const ui::Label* pJoins = ui::FindWidget<ui::Label>(*pResult, UI_Guild_Raid_Result::kTotalJoinCountLabel);
  ASSERT_NE(pJoins, nullptr);
  EXPECT_EQ(pJoins->Text(), "0") << "an answer without a self row";

  // Past the limit: nothing more is reported and the battle stays stopped behind the result.
  PlayUntil([] { return false; }, 30 * 130);
  EXPECT_EQ(m_listReport.size(), 1u) << "reported once";
  EXPECT_TRUE(Game()->GAME_END());
  EXPECT_NE(ShownScreen(eUIType::Pf_Ui_Guild_Raid_Stage_Result), nullptr);
}

// The limit counts game time: at double speed the fight takes half its game time in real time.
TEST_F(GuildRaidFightTest, AtDoubleSpeedTheFightsClockRunsTwiceAsFastAsRealTime) {
  PlayToTheStage();
  JoinedGuild(1);
  HoldReports();
  Enter();
  ASSERT_TRUE(PlayUntil(Fighting, 30 * 60)) << Lines();
  const float fStart = Game()->RAID_ELAPSED_TIME();
  engine::World().SetTimeScale(2);
  int nFrames = 0;
  while (m_listReport.empty() && nFrames < 30 * 150) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++nFrames;
  }
  ASSERT_FALSE(m_listReport.empty()) << Lines();
  const double dRealSeconds = nFrames / 30.0;
  const double dGameSeconds = static_cast<double>(Game()->RAID_ELAPSED_TIME() - fStart);
  EXPECT_GT(dGameSeconds, 1.0);
  EXPECT_NEAR(dRealSeconds, dGameSeconds / 2, 1.0) << "game " << dGameSeconds << " s";
}

// A fight left through the pause popup keeps its cost paid and reports nothing.
TEST_F(GuildRaidFightTest, ThePausePopupsExitLeavesForTheCampaignWithoutAReport) {
  PlayToTheStage();
  JoinedGuild(1);
  HoldReports();
  Enter();
  ASSERT_TRUE(PlayUntil(Fighting, 30 * 60)) << Lines();
  engine::GameObject* pStage = ShownScreen(eUIType::Pf_Ui_Guild_Raid_Stage);
  ASSERT_NE(pStage, nullptr);
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pStage, UI_Stage_Raid::kPauseButton)));
  ASSERT_TRUE(PlayUntil([] { return ShownScreen(eUIType::Pf_Ui_Guild_Raid_Pause_Popup) != nullptr; }, 30)) << Lines();
  const float fPausedAt = Game()->RAID_ELAPSED_TIME();
  PlayUntil([] { return false; }, 30);
  EXPECT_GT(Game()->RAID_ELAPSED_TIME(), fPausedAt) << "the popup does not stop the fight's clock";

  engine::GameObject* pPopup = ShownScreen(eUIType::Pf_Ui_Guild_Raid_Pause_Popup);
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pPopup, UI_Raid_Pause_Popup::kExitButton)));
  ASSERT_TRUE(PlayUntil([] { return Game()->GetRunningType() == eGameRunningType::NORMAL_RUNNING; }, 30 * 30))
      << Lines();
  EXPECT_EQ(StateManager::Instance()->CURRENT_STATE()->STATE_TYPE(), eStateType::STATE_TYPE_STAGE);
  EXPECT_EQ(Game()->SELECT_STAGE(), StageManager::Instance()->GetNormalStage());
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Guild_Raid_Pause_Popup), nullptr);
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Guild_Raid_Stage), nullptr) << "gone with the raid state";
  PlayUntil([] { return false; }, 30 * 10);
  EXPECT_TRUE(m_listReport.empty());
}

TEST_F(GuildRaidFightTest, TheStateTakesOnlyAStageAsItsParameter) {
  PlayToTheStage();
  RaidState state;
  const StageTemplateData* pRaid = StageManager::Instance()->GetStage(8000, 1);
  state.SetParam({pRaid});
  EXPECT_EQ(state.STAGE_TEMPLATE(), pRaid);
  EXPECT_EQ(Game()->SELECT_STAGE(), pRaid);
  state.SetParam({std::string("8000")});
  EXPECT_EQ(state.STAGE_TEMPLATE(), nullptr) << "another first element clears the stage";
  EXPECT_EQ(Game()->SELECT_STAGE(), nullptr);
}

}  // namespace
