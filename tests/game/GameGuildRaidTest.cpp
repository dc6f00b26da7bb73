// The guild raid played for real: the player founds a guild at the local community server, starts
// its raid, the campaign's kills fulfil the raid's mission, the player joins and fights the boss
// in the raid run, and the one damage report lowers the boss at the server and pays the
// participation rewards on the game's records.

#include <gtest/gtest.h>

#include <string>

#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/eUIType.h"
#include "data/CalcStatType.h"
#include "data/CharacterTemplateData.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/GuildScreenFixture.h"
#include "guild/ui/UI_Guild_Raid_Fight.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "stage/GameManager.h"
#include "stage/GameRunning.h"
#include "stage/StageManager.h"

namespace {

constexpr int32_t kRaidIndex = 1;
constexpr int kRaidMissionFrame = 42;
constexpr int kRaidJoinEndFrame = 40;

class GameGuildRaidTest : public GuildGameFixture {
 protected:
  static GameManager* Game() { return GameManager::Instance(); }
  GuildRaidInstanceData* Raid() const {
    const GuildInstanceData* pGuild = OwnGuild();
    return pGuild ? pGuild->GetRaidByIndex(kRaidIndex) : nullptr;
  }
  size_t ReceivedCount(int nPacket) const {
    size_t nCount = 0;
    for (const community::stCommunityFrame& frame : m_pCommunity->Received()) nCount += frame.m_nPacket == nPacket;
    return nCount;
  }
  // The kills the mission reports counted, as the server received them.
  double ReportedKills() const {
    double dCount = 0;
    for (const community::stCommunityFrame& frame : m_pCommunity->Received()) {
      const json::NodePtr data =
          frame.m_nPacket == kRaidMissionFrame && frame.m_Body ? frame.m_Body->Get("DATA") : nullptr;
      if (data && data->Get("COUNT")) dCount += data->Get("COUNT")->AsDouble();
    }
    return dCount;
  }
  // The raid as the server has it now, read into the game's model.
  void RefreshRaid() {
    ASSERT_NE(Raid(), nullptr);
    const int64_t lRaid = Raid()->UNIQUE_ID();
    EXPECT_EQ(Ask([&](OnPacketComplete cb) { Client().SendGuildRaidRefresh(lRaid, std::move(cb)); }).m_eResult,
              ePacketResult::SUCCESS);
  }
  // The raid team the guild raid screen has the player pick: the campaign's heroes.
  static void KeepRaidTeam() {
    auto* pTeams = UserManager::Instance()->GetSelf()->GetManager<TeamInstanceManager>();
    if (pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_1)) return;
    const TeamInstanceData* pCampaign = pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1);
    ASSERT_NE(pCampaign, nullptr);
    auto pRaidTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_1);
    for (const int64_t lMember : pCampaign->LIST_CHARACTER()) pRaidTeam->AddCharacter(lMember);
    ASSERT_TRUE(pTeams->AddInstanceData(std::move(pRaidTeam)));
  }
  static bool Fighting() {
    return Game()->GetRunningType() == eGameRunningType::RAID_RUNNING && Game()->Ready() && !Game()->RAID_ANIMATION();
  }
  static GameCharacter* Boss() {
    for (Observer_Component* pObserver : ObserverManager::Instance()->GetTeamObservers(eTeamType::TEAM_2)) {
      GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
      const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr;
      if (pTemplate && pTemplate->KEY() == "MON_RAID_BONE_DRAGON") return pCharacter;
    }
    return nullptr;
  }
  static ItemInstanceManager& Items() { return *UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>(); }
  static std::string Text(engine::GameObject& screen, const std::string& strPath) {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(screen, strPath);
    EXPECT_NE(pLabel, nullptr) << strPath;
    return pLabel ? pLabel->Text() : std::string();
  }
};

