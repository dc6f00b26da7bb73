// What the installed game's stage run reads of the features beside it: the game speed from the
// player's own records (the speed banks drain on the clock while applied, a running triple-speed
// pass wins over them) and the drop-event mark of a monster.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/GameInstall.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/UserManager.h"
#include "missions/DailyPassInstanceManager.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "shop/SpeedInstanceManager.h"
#include "stage/BaseGameRunning.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"

namespace {

// Runs the installed game frame by frame and checks which speed it applies, read back as the
// engine's time scale. Start builds a new game on fixed tables and a fixed clock, Bank and Pass
// put records on the player, Run begins a stage and picks a speed, and Frame moves the clock so
// that banks drain and passes end. Records go in after Start, which would wipe them, and before
// Run, which chooses by them. The last test leaves the speed aside and asks the game manager's
// links about a monster's drop.
constexpr int64_t kSecond = 10'000'000;
constexpr int64_t kDay = 864'000'000'000;
// The division drops the part of a day, so this is a midnight. kNow is then noon, which keeps
// "today" and "yesterday" clear for the daily pass.
constexpr int64_t kToday = 638'400'000'000'000'000 / kDay * kDay;
constexpr int64_t kNow = kToday + kDay / 2;
// One frame is one pass of the game manager's 0.2 s tick.
constexpr double kFrame = 0.25;

constexpr const char* kSpeedInfo = R"({"SPEED_INFO":{"DEFAULT":{"SPEED":1},"DOUBLE":{"SPEED":2},)"
                                   R"("TRIPLE":{"SPEED":3,"PACKAGE":["SPEED_PRODUCT"]}}})";
// Links the TRIPLE speed to its passes: its PACKAGE names SPEED_PRODUCT, and that product lists
// the pass keys. Being listed is not enough, as PASS_X2 is listed too but has no TRIPLE_SPEED and
// gives no speed.
constexpr const char* kShop = R"({"A":{"SPEED_PRODUCT":{"DAILY_PASS_TKEY":["PASS_X2","PASS_X3","PASS_X3_DAILY"]}}})";
constexpr const char* kPasses = R"({"S":{"PASS_X2":{"DAYS":30},"PASS_X3":{"DAYS":7,"TRIPLE_SPEED":1},)"
                                R"("PASS_X3_DAILY":{"DAYS":7,"TRIPLE_SPEED":1,"DAILY":1}}})";

// A mode that only lets the game manager tick.
class IdleRunning : public BaseGameRunning {
 public:
  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::NORMAL_RUNNING; }
  void SetStageData(const StageTemplateData*, StageInstanceData*) override {}
  void InitGame() override {}
  void UpdateGame(float) override {}
  void ClearGame() override {}
  int32_t GetTeamType() const override { return 0; }
  void DestroyData() override {}
};

class GameSpeedTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    Start();
  }

  // A fresh game, logged in as a player with no banks and no passes.
  void Start() {
    // The table test calls Start again for each row, so the old game has to go before the new one
    // is installed.
    engine::ResetRuntime();
    platform::Services::SetPrefs(std::make_unique<device::MemoryPreferences>());
    InstallGame();
    LoadTables({{"SPEED_INFO", kSpeedInfo}, {"SHOP_TEMPLATE", kShop}, {"DAILY_PASS_TEMPLATE", kPasses}});
    // Pins the clock before any pass is added, because passes run or end by comparing their start
    // with it. The frames then move it on from here.
    VornaTimeManager::Instance()->_RefreshTime(kNow);
    UserManager::Instance()->SELF_USER_ID(7);
    GameManager::Instance()->RegisterGameRunningSource(
        eGameRunningType::NORMAL_RUNNING, [](BaseInstanceData*) { return std::make_unique<IdleRunning>(); });
  }

  // The manager owns the bank after the move. The returned pointer is for reading the rest later
  // in the same test and must not be kept across another Start.
  static SpeedInstanceData* Bank(const std::string& strKey, int64_t lRest) {
    auto pBank = SpeedInstanceManager::CreateInstanceData();
    pBank->SPEED_INFO_TKEY(strKey);
    pBank->IncreaseTicks(lRest);
    // As loaded: nothing owed to the server yet.
    pBank->MODIFIER(false);
    return Banks()->AddInstanceData(std::move(pBank));
  }
  // A pass runs for its DAYS from lStart. With 7 days, a start of kNow - kDay leaves six, while
  // kNow - 7 * kDay ends exactly at kNow and already counts as ended.
  static void Pass(const std::string& strKey, int64_t lStart, int64_t lLastReceive = 0) {
    auto pPass = std::make_unique<DailyPassInstanceData>();
    pPass->TEMPLATE_KEY(strKey);
    pPass->START_DATE_TICKS(lStart);
    pPass->LAST_RECEIVE_DATE_TICKS(lLastReceive);
    ASSERT_NE(
        UserManager::Instance()->GetSelf()->GetManager<DailyPassInstanceManager>()->AddInstanceData(std::move(pPass)),
        nullptr);
  }
  static SpeedInstanceManager* Banks() {
    return UserManager::Instance()->GetSelf()->GetManager<SpeedInstanceManager>();
  }
  // A failed ASSERT in here only leaves this helper, so the test goes on and its later checks fail
  // as well.
  static void Run() { ASSERT_TRUE(GameManager::Instance()->Run(eGameRunningType::NORMAL_RUNNING, nullptr, false)); }
  static float TimeScale() { return engine::Engine::Instance().TimeScale(); }
  static void Frame() { engine::Engine::Instance().Tick(kFrame); }
};

// DOUBLE is added first, yet TRIPLE is applied, so the choice goes by speed and not by order.
// TRIPLE's half second lasts three passes: 0, then 0.25 s, then 0.25 s. The tripled time scale
// does not triple the drain.
TEST_F(GameSpeedTest, TheAppliedBankDrainsOnTheClockAndTheNextFastestTakesOver) {
  SpeedInstanceData* pDouble = Bank("DOUBLE", kSecond);
  SpeedInstanceData* pTriple = Bank("TRIPLE", kSecond / 2);
  Run();
  EXPECT_EQ(TimeScale(), 3.0f);
  EXPECT_EQ(GameManager::Instance()->APPLY_SPEED_BANK(), pTriple->UNIQUE_ID());

  Frame();
  EXPECT_EQ(pTriple->REST_TICKS(), kSecond / 2) << "the first pass after Run drains nothing";
  Frame();
  EXPECT_EQ(pTriple->REST_TICKS(), kSecond / 4);
  EXPECT_EQ(TimeScale(), 3.0f);
  Frame();
  EXPECT_EQ(pTriple->REST_TICKS(), 0);
  EXPECT_EQ(TimeScale(), 2.0f) << "the emptied bank gives way on the same pass";
  EXPECT_EQ(GameManager::Instance()->APPLY_SPEED_BANK(), pDouble->UNIQUE_ID());
  EXPECT_EQ(pDouble->REST_TICKS(), kSecond) << "only the applied bank drains";

  // The drained banks are owed to the server once, in their client-to-server form.
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  // The entry holds what is left and not what was used. DOUBLE is absent because no pass has
  // drained it yet.
  EXPECT_EQ(pLinks->TakeChangedSpeedBanks()->ToString(),
            "{\"" + std::to_string(pTriple->UNIQUE_ID()) + "\":{\"REST\":0}}");
  EXPECT_EQ(pLinks->TakeChangedSpeedBanks()->ToString(), "{}");

  // DOUBLE took over on the third pass and drains from the very next one, so four passes of 0.25 s
  // use up its whole second. With no bank left, the speed is 1 and the applied id is 0.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(pDouble->REST_TICKS(), 0);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(GameManager::Instance()->APPLY_SPEED_BANK(), 0);
  EXPECT_EQ(pLinks->DecreaseSpeedBankTicks(pDouble->UNIQUE_ID() + 1, kSecond), 0) << "a bank that is gone";
}

