#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/GameCharacter.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/UserManager.h"
#include "server/ClientNetworkManager.h"
#include "server/ServerDataSet.h"
#include "server/VirtualServerHandlerTable.h"
#include "stage/ArenaGameManager.h"
#include "stage/ArenaGameRunning.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;

constexpr int64_t kStart = 638'400'000'000'000'000;
// Clock values are counted in ticks of 100 ns, so a second is 10'000'000 of them and a day is
// 86'400 times that. Expected play times and bank rests below are written as multiples of this.
constexpr int64_t kSecond = 10'000'000;
constexpr int64_t kDay = 864'000'000'000;

// What the probe mode was asked.
struct stModeLog {
  // One call of the mode's Next. The body is kept as a flag for "not null" because the tests check
  // whether an answer was passed on, not what it held.
  struct stNext {
    bool m_bComplete;
    int32_t m_nClearStage;
    float m_fDelay;
    bool m_bBody;
  };
  int m_nSetStageData = 0;
  int m_nInitGame = 0;
  int m_nDestroy = 0;
  int m_nClearGame = 0;
  int m_nTimeOut = 0;
  // One entry for each UpdateGame call, so its size counts the passes and its values show the time
  // handed over in them.
  std::vector<float> m_listElapsed;
  std::vector<stNext> m_listNext;
  // From here on the fields are inputs: a test sets them and the probe answers Ready, IsJumpMode
  // and IsUpdateStop from them, also in the middle of a run.
  bool m_bReady = true;
  bool m_bJump = false;
  bool m_bUpdateStop = false;
};

// A mode without a fight. The manager owns it and replaces it on a restart, so it writes to a log
// outside itself; the counters therefore add up over successive modes, and calls made while one is
// being taken down can still be read afterwards.
class GameManagerProbeRunning : public BaseGameRunning {
 public:
  GameManagerProbeRunning(eGameRunningType eType, stModeLog* pLog) : m_eType(eType), m_pLog(pLog) {}
  eGameRunningType RUNNING_TYPE() const override { return m_eType; }
  // Besides counting, this has to store both pointers: the tests read the stage and the record
  // back from the running mode.
  void SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) override {
    ++m_pLog->m_nSetStageData;
    STAGE_TEMPLATE_DATA(pStage);
    STAGE_INSTANCE_DATA(pRecord);
  }
  void InitGame() override { ++m_pLog->m_nInitGame; }
  void UpdateGame(float fElapsedTime) override { m_pLog->m_listElapsed.push_back(fElapsedTime); }
  // Takes back the end flag as well as counting, so a cleared mode no longer reports GAME_END.
  void ClearGame() override {
    ++m_pLog->m_nClearGame;
    GAME_END(false);
  }
  int32_t GetTeamType() const override { return 0; }
  void DestroyData() override { ++m_pLog->m_nDestroy; }
  bool IsJumpMode() const override { return m_pLog->m_bJump; }
  bool Ready() const override { return m_pLog->m_bReady; }
  // Only records the call. Nothing moves on to another stage, so a test sees exactly the arguments
  // the manager chose.
  void Next(bool bComplete, int32_t nClearStage, float fDelayTime, const json::NodePtr& dicResult) override {
    m_pLog->m_listNext.push_back({bComplete, nClearStage, fDelayTime, dicResult != nullptr});
  }
  void TimeOutFailed() override { ++m_pLog->m_nTimeOut; }
  bool IsUpdateStop() const override { return m_pLog->m_bUpdateStop; }

 private:
  eGameRunningType m_eType;
  stModeLog* m_pLog;
};

// The neighbouring features as a test sets them.
struct stLinkState {
  bool m_bSpeedManager = true;
  bool m_bUse = true;
  std::vector<stSpeedBank> m_listBank;  // the first with time left is the fastest
  // Ticks taken from each bank since the last TakeChangedSpeedBanks, by bank ID. An empty map
  // therefore means either that nothing was drained or that the drain was already collected.
  std::map<int64_t, int64_t> m_dicDrained;
  std::map<std::string, std::vector<std::string>> m_dicShopPass;
  std::map<std::string, stDailyPass> m_dicPass;
  std::map<std::string, eDailyPassStatus> m_dicPassStatus;
  bool m_bPellux = false;
  std::vector<int32_t> m_listTracked;
  int32_t m_nRaidIndex = 0;
  int32_t m_nDailyEpisode = 7000;
  bool m_bDropEvent = false;
  std::vector<std::string> m_listEventMessage;
};

// Answers the manager from the state behind the pointer and keeps nothing itself. Changing that
// state between two ticks is how a test lets a pass end or a drop event begin; the state must
// outlive these links.
class FakeLinks : public IGameManagerLinks {
 public:
  explicit FakeLinks(stLinkState* pState) : m_pState(pState) {}
  bool HasSpeedManager() const override { return m_pState->m_bSpeedManager; }
  bool IsSpeedUse() const override { return m_pState->m_bUse; }
  // Takes the first bank in list order that has time left and compares no speeds, so a test must
  // list the faster bank first. When none has time left, the caller's bank stays as it was.
  bool GetFastSpeedBank(stSpeedBank& bank) const override {
    for (const stSpeedBank& each : m_pState->m_listBank) {
      if (each.REST_TICKS > 0) {
        bank = each;
        return true;
      }
    }
    return false;
  }
  // The rest stops at 0, while the drained sum takes the full amount: with 2'000'000 ticks left, a
  // drain of 2'500'000 returns 0 and books 2'500'000. An unknown ID books nothing and also returns
  // 0, the same answer as for an emptied bank.
  int64_t DecreaseSpeedBankTicks(int64_t lUniqueID, int64_t lTicks) override {
    for (stSpeedBank& bank : m_pState->m_listBank) {
      if (bank.UNIQUE_ID != lUniqueID) continue;
      bank.REST_TICKS = std::max<int64_t>(0, bank.REST_TICKS - lTicks);
      m_pState->m_dicDrained[lUniqueID] += lTicks;
      return bank.REST_TICKS;
    }
    return 0;
  }
  // Hands out the IDs of the drained banks as keys with empty objects and forgets them, so a
  // second call without a drain in between gives an empty object.
  json::NodePtr TakeChangedSpeedBanks() override {
    json::NodePtr dicChange = json::Node::MakeObject();
    for (const auto& [lID, lTicks] : m_pState->m_dicDrained) {
      (void)lTicks;
      dicChange->Set(std::to_string(lID), json::Node::MakeObject());
    }
    m_pState->m_dicDrained.clear();
    return dicChange;
  }
  // A shop key the test did not list has no passes, which lets a test name just the package it
  // cares about.
  std::vector<std::string> GetShopDailyPassKeys(std::string_view strShopKey) const override {
    const auto it = m_pState->m_dicShopPass.find(std::string(strShopKey));
    return it == m_pState->m_dicShopPass.end() ? std::vector<std::string>{} : it->second;
  }
  bool GetDailyPass(std::string_view strKey, stDailyPass& pass) const override {
    const auto it = m_pState->m_dicPass.find(std::string(strKey));
    if (it == m_pState->m_dicPass.end()) return false;
    pass = it->second;
    return true;
  }
  // A pass without an entry counts as available, so a test has to write a status only to end one.
  eDailyPassStatus DailyAvailable(std::string_view strKey) const override {
    const auto it = m_pState->m_dicPassStatus.find(std::string(strKey));
    return it == m_pState->m_dicPassStatus.end() ? eDailyPassStatus::AVAILABLE : it->second;
  }
  bool IsPelluxBuff() const override { return m_pState->m_bPellux; }
  void TrackStage(int32_t nStage) override { m_pState->m_listTracked.push_back(nStage); }
  int32_t GetGuildRaidIndex(int32_t, int32_t) const override { return m_pState->m_nRaidIndex; }
  bool IsDailyDungeon(int32_t nEpisode) const override { return nEpisode == m_pState->m_nDailyEpisode; }
  bool IsDropEventMonster(const GameCharacter&) const override { return m_pState->m_bDropEvent; }
  void ShowTombEventMessage(const std::string& strKey) override {
    m_pState->m_listEventMessage.push_back("tomb " + strKey);
  }
  // The count is cut to a whole number for the text, so 7.0 becomes "item GOLD 7" and can be
  // compared as a string.
  void ShowItemEventMessage(const std::string& strKey, double dCount) override {
    m_pState->m_listEventMessage.push_back("item " + strKey + " " + std::to_string(static_cast<int>(dCount)));
  }

 private:
  stLinkState* m_pState;
};

// One request as the local game server read it.
struct stRequest {
  Msg m_eType;
  int32_t m_nInt1;
  int32_t m_nInt2;
  int32_t m_nInt3;
  std::string m_strString1;
};

// Records the request and answers with the slots the test gave for its type.
class RecordingHandler : public IPacketHandler {
 public:
  RecordingHandler(std::vector<stRequest>* pLog, std::map<Msg, json::NodePtr>* pAnswers)
      : m_pLog(pLog), m_pAnswers(pAnswers) {}
  // Notes the request first, then copies the members prepared for its type into the answer's free
  // slots. A type without a prepared answer still succeeds, with no slots. Refusals cannot come
  // from here: the tests get them by leaving a type unserved or by calling the receiving method
  // directly.
  ePacketResult Run(const stPacketRequest& request, PacketChangeSet& changes) const override {
    m_pLog->push_back({request.m_eType, request.m_Data.GetInteger(Body::INT_DATA_1),
                       request.m_Data.GetInteger(Body::INT_DATA_2), request.m_Data.GetInteger(Body::INT_DATA_3),
                       request.m_Data.GetString(Body::STRING_DATA_1)});
    const auto it = m_pAnswers->find(request.m_eType);
    if (it != m_pAnswers->end()) {
      for (const auto& member : it->second->Members()) changes.EXTRA()->Set(member.first, member.second);
    }
    return ePacketResult::SUCCESS;
  }

