// The rebirth screens played as a player would: the preview's figures from the stones, the team's
// bonuses and the rules, the confirmation of each kind and what its answer does, the elapsed time,
// and the result popup's summed rewards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/RebirthFactory.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/services/Attribution.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "screens/growth/UI_Rebirth.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"
#include "tombs/TombTemplateManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// Only GOLD, REBIRTH_STONE and EGG name an icon. CASH pays for the costlier rebirths and ORE is
// the stock given to the player in SetUp.
constexpr const char* kRebirthScreenItems = R"({"S":{"GOLD":{"TYPE":1001,"ICON":"icon_gold"},"CASH":{"TYPE":1002},
  "ORE":{"TYPE":1003},"REBIRTH_STONE":{"TYPE":1004,"ICON":"icon_rebirth_stone"},"EGG":{"TYPE":2001,"ICON":"icon_egg"}}})";
constexpr const char* kRebirthScreenTombs =
    R"({"TOMB":{"TOMB_1":{"GROUP":1,"RANK":1,"BACK_GROUND_WAIT_NAME":"tomb_wait_1"}}})";
// Only episode 1, act 1 exists, with stages 1 to 500. A record moved to act 2 therefore has no
// campaign row, which the result popup test uses.
constexpr const char* kRebirthScreenStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":500}]})";
// The three kinds multiply the stones by 1, 2 and 3; the first has no cost, the others take 300
// and 800 CASH. The level buff of 0.5 at account level 1 makes the factor 1.5, and the pet row
// starts at stage 30, below the player's stage 35.
constexpr const char* kRebirth = R"({"PUBLIC":[{"TYPE":"DESC_1","VALUE":"REBIRTH_DESC_1"},
  {"TYPE":"DESC_2","VALUE":"REBIRTH_DESC_2"},{"TYPE":"MIN_REBIRTH_STAGE","VALUE":5}],
  "REBIRTH":[{"REBIRTH_TYPE":0,"MULTIPLE":1},{"REBIRTH_TYPE":1,"MULTIPLE":2,"COST_COUNT":300,"COST_TKEY":"CASH"},
             {"REBIRTH_TYPE":2,"MULTIPLE":3,"COST_COUNT":800,"COST_TKEY":"CASH"}],
  "REBIRTH_LEVEL_BUFF":[{"ACCOUNT_LEVEL":1,"PER":0.5}],
  "REBIRTH_PET_BUFF":[{"STAGE":30,"ITEM_KEY":"EGG"}]})";
// The raw string needs its own delimiter because the text contains a closing bracket followed by a
// quote, which would end a plain one. There is no space before "jump": the value put in place of
// {1} brings its own.
constexpr const char* kRebirthScreenStrings = R"json({"STRING":[{"KEY":"REBIRTH_DESC_1","ENGLISH":"x{0} at level {1}"},
  {"KEY":"REBIRTH_DESC_2","ENGLISH":"skip {0} ({1}jump)"},{"KEY":"STRING_REBIRTH_PET","ENGLISH":"egg at {0}"}]})json";

// The first team's bonuses, as the battle keeps them.
class TeamBonus final : public ITeamStatSource {
 public:
  // Null stands for a team without a table; the tests use the switch to get that answer for the
  // first team as well.
  const FactorTable* GetTeamStat(eTeamType eTeam) const override {
    return eTeam == eTeamType::TEAM_1 && s_bTable ? &s_Table : nullptr;
  }
  // Static because the object is handed over to the registry, while the tests still need to change
  // what it returns. The values outlive a test, so SetUp sets both again.
  static inline FactorTable s_Table;
  static inline bool s_bTable = true;
};

