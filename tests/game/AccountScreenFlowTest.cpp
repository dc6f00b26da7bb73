// The account screen and the account deletion popup with the whole game on one data folder: the
// screen opens from the top bar once the campaign runs, its coupon field claims coupons at the
// local partner service and the local game server mails their rewards.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "account/ui/UI_Account.h"
#include "battle/CharacterManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "game/WholeGameFixture.h"
#include "missions/PostBoxInstanceData.h"
#include "missions/PostBoxInstanceManager.h"
#include "platform/Services.h"
#include "platform/cloud/Database.h"
#include "platform/device/Application.h"
#include "platform/net/Http.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

// One coupon pays CASH and a reward of less than nothing, one grants an item no template knows.
constexpr const char* kAccountFlowSeed = R"({"coupons": [
  {"code": "GIFT50", "rewards": [{"template": "CASH", "amount": 50}, {"template": "GOLD", "amount": -5}]},
  {"code": "ODDGIFT", "rewards": [{"template": "NO_SUCH_ITEM", "amount": 3}]}]})";

// The tests boot the whole game beside a partner service seeded with the coupons above, let the
// headless player bring it to the campaign, then work the account widgets by clicks. PlayUntil
// passes time with that player acting, while WaitUntil only ticks the world, so message boxes stay
// up for the test to read. Results are checked on two copies of the player: the local server's
// database and the client's own user. Play choices have to be set before Boot.
class AccountScreenFlowTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner(kAccountFlowSeed);
    // These activities are off unless a test turns one back on. Choices missing from the list,
    // such as m_bWeapons and m_bSkills, keep the value the base fixture gave them, so a test that
    // depends on them sets them itself.
    for (bool* pChoice : {&m_PlayChoices.m_bLevelUp,     &m_PlayChoices.m_bOffers,   &m_PlayChoices.m_bComebackVideo,
                          &m_PlayChoices.m_bRebirth,     &m_PlayChoices.m_bGuide,    &m_PlayChoices.m_bShop,
                          &m_PlayChoices.m_bMissions,    &m_PlayChoices.m_bTeamEdit, &m_PlayChoices.m_bArtifacts,
                          &m_PlayChoices.m_bRefinery,    &m_PlayChoices.m_bAttend,   &m_PlayChoices.m_bDungeon,
                          &m_PlayChoices.m_bCompetition, &m_PlayChoices.m_bTower,    &m_PlayChoices.m_bHeroGrowth,
                          &m_PlayChoices.m_bAltar,       &m_PlayChoices.m_bChests,   &m_PlayChoices.m_bMail,
                          &m_PlayChoices.m_bQuiz,        &m_PlayChoices.m_bAccount})
      *pChoice = false;
    m_PlayChoices.m_bBattleSoul = false;
  }
  // A failed ASSERT in here ends only this helper and not the calling test, which then goes on to
  // its own checks.
  void PlayToTheCampaign() {
    Boot();
    ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 3600)) << Lines();
    // Reaching the stage state does not prove that the top bar is up, and OpenFromTopBar needs the
    // bar's button.
    ASSERT_TRUE(PlayUntil([] { return ShownScreen(eUIType::Pf_Ui_Top_Wealth) != nullptr; }, 1800)) << Lines();
  }
  static engine::GameObject* Find(engine::GameObject& root, const char* szPath) {
    return ui::FindInChildren(root, szPath);
  }
  static std::string Text(engine::GameObject& root, const std::string& strPath) {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(root, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  static void SetText(engine::GameObject& root, const std::string& strPath, const std::string& strText) {
    if (ui::Label* pLabel = ui::FindWidget<ui::Label>(root, strPath)) pLabel->SetText(strText);
  }
  // Returns null when the screen is not shown within 60 frames, so callers assert on the result.
  // The click is checked with EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  engine::GameObject* OpenFromTopBar() {
    engine::GameObject* pTop = ShownScreen(eUIType::Pf_Ui_Top_Wealth);
    engine::GameObject* pButton = pTop ? Find(*pTop, "Account") : nullptr;
    EXPECT_TRUE(pButton && ui::EventSystem::Click(*pButton));
    PlayUntil([] { return ShownScreen(eUIType::Pf_Ui_Account_Info_Popup) != nullptr; }, 60);
    return ShownScreen(eUIType::Pf_Ui_Account_Info_Popup);
  }
  // Frames without the headless player, which would answer the boxes itself.
  bool WaitUntil(const std::function<bool()>& fnDone, int nFrames) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. A frame is 1/30 second of game time: 600 frames are 20 seconds.
    for (int i = 0; i < nFrames; ++i) {
      if (fnDone()) return true;
      platform::Services::Http().WaitForActivity(1);
      world.Tick(1.0 / 30);
      // The partner's clock follows the world's, so both sides agree on the time while only the
      // world is ticked.
      s_lPartnerNow = world.UtcNowTicks();
      cloud::WaitIdle();
    }
    return fnDone();
  }
  // The box shown next, closed by its OK once read.
  std::string TakeBox() {
    WaitUntil([] { return ShownScreen(eUIType::Pf_Ui_MessageBox) != nullptr; }, 600);
    engine::GameObject* pBox = ShownScreen(eUIType::Pf_Ui_MessageBox);
    if (!pBox) return "<none>";
    // The text is read before the click, because OK closes the box.
    const std::string strBox =
        Text(*pBox, UI_MessageBox_Main::kTitleLabel) + ": " + Text(*pBox, UI_MessageBox_Main::kDescLabel);
    ui::EventSystem::Click(*Find(*pBox, UI_MessageBox_Main::kOkButton));
    // Waiting until the box is gone keeps the next TakeBox from reading this one again.
    WaitUntil([] { return ShownScreen(eUIType::Pf_Ui_MessageBox) == nullptr; }, 60);
    return strBox;
  }
  // Counts the mails that have both the coupon title and the given reward key, so mail from other
  // sources that pays the same item is left out. Without a user or a mailbox the result is -1, so
  // a test that expects 0 mails cannot pass just because there was nothing to look in.
  static int CouponMails(UserData* pUser, const char* szKey) {
    int nCount = 0;
    const auto* pPosts = pUser ? pUser->GetManager<PostBoxInstanceManager>() : nullptr;
    if (!pPosts) return -1;
    for (const auto& [lID, pMail] : pPosts->DIC_POSTBOX_INSTANCE_DATA()) {
      if (pMail && pMail->TITLE() == UI_Account_Main::kCouponTitle && pMail->REWARD_TKEY() == szKey) ++nCount;
    }
    return nCount;
  }
  // The player as the local server stores it, a separate copy from UserManager's GetSelf. It is
  // null while there is no virtual server.
  static UserData* ServerUser() {
    VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    return pServer ? pServer->DATABASE() : nullptr;
  }
};

