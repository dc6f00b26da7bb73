#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BaseAI.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/InfoInstanceData.h"
#include "data/InfoInstanceManager.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerHandlerTable.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/GameRunning.h"
#include "stage/GodGJumpSkill.h"
#include "stage/OfflineWarpBonus.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;

constexpr int64_t kStart = 638'400'000'000'000'000;

// SK_WARP is the hero's only entry under SKILL, which is why the tests fetch the warp with
// GetSkillByIndex(0).
constexpr const char* kTemplates = R"({"HERO":{"CHAR_GOD_G":{"SHEET":"SHEET_GOD_G","CHARACTER_TYPE":8,
  "NORMAL_ATTACK":["SK_ATTACK"],"SKILL":["SK_WARP"]}},
  "MONSTER":{"MON_A":{"SHEET":"SHEET_GOD_G","CHARACTER_TYPE":100},"MON_B":{"SHEET":"SHEET_GOD_G","CHARACTER_TYPE":100}}})";
// The warp bounds are added up from the hero's sheet and the skill's own sheet. Both hero values
// end in a half to show the rounding: half to even gives 2 and 4, while rounding halves up would
// give 3 and 4 and shift the lower bound from 3 to 4.
constexpr const char* kSheets = R"({"SHEET_GOD_G":[{"STAT_NAME":"HP","STAT":100},
  {"STAT_NAME":"CONTENT_WARP_MIN","STAT":2.5},{"STAT_NAME":"CONTENT_WARP_MAX","STAT":3.5}],
  "SHEET_T_WARP":[{"STAT_NAME":"CONTENT_WARP_MIN","STAT":1},{"STAT_NAME":"CONTENT_WARP_MAX","STAT":1}]})";
constexpr const char* kSkills = R"({"SKILL_DATA":{"SK_ATTACK":{"RANGE":2},"SK_WARP":{"TYPE":1,"COMBO_A":["T_WARP"]}}})";
constexpr const char* kSkillTemplates = R"({"SKILL_TEMPLATE":{"T_WARP":{"SKILL_TYPE":8,"SHEET":"SHEET_T_WARP"}}})";
// The monsters of a stage are found through a chain of keys: PHASE_SPAWN_KEY "K" leads to the row
// "K" in the spawn table, and its SPAWN_GROUP "A" to the phase template whose GROUP is "A". A key
// changed in one table must be changed in the next as well.
constexpr const char* kStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":500,
  "PHASE_SPAWN_KEY":"K"}]})";
constexpr const char* kSpawn = R"({"K":[{"START":1,"END":1000,"PRIORITY":0,"SPAWN_GROUP":["A"]}]})";
// Two phases; MON_GONE is not in the character list and is not counted.
constexpr const char* kPhases = R"({"T_A":{"GROUP":"A","PHASE_INFO":{
  "0":{"MONSTER":[{"AREA_TYPE":0,"PREFAB_KEY":"MON_A"},{"AREA_TYPE":0,"PREFAB_KEY":"MON_GONE"}]},
  "1":{"MONSTER":[{"AREA_TYPE":0,"PREFAB_KEY":"MON_A"},{"AREA_TYPE":0,"PREFAB_KEY":"MON_B"}]}}}})";
constexpr const char* kCharacterList = R"({"CHAR_LIST":{
  "MON_A":{"CHARACTER_TEMPLATE":"MON_A","PREFAB_NAME":"Pf_A","BUNDLE_NAME":"monster"},
  "MON_B":{"CHARACTER_TEMPLATE":"MON_B","PREFAB_NAME":"Pf_B","BUNDLE_NAME":"monster"}}})";

// Takes the place of a campaign run in tests that cast the warp directly, so that cleared stages
// can be counted without a stage being played. The counter belongs to the fixture because the
// object itself is handed over to GameManager.
class CountingRunning : public BaseGameRunning {
 public:
  explicit CountingRunning(int* pCount) : m_pCount(pCount) {}
  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::NORMAL_RUNNING; }
  int32_t GetTeamType() const override { return 0; }
  void SetStageData(const StageTemplateData*, StageInstanceData*) override {}
  void InitGame() override {}
  void UpdateGame(float) override {}
  void ClearGame() override {}
  void DestroyData() override {}
  void IncreaseConditionValue() override { ++*m_pCount; }

 private:
  int* m_pCount;
};