 private:
  std::vector<stRequest>* m_pLog;
  std::map<Msg, json::NodePtr>* m_pAnswers;
};

// TRIPLE names two packages, and their order counts: the speed cases below expect the search to
// stop at the first package whose pass has ended.
constexpr const char* kSpeedInfo = R"({"SPEED_INFO":{"DEFAULT":{"SPEED":1},"DOUBLE":{"SPEED":2},)"
                                   R"("TRIPLE":{"SPEED":3,"PACKAGE":["SHOP_TRIPLE_1","SHOP_TRIPLE_2"]}}})";
// One row for each kind of run the fixture starts. The daily row begins at level 11, not 1, so a
// record that starts at the stage's lowest level can be told from one that starts at a plain 1.
constexpr const char* kStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":500},)"
                                R"({"EPISODE_ID":6000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100},)"
                                R"({"EPISODE_ID":7000,"ACT_ID":2,"LEVEL_MIN":11,"LEVEL_MAX":20},)"
                                R"({"EPISODE_ID":3000,"ACT_ID":4,"LEVEL_MIN":1,"LEVEL_MAX":1}]})";

// Gives the tests a manager whose four built-in modes are replaced by probes that share one log.
// Tests that call ResetRuntime leave this set-up behind and build the part they need again.
class GameManagerTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    // The tables must be loaded before the stage lookups at the end of SetUp, which would
    // otherwise find no rows and fail the assertion there.
    LoadTables({{"SPEED_INFO", kSpeedInfo}, {"STAGE_TEMPLATE", kStages}});
    VornaTimeManager::Instance()->_RefreshTime(kStart);
    GameManagerLinks::Register(std::make_unique<FakeLinks>(&m_links));
    m_pGame = GameManager::Instance();
    for (eGameRunningType eType : {eGameRunningType::NORMAL_RUNNING, eGameRunningType::WRAITH_RUNNING,
                                   eGameRunningType::RAID_RUNNING, eGameRunningType::DAILY_DUNGEON_RUNNING}) {
      // Replaces the manager's own source for this kind. A new probe is made on each start, but
      // they all write to m_mode, so a count of 2 can mean two modes started once each.
      m_pGame->RegisterGameRunningSource(eType, [this, eType](BaseInstanceData*) {
        return std::make_unique<GameManagerProbeRunning>(eType, &m_mode);
      });
    }
    m_pCampaign = StageManager::Instance()->GetNormalStage();
    m_pTower = StageManager::Instance()->GetWraithTowerStage();
    m_pDaily = StageManager::Instance()->GetStage(7000, 2);
    m_pRaid = StageManager::Instance()->GetStage(3000, 4);
    ASSERT_TRUE(m_pCampaign && m_pTower && m_pDaily && m_pRaid);
  }

  // The player with one progress record of the campaign.
  StageInstanceData* MakePlayer(int32_t nCurrentStage) {
    // The player must be chosen before GetSelf is asked for the stage records. The record's
    // episode 1 and act 1 match the campaign row of the stage table, which is how the manager
    // finds it.
    UserManager::Instance()->SELF_USER_ID(7);
    StageInstanceManager* pStages = UserManager::Instance()->GetSelf()->GetManager<StageInstanceManager>();
    return pStages->ReadData(R"({"ID": 12, "EPISODE": 1, "ACT": 1, "STAGE": )" + std::to_string(nCurrentStage) + "}");
  }

  // The local game server, serving the given types with the recording handler.
  void StartServer(std::initializer_list<Msg> listServed) {
    // An empty list is a useful case: the virtual server is on but serves nothing, so requests
    // come back as unserved instead of staying open.
    std::vector<stPacketHandlerEntry> listEntry;
    // One handler serves the listed types and writes to one log, which keeps the order of requests
    // across different types.
    auto pHandler = std::make_shared<RecordingHandler>(&m_listRequest, &m_dicAnswer);
    for (Msg eType : listServed) listEntry.push_back({eType, pHandler});
    PacketHandlerRegistry::AddList(std::move(listEntry));
    ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
  }
  std::vector<Msg> RequestTypes() const {
    std::vector<Msg> listType;
    for (const stRequest& request : m_listRequest) listType.push_back(request.m_eType);
    return listType;
  }
  static json::NodePtr Json(const char* pText) { return json::Parse(pText).m_Node; }
  float TimeScale() const { return engine::Engine::Instance().TimeScale(); }

  stModeLog m_mode;
  stLinkState m_links;
  GameManager* m_pGame = nullptr;
  const StageTemplateData* m_pCampaign = nullptr;
  const StageTemplateData* m_pTower = nullptr;
  const StageTemplateData* m_pDaily = nullptr;
  const StageTemplateData* m_pRaid = nullptr;
  std::vector<stRequest> m_listRequest;
  std::map<Msg, json::NodePtr> m_dicAnswer;
};

TEST_F(GameManagerTest, OnlyAGuildRaidRunCountsAsARaidForTheStats) {
  // Drops the manager made in SetUp, so m_pGame must not be used from here on; the test fetches
  // its own after showing that a mere question did not create one.
  engine::ResetRuntime();
  // Asking does not make the manager: without one nothing runs.
  EXPECT_FALSE(IsGuildRaidRunning());
  EXPECT_FALSE(GameManager::HasInstance());

  GameManager* pGame = GameManager::Instance();
  EXPECT_EQ(pGame->GetRunningType(), eGameRunningType::NONE);
  stModeLog log;
  for (const auto& [eType, bRaid] : {std::pair{eGameRunningType::NORMAL_RUNNING, false},
                                     {eGameRunningType::RAID_RUNNING, true},
                                     {eGameRunningType::ARENA_RUNNING, false},
                                     {eGameRunningType::BATTLE_SOUL_RUNNING, false},
                                     {eGameRunningType::NONE, false}}) {
    // Puts the mode in directly instead of through Run. No stage, record or source is needed,
    // because the question depends on the kind alone.
    pGame->GAME_RUNNING(std::make_unique<GameManagerProbeRunning>(eType, &log));
    EXPECT_EQ(pGame->GetRunningType(), eType);
    EXPECT_EQ(IsGuildRaidRunning(), bRaid) << static_cast<int>(eType);
  }
  pGame->GAME_RUNNING(std::make_unique<GameManagerProbeRunning>(eGameRunningType::RAID_RUNNING, &log));
  // Starts from a raid so that the change to "no raid" is visible, and leaves the manager without
  // a probe that points at the local log.
  pGame->GAME_RUNNING(nullptr);
  EXPECT_EQ(pGame->GAME_RUNNING(), nullptr);
  EXPECT_FALSE(IsGuildRaidRunning());
}

TEST_F(GameManagerTest, TheBuiltInModesAnswerTheirKindAndKeepTheirStage) {
  // The reset removes the probe sources registered in SetUp, so Run below has to make the
  // manager's own modes.
  engine::ResetRuntime();
  GameManager* pGame = GameManager::Instance();
  for (eGameRunningType eType : {eGameRunningType::NORMAL_RUNNING, eGameRunningType::WRAITH_RUNNING,
                                 eGameRunningType::RAID_RUNNING, eGameRunningType::DAILY_DUNGEON_RUNNING}) {
    // No restart is asked for, yet each pass of the loop starts a mode, because its kind differs
    // from the one before.
    ASSERT_TRUE(pGame->Run(eType, nullptr, false)) << static_cast<int>(eType);
    EXPECT_EQ(pGame->GetRunningType(), eType);
  }
  EXPECT_FALSE(pGame->Run(eGameRunningType::ARENA_RUNNING, nullptr, true)) << "the arena makes its own";
  EXPECT_FALSE(pGame->Run(eGameRunningType::BATTLE_SOUL_RUNNING, nullptr, true)) << "the side modes register it";
}

