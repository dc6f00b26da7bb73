// The game-speed screen: the ad's 40-minute limit, the x3 pass that stands in for the item
// purchase, the boost switch, and the ad's purchase sent a second after a completed video.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/OrvelADSManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/DailyPassInstanceData.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "missions/MissionsRegistration.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/shop/UI_Speed.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "shop/ShopRegistration.h"
#include "shop/ShopTemplateManager.h"
#include "shop/SpeedInstanceData.h"
#include "shop/SpeedInstanceManager.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// CASH is the only item defined, so it is the one currency a test must grant before the
// triple-speed purchase can be paid.
constexpr const char* kSpeedScreenItems = R"({"S":{"CASH":{"TYPE":1002,"ICON":"icon_cash","NAME":"NAME_CASH"}}})";
// TRIPLE can be had in two ways: 120 CASH, or a pass from one of the products under PACKAGE, where
// PACK_7 stands before PACK_30.
constexpr const char* kSpeedScreenInfo = R"({"SPEED_INFO":{"DEFAULT":{"SPEED":1},
  "DOUBLE":{"SPEED":2,"DESC":"DESC_X2","COST_TYPE":0},
  "TRIPLE":{"SPEED":3,"TITLE":"TITLE_X3","DESC":"DESC_X3","COST_TYPE":2,"COST_ITEM_TKEY":"CASH","COST_ITEM_COUNT":120,
            "PACKAGE":["PACK_7","PACK_30"]}}})";
// PACK_7 grants two passes and the first has nothing to do with speed, so a lookup that took only
// the first pass of a product would miss PASS_X3_7.
constexpr const char* kSpeedScreenProducts = R"({"S":{
  "PACK_7":{"BUY_TYPE":0,"COST_TYPE":2,"DAILY_PASS_TKEY":["PASS_MAIL","PASS_X3_7"]},
  "PACK_30":{"BUY_TYPE":0,"COST_TYPE":2,"DAILY_PASS_TKEY":["PASS_X3_30"]}}})";
// PASS_MAIL has TRIPLE_SPEED 0 and must never count as a speed pass, however long it still runs.
constexpr const char* kSpeedScreenPasses = R"({"S":{
  "PASS_MAIL":{"DAYS":30,"TRIPLE_SPEED":0},"PASS_X3_7":{"DAYS":7,"TRIPLE_SPEED":1},
  "PASS_X3_30":{"DAYS":30,"TRIPLE_SPEED":1}}})";
// The placeholders stand out of order on purpose: {0} is the title, {1} the item name and {2} the
// count, which gives "Buy Triple for 120 Gems?". Arguments passed in the wrong order would show up
// in the text.
constexpr const char* kSpeedScreenStrings = R"({"STRING":[{"KEY":"STRING_PACKAGE_APPLIED","ENGLISH":"Applied"},
  {"KEY":"STRING_TIME_LEFT","ENGLISH":"left"},{"KEY":"STRING_BUY_GAME_SPEED","ENGLISH":"Buy {0} for {2} {1}?"},
  {"KEY":"TITLE_X3","ENGLISH":"Triple"},{"KEY":"NAME_CASH","ENGLISH":"Gems"}]})";

// Records each request and replies to none. A test therefore decides when the reply comes, through
// Answer, and can look at the screen between request and reply.
class SpeedKeepingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Reads the player's banks and switch as the game's own links do, so the engine's time scale shows
// what the screen asked of the game manager.
class SpeedScreenLinks final : public IGameManagerLinks {
 public:
  bool HasSpeedManager() const override { return Banks() != nullptr; }
  bool IsSpeedUse() const override { return Banks() && Banks()->USE(); }
  // Fills the caller's bank only when there is a running one. On false the struct is left as it
  // was, so callers must check the result before reading it.
  bool GetFastSpeedBank(stSpeedBank& bank) const override {
    const SpeedInstanceData* pFast = Banks() ? Banks()->GetFastInstanceData() : nullptr;
    if (pFast) bank = {pFast->UNIQUE_ID(), pFast->SPEED_INFO_TKEY(), pFast->REST_TICKS()};
    return pFast != nullptr;
  }