TEST_F(AccountScreenFlowTest, TheScreenShowsTheStoredPresetsStatsAndPageByPageRefreshes) {
  PlayToTheCampaign();
  // A stored value that names no preset reads as the first.
  platform::Services::Prefs().SetInt(UI_Account_Main::kStorageKey, 12345);
  engine::GameObject* pScreen = OpenFromTopBar();
  ASSERT_NE(pScreen, nullptr);
  // Opening the screen has already replaced the bad value in the preferences. The default of 0
  // differs from the expected 1, so a missing key would fail as well.
  EXPECT_EQ(platform::Services::Prefs().GetInt(UI_Account_Main::kStorageKey, 0), 1);
  const auto* pDropdown = ui::FindWidget<ui::Dropdown>(*pScreen, UI_Account_Main::kPresetDropdown);
  ASSERT_NE(pDropdown, nullptr);
  // Asserted, because the lines below index the options up to 9.
  ASSERT_EQ(pDropdown->Options().size(), 10u);
  EXPECT_EQ(pDropdown->Options()[0], "PRESET_1");
  EXPECT_EQ(pDropdown->Options()[9], "PRESET_10");
  EXPECT_EQ(pDropdown->Value(), 0);

  const UserData* pSelf = UserManager::Instance()->GetSelf();
  const std::string& strNick = pSelf->USER_INSTANCE().NICK_NAME();
  // A player without a nickname is shown as "PLAYER".
  EXPECT_EQ(Text(*pScreen, "Header/Label_Name"), strNick.empty() ? "PLAYER" : strNick);
  EXPECT_EQ(Text(*pScreen, "Header/Label_Level"), std::to_string(pSelf->GetAccountLevel()));
  const double dJoin = pSelf->GetManager<InfoInstanceManager>()->GetInstanceDataValue(eInfoDataType::INFO_JOIN_TIME);
  EXPECT_EQ(Text(*pScreen, "Page_0/Row_JoinTime/Label_Value"), AccountJoinTimeText(static_cast<int64_t>(dJoin)));
  EXPECT_EQ(Text(*pScreen, "Page_0/Row_JoinTime/Label_Name"), "Join date");
  EXPECT_TRUE(Find(*pScreen, "Page_0")->ActiveSelf());
  EXPECT_FALSE(Find(*pScreen, "Page_1")->ActiveSelf());
  EXPECT_TRUE(Find(*pScreen, "Tab_0/On")->ActiveSelf());
  EXPECT_FALSE(Find(*pScreen, "Tab_0/Off")->ActiveSelf());

  // Option 3 stores the fourth preset and refreshes the page shown only.
  SetText(*pScreen, "Page_0/Row_OfflineStage/Label_Value", "stale");
  SetText(*pScreen, "Page_2/Row_TotalCombat/Label_Value", "stale");
  // The dropdown is looked up again because pDropdown above points to a const one.
  ui::FindWidget<ui::Dropdown>(*pScreen, UI_Account_Main::kPresetDropdown)->SetValue(3);
  // The stored number is not the option's index: index 0 was stored as 1, and index 3 is stored as
  // 8, which is 1 << 3.
  EXPECT_EQ(platform::Services::Prefs().GetInt(UI_Account_Main::kStorageKey, 0), 8);
  EXPECT_NE(Text(*pScreen, "Page_0/Row_OfflineStage/Label_Value"), "stale");
  EXPECT_EQ(Text(*pScreen, "Page_2/Row_TotalCombat/Label_Value"), "stale");

  ASSERT_TRUE(ui::EventSystem::Click(*Find(*pScreen, "Tab_2")));
  EXPECT_FALSE(Find(*pScreen, "Page_0")->ActiveSelf());
  EXPECT_TRUE(Find(*pScreen, "Page_2")->ActiveSelf());
  CharacterManager* pCharacters = CharacterManager::Instance();
  // The expected value is worked out for EQUIP_4, the preset picked while this page was hidden.
  // Showing the page must therefore refresh it, or the label would still read "stale".
  EXPECT_EQ(Text(*pScreen, "Page_2/Row_TotalCombat/Label_Value"),
            VornaGlobal::ConvertVornaNumber(pCharacters->GetCalcSimulationTotalCombat(eItemStorageType::EQUIP_4), 0));
  const FactorTable* pTeam = pCharacters->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_4, 5);
  // Without a table for the team, the screen is expected to show the stat as 0.
  const double dAttack = pTeam ? pTeam->GetFactorData(eStatType::TEAM_ATTACK_PER) : 0;
  EXPECT_EQ(Text(*pScreen, "Page_2/Row_TeamAttack/Label_Value"), AccountStatText(eStatType::TEAM_ATTACK_PER, dAttack));
  EXPECT_EQ(Text(*pScreen, "Page_2/Row_TeamAttack/Label_Name"), "Team attack");

  // The next opening keeps the chosen preset.
  ASSERT_TRUE(ui::EventSystem::Click(*Find(*pScreen, UI_Account_Main::kExitButton)));
  ASSERT_TRUE(PlayUntil([] { return ShownScreen(eUIType::Pf_Ui_Account_Info_Popup) == nullptr; }, 60));
  pScreen = OpenFromTopBar();
  ASSERT_NE(pScreen, nullptr);
  // Both the screen and its dropdown are fetched anew, since the first screen was closed.
  EXPECT_EQ(ui::FindWidget<ui::Dropdown>(*pScreen, UI_Account_Main::kPresetDropdown)->Value(), 3);
}