TEST_F(GameManagerTest, RunStartsAModeOnlyWhenTheKindChangesOrARestartIsAsked) {
  // Damage from before the run, so that the 0 checked after Run proves a reset and not just an
  // untouched field.
  m_pGame->AddDamage(50, nullptr, true);
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pCampaign, false));
  BaseGameRunning* pFirst = m_pGame->GAME_RUNNING();
  EXPECT_EQ(pFirst->STAGE_TEMPLATE_DATA(), m_pCampaign);
  EXPECT_EQ(m_mode.m_nSetStageData, 1);
  EXPECT_EQ(m_mode.m_nInitGame, 1);
  EXPECT_EQ(m_pGame->RAID_DAMAGE(), 0);

  // The same kind without restart: nothing happens, the old stage stays selected.
  EXPECT_FALSE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pTower, false));
  // The same pointer shows that no second mode was made; the two counts below show that the old
  // one was not set up again either.
  EXPECT_EQ(m_pGame->GAME_RUNNING(), pFirst);
  EXPECT_EQ(m_pGame->SELECT_STAGE(), m_pCampaign);
  EXPECT_EQ(m_mode.m_nSetStageData, 1);
  EXPECT_EQ(m_mode.m_nInitGame, 1);

  // A kind it does not make: false, the old mode runs on, but the raid totals were reset.
  m_pGame->AddDamage(30, nullptr, true);
  // The fixture registers no source for the arena. The damage of 30 is gone although the call
  // fails, so a caller must not rely on a refused Run leaving everything as it was.
  EXPECT_FALSE(m_pGame->Run(eGameRunningType::ARENA_RUNNING, m_pTower, false));
  EXPECT_EQ(m_pGame->GAME_RUNNING(), pFirst);
  EXPECT_EQ(m_pGame->RAID_DAMAGE(), 0);
  EXPECT_EQ(m_mode.m_nDestroy, 0);

  // A restart replaces the mode: the old one is destroyed, not cleared; the views are emptied.
  m_pGame->AddRewardView(Json(R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"5"}])"), true, false);
  // There is no player and so no record here, which files the reward under stage 1. It is there to
  // show that the restart empties the views.
  ASSERT_NE(m_pGame->GetStageReward(1), nullptr);
  EXPECT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pTower, true));
  EXPECT_EQ(m_mode.m_nDestroy, 1);
  EXPECT_EQ(m_mode.m_nClearGame, 0);
  EXPECT_EQ(m_mode.m_nSetStageData, 2);
  EXPECT_EQ(m_pGame->SELECT_STAGE(), m_pTower);
  EXPECT_EQ(m_pGame->GetStageReward(1), nullptr);

  // Unlike a restart, End calls ClearGame too. The destroy count is 2 here: one from the restart
  // above and one from this call.
  m_pGame->End();
  EXPECT_EQ(m_mode.m_nClearGame, 1);
  EXPECT_EQ(m_mode.m_nDestroy, 2);
  EXPECT_EQ(m_pGame->GAME_RUNNING(), nullptr);
  EXPECT_FALSE(m_pGame->Ready());
  EXPECT_EQ(m_pGame->GetRunningType(), eGameRunningType::NONE);
}

TEST_F(GameManagerTest, TheProgressRecordIsCachedAndADailyDungeonGetsItsOwn) {
  // With no player there is no record to find, and that empty result must not be kept: the same
  // selection has to find the record once MakePlayer has run.
  m_pGame->SELECT_STAGE(m_pCampaign);
  EXPECT_EQ(m_pGame->STAGE_INSTANCE_DATA(), nullptr) << "no player yet";
  StageInstanceData* pRecord = MakePlayer(40);
  EXPECT_EQ(m_pGame->STAGE_INSTANCE_DATA(), pRecord) << "a missing record is looked up again";

  m_pGame->SELECT_STAGE(m_pDaily);
  StageInstanceData* pDaily = m_pGame->STAGE_INSTANCE_DATA();
  ASSERT_NE(pDaily, nullptr);
  EXPECT_EQ(pDaily->EPISODE_ID(), 7000);
  EXPECT_EQ(pDaily->ACT_ID(), 2);
  // The record begins at the row's LEVEL_MIN, which is 11 for episode 7000, act 2.
  EXPECT_EQ(pDaily->CURRENT_STAGE(), 11);
  EXPECT_EQ(m_pGame->STAGE_INSTANCE_DATA(), pDaily) << "cached";
  EXPECT_EQ(UserManager::Instance()->GetSelf()->GetManager<StageInstanceManager>()->GetStageInstanceData(7000, 2),
            nullptr)
      << "not part of the player's records";

  ASSERT_TRUE(m_pGame->Run(eGameRunningType::DAILY_DUNGEON_RUNNING, m_pDaily, false));
  EXPECT_NE(m_pGame->GAME_RUNNING()->STAGE_INSTANCE_DATA(), pDaily) << "a new selection makes a fresh record";
  EXPECT_EQ(m_pGame->GAME_RUNNING()->STAGE_INSTANCE_DATA()->CURRENT_STAGE(), 11);
}

// Frames of a quarter second: each runs exactly one pass of the 0.2 s tick.
constexpr double kFrame = 0.25;

TEST_F(GameManagerTest, TheTickRunsPlayTimeOnTheClockAndTheFightOnGameTime) {
  engine::Engine& engine = engine::Engine::Instance();
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pCampaign, false));
  // The first tick sets the point from which later passes measure, so it calls UpdateGame with 0
  // instead of a quarter second.
  engine.Tick(kFrame);
  ASSERT_EQ(m_mode.m_listElapsed.size(), 1u);
  EXPECT_EQ(m_mode.m_listElapsed[0], 0.0f) << "the app's first pass hands over nothing";

  // At 1.2 a frame of 0.25 real seconds is 0.3 game seconds. The mode receives the 0.3, while the
  // play time grows by the 0.25.
  engine.SetTimeScale(1.2f);
  for (int i = 0; i < 4; ++i) engine.Tick(kFrame);
  ASSERT_EQ(m_mode.m_listElapsed.size(), 5u);
  for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(m_mode.m_listElapsed[i], 0.3f, 1e-4) << "game time, pass " << i;
  // Five passes ran, but the first adds nothing: 4 x 0.25 s = 1 s = 10'000'000 ticks. The
  // tolerance of 1'000 ticks is a tenth of a millisecond, enough for rounding and far below one
  // frame.
  EXPECT_NEAR(static_cast<double>(m_pGame->PLAY_DATA().ELAPSED_PLAY_TIME()), 1.0 * kSecond, 1e3)
      << "clock time of four passes; the first after Run adds none";

  // A new Run: its first pass adds no play time, but gets the game time since the pass before.
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pTower, true));
  // Set after Run, because Run chooses the speed itself and would overwrite a scale set earlier.
  engine.SetTimeScale(1.0f);
  engine.Tick(kFrame);
  ASSERT_EQ(m_mode.m_listElapsed.size(), 6u);
  EXPECT_NEAR(m_mode.m_listElapsed[5], 0.25f, 1e-4);
  // Still one second: the new Run kept the collected play time, and its first pass added none.
  EXPECT_NEAR(static_cast<double>(m_pGame->PLAY_DATA().ELAPSED_PLAY_TIME()), 1.0 * kSecond, 1e3);

  // Real time goes on when the game is frozen.
  engine.SetTimeScale(0);
  // The passes are counted in real time, so four frames at scale 0 still give four calls (6 + 4 =
  // 10), each with an elapsed time of 0.
  for (int i = 0; i < 4; ++i) engine.Tick(kFrame);
  EXPECT_EQ(m_mode.m_listElapsed.size(), 10u);
  EXPECT_EQ(m_mode.m_listElapsed.back(), 0.0f);
}

TEST_F(GameManagerTest, TheRaidClockStandsDuringTheAnimationAndTimesOutOnce) {
  engine::Engine& engine = engine::Engine::Instance();
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::RAID_RUNNING, m_pRaid, false));
  // Two passes go by under the animation. That also uses up the first pass, which would add no
  // time anyway, so the next tick can be expected to add a full 0.25 s.
  m_pGame->RAID_ANIMATION(true);
  engine.Tick(kFrame);
  engine.Tick(kFrame);
  EXPECT_EQ(m_pGame->RAID_ELAPSED_TIME(), 0.0f);
  m_pGame->RAID_ANIMATION(false);
  engine.Tick(kFrame);
  EXPECT_NEAR(m_pGame->RAID_ELAPSED_TIME(), 0.25f, 1e-4);

  // The next frame would bring the clock to 120.15 s. It is expected to be held at exactly 120,
  // and the mode to be told once.
  m_pGame->RAID_ELAPSED_TIME(119.9f);
  engine.Tick(kFrame);
  EXPECT_EQ(m_pGame->RAID_ELAPSED_TIME(), 120.0f);
  EXPECT_EQ(m_mode.m_nTimeOut, 1);
  // The probe's TimeOutFailed only counts, so this flag was set by the manager. It is also what a
  // later pass can tell a finished raid by.
  EXPECT_TRUE(m_pGame->GAME_END());
  engine.Tick(kFrame);
  EXPECT_EQ(m_mode.m_nTimeOut, 1) << "the time-out fires once";

  // A new raid starts its clock at 0.
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::RAID_RUNNING, m_pRaid, true));
  EXPECT_EQ(m_pGame->RAID_ELAPSED_TIME(), 0.0f);

  // A boss killed at 119.9 s: the run reported and stopped, and its answer is still awaited.
  m_pGame->RAID_ELAPSED_TIME(119.9f);
  // Stands for a fight that has already reported. The clock still runs past 120 s in this state,
  // but the time-out count stays at the 1 of the first raid.
  m_mode.m_bUpdateStop = true;
  engine.Tick(kFrame);
  EXPECT_GE(m_pGame->RAID_ELAPSED_TIME(), 120.0f);
  EXPECT_EQ(m_mode.m_nTimeOut, 1) << "a fight that reported does not time out as well";
  EXPECT_FALSE(m_pGame->GAME_END());
}