 private:
  static const SpeedInstanceManager* Banks() { return SelfManager<SpeedInstanceManager>(); }
};

// Fixture that wires the real screen, managers and game speed to a recording server and a local ad
// service. Tests put the player's records in place with Bank and Pass, open the screen with Open,
// advance time with Frames, and deliver a server reply with Answer.
class SpeedScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterShopInstanceTypes();
    RegisterMissionsInstanceTypes();
    bool bActive = true;
    // The factory registered before the test is remembered here, together with its active flag, so
    // that TearDown can put it back.
    const engine::Prefab::Factory* pBuild =
        assets::AssetRegistry::FindTemplate(ToString(eUIType::Pf_Ui_Stage_Speed), &bActive);
    // Copies the factory rather than keeping the pointer into the registry, so the saved value
    // does not depend on what happens to the registry entry during the test.
    m_Registered = pBuild ? std::optional(*pBuild) : std::nullopt;
    m_bRegisteredActive = bActive;
    RegisterSpeedTemplates();
    LoadTables({{VornaString::ITEM_TEMPLATE, kSpeedScreenItems},
                {"SPEED_INFO", kSpeedScreenInfo},
                {"SHOP_TEMPLATE", kSpeedScreenProducts},
                {VornaString::DAILY_PASS_TEMPLATE, kSpeedScreenPasses},
                {"STRING_TABLE", kSpeedScreenStrings}});
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle(
        "ui", {{"ui", assets::eAssetType::Text},
               {std::string(ToString(eUIType::Pf_Ui_Stage_Speed)), assets::eAssetType::Template}});
    ItemTemplateManager::Instance();
    InfoManager::Instance();
    ShopTemplateManager::Instance();
    DailyPassTemplateManager::Instance();
    StringTableManager::Instance();
    OrvelADSManager::Instance();
    auto pAds = std::make_unique<services::LocalRewardedAds>();
    // The raw pointer is taken before ownership moves to Services. Tests use it to choose the
    // outcome of the next video.
    m_pAds = pAds.get();
    // At the default frame length of 0.05 seconds, a 0.1 second video lasts about two frames.
    m_pAds->SetShowSeconds(0.1);
    platform::Services::SetRewardedAds(std::move(pAds));
    ClientNetworkManager* pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<SpeedKeepingServer>();
    // Same pattern as with the ads: the network manager owns the server, and the fixture keeps a
    // plain pointer to read the recorded requests.
    m_pServer = pServer.get();
    pNet->m_VirtualServerManager = std::move(pServer);
    pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    VornaTimeManager::Instance()->_RefreshTime(kSpeedScreenNow.Ticks());
    GameManagerLinks::Register(std::make_unique<SpeedScreenLinks>());
    // Applies the speed once through the new links, so each test starts from the speed its own
    // player records give and not from one left in the engine.
    GameManager::Instance()->ChangeSpeed();
    Frames(3);
  }

  void TearDown() override {
    DataFixture::TearDown();
    const std::string strName(ToString(eUIType::Pf_Ui_Stage_Speed));
    // Restores the registry to its state before SetUp: the earlier factory with its active flag,
    // or no entry at all if there was none. Without this the template would leak into later tests
    // of the same process.
    if (m_Registered) {
      assets::AssetRegistry::RegisterTemplate(strName, *m_Registered, m_bRegisteredActive);
    } else {
      assets::AssetRegistry::UnregisterTemplate(strName);
    }
  }

  // The hour matters: at 15:00 a pass that ends at midnight has a part of a day left, which the
  // expected texts subtract as 15 hours.
  static constexpr DateTime kSpeedScreenNow = DateTime::FromDate(2026, 12, 23, 15);

  static SpeedInstanceManager* Banks() { return SelfManager<SpeedInstanceManager>(); }
  // Adds a bank holding lRest ticks; a tick is 100 nanoseconds, so 10'000'000 make a second. The
  // fatal assertion needs a void function and leaves only this helper, not the calling test.
  static void Bank(const char* szKey, int64_t lRest) {
    auto pBank = SpeedInstanceManager::CreateInstanceData();
    pBank->SPEED_INFO_TKEY(szKey);
    pBank->IncreaseTicks(lRest);
    ASSERT_NE(Banks()->AddInstanceData(std::move(pBank)), nullptr);
  }
  // A pass begun that many days ago.
  static void Pass(const char* szKey, int nDaysAgo) {
    auto pPass = std::make_unique<DailyPassInstanceData>();
    pPass->TEMPLATE_KEY(szKey);
    // The start keeps the 15:00 time of day, although the pass is counted from the midnight of
    // that day. One day ago with 30 days gives 29 days minus 15 hours left.
    pPass->START_DATE_TICKS(kSpeedScreenNow.Ticks() - nDaysAgo * DateTime::kTicksPerDay);
    ASSERT_NE(SelfManager<DailyPassInstanceManager>()->AddInstanceData(std::move(pPass)), nullptr);
  }
  // Twenty frames of the default length make one second, the unit in which the waits below are
  // counted.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // Returns the bodies of one message type in the order they were sent, so that other traffic does
  // not disturb the counts.
  std::vector<json::NodePtr> Sent(Msg eType) const {
    std::vector<json::NodePtr> listBody;
    for (const auto& [eSent, body] : m_pServer->m_listSent)
      if (eSent == eType) listBody.push_back(body);
    return listBody;
  }
  static float GameSpeed() { return engine::Engine::Instance().TimeScale(); }
  // Delivers a purchase reply that carries only the result code; 0 is success. It changes no
  // player data, so a test must first edit the banks and items as the server would have.
  static void Answer(int nResult) {
    ClientNetworkManager::Instance()->OnReceived(
        Msg::SPEED_BUY, json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}").m_Node);
  }
  // Returns null when the screen was not built or lacks its component, hence the assertion after
  // each call. The callback writes to a local by reference, so it has to run within MakeUI or the
  // two frames that follow.
  UI_Speed_Main* Open() {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Stage_Speed, [&](eUIType, eUIType, GameObject* p) { pMade = p; },
        false);
    Frames(2);
    return pMade ? pMade->GetComponent<UI_Speed_Main>() : nullptr;
  }

  UIManager* m_pUI = nullptr;
  SpeedKeepingServer* m_pServer = nullptr;
  services::LocalRewardedAds* m_pAds = nullptr;
  std::optional<engine::Prefab::Factory> m_Registered;
  bool m_bRegisteredActive = true;
};

}  // namespace