TEST_F(GameGuildRaidTest, AFoundedGuildsRaidRunsFromItsMissionThroughTheFightToTheResult) {
  // The player spends no gold of its own, so the join's cost is all that leaves the purse.
  m_PlayChoices.m_bLevelUp = m_PlayChoices.m_bArtifacts = m_PlayChoices.m_bAltar = false;
  m_PlayChoices.m_bShop = m_PlayChoices.m_bSecretShop = m_PlayChoices.m_bHeroGrowth = false;
  // The arena's fights would move the player's own dungeon and tower visits onto the raid's entry.
  m_PlayChoices.m_bArena = false;
  PlayToTheStage();
  ASSERT_NE(Found("Owls", 0), 0);
  m_pCommunity->KeepReceived(true);

  // The master starts the raid: on its mission, the boss whole.
  const stGameAnswer started =
      Ask([&](OnPacketComplete cb) { Client().SendGuildRaidStart(kRaidIndex, std::move(cb)); });
  ASSERT_EQ(started.m_eResult, ePacketResult::SUCCESS);
  ASSERT_NE(Raid(), nullptr);
  EXPECT_EQ(Raid()->RAID_STATUS(), eGuildRaidStatus::MISSION);
  EXPECT_EQ(Raid()->MISSION_DATA(), "MISSION_RAID_KILL_30");
  EXPECT_EQ(Raid()->REST_HP(), 1);

  // The campaign's kills go out as mission reports until the thirtieth puts the boss up.
  ASSERT_TRUE(PlayUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ReportedKills() >= 30;
      },
      30 * 60 * 8))
      << "mission reports: " << ReceivedCount(kRaidMissionFrame) << " of " << ReportedKills() << " kills";
  RefreshRaid();
  ASSERT_EQ(Raid()->RAID_STATUS(), eGuildRaidStatus::RAID);
  const stRaidUserInfo* pMission = Raid()->DIC_RAID_USER_INFO().Find(m_lSelf);
  ASSERT_NE(pMission, nullptr);
  EXPECT_GE(pMission->TOTAL_MISSION_VALUE, 30);
  const size_t nMissionReports = ReceivedCount(kRaidMissionFrame);

  // The join pays the stage's cost once the server accepted it.
  const StageTemplateData* pStage = StageManager::Instance()->GetStage(8000, 1);
  ASSERT_NE(pStage, nullptr);
  // The campaign's gold pays it: a count put into the server's store by hand would be owed to
  // no answer, and the join's answer would not carry it.
  ASSERT_TRUE(PlayUntil([] { return Gold() >= 100; }, 30 * 60 * 5));
  const float fSpeed = engine::World().TimeScale();
  engine::World().SetTimeScale(0);  // no kill's gold meanwhile
  const double dGoldBefore = Gold();
  const stGameAnswer joined = Ask([&](OnPacketComplete cb) { Client().SendGuildRaidJoin(kRaidIndex, std::move(cb)); });
  ASSERT_EQ(joined.m_eResult, ePacketResult::SUCCESS);
  EXPECT_EQ(Gold(), dGoldBefore - 100) << joined.m_Body->ToString();
  engine::World().SetTimeScale(fSpeed);
  EXPECT_EQ(Raid()->TOTAL_JOIN_COUNT(), 1);

  // The fight, entered as the guild raid screen enters it.
  KeepRaidTeam();
  const auto lExpBefore = OwnGuild()->GUILD_EXP();
  const double dScrollsBefore = Items().GetItemCount("GUILD_SCROLL_OF_HONOR");
  StateManager::Instance()->ChangeState(eStateType::STATE_TYPE_RAID, {pStage});
  ASSERT_TRUE(PlayUntil(Fighting, 30 * 60)) << Lines();
  GameCharacter* pBoss = Boss();
  ASSERT_NE(pBoss, nullptr);
  EXPECT_DOUBLE_EQ(pBoss->CHARACTER_FACTOR().CURRENT_HP_PER(), 1);
  const double dFullHP = pBoss->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::HP, true);

  ASSERT_TRUE(PlayUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ShownScreen(eUIType::Pf_Ui_Guild_Raid_Stage_Result) != nullptr;
      },
      30 * 150))
      << Lines();
  // Level-one heroes bring the content's boss down well inside the limit: the report of the
  // damage (the last blow's overkill included) clears the raid at the server.
  EXPECT_EQ(ReceivedCount(kRaidJoinEndFrame), 1u);
  EXPECT_LT(Game()->RAID_ELAPSED_TIME(), GameManager::kRaidSeconds);
  EXPECT_GE(Game()->END_RAID_DAMAGE(), dFullHP);
  EXPECT_EQ(Raid()->REST_HP(), 0);
  EXPECT_EQ(Raid()->RAID_STATUS(), eGuildRaidStatus::RAID_COMPLETE);
  EXPECT_EQ(OwnGuild()->GUILD_EXP(), lExpBefore + 100) << "the raid row's clear EXP";
  const stRaidUserInfo* pSelf = Raid()->DIC_RAID_USER_INFO().Find(m_lSelf);
  ASSERT_NE(pSelf, nullptr);
  EXPECT_EQ(pSelf->TOTAL_DAMAGE_PER, 1) << "held to what the boss had left";

  // The result shows the answer's own row and its rewards; only the scrolls are the player's.
  engine::GameObject* pResult = ShownScreen(eUIType::Pf_Ui_Guild_Raid_Stage_Result);
  EXPECT_EQ(Text(*pResult, UI_Guild_Raid_Result::kTotalJoinCountLabel), "1");
  EXPECT_EQ(Text(*pResult, UI_Guild_Raid_Result::kTotalDamageLabel), VornaGlobal::ConvertVornaNumber(dFullHP, 0));
  EXPECT_EQ(Text(*pResult, UI_Guild_Raid_Result::kBossHPLabel), "0/" + VornaGlobal::ConvertVornaNumber(dFullHP, 0));
  EXPECT_EQ(Text(*pResult, "Reward_1/Count"), "5");
  EXPECT_EQ(Text(*pResult, "Reward_2/Count"), "10");
  EXPECT_EQ(Text(*pResult, "Reward_3/Count"), "");
  EXPECT_EQ(Items().GetItemCount("GUILD_SCROLL_OF_HONOR"), dScrollsBefore + 5);
  EXPECT_EQ(Items().GetItemCount("GUILD_EXP"), 0);

  // Nothing more is reported, whatever time passes behind the result.
  PlayUntil([] { return false; }, 30 * 130);
  EXPECT_EQ(ReceivedCount(kRaidJoinEndFrame), 1u);
  EXPECT_TRUE(Game()->GAME_END());
  EXPECT_EQ(ReceivedCount(kRaidMissionFrame), nMissionReports) << "a raid past its mission hears of no kill";
}

}  // namespace