// Kept apart from ScreenLinks, whose ownership passes to the registry, so the tests can read the
// results without holding on to the links object.
struct stScreen {
  int m_nWarpEffect = 0;
  int m_nRefresh = 0;
  std::vector<int32_t> m_listLevelEvent;
};

class ScreenLinks : public IGameManagerLinks {
 public:
  explicit ScreenLinks(stScreen* pScreen) : m_pScreen(pScreen) {}
  void RunWarpEffect() override { ++m_pScreen->m_nWarpEffect; }
  void RefreshStageID() override { ++m_pScreen->m_nRefresh; }
  void ReportAccountLevel(int32_t nLevel) override { m_pScreen->m_listLevelEvent.push_back(nLevel); }

 private:
  stScreen* m_pScreen;
};

// Records each request; a stage end fails when asked to, and answers one reward either way.
class WarpServer : public IPacketHandler {
 public:
  WarpServer(std::vector<Msg>* pLog, std::vector<std::string>* pPlayData, bool* pFail)
      : m_pLog(pLog), m_pPlayData(pPlayData), m_pFail(pFail) {}
  // The request is logged before anything is decided, so the list shows the order of sending and
  // contains failed requests too. The method is const and writes only through the pointers given
  // to the constructor.
  ePacketResult Run(const stPacketRequest& request, PacketChangeSet& changes) const override {
    m_pLog->push_back(request.m_eType);
    if (request.m_eType == Msg::PLAY_DATA) m_pPlayData->push_back(request.m_Data.GetString(Body::STRING_DATA_1));
    if (request.m_eType != Msg::STAGE_END) return ePacketResult::SUCCESS;
    // Each cleared stage takes the account a level up (a level is 100 best stages).
    InfoInstanceManager* pInfo = UserManager::Instance()->GetSelf()->GetManager<InfoInstanceManager>();
    // When there is no best-stage record the account simply stays where it is.
    if (InfoInstanceData* pBest = pInfo->GetInstanceData(eInfoDataType::INFO_MAX_STAGE)) {
      pBest->INFO_VALUE(pBest->INFO_VALUE() + 100);
    }
    changes.EXTRA()->Set(GetPacketBodyTypeName(Body::ARRAY_DATA_1),
                         json::Parse(R"([{"TYPE":3,"TKEY":"ITEM_GOLD","COUNT":"5"}])").m_Node);
    // The flag is read through a pointer at each answer, so a test can still set m_bFail after
    // SetUp has built the handler.
    return *m_pFail ? ePacketResult::CONDITION_FAILED : ePacketResult::SUCCESS;
  }

 private:
  std::vector<Msg>* m_pLog;
  std::vector<std::string>* m_pPlayData;
  bool* m_pFail;
};

// Stands in for the hero's cast animation: the animation's combo event casts the warp, and the
// state ends half a second of game time later.
class CastingAI final : public BaseAI {
 public:
  using BaseAI::BaseAI;
  static constexpr double kAnimationSeconds = 0.5;
  int m_nCast = 0;

 protected:
  // The warp is cast as soon as the skill state is entered; only leaving the state waits. The Idle
  // state is queued after the wait, so in a test with frames longer than the animation the hero is
  // free to leave one frame later, and the warp must have finished its work by then.
  engine::Routine _Skill() override {
    ++m_nCast;
    SkillManager::Instance()->RunSkill(m_SelfCharacter, m_SelfCharacter->GetSkillByIndex(0), "T_WARP");
    co_await engine::WaitSeconds{kAnimationSeconds};
    AddNextAI(eAIStateType::Idle, nullptr, {});
  }
};