TEST_F(SpeedScreenTest, TheAdIsOfferedUpToFortyMinutesOfDoubleTime) {
  Bank("DOUBLE", UI_Speed_Main::kAdsLimitTicks);
  // Tests both sides of the boundary: exactly the limit still offers the ad, one tick more does
  // not.
  for (const int64_t lRest : {UI_Speed_Main::kAdsLimitTicks, UI_Speed_Main::kAdsLimitTicks + 1}) {
    SCOPED_TRACE(lRest);
    // The bank already holds the limit from the first pass of the loop, so adding one tick makes
    // it equal to lRest.
    if (lRest > UI_Speed_Main::kAdsLimitTicks) Banks()->GetInstanceData(eSpeedInfoKey::DOUBLE)->IncreaseTicks(1);
    UI_Speed_Main* pScreen = Open();
    ASSERT_TRUE(pScreen);
    const bool bOffered = lRest <= UI_Speed_Main::kAdsLimitTicks;
    EXPECT_EQ(pScreen->m_ADSButton->Interactable(), bOffered);
    EXPECT_EQ(pScreen->m_ADSButtonRestTimeLabel->GetGameObject()->ActiveSelf(), !bOffered);
    EXPECT_EQ(pScreen->m_ADSPlayIconImage->GetGameObject()->ActiveSelf(), bOffered);
    EXPECT_EQ(pScreen->m_DoubleRestTimeLabel->Text(), VornaGlobal::ConvertVornaTime(lRest, 3));
    // Closes the screen so that the next pass opens a new one, which works out its buttons from
    // the changed bank.
    m_pUI->DestroyUI(pScreen->SelfObject());
    Frames(1);
  }
}

