// The prize wheel played as a player would: its request on opening, the spin buttons, the turn to
// the slice that was won, the reward popup, and answers that turn nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameObjectPoolManager.h"
#include "core/SoundManager.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RotateTween.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "screens/shop/UI_Roulette.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "shop/RouletteTemplateManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// The four tables below refer to each other by key: the info answer names template WHEEL, which
// names ticket item TICKET and package IP_WHEEL, whose entries name items defined here. Renaming a
// key in one table means renaming it in the others.
constexpr const char* kWheelItems = R"({"S":{
  "TICKET":{"TYPE":1404,"ICON":"icon_ticket"},"GOLD":{"TYPE":1001,"ICON":"icon_gold"},
  "CASH":{"TYPE":1002,"ICON":"icon_cash"},"STONE":{"TYPE":1010,"ICON":"icon_stone"}}})";
// Eight slices; CASH twice at different counts, GOLD ranged.
constexpr const char* kWheelPackages = R"({"IP_WHEEL":[
  {"TYPE":1,"DATA_ID":"STONE","MIN":1,"MAX":1,"RATE":10},{"TYPE":1,"DATA_ID":"CASH","MIN":10,"MAX":10,"RATE":10},
  {"TYPE":1,"DATA_ID":"STONE","MIN":2,"MAX":2,"RATE":10},{"TYPE":1,"DATA_ID":"GOLD","MIN":1,"MAX":3,"RATE":10},
  {"TYPE":1,"DATA_ID":"STONE","MIN":3,"MAX":3,"RATE":10},{"TYPE":1,"DATA_ID":"STONE","MIN":4,"MAX":4,"RATE":10},
  {"TYPE":1,"DATA_ID":"STONE","MIN":5,"MAX":5,"RATE":10},{"TYPE":1,"DATA_ID":"CASH","MIN":50,"MAX":50,"RATE":10}]})";
// Two tickets are required per spin, so tests holding 1, 2, 3 or 4 sit below, at and above the
// requirement. PREFAB carries the same name as the popup that Open() asks for.
constexpr const char* kWheelRoulettes = R"({"ROULETTE_LIST":[{"APPLY_TEMPLATE":"WHEEL"}],
  "ROULETTE_TEMPLATE":{"WHEEL":{"REQUIRE_ITEM_TKEY":"TICKET","REQUIRE_ITEM_COUNT":2,
  "PREFAB":"Pf_Ui_Attendance_Wheel_Popup","PACKAGE_NAME":"IP_WHEEL"}}})";
// TEMPLATE must equal the WHEEL key above, since this answer is what tells the screen which wheel
// is in force.
constexpr const char* kWheelInfo = R"({"DICTIONARY_DATA_1":{"TEMPLATE":"WHEEL","VALID_DATE":false}})";

// Keeps every request; the test answers them through the client layer.
class WheelKeepingServer final : public VirtualServerManager {
 public:
  // Nothing is answered from here, so a request stays open until the test calls Answer(). That
  // lets a test look at the screen between a click and its reply.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// SetUp() builds the tables, bundles and client around a recording server. A test then sets the
// tickets with Own(), opens the wheel, clicks, feeds a reply through Answer() and lets Frames()
// run the turn. Requests are read back from the server's list, while results are read from the
// screen's own widgets.
class RouletteScreenTest : public DataFixture {
 protected:
  // The tables and bundles go in before the managers are asked for, and the server is swapped in
  // before the wheel opens, so the opening request already lands in the recorded list.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterRouletteTemplates();
    LoadTables({{VornaString::ITEM_TEMPLATE, kWheelItems},
                {"ITEM_PACKAGE_TEMPLATE", kWheelPackages},
                {"ROULETTE_TEMPLATE", kWheelRoulettes}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Reward_Wealth_GridItem::kTemplateName, assets::eAssetType::Template}};
    // ToString() gives each screen's asset name, so the bundle entries follow the enum and cannot
    // drift from the ids used to open the screens.
    for (const eUIType eType : {eUIType::Pf_Ui_Attendance_Wheel_Popup, eUIType::Pf_Ui_Attendance_Wheel_Reward_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_gold", assets::eAssetType::Sprite},
                                                   {"icon_cash", assets::eAssetType::Sprite}});
    // The returned pointers are dropped; the calls make sure these managers are up once their
    // tables and bundles are in place.
    ItemTemplateManager::Instance();
    RewardPackageManager::Instance();
    RouletteTemplateManager::Instance();
    GameObjectPoolManager::Instance();
    // A known starting value, so the first test can tell that opening the wheel turned the switch
    // on.
    SoundManager::Instance()->COMBAT_SOUND_OFF(false);
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<WheelKeepingServer>();
    // The raw pointer has to be taken before the move, which leaves pServer empty. From then on
    // the client manager owns the server and m_pServer merely looks at it.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    // Own() works through GetSelf(), so the user id must be set before a test hands out tickets.
    UserManager::Instance()->SELF_USER_ID(7);
    Frames(3);
  }