// Opens inherited state to the tests, so that they can put the run straight into a decided warp
// and look at the outcome. Cleared stages are only counted here; the inherited handling does not
// run.
class WarpRun : public NormalGameRunning {
 public:
  using NormalGameRunning::m_bActorPositionSync;
  using NormalGameRunning::m_bUpdateStop;
  using NormalGameRunning::m_JumpMode;
  using NormalGameRunning::m_listTransitionData;
  void IncreaseConditionValue() override { ++m_nCleared; }
  int m_nCleared = 0;
};

class WarpSkillTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    RegisterGodGJumpSkill();
    LoadTables({{"CHARACTER_TEMPLATE", kTemplates},
                {"STAT_SHEET", kSheets},
                {"SKILL_DATA", kSkills},
                {"SKILL_TEMPLATE", kSkillTemplates},
                {"STAGE_TEMPLATE", kStages},
                {"PHASE_SPAWN_DATA", kSpawn},
                {"PHASE_TEMPLATE", kPhases},
                {"CHARACTER_PREFAB_LIST", kCharacterList}});
    // Gives the game clock a fixed start, independent of the machine's time.
    VornaTimeManager::Instance()->_RefreshTime(kStart);
    GameManagerLinks::Register(std::make_unique<ScreenLinks>(&m_screen));
    GameManager::Instance()->GAME_RUNNING(std::make_unique<CountingRunning>(&m_nCleared));
    UserManager::Instance()->SELF_USER_ID(7);
    // One handler serves all three message types, so their requests land in a single list and
    // their order relative to each other can be checked.
    auto pHandler = std::make_shared<WarpServer>(&m_listRequest, &m_listPlayData, &m_bFail);
    PacketHandlerRegistry::AddList(
        {{Msg::STAGE_END, pHandler}, {Msg::PLAY_DATA, pHandler}, {Msg::STAGE_FAILED, pHandler}});
    ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);

    // Has to follow LoadTables, as the hero is built from the CHAR_GOD_G template. It joins
    // TEAM_1, whose team stats some tests raise to shift the warp values.
    m_pGodG = CharacterManager::Instance()->AddCharacter(nullptr, "CHAR_GOD_G", eTeamType::TEAM_1, 1.0);
    m_pGodG->InitSkills();
    engine::GameObject* pObject = engine::GameObject::Create("GodG");
    pObject->AddComponent<Observer_Component>()->SetCharacter(m_pGodG);
  }

  void TearDown() override {
    // Takes back the registration made in SetUp before the base fixture is torn down.
    SkillObjectRegistry::Unregister(SkillManager::GOD_G_JUMP_SKILL);
    DataFixture::TearDown();
  }
  // Without this record a warp still ends stages but counts no kills and sends no play record, so
  // tests about kills have to call it first. Episode and act match the one row of the stage table,
  // and stage 40 lies in the spawn row from 1 to 1000.
  static void MakeProgressRecord() {
    UserManager::Instance()->GetSelf()->GetManager<StageInstanceManager>()->ReadData(
        R"({"ID": 12, "EPISODE": 1, "ACT": 1, "STAGE": 40})");
  }
  // Returns the newest skill object in use by the hero, or null when the list is empty or its last
  // entry is of another class.
  GodGJumpSkill* Cast() {
    GameCharacterSkillData* pSkill = m_pGodG->GetSkillByIndex(0);
    SkillManager::Instance()->RunSkill(m_pGodG, pSkill, "T_WARP");
    std::vector<BaseSkill*>& list = SkillManager::Instance()->GetCharacterUseSkillList(m_pGodG);
    return list.empty() ? nullptr : dynamic_cast<GodGJumpSkill*>(list.back());
  }
  // One Tick is one frame, so the default 200 frames make 4 seconds of game time, and 40 frames of
  // 0.3 make 12.
  static void Frames(int nCount, double dSeconds = 0.02) {
    for (int i = 0; i < nCount; ++i) engine::World().Tick(dSeconds);
  }
  size_t Count(Msg eType) const {
    return static_cast<size_t>(std::count(m_listRequest.begin(), m_listRequest.end(), eType));
  }

  // A campaign run whose transition decided a warp, about to take its next fight step.
  WarpRun* StartWarpRun() {
    auto pOwned = std::make_unique<WarpRun>();
    // Kept because ownership moves to GameManager below. This run replaces the CountingRunning, so
    // from here on cleared stages go to pRun->m_nCleared and not to the fixture's counter.
    WarpRun* pRun = pOwned.get();
    pRun->SetStageData(StageManager::Instance()->GetNormalStage(), nullptr);
    GameManager::Instance()->GAME_RUNNING(std::move(pOwned));
    // Together with READY this is the state from which the next UpdateGame starts the warp.
    pRun->m_bUpdateStop = false;
    pRun->m_JumpMode = eJumpMode::READY;
    return pRun;
  }

  stScreen m_screen;
  int m_nCleared = 0;
  bool m_bFail = false;
  std::vector<Msg> m_listRequest;
  std::vector<std::string> m_listPlayData;
  GameCharacter* m_pGodG = nullptr;
};