TEST_F(SpeedScreenTest, TheFirstTripleSpeedPassDecidesRunningOrNot) {
  // 500 is well above the cost of 120, so while the pass runs only the pass can be what disables
  // the button.
  SelfManager<ItemInstanceManager>()->IncreaseItem("CASH", 500);
  Bank("TRIPLE", 60LL * 10'000'000);
  Pass("PASS_MAIL", 0);
  Pass("PASS_X3_30", 1);
  UI_Speed_Main* pScreen = Open();
  ASSERT_TRUE(pScreen);
  // Back to the fixture's instant, so the pass's time left is whole hours.
  VornaTimeManager::Instance()->_RefreshTime(kSpeedScreenNow.Ticks());
  pScreen->Refresh();
  // The pass began on 22 December and ends at midnight on 21 January, 28 days and 9 hours from
  // now. The label shows this in place of the 60 seconds in the bank.
  EXPECT_EQ(pScreen->m_TripleRestTimeLabel->Text(),
            "Applied (" + VornaGlobal::ConvertVornaTime(29 * DateTime::kTicksPerDay - 15 * DateTime::kTicksPerHour, 3) +
                " left)");
  EXPECT_FALSE(pScreen->m_ItemPurchaseButton->Interactable()) << "the pass runs: the items are not asked for";

  // An ended x3 pass ahead of it in the list stops the search.
  Pass("PASS_X3_7", 8);
  pScreen->Refresh();
  // With no running pass found, the label falls back to the bank: 60 seconds, or 600'000'000
  // ticks.
  EXPECT_EQ(pScreen->m_TripleRestTimeLabel->Text(), VornaGlobal::ConvertVornaTime(int64_t{600'000'000}, 3));
  EXPECT_TRUE(pScreen->m_ItemPurchaseButton->Interactable());
  // One short of the cost of 120, which now decides the button since the pass no longer does.
  SelfManager<ItemInstanceManager>()->GetItem(std::string_view("CASH"))->COUNT(119);
  pScreen->Refresh();
  EXPECT_FALSE(pScreen->m_ItemPurchaseButton->Interactable());
}

TEST_F(SpeedScreenTest, WithoutBanksBothTimesAreEmptyAndAPassEndingOneTickAheadStillRuns) {
  UI_Speed_Main* pScreen = Open();
  ASSERT_TRUE(pScreen);
  VornaTimeManager::Instance()->_RefreshTime(kSpeedScreenNow.Ticks());
  pScreen->Refresh();
  // A missing bank gives an empty text, unlike a bank that has run down to zero, which still shows
  // a formatted zero time.
  EXPECT_EQ(pScreen->m_TripleRestTimeLabel->Text(), "");
  EXPECT_EQ(pScreen->m_DoubleRestTimeLabel->Text(), "");
  EXPECT_EQ(pScreen->m_ADSButtonRestTimeLabel->Text(), "");

  // Passes start at a midnight; the clock stands one tick before the seventh midnight after.
  const int64_t lEnd = kSpeedScreenNow.Date().Ticks() + DateTime::kTicksPerDay;
  auto pPass = std::make_unique<DailyPassInstanceData>();
  pPass->TEMPLATE_KEY("PASS_X3_7");
  pPass->START_DATE_TICKS(lEnd - 7 * DateTime::kTicksPerDay);
  ASSERT_NE(SelfManager<DailyPassInstanceManager>()->AddInstanceData(std::move(pPass)), nullptr);
  VornaTimeManager::Instance()->_RefreshTime(lEnd - 1);
  pScreen->Refresh();
  EXPECT_EQ(pScreen->m_TripleRestTimeLabel->Text(),
            "Applied (" + VornaGlobal::ConvertVornaTime(int64_t{1}, 3) + " left)");
  // The end is exclusive: with one tick left the pass counts, at the end itself it does not.
  VornaTimeManager::Instance()->_RefreshTime(lEnd);
  pScreen->Refresh();
  EXPECT_EQ(pScreen->m_TripleRestTimeLabel->Text(), "") << "ended at now";
}

