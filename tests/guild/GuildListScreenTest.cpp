// The guild list screen played as a new player would: from the stage's quick menu, the
// recommended guilds, the search popup and the make page, against the local community server.

#include <gtest/gtest.h>

#include <string>

#include "GuildScreenFixture.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/eUIType.h"
#include "guild/GuildMemberInstanceData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Info_Main.h"
#include "screens/guild/UI_Guild_Main.h"
#include "screens/stage/UI_Stage_EventHandler.h"

namespace {

// These are the kinds of request passed to ReceivedCount. The tests compare such counts to tell an
// answer fetched again from a page redrawn out of what the client already holds.
constexpr int kRecommend = 12;
constexpr int kSearch = 11;
constexpr int kMake = 13;
// Ids of the other players, who found the guilds that the screen under test then lists.
constexpr int64_t kOther = 900'101;
constexpr int64_t kThird = 900'102;

// Fixture that drives the guild screen by clicks on named objects and reads back labels, rows and
// inputs. The lookups return null, zero or a marker text when something is absent, so a check
// reports the gap by its value. Rows are found by guild name because their order is not part of
// what is tested.
class GuildListScreenTest : public GuildScreenFixture {
 protected:
  // The stage's quick menu, then its guild button.
  engine::GameObject* OpenFromQuickMenu() {
    // The stage's button takes a tap once nothing of the start covers it.
    EXPECT_TRUE(WaitFor([] {
      // The click is part of the polled condition: it is tried again until one lands, and the wait
      // ends with that click.
      UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
      return pStage && Click(pStage->SelfObject(), "Btn_Contents");
    })) << Shown();
    EXPECT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Stage_Contents) != nullptr; }));
    EXPECT_TRUE(Click(ShownScreen(eUIType::Pf_Ui_Stage_Contents), "Grid_Buttons/Btn_Guild"));
    EXPECT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Guild) != nullptr; }));
    // Waiting here lets the request sent by the opening be answered, so callers can check counts
    // and rows straight away.
    Settle();
    return ShownScreen(eUIType::Pf_Ui_Guild);
  }
  // The screens on show, for a failure's message.
  static std::string Shown() {
    std::string strShown;
    for (const auto& [eType, status] : UIManager::Instance()->DIC_UI()) {
      const engine::GameObject* pObject = status.UI_OBJECT.Get();
      if (pObject && pObject->ActiveInHierarchy()) strShown += std::string(ToString(eType)) + " ";
    }
    return strShown;
  }
  // Until the loading indicator of a request is gone.
  void Settle() {
    EXPECT_TRUE(WaitFor([] {
      // No indicator at all counts as settled, so a tab change that sends nothing passes without
      // delay.
      UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance();
      return !pLoading || !pLoading->SelfObject()->ActiveInHierarchy();
    }));
    Wait(3);
  }
  static UI_Guild_Main* Main(engine::GameObject* pScreen) {
    return pScreen ? pScreen->GetComponent<UI_Guild_Main>() : nullptr;
  }
  static std::string Text(engine::GameObject* pObject, const char* szPath) {
    const ui::Label* pLabel = Widget<ui::Label>(pObject, szPath);
    return pLabel ? pLabel->Text() : "<no label>";
  }
  static UI_Guild_Recommend_GridItem* Row(engine::GameObject* pScreen, const std::string& strName) {
    const UI_Guild_RecommendPage* pPage = Main(pScreen) ? Main(pScreen)->RECOMMEND_PAGE() : nullptr;
    if (!pPage) return nullptr;
    for (const auto& hRow : pPage->LIST_GRID_ITEM()) {
      UI_Guild_Recommend_GridItem* pRow = hRow.Get();
      // A row without guild data is passed over. The pointer returned belongs to the current list,
      // so the tests look rows up again after a refresh or a search has redrawn it.
      if (pRow && pRow->GUILD_INFO() && pRow->GUILD_INFO()->GUILD_NAME == strName) return pRow;
    }
    return nullptr;
  }
  static size_t RowCount(engine::GameObject* pScreen) {
    const UI_Guild_RecommendPage* pPage = Main(pScreen) ? Main(pScreen)->RECOMMEND_PAGE() : nullptr;
    return pPage ? pPage->LIST_GRID_ITEM().size() : 0;
  }
  static bool Interactable(engine::GameObject* pScreen, const char* szPath) {
    const ui::Button* pButton = Widget<ui::Button>(pScreen, szPath);
    return pButton && pButton->IsInteractable();
  }
  // Typed as a player types, then the edit ended.
  static void Type(engine::GameObject* pScreen, const char* szPath, const std::string& strText) {
    // The field is emptied first because Insert adds to what is there. EndEdit matters as well,
    // since part of the name's cleaning happens only then. The ASSERT macros need a void function,
    // and a failure leaves this helper without ending the calling test.
    ui::InputField* pInput = Widget<ui::InputField>(pScreen, szPath);
    ASSERT_NE(pInput, nullptr) << szPath;
    pInput->SetText("");
    ASSERT_TRUE(pInput->Click());
    ASSERT_TRUE(pInput->Insert(strText));
    ASSERT_TRUE(pInput->EndEdit());
  }
  static std::string InputText(engine::GameObject* pScreen, const char* szPath) {
    const ui::InputField* pInput = Widget<ui::InputField>(pScreen, szPath);
    return pInput ? pInput->Text() : "<no input>";
  }
  // Read from the model at each call, so a polled condition sees a membership that arrives while
  // it waits. It can be null, which the wait for the founded guild checks.
  const GuildMemberInstanceData* Self() const { return Model().GetMemberData(m_lSelf); }
};