TEST_F(GameManagerTest, TheSpeedFollowsPassesBanksWarpsAndBuffs) {
  const int64_t lNow = kStart;
  // A case changes the links, the mode or the manager before Run and then names three results: the
  // scale, the ID of the bank in use (0 for none) and the key of the pass in use (empty for none).
  // A pass in use leaves the bank at 0, so the bank's time is not spent beside it.
  struct stCase {
    const char* m_pName;
    std::function<void(stLinkState&, stModeLog&, GameManager&)> m_fnSetUp;
    float m_fScale;
    int64_t m_lBank;
    const char* m_pPass;
  };
  const stSpeedBank double5{5, "DOUBLE", 100 * kSecond};
  const stSpeedBank triple6{6, "TRIPLE", 100 * kSecond};
  // Began one day ago with a length of 30, so it is still running. The ended pass below sits on
  // the boundary: 30 days ago plus 30 days is exactly now, and that already counts as over.
  const stDailyPass passValid{lNow - kDay, 30, 1};
  const stDailyPass passEnded{lNow - 30 * kDay, 30, 1};
  const stCase arrCase[] = {
      {"nothing bought", [](stLinkState&, stModeLog&, GameManager&) {}, 1.0f, 0, ""},
      {"the fastest bank",
       [&](stLinkState& s, stModeLog&, GameManager&) {
         // The faster bank stands first because the fake links return the first one with time
         // left.
         s.m_listBank = {triple6, double5};
       },
       3.0f, 6, ""},
      {"a bank naming no row keeps the default",
       [&](stLinkState& s, stModeLog&, GameManager&) {
         // The speed table has no row of this name, so the scale stays at the default 1. The bank
         // is still noted as in use, hence the expected ID 9.
         s.m_listBank = {{9, "NOPE", kSecond}};
       },
       1.0f, 9, ""},
      {"boosts switched off",
       [&](stLinkState& s, stModeLog&, GameManager&) {
         s.m_listBank = {double5};
         s.m_bUse = false;
       },
       1.0f, 0, ""},
      {"a warp",
       [&](stLinkState& s, stModeLog& m, GameManager&) {
         s.m_listBank = {double5};
         // Banks have time left here, yet a mode in jump mode gets neither the speed nor a bank in
         // use.
         m.m_bJump = true;
       },
       1.0f, 0, ""},
      {"an x3 pass beats a bank",
       [&](stLinkState& s, stModeLog&, GameManager&) {
         s.m_listBank = {double5};
         s.m_dicShopPass = {{"SHOP_TRIPLE_1", {"PASS_X2", "PASS_A"}}};
         // PASS_X2 comes first in its package but carries 0 in the last field, and it is passed
         // over; PASS_A carries 1 and gives the x3. So the order in the package does not decide
         // alone.
         s.m_dicPass = {{"PASS_X2", {lNow, 30, 0}}, {"PASS_A", passValid}};
       },
       3.0f, 0, "PASS_A"},
      {"the first x3 pass has ended: a later valid one is not taken",
       [&](stLinkState& s, stModeLog&, GameManager&) {
         s.m_listBank = {double5};
         // The search reaches PASS_A first and finds it ended. PASS_B in the second package is
         // valid but is not tried, so the speed falls back to the DOUBLE bank, 2.
         s.m_dicShopPass = {{"SHOP_TRIPLE_1", {"PASS_A"}}, {"SHOP_TRIPLE_2", {"PASS_B"}}};
         s.m_dicPass = {{"PASS_A", passEnded}, {"PASS_B", passValid}};
       },
       2.0f, 5, ""},
      {"the partner buff and a time buff",
       [&](stLinkState& s, stModeLog&, GameManager& game) {
         s.m_listBank = {double5};
         s.m_bPellux = true;
         // The time buff is added before the partner buff multiplies: (2 + 0.5) x 1.3 = 3.25. In
         // the other order it would be 2 x 1.3 + 0.5 = 3.1, so this case fixes the order.
         game.OFFSET_SPEED(0.5f);
       },
       (2.0f + 0.5f) * 1.3f, 5, ""},
  };
  for (const stCase& testCase : arrCase) {
    // Each case gets a new runtime, so a time buff, pass or bank from the case before cannot
    // change its scale. The reset also drops the fixture's set-up, which is why preferences,
    // tables, clock and links are put back here.
    engine::ResetRuntime();
    platform::Services::SetPrefs(std::make_unique<device::MemoryPreferences>());
    LoadTables({{"SPEED_INFO", kSpeedInfo}});
    VornaTimeManager::Instance()->_RefreshTime(kStart);
    stLinkState links;
    stModeLog mode;
    GameManagerLinks::Register(std::make_unique<FakeLinks>(&links));
    GameManager* pGame = GameManager::Instance();
    pGame->RegisterGameRunningSource(eGameRunningType::NORMAL_RUNNING, [&mode](BaseInstanceData*) {
      return std::make_unique<GameManagerProbeRunning>(eGameRunningType::NORMAL_RUNNING, &mode);
    });
    // Has to come before Run, which chooses the speed once at the start. The manager must already
    // exist, since one case sets a buff on it.
    testCase.m_fnSetUp(links, mode, *pGame);
    ASSERT_TRUE(pGame->Run(eGameRunningType::NORMAL_RUNNING, nullptr, false));
    EXPECT_FLOAT_EQ(TimeScale(), testCase.m_fScale) << testCase.m_pName;
    EXPECT_EQ(pGame->APPLY_SPEED_BANK(), testCase.m_lBank) << testCase.m_pName;
    EXPECT_EQ(pGame->APPLY_DAILY_SPEED(), testCase.m_pPass) << testCase.m_pName;
  }
}

TEST_F(GameManagerTest, WithoutTheSpeedBanksOrTheDefaultRowTheScaleIsSafe) {
  // A scale that no row of the speed table gives, so finding it unchanged shows that ChangeSpeed
  // did not write at all.
  engine::Engine::Instance().SetTimeScale(0.5f);
  m_links.m_bSpeedManager = false;
  m_pGame->ChangeSpeed();
  EXPECT_EQ(TimeScale(), 0.5f) << "no player's banks: left as it was";

  m_links.m_bSpeedManager = true;
  LoadTables({{"SPEED_INFO", R"({"SPEED_INFO":{"DOUBLE":{"SPEED":2}}})"}});
  // Empties the log after the tables are loaded, so the message found below comes from
  // ChangeSpeed.
  m_listLog.clear();
  m_pGame->ChangeSpeed();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(LoggedContaining("SPEED_INFO")) << "the missing DEFAULT row is a data error";
}

TEST_F(GameManagerTest, AnEmptiedBankOrAnEndedPassSwitchesBackOnTheSamePass) {
  engine::Engine& engine = engine::Engine::Instance();
  // Half a second of double speed, 5'000'000 ticks: enough for two quarter-second frames that
  // drain it.
  m_links.m_listBank = {{5, "DOUBLE", kSecond / 2}};
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pCampaign, false));
  EXPECT_EQ(TimeScale(), 2.0f);
  engine.Tick(kFrame);
  EXPECT_TRUE(m_links.m_dicDrained.empty()) << "the first pass after Run drains nothing";
  engine.Tick(kFrame);
  EXPECT_EQ(TimeScale(), 2.0f);
  // One frame took 2'500'000 ticks, a quarter second of real time. Banks are not charged in game
  // time: at double speed that would have been half a second and the bank would be empty already.
  EXPECT_EQ(m_links.m_listBank[0].REST_TICKS, kSecond / 4);
  engine.Tick(kFrame);
  EXPECT_EQ(m_links.m_listBank[0].REST_TICKS, 0);
  // The scale falls back in the same pass that empties the bank, so no frame runs fast without
  // paid time.
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(m_pGame->APPLY_SPEED_BANK(), 0);

  // The first package has no passes at all here, and the search goes on to the second. That
  // differs from a first package whose pass has ended, which stops the search.
  m_links.m_dicShopPass = {{"SHOP_TRIPLE_2", {"PASS_A"}}};
  m_links.m_dicPass = {{"PASS_A", {kStart, 30, 1}}};
  m_pGame->ChangeSpeed();
  EXPECT_EQ(TimeScale(), 3.0f);
  engine.Tick(kFrame);
  EXPECT_EQ(TimeScale(), 3.0f);
  // Both answers about the pass change: its status becomes END, and GetDailyPass no longer finds
  // it. A new choice of speed therefore cannot take the same pass again, and with the bank empty
  // the default is left.
  m_links.m_dicPassStatus["PASS_A"] = eDailyPassStatus::END;
  m_links.m_dicPass.clear();
  engine.Tick(kFrame);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(m_pGame->APPLY_DAILY_SPEED(), "");
}

TEST_F(GameManagerTest, AClearGoesOutWithTheSpeedAndThePlayDataAndItsAnswerReachesNext) {
  StartServer({Msg::STAGE_END, Msg::SPEED_UPDATE, Msg::PLAY_DATA});
  // The record stands at 41 while the answer below names 40 as cleared, so the checks can tell
  // which of the two numbers was used where.
  MakePlayer(41);
  m_dicAnswer[Msg::STAGE_END] =
      Json(R"({"DICTIONARY_DATA_1":{"CLEAR_STAGE":40,"COMPLETE":1},)"
           R"("ARRAY_DATA_1":[{"TYPE":3,"TKEY":"GOLD","COUNT":"7"},{"TYPE":12,"TKEY":"TOMB_A","COUNT":"1"}]})");
  int nRefresh = 0;
  m_pGame->AddRefreshFunc([&nRefresh] { ++nRefresh; });
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pCampaign, false));
  m_pGame->PLAY_DATA().AddKillMonster("MON_A", 2);

  m_pGame->ClearStage();
  // The result goes out first, then the speed and the play data. The speed request is sent even
  // though no bank was drained.
  EXPECT_EQ(RequestTypes(), (std::vector<Msg>{Msg::STAGE_END, Msg::SPEED_UPDATE, Msg::PLAY_DATA}));
  EXPECT_EQ(m_listRequest[0].m_nInt1, 1);
  EXPECT_EQ(m_listRequest[0].m_nInt2, 1);
  EXPECT_EQ(m_listRequest[2].m_strString1, R"({"MONSTER_LIST":[{"CHARACTER_TKEY":"MON_A","COUNT":2}]})");
  // The counts are emptied once sent, so the next result does not report the same kills again.
  EXPECT_TRUE(m_pGame->PLAY_DATA().IsEmpty());
  // The tracked stage is the record's 41, not the 40 named by the answer.
  EXPECT_EQ(m_links.m_listTracked, std::vector<int32_t>{41});
  // No engine tick was needed: the virtual server answers within the ClearStage call, so Next has
  // already run when it returns.
  ASSERT_EQ(m_mode.m_listNext.size(), 1u);
  EXPECT_TRUE(m_mode.m_listNext[0].m_bComplete);
  EXPECT_EQ(m_mode.m_listNext[0].m_nClearStage, 40);
  EXPECT_EQ(m_mode.m_listNext[0].m_fDelay, 2.0f);
  EXPECT_EQ(nRefresh, 1);
  // A campaign clear files no view but shows its event messages.
  EXPECT_TRUE(m_pGame->DIC_GAME_REWARD_ITEM().empty());
  EXPECT_EQ(m_links.m_listEventMessage, (std::vector<std::string>{"item GOLD 7", "tomb TOMB_A"}));

  // Nothing recorded: no play-data request.
  m_listRequest.clear();
  m_pGame->FailedStage();
  // STAGE_FAILED was not given to StartServer, so the handler has no entry for it. The play-data
  // type is served, so its absence does show that an empty record sends nothing.
  EXPECT_EQ(RequestTypes(), (std::vector<Msg>{Msg::SPEED_UPDATE}))
      << "the unserved failure answers nothing the recording handler sees";
}