TEST_F(SpeedScreenTest, TheSwitchWorksOnlyWithTimeInABank) {
  UI_Speed_Main* pScreen = Open();
  ASSERT_TRUE(pScreen);
  EXPECT_FALSE(pScreen->m_PlayButton->Interactable());
  EXPECT_TRUE(pScreen->m_GoObject->ActiveSelf());
  EXPECT_FALSE(pScreen->m_StopObject->ActiveSelf());

  Bank("DOUBLE", 10'000'000);
  // Switched off beforehand so that the first click is the one that turns the boost on.
  Banks()->USE(false);
  pScreen->Refresh();
  EXPECT_TRUE(pScreen->m_PlayButton->Interactable());
  // Time in the bank alone does not speed up the game; the switch must be on as well.
  EXPECT_FLOAT_EQ(GameSpeed(), 1);
  ASSERT_TRUE(ui::EventSystem::Click(*pScreen->m_PlayButton->GetGameObject()));
  EXPECT_TRUE(Banks()->USE());
  EXPECT_FALSE(pScreen->m_GoObject->ActiveSelf());
  EXPECT_TRUE(pScreen->m_StopObject->ActiveSelf());
  EXPECT_FLOAT_EQ(GameSpeed(), 2) << "the switch applies the boost at once";
  ASSERT_TRUE(ui::EventSystem::Click(*pScreen->m_PlayButton->GetGameObject()));
  EXPECT_FLOAT_EQ(GameSpeed(), 1);
}

TEST_F(SpeedScreenTest, ACompletedAdBuysDoubleTimeASecondLaterEvenAfterTheScreenClosed) {
  UI_Speed_Main* pScreen = Open();
  ASSERT_TRUE(pScreen);
  for (const auto eOutcome :
       {services::LocalRewardedAds::eOutcome::Cancel, services::LocalRewardedAds::eOutcome::Fail}) {
    m_pAds->SetOutcome(eOutcome);
    ASSERT_TRUE(ui::EventSystem::Click(*pScreen->m_ADSButton->GetGameObject()));
    // Two seconds, longer than the video and the one-second delay together, so a purchase wrongly
    // queued would have been seen by now.
    Frames(40);
    EXPECT_TRUE(Sent(Msg::SPEED_BUY).empty()) << "an unfinished video buys nothing";
  }
  m_pAds->SetOutcome(services::LocalRewardedAds::eOutcome::Complete);
  ASSERT_TRUE(ui::EventSystem::Click(*pScreen->m_ADSButton->GetGameObject()));
  // 0.2 seconds, enough for the video to complete, so the screen is closed while the purchase is
  // still waiting.
  Frames(4);
  m_pUI->DestroyUI(pScreen->SelfObject());
  // About 0.7 seconds since the click, still short of the delay; the 20 frames below bring it to
  // 1.7.
  Frames(10);
  EXPECT_TRUE(Sent(Msg::SPEED_BUY).empty()) << "a second of real time first";
  Frames(20);
  const std::vector<json::NodePtr> listSent = Sent(Msg::SPEED_BUY);
  ASSERT_EQ(listSent.size(), 1u);
  // 0 asks for double speed; the item path sends 1 for triple.
  EXPECT_EQ(listSent[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 0);

  // The answer finds no screen, and still applies the boost it brought.
  Banks()->USE(true);
  Bank("DOUBLE", 30 * DateTime::kTicksPerMinute);
  // Changing the records does not touch the engine, so the step to 2 below can only come from
  // handling the reply.
  EXPECT_FLOAT_EQ(GameSpeed(), 1);
  Answer(0);
  EXPECT_FLOAT_EQ(GameSpeed(), 2);
}

TEST_F(SpeedScreenTest, TheItemPathAsksWithTheCostAndOkBuysTripleTime) {
  // Exactly the cost, which must be enough to enable the button.
  SelfManager<ItemInstanceManager>()->IncreaseItem("CASH", 120);
  Banks()->USE(true);
  UI_Speed_Main* pScreen = Open();
  ASSERT_TRUE(pScreen);
  ASSERT_TRUE(pScreen->m_ItemPurchaseButton->Interactable());
  ASSERT_TRUE(ui::EventSystem::Click(*pScreen->m_ItemPurchaseButton->GetGameObject()));
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  // A copy, so its ON_SUBMIT can be called again further down whatever becomes of the list.
  const UIManager::stMessageBoxData box = m_pUI->MESSAGE_BOX_DATA().front();
  EXPECT_EQ(box.DESC, "Buy Triple for 120 Gems?");
  EXPECT_EQ(box.MESSAGE_BOX_TYPE, eMessageBoxType::OK_CANCEL);
  EXPECT_TRUE(Sent(Msg::SPEED_BUY).empty()) << "nothing before the confirmation";
  ASSERT_TRUE(box.ON_SUBMIT);
  box.ON_SUBMIT();
  std::vector<json::NodePtr> listSent = Sent(Msg::SPEED_BUY);
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 1);

  // The records the answer changed: the cost paid, the x3 bank filled.
  SelfManager<ItemInstanceManager>()->GetItem(std::string_view("CASH"))->COUNT(0);
  Bank("TRIPLE", 30 * DateTime::kTicksPerMinute);
  Answer(0);
  // The test calls no Refresh here; the reply alone updates the label, the button and the speed.
  EXPECT_EQ(pScreen->m_TripleRestTimeLabel->Text(), VornaGlobal::ConvertVornaTime(30 * DateTime::kTicksPerMinute, 3));
  EXPECT_FALSE(pScreen->m_ItemPurchaseButton->Interactable());
  EXPECT_FLOAT_EQ(GameSpeed(), 3);

  // A refused purchase refreshes and re-applies too: the bank ran out meanwhile.
  box.ON_SUBMIT();
  // Takes out all that was put in. The bank stays as a record with zero ticks, so the label shows
  // a zero time, and the speed drops to 1 though the switch is still on.
  Banks()->GetInstanceData(eSpeedInfoKey::TRIPLE)->DecreaseTicks(30 * DateTime::kTicksPerMinute);
  Answer(static_cast<int>(ePacketResult::NOT_ENOUGH_ITEM));
  EXPECT_EQ(pScreen->m_TripleRestTimeLabel->Text(), VornaGlobal::ConvertVornaTime(int64_t{0}, 3));
  EXPECT_FLOAT_EQ(GameSpeed(), 1);
}