// Puts the player on stage 35 with a stock of ORE and known team bonuses. Tests open a screen,
// read its widgets by name and feed in server answers by hand, so no server is involved.
class RebirthScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    RegisterRebirthTemplates();
    LoadTables({{VornaString::ITEM_TEMPLATE, kRebirthScreenItems},
                {VornaString::TOMB_TEMPLATE, kRebirthScreenTombs},
                {"STAGE_TEMPLATE", kRebirthScreenStages},
                {"REBIRTH_FACTORY", kRebirth},
                {"STRING_TABLE", kRebirthScreenStrings}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Reward_Wealth_GridItem::kTemplateName, assets::eAssetType::Template}};
    // Lists a template for each named UI type, so that any popup a test leads to can be made.
    // Value 0 is left out, and types without a name are skipped.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    for (const char* szIcon : {"icon_gold", "icon_rebirth_stone", "icon_egg", "tomb_wait_1"})
      listIcon.push_back({szIcon, assets::eAssetType::Sprite});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", listIcon);
    // Services takes ownership, so the raw pointer is kept first to read the recorded events
    // later. It stays valid only while this service is the registered one.
    auto pAttribution = std::make_unique<services::LocalAttribution>();
    m_pAttribution = pAttribution.get();
    platform::Services::SetAttribution(std::move(pAttribution));
    ItemTemplateManager::Instance();
    TombTemplateManager::Instance();
    StringTableManager::Instance();
    ClientNetworkManager::Instance();
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    TeamBonus::s_Table = FactorTable();
    // 20 percent more stones and 10 percent stage jump; the expected figures in the preview test
    // come from these two values.
    TeamBonus::s_Table.SetData(eStatType::CONTENT_REBIRTH_STONE_QUANTITY_PER, 20);
    TeamBonus::s_Table.SetData(eStatType::CONTENT_STAGE_JUMP_PER, 10);
    TeamBonus::s_bTable = true;
    UserData::TeamStats::Register(std::make_unique<TeamBonus>());
    // The returned record is kept so that tests can change stage, act and start time in place, and
    // the screens see it on their next refresh.
    m_pRecord =
        Self()->GetManager<StageInstanceManager>()->ReadData(R"({"ID": 12, "EPISODE": 1, "ACT": 1, "STAGE": 35})");
    GameManager::Instance()->SELECT_STAGE(StageManager::Instance()->GetNormalStage());
    Items()->IncreaseItem("ORE", 100);
    VornaTimeManager::Instance()->_RefreshTime(m_lNow);
    Frames(3);
  }

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  static ItemInstanceManager* Items() { return Self()->GetManager<ItemInstanceManager>(); }
  // Sets the exact amount, whether or not the item exists yet. Only adding would turn a 299
  // followed by a 300 into 599.
  static void Cash(double dCount) {
    if (ItemInstanceData* pCash = Items()->GetItem(std::string_view("CASH"))) {
      pCash->COUNT(dCount);
    } else {
      Items()->IncreaseItem("CASH", dCount);
    }
  }
  // Returns without running a frame, so the callback must have run inside MakeUI. The handle kept
  // here lets a test ask later whether the screen is still alive.
  GameObject* Open(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, true);
    m_hScreen = pMade;
    return pMade;
  }
  UI_Rebirth_Main* OpenRebirth() {
    GameObject* pMade = Open(eUIType::Pf_Ui_Rebirth);
    return pMade ? pMade->GetComponent<UI_Rebirth_Main>() : nullptr;
  }
  bool Click(const char* szName) const {
    GameObject* pButton = m_hScreen ? ui::FindInChildren(*m_hScreen.Get(), szName) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // Expects an open screen and an existing label; neither is checked, so assert the opening first.
  ui::Label* Label(const char* szName) const { return ui::FindWidget<ui::Label>(*m_hScreen.Get(), szName); }
  std::string Text(const char* szName) const { return Label(szName)->Text(); }
  std::string Colour(const char* szName) const { return VornaGlobal::GetColorToHexString(Label(szName)->GetColor()); }
  // Looks at the whole chain of parents, so an active object under a hidden one counts as not
  // shown.
  bool Shown(const char* szName) const {
    GameObject* pObject = ui::FindInChildren(*m_hScreen.Get(), szName);
    return pObject && pObject->ActiveInHierarchy();
  }
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  // Stands in for the server: the text is parsed and delivered through the same entry point as a
  // received packet.
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }

  const int64_t m_lNow = VornaGlobal::StringDateToTicks("2026-05-01");
  services::LocalAttribution* m_pAttribution = nullptr;
  UIManager* m_pUI = nullptr;
  StageInstanceData* m_pRecord = nullptr;
  engine::Handle<GameObject> m_hScreen;
};