TEST_F(GameManagerTest, UnservedResultsStillReachNextAsFailures) {
  StartServer({});
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pCampaign, false));
  // With no type served, each of the four calls still has to end in one Next. A call that skipped
  // it would leave the mode waiting for an answer that does not come.
  m_pGame->ClearStage();
  m_pGame->FailedStage();
  m_pGame->JumpStage();
  m_pGame->JumpStage(3);
  ASSERT_EQ(m_mode.m_listNext.size(), 4u);
  // In call order: a clear and a failure pause for 2 s before going on, the two jumps go on at
  // once.
  const float arrDelay[] = {2.0f, 2.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(m_mode.m_listNext[i].m_bComplete) << i;
    EXPECT_EQ(m_mode.m_listNext[i].m_nClearStage, 0) << i;
    EXPECT_EQ(m_mode.m_listNext[i].m_fDelay, arrDelay[i]) << i;
    EXPECT_FALSE(m_mode.m_listNext[i].m_bBody) << i;
  }

  // Without a mode nothing goes out.
  m_pGame->End();
  m_listRequest.clear();
  // Serves the types only now, after End, so that a request sent without a mode would be caught by
  // the log.
  StartServer({Msg::STAGE_END, Msg::SPEED_UPDATE});
  m_pGame->ClearStage();
  m_pGame->ClearRaidStage();
  EXPECT_TRUE(m_listRequest.empty());
}

TEST_F(GameManagerTest, EachAnswerHandsNextWhatItNames) {
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pCampaign, false));
  using Handler = std::function<void(GameManager&, Msg, ePacketResult, const json::NodePtr&)>;
  // Names the receiving method, what it is given and the whole Next call expected from it. The
  // methods are called directly, which allows results and bodies the recording handler could not
  // produce.
  struct stCase {
    const char* m_pName;
    Handler m_fnHandler;
    Msg m_eType;
    ePacketResult m_eResult;
    const char* m_pBody;
    stModeLog::stNext m_expected;
  };
  // Some near pairs matter here. The same stage-end method waits 0 s for STAGE_JUMP and 2 s for
  // STAGE_END. A tower failure naming floor 8 stays incomplete with 2 s, while a daily failure
  // naming stage 4 counts as complete with 0 s. A refused battle-soul win differs from an accepted
  // one in the completion flag alone; stage 1 and the body are passed on in both.
  const stCase arrCase[] = {
      {"a jump's end",
       std::mem_fn(&GameManager::OnReceivedStageEnd),
       Msg::STAGE_JUMP,
       ePacketResult::SUCCESS,
       R"({"DICTIONARY_DATA_1":{"CLEAR_STAGE":12,"COMPLETE":1}})",
       {true, 12, 0.0f, false}},
      {"an ill-typed dictionary reads as absent",
       std::mem_fn(&GameManager::OnReceivedStageEnd),
       Msg::STAGE_END,
       ePacketResult::SUCCESS,
       R"({"DICTIONARY_DATA_1":[1,2]})",
       {false, 0, 2.0f, false}},
      {"a tower failure names its floor",
       std::mem_fn(&GameManager::OnReceivedStageFailed),
       Msg::STAGE_FAILED,
       ePacketResult::SUCCESS,
       R"({"DICTIONARY_DATA_1":{"WRAITH_TOWER_FAILED_STAGE":8}})",
       {false, 8, 2.0f, false}},
      {"a plain failure",
       std::mem_fn(&GameManager::OnReceivedStageFailed),
       Msg::STAGE_FAILED,
       ePacketResult::SUCCESS,
       "{}",
       {false, 0, 2.0f, false}},
      {"a warp's report",
       std::mem_fn(&GameManager::OnReceivedStageJump),
       Msg::STAGE_FAILED,
       ePacketResult::SUCCESS,
       "{}",
       {false, 0, 0.0f, false}},
      {"a daily clear",
       std::mem_fn(&GameManager::OnReceivedDailyStageEnd),
       Msg::DAILY_STAGE_END,
       ePacketResult::SUCCESS,
       R"({"DICTIONARY_DATA_1":{"CLEAR_STAGE":3,"COMPLETE":0}})",
       {false, 3, 2.0f, false}},
      {"a daily failure naming a stage",
       std::mem_fn(&GameManager::OnReceivedDailyStageFailed),
       Msg::DAILY_STAGE_FAILED,
       ePacketResult::SUCCESS,
       R"({"DICTIONARY_DATA_1":{"DAILY_DUNGEON_FAILED_STAGE":4}})",
       {true, 4, 0.0f, false}},
      {"a daily failure",
       std::mem_fn(&GameManager::OnReceivedDailyStageFailed),
       Msg::DAILY_STAGE_FAILED,
       ePacketResult::SUCCESS,
       "{}",
       {false, 0, 2.0f, false}},
      {"a battle-soul win",
       std::mem_fn(&GameManager::OnReceivedBattleSoulComplete),
       Msg::BATTLE_SOUL_STAGE_COMPLETE,
       ePacketResult::SUCCESS,
       "{}",
       {true, 1, 2.0f, true}},
      {"a refused battle-soul win",
       std::mem_fn(&GameManager::OnReceivedBattleSoulComplete),
       Msg::BATTLE_SOUL_STAGE_COMPLETE,
       ePacketResult::UNSERVED_REQUEST,
       "{}",
       {false, 1, 2.0f, true}},
      {"a battle-soul loss",
       std::mem_fn(&GameManager::OnReceivedBattleSoulFailed),
       Msg::BATTLE_SOUL_STAGE_FAIL,
       ePacketResult::SUCCESS,
       "{}",
       {false, 0, 2.0f, false}},
      {"a raid's end",
       std::mem_fn(&GameManager::OnReceivedGuildRaidJoinEnd),
       Msg::GUILD_RAID_JOIN_END,
       ePacketResult::SUCCESS,
       "{}",
       {false, 1, 2.0f, true}},
  };
  for (const stCase& testCase : arrCase) {
    // All cases share one running mode, so the calls of the case before are dropped first; exactly
    // one Next must follow.
    m_mode.m_listNext.clear();
    testCase.m_fnHandler(*m_pGame, testCase.m_eType, testCase.m_eResult, Json(testCase.m_pBody));
    ASSERT_EQ(m_mode.m_listNext.size(), 1u) << testCase.m_pName;
    const stModeLog::stNext& next = m_mode.m_listNext[0];
    EXPECT_EQ(next.m_bComplete, testCase.m_expected.m_bComplete) << testCase.m_pName;
    EXPECT_EQ(next.m_nClearStage, testCase.m_expected.m_nClearStage) << testCase.m_pName;
    EXPECT_EQ(next.m_fDelay, testCase.m_expected.m_fDelay) << testCase.m_pName;
    EXPECT_EQ(next.m_bBody, testCase.m_expected.m_bBody) << testCase.m_pName;
  }
}

TEST_F(GameManagerTest, RewardViewsAreFiledUnderTheStageJustFinished) {
  const json::NodePtr arrReward =
      Json(R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"7"},"not an entry",{"TYPE":12,"TKEY":"TOMB_A","COUNT":"x"},)"
           R"({"TYPE":3,"TKEY":"GOLD","COUNT":"3"}])");
  m_pGame->AddRewardView(arrReward, true, false);
  ASSERT_NE(m_pGame->GetStageReward(1), nullptr) << "stage 1 without a record";
  const auto& listItem = m_pGame->GetStageReward(1)->LIST_GAME_REWARD_ITEM();
  // Four entries give two items: the text is skipped, and the two GOLD entries become one with 7 +
  // 3 = 10.
  ASSERT_EQ(listItem.size(), 2u);
  EXPECT_DOUBLE_EQ(listItem[0].ITEM_COUNT, 10);
  EXPECT_DOUBLE_EQ(listItem[1].ITEM_COUNT, 0) << "an unreadable count is 0";
  m_pGame->AddRewardView(Json(R"({"TYPE":3})"), true, true);  // no array: nothing
  EXPECT_EQ(m_pGame->DIC_GAME_REWARD_ITEM().size(), 1u);
  EXPECT_TRUE(m_links.m_listEventMessage.empty());

  // A wraith-tower clear files its rewards and shows no event messages.
  UserManager::Instance()->SELF_USER_ID(7);
  // The tower record stands at stage 9, so the rewards of the clear belong to stage 8, the one
  // before it.
  UserManager::Instance()->GetSelf()->GetManager<StageInstanceManager>()->ReadData(
      R"({"ID": 13, "EPISODE": 6000, "ACT": 1, "STAGE": 9})");
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::WRAITH_RUNNING, m_pTower, false));
  m_pGame->OnReceivedStageEnd(Msg::STAGE_END, ePacketResult::SUCCESS,
                              Json(R"({"ARRAY_DATA_1":[{"TYPE":3,"TKEY":"GOLD","COUNT":"4"}]})"));
  ASSERT_NE(m_pGame->GetStageReward(8), nullptr);
  EXPECT_DOUBLE_EQ(m_pGame->GetStageReward(8)->LIST_GAME_REWARD_ITEM()[0].ITEM_COUNT, 4);
  EXPECT_TRUE(m_links.m_listEventMessage.empty());

  // A kill's rewards show their messages only.
  m_pGame->OnReceivedMonsterKill(Msg::MONSTER_KILL, ePacketResult::SUCCESS,
                                 Json(R"({"ARRAY_DATA_1":[{"TYPE":3,"TKEY":"GEM","COUNT":"2"}]})"));
  EXPECT_EQ(m_links.m_listEventMessage, std::vector<std::string>{"item GEM 2"});
  // The one view left is that of stage 8. Run emptied the earlier view of stage 1, and the kill
  // added none.
  EXPECT_EQ(m_pGame->DIC_GAME_REWARD_ITEM().size(), 1u);
}