TEST_F(SpeedScreenTest, TheTimesAreRedrawnEverySecondWithoutTouchingTheButtons) {
  Bank("DOUBLE", UI_Speed_Main::kAdsLimitTicks);
  UI_Speed_Main* pScreen = Open();
  ASSERT_TRUE(pScreen);
  const std::string strBefore = pScreen->m_DoubleRestTimeLabel->Text();
  // Lifts the bank above the ad's limit without a Refresh, so whatever changes next comes from the
  // screen's own timer.
  Banks()->GetInstanceData(eSpeedInfoKey::DOUBLE)->IncreaseTicks(10 * DateTime::kTicksPerMinute);
  // With the two frames in Open this makes 0.4 seconds; the next 14 bring it to 1.1, just past the
  // first redraw.
  Frames(6);
  EXPECT_EQ(pScreen->m_DoubleRestTimeLabel->Text(), strBefore) << "within the second";
  Frames(14);
  const std::string strAfter =
      VornaGlobal::ConvertVornaTime(UI_Speed_Main::kAdsLimitTicks + 10 * DateTime::kTicksPerMinute, 3);
  EXPECT_EQ(pScreen->m_DoubleRestTimeLabel->Text(), strAfter);
  // The text is updated even though the label's object stays hidden.
  EXPECT_EQ(pScreen->m_ADSButtonRestTimeLabel->Text(), strAfter);
  EXPECT_TRUE(pScreen->m_ADSButton->Interactable()) << "the ad's limit is checked by a refresh only";
  EXPECT_FALSE(pScreen->m_ADSButtonRestTimeLabel->GetGameObject()->ActiveSelf());
}
