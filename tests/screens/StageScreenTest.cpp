/*
 * Checks the stage screen as a player meets it: built through UIManager, with buttons pressed by
 * name, frames ticked by hand and server answers fed in as JSON. The fixture loads small tables
 * and puts fakes behind the battle owner's links and the contents conditions; these read the
 * test's own fields, so a test can change them while the screen is open. A test usually sets data
 * and the clock, calls MakeScreen, presses or ticks, then reads widgets, pending callbacks and
 * loaded screens. MakeScreen comes before the lookup helpers, which search below the root it
 * stores.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "buildings/BuildingsRegistration.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/PetTemplateManager.h"
#include "core/ContentsConditionManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_DeferredPopups.h"
#include "core/ui/UI_Dialog_Event_Main.h"
#include "data/CharacterTemplateData.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/AttendanceInstanceManager.h"
#include "missions/GameEventManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionsRegistration.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/UI_Pet_Incubator.h"
#include "screens/missions/UI_GuideMission_Popups.h"
#include "screens/missions/UI_Month_Attend.h"
#include "screens/stage/StageHeroStrip.h"
#include "screens/stage/UI_Stage_EventHandler.h"
#include "server/ClientNetworkManager.h"
#include "social/ChatMessageManager.h"
#include "stage/ArenaGameManager.h"
#include "stage/AutoInstanceData.h"
#include "stage/AutoInstanceManager.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// Has to match the ID 7 rows in the quick arena cases, which show that the player's own row is
// passed over as an opponent.
constexpr int64_t kStageScreenSelfUserID = 7;
constexpr int64_t kDay = DateTime::kTicksPerDay;
constexpr int64_t kHour = DateTime::kTicksPerDay / 24;

// TRIPLE lists its packages in order, and the expired-pass case relies on SHOP_A being looked at
// before SHOP_B. The icon bundle in SetUp has no icon_missing sprite, which gives the NOICON row
// its hidden icon.
constexpr const char* kSpeedInfo = R"({"SPEED_INFO":{"DEFAULT":{"SPEED":1,"ICON":"icon_speed_1"},
  "DOUBLE":{"SPEED":2,"ICON":"icon_speed_2"},"NOICON":{"SPEED":2,"ICON":"icon_missing"},
  "TRIPLE":{"SPEED":3,"ICON":"icon_speed_3","PACKAGE":["SHOP_A","SHOP_B"]}}})";
constexpr const char* kStageScreenStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":500}]})";
// Rebirth is refused at stage 49 and allowed at 50, so the bound is inclusive.
constexpr const char* kStageScreenRebirth = R"({"PUBLIC":[{"TYPE":"MIN_REBIRTH_STAGE","VALUE":50}]})";
// Two layouts back to back whose event icons differ, and package lists for the package check.
constexpr const char* kShopList = R"({"SHOP_DATE":[
  {"START_DATE":"2026-05-01","END_DATE":"2026-05-02","ICON_SHOP_TAB_EVENT_2":"Icon_Event_A",
   "PREFAB_SHOP_TAB_EVENT_2":"Pf_Ui_Event_Shop","SHOP_TAB_PACKAGE":"L1","SHOP_TAB_PACKAGE_1":"L1",
   "SHOP_TAB_PACKAGE_2":"L1","SHOP_TAB_PACKAGE_3":"L1"},
  {"START_DATE":"2026-05-02","END_DATE":"2026-05-03","ICON_SHOP_TAB_EVENT_2":"Icon_Event_B",
   "SHOP_TAB_PACKAGE":"L1","SHOP_TAB_PACKAGE_1":"NO_LIST"}],
  "L1":[{"TAB_KEY":"T","TEMPLATE_KEY":"P"}]})";
// The first entry's dates span every clock setting used below, so the mission icon does not come
// and go with the shop layouts. The second entry has no dates and still gives its icon; holding
// CHEST_EVENT lights that icon's badge.
constexpr const char* kGameEvents = R"({"GAME_SHOP_EVENT":[
  {"START_DATE":"2026-04-01","END_DATE":"2026-06-01","TYPE":0,"PREFAB_NAME":"Icon_Event_A","UI_NAME":"Pf_Ui_Mission"},
  {"TYPE":1,"PREFAB_NAME":"Icon_Event_B","UI_NAME":"NOT_A_SCREEN","USE_ITEM_TKEY":"CHEST_EVENT"}]})";
// The counts exercise the progress text: 12500 kills are shown in the big-number form, while the
// 1500 of the stage condition stays a plain number.
constexpr const char* kMissionConditions = R"({"A":{"KILLS":{"TYPE":202,"COUNT":10},
  "MANY_KILLS":{"TYPE":202,"COUNT":12500},"STAGE_1500":{"TYPE":1000,"STAGE":1500}}})";
// Each key holds the steps of one mission, and MISSION_LEVEL picks the step counting from 1. G1
// and G2 have a single step, so level 2 finishes them; G3 has three and is finished at level 4.
constexpr const char* kMissionTemplates = R"({"G1":[{"CONDITION_KEY":"KILLS"}],"G2":[{"CONDITION_KEY":"KILLS"}],
  "G3":[{"CONDITION_KEY":"KILLS","NAME":"STEP_1","DESC":"DESC_1","TYPE":0,"REWARD_TKEY":"GOLD","REWARD_COUNT":500},
        {"CONDITION_KEY":"MANY_KILLS","NAME":"STEP_2","DESC":"DESC_2","TYPE":1,"REWARD_TKEY":"TOMB_1","REWARD_COUNT":1},
        {"CONDITION_KEY":"STAGE_1500","NAME":"STEP_3","DESC":"DESC_3","TYPE":0,"REWARD_TKEY":"GOLD","REWARD_COUNT":9}]})";
// With the fake condition source answering true, this row offers CHAR_RAUL for as long as the hero
// is not owned.
constexpr const char* kContents = R"({"S":[
  {"CONDITION_TYPE":"CHARACTER_GET","MISSION_CONDITION_KEY":"K","TEMPLATE_KEY":"CHAR_RAUL"}]})";
constexpr const char* kStageScreenCharacterInfo =
    R"({"CHAR_RAUL":[{"RANK":1,"ICON":"i","SKIN":"s","PREFAB_CHARACTER_GET":"Pf_Ui_CharacterGet_Raul"}]})";
// A chat message sent under the VORNA_POLICE key is shown with this text as its sender.
constexpr const char* kStageScreenStrings = R"({"STRING":[{"KEY":"VORNA_POLICE","ENGLISH":"Police"}]})";
constexpr const char* kStageScreenCharacters = R"({"HERO":{"CHAR_RAUL":{"CHARACTER_TYPE":2}}})";

// The speed banks, passes and partner flag the screen reads through the battle owner's links.
struct stLinkState {
  // The defaults describe a player with the speed switch on and nothing bought, so a case sets
  // just what it needs.
  bool m_bSpeedManager = true;
  bool m_bUse = true;
  // m_bank is handed out only while this is set; filling m_bank alone has no effect.
  bool m_bBank = false;
  stSpeedBank m_bank;
  // Package key to its daily pass keys. The order of the keys matters, as the first x3 pass found
  // decides.
  std::map<std::string, std::vector<std::string>> m_dicShopPasses;
  // Pass key to its record. The test values are the start in ticks, the length in days and a last
  // field that is 1 for the x3 passes.
  std::map<std::string, stDailyPass> m_dicPass;
  bool m_bPellux = false;
};

// Answers from state the fixture owns, through a plain pointer, so a change to m_links shows at
// the next read even with the screen open.
class FakeLinks : public IGameManagerLinks {
 public:
  explicit FakeLinks(stLinkState* pState) : m_p(pState) {}
  bool HasSpeedManager() const override { return m_p->m_bSpeedManager; }
  bool IsSpeedUse() const override { return m_p->m_bUse; }
  // Writes bank only when there is one; on false the caller's value stays as it was.
  bool GetFastSpeedBank(stSpeedBank& bank) const override {
    if (m_p->m_bBank) bank = m_p->m_bank;
    return m_p->m_bBank;
  }
  std::vector<std::string> GetShopDailyPassKeys(std::string_view strShop) const override {
    const auto it = m_p->m_dicShopPasses.find(std::string(strShop));
    return it == m_p->m_dicShopPasses.end() ? std::vector<std::string>{} : it->second;
  }
  // A package can list a key that has no record here; the result is then false and pass is left
  // untouched.
  bool GetDailyPass(std::string_view strKey, stDailyPass& pass) const override {
    const auto it = m_p->m_dicPass.find(std::string(strKey));
    if (it == m_p->m_dicPass.end()) return false;
    pass = it->second;
    return true;
  }
  bool IsPelluxBuff() const override { return m_p->m_bPellux; }

 private:
  stLinkState* m_p;
};

// Every condition holds; the heroes owned are the test's set.
class FakeContentsSource : public IContentsConditionSource {
 public:
  explicit FakeContentsSource(std::set<std::string>* pOwned) : m_pOwned(pOwned) {}
  // Ignores the key and the value, so the hero offer hinges on ownership alone.
  bool IsMissionConditionComplete(const std::string&, double, const UserData&) const override { return true; }
  // Reads the test's set and not the user data. An answered CHARACTER_GET adds nothing to that
  // set, so a test that wants the hero owned inserts the key itself.
  bool HasCharacter(const UserData&, const std::string& strKey) const override { return m_pOwned->contains(strKey); }
  const UserData* GetSelf() const override { return UserManager::Instance()->GetSelf(); }
  bool IsContentsOn(eContentsOnOffType) const override { return false; }

 private:
  std::set<std::string>* m_pOwned;
};

// The character-get screen's part the stage screen hands the granted hero to.
class ProbeCharacterGet : public UI_CharacterGet_Main {
 public:
  // Counts calls in place of the base's refresh, which lets the test see that the stage screen
  // refreshed the new screen exactly once.
  void Refresh() override { ++m_nRefresh; }
  int m_nRefresh = 0;
};

// Holds the world the screen needs and the helpers that drive it. m_pRoot is valid between
// MakeScreen and CloseScreen; Find, Click and Text work on that root alone, while screens opened
// by a press are reached through GetLoadUI.
class StageScreenTest : public DataFixture {
 protected:
  // Registers the instance types, fakes and templates before the tables and bundles that refer to
  // them, and sets the clock last. A test that needs another template registers it itself before
  // it opens the screen.
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    RegisterMissionsInstanceTypes();
    RegisterBuildingsInstanceTypes();
    GameManagerLinks::Register(std::make_unique<FakeLinks>(&m_links));
    ContentsConditionSource::Register(std::make_unique<FakeContentsSource>(&m_setOwned));
    UI_Stage_EventHandler::RegisterTemplate();
    UI_Dialog_Event_Main::RegisterTemplate();
    // The character-get screen becomes a bare root that carries the probe, so none of that
    // screen's own widgets have to exist.
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Character_Get)),
                                            [](GameObject& root) { root.AddComponent<ProbeCharacterGet>(); });
    LoadTables({{"SPEED_INFO", kSpeedInfo},
                {"STAGE_TEMPLATE", kStageScreenStages},
                {"REBIRTH_FACTORY", kStageScreenRebirth},
                {VornaString::SHOP_LIST, kShopList},
                {VornaString::GAME_EVENT_DATA, kGameEvents},
                {"MISSION_CONDITION", kMissionConditions},
                {"MISSION_TEMPLATE", kMissionTemplates},
                {VornaString::CONTENTS_CONDITION, kContents},
                {VornaString::CHARACTER_INFO_TABLE, kStageScreenCharacterInfo},
                {VornaString::CHARACTER_TEMPLATE, kStageScreenCharacters},
                {"STRING_TABLE", kStageScreenStrings},
                {VornaString::ITEM_TEMPLATE,
                 R"({"S":{"GOLD":{"TYPE":1001},"CHEST_GOLD":{"TYPE":1000},"CHEST_EVENT":{"TYPE":4002}}})"}});
    UserManager::Instance()->SELF_USER_ID(kStageScreenSelfUserID);

    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // Value 0 and types without a name are skipped. Each remaining screen name gets a bundle
    // entry, so a press that opens a screen does not fail for want of one.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    // Prefabs that are not screens have no eUIType and are listed by name. An icon name newly used
    // in the tables above needs an entry here as well.
    for (const char* szName :
         {UI_Stage_EventHandler::kWarpEffectTemplate, UI_Stage_EventHandler::kBreezeMissionIconTemplate,
          UI_Dialog_Event_Main::kTemplateName, "Icon_Event_A", "Icon_Event_B", "Pf_Ui_CharacterGet_Raul",
          "Pf_Icon_Attendance_New_User"}) {
      listUI.push_back({szName, assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_speed_1", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_speed_2", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_speed_3", assets::eAssetType::Sprite, 0, 64, 64}});
    m_pUI = UIManager::Instance();
    Frames(3);
    // Comes after the frames because ticking moves the clock on, and the tests count their days
    // and hours from m_lNow.
    SetNow(m_lNow);
  }

  static void SetNow(int64_t lTicks) { VornaTimeManager::Instance()->_RefreshTime(lTicks); }
  // dFrame is in real seconds. With a time scale of 2, ten default frames make one real second and
  // two game seconds.
  void Frames(int nCount, double dFrame = 0.1) {
    for (int n = 0; n < nCount; ++n) world.Tick(dFrame);
  }

  // Opens the stage screen and keeps its root. The root arrives through the callback, which has to
  // run before MakeUI returns for the check to pass. EXPECT is used because ASSERT needs a
  // function returning void, so after a failure the test goes on with whatever Instance() gives.
  UI_Stage_EventHandler* MakeScreen() {
    m_pRoot = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage, [&](eUIType, eUIType, GameObject* p) { m_pRoot = p; }, true);
    EXPECT_NE(m_pRoot, nullptr);
    return UI_Stage_EventHandler::Instance();
  }
  // The frame lets the destruction go through before the next opening. It also moves the clock, so
  // a test that needs an exact time sets it again.
  void CloseScreen() {
    m_pUI->DestroyUI(eUIType::Pf_Ui_Stage);
    m_pRoot = nullptr;
    Frames(1);
  }
  GameObject* Find(const char* szName) const { return ui::FindInChildren(*m_pRoot, szName); }
  // Presses the button directly, without any pointer input. A missing button ends this helper but
  // not the calling test, which carries on with its next line.
  void Click(const char* szName) const {
    ui::Button* pButton = ui::FindWidget<ui::Button>(*m_pRoot, szName);
    ASSERT_NE(pButton, nullptr) << szName;
    pButton->Click();
  }
  std::string Text(const char* szName) const { return ui::FindWidget<ui::Label>(*m_pRoot, szName)->Text(); }
  bool Made(eUIType eType) const {
    stUIStatus status;
    return m_pUI->GetLoadUI(eType, status);
  }
  // A callback still registered for the type means that the request went out and its answer is
  // due.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  // Plays the server. The waiting callback runs inside this call, so its direct effects can be
  // checked at once; the tests give newly opened screens a frame first.
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // What every applied answer tells its listeners.
  static void AnyAnswer() {
    ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Invoke(Msg::ECHO, ePacketResult::SUCCESS, nullptr);
  }

  // Noon on the day of the first shop layout. One day later falls into the second layout, five
  // days later into neither.
  int64_t m_lNow = VornaGlobal::StringDateToTicks("2026-05-01") + 12 * kHour;
  stLinkState m_links;
  std::set<std::string> m_setOwned;
  UIManager* m_pUI = nullptr;
  GameObject* m_pRoot = nullptr;
};

// The two layouts are states 0 and 1 of this animator.
int StageState(GameObject& root) { return ui::FindWidget<ui::Animator>(root, "StageUIAnimator")->GetInteger("State"); }

// The layout lives in two places, the UI_STATUS preference and the animator. The first press takes
// both from 0 to 1, the reopened screen starts from the stored 1, and the next press brings the
// animator back to 0.
TEST_F(StageScreenTest, TheLayoutStartsOutAndAPressIsKeptForTheNextOpening) {
  ASSERT_NE(MakeScreen(), nullptr);
  EXPECT_NE(ui::FindWidget<UI_Stage_Death_EventHandler>(*m_pRoot, "DeathEventHandler/Stage_Death"), nullptr)
      << "the hero strip is built at its anchor";
  EXPECT_EQ(StageState(*m_pRoot), 0);
  Click("Btn_UIMinimize");
  EXPECT_EQ(platform::Services::Prefs().GetInt("UI_STATUS", -1), 1);
  EXPECT_EQ(StageState(*m_pRoot), 1);
  CloseScreen();
  MakeScreen();
  EXPECT_EQ(StageState(*m_pRoot), 1) << "the next opening uses the stored layout";
  Click("Btn_UIMinimize");
  EXPECT_EQ(StageState(*m_pRoot), 0);

  // 5 is neither of the two layouts, so the press has nothing to switch to and writes nothing.
  platform::Services::Prefs().SetInt("UI_STATUS", 5);
  Click("Btn_UIMinimize");
  EXPECT_EQ(platform::Services::Prefs().GetInt("UI_STATUS", -1), 5) << "other values are left as they are";
}

// The cases follow the order of choice: with the switch off the default row is shown, then the
// first x3 pass decides, then the fastest bank, and with none of these the default row again.
TEST_F(StageScreenTest, TheSpeedShowsTheBoostInForceAndItsTime) {
  // A pass of 2 days started then has one day left; a pass of 1 day ends exactly now and has
  // nothing left.
  const int64_t lPassStart = m_lNow - kDay;
  struct stCase {
    const char* m_szName;
    std::function<void(stLinkState&)> m_fnSetUp;
    const char* m_szIcon;  // "" for a hidden icon
    // 0 stands for no time shown, which the check turns into an empty label.
    int64_t m_lRemain;
  };
  const std::vector<stCase> listCase = {
      {"switch off", [](stLinkState& s) { s.m_bUse = false; }, "icon_speed_1", 0},
      {"nothing bought", [](stLinkState&) {}, "icon_speed_1", 0},
      {"a running x3 pass",
       [&](stLinkState& s) {
         // TRIPLE names SHOP_A, SHOP_A lists PASS_1 and the pass is marked x3, so the x3 row
         // applies. Its 2 days less the one already gone leave kDay.
         s.m_dicShopPasses["SHOP_A"] = {"PASS_1"};
         s.m_dicPass["PASS_1"] = {lPassStart, 2, 1};
       },
       "icon_speed_3", kDay},
      {"an expired first x3 pass hides a later running one",
       [&](stLinkState& s) {
         // PASS_NOT_X3 still has 8 days but is not marked x3 and is passed over. PASS_OLD is the
         // first x3 pass and has run out, which settles the search: PASS_NEW, with 4 days left, is
         // not used, and without a bank the default icon stays.
         s.m_dicShopPasses["SHOP_A"] = {"PASS_NOT_X3", "PASS_OLD"};
         s.m_dicShopPasses["SHOP_B"] = {"PASS_NEW"};
         s.m_dicPass["PASS_NOT_X3"] = {lPassStart, 9, 0};
         s.m_dicPass["PASS_OLD"] = {lPassStart, 1, 1};
         s.m_dicPass["PASS_NEW"] = {lPassStart, 5, 1};
       },
       "icon_speed_1", 0},
      {"then the fastest bank",
       [](stLinkState& s) {
         s.m_bBank = true;
         s.m_bank = {1, "DOUBLE", 90 * DateTime::kTicksPerMinute};
       },
       "icon_speed_2", 90 * DateTime::kTicksPerMinute},
      {"a bank whose icon has no sprite",
       [](stLinkState& s) {
         // The bank still counts here: its 5 minutes are shown even though its row has no usable
         // sprite.
         s.m_bBank = true;
         s.m_bank = {1, "NOICON", 5 * DateTime::kTicksPerMinute};
       },
       "", 5 * DateTime::kTicksPerMinute},
      {"a bank of an unknown row shows the default icon",
       [](stLinkState& s) {
         // SPEED_INFO has no GONE row. The icon falls back to DEFAULT while the time still comes
         // from the bank.
         s.m_bBank = true;
         s.m_bank = {1, "GONE", 5 * DateTime::kTicksPerMinute};
       },
       "icon_speed_1", 5 * DateTime::kTicksPerMinute},
  };
  for (const stCase& c : listCase) {
    // Assigning in place keeps the address FakeLinks points to and clears what the previous case
    // bought.
    m_links = stLinkState{};
    c.m_fnSetUp(m_links);
    // Closing the previous screen ticked a frame, and the pass cases need their remaining time to
    // be exact.
    SetNow(m_lNow);
    UI_Stage_EventHandler* pScreen = MakeScreen();
    pScreen->RefreshSpeed();
    ui::Image* pIcon = ui::FindWidget<ui::Image>(*m_pRoot, "SpeedIconImage");
    // The icon counts as shown only when the image is enabled and holds a sprite; hiding it either
    // way reads as an empty name.
    const std::string strIcon = pIcon->Enabled() && pIcon->GetSprite() ? pIcon->GetSprite()->m_strName : "";
    EXPECT_EQ(strIcon, c.m_szIcon) << c.m_szName;
    EXPECT_EQ(Text("SpeedRestTimeLabel"), c.m_lRemain ? VornaGlobal::ConvertVornaTime(c.m_lRemain, 2) : "")
        << c.m_szName;
    CloseScreen();
  }
}

TEST_F(StageScreenTest, TheSpeedLabelFollowsGameTimeAndTheAutoTimeRealTime) {
  m_links.m_bBank = true;
  m_links.m_bank = {1, "DOUBLE", 10 * DateTime::kTicksPerMinute};
  AutoInstanceManager* pAutos = Self()->GetManager<AutoInstanceManager>();
  ASSERT_NE(pAutos, nullptr);
  // The subscription is new, so its end lies two hours after m_lNow.
  const int64_t lEnd = pAutos->ExtendInstanceData(eAutoInstanceType::LEVEL_UP, 2 * kHour, m_lNow)->END_TICKS();
  MakeScreen();
  EXPECT_EQ(Text("SpeedRestTimeLabel"), VornaGlobal::ConvertVornaTime(10 * DateTime::kTicksPerMinute, 2));
  EXPECT_TRUE(Find("RestAutoTimeObject")->ActiveSelf());
  EXPECT_EQ(Text("RestAutoTime"), VornaGlobal::ConvertVornaTime(2 * kHour, 3));

  // Under a double speed the speed label ticks twice per real second; the auto time does not.
  engine::Engine::Instance().SetTimeScale(2);
  // The bank drops from 10 to 3 minutes behind the screen's back; the label catches up at its next
  // timed pass.
  m_links.m_bank.REST_TICKS = 3 * DateTime::kTicksPerMinute;
  const std::string strAuto = Text("RestAutoTime");
  // The next auto pass comes a real second after the opening: an hour and a half second will be left.
  SetNow(lEnd - kHour - 15'000'000);
  // Six frames are 0.6 real but 1.2 game seconds: the speed label's second has gone by, the auto
  // time's has not.
  Frames(6);
  EXPECT_EQ(Text("SpeedRestTimeLabel"), VornaGlobal::ConvertVornaTime(3 * DateTime::kTicksPerMinute, 2));
  EXPECT_EQ(Text("RestAutoTime"), strAuto) << "not a real second yet";
  // Now 1.1 real seconds have passed. The spare half second keeps the reading at a full hour
  // rather than just below it.
  Frames(5);
  EXPECT_EQ(Text("RestAutoTime"), VornaGlobal::ConvertVornaTime(kHour, 3));

  SetNow(lEnd + 1);
  // Another 1.1 real seconds, enough for one more auto pass, which now finds the end behind it.
  Frames(11);
  EXPECT_FALSE(Find("RestAutoTimeObject")->ActiveSelf()) << "hidden once the subscription ended";
}

TEST_F(StageScreenTest, AnEventIconIsKeptWhileShownAndGoesWithItsSource) {
  UI_Stage_EventHandler* pScreen = MakeScreen();
  GameObject* pHolder = Find("EventObject");
  ASSERT_TRUE(pScreen->m_EventIconObject);
  // Kept as a pointer so that the later check compares the object itself; a rebuilt copy of the
  // same prefab would not pass.
  GameObject* pIcon = pScreen->m_EventIconObject.Get();
  EXPECT_EQ(pIcon->Name(), "Icon_Event_A(Clone)");
  EXPECT_TRUE(pHolder->ActiveSelf());
  EXPECT_EQ(pHolder->GetTransform()->GetChild(0)->GetGameObject(), pIcon) << "the icon is the holder's first child";

  // The next layout names another icon: the shown one stays.
  SetNow(m_lNow + kDay);
  // The clock is now in the second layout, which names Icon_Event_B. A refresh that finds a live
  // icon leaves it in place instead of swapping it.
  pScreen->RefreshStageStart();
  EXPECT_EQ(pScreen->m_EventIconObject.Get(), pIcon);

  // No shop layout covers this day, so the icon has lost its source. The frame after the refresh
  // lets its destruction go through before the handle is read.
  SetNow(m_lNow + 5 * kDay);
  pScreen->RefreshStageStart();
  Frames(1);
  EXPECT_FALSE(pScreen->m_EventIconObject);
  EXPECT_FALSE(pHolder->ActiveSelf());

  // The mission event's icon came at the opening; its screen opens by its eUIType name, the chest
  // event's name is no screen and opens nothing.
  EXPECT_TRUE(pScreen->m_EventMissionIconObject);
  Click("EventMissionObject");
  EXPECT_TRUE(Made(eUIType::Pf_Ui_Mission));
  EXPECT_TRUE(pScreen->m_EventChestIconObject);
  const size_t nLog = m_listLog.size();
  Click("EventChestObject");
  Frames(1);
  EXPECT_EQ(m_listLog.size(), nLog) << "nothing was asked of the screen manager";
}

// The first layout points its four package keys at L1, which exists. The second names NO_LIST for
// SHOP_TAB_PACKAGE_1, and kShopList has no such table; one missing list hides the button although
// SHOP_TAB_PACKAGE still finds L1.
TEST_F(StageScreenTest, ThePackageCheckHidesTheButtonWhenAListIsMissing) {
  MakeScreen();
  EXPECT_TRUE(Find("EventPackageObject")->ActiveSelf());
  EXPECT_TRUE(Find("EventObject")->ActiveSelf());
  CloseScreen();
  SetNow(m_lNow + kDay);
  MakeScreen();
  EXPECT_FALSE(Find("EventPackageObject")->ActiveSelf());
}

TEST_F(StageScreenTest, TheHeroOfferIsSentOnlyWhileItsIconExistsAndAFailureKeepsIt) {
  UI_Stage_EventHandler* pScreen = MakeScreen();
  ASSERT_TRUE(pScreen->m_MakeCharacterGetIconObject);
  EXPECT_EQ(pScreen->MAKE_CHARACTER_TEMPLATE_KEY(), "CHAR_RAUL");

  Click("CharacterGetObject");
  ASSERT_TRUE(Pending(Msg::CHARACTER_GET));
  // RESULT 40 is a failure. The icon and the key have to survive it, since the second press below
  // sends the same offer again.
  Answer(Msg::CHARACTER_GET, R"({"PACKET_RESULT":{"RESULT":40}})");
  EXPECT_TRUE(pScreen->m_MakeCharacterGetIconObject) << "a failure keeps the offer";
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Character_Get));

  Click("CharacterGetObject");
  // The granted hero's key comes back in SERVER_STRING_DATA_1. The icon and the offered key go at
  // once, while the character-get screen is looked for a frame later.
  Answer(Msg::CHARACTER_GET, R"({"PACKET_RESULT":{"RESULT":0},"SERVER_STRING_DATA_1":"CHAR_RAUL"})");
  EXPECT_FALSE(pScreen->m_MakeCharacterGetIconObject);
  EXPECT_EQ(pScreen->MAKE_CHARACTER_TEMPLATE_KEY(), "");
  Frames(1);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Character_Get, status));
  auto* pProbe = status.UI_OBJECT->GetComponent<ProbeCharacterGet>();
  ASSERT_NE(pProbe, nullptr);
  ASSERT_NE(pProbe->m_CharTemplateData, nullptr);
  EXPECT_EQ(pProbe->m_CharTemplateData->KEY(), "CHAR_RAUL");
  EXPECT_EQ(pProbe->m_nRefresh, 1);

  // Without an icon nothing is sent; once the hero is owned no new offer comes.
  m_setOwned.insert("CHAR_RAUL");
  // The hero has to be owned before this refresh: the condition itself still holds, so the row
  // would otherwise qualify for a new offer.
  pScreen->RefreshCharacterGet();
  EXPECT_FALSE(pScreen->m_MakeCharacterGetIconObject);
  Click("CharacterGetObject");
  EXPECT_FALSE(Pending(Msg::CHARACTER_GET));
}

// Of several unfinished guide missions the last added one is shown. GONE counts as finished for
// lack of a template, so G2 comes first, and G1 follows once G2 is past its only step. With none
// left the panel is destroyed and not hidden, which is why putting G1 back to level 1 brings
// nothing back.
TEST_F(StageScreenTest, TheGuideMissionShowsTheLastUnfinishedOneAndGoesForGood) {
  MissionInstanceManager* pMissions = Self()->GetManager<MissionInstanceManager>();
  auto add = [&](int64_t lID, const char* szKey) {
    auto pMission = std::make_unique<MissionInstanceData>(lID);
    pMission->MISSION_TYPE(eMissionInfoType::GUIDE);
    pMission->MISSION_TEMPLATE_KEY(szKey);
    return pMissions->AddMission(std::move(pMission));
  };
  MissionInstanceData* pFirst = add(1, "G1");
  MissionInstanceData* pSecond = add(2, "G2");
  add(3, "GONE");  // no template: finished
  UI_Stage_EventHandler* pScreen = MakeScreen();
  GameObject* pPanel = Find("GuideMissionObject");
  ASSERT_TRUE(pPanel->ActiveSelf());
  EXPECT_EQ(pPanel->GetComponent<UI_GuideMission_Main>()->MISSION_INSTANCE_DATA(), pSecond);

  pSecond->MISSION_LEVEL(2);
  pScreen->RefreshGuideMissionObject();
  EXPECT_EQ(pPanel->GetComponent<UI_GuideMission_Main>()->MISSION_INSTANCE_DATA(), pFirst);

  pFirst->MISSION_LEVEL(2);
  pScreen->RefreshGuideMissionObject();
  Frames(1);
  EXPECT_EQ(Find("GuideMissionObject"), nullptr);
  pFirst->MISSION_LEVEL(1);
  pScreen->RefreshGuideMissionObject();
  EXPECT_EQ(Find("GuideMissionObject"), nullptr) << "destroyed for the rest of the screen's life";
}

// Takes one mission through G3's three steps and past their end, checking the panel in its open,
// claimable and finished states.
TEST_F(StageScreenTest, TheGuidePanelShowsTheStepItsProgressAndClaimsIt) {
  UI_GuideMission_Info_Popup::RegisterTemplate();
  auto pAdded = std::make_unique<MissionInstanceData>(5);
  pAdded->MISSION_TYPE(eMissionInfoType::GUIDE);
  pAdded->MISSION_TEMPLATE_KEY("G3");
  pAdded->MISSION_VALUE(4);
  MissionInstanceData* pMission = Self()->GetManager<MissionInstanceManager>()->AddMission(std::move(pAdded));
  MakeScreen();
  auto* pPanel = Find("GuideMissionObject")->GetComponent<UI_GuideMission_Main>();
  // Reads the whole panel at once. The info and clear objects are opposites, but bButton is
  // separate: a finished mission looks cleared while its button cannot be pressed. An empty
  // strProgress means the progress label has to be hidden, and its text is then not compared.
  auto expectState = [&](bool bClear, bool bButton, const char* szTitle, const std::string& strProgress) {
    EXPECT_EQ(pPanel->m_InfoObject->ActiveSelf(), !bClear);
    EXPECT_EQ(pPanel->m_ClearObject->ActiveSelf(), bClear);
    EXPECT_EQ(pPanel->m_ClearButton->Interactable(), bButton);
    EXPECT_EQ(pPanel->m_MissionLabel->Text(), szTitle);
    EXPECT_EQ(pPanel->m_ProgressLabel->GetGameObject()->ActiveSelf(), !strProgress.empty());
    if (!strProgress.empty()) {
      EXPECT_EQ(pPanel->m_ProgressLabel->Text(), strProgress);
    }
  };
  expectState(false, false, "STEP_1", "(4 / 10)");

  // Met: a refused claim shows no reward; a granted one opens the reward of the claimed step.
  pMission->MISSION_VALUE(12);
  pPanel->Refresh();
  // Progress is not capped at the goal: 12 kills against 10 read as they are.
  expectState(true, true, "STEP_1", "(12 / 10)");
  Click("Btn_Clear");
  ASSERT_TRUE(Pending(Msg::MISSION_COMPLETE));
  Answer(Msg::MISSION_COMPLETE, R"({"PACKET_RESULT":{"RESULT":39}})");
  Frames(1);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Guide_Mission_Reward_Popup));
  Click("Btn_Clear");
  // The mission moves on to step 2 before the answer arrives. The popup still has to show STEP_1
  // and its 500, so the reward must come from the step that was claimed and not from the mission's
  // level at the time of the answer.
  pMission->MISSION_LEVEL(2);
  pMission->MISSION_VALUE(0);
  Answer(Msg::MISSION_COMPLETE, R"({"PACKET_RESULT":{"RESULT":0}})");
  Frames(1);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Guide_Mission_Reward_Popup, status));
  auto* pReward = status.UI_OBJECT->GetComponent<UI_GuideMission_Reward_Popup>();
  EXPECT_EQ(pReward->MISSION_TEMPLATE_DATA().NAME, "STEP_1");
  EXPECT_EQ(pReward->m_RewardCount->Text(), "500");
  ui::FindWidget<ui::Button>(*status.UI_OBJECT.Get(), "Btn_Exit")->Click();
  Frames(1);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Guide_Mission_Reward_Popup)) << "the exit closes the top popup";
  // Other counts read in the big-number form, the campaign's stages as plain numbers.
  expectState(false, false, "STEP_2", "(0 / " + VornaGlobal::ConvertVornaNumber(12500, 0) + ")");
  pMission->MISSION_LEVEL(3);
  // Refresh is not called here: the panel listens for completed packets, whatever their type, and
  // rereads the mission by itself.
  AnyAnswer();
  expectState(false, false, "STEP_3", "(0 / 1500)");

  // Finished: the last step, cleared, nothing more to claim and no progress.
  pMission->MISSION_LEVEL(4);
  // Level 4 lies past G3's three rows, so the panel falls back to the last row for its title.
  pPanel->Refresh();
  expectState(true, false, "STEP_3", "");

  // Hidden, the panel stops following answers.
  pPanel->GetGameObject()->SetActive(false);
  pMission->MISSION_LEVEL(3);
  AnyAnswer();
  EXPECT_EQ(pPanel->m_MissionLabel->Text(), "STEP_3");
  // This is the telling check, as the title is STEP_3 either way. A refresh at level 3 would have
  // switched the progress label on again with (0 / 1500).
  EXPECT_FALSE(pPanel->m_ProgressLabel->GetGameObject()->ActiveSelf());
}

TEST_F(StageScreenTest, ASecondDialogEventWithinSevenSecondsIsIgnored) {
  GameEventData event;
  event.LoadData(json::Parse(R"({"TARGET":2,"REWARD_PREFAB":"Pf_Ui_Dialog_Event","STRING_TABLE":"DLG"})").m_Node);
  GameEventData other;
  other.LoadData(json::Parse(R"({"TARGET":2,"REWARD_PREFAB":"Pf_Ui_Dialog_Event","STRING_TABLE":"OTHER"})").m_Node);
  GameEventData unnamed;
  unnamed.LoadData(json::Parse(R"({"TARGET":2,"REWARD_PREFAB":"NO_SUCH_TEMPLATE"})").m_Node);

  UI_Stage_EventHandler* pScreen = MakeScreen();
  // Neither a null event nor a prefab name without a template may leave a dialog object behind.
  pScreen->SetNewDialogEvent(nullptr);
  pScreen->SetNewDialogEvent(&unnamed);
  EXPECT_EQ(pScreen->DIALOG_EVENT_OBJECT(), nullptr);

  pScreen->SetNewDialogEvent(&event);
  GameObject* pDialog = pScreen->DIALOG_EVENT_OBJECT();
  ASSERT_NE(pDialog, nullptr);
  EXPECT_EQ(pDialog->GetTransform()->Parent(), Find("EventPositionTransform")->GetTransform());
  EXPECT_EQ(pDialog->GetComponent<UI_Dialog_Event_Main>()->GAME_EVENT_DATA()->STRING_TABLE_KEY, "DLG");

  // Game time runs fast; the dialog's 7 s are real seconds.
  engine::Engine::Instance().SetTimeScale(3);
  // 60 frames are 6 real seconds but 18 game seconds, so a timer on game time would have closed
  // the dialog by now. The 11 frames further down bring the total to 7.1 real seconds.
  Frames(60);
  // The second event must neither build a new dialog nor refill the one on show, hence the checks
  // of both the object and its string table.
  pScreen->SetNewDialogEvent(&other);
  EXPECT_EQ(pScreen->DIALOG_EVENT_OBJECT(), pDialog);
  EXPECT_EQ(pDialog->GetComponent<UI_Dialog_Event_Main>()->GAME_EVENT_DATA()->STRING_TABLE_KEY, "DLG");
  Frames(11);
  EXPECT_EQ(pScreen->DIALOG_EVENT_OBJECT(), nullptr);
  EXPECT_FALSE(pDialog->ActiveSelf()) << "back in its pool";

  pScreen->SetNewDialogEvent(&other);
  EXPECT_EQ(pScreen->DIALOG_EVENT_OBJECT(), pDialog) << "the pooled object is reused";
}

TEST_F(StageScreenTest, TheQuickArenaTargetsTheLastEligibleRowWhileTheArenaIsIdle) {
  struct stCase {
    const char* m_szBody;
    eArenaGameState m_eState;
    int64_t m_lTarget;  // 0: no start is sent
  };
  // Own ID 7 and ID 0 are not eligible, so the rows 5, 9, 7, 0 give 9. An ID may come as a string,
  // such as "11", and a row that is no object is skipped. No start goes out when the arena is in
  // battle, when no row qualifies, when the list is an object or absent, or when the result is a
  // failure although a row would do.
  const std::vector<stCase> listCase = {
      {R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_LIST":[{"ID":5},{"ID":9},{"ID":7},{"ID":0}]})", eArenaGameState::NONE,
       9},
      {R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_LIST":[{"ID":"11"},"row",{"ID":7}]})", eArenaGameState::NONE, 11},
      {R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_LIST":[{"ID":5}]})", eArenaGameState::BATTLE, 0},
      {R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_LIST":[{"ID":7},{"ID":0}]})", eArenaGameState::NONE, 0},
      {R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_LIST":{"ID":5}})", eArenaGameState::NONE, 0},
      {R"({"PACKET_RESULT":{"RESULT":0}})", eArenaGameState::NONE, 0},
      {R"({"PACKET_RESULT":{"RESULT":1003},"ENEMY_LIST":[{"ID":5}]})", eArenaGameState::NONE, 0},
  };
  MakeScreen();
  for (const stCase& c : listCase) {
    // Starts sent in this loop are not answered, so a callback from an earlier case would linger.
    // An empty one overwrites it, which is why the check below looks at PACKET_COMPLETE_CB and not
    // just at the pointer.
    ClientNetworkManager::Instance()->_AddCallBack(Msg::ARENA_START, {});
    ArenaGameManager::Instance()->ARENA_GAME_STATE(c.m_eState);
    Click("Btn_Arena");
    ASSERT_TRUE(Pending(Msg::ARENA_GET_ENEMYS));
    Answer(Msg::ARENA_GET_ENEMYS, c.m_szBody);
    const stPacketCompleteData* pStart = ClientNetworkManager::Instance()->GetPendingCallBack(Msg::ARENA_START);
    EXPECT_EQ(pStart && pStart->PACKET_COMPLETE_CB, c.m_lTarget != 0) << c.m_szBody;
    if (c.m_lTarget != 0) {
      EXPECT_EQ(UI_Stage_EventHandler::Instance()->ARENA_TARGET_ID(), c.m_lTarget) << c.m_szBody;
    }
  }

  // The start's answer hands its profile to the arena; a failure changes nothing.
  ArenaGameManager::Instance()->ARENA_GAME_STATE(eArenaGameState::NONE);
  Click("Btn_Arena");
  Answer(Msg::ARENA_GET_ENEMYS, R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_LIST":[{"ID":5}]})");
  // The refused start leaves the arena idle, and that is what lets the next press send another
  // one.
  Answer(Msg::ARENA_START, R"({"PACKET_RESULT":{"RESULT":1003},"DICTIONARY_DATA_1":{"ID":5}})");
  EXPECT_EQ(ArenaGameManager::Instance()->ARENA_GAME_STATE(), eArenaGameState::NONE);
  Click("Btn_Arena");
  Answer(Msg::ARENA_GET_ENEMYS, R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_LIST":[{"ID":5}]})");
  Answer(Msg::ARENA_START, R"({"PACKET_RESULT":{"RESULT":0},"DICTIONARY_DATA_1":{"ID":5}})");
  EXPECT_EQ(ArenaGameManager::Instance()->ARENA_GAME_STATE(), eArenaGameState::BATTLE_WAIT);
  EXPECT_EQ(ArenaGameManager::Instance()->REVENGE_MODE(), 0);
  EXPECT_EQ(ArenaGameManager::Instance()->ENEMY_CHARACTER_INFO().UNIQUE_ID(), 5);

  // While that start waits for its fight, the button asks for opponents but starts nothing.
  Click("Btn_Arena");
  // The arena is in BATTLE_WAIT and not NONE. The last start was answered, so its callback is gone
  // and a plain Pending check is enough.
  Answer(Msg::ARENA_GET_ENEMYS, R"({"PACKET_RESULT":{"RESULT":0},"ENEMY_LIST":[{"ID":5}]})");
  EXPECT_FALSE(Pending(Msg::ARENA_START));
}

TEST_F(StageScreenTest, RebirthOpensFromTheMinimumStageAndOtherwiseExplains) {
  StageInstanceManager* pStages = Self()->GetManager<StageInstanceManager>();
  // The record stands one stage short of MIN_REBIRTH_STAGE, which is 50.
  StageInstanceData* pRecord = pStages->ReadData(R"({"ID": 12, "EPISODE": 1, "ACT": 1, "STAGE": 49})");
  ASSERT_NE(pRecord, nullptr);
  GameManager::Instance()->SELECT_STAGE(StageManager::Instance()->GetNormalStage());
  MakeScreen();
  Click("Btn_Rebirth");
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Rebirth));
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().front().TITLE, "STRING_MSG_TITLE_FAIL");
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().front().DESC, "STRING_MSG_REBIRTH_CONDITION_FAILED");

  pRecord->CURRENT_STAGE(50);
  Click("Btn_Rebirth");
  EXPECT_TRUE(Made(eUIType::Pf_Ui_Rebirth));
  // Still the one box from the refused press: the successful press opens the screen without a
  // message.
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
}

TEST_F(StageScreenTest, TheWarpEffectLastsOneAndAHalfGameSeconds) {
  UI_Stage_EventHandler* pScreen = MakeScreen();
  pScreen->RunWarpEffect();
  GameObject* pAnchor = Find("WarpEffectTransform");
  ASSERT_EQ(pAnchor->GetTransform()->ChildCount(), 1);
  GameObject* pEffect = pAnchor->GetTransform()->GetChild(0)->GetGameObject();
  EXPECT_TRUE(pEffect->ActiveSelf());
  // At double speed the effect's 1.5 game seconds pass in 0.75 real seconds.
  engine::Engine::Instance().SetTimeScale(2);
  Frames(7);  // 1.4 game seconds
  EXPECT_TRUE(pEffect->ActiveSelf());
  // Together 13 frames make 2.6 game seconds, past the 1.5 even when a full half-second round is
  // added.
  Frames(6);  // the pool releases at its next half-second round
  EXPECT_FALSE(pEffect->ActiveSelf());
}

TEST_F(StageScreenTest, TheBadgeFollowsThePartnerFlagAndTheChatLineTheNewestMessage) {
  ChatMessageManager* pChat = ChatMessageManager::Instance();
  // Both messages arrive before the screen exists, so the line has to be filled at the opening and
  // not just by the add hooks.
  pChat->AddMessage({"Ann", "hello", ""});
  pChat->AddMessage({"Bob", "hi"});
  UI_Stage_EventHandler* pScreen = MakeScreen();
  EXPECT_FALSE(Find("objPelux")->ActiveSelf());
  // Changing the flag tells the screen nothing; the badge follows when Refresh reads it again.
  m_links.m_bPellux = true;
  pScreen->Refresh();
  EXPECT_TRUE(Find("objPelux")->ActiveSelf());

  EXPECT_EQ(Text("LastChatMessage"), "Bob : hi");
  // Guild messages share the same line, and this sender's key is replaced by its string table
  // text.
  pChat->AddGuildMessage({ChatMessageManager::VORNA_POLICE, "behave", ""});
  EXPECT_EQ(Text("LastChatMessage"), "Police : behave");
  // An empty text blanks the whole line; no "Cid : " is left standing.
  pChat->AddMessage({"Cid", "", ""});
  EXPECT_EQ(Text("LastChatMessage"), "");
}

TEST_F(StageScreenTest, TheChestButtonsShowTheirBadgeWhileTheirChestIsHeld) {
  MakeScreen();
  GameObject* pChestMarker = Find("Btn_Chest/RedPoint");
  GameObject* pEventMarker = Find("EventChestObject/RedPoint");
  ASSERT_NE(pChestMarker, nullptr);
  ASSERT_NE(pEventMarker, nullptr);
  EXPECT_TRUE(Find("EventChestObject")->ActiveSelf()) << "the chest event's icon shows its holder";
  // The badges are polled on a timer and do not react to the item change itself, so each change is
  // followed by a wait.
  const auto Poll = [&] { Frames(20); };  // two seconds: at least one whole pass of the badges
  Poll();
  EXPECT_FALSE(pChestMarker->ActiveSelf());
  EXPECT_FALSE(pEventMarker->ActiveSelf());

  auto* pItems = Self()->GetManager<ItemInstanceManager>();
  pItems->IncreaseItem("CHEST_EVENT", 1);
  Poll();
  EXPECT_FALSE(pChestMarker->ActiveSelf()) << "an event chest is no chest of the chest screen";
  EXPECT_TRUE(pEventMarker->ActiveSelf());
  pItems->IncreaseItem("CHEST_GOLD", 1);
  // The count drops to 0 without removing the item, which shows that the badge goes by the count
  // and not by the item being there.
  pItems->GetItem(std::string_view("CHEST_EVENT"))->COUNT(0);
  Poll();
  EXPECT_TRUE(pChestMarker->ActiveSelf());
  EXPECT_FALSE(pEventMarker->ActiveSelf());
}

TEST_F(StageScreenTest, TheContentsButtonAndTheMenusIncubatorButtonLightWhileASlotIsReadyToCollect) {
  // An egg of 100 stages in an incubator that takes a quarter off: ready at 75 counted.
  PetTemplateManager::Instance()->_LoadTextAsset(R"({
    "EGG_INFO": [{"ITEM_TKEY": "EGG_S", "TYPE": "NORMAL", "STAGE_CONDITION": 100}],
    "INCUBATOR_INFO": [{"ITEM_TKEY": "INC_S", "TYPE": "NORMAL", "LOOP_COUNT": 1, "DECREASE_STAGE_CONDITION": 0.25}],
    "SLOT_TEMPLATE": [{"TEMPLATE_KEY": "PET_SLOT_1"}]})");
  auto pSlot = PetIncubatorInstanceManager::CreateInstanceData();
  pSlot->SLOT_TKEY("PET_SLOT_1");
  pSlot->INCUBATOR_TKEY("INC_S");
  pSlot->EGG_TKEY("EGG_S");
  // One below the 75 at which the slot becomes ready, since 100 less a quarter is 75; the two
  // counts test both sides of that bound.
  pSlot->CONDITION_VALUE(74);
  PetIncubatorInstanceData* pRecord =
      Self()->GetManager<PetIncubatorInstanceManager>()->AddInstanceData(std::move(pSlot));
  MakeScreen();
  const std::string strMarker = UI_RedPoint_Pet_Incubator::kMarker;
  // The same marker name is used in two screens, so the button's path tells them apart. The menu's
  // marker can be looked up only after the press, which is what loads that screen.
  GameObject* pStageMarker = Find(("Btn_Contents/" + strMarker).c_str());
  ASSERT_NE(pStageMarker, nullptr);
  Click("Btn_Contents");
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Stage_Contents, status));
  GameObject* pMenuMarker = ui::FindInChildren(*status.UI_OBJECT.Get(), "Grid_Buttons/Btn_PetIncubator/" + strMarker);
  ASSERT_NE(pMenuMarker, nullptr);
  const auto Poll = [&] { Frames(20); };
  Poll();
  EXPECT_FALSE(pStageMarker->ActiveSelf()) << "74 of 75";
  EXPECT_FALSE(pMenuMarker->ActiveSelf());
  // The manager owns the record since AddInstanceData; pRecord just points to it and must not be
  // used after the removal below.
  pRecord->CONDITION_VALUE(75);
  Poll();
  EXPECT_TRUE(pStageMarker->ActiveSelf());
  EXPECT_TRUE(pMenuMarker->ActiveSelf());
  Self()->GetManager<PetIncubatorInstanceManager>()->RemoveInstanceData(pRecord->UNIQUE_ID());
  Poll();
  EXPECT_FALSE(pStageMarker->ActiveSelf()) << "collected";
  EXPECT_FALSE(pMenuMarker->ActiveSelf());
}

TEST_F(StageScreenTest, ADestroyedScreenLeavesNoInstanceHookOrSubscription) {
  UI_Stage_EventHandler* pScreen = MakeScreen();
  ASSERT_NE(pScreen, nullptr);
  // The starting point for the zeros below: they mean something only because the open screen did
  // subscribe.
  EXPECT_EQ(ChatMessageManager::Instance()->ACTION_ADD.Count(), 1u);
  // A dialog and a warp effect still due when the screen goes.
  GameEventData event;
  event.LoadData(json::Parse(R"({"TARGET":2,"REWARD_PREFAB":"Pf_Ui_Dialog_Event"})").m_Node);
  pScreen->SetNewDialogEvent(&event);
  pScreen->RunWarpEffect();
  CloseScreen();
  // Eight real seconds, past the dialog's 7 and the warp effect's 1.5, so both would have come due
  // after the screen was gone.
  Frames(80);
  EXPECT_EQ(UI_Stage_EventHandler::Instance(), nullptr);
  EXPECT_EQ(ChatMessageManager::Instance()->ACTION_ADD.Count(), 0u);
  EXPECT_EQ(ChatMessageManager::Instance()->ACTION_GUILD_ADD.Count(), 0u);
  EXPECT_EQ(GameManager::Instance()->REFRESH_FUNC_COUNT(), 0u);
}

TEST_F(StageScreenTest, AScreenWithoutItsWidgetsSkipsThemAndSendsNothing) {
  // Takes the place of the full template from SetUp: the root carries the handler and has none of
  // its widgets below it.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Stage)),
                                          [](GameObject& root) { root.AddComponent<UI_Stage_EventHandler>(); });
  // A running bank gives the speed display something to show, so its missing image and label come
  // into play.
  m_links.m_bBank = true;
  m_links.m_bank = {1, "DOUBLE", 60 * DateTime::kTicksPerMinute};
  UI_Stage_EventHandler* pScreen = MakeScreen();
  ASSERT_NE(pScreen, nullptr);
  GameEventData event;
  event.LoadData(json::Parse(R"({"TARGET":2,"REWARD_PREFAB":"Pf_Ui_Dialog_Event"})").m_Node);
  pScreen->RefreshStageStart();
  pScreen->RefreshEventPackageShop();
  pScreen->SetNewDialogEvent(&event);
  pScreen->RunWarpEffect();
  // The tables still offer CHAR_RAUL, but without the holder there is no icon, and a press without
  // an icon sends nothing.
  pScreen->OnClickCharacterGet();
  pScreen->OnClickUIMinimize();
  ChatMessageManager::Instance()->AddMessage({"Ann", "hello", ""});
  // Three seconds let the timed refreshes run without the widgets too, not just the direct calls
  // above.
  Frames(30);
  EXPECT_EQ(pScreen->DIALOG_EVENT_OBJECT(), nullptr);
  EXPECT_FALSE(Pending(Msg::CHARACTER_GET));
}

}  // namespace

namespace {

// The player's view of the campaign's progress and the door to the side modes.
TEST_F(StageScreenTest, TheProgressWidgetFollowsTheSelectedStageAndTheContentsButtonOpensTheQuickMenu) {
  // This record and the stage selected below share episode 1, act 1, so the widget's progress
  // comes from CURRENT_STAGE here.
  StageInstanceData* pRecord = Self()->GetManager<StageInstanceManager>()->AddStageInstanceData(1, 1);
  pRecord->CURRENT_STAGE(13);
  GameManager::Instance()->SELECT_STAGE(StageManager::Instance()->GetStage(1, 1));
  MakeScreen();
  const auto ShownPoints = [&] {
    int nShown = 0;
    // The points count within a block of ten stages: stage 13 lights 3, and stage 20 lights the
    // full 10 rather than none.
    for (int n = 0; n < 10; ++n) {
      GameObject* pPoint = Find(("Point_" + std::to_string(n)).c_str());
      nShown += pPoint && pPoint->ActiveSelf() ? 1 : 0;
    }
    return nShown;
  };
  EXPECT_EQ(ShownPoints(), 3);
  pRecord->CURRENT_STAGE(20);
  // The record was changed directly, so the screen is told to read its stage again.
  UI_Stage_EventHandler::Instance()->RefreshStageID();
  EXPECT_EQ(ShownPoints(), 10);
  EXPECT_NE(Find("BottomMenu"), nullptr);
  EXPECT_NE(Find("Hint"), nullptr);

  Click("Btn_Contents");
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Stage_Contents, status));
  EXPECT_NE(ui::FindInChildren(*status.UI_OBJECT.Get(), "Btn_BattleSoul"), nullptr);
}

}  // namespace

namespace {

TEST_F(StageScreenTest, TheSpecialCalendarsIconFollowsTheHeldRecordAndOpensItsScreen) {
  // These templates are registered here because no other test uses them; the icon's bundle entry
  // is already made in SetUp.
  UI_Month_Attend_Handler::RegisterTemplate();
  RegisterAttendIconTemplates();
  // PREFAB names the screen that the press opens and ICON_PREFAB the icon put into the holder.
  // Loading the template alone shows nothing, as the player has no record of it yet.
  AttendanceTemplateManager::Instance()->_LoadTextAsset(R"({"ATTEND": [{"ATTEND_KEY": "NEW", "TYPE": "PERIOD",
      "GROUP": 1, "PREFAB": "Pf_Ui_Attendance_Event_15D_New_User", "ICON_PREFAB": "Pf_Icon_Attendance_New_User"}]})");
  UI_Stage_EventHandler* pScreen = MakeScreen();
  GameObject* pHolder = Find("SpecialAttendObject");
  EXPECT_FALSE(pHolder->ActiveSelf()) << "no special record";
  Click("SpecialAttendObject");
  Frames(1);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Attendance_Event_15D_New_User));

  Self()->GetManager<AttendanceInstanceManager>()->AddInstanceData(
      AttendanceTemplateManager::Instance()->GetTemplateData("NEW"));
  // Run by hand after the record is added, and from here the holder, the icon and the press all
  // work on it.
  pScreen->RefreshSpeicalAttendObject();
  ASSERT_TRUE(pScreen->m_SpecialAttendIconObject);
  EXPECT_EQ(pScreen->m_SpecialAttendIconObject->Name(), "Pf_Icon_Attendance_New_User(Clone)");
  EXPECT_TRUE(pHolder->ActiveSelf());
  Click("SpecialAttendObject");
  Frames(1);
  EXPECT_TRUE(Made(eUIType::Pf_Ui_Attendance_Event_15D_New_User));
}

}  // namespace