TEST_F(GameManagerTest, AKillIsCountedAndReportedAloneAndRaidDamageAddsUp) {
  StartServer({Msg::MONSTER_KILL, Msg::SPEED_UPDATE, Msg::PLAY_DATA});
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pCampaign, false));
  const CharacterTemplateData monsterTemplate("MON_A", Json("{}"));
  GameCharacter monster;
  monster.SetTemplate(&monsterTemplate);

  // A null monster is accepted and ignored: the log below holds two requests for the three calls.
  m_pGame->MonsterDieReward(nullptr);
  m_pGame->MonsterDieReward(&monster);
  m_links.m_bDropEvent = true;
  m_pGame->MonsterDieReward(&monster);
  // Speed and play data are served as well, so the log would show them. A kill sends its own
  // request only, and the counted kills wait for the next stage result.
  ASSERT_EQ(RequestTypes(), (std::vector<Msg>{Msg::MONSTER_KILL, Msg::MONSTER_KILL}));
  EXPECT_EQ(m_listRequest[0].m_strString1, "MON_A");
  EXPECT_EQ(m_listRequest[0].m_nInt3, 0);
  EXPECT_EQ(m_listRequest[1].m_nInt3, 1);
  EXPECT_EQ(*m_pGame->PLAY_DATA().DIC_MONSTER_KILL().Find("MON_A"), 2);

  m_pGame->AddDamage(100, &monster, true);
  m_pGame->AddDamage(40, &monster, false);
  m_pGame->AddDamage(5, nullptr, true);
  // The last argument decides whether damage counts for the raid: 100 + 5 = 105, without the 40.
  // The sum by character takes both hits, 100 + 40 = 140, and the damage without a character goes
  // into the raid total alone.
  EXPECT_EQ(m_pGame->RAID_DAMAGE(), 105);
  EXPECT_EQ(m_pGame->DIC_CHARACTER_DAMAGE().at(&monster), 140);
}

TEST_F(GameManagerTest, ARaidResultCarriesItsIndexAndTheFixedDamage) {
  StartServer({Msg::GUILD_RAID_JOIN_END});
  m_links.m_nRaidIndex = 3;
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::RAID_RUNNING, m_pRaid, false));
  m_pGame->AddDamage(250, nullptr, true);
  m_pGame->ClearRaidStage();
  ASSERT_EQ(RequestTypes(), std::vector<Msg>{Msg::GUILD_RAID_JOIN_END});
  EXPECT_EQ(m_listRequest[0].m_nInt1, 3);
  // The damage is copied when the raid is reported, so the result can still be read apart from the
  // running total.
  EXPECT_EQ(m_pGame->END_RAID_DAMAGE(), 250);
  ASSERT_EQ(m_mode.m_listNext.size(), 1u);
  EXPECT_TRUE(m_mode.m_listNext[0].m_bBody);
}

TEST_F(GameManagerTest, DuePopupsOpenOnePerPassOnceTheModeIsReady) {
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pCampaign, false));
  m_pGame->OFFLINE_PROCESS_INFO(OffLineProcessInfo::Parse(Json(R"({"SERVER_INT_DATA_1":5,"SERVER_INT_DATA_2":6})")));
  // Finishing a rebirth clears the running mode and makes its popup due; the popup itself waits
  // for a later pass.
  m_pGame->RebirthComplete(Json("[]"));
  EXPECT_EQ(m_mode.m_nClearGame, 1);
  m_mode.m_bReady = false;
  // Calls the pass directly, so the test counts passes exactly and does not depend on frame
  // length. While the mode is not ready, both popups must stay due.
  m_pGame->_UpdateTick();
  EXPECT_TRUE(m_pGame->IsRebirthPopupDue());
  EXPECT_TRUE(m_pGame->IsComebackPopupDue());

  m_mode.m_bReady = true;
  m_pGame->_UpdateTick();
  EXPECT_FALSE(m_pGame->IsRebirthPopupDue()) << "the rebirth result first";
  EXPECT_TRUE(m_pGame->IsComebackPopupDue());
  m_pGame->_UpdateTick();
  EXPECT_FALSE(m_pGame->IsComebackPopupDue());

  // Taking the information away also takes back the due popup, so the push below starts from a
  // clean state.
  m_pGame->OFFLINE_PROCESS_INFO(nullptr);
  EXPECT_FALSE(m_pGame->IsComebackPopupDue());

  // The request layer's push makes it due again.
  StartServer({});
  ClientNetworkManager::Instance()->OnReceived(
      Msg::OFFLINE_PROCESS, Json(R"({"SERVER_INT_DATA_1":5,"SERVER_INT_DATA_2":9,"SERVER_DOUBLE_DATA_1":600})"));
  EXPECT_TRUE(m_pGame->IsComebackPopupDue());
  ASSERT_NE(m_pGame->OFFLINE_PROCESS_INFO(), nullptr);
  EXPECT_EQ(m_pGame->OFFLINE_PROCESS_INFO()->m_nLimitStage, 9);
  EXPECT_EQ(m_pGame->OFFLINE_PROCESS_INFO()->m_dOffLineSeconds, 600);
}

TEST_F(GameManagerTest, APushThatCoveredNoStageOpensNoComebackScreen) {
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pCampaign, false));
  StartServer({});
  // A comeback needs a first stage above 0 and a last stage beyond it. The pushes fail this as 1
  // to 1, 0 to 4, 7 to 3 and with no numbers at all; 5 to 9 in the test before passes.
  for (const char* pPush :
       {R"({"SERVER_INT_DATA_1":1,"SERVER_INT_DATA_2":1,"SERVER_DOUBLE_DATA_1":600})",
        R"({"SERVER_INT_DATA_1":0,"SERVER_INT_DATA_2":4})", R"({"SERVER_INT_DATA_1":7,"SERVER_INT_DATA_2":3})", "{}"}) {
    SCOPED_TRACE(pPush);
    ClientNetworkManager::Instance()->OnReceived(Msg::OFFLINE_PROCESS, Json(pPush));
    EXPECT_FALSE(m_pGame->IsComebackPopupDue());
    EXPECT_NE(m_pGame->OFFLINE_PROCESS_INFO(), nullptr) << "kept for its readers";
  }
}

TEST_F(GameManagerTest, RestartStageReportsAFailureUnlessTheUpdateIsStopped) {
  StartServer({Msg::STAGE_FAILED, Msg::PLAY_DATA});
  ASSERT_TRUE(m_pGame->Run(eGameRunningType::NORMAL_RUNNING, m_pCampaign, false));
  // Something to lose: without a recorded use, an empty play record after the restart would prove
  // nothing.
  m_pGame->PLAY_DATA().AddSkillUse("S");
  m_pGame->RestartStage();
  // PLAY_DATA is served here, so its absence from the log means it was not sent. SPEED_UPDATE is
  // not served, so this list says nothing about it.
  EXPECT_EQ(RequestTypes(), std::vector<Msg>{Msg::STAGE_FAILED}) << "the play data is dropped, not sent";
  EXPECT_TRUE(m_pGame->PLAY_DATA().IsEmpty());
}

// ---- the automatic arena's loop ----
// On stepped time against a local game server that answers the arena requests as the test says:
// the 5 s cycle, the opponent pick, the start, the fight's report and the return to idle. Without
// a battle scene a set-up makes no character, which reports a draw.

constexpr int64_t kSelfID = 7;

// Holds the slots the arena uses: the long is the opponent's ID. In a fight's report the first
// integer is the result and the second the revenge mode.
struct stArenaRequest {
  Msg m_eType;
  int64_t m_lLong1;
  int32_t m_nInt1;
  int32_t m_nInt2;
};

// The answer a type gets: its result and free slots.
struct stArenaAnswer {
  ePacketResult m_eResult = ePacketResult::SUCCESS;
  std::string m_strExtra = "{}";
};

