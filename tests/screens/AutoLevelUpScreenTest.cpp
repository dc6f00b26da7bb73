// The auto level-up screen: the products' prices against the count held, the time the pass still
// runs on a real-time second, the purchase asked for and sent, and leaving it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/ui/UI_AutoLevelUP_Main.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/AutoInstanceData.h"
#include "stage/AutoInstanceManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// SetUp writes this start time into the clock, in ticks. The frames that follow already move the
// clock on, so a test that needs an exact span left must count it from CURRENT_TICKS and not from
// here.
constexpr int64_t kAutoScreenNow = 638'400'000'000'000'000;
// A tick is 100 ns, so 3600 s times 10,000,000 ticks gives this value. The same scale makes
// 10,000,000 the one-second step used in the clock test.
constexpr int64_t kAutoScreenHour = 36'000'000'000;

constexpr const char* kAutoScreenItems = R"({"S":{"CASH":{"TYPE":1002,"ICON":"icon_cash","NAME":"NAME_CASH"}}})";
// The two prices lie on either side of the rule for 100 CASH held: DAY costs exactly that, WEEK
// costs more. The half in 500.5 also shows that the label keeps a fraction.
constexpr const char* kAutoScreenRows = R"({"AUTO_INFO":{
  "DAY":{"TITLE":"T_DAY","DESC":"D_DAY","COST_TYPE":2,"COST_ITEM_TKEY":"CASH","COST_ITEM_COUNT":100,"DAYS":1},
  "WEEK":{"TITLE":"T_WEEK","DESC":"D_WEEK","COST_TYPE":2,"COST_ITEM_TKEY":"CASH","COST_ITEM_COUNT":500.5,"DAYS":7}}})";
// The placeholders are out of order on purpose for the check: {0} is the product, {1} the item's
// name and {2} the count. Swapped arguments would give "Buy Day pass for Gems 100?" and fail.
constexpr const char* kAutoScreenStrings = R"({"STRING":[{"KEY":"STRING_BUY_AUTO","ENGLISH":"Buy {0} for {2} {1}?"},
  {"KEY":"T_DAY","ENGLISH":"Day pass"},{"KEY":"D_DAY","ENGLISH":"One day"},{"KEY":"NAME_CASH","ENGLISH":"Gems"},
  {"KEY":"STRING_AUTO_DARKSPELL_DESC","ENGLISH":"Casts by itself"}]})";

// Keeps each request and answers none, so a test can look at the screen between the request and
// the answer, which it then feeds in through OnReceived.
class AutoScreenKeepingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

class AutoLevelUpScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    UI_AutoLevelUP_Main::RegisterTemplate();
    LoadTables(
        {{"ITEM_TEMPLATE", kAutoScreenItems}, {"AUTO_INFO", kAutoScreenRows}, {"STRING_TABLE", kAutoScreenStrings}});
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", {{"ui", assets::eAssetType::Text},
                                                 {"Pf_Ui_Priority_2", assets::eAssetType::Template},
                                                 {"Pf_Ui_Auto_LevelUP", assets::eAssetType::Template}});
    ItemTemplateManager::Instance();
    InfoManager::Instance();
    StringTableManager::Instance();
    ClientNetworkManager* pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<AutoScreenKeepingServer>();
    // The raw pointer has to be taken before the move, which leaves pServer empty. The network
    // manager owns the server from then on; m_pServer only looks at it.
    m_pServer = pServer.get();
    pNet->m_VirtualServerManager = std::move(pServer);
    pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(3);
    VornaTimeManager::Instance()->_RefreshTime(kAutoScreenNow);
    Frames(3);
  }

  static void Cash(double dCount) { SelfManager<ItemInstanceManager>()->IncreaseItem("CASH", dCount); }
  static void Pass(int64_t lTicksLeft) {
    auto pAuto = AutoInstanceManager::CreateInstanceData(eAutoInstanceType::LEVEL_UP);
    // Counted from the running clock, so that Pass(3 * kAutoScreenHour) leaves exactly three hours
    // until the next frame.
    pAuto->END_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS() + lTicksLeft);
    SelfManager<AutoInstanceManager>()->AddInstanceData(std::move(pAuto));
  }
  // pMade is read as soon as MakeUI returns, so this relies on the callback running inside the
  // call. If it did not run, or the object lacks the component, the result is null and the test's
  // ASSERT_TRUE stops there.
  UI_AutoLevelUP_Main* Open() {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Auto_LevelUP, [&](eUIType, eUIType, GameObject* p) { pMade = p; },
        false);
    return pMade ? pMade->GetComponent<UI_AutoLevelUP_Main>() : nullptr;
  }
  // At the default step 20 frames make one second, the unit in which the clock test counts.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // False covers both a missing button and a click that was not taken, so one assertion checks the
  // path and the press.
  static bool Press(UI_AutoLevelUP_Main& screen, const std::string& strPath) {
    GameObject* pButton = ui::FindInChildren(*screen.SelfObject(), strPath, false);
    return pButton && ui::EventSystem::Click(*pButton);
  }

  UIManager* m_pUI = nullptr;
  AutoScreenKeepingServer* m_pServer = nullptr;
};

}  // namespace