  // Sets an exact count instead of adding: a missing item is first created with 1, then
  // overwritten. Own("TICKET", 4) therefore ends at 4, not 5.
  static void Own(const char* szItem, double dCount) {
    ItemInstanceManager* pItems = UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>();
    if (!pItems->GetItem(std::string_view(szItem))) pItems->IncreaseItem(szItem, 1);
    pItems->GetItem(std::string_view(szItem))->COUNT(dCount);
  }
  // Time moves only through these ticks. Frames(80) at the default step is 80 x 0.05 = 4 seconds,
  // which the tests use to let a turn finish.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // The callback writes to a local by reference and the result is read straight after, so it must
  // run before MakeUI returns. If it does not, the caller gets null.
  UI_Roulette_Main* Open() {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Attendance_Wheel_Popup,
        [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    return pMade ? pMade->GetComponent<UI_Roulette_Main>() : nullptr;
  }
  // The wheel open, its request answered with the wheel in force.
  UI_Roulette_Main* OpenAnswered() {
    UI_Roulette_Main* pWheel = Open();
    if (pWheel) Answer(Msg::ROULETTE_REQUEST, kWheelInfo);
    return pWheel;
  }
  // Null means the popup was never loaded or its object is no longer alive, so one check covers
  // both.
  UI_Roulette_Reward_Main* RewardPopup() const {
    stUIStatus status;
    GameObject* pPopup =
        m_pUI->GetLoadUI(eUIType::Pf_Ui_Attendance_Wheel_Reward_Popup, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pPopup) ? pPopup->GetComponent<UI_Roulette_Reward_Main>() : nullptr;
  }
  // The list is not cleared during a test, so this is the total since SetUp() and expected values
  // must include earlier requests.
  size_t SentCount(Msg eType) const {
    size_t nCount = 0;
    for (const auto& entry : m_pServer->m_listSent) nCount += entry.first == eType ? 1 : 0;
    return nCount;
  }
  // Searches from the newest entry back and gives null when the type was never sent, so callers
  // check SentCount() before reading the body.
  json::NodePtr LastSent(Msg eType) const {
    for (auto it = m_pServer->m_listSent.rbegin(); it != m_pServer->m_listSent.rend(); ++it) {
      if (it->first == eType) return it->second;
    }
    return nullptr;
  }
  // Hands the body to the client as if it had just arrived. No request needs to be pending for
  // this call, so the test decides the order.
  void Answer(Msg eType, const std::string& strBody) { m_pNet->OnReceived(eType, json::Parse(strBody).m_Node); }
  static std::string Text(UI_Roulette_Main* pWheel, const char* szPath) {
    const auto* pLabel = ui::FindWidget<ui::Label>(*pWheel->GetGameObject(), szPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  // False stands for a missing button as well as a disabled one, so a false result is best paired
  // with a true one for the same path.
  static bool Interactable(UI_Roulette_Main* pWheel, const char* szPath) {
    const auto* pButton = ui::FindWidget<ui::Button>(*pWheel->GetGameObject(), szPath);
    return pButton && pButton->Interactable();
  }
  // True says the click reached the button, not that the screen acted on it. A tap during a turn
  // still returns true although no request follows.
  static bool Click(UI_Roulette_Main* pWheel, const char* szPath) {
    GameObject* pButton = ui::FindInChildren(*pWheel->GetGameObject(), szPath);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // Writes the prize twice, as an entry of the prize array and as a separate key and count.
  // std::to_string prints six decimals, so a count of 2 goes out as 2.000000, which is still a
  // valid JSON number.
  static std::string Prize(const char* szKey, double dCount) {
    return R"({"ARRAY_DATA_1":[{"TYPE":1,"TEMPLATE":")" + std::string(szKey) + R"(","COUNT":)" +
           std::to_string(dCount) + R"(}],"SERVER_STRING_DATA_1":")" + szKey + R"(","SERVER_DOUBLE_DATA_1":)" +
           std::to_string(dCount) + "}";
  }

  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  WheelKeepingServer* m_pServer = nullptr;
};

TEST_F(RouletteScreenTest, OpeningAsksForTheWheelAndMutesBattleSoundsUntilClosed) {
  Own("TICKET", 1);
  UI_Roulette_Main* pWheel = Open();
  ASSERT_TRUE(pWheel);
  EXPECT_EQ(SentCount(Msg::ROULETTE_REQUEST), 1u);
  EXPECT_TRUE(SoundManager::Instance()->COMBAT_SOUND_OFF());
  // -3600 is ten full turns of 360 degrees, so this angle shows the same position as 0.
  EXPECT_FLOAT_EQ(pWheel->DEFAULT_VALUE(), -3600.f);

  // A failed request leaves the template's counts; the at-once spin needs the wheel, the single
  // spin still asks.
  Answer(Msg::ROULETTE_REQUEST, R"({"PACKET_RESULT":{"RESULT":14}})");
  EXPECT_FALSE(pWheel->INFO());
  EXPECT_EQ(Text(pWheel, "Label_RequireCount"), "0");
  EXPECT_EQ(Text(pWheel, "Wheel/Slice_0/Label_Count"), "");
  // The click itself must succeed here; the point is that no at-once request leaves the screen
  // without wheel info.
  ASSERT_TRUE(Click(pWheel, "Btn_AtOnce"));
  EXPECT_EQ(SentCount(Msg::ROULETTE_ATONCE_START), 0u);
  // Calls the handler directly, so the check does not depend on whether the button is enabled.
  pWheel->OnClickStart();
  EXPECT_EQ(SentCount(Msg::ROULETTE_START), 1u);

  // Hiding the object is enough to bring the battle sounds back; the UI manager is not involved.
  pWheel->GetGameObject()->SetActive(false);
  EXPECT_FALSE(SoundManager::Instance()->COMBAT_SOUND_OFF());
}

TEST_F(RouletteScreenTest, OneTicketOfTwoStillAsksAndARefusalTurnsNothing) {
  Own("TICKET", 1);
  UI_Roulette_Main* pWheel = OpenAnswered();
  ASSERT_TRUE(pWheel && pWheel->INFO());
  EXPECT_EQ(Text(pWheel, "Label_RequireCount"), "1");
  EXPECT_EQ(Text(pWheel, "Wheel/Slice_1/Label_Count"), "10");
  // The GOLD slice has MIN 1 and MAX 3, so its label may show any whole number in that range and a
  // single expected value would not hold.
  const std::string strRanged = Text(pWheel, "Wheel/Slice_3/Label_Count");
  EXPECT_TRUE(strRanged == "1" || strRanged == "2" || strRanged == "3") << strRanged;
  EXPECT_TRUE(Interactable(pWheel, "Btn_Start"));
  EXPECT_TRUE(Interactable(pWheel, "Btn_AtOnce"));

  ASSERT_TRUE(Click(pWheel, "Btn_Start"));
  // The button goes off with the click, before any reply, which prevents a second request while
  // the first is open.
  EXPECT_FALSE(Interactable(pWheel, "Btn_Start"));
  ASSERT_EQ(SentCount(Msg::ROULETTE_START), 1u);
  Answer(Msg::ROULETTE_START, R"({"PACKET_RESULT":{"RESULT":40}})");
  EXPECT_FALSE(pWheel->RUNNING());
  EXPECT_TRUE(Interactable(pWheel, "Btn_Start")) << "the refusal refreshes the screen";
  // The end angle is still the ten-turn default with no slice offset, so the refusal left the
  // turn's target alone.
  EXPECT_FLOAT_EQ(pWheel->m_RotateAnimation.Get()->EndAngle(), -3600.f);
}

TEST_F(RouletteScreenTest, ASpinTurnsToTheWonSliceIgnoresTapsAndListsThePrizes) {
  Own("TICKET", 3);
  UI_Roulette_Main* pWheel = OpenAnswered();
  ASSERT_TRUE(pWheel);
  ASSERT_TRUE(Click(pWheel, "Btn_Start"));
  Answer(Msg::ROULETTE_START, Prize("GOLD", 2));
  ASSERT_TRUE(pWheel->RUNNING());
  EXPECT_EQ(pWheel->LAST_INDEX(), 3) << "a ranged prize needs no exact count";
  // Eight slices make 45 degrees each: -3600 - 3 x 45 = -3735 for slice 3.
  EXPECT_FLOAT_EQ(pWheel->m_RotateAnimation.Get()->EndAngle(), -3735.f);

  ASSERT_TRUE(Click(pWheel, "Btn_AtOnce"));
  pWheel->OnClickStart();
  EXPECT_EQ(SentCount(Msg::ROULETTE_START), 1u) << "taps while turning are ignored";
  EXPECT_EQ(SentCount(Msg::ROULETTE_ATONCE_START), 0u);

  Frames(80);
  EXPECT_FALSE(pWheel->RUNNING());
  // After the ten full turns are taken off, -3735 leaves -135. The tolerance allows for rounding
  // in the rotation.
  EXPECT_NEAR(pWheel->m_RotateAnimation.Get()->GetTransform()->LocalRotation().ZDegrees(), -135.f, 1e-2);
  EXPECT_TRUE(ui::FindInChildren(*pWheel->GetGameObject(), "Wheel/Slice_3/Select")->ActiveSelf());
  UI_Roulette_Reward_Main* pPopup = RewardPopup();
  ASSERT_TRUE(pPopup);
  ASSERT_EQ(pPopup->GRID_ITEMS().size(), 1u);
  EXPECT_EQ(pPopup->GRID_ITEMS()[0].Get()->m_ItemCountLabel.Get()->Text(), "x2");
}

TEST_F(RouletteScreenTest, TheAtOnceSpinSendsEveryTicketAndTheKeyChoosesTheSlice) {
  Own("TICKET", 4);
  UI_Roulette_Main* pWheel = OpenAnswered();
  ASSERT_TRUE(pWheel);
  ASSERT_TRUE(Click(pWheel, "Btn_AtOnce"));
  ASSERT_EQ(SentCount(Msg::ROULETTE_ATONCE_START), 1u);
  // One request carries the whole stack of 4 tickets, not one pair of them.
  EXPECT_EQ(LastSent(Msg::ROULETTE_ATONCE_START)->Get("DOUBLE_DATA_1")->Get("DOUBLE")->AsDouble(), 4);
  // Refusing this first request closes it, so the loop below starts from an idle wheel.
  Answer(Msg::ROULETTE_ATONCE_START, R"({"PACKET_RESULT":{"RESULT":40}})");

  struct stCase {
    const char* m_szKey;
    double m_dCount;
    int32_t m_nSlice;
  };
  // Slices in order: STONE 1, CASH 10, STONE 2, GOLD 1-3, STONE 3, STONE 4, STONE 5, CASH 50.
  const stCase kWheelCases[] = {
      {"CASH", 50, 7},    // the exact count picks between slices of one key
      {"CASH", 30, 1},    // merged at-once counts: the first slice of the key
      {"NOWHERE", 1, 1},  // a key on no slice keeps the last one
      {"STONE", 5, 6},
  };
  // The order of the cases matters. CASH 30 matches neither 10 nor 50 and falls to slice 1, and
  // the unknown key after it expects that same 1 to remain.
  for (const stCase& c : kWheelCases) {
    ASSERT_TRUE(Click(pWheel, "Btn_AtOnce"));
    Answer(Msg::ROULETTE_ATONCE_START, Prize(c.m_szKey, c.m_dCount));
    EXPECT_EQ(pWheel->LAST_INDEX(), c.m_nSlice) << c.m_szKey << " " << c.m_dCount;
    // For CASH 50 on slice 7 this is -3600 - 315 = -3915; for STONE 5 on slice 6 it is -3870.
    EXPECT_FLOAT_EQ(pWheel->m_RotateAnimation.Get()->EndAngle(), -3600.f - 45.f * static_cast<float>(c.m_nSlice));
    // The turn has to end before the next round, because clicks during a turn are ignored.
    Frames(80);
    ASSERT_FALSE(pWheel->RUNNING());
    // Closes the reward popup left by the finished turn, so each round begins with the wheel on
    // top.
    m_pUI->CloseStackPopupUI();
    Frames(1);
  }
}

TEST_F(RouletteScreenTest, AnswersWithoutPrizesTurnNothing) {
  Own("TICKET", 2);
  UI_Roulette_Main* pWheel = OpenAnswered();
  ASSERT_TRUE(pWheel);
  // Four shapes without a usable prize: no array at all, an array whose elements are not objects,
  // an object where the array belongs, and an array under another name.
  for (const char* szBody : {R"({"SERVER_STRING_DATA_1":"CASH","SERVER_DOUBLE_DATA_1":10})",
                             R"({"ARRAY_DATA_1":[1,"CASH",null,[]],"SERVER_STRING_DATA_1":"CASH"})",
                             R"({"ARRAY_DATA_1":{"TEMPLATE":"CASH"}})", R"({"UNKNOWN":[{"TEMPLATE":"CASH"}]})"}) {
    pWheel->OnClickStart();
    Answer(Msg::ROULETTE_START, szBody);
    EXPECT_FALSE(pWheel->RUNNING()) << szBody;
    // CASH lies on slices 1 and 7, so staying at 0 shows that the key in the body was not acted
    // on.
    EXPECT_EQ(pWheel->LAST_INDEX(), 0) << szBody;
    EXPECT_TRUE(Interactable(pWheel, "Btn_Start")) << szBody;
  }
  // Waits as long as a full turn takes, so a popup that came late would be caught too.
  Frames(80);
  EXPECT_FALSE(RewardPopup());
}

}  // namespace