class ArenaRecordingHandler : public IPacketHandler {
 public:
  ArenaRecordingHandler(std::vector<stArenaRequest>* pLog, std::map<Msg, stArenaAnswer>* pAnswers)
      : m_pLog(pLog), m_pAnswers(pAnswers) {}
  ePacketResult Run(const stPacketRequest& request, PacketChangeSet& changes) const override {
    m_pLog->push_back({request.m_eType, request.m_Data.GetLong(Body::LONG_DATA_1),
                       request.m_Data.GetInteger(Body::INT_DATA_1), request.m_Data.GetInteger(Body::INT_DATA_2)});
    // Looking up a type with no prepared answer adds the default one, a success with empty slots,
    // so a test has to fill in only the types it cares about.
    const stArenaAnswer& answer = (*m_pAnswers)[request.m_eType];
    const json::NodePtr dicExtra = json::Parse(answer.m_strExtra).m_Node;
    // A text that does not parse to an object adds no slots; the result is returned all the same.
    if (dicExtra && dicExtra->IsObject()) {
      for (const auto& member : dicExtra->Members()) changes.EXTRA()->Set(member.first, member.second);
    }
    return answer.m_eResult;
  }

 private:
  std::vector<stArenaRequest>* m_pLog;
  std::map<Msg, stArenaAnswer>* m_pAnswers;
};

// Writes down the two event messages in the same wording as the other links. The rest of the
// interface keeps its own default answers.
class ArenaEventLinks : public IGameManagerLinks {
 public:
  explicit ArenaEventLinks(std::vector<std::string>* pLines) : m_pLines(pLines) {}
  void ShowTombEventMessage(const std::string& strKey) override { m_pLines->push_back("tomb " + strKey); }
  void ShowItemEventMessage(const std::string& strKey, double dCount) override {
    m_pLines->push_back("item " + strKey + " " + std::to_string(static_cast<int>(dCount)));
  }

 private:
  std::vector<std::string>* m_pLines;
};

// A fight costs two tickets, which is why a single ticket below must not start a cycle's request.
constexpr const char* kArenaStages =
    R"({"S":[{"EPISODE_ID":5000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":1,"COST_ITEM_TKEY":"TICKET_PVP",)"
    R"("COST_ITEM_COUNT":2}]})";
constexpr const char* kArenaItems = R"({"S":{"TICKET_PVP":{"TYPE":1007}}})";

// Drives the arena by engine ticks. Serve is not part of SetUp, so a test can leave a report
// unanswered and look at the pending callback.
class ArenaLoopTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    LoadTables({{"STAGE_TEMPLATE", kArenaStages}, {"ITEM_TEMPLATE", kArenaItems}});
    GameManagerLinks::Register(std::make_unique<ArenaEventLinks>(&m_listEvent));
    UserManager::Instance()->SELF_USER_ID(kSelfID);
    m_pArena = ArenaGameManager::Instance();
  }

  void Serve() {
    auto pHandler = std::make_shared<ArenaRecordingHandler>(&m_listRequest, &m_dicAnswer);
    std::vector<stPacketHandlerEntry> listEntry;
    for (Msg eType : {Msg::ARENA_GET_ENEMYS, Msg::ARENA_START, Msg::ARENA_END}) listEntry.push_back({eType, pHandler});
    PacketHandlerRegistry::AddList(std::move(listEntry));
    ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
  }
  // Adds to what the player has: calling it twice with 1 gives the two tickets a fight needs.
  static void Tickets(double dCount) {
    ASSERT_TRUE(
        UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>()->IncreaseItem("TICKET_PVP", dCount));
  }
  // Steps whole ticks of 0.1 s. The small margin keeps a rounding error in the running sum from
  // adding a tick; without it, a sum just under the target would run once more. Anything shorter
  // than 0.1 s is rounded up to one tick, so the tests call Tick directly for 0.05 s.
  void Step(double dSeconds) {
    for (double d = 0; d < dSeconds - 1e-9; d += 0.1) world.Tick(0.1);
  }
  int Sent(Msg eType) const {
    int nCount = 0;
    for (const stArenaRequest& request : m_listRequest) nCount += request.m_eType == eType ? 1 : 0;
    return nCount;
  }
  // Searches from the end and gives null if the type was not sent. The pointer leads into the log,
  // so it must not be kept while more requests can arrive.
  const stArenaRequest* Last(Msg eType) const {
    for (auto it = m_listRequest.rbegin(); it != m_listRequest.rend(); ++it) {
      if (it->m_eType == eType) return &*it;
    }
    return nullptr;
  }
  static json::NodePtr Profile(int64_t lUserID) {
    return json::Parse(R"({"ID":")" + std::to_string(lUserID) + R"(","SCORE":1000,"CHAR":[]})").m_Node;
  }
  static std::string StartAnswer(int64_t lUserID) {
    return R"({"DICTIONARY_DATA_1":)" + Profile(lUserID)->ToString() + "}";
  }

  ArenaGameManager* m_pArena = nullptr;
  std::vector<stArenaRequest> m_listRequest;
  std::map<Msg, stArenaAnswer> m_dicAnswer;
  std::vector<std::string> m_listEvent;
};

TEST_F(ArenaLoopTest, TheCycleAsksEveryFiveSecondsWhileIdleWithTheTicketAndRunsOnce) {
  Serve();
  // With nobody to fight, the state stays idle after each answer and the cycle can go on asking.
  m_dicAnswer[Msg::ARENA_GET_ENEMYS].m_strExtra = R"({"ENEMY_LIST":[]})";
  Tickets(1);
  m_pArena->StartAuto();
  // Long enough for more than two cycles, so the missing request is due to the missing ticket and
  // not to the timing.
  Step(11);
  EXPECT_EQ(Sent(Msg::ARENA_GET_ENEMYS), 0) << "one ticket short sends nothing";
  m_pArena->StopAuto();

  Tickets(1);
  m_pArena->StartAuto();
  world.Tick(0.05);
  EXPECT_EQ(Sent(Msg::ARENA_GET_ENEMYS), 1) << "at once";
  Step(5);
  EXPECT_EQ(Sent(Msg::ARENA_GET_ENEMYS), 2);
  // Off and on again within the 5 s: a new cycle asks at once, and the old one is gone.
  Step(2);
  m_pArena->StopAuto();
  m_pArena->StartAuto();
  // A second StartAuto must not add a second cycle. If it did, or if the stopped cycle lived on,
  // the next 10 s would bring more than the two requests expected, 3 to 5.
  m_pArena->StartAuto();
  world.Tick(0.05);
  EXPECT_EQ(Sent(Msg::ARENA_GET_ENEMYS), 3);
  Step(10);
  EXPECT_EQ(Sent(Msg::ARENA_GET_ENEMYS), 5);
  // Not idle: nothing is asked.
  m_pArena->ARENA_GAME_STATE(eArenaGameState::BATTLE_END);
  Step(10);
  EXPECT_EQ(Sent(Msg::ARENA_GET_ENEMYS), 5);
  m_pArena->StopAuto();
  EXPECT_FALSE(m_pArena->ARENA_AUTO());
}

TEST_F(ArenaLoopTest, TheLastUsableOpponentIsStartedAndBadListsStartNothing) {
  Serve();
  // A refused start brings the arena back to idle, so each list below is tried from the same
  // state.
  m_dicAnswer[Msg::ARENA_START].m_eResult = ePacketResult::NOT_ENOUGH_ITEM;
  const std::string strSelf = std::to_string(kSelfID);
  struct stCase {
    std::string m_strBody;
    int64_t m_lStarted;
  };
  // The first list traced: the player's own 7 is skipped, 11 is usable, 0 is skipped, 12 is usable
  // and later, so 12 is started. An ID given as text, "13", is accepted. Where ENEMY_LIST is not
  // an array, or is absent, nothing is started and the expected ID is 0.
  const std::vector<stCase> listCase = {
      {R"({"ENEMY_LIST":[{"ID":)" + strSelf + R"(},{"ID":11},{"ID":0},{"ID":12}]})", 12},
      {R"({"ENEMY_LIST":[{"ID":0},{"ID":)" + strSelf + R"(}]})", 0},
      {R"({"ENEMY_LIST":[null,"row",{"ID":"13"}]})", 13},
      {R"({"ENEMY_LIST":{"ID":11}})", 0},
      {R"({"ENEMY_LIST":"11"})", 0},
      {R"({})", 0},
  };
  for (const stCase& c : listCase) {
    m_listRequest.clear();
    m_pArena->OnReceivedGetEnemys(Msg::ARENA_GET_ENEMYS, ePacketResult::SUCCESS, json::Parse(c.m_strBody).m_Node);
    const stArenaRequest* pStart = Last(Msg::ARENA_START);
    EXPECT_EQ(pStart ? pStart->m_lLong1 : 0, c.m_lStarted) << c.m_strBody;
    // Usable entries before the last must not have been started on the way.
    EXPECT_LE(Sent(Msg::ARENA_START), 1) << c.m_strBody;
    // The refused start paid nothing and starts nothing.
    EXPECT_EQ(m_pArena->ARENA_GAME_STATE(), eArenaGameState::NONE) << c.m_strBody;
  }
}