TEST_F(AccountScreenFlowTest, CouponsAreClaimedAtThePartnerAndTheirKnownPositiveRewardsMailed) {
  PlayToTheCampaign();
  engine::GameObject* pScreen = OpenFromTopBar();
  ASSERT_NE(pScreen, nullptr);
  auto* pInput = ui::FindWidget<ui::InputField>(*pScreen, UI_Account_Main::kCouponInput);
  ASSERT_NE(pInput, nullptr);
  engine::GameObject* pSubmit = Find(*pScreen, UI_Account_Main::kCouponButton);
  ASSERT_NE(pSubmit, nullptr);

  // An empty field sends nothing.
  ASSERT_TRUE(ui::EventSystem::Click(*pSubmit));
  // No box within 60 frames, 2 seconds of game time, is taken as proof that no claim was made.
  EXPECT_FALSE(WaitUntil([] { return ShownScreen(eUIType::Pf_Ui_MessageBox) != nullptr; }, 60));

  pInput->SetText("GIFT50");
  ASSERT_TRUE(ui::EventSystem::Click(*pSubmit));
  // TakeBox joins title and description with ": ", so this checks both at once.
  EXPECT_EQ(TakeBox(), "SUCCESS: Rewards sent to postbox!");
  // GIFT50 lists CASH 50 and GOLD -5, so one claim must leave one CASH mail and no GOLD mail on
  // the server.
  EXPECT_EQ(CouponMails(ServerUser(), "CASH"), 1);
  EXPECT_EQ(CouponMails(ServerUser(), "GOLD"), 0) << "an amount below 1 is no reward";
  // The server's copy was checked first. The client's copy gets the mail a little later, so it is
  // given up to 30 frames.
  EXPECT_TRUE(WaitUntil([] { return CouponMails(UserManager::Instance()->GetSelf(), "CASH") == 1; }, 30))
      << "the mailbox is pushed to the client";

  // Used already: the partner refuses and the field keeps the code.
  ASSERT_TRUE(ui::EventSystem::Click(*pSubmit));
  EXPECT_EQ(TakeBox(), "ERROR: Claim Failed");
  // The code was typed once, before the first claim, so it has outlasted the success as well as
  // the refusal.
  EXPECT_EQ(pInput->Text(), "GIFT50");
  // Still one mail: the refused second claim paid nothing.
  EXPECT_EQ(CouponMails(ServerUser(), "CASH"), 1);

  // A reward list of an unknown item still counts as claimed; nothing is mailed.
  pInput->SetText("ODDGIFT");
  ASSERT_TRUE(ui::EventSystem::Click(*pSubmit));
  EXPECT_EQ(TakeBox(), "SUCCESS: Rewards sent to postbox!");
  EXPECT_EQ(CouponMails(ServerUser(), "NO_SUCH_ITEM"), 0);

  pInput->SetText("NOT_A_CODE");
  ASSERT_TRUE(ui::EventSystem::Click(*pSubmit));
  // An unknown code gets the same message as a used one.
  EXPECT_EQ(TakeBox(), "ERROR: Claim Failed");
}