TEST_F(RebirthScreenTest, ThePreviewShowsTheRefinedStonesOfEachKindAndTheirCosts) {
  // One below the cost of 300, to test the border from the failing side; the test later sets
  // exactly 300 for the other side.
  Cash(299);
  ASSERT_TRUE(OpenRebirth());
  EXPECT_EQ(Text(UI_Rebirth_Main::kCurrentStageLabel), "35");
  // 100 + 20 % (119.9999996) and that times 1.5 (179.9999993), shown without decimals.
  EXPECT_EQ(Text(UI_Rebirth_Main::kInCompleteStoneCountLabel), "120");
  // The complete count is 120 times 1.5, and the other two are 2 and 3 times that: 360 and 540.
  EXPECT_EQ(Text(UI_Rebirth_Main::kNormalCompleteStoneCountLabel), "180");
  EXPECT_EQ(Text(UI_Rebirth_Main::kDoubleCompleteStoneCountLabel), "360");
  EXPECT_EQ(Text(UI_Rebirth_Main::kTripleCompleteStoneCountLabel), "540");
  EXPECT_EQ(Text(UI_Rebirth_Main::kDesc1Label), "x1.50 at level 1");
  // 10 % of 35 stages is 3.4999999 with the rules' single-precision percent.
  EXPECT_EQ(Text(UI_Rebirth_Main::kDesc2Label), "skip 3 (+10.00% jump)");
  EXPECT_EQ(Text(UI_Rebirth_Main::kDoubleCostCountLabel), "300");
  EXPECT_EQ(Text(UI_Rebirth_Main::kTripleCostCountLabel), "800");
  const std::string strFailed = VornaGlobal::GetColorToHexString(VornaGlobal::GetFailedColor());
  const std::string strSuccess = VornaGlobal::GetColorToHexString(VornaGlobal::GetSuccessColor());
  EXPECT_EQ(Colour(UI_Rebirth_Main::kDoubleCostCountLabel), strFailed) << "one short of the cost";
  EXPECT_TRUE(Shown(UI_Rebirth_Main::kRewardObject)) << "a pet row at stage 30";
  // The text names the player's current stage, 35, not the 30 of the pet row that made it appear.
  EXPECT_EQ(Text(UI_Rebirth_Main::kRewardStageLabel), "egg at 35");
  EXPECT_TRUE(Shown(UI_Rebirth_Main::kRewardBoxIcon));

  // Any answer refreshes the open screen.
  Cash(300);
  // At stage 5, 10 percent would be half a stage, which the rules raise to one. It also lies below
  // the pet row at 30, so the reward has to disappear.
  m_pRecord->CURRENT_STAGE(5);
  Answer(Msg::ECHO, "{}");
  EXPECT_EQ(Colour(UI_Rebirth_Main::kDoubleCostCountLabel), strSuccess);
  // 300 CASH pays for the double rebirth but not for the triple one at 800, so each colour follows
  // its own cost.
  EXPECT_EQ(Colour(UI_Rebirth_Main::kTripleCostCountLabel), strFailed);
  EXPECT_EQ(Text(UI_Rebirth_Main::kDesc2Label), "skip 1 (+10.00% jump)") << "never below one stage";
  EXPECT_FALSE(Shown(UI_Rebirth_Main::kRewardObject)) << "no pet row at or below stage 5";
}

TEST_F(RebirthScreenTest, WithoutTeamBonusesOrRecordsTheScreenShowsWhatItCan) {
  TeamBonus::s_bTable = false;
  ASSERT_TRUE(OpenRebirth());
  EXPECT_EQ(Text(UI_Rebirth_Main::kInCompleteStoneCountLabel), "100");
  // With no bonus the jump would be 0 stages; the minimum of one still applies, while the
  // percentage shows the true zero.
  EXPECT_EQ(Text(UI_Rebirth_Main::kDesc2Label), "skip 1 (+0.00% jump)");
  m_pUI->DestroyUI(eUIType::Pf_Ui_Rebirth);
  Frames(1);

  // No stage record: nothing is written.
  GameManager::Instance()->SELECT_STAGE(nullptr);
  // The screen was destroyed before this, so the empty labels are those of a new screen and not
  // leftovers of the first opening.
  ASSERT_TRUE(OpenRebirth());
  EXPECT_EQ(Text(UI_Rebirth_Main::kCurrentStageLabel), "");
  EXPECT_EQ(Text(UI_Rebirth_Main::kNormalCompleteStoneCountLabel), "");
}