TEST_F(ArenaLoopTest, AFightIsMadeAfterItsWaitAndItsReportEndsInTheResultAndThenIdle) {
  Serve();
  m_dicAnswer[Msg::ARENA_GET_ENEMYS].m_strExtra = R"({"ENEMY_LIST":[{"ID":12}]})";
  m_dicAnswer[Msg::ARENA_START].m_strExtra = StartAnswer(12);
  // Five rewards, of which two can give a message: the ticket and the tomb. The type 5 entry, the
  // one without a key and the bare text give none, yet all five stay in the stored result.
  m_dicAnswer[Msg::ARENA_END].m_strExtra =
      R"({"ARRAY_DATA_1":[{"TYPE":3,"TKEY":"TICKET_PVP","COUNT":2},{"TYPE":12,"TKEY":"TOMB_1","COUNT":1},)"
      R"({"TYPE":5,"TKEY":"CHAR_X","COUNT":1},{"TYPE":3,"COUNT":4},"gold"],)"
      R"("ARENA_RESULT":{"PREV_SCORE":1000,"NEXT_SCORE":1020,"PREV_RANKING":3,"NEXT_RANKING":2}})";
  Tickets(2);
  m_pArena->StartAuto();
  // One short tick is enough for the whole chain of request, list, start and answer, because the
  // virtual server answers inside the calls.
  world.Tick(0.05);
  ASSERT_EQ(Sent(Msg::ARENA_START), 1);
  EXPECT_EQ(Last(Msg::ARENA_START)->m_lLong1, 12);
  EXPECT_EQ(m_pArena->ARENA_GAME_STATE(), eArenaGameState::BATTLE_WAIT);
  EXPECT_FALSE(m_pArena->CanStartArena());

  // A second start during the wait is ignored: the first profile is fought.
  m_pArena->StartArena(Profile(99), 1);
  // Together with the 0.05 s above this is 2.85 s, and no fight exists yet. The 0.4 s further on
  // lead to 3.25 s, so the wait must end between the two.
  Step(2.8);
  EXPECT_EQ(m_pArena->GAME_RUNNING(), nullptr);
  // Taken before the fight is made, so it is a lower bound for the start of the limit. The upper
  // bound below allows half a second, 5'000'000 ticks, for the steps in between.
  const int64_t lMade = VornaTimeManager::Instance()->CURRENT_TICKS();
  Step(0.4);
  ASSERT_NE(m_pArena->GAME_RUNNING(), nullptr);
  EXPECT_EQ(m_pArena->GAME_RUNNING()->ENEMY_CHARACTER_INFO().UNIQUE_ID(), 12);
  EXPECT_EQ(m_pArena->REVENGE_MODE(), 0);
  m_pArena->StartArena(Profile(99), 1);
  EXPECT_EQ(m_pArena->REVENGE_MODE(), 0) << "ignored while the fight exists";
  // The server-clock limit runs from the start of the set-up.
  world.Tick(0.05);
  const int64_t lEnd = m_pArena->GAME_RUNNING()->END_TICKS();
  EXPECT_GE(lEnd - lMade, ArenaGameRunning::kEndTicks);
  EXPECT_LE(lEnd - lMade, ArenaGameRunning::kEndTicks + 5'000'000);
  EXPECT_EQ(m_pArena->ARENA_GAME_STATE(), eArenaGameState::BATTLE_COUNT);
  EXPECT_EQ(Sent(Msg::ARENA_GET_ENEMYS), 1) << "the cycle waits while a fight goes";

  // The player has no fighter here: the fight reports a draw as it begins.
  for (int i = 0; i < 40 && m_pArena->ARENA_GAME_STATE() != eArenaGameState::BATTLE_END; ++i) world.Tick(0.1);
  ASSERT_EQ(Sent(Msg::ARENA_END), 1);
  EXPECT_EQ(Last(Msg::ARENA_END)->m_lLong1, 12);
  EXPECT_EQ(Last(Msg::ARENA_END)->m_nInt1, ArenaGameManager::kResultDraw);
  EXPECT_EQ(Last(Msg::ARENA_END)->m_nInt2, 0);
  EXPECT_EQ(m_pArena->ARENA_GAME_STATE(), eArenaGameState::BATTLE_END);
  EXPECT_EQ(m_pArena->GAME_RUNNING(), nullptr);
  EXPECT_EQ(m_listEvent, (std::vector<std::string>{"item TICKET_PVP 2", "tomb TOMB_1"}));
  const stArenaResultData& result = m_pArena->ARENA_RESULT_DATA();
  EXPECT_EQ(result.PREV_SCORE, 1000);
  EXPECT_EQ(result.NEXT_SCORE, 1020);
  EXPECT_EQ(result.NEXT_RANKING, 2);
  ASSERT_NE(result.ARR_REWARD_ITEM, nullptr);
  // The result keeps the reward array as it came, malformed entries included, so its readers have
  // to check each entry themselves.
  EXPECT_EQ(result.ARR_REWARD_ITEM->Size(), 5u);

  // The return to idle takes 5 s: at 4.8 s the end state must still stand, and at 5.2 s it must be
  // gone.
  Step(4.8);
  EXPECT_EQ(m_pArena->ARENA_GAME_STATE(), eArenaGameState::BATTLE_END);
  Step(0.4);
  EXPECT_EQ(m_pArena->ARENA_GAME_STATE(), eArenaGameState::NONE);
  EXPECT_EQ(m_pArena->ARENA_RESULT_DATA().NEXT_SCORE, 1020) << "the result stays readable";
  EXPECT_EQ(Sent(Msg::ARENA_END), 1);
  m_pArena->StopAuto();
}

TEST_F(ArenaLoopTest, ARevengeReportsItselfAndARefusedReportEndsWithAZeroedResult) {
  Serve();
  m_dicAnswer[Msg::ARENA_END].m_eResult = ePacketResult::NOT_ENOUGH_ITEM;
  m_dicAnswer[Msg::ARENA_END].m_strExtra = R"({"ARENA_RESULT":"none"})";
  // Filled with values other than 0, so the zeroes checked later show that the refused report
  // overwrote the old result.
  m_pArena->ARENA_RESULT_DATA(stArenaResultData{1, 2, 3, 4, 5, nullptr});
  m_pArena->StartArena(Profile(21), 1);
  // Covers the wait, the set-up and the count, so the report of the draw has been sent and refused
  // by the end of it.
  Step(6.6);
  ASSERT_EQ(Sent(Msg::ARENA_END), 1);
  EXPECT_EQ(Last(Msg::ARENA_END)->m_lLong1, 21);
  EXPECT_EQ(Last(Msg::ARENA_END)->m_nInt2, 1);
  EXPECT_EQ(m_pArena->ARENA_GAME_STATE(), eArenaGameState::BATTLE_END);
  EXPECT_EQ(m_pArena->ARENA_RESULT_DATA().NEXT_SCORE, 0);
  EXPECT_EQ(m_pArena->ARENA_RESULT_DATA().ARR_REWARD_ITEM, nullptr);
  EXPECT_TRUE(m_listEvent.empty());

  // A start within the 5 s keeps its own state when the return comes.
  m_pArena->StartArena(Profile(22), 0);
  EXPECT_EQ(m_pArena->ARENA_GAME_STATE(), eArenaGameState::BATTLE_WAIT);
  // Runs past the 5 s return belonging to the first fight. That return would set the state to
  // idle; it must leave the second fight alone, which by now is in its count.
  Step(5.2);
  EXPECT_EQ(m_pArena->ARENA_GAME_STATE(), eArenaGameState::BATTLE_COUNT);
  EXPECT_NE(m_pArena->GAME_RUNNING(), nullptr);
}

// No server answers here: the report stays outstanding and the fight stays in place.
TEST_F(ArenaLoopTest, AtDoubleSpeedTheGameTimeGuardReportsADrawOnceAfter45RealSeconds) {
  m_pArena->StartArena(Profile(31), 0);
  Step(6.6);
  ASSERT_NE(m_pArena->GAME_RUNNING(), nullptr);
  ASSERT_EQ(m_pArena->ARENA_GAME_STATE(), eArenaGameState::BATTLE);
  ClientNetworkManager* pNetwork = ClientNetworkManager::Instance();
  // A callback still registered for ARENA_END means a report was sent and not answered. Putting an
  // empty entry in its place, as done below, makes the next report visible again.
  const auto Reported = [pNetwork] {
    const stPacketCompleteData* pPending = pNetwork->GetPendingCallBack(Msg::ARENA_END);
    return pPending && pPending->PACKET_COMPLETE_CB;
  };
  EXPECT_TRUE(Reported()) << "the set-up without a fighter has reported";
  EXPECT_TRUE(m_pArena->GAME_END());
  // As if that fight went on: the guard counts game time in BATTLE.
  pNetwork->_AddCallBack(Msg::ARENA_END, {});
  // Without this the fight would count as over, and the guard would have nothing left to end.
  m_pArena->GAME_RUNNING()->GAME_END(false);
  const int64_t lPlayBefore = m_pArena->PLAY_DATA().ELAPSED_PLAY_TIME();
  world.SetTimeScale(2);
  // At scale 2 this is 89.2 game seconds, and no report may have gone out. The 0.8 s that follow
  // bring it to 90.8, so the guard has to act between those two values.
  Step(44.6);
  EXPECT_FALSE(Reported());
  EXPECT_LT(m_pArena->RAID_ELAPSED_TIME(), ArenaGameManager::kBattleSeconds);
  Step(0.8);
  EXPECT_TRUE(Reported());
  EXPECT_GE(m_pArena->RAID_ELAPSED_TIME(), ArenaGameManager::kBattleSeconds);
  EXPECT_TRUE(m_pArena->GAME_END());
  pNetwork->_AddCallBack(Msg::ARENA_END, {});
  Step(5);
  EXPECT_FALSE(Reported()) << "sent once";
  // The play data grows by the server clock's ticks between the updates.
  const int64_t lGrown = m_pArena->PLAY_DATA().ELAPSED_PLAY_TIME() - lPlayBefore;
  // 44.6 + 0.8 + 5 = 50.4 real seconds were stepped since the first reading. At double speed game
  // time would be 100.8, so this shows that play time follows the clock and not the scale.
  EXPECT_NEAR(static_cast<double>(lGrown), 50.4 * 10'000'000, 0.5 * 10'000'000);
}

}  // namespace