TEST_F(GameSpeedTest, ARunningTripleSpeedPassWinsAndAnEndedOneFallsBack) {
  struct stCase {
    const char* m_pName;
    std::function<void()> m_fnHold;
    float m_fScale;
    // The template key of the pass in use, or empty when the speed comes from a bank or from the
    // default.
    const char* m_pAppliedPass;
  };
  const stCase arrCase[] = {
      {"nothing held", [] {}, 1.0f, ""},
      {"a running x3 pass beats a x2 bank",
       [] {
         Bank("DOUBLE", kSecond);
         Pass("PASS_X3", kNow - kDay);
       },
       3.0f, "PASS_X3"},
      {"an ended x3 pass leaves the x2 bank",
       [] {
         Bank("DOUBLE", kSecond);
         Pass("PASS_X3", kNow - 7 * kDay);
       },
       2.0f, ""},
      {"an ended x3 pass and no bank", [] { Pass("PASS_X3", kNow - 7 * kDay); }, 1.0f, ""},
      {"a pass without triple speed gives none", [] { Pass("PASS_X2", kNow - kDay); }, 1.0f, ""},
      {"a daily x3 pass whose package was paid today still runs", [] { Pass("PASS_X3_DAILY", kToday - kDay, kToday); },
       3.0f, "PASS_X3_DAILY"},
      {"boosts switched off",
       [] {
         Bank("DOUBLE", kSecond);
         Pass("PASS_X3", kNow - kDay);
         // The switch sits on the bank manager but holds back the pass as well, so the speed falls
         // to 1 and not to 3.
         Banks()->USE(false);
       },
       1.0f, ""},
  };
  for (const stCase& c : arrCase) {
    // Each row needs its own game, or the banks and passes of earlier rows would decide its speed.
    Start();
    c.m_fnHold();
    Run();
    EXPECT_EQ(TimeScale(), c.m_fScale) << c.m_pName;
    EXPECT_EQ(GameManager::Instance()->APPLY_DAILY_SPEED(), c.m_pAppliedPass) << c.m_pName;
  }
}

TEST_F(GameSpeedTest, APassEndingWhileTheGameRunsFallsBackToTheBankOnThatPass) {
  SpeedInstanceData* pDouble = Bank("DOUBLE", kSecond);
  // A timed pass with 0.3 s left.
  Pass("PASS_X3", kNow - 7 * kDay + 3 * kSecond / 10);
  Run();
  EXPECT_EQ(TimeScale(), 3.0f);
  Frame();
  EXPECT_EQ(TimeScale(), 3.0f) << "0.05 s left";
  Frame();
  EXPECT_EQ(TimeScale(), 2.0f) << "the clock passed the end";
  EXPECT_EQ(pDouble->REST_TICKS(), kSecond) << "a running pass uses no bank";
  EXPECT_EQ(GameManager::Instance()->APPLY_DAILY_SPEED(), "");
  EXPECT_EQ(GameManager::Instance()->APPLY_SPEED_BANK(), pDouble->UNIQUE_ID());
  // The pass that switched to the bank took nothing from it; this one takes the first quarter
  // second.
  Frame();
  EXPECT_EQ(pDouble->REST_TICKS(), kSecond * 3 / 4);
}

// The mark is read anew from the linked observer component on each call, so setting or clearing
// the drop changes the answer at once. A character without a component is simply no event monster.
TEST_F(GameSpeedTest, AMonsterCountsAsAnEventMonsterWhileItsSceneObjectCarriesADrop) {
  const IGameManagerLinks* pLinks = GameManagerLinks::Get();
  GameCharacter monster;
  EXPECT_FALSE(pLinks->IsDropEventMonster(monster)) << "not linked to a scene object";
  auto* pObserver = engine::GameObject::Create("Monster")->AddComponent<Observer_Component>();
  monster.OBSERVER_COMPONENT(pObserver);
  EXPECT_FALSE(pLinks->IsDropEventMonster(monster));
  const stCharacterEventDrop drop{"Pf_Event_Coin", 2};
  pObserver->EVENT_DROP(&drop);
  EXPECT_TRUE(pLinks->IsDropEventMonster(monster));
  pObserver->EVENT_DROP(nullptr);
  EXPECT_FALSE(pLinks->IsDropEventMonster(monster));
}

}  // namespace