TEST_F(AccountScreenFlowTest, TheHeadlessPlayerLooksAtTheAccountOnceAfterTheFirstClearedStage) {
  m_PlayChoices.m_bAccount = true;
  Boot();
  // Waits for any line with the "account: " prefix. What the line says is checked below, so a
  // wrong text fails there with the line itself and not as a time-out.
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("account: "); }, 5400)) << Lines();
  const UserData* pSelf = UserManager::Instance()->GetSelf();
  // The look may come only after the first stage is cleared, by which time the highest stage is at
  // least 2.
  EXPECT_GE(pSelf->GetManager<InfoInstanceManager>()->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE), 2);
  const double dJoin = pSelf->GetManager<InfoInstanceManager>()->GetInstanceDataValue(eInfoDataType::INFO_JOIN_TIME);
  EXPECT_TRUE(PlayedStep("account: Total Combat Power ")) << Lines();
  std::string strLine;
  for (const std::string& str : m_listPlayer) {
    // Comparing rfind at position 0 is a test for the prefix. If several lines matched, the last
    // one would be kept.
    if (str.rfind("account: ", 0) == 0) strLine = str;
  }
  EXPECT_NE(strLine.find(", joined " + AccountJoinTimeText(static_cast<int64_t>(dJoin))), std::string::npos) << strLine;
  ASSERT_TRUE(PlayUntil([] { return ShownScreen(eUIType::Pf_Ui_Account_Info_Popup) == nullptr; }, 60));
  // The condition never holds, so this runs all 300 frames and gives a second look the chance to
  // happen before the lines are counted.
  PlayUntil([] { return false; }, 300);
  int nLooks = 0;
  for (const std::string& str : m_listPlayer) nLooks += str.rfind("account: ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(nLooks, 1);
}