TEST_F(WarpSkillTest, TheBoundsRoundHalvesToEvenAndEveryDrawnCountIsEquallyLikely) {
  // Own table 1 and 1, sheet 2.5 -> 2 and 3.5 -> 4, team 0: warps of 3 to 5.
  std::map<int32_t, int> dicDrawn;
  for (int i = 0; i < 600; ++i) {
    GodGJumpSkill* pWarp = Cast();
    ASSERT_NE(pWarp, nullptr);
    ++dicDrawn[pWarp->JUMP_STAGE()];
    EXPECT_EQ(pWarp->SPLIT_JUMP_TIME(), (GodGJumpSkill::kJumpTicks / pWarp->JUMP_STAGE()) * 2);
    // Ends the warp before any frame passes, so each round starts with an empty skill list.
    SkillManager::Instance()->ClearSkill(m_pGodG);
  }
  ASSERT_EQ(dicDrawn.size(), 3u);
  // 600 casts over three values make about 200 each. The spread of such a count is near 12, so an
  // even draw practically stays within 150 and 250, while a draw that favours one value, as
  // rounding a fraction would, falls outside.
  for (int32_t n : {3, 4, 5}) {
    EXPECT_GT(dicDrawn[n], 150) << n;
    EXPECT_LT(dicDrawn[n], 250) << n;
  }
  EXPECT_EQ(m_screen.m_nWarpEffect, 600);

  // Crossed bounds clear the lower one.
  CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1)->SetData(eStatType::CONTENT_WARP_MIN, 10);
  GodGJumpSkill* pWarp = Cast();
  // With the team's 10 the lower bound is 1 + 2 + 10 = 13, above the upper bound of 1 + 4 = 5. The
  // greater of the two is the result.
  EXPECT_EQ(pWarp->JUMP_STAGE(), 13);
}

TEST_F(WarpSkillTest, EveryWarpEndsTheCampaignStageAndTheCountedKillsFollowOnce) {
  // A fixed seed makes the number of warps the same on each run. The expectations are written in
  // terms of nWarps, so they do not depend on this seed.
  VornaGlobal::SeedRandom(3);
  MakeProgressRecord();
  m_bFail = true;  // a failed answer refreshes all the same
  GodGJumpSkill* pWarp = Cast();
  ASSERT_NE(pWarp, nullptr);
  // Read before time moves on, because the skill has left the list by the end of the frames.
  const int32_t nWarps = pWarp->JUMP_STAGE();
  // Long frames: every warp goes out, then the play record.
  Frames(40, 0.3);
  EXPECT_EQ(Count(Msg::STAGE_END), static_cast<size_t>(nWarps));
  ASSERT_EQ(Count(Msg::PLAY_DATA), 1u);
  EXPECT_EQ(m_listRequest.back(), Msg::PLAY_DATA);
  EXPECT_EQ(SkillManager::Instance()->GetCharacterUseSkillList(m_pGodG).size(), 0u);
  EXPECT_EQ(m_nCleared, nWarps);
  EXPECT_EQ(m_screen.m_nRefresh, nWarps);
  const json::NodePtr dicPlay = json::Parse(m_listPlayData.front()).m_Node;
  ASSERT_TRUE(dicPlay && dicPlay->IsObject());
  const std::string strList = dicPlay->Get("MONSTER_LIST")->ToString();
  // MON_A stands in both phases and MON_B in one, so a stage counts two and one: 4 warps give 8
  // and 4. The search relies on the key order and the lack of spaces in the written JSON.
  EXPECT_NE(strList.find(R"("CHARACTER_TKEY":"MON_A","COUNT":)" + std::to_string(2 * nWarps)), std::string::npos)
      << strList;
  EXPECT_NE(strList.find(R"("CHARACTER_TKEY":"MON_B","COUNT":)" + std::to_string(nWarps)), std::string::npos);
  EXPECT_EQ(strList.find("MON_GONE"), std::string::npos);
}