// The record set up for the tests has no start time, so the screen first opens with the time
// hidden; the start is added while it is open and must appear without a reopening.
TEST_F(RebirthScreenTest, TheElapsedTimeTicksOnlyWhileOpenAndHidesWithoutAStart) {
  UI_Rebirth_Main* pScreen = OpenRebirth();
  ASSERT_TRUE(pScreen);
  EXPECT_FALSE(Shown(UI_Rebirth_Main::kTimeObject));
  EXPECT_EQ(Text(UI_Rebirth_Main::kTimeLabel), "");

  m_pRecord->START_TICKS(m_lNow - 65 * DateTime::kTicksPerSecond);
  Frames(25);  // a little over one second
  EXPECT_TRUE(Shown(UI_Rebirth_Main::kTimeObject));
  // The expected text is worked out from the manager's current time instead of a fixed 65 s,
  // because time may move on while the frames run.
  const int64_t lElapsed = VornaTimeManager::Instance()->CURRENT_TICKS() - m_pRecord->START_TICKS();
  EXPECT_GE(lElapsed, 65 * DateTime::kTicksPerSecond);
  EXPECT_EQ(Text(UI_Rebirth_Main::kTimeLabel), VornaGlobal::ConvertVornaTime(lElapsed, 4));

  // Compared with the count before, since others may listen too: hiding the screen must remove
  // exactly one listener, its own.
  const size_t nListeners = ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Count();
  m_hScreen.Get()->SetActive(false);
  EXPECT_EQ(ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Count(), nListeners - 1);
  // A running timer would now find no start and clear the label, as at the beginning of the test.
  // That the old text stays shows that nothing ticks any more.
  m_pRecord->START_TICKS(0);
  Frames(25);
  EXPECT_NE(Text(UI_Rebirth_Main::kTimeLabel), "") << "the timer stopped with the screen";
}

TEST_F(RebirthScreenTest, EachKindAsksItsOwnQuestionAndOnlyOKSendsTheRebirth) {
  struct stCase {
    const char* m_szButton;
    const char* m_szTitle;
    const char* m_szDesc;
  };
  // The screen is opened anew for each kind because the answer to the previous one closed it.
  for (const stCase& row : std::vector<stCase>{
           {UI_Rebirth_Main::kNormalButton, "STRING_MSG_TITLE_REBIRTH_X1", "STRING_MSG_DESC_REBIRTH_X1"},
           {UI_Rebirth_Main::kDoubleButton, "STRING_MSG_TITLE_REBIRTH_X2", "STRING_MSG_DESC_REBIRTH_X2"},
           {UI_Rebirth_Main::kTripleButton, "STRING_MSG_TITLE_REBIRTH_X3", "STRING_MSG_DESC_REBIRTH_X3"}}) {
    SCOPED_TRACE(row.m_szButton);
    ASSERT_TRUE(OpenRebirth());
    ASSERT_TRUE(Click(row.m_szButton));
    ASSERT_FALSE(m_pUI->MESSAGE_BOX_DATA().empty());
    // A copy, because the callbacks below may change the list of boxes, and a reference into it
    // could then dangle.
    const UIManager::stMessageBoxData box = m_pUI->MESSAGE_BOX_DATA().back();
    EXPECT_EQ(box.TITLE, row.m_szTitle);
    EXPECT_EQ(box.DESC, row.m_szDesc);
    // The cancel handler may be empty, and calling an empty function would throw. Submitting the
    // same copy afterwards shows that cancelling had not sent anything.
    if (box.ON_CANCEL) box.ON_CANCEL();
    Frames(2);
    EXPECT_FALSE(Pending(Msg::REBIRTH)) << "cancel sends nothing";
    box.ON_SUBMIT();
    Frames(2);
    EXPECT_TRUE(Pending(Msg::REBIRTH));
    // The result 40 is not a success, so the screen closes and the failure message becomes the
    // newest box.
    Answer(Msg::REBIRTH, R"({"PACKET_RESULT":{"RESULT":40}})");
    EXPECT_FALSE(engine::IsAlive(m_hScreen.Get())) << "any answer closes the screen";
    EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().back().DESC, "STRING_MSG_REBIRTH_FAIL");
    Frames(2);
  }
  // One event for each of the three kinds, although all three answers were failures: the event
  // does not depend on the result.
  EXPECT_EQ(m_pAttribution->m_listEvents, std::vector<std::string>(3, "af_tutorial_completion"));
}