TEST_F(AccountScreenFlowTest, AHeroVisitBuysAHeroNotYetOwnedOnceItsPriceIsHeld) {
  m_PlayChoices.m_bHeroGrowth = true;
  m_PlayChoices.m_bBuyHero = true;
  // Nothing else spends the gold the test gives.
  m_PlayChoices.m_bWeapons = false;
  m_PlayChoices.m_bSkills = false;
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  // The gold is added straight to both the server's and the client's copy, without a request
  // between them, so both sides see the price as held.
  for (UserData* pUser : {ServerUser(), UserManager::Instance()->GetSelf()})
    pUser->GetManager<ItemInstanceManager>()->IncreaseItem("GOLD", 60000);
  // This waits for the purchase with any outcome and the next line demands SUCCESS. A refused
  // purchase is thus reported with its own line and not as a time-out.
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("hero CHAR_DINGA bought from its panel: "); }, 5400)) << Lines();
  EXPECT_TRUE(Played("hero CHAR_DINGA bought from its panel: SUCCESS")) << Lines();
  const CharacterInstanceData* pDinga =
      ServerUser()->GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view("CHAR_DINGA"));
  ASSERT_NE(pDinga, nullptr);
  // Finding a record is not enough, since a character record can also be a dummy.
  EXPECT_FALSE(pDinga->IS_DUMMY());
}