TEST_F(WarpSkillTest, TheAccountLevelsFiveAndTenAreReportedWhenAWarpJustReachesThem) {
  InfoInstanceManager* pInfo = UserManager::Instance()->GetSelf()->GetManager<InfoInstanceManager>();
  ASSERT_NE(pInfo, nullptr);
  for (const auto& [dStart, listExpected] :
       {std::pair{350.0, std::vector<int32_t>{5}}, std::pair{900.0, std::vector<int32_t>{10}},
        std::pair{1000.0, std::vector<int32_t>{}}}) {
    // Puts the record in place, so that the next line has one to set the start value on.
    pInfo->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 0);
    pInfo->GetInstanceData(eInfoDataType::INFO_MAX_STAGE)->INFO_VALUE(dStart);
    m_screen.m_listLevelEvent.clear();
    Cast();
    Frames(200);
    EXPECT_EQ(m_screen.m_listLevelEvent, listExpected) << dStart;
  }
}

TEST_F(WarpSkillTest, WithoutAProgressRecordNothingIsCountedAndNoPlayRecordIsSent) {
  Cast();
  Frames(200);
  // 3 is the smallest warp count these tables allow.
  EXPECT_GE(Count(Msg::STAGE_END), 3u);
  EXPECT_EQ(Count(Msg::PLAY_DATA), 0u);
}

// Every frame is far longer than the cast animation: the warps and the counted kills still go out
// before the hero leaves its skill, and only then is the warp stage reported.
TEST_F(WarpSkillTest, TheWarpRunCastsAfterASecondReportsTheWarpStageAfterTheWarpsAndGoesOnAtOnce) {
  VornaGlobal::SeedRandom(5);
  MakeProgressRecord();
  ObserverManager::Instance();
  engine::GameObject* pObject = engine::GameObject::Create("WarpHero");
  // Puts the same hero on the field a second time, now with an AI that can cast. The object made
  // in SetUp has none, and a run that finds only that one cancels its warp, as the next test
  // shows.
  auto* pAI = pObject->AddComponent<CastingAI>(eAIType::DEATH_SPELLBOOK_AI);
  pObject->AddComponent<Observer_Component>()->InitObserver(nullptr, eTeamType::TEAM_1, eAIType::NONE, false, m_pGodG);
  WarpRun* pRun = StartWarpRun();
  pRun->UpdateGame(0.02f);
  EXPECT_EQ(pRun->m_JumpMode, eJumpMode::JUMPING);
  EXPECT_TRUE(pRun->IsJumpMode());
  Frames(1, 0.9);
  EXPECT_EQ(pAI->m_nCast, 0) << "the cast waits a second of game time";
  EXPECT_TRUE(pRun->m_bActorPositionSync);

  // Each frame outlasts both the one-second wait and the animation. The limit of 8 frames lets a
  // warp that does not finish fail at the checks below instead of looping forever.
  for (int i = 0; i < 8 && pRun->IsJumpMode(); ++i) Frames(1, 5.0);
  EXPECT_EQ(pAI->m_nCast, 1);
  EXPECT_FALSE(pRun->IsJumpMode());
  EXPECT_FALSE(pRun->m_bActorPositionSync);
  // Splits the log at the report of the warp stage. What stands before it must be stage ends
  // followed by one play record; once that record is taken off, the size of the list is the number
  // of warps.
  const auto itFailed = std::find(m_listRequest.begin(), m_listRequest.end(), Msg::STAGE_FAILED);
  ASSERT_NE(itFailed, m_listRequest.end());
  std::vector<Msg> listBefore(m_listRequest.begin(), itFailed);
  ASSERT_FALSE(listBefore.empty());
  EXPECT_EQ(listBefore.back(), Msg::PLAY_DATA);
  listBefore.pop_back();
  EXPECT_GE(listBefore.size(), 3u);
  EXPECT_EQ(std::count(listBefore.begin(), listBefore.end(), Msg::STAGE_END),
            static_cast<std::ptrdiff_t>(listBefore.size()));
  // The queued stage and the hero's return to Idle are checked only after these extra frames.
  Frames(3);
  EXPECT_EQ(pRun->m_nCleared, static_cast<int>(listBefore.size())) << "one bone-mimic step per warped stage";
  ASSERT_EQ(pRun->m_listTransitionData.size(), 1u) << "the answer queues the stage the warp reached";
  EXPECT_EQ(pRun->m_listTransitionData.front().m_fDelayTime, 0.f);
  EXPECT_EQ(pAI->CURRENT_AI_STATE(), eAIStateType::Idle);
}