TEST_F(AutoLevelUpScreenTest, PricesAreRedAndShutOnlyAboveTheCountHeld) {
  Cash(100);
  UI_AutoLevelUP_Main* pScreen = Open();
  ASSERT_TRUE(pScreen);
  EXPECT_EQ(pScreen->m_DayAutoLevelUpTitleLabel->Text(), "Day pass");
  EXPECT_EQ(pScreen->m_DayAutoLevelUpDescLabel->Text(), "One day");
  EXPECT_EQ(pScreen->m_AutoDarkSpellDescLabel->Text(), "Casts by itself");
  EXPECT_EQ(pScreen->m_DayAutoCostLabel->Text(), "100");
  EXPECT_EQ(pScreen->m_DayAutoCostLabel->GetColor(), VornaGlobal::GetSuccessColor()) << "a price equal to the count";
  EXPECT_TRUE(pScreen->m_DayAutoButton->Interactable());
  EXPECT_EQ(pScreen->m_WeekAutoCostLabel->Text(), "500.5");
  EXPECT_EQ(pScreen->m_WeekAutoCostLabel->GetColor(), VornaGlobal::GetFailedColor());
  EXPECT_FALSE(pScreen->m_WeekAutoButton->Interactable());
  EXPECT_EQ(pScreen->m_RestTimeLabel->Text(), VornaGlobal::ConvertVornaTime(int64_t{0}, 4)) << "no pass";
}

TEST_F(AutoLevelUpScreenTest, TheRemainingTimeFollowsTheClockEveryRealSecond) {
  Pass(3 * kAutoScreenHour);
  UI_AutoLevelUP_Main* pScreen = Open();
  ASSERT_TRUE(pScreen);
  EXPECT_EQ(pScreen->m_RestTimeLabel->Text(), VornaGlobal::ConvertVornaTime(3 * kAutoScreenHour, 4));
  // The clock jumps two hours, but the label waits for its own second: 10 frames are 0.5 s and
  // change nothing, and the next 12 bring the wait to 1.1 s, past the redraw.
  VornaTimeManager::Instance()->_RefreshTime(kAutoScreenNow + 2 * kAutoScreenHour);
  Frames(10);  // half a second: not yet
  EXPECT_EQ(pScreen->m_RestTimeLabel->Text(), VornaGlobal::ConvertVornaTime(3 * kAutoScreenHour, 4));
  Frames(12);
  // The clock runs on with the frames, so the hour left is short of a second or two.
  const std::string strShown = pScreen->m_RestTimeLabel->Text();
  EXPECT_TRUE(strShown == VornaGlobal::ConvertVornaTime(kAutoScreenHour - 10'000'000, 4) ||
              strShown == VornaGlobal::ConvertVornaTime(kAutoScreenHour - 20'000'000, 4))
      << strShown;
  VornaTimeManager::Instance()->_RefreshTime(kAutoScreenNow + 4 * kAutoScreenHour);
  // 21 frames are 1.05 s, enough for one more redraw wherever the last one fell. The clock now
  // stands about an hour past the pass's end, so an unclamped difference would be negative.
  Frames(21);
  EXPECT_EQ(pScreen->m_RestTimeLabel->Text(), VornaGlobal::ConvertVornaTime(int64_t{0}, 4)) << "ended: never below 0";
}

TEST_F(AutoLevelUpScreenTest, BuyingAsksFirstSendsTheKeyAndRefreshesOnTheAnswer) {
  Cash(100);
  UI_AutoLevelUP_Main* pScreen = Open();
  ASSERT_TRUE(pScreen);
  ASSERT_TRUE(Press(*pScreen, "Day/Btn_Buy"));
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  // Copied, so that its texts and ON_SUBMIT stay usable whatever the submit does to the manager's
  // list.
  const UIManager::stMessageBoxData box = m_pUI->MESSAGE_BOX_DATA().front();
  EXPECT_EQ(box.TITLE, "STRING_MSG_TITLE_BUY");
  EXPECT_EQ(box.DESC, "Buy Day pass for 100 Gems?");
  EXPECT_TRUE(m_pServer->m_listSent.empty()) << "nothing before the confirmation";
  box.ON_SUBMIT();
  ASSERT_EQ(m_pServer->m_listSent.size(), 1u);
  EXPECT_EQ(m_pServer->m_listSent.front().first, Msg::AUTO_LEVELUP_BUY);
  // The day product is sent as the number 0, neither its row key DAY nor its DAYS value of 1.
  EXPECT_EQ(m_pServer->m_listSent.front().second->Get("INT_DATA_1")->Get("INT")->AsInt(), 0);

  // Whatever the answer, the screen reads the records again.
  SelfManager<ItemInstanceManager>()->GetItem(std::string_view("CASH"))->COUNT(0);
  // The result is not 0, a refusal, and the stock was emptied just before. The button can only
  // shut if the screen compares 100 with 0 again after a refused answer.
  ClientNetworkManager::Instance()->OnReceived(Msg::AUTO_LEVELUP_BUY,
                                               json::Parse(R"({"PACKET_RESULT":{"RESULT":40}})").m_Node);
  EXPECT_FALSE(pScreen->m_DayAutoButton->Interactable());
}

TEST_F(AutoLevelUpScreenTest, LeavingTellsTheOpenerOnceAndForgetsIt) {
  for (const bool bTold : {true, false}) {
    SCOPED_TRACE(bTold);
    UI_AutoLevelUP_Main* pScreen = Open();
    ASSERT_TRUE(pScreen);
    int nCalls = 0;
    // The second pass sets no function, so closing must also work for a screen whose opener asked
    // for nothing.
    if (bTold) pScreen->REFRESH_FUNC([&nCalls] { ++nCalls; });
    // A handle can be asked after the object is gone, which a raw pointer cannot. The check below
    // accepts a destroyed screen as well as a hidden one.
    engine::Handle<GameObject> hScreen(pScreen->SelfObject());
    ASSERT_TRUE(Press(*pScreen, UI_AutoLevelUP_Main::kCloseButton));
    Frames(2);
    EXPECT_EQ(nCalls, bTold ? 1 : 0);
    EXPECT_FALSE(hScreen.Get() && hScreen->ActiveInHierarchy()) << "closed";
  }
}