TEST_F(GuildListScreenTest, RecommendedGuildsAreAskedOnceAMinuteAndTheRefreshButtonLocksForFiveSeconds) {
  PlayToTheStage();
  {
    // Both players live only inside this block. Their guilds outlast them on the server, and are
    // founded before the screen opens so that its first request finds them.
    GuildRawPlayer other(m_pCommunity->Address(), kOther);
    ASSERT_EQ(other.Found("Owls", 0), 0);
    GuildRawPlayer third(m_pCommunity->Address(), kThird);
    // The second argument sets the join condition: Owls with 0 reads "Anyone may join" below,
    // Larks with 1 reads "Approval needed".
    ASSERT_EQ(third.Found("Larks", 1), 0);
  }

  engine::GameObject* pScreen = OpenFromQuickMenu();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(ReceivedCount(kRecommend), 1u);
  ASSERT_EQ(RowCount(pScreen), 2u);
  UI_Guild_Recommend_GridItem* pOwls = Row(pScreen, "Owls");
  ASSERT_NE(pOwls, nullptr);
  EXPECT_EQ(Text(pOwls->SelfObject(), "NameLabel"), "Owls");
  EXPECT_EQ(Text(pOwls->SelfObject(), "LevelLabel"), "Lv. 1");
  EXPECT_EQ(Text(pOwls->SelfObject(), "MemberCountLabel"), "1/20");
  EXPECT_EQ(Text(pOwls->SelfObject(), "ConditionLabel"), "Lv. 0/Anyone may join");
  EXPECT_EQ(Text(Row(pScreen, "Larks")->SelfObject(), "ConditionLabel"), "Lv. 0/Approval needed");
  EXPECT_FALSE(pOwls->m_GuildRequestMessageLabel->GetGameObject()->ActiveInHierarchy());
  // No rejoin wait without a leave.
  EXPECT_FALSE(Widget<ui::Label>(pScreen, "RecommendPage/LastWithdrawTimeLabel")->GetGameObject()->ActiveInHierarchy());
  // The make tab, then back: still within the minute, nothing is asked.
  ASSERT_TRUE(Click(pScreen, "Btn_Tab_Make"));
  // The lookup passes true so that it finds the page even though the make tab has just hidden it.
  EXPECT_FALSE(ui::FindInChildren(*pScreen, "RecommendPage", true)->ActiveInHierarchy());
  ASSERT_TRUE(Click(pScreen, "Btn_Tab_Recommend"));
  Settle();
  EXPECT_EQ(ReceivedCount(kRecommend), 1u);
  EXPECT_EQ(RowCount(pScreen), 2u);

  // Refresh asks at once and locks its button for five real seconds.
  ASSERT_TRUE(Click(pScreen, "RecommendPage/Btn_Refresh"));
  Settle();
  EXPECT_EQ(ReceivedCount(kRecommend), 2u);
  EXPECT_FALSE(Interactable(pScreen, "RecommendPage/Btn_Refresh"));
  // 90 steps of 1/30 second make 3 seconds, still inside the lock. The next 90 bring it to 6, past
  // the five.
  Wait(3 * 30, 1.0 / 30);
  EXPECT_FALSE(Interactable(pScreen, "RecommendPage/Btn_Refresh"));
  Wait(3 * 30, 1.0 / 30);
  EXPECT_TRUE(Interactable(pScreen, "RecommendPage/Btn_Refresh"));

  // A row opens the guild's profile over the list.
  ASSERT_TRUE(ui::EventSystem::Click(*Row(pScreen, "Larks")->SelfObject()));
  ASSERT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Guild_Info_Popup) != nullptr; }));
  const auto* pInfo = ShownScreen(eUIType::Pf_Ui_Guild_Info_Popup)->GetComponent<UI_Guild_Info_Main>();
  ASSERT_TRUE(pInfo && pInfo->GUILD_INFO());
  EXPECT_EQ(pInfo->GUILD_INFO()->GUILD_NAME, "Larks");
  EXPECT_NE(ShownScreen(eUIType::Pf_Ui_Guild), nullptr);
  UIManager::Instance()->CloseStackPopupUI();
  ASSERT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Guild_Info_Popup) == nullptr; }));

  // Closed and opened again a minute after the last answer: asked again.
  ASSERT_TRUE(Click(pScreen, "Btn_Exit"));
  ASSERT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Guild) == nullptr; }));
  // Moving the time of the last answer back by a whole interval ends the minute without playing it
  // out. This has to come before the opening, which decides whether to ask.
  Model().LAST_REFRESH_RECOMMEND_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS() -
                                       GuildInstanceManager::kRefreshTicks);
  pScreen = OpenFromQuickMenu();
  EXPECT_EQ(ReceivedCount(kRecommend), 3u);
  EXPECT_EQ(RowCount(pScreen), 2u);
}