// No warp hero on the field: the stage is fought after all, with the gauge's regeneration and
// the boards back on, and nothing is sent.
TEST_F(WarpSkillTest, AWarpWithoutAWarpHeroOnTheFieldIsCancelledAndTheStageFoughtNormally) {
  // Switched off beforehand, so that finding it on later proves the cancelled warp turned it on
  // again.
  DarkSpellManager::Instance()->ENABLE_RPS(false);
  WarpRun* pRun = StartWarpRun();
  pRun->UpdateGame(0.02f);
  Frames(3);
  EXPECT_FALSE(pRun->IsJumpMode());
  EXPECT_TRUE(DarkSpellManager::Instance()->ENABLE_RPS());
  EXPECT_FALSE(pRun->m_bActorPositionSync);
  EXPECT_TRUE(m_listRequest.empty());
}

// The offline bonus reads the same bounds as the warp: own table 1 and 1, sheet 2.5 -> 2 and
// 3.5 -> 4, team 0, so 3 to 5 and a warp of 4; the cool time is the hero's and the team's.
TEST_F(WarpSkillTest, TheOfflineBonusIsTheFirstReadyWarpHeroOfTheCampaignLineUp) {
  RegisterGrowthInstanceTypes();
  // A user of its own, apart from the one SetUp selects: the line-up and campaign team come from
  // the user passed in.
  UserData user;
  user.MakeManager(eInstanceManagerUseTarget::SERVER);
  CharacterInstanceData* pRecord = user.GetManager<CharacterInstanceManager>()->AddCharacter(
      CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate("CHAR_GOD_G")));
  ASSERT_NE(pRecord, nullptr);
  auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_2);
  pTeam->AddCharacter(pRecord->UNIQUE_ID());
  user.GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam));
  int32_t nWarp = -1;
  int32_t nCool = -1;
  // The campaign plays another team.
  EXPECT_FALSE(GetOfflineWarpBonus(user, nWarp, nCool));

  user.GetManager<StageInstanceManager>()->CAMPAIGN_TEAM_INSTANCE_TYPE(
      static_cast<int32_t>(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_2));
  CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1)->SetData(eStatType::CONTENT_WARP_COOL_TIME, 29.5);
  ASSERT_TRUE(GetOfflineWarpBonus(user, nWarp, nCool));
  // The middle of the bounds, (3 + 5) / 2 = 4, so the bonus does not depend on a random draw.
  EXPECT_EQ(nWarp, 4);
  // The hero's sheet has no cool time, which leaves the team's 29.5, rounded to 30.
  EXPECT_EQ(nCool, 30);

  // A warp on cool-down gives nothing.
  m_pGodG->GetSkillByIndex(0)->m_bBlock = true;
  EXPECT_FALSE(GetOfflineWarpBonus(user, nWarp, nCool));
}

}  // namespace