// Calls the completion handler directly, so no question and no request come first. The single
// event recorded here therefore comes from handling the answer and not from sending the request.
// The last call passes no screen and an array as body, and has to return normally.
TEST_F(RebirthScreenTest, ASuccessfulAnswerEndsTheRunWithItsRewards) {
  ASSERT_TRUE(OpenRebirth());
  UI_Rebirth_Main::OnCompleteRebirth(m_hScreen.Get(), 1, ePacketResult::SUCCESS,
                                     json::Parse(R"({"ARRAY_DATA_1":[{"TYPE":3,"TKEY":"GOLD","COUNT":"5"}]})").m_Node);
  EXPECT_FALSE(engine::IsAlive(m_hScreen.Get()));
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty());
  EXPECT_EQ(m_pAttribution->m_listEvents, std::vector<std::string>{"af_tutorial_completion"});
  // A body that is no object still ends the run, with no rewards to show.
  UI_Rebirth_Main::OnCompleteRebirth(nullptr, 1, ePacketResult::SUCCESS, json::Parse("[1]").m_Node);
}

TEST_F(RebirthScreenTest, TheResultPopupSumsEachKeyInFirstSeenOrder) {
  GameObject* pMade = Open(eUIType::Pf_Ui_Rebirth_Success_Popup);
  ASSERT_TRUE(pMade);
  auto* pPopup = pMade->GetComponent<UI_Rebirth_Success_Main>();
  // Eight entries become four cells. GOLD adds up to 100 + 50 + 1 = 151 and keeps its first place,
  // followed by REBIRTH_STONE, TOMB_1 and EGG. The entry without a key and the bare 7 are dropped.
  pPopup->ARR_REWARD_ITEM(json::Parse(R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"100"},
      {"TYPE":3,"TKEY":"REBIRTH_STONE","COUNT":"5"},{"TYPE":3,"TKEY":"GOLD","COUNT":"50"},
      {"TYPE":12,"TKEY":"TOMB_1","COUNT":"1"},{"TYPE":1,"TKEY":"EGG","COUNT":"1500"},
      {"TYPE":3,"COUNT":"9"},7,{"TYPE":12,"TKEY":"GOLD","COUNT":"1"}])")
                              .m_Node);
  pPopup->Refresh();
  EXPECT_EQ(Text(UI_Rebirth_Success_Main::kCurrentStageLabel), "35");
  ASSERT_EQ(pPopup->GRID_ITEMS().size(), 4u);
  const auto cell = [&](size_t n, const char* szChild) {
    return ui::FindInChildren(*pPopup->GRID_ITEMS()[n].Get()->SelfObject(), szChild);
  };
  const auto count = [&](size_t n) {
    return cell(n, UI_Reward_Wealth_GridItem::kCountLabel)->GetComponent<ui::Label>()->Text();
  };
  EXPECT_EQ(count(0), "x151") << "a later entry of another type still adds to its key";
  EXPECT_TRUE(cell(0, UI_Reward_Wealth_GridItem::kIconImage)->ActiveSelf()) << "the first entry's item icon";
  EXPECT_EQ(count(1), "x5");
  EXPECT_TRUE(cell(2, UI_Reward_Wealth_GridItem::kIconImage)->ActiveSelf()) << "a tomb's icon";
  // Amounts from a thousand on are shortened with a letter: 1500 becomes 1.500a.
  EXPECT_EQ(count(3), "x1.500a");
  // EGG does have an icon in the item table, so it is the entry's TYPE of 1 that leaves the
  // picture out, not a missing sprite.
  EXPECT_FALSE(cell(3, UI_Reward_Wealth_GridItem::kIconImage)->ActiveSelf()) << "no icon for other kinds";

  // No campaign record: stage 1; a list that is no array: no cells.
  m_pRecord->ACT_ID(2);
  // Act 2 is not in the stage table, so the label falls back to 1 although the record still says
  // 35. The object in place of an array must also clear the four cells of the first refresh.
  pPopup->ARR_REWARD_ITEM(json::Parse(R"({"TKEY":"GOLD"})").m_Node);
  pPopup->Refresh();
  EXPECT_EQ(Text(UI_Rebirth_Success_Main::kCurrentStageLabel), "1");
  EXPECT_TRUE(pPopup->GRID_ITEMS().empty());
}

}  // namespace