TEST_F(GuildListScreenTest, TheSearchShowsTheFoundGuildsAndARequestMarksItsRowUntilTheRejoinWaitShows) {
  PlayToTheStage();
  {
    GuildRawPlayer other(m_pCommunity->Address(), kOther);
    // The two guilds differ on purpose: a request to Owls (1) stays pending and marks its row,
    // while one to Crows (0) joins at once.
    ASSERT_EQ(other.Found("Owls", 1), 0);
    GuildRawPlayer third(m_pCommunity->Address(), kThird);
    ASSERT_EQ(third.Found("Crows", 0), 0);
  }
  engine::GameObject* pScreen = OpenFromQuickMenu();
  ASSERT_EQ(RowCount(pScreen), 2u);

  ASSERT_TRUE(Click(pScreen, "RecommendPage/Btn_Search"));
  ASSERT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Guild_Research_Popup) != nullptr; }));
  engine::GameObject* pPopup = ShownScreen(eUIType::Pf_Ui_Guild_Research_Popup);
  // An empty input sends nothing and keeps the popup.
  ASSERT_TRUE(Click(pPopup, "Btn_Search"));
  Wait(10);
  EXPECT_EQ(ReceivedCount(kSearch), 0u);
  EXPECT_NE(ShownScreen(eUIType::Pf_Ui_Guild_Research_Popup), nullptr);
  // Part of a name is enough: "Cro" finds Crows and leaves Owls out, so one row remains.
  Type(pPopup, "InputField", "Cro");
  ASSERT_TRUE(Click(pPopup, "Btn_Search"));
  ASSERT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Guild_Research_Popup) == nullptr; }));
  Settle();
  EXPECT_EQ(ReceivedCount(kSearch), 1u);
  EXPECT_EQ(ReceivedCount(kRecommend), 1u) << "the found guilds are drawn without another request";
  ASSERT_EQ(RowCount(pScreen), 1u);
  EXPECT_NE(Row(pScreen, "Crows"), nullptr);

  // A request to the confirm guild marks its row once the info popup's action runs it again.
  ASSERT_TRUE(Click(pScreen, "RecommendPage/Btn_Refresh"));
  Settle();
  UI_Guild_Recommend_GridItem* pOwls = Row(pScreen, "Owls");
  ASSERT_NE(pOwls, nullptr);
  ClientNetworkManager& client = *ClientNetworkManager::Instance();
  const int64_t lOwls = pOwls->GUILD_INFO()->UNIQUE_ID;
  // The request goes straight through the client and not through the screen, so the row does not
  // show it until Refresh is called on it below.
  ASSERT_EQ(Ask([&](OnPacketComplete cb) { client.SendGuildJoinRequest(lOwls, std::move(cb)); }),
            ePacketResult::SUCCESS);
  pOwls->Refresh();
  EXPECT_TRUE(pOwls->m_GuildRequestMessageLabel->GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(Row(pScreen, "Crows")->m_GuildRequestMessageLabel->GetGameObject()->ActiveInHierarchy());

  // Withdrawn, joined the auto guild and left it: the page counts the rejoin wait down.
  ASSERT_EQ(Ask([&](OnPacketComplete cb) { client.SendGuildJoinRequestCancel(std::move(cb)); }),
            ePacketResult::SUCCESS);
  const int64_t lCrows = Row(pScreen, "Crows")->GUILD_INFO()->UNIQUE_ID;
  ASSERT_EQ(Ask([&](OnPacketComplete cb) { client.SendGuildJoinRequest(lCrows, std::move(cb)); }),
            ePacketResult::SUCCESS);
  ASSERT_TRUE(Self()->HasGuild());
  ASSERT_EQ(Ask([&](OnPacketComplete cb) { client.SendGuildMemberLeave(std::move(cb)); }), ePacketResult::SUCCESS);
  // The stored value lies ahead of the present time, so it works as the end of the wait and not as
  // the moment of leaving.
  ASSERT_GT(Self()->LAST_LEAVE_TICKS(), VornaTimeManager::Instance()->CURRENT_TICKS());
  // Going to the other tab and back shows the recommend page anew, which brings up the wait label.
  ASSERT_TRUE(Click(pScreen, "Btn_Tab_Make"));
  ASSERT_TRUE(Click(pScreen, "Btn_Tab_Recommend"));
  Settle();
  const ui::Label* pWait = Widget<ui::Label>(pScreen, "RecommendPage/LastWithdrawTimeLabel");
  ASSERT_TRUE(pWait->GetGameObject()->ActiveInHierarchy());
  // rfind with position 0 can match only at the start of the text, so this tests the prefix and
  // leaves out the remaining time, which changes as the clock runs.
  EXPECT_EQ(pWait->Text().rfind("You can join a guild again in ", 0), 0u) << pWait->Text();
  EXPECT_GT(Main(pScreen)->RECOMMEND_PAGE()->LAST_LEAVE_TICKS(), 0);
}