TEST_F(AccountScreenFlowTest, DeletionNeedsBothTogglesAndTheExactNicknameThenQuits) {
  PlayToTheCampaign();
  // The popup is opened directly through the UI manager, so this test does not depend on the
  // account screen.
  UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Account_Init, nullptr, false);
  ASSERT_TRUE(PlayUntil([] { return ShownScreen(eUIType::Pf_Ui_Account_Init) != nullptr; }, 60));
  engine::GameObject* pPopup = ShownScreen(eUIType::Pf_Ui_Account_Init);
  auto* pMain = pPopup->GetComponent<UI_Account_Init_Main>();
  ASSERT_NE(pMain, nullptr);
  std::string strNick = UserManager::Instance()->GetSelf()->USER_INSTANCE().NICK_NAME();
  ASSERT_FALSE(strNick.empty()) << "the prologue gave the player a nickname";
  std::string strOtherCase = strNick;
  // Swaps the case of each letter, so "Abc1" becomes "aBC1". Other characters stay as they are, so
  // a nickname without letters would be stopped by the assertion below.
  for (char& c : strOtherCase) c = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
  ASSERT_NE(strOtherCase, strNick);

  struct stAttempt {
    bool m_bFirst;
    bool m_bSecond;
    std::string m_strTyped;
  };
  // Each of the first three attempts breaks a single condition: the second toggle, the first
  // toggle, then the letter case of the name. The last leaves the name empty. Both toggles and the
  // field are set every time, so nothing carries over from the attempt before.
  for (const stAttempt& attempt : {stAttempt{true, false, strNick}, stAttempt{false, true, strNick},
                                   stAttempt{true, true, strOtherCase}, stAttempt{true, true, ""}}) {
    pMain->m_Toggle_1->SetIsOn(attempt.m_bFirst);
    pMain->m_Toggle_2->SetIsOn(attempt.m_bSecond);
    pMain->m_InputField->SetText(attempt.m_strTyped);
    ASSERT_TRUE(ui::EventSystem::Click(*Find(*pPopup, UI_Account_Init_Main::kInitButton)));
    Frame();
    // A loading screen that does not exist and one that is hidden both mean that no deletion has
    // begun.
    EXPECT_FALSE(UI_MiniLoading_Main::Instance() && UI_MiniLoading_Main::Instance()->SelfObject()->ActiveSelf())
        << attempt.m_strTyped;
    EXPECT_FALSE(device::Application::IsQuitRequested()) << attempt.m_strTyped;
  }

  pMain->m_Toggle_1->SetIsOn(true);
  pMain->m_Toggle_2->SetIsOn(true);
  pMain->m_InputField->SetText(strNick);
  ASSERT_TRUE(ui::EventSystem::Click(*Find(*pPopup, UI_Account_Init_Main::kInitButton)));
  // No frame runs between the click and this check, so the loading screen must be raised by the
  // click itself.
  ASSERT_NE(UI_MiniLoading_Main::Instance(), nullptr);
  EXPECT_EQ(Text(*UI_MiniLoading_Main::Instance()->SelfObject(), UI_MiniLoading_Main::kMessageLabel),
            StringTableManager::Instance()->GetString(eVornaString::STRING_DELETE));
  EXPECT_TRUE(PlayUntil([] { return device::Application::IsQuitRequested(); }, 300));
}

TEST_F(AccountScreenFlowTest, AFailedDeletionIsToldAndItsOkQuits) {
  PlayToTheCampaign();
  ASSERT_NE(UI_MiniLoading_Main::Instance(), nullptr);
  // The loading screen is put up by hand, as during a running deletion, so the later check that it
  // is hidden has something to prove.
  UI_MiniLoading_Main::Instance()->Show("Deleting");
  // The failed result is handed straight to the handler, so no deletion is requested.
  UI_Account_Init_Main::_DeleteAction(false);
  // The quit must wait until the player has closed the box.
  EXPECT_FALSE(device::Application::IsQuitRequested());
  // The box is looked for in the waiting list because no frame has run to show it. The size is
  // asserted before front() is used.
  ASSERT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(UIManager::Instance()->MESSAGE_BOX_DATA().front().TITLE,
            StringTableManager::Instance()->GetString("STRING_MSG_TITLE_FAIL"));
  EXPECT_FALSE(UI_MiniLoading_Main::Instance()->SelfObject()->ActiveSelf());
  EXPECT_EQ(TakeBox(), StringTableManager::Instance()->GetString("STRING_MSG_TITLE_FAIL") + ": " +
                           StringTableManager::Instance()->GetString(UI_Account_Init_Main::kDeleteFailText));
  // TakeBox has clicked OK by now, and that click is what asks for the quit.
  EXPECT_TRUE(device::Application::IsQuitRequested());
}

}  // namespace