TEST_F(GuildListScreenTest, TheMakePageCleansTheNameChecksTheCostAndFoundsAGuild) {
  PlayToTheStage();
  {
    GuildRawPlayer other(m_pCommunity->Address(), kOther);
    ASSERT_EQ(other.Found("Owls", 0), 0);
  }
  // Taken after Owls is founded, so the checks below measure only what this screen sends: no
  // change for the banned word, one more for the taken name.
  const size_t nMadeBefore = ReceivedCount(kMake);
  engine::GameObject* pScreen = OpenFromQuickMenu();
  ASSERT_TRUE(Click(pScreen, "Btn_Tab_Make"));
  Wait(3);
  // Without the cost: the count in red and the button off.
  const double dGold = SelfManager<ItemInstanceManager>()->GetItemCount("GOLD");
  // The starting gold is not fixed by this test, so the look of an unaffordable cost is checked
  // only when there is less than 1000. The label reads 1000 in either case.
  if (dGold < 1000) {
    EXPECT_FALSE(Interactable(pScreen, "MakePage/Btn_Make"));
    EXPECT_EQ(Widget<ui::Label>(pScreen, "MakePage/Cost/CostLabel")->GetColor().r, 1.f);
    EXPECT_EQ(Widget<ui::Label>(pScreen, "MakePage/Cost/CostLabel")->GetColor().g, 0.f);
  }
  EXPECT_EQ(Text(pScreen, "MakePage/Cost/CostLabel"), "1000");
  GiveMakeCost();
  // The tab is clicked again, though already chosen, so that the page looks at the gold just given
  // and turns the button on.
  ASSERT_TRUE(Click(pScreen, "Btn_Tab_Make"));
  EXPECT_TRUE(Interactable(pScreen, "MakePage/Btn_Make"));

  // Blanks go while typing, everything but letters and digits once the edit ends.
  Type(pScreen, "MakePage/GuildNameInput", "  ");
  EXPECT_EQ(InputText(pScreen, "MakePage/GuildNameInput"), "");
  // The blank goes during typing, leaving "Owls!", and the end of the edit drops the "!". The next
  // input has 21 letters, of which the first 16, A to P, are kept.
  Type(pScreen, "MakePage/GuildNameInput", "Ow ls!");
  EXPECT_EQ(InputText(pScreen, "MakePage/GuildNameInput"), "Owls");
  Type(pScreen, "MakePage/GuildNameInput", "ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(InputText(pScreen, "MakePage/GuildNameInput"), "ABCDEFGHIJKLMNOP") << "the field holds 16";

  // A banned word is refused before anything is sent.
  Type(pScreen, "MakePage/GuildNameInput", "fuck");
  ASSERT_TRUE(Click(pScreen, "MakePage/Btn_Make"));
  EXPECT_TRUE(BoxQueued("STRING_MSG_INVALID_NICKNAME"));
  // The wait gives a request time to arrive, so an unchanged count means that none was sent.
  Wait(60);
  EXPECT_EQ(ReceivedCount(kMake), nMadeBefore);

  // A taken name: the community server's refusal in a warning box, the inputs kept.
  Type(pScreen, "MakePage/GuildNameInput", "Owls");
  // Letters in the level field do not hold the request back: it still goes out and is refused for
  // the name alone. The field is not typed in again, and the guild founded later requires level 1.
  Type(pScreen, "MakePage/LevelInput", "abc");
  ASSERT_TRUE(Click(pScreen, "MakePage/Btn_Make"));
  ASSERT_TRUE(WaitFor([&] { return BoxQueued("DUPLICATE_GUILD_NAME"); }));
  EXPECT_EQ(ReceivedCount(kMake), nMadeBefore + 1);
  EXPECT_EQ(InputText(pScreen, "MakePage/GuildNameInput"), "Owls");
  Wait(60);

  // A free name: the screen gives way to the guild home, founded as typed with level 1.
  Type(pScreen, "MakePage/GuildNameInput", "Head 1");
  // One click on the toggle, made before the make button, turns the condition to the confirm kind
  // that is checked on the founded guild.
  ASSERT_TRUE(Click(pScreen, "MakePage/JoinConditionToggle"));
  ASSERT_TRUE(Click(pScreen, "MakePage/Btn_Make"));
  ASSERT_TRUE(WaitFor([&] { return Self() && Self()->HasGuild(); }));
  // Either outcome counts as giving way: the screen is gone altogether, or it still exists but is
  // not shown.
  ASSERT_TRUE(WaitFor([] { return Screen(eUIType::Pf_Ui_Guild) == nullptr || !ShownScreen(eUIType::Pf_Ui_Guild); }));
  const GuildInstanceData* pGuild = Model().GetMemberGuild(m_lSelf);
  ASSERT_NE(pGuild, nullptr);
  EXPECT_EQ(pGuild->GUILD_NAME(), "Head1");
  EXPECT_EQ(pGuild->JOIN_CONDITION().REQUIRE_LEVEL(), 1);
  EXPECT_EQ(pGuild->JOIN_CONDITION().JOIN_CONDITION(), eGuildJoinCondition::GUILD_JOIN_CONDITION_CONFIRM);

  // A member sees the make button off, whatever the cost held.
  GiveMakeCost();
  UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Guild, nullptr, false);
  ASSERT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Guild) != nullptr; }));
  pScreen = ShownScreen(eUIType::Pf_Ui_Guild);
  Settle();
  ASSERT_TRUE(Click(pScreen, "Btn_Tab_Make"));
  EXPECT_FALSE(Interactable(pScreen, "MakePage/Btn_Make"));
}

TEST_F(GuildListScreenTest, APlayerWithoutANicknameIsToldToSetOneEvenWithAnEmptyName) {
  PlayToTheStage();
  // Cleared only after the stage is reached and before the guild screen opens, so the start of the
  // game still runs with a nickname.
  UserManager::Instance()->GetSelf()->USER_INSTANCE().NICK_NAME("");
  engine::GameObject* pScreen = OpenFromQuickMenu();
  ASSERT_TRUE(Click(pScreen, "Btn_Tab_Make"));
  // The cost is given and the tab clicked again so that the button is on and the click gets as far
  // as the nickname check.
  GiveMakeCost();
  ASSERT_TRUE(Click(pScreen, "Btn_Tab_Make"));
  ASSERT_TRUE(Click(pScreen, "MakePage/Btn_Make"));
  // The name field was left untouched, so this box also shows that the missing nickname is
  // reported ahead of the empty guild name.
  EXPECT_TRUE(BoxQueued("STRING_NICKNAME_SET"));
  Wait(30);
  // No other player founds a guild in this test, so the count can be compared with zero and needs
  // no earlier value.
  EXPECT_EQ(ReceivedCount(kMake), 0u);
}

}  // namespace
