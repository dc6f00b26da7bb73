// Running a guild as its officers and members do, against the local community server over the
// loopback WebSocket with other players on raw sockets of their own: the management menu by rank,
// the join rule, ranks and the hand-over, and leaving and breaking up after the typed confirmation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GuildCommunityScreenFixture.h"
#include "GuildRawPlayer.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/text/RichText.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Emblem_Change_Main.h"
#include "screens/guild/UI_Guild_Level_Benefit_Main.h"
#include "screens/guild/UI_Guild_Manage_Main.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

using engine::GameObject;
using Status = eGuildMemberStatus;

// The account id passed to the fixture's constructor as the player under test. The raw players in
// these tests use other ids, 7501, 7502 and 7601, so their member records stay apart from this
// one.
constexpr int64_t kManageUser = 6262;
constexpr int64_t kManageNow = 638'700'000'000'000'000;
// Message number the raw players pass to GuildRawPlayer::Ask to join a guild. The player under
// test joins through ClientNetworkManager instead.
constexpr int kManageJoin = 20;

// Sets up the guild popups, the strings and the bundles that the tests need, and adds helpers to
// open a popup, find one that is showing, type into it and read a button's state. The tests act
// through the real popups, then use Settle to wait for the server's answer before they read the
// model.
class GuildManageScreenTest : public GuildCommunityScreenFixture {
 protected:
  GuildManageScreenTest() : GuildCommunityScreenFixture(kManageUser, kManageNow) {}
  void SetUpScreens() override {
    RegisterGuildManageTemplates();
    UI_Guild_Emblem_Change_Main::RegisterTemplate();
    UI_Guild_Level_Benefit_Main::RegisterTemplate();
    // Only the texts whose wording the tests compare, or that fill a compared text, are loaded.
    // The {0} in a text is replaced by a nickname, so the rank popup reads "New rank of Hal".
    StringTableManager::Instance()->_LoadStringTable(R"js([
        {"KEY":"STRING_RANK_CHANGE_DESC","ENGLISH":"New rank of {0}"},
        {"KEY":"JUNIOR","ENGLISH":"Junior"},
        {"KEY":"SENIOR","ENGLISH":"Senior"},
        {"KEY":"SUB_MASTER","ENGLISH":"Sub-master"},
        {"KEY":"DESC_SUB_MASTER","ENGLISH":"Runs the guild"},
        {"KEY":"DESC_GUILD_LEADER_CHANGE_CONFIRM","ENGLISH":"Hand the guild to {0}?"},
        {"KEY":"DESC_GUILD_LEADER_CHANGE_DONE","ENGLISH":"{0} leads the guild now."}])js");
    std::vector<assets::stAssetEntry> listUI{
        {"ui", assets::eAssetType::Text},
        {UI_Guild_Master_Change_GridItem::kTemplateName, assets::eAssetType::Template}};
    // Each popup is listed under the name ToString gives its type, so a popup added to these tests
    // needs its type here as well as its registered template.
    for (const eUIType eType : {eUIType::Pf_Ui_Guild_Management_Popup, eUIType::Pf_Ui_Guild_Limit_Change_Popup,
                                eUIType::Pf_Ui_Guild_Leader_Select_Popup, eUIType::Pf_Ui_Guild_Rank_Change_Popup,
                                eUIType::Pf_Ui_Guild_Notice_Change_Popup, eUIType::Pf_Ui_Guild_Leave_Ok_Popup,
                                eUIType::Pf_Ui_Guild_Break_Up_Ok_Popup, eUIType::Pf_Ui_Guild_Emblem_Change_Popup,
                                eUIType::Pf_Ui_Guild_Level_Benefit_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    // The manifest names the two bundles that are then added, so the names must match those in the
    // AddBundle calls.
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text}});
    // The boxes stay queued, so a test reads and answers them.
    UIManager::Instance()->bQueueMessage = false;
  }
  // Returns null when the popup isn't loaded, is being destroyed, is inactive or sits under an
  // inactive parent, or has no component T. A test can therefore expect null for a closed popup
  // without waiting for its object to be gone.
  template <class T>
  T* Shown(eUIType eType) const {
    stUIStatus status;
    GameObject* pObject = m_pUI->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return pObject && !pObject->IsDestroying() && pObject->ActiveInHierarchy() ? pObject->GetComponent<T>() : nullptr;
  }
  // Makes the popup, runs one frame and then looks it up with Shown, so the result is null if it
  // didn't come up. Callers assert on the pointer before they use it.
  template <class T>
  T* Open(eUIType eType) {
    m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eType, nullptr, false);
    Frames(1);
    return Shown<T>(eType);
  }
  // Builds the account JSON that a raw player logs in with: Summary("Hal", 30) gives
  // {"NICK_NAME":"Hal","ACCOUNT_LEVEL":30}. The name goes in without escaping, so it must not hold
  // a quote or a backslash.
  static std::string Summary(const std::string& strName, int nLevel) {
    return R"({"NICK_NAME":")" + strName + R"(","ACCOUNT_LEVEL":)" + std::to_string(nLevel) + "}";
  }
  // Logged in again: the login answer brings the whole guild, members others added included.
  void Relogin() {
    // The old socket is closed and given two frames before a new one is set up, so that the wait
    // below sees a fresh login and not the state of the earlier one.
    Link().CloseCommunitySocket();
    Frames(2);
    Link().SetUpCommunitySocket();
    // A failed ASSERT returns from this helper only, and the calling test runs on. The caller
    // should check something the login brings, as the rank test does with member 7502.
    ASSERT_TRUE(PumpUntil([] { return Link().CONNECT_PROCESS() == eConnectProcess::LOGIN_COMPLETE; }));
    Frames(2);
  }
  // Returns void because ASSERT_TRUE needs a function without a result. A missing input field is
  // reported as a failure and the text isn't set.
  static void Type(const engine::Handle<ui::InputField>& hInput, const std::string& strText) {
    ASSERT_TRUE(hInput.Get());
    hInput->SetText(strText);
  }
  // False both for a missing button and for one that can't be clicked.
  static bool On(const engine::Handle<ui::Button>& hButton) { return hButton && hButton->IsInteractable(); }
};

// Sets the rank straight in the client's model, with no message to the server, and opens the menu
// anew for each one. The menu reads the rank as it opens, so the status has to be set before Open.
TEST_F(GuildManageScreenTest, TheMenuOffersWhatThePlayersRankMayDo) {
  FoundOwnGuild("Herons");
  struct stCase {
    Status m_eStatus;
    // emblem, benefit, condition, master change, break, leave
    std::vector<bool> m_listOn;
  };
  const stCase arrCase[] = {
      {Status::JUNIOR, {false, true, false, false, false, true}},
      {Status::SENIOR, {false, true, false, false, false, true}},
      {Status::SUB_MASTER, {true, true, true, false, false, true}},
      {Status::MASTER, {true, true, true, true, true, false}},
      // Without a joined status the template's states stand: all usable as built.
      {Status::REQUEST, {true, true, true, true, true, true}},
      {Status::NONE, {true, true, true, true, true, true}},
  };
  for (const stCase& row : arrCase) {
    SCOPED_TRACE(static_cast<int>(row.m_eStatus));
    Own()->MEMBER_STATUS(row.m_eStatus);
    auto* pMenu = Open<UI_Guild_Manage_Main>(eUIType::Pf_Ui_Guild_Management_Popup);
    ASSERT_NE(pMenu, nullptr);
    // The order must match the comment on m_listOn: emblem, benefit, condition, master change,
    // break, leave. The comparison is by position.
    const std::vector<bool> listOn = {On(pMenu->m_EmblemButton),    On(pMenu->m_BenefitButton),
                                      On(pMenu->m_ConditionButton), On(pMenu->m_MasterChangeButton),
                                      On(pMenu->m_BreakButton),     On(pMenu->m_LeaveButton)};
    EXPECT_EQ(listOn, row.m_listOn);
    // The menu is closed and then destroyed so that the next rank gets one newly built from the
    // template. The REQUEST and NONE rows depend on it: they expect the template's own states, and
    // the MASTER row before them has switched the leave button off.
    pMenu->OnClickExit();
    Frames(1);
    m_pUI->DestroyUI(eUIType::Pf_Ui_Guild_Management_Popup);
    Frames(1);
  }
  // The loop ends on NONE, so the founder's real rank is put back before the rest of the menu is
  // tested.
  Own()->MEMBER_STATUS(Status::MASTER);
  auto* pMenu = Open<UI_Guild_Manage_Main>(eUIType::Pf_Ui_Guild_Management_Popup);
  ASSERT_NE(pMenu, nullptr);
  EXPECT_EQ(pMenu->m_LevelLabel->Text(), "Lv. 1");
  EXPECT_EQ(pMenu->m_NameLabel->Text(), "Herons");

  // The emblem popup starts from the guild's emblem; the benefit popup from its level.
  ASSERT_TRUE(Click(*pMenu->GetGameObject(), "Btn_Benefit"));
  Frames(1);
  auto* pBenefit = Shown<UI_Guild_Level_Benefit_Main>(eUIType::Pf_Ui_Guild_Level_Benefit_Popup);
  ASSERT_NE(pBenefit, nullptr);
  // The expected row is looked up from the guild's experience, not from a level number.
  EXPECT_EQ(pBenefit->GUILD_TEMPLATE_DATA(),
            GuildTemplateManager::Instance()->GetGuildTemplateData(OwnGuild()->GUILD_EXP()));
  pBenefit->OnClickExit();
  Frames(1);
  ASSERT_TRUE(Click(*pMenu->GetGameObject(), "Btn_Emblem"));
  Frames(1);
  EXPECT_NE(Shown<UI_Guild_Emblem_Change_Main>(eUIType::Pf_Ui_Guild_Emblem_Change_Popup), nullptr);
}

// Covers the reading of the typed level first, then a change sent through the popup, then one the
// server refuses.
TEST_F(GuildManageScreenTest, TheJoinRuleIsSentAsTypedAndAnyAnswerRefreshesTheMenu) {
  struct stLevel {
    const char* m_szTyped;
    int32_t m_nSent;
  };
  // Anything that isn't a whole number of at least 1 is read as 1. Spaces around a number are
  // ignored, so " 7 " gives 7, but a trailing letter spoils the whole text: "3x" gives 1 and not
  // 3.
  for (const stLevel& row :
       {stLevel{"0", 1}, stLevel{"abc", 1}, stLevel{"", 1}, stLevel{"25", 25}, stLevel{" 7 ", 7}, stLevel{"3x", 1}}) {
    EXPECT_EQ(UI_Guild_Condition_Change_Main::ReadRequireLevel(row.m_szTyped), row.m_nSent) << row.m_szTyped;
  }

  FoundOwnGuild("Herons");
  auto* pMenu = Open<UI_Guild_Manage_Main>(eUIType::Pf_Ui_Guild_Management_Popup);
  ASSERT_NE(pMenu, nullptr);
  ASSERT_TRUE(Click(*pMenu->GetGameObject(), "Btn_Condition"));
  Frames(1);
  auto* pRule = Shown<UI_Guild_Condition_Change_Main>(eUIType::Pf_Ui_Guild_Limit_Change_Popup);
  ASSERT_NE(pRule, nullptr);
  // The popup opens with the guild's present rule: no confirmation, and the level now required.
  EXPECT_FALSE(pRule->m_ConfirmToggle->IsOn());
  EXPECT_EQ(pRule->m_LevelInput->Text(), std::to_string(OwnGuild()->JOIN_CONDITION().REQUIRE_LEVEL()));
  pRule->m_ConfirmToggle->SetIsOn(true);
  Type(pRule->m_LevelInput, "0");
  ASSERT_TRUE(Click(*pRule->GetGameObject(), "Btn_Apply"));
  Frames(1);
  // Checked before Settle, because the popup closes on Apply without waiting to hear whether the
  // change was accepted.
  EXPECT_EQ(Shown<UI_Guild_Condition_Change_Main>(eUIType::Pf_Ui_Guild_Limit_Change_Popup), nullptr);
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_CONDITION_CHANGE));
  EXPECT_EQ(OwnGuild()->JOIN_CONDITION().JOIN_CONDITION(), eGuildJoinCondition::GUILD_JOIN_CONDITION_CONFIRM);
  // The typed "0" went through ReadRequireLevel, so the guild ends up with 1.
  EXPECT_EQ(OwnGuild()->JOIN_CONDITION().REQUIRE_LEVEL(), 1);

  // A refused change (no such rule) still refreshes the menu, which then shows the rank the
  // model holds by then.
  Own()->MEMBER_STATUS(Status::JUNIOR);
  // Called directly because the popup's toggle has just two states and can't produce rule 5. The
  // level is 5 as well, so a required level still at 1 shows that nothing of the request was
  // taken.
  pMenu->ApplyCondition(5, 5);
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_CONDITION_CHANGE));
  EXPECT_EQ(OwnGuild()->JOIN_CONDITION().REQUIRE_LEVEL(), 1) << "refused";
  // The menu was opened by a master with this button on. Finding it off shows that the refused
  // answer made the menu read the rank again.
  EXPECT_FALSE(On(pMenu->m_ConditionButton));
}

// Two raw players join, the heir is raised to senior through the rank popup, and then the master
// hands the guild over from the list. At the end the former master tries the same again and is
// refused.
TEST_F(GuildManageScreenTest, RanksMoveBetweenJuniorAndSubMasterAndTheMasterHandsTheGuildOver) {
  FoundOwnGuild("Herons");
  // The nickname contains markup on purpose, so the hand-over list has to show the tags as text
  // and not apply them.
  GuildRawPlayer junior(m_Community.Address(), 7501, Summary("<b>Jo</b>", 9));
  GuildRawPlayer heir(m_Community.Address(), 7502, Summary("Hal", 30));
  ASSERT_TRUE(junior.m_bReady && heir.m_bReady);
  const std::string strJoin = R"({"GUILD_ID":)" + std::to_string(OwnGuild()->UNIQUE_ID()) + "}";
  // A result of 0 means the server accepted the join. Jo joins before Hal, which matters for the
  // order of the rows checked further down.
  ASSERT_EQ(GuildRawPlayer::Result(junior.Ask(kManageJoin, strJoin)), 0);
  ASSERT_EQ(GuildRawPlayer::Result(heir.Ask(kManageJoin, strJoin)), 0);
  Relogin();
  // Stops the test here if the login failed or didn't bring the new members, since the popup below
  // is given this member's record.
  ASSERT_NE(Model().GetMemberData(7502), nullptr);

  // The heir, a junior, is raised by the rank popup the member profile opens.
  auto* pRank = Open<UI_Guild_Rank_Change_Main>(eUIType::Pf_Ui_Guild_Rank_Change_Popup);
  ASSERT_NE(pRank, nullptr);
  // The member has to be set before Refresh, which picks the first offered rank from the member's
  // present one.
  pRank->MEMBER_DATA(*OwnGuild()->DIC_GUILD_MEMBER().Find(7502));
  pRank->Refresh();
  EXPECT_EQ(pRank->SELECT_STATUS(), Status::SENIOR) << "a junior starts at senior";
  EXPECT_EQ(pRank->m_DescLabel->Text(), "New rank of Hal");
  // The first step goes from senior to sub-master and the second has no effect, as sub-master is
  // the upper end.
  pRank->OnClickRight();
  pRank->OnClickRight();
  EXPECT_EQ(pRank->SELECT_STATUS(), Status::SUB_MASTER) << "never master";
  EXPECT_EQ(pRank->m_SelectStatusLabel->Text(), "Sub-master");
  EXPECT_EQ(pRank->m_SelectDescLabel->Text(), "Runs the guild");
  // Three steps from sub-master pass senior, reach junior and then stay there, as junior is the
  // lower end.
  pRank->OnClickLeft();
  pRank->OnClickLeft();
  pRank->OnClickLeft();
  EXPECT_EQ(pRank->SELECT_STATUS(), Status::JUNIOR);
  // The heir is still a junior, so the selected rank equals the present one. The popup stays open
  // and is used again below.
  ASSERT_TRUE(Click(*pRank->GetGameObject(), "Btn_Apply"));
  EXPECT_FALSE(Pending(ePacketMessageType::GUILD_RANK_CHANGE)) << "the member's own status sends nothing";
  pRank->OnClickRight();
  ASSERT_TRUE(Click(*pRank->GetGameObject(), "Btn_Apply"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_RANK_CHANGE));
  EXPECT_EQ(Model().GetMemberData(7502)->MEMBER_STATUS(), Status::SENIOR);
  EXPECT_EQ(Shown<UI_Guild_Rank_Change_Main>(eUIType::Pf_Ui_Guild_Rank_Change_Popup), nullptr) << "closed on success";

  // A senior starts at sub-master; two lefts end at junior.
  pRank = Open<UI_Guild_Rank_Change_Main>(eUIType::Pf_Ui_Guild_Rank_Change_Popup);
  ASSERT_NE(pRank, nullptr);
  pRank->MEMBER_DATA(*OwnGuild()->DIC_GUILD_MEMBER().Find(7502));
  pRank->Refresh();
  EXPECT_EQ(pRank->SELECT_STATUS(), Status::SUB_MASTER);
  pRank->OnClickLeft();
  pRank->OnClickLeft();
  EXPECT_EQ(pRank->SELECT_STATUS(), Status::JUNIOR);
  pRank->OnClickExit();
  Frames(1);

  // The hand-over list: no master, a junior's button disabled, names shown as typed.
  auto* pMenu = Open<UI_Guild_Manage_Main>(eUIType::Pf_Ui_Guild_Management_Popup);
  ASSERT_NE(pMenu, nullptr);
  ASSERT_EQ(Own()->MEMBER_STATUS(), Status::MASTER);
  ASSERT_TRUE(On(pMenu->m_MasterChangeButton));
  ASSERT_TRUE(Click(*pMenu->GetGameObject(), "Btn_MasterChange"));
  Frames(1);
  auto* pHandOver = Shown<UI_Guild_Master_Change_Main>(eUIType::Pf_Ui_Guild_Leader_Select_Popup);
  ASSERT_NE(pHandOver, nullptr);
  // Turns each row into one string of name, rank and button state, such as "Hal Senior on".
  // TerminalText reduces the label's rich text to what a player would see.
  std::vector<std::string> listRow;
  for (const auto& hRow : pHandOver->LIST_GRID_ITEM()) {
    listRow.push_back(text::TerminalText(hRow->m_NickNameLabel->Text(), false) + " " + hRow->m_StatusLabel->Text() +
                      (On(hRow->m_ChangeButton) ? " on" : " off"));
  }
  // Hal comes first although he joined second, so the rows don't follow the order of joining.
  EXPECT_EQ(listRow, (std::vector<std::string>{"Hal Senior on", "<b>Jo</b> Junior off"}));

  // OK on the question hands the guild over; the done box follows and the list closes.
  const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
  ASSERT_TRUE(ui::EventSystem::Click(
      *ui::FindInChildren(*pHandOver->LIST_GRID_ITEM()[0]->GetGameObject(), "Btn_Change", false)));
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + 1);
  // Copied rather than referenced, because ON_SUBMIT leads to another box being added to the list
  // while the question is still in use.
  const UIManager::stMessageBoxData question = m_pUI->MESSAGE_BOX_DATA().back();
  EXPECT_EQ(question.DESC, "Hand the guild to Hal?");
  EXPECT_EQ(question.MESSAGE_BOX_TYPE, eMessageBoxType::OK_CANCEL);
  ASSERT_TRUE(question.ON_SUBMIT);
  question.ON_SUBMIT();
  // A hand-over travels as the same message type as an ordinary rank change.
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_RANK_CHANGE));
  EXPECT_EQ(Model().GetMemberData(7502)->MEMBER_STATUS(), Status::MASTER);
  EXPECT_EQ(Own()->MEMBER_STATUS(), Status::SENIOR) << "the former master takes the heir's rank";
  // An answered question stays in the list, so the count is the question plus the done box.
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + 2);
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().back().DESC, "Hal leads the guild now.");
  EXPECT_EQ(Shown<UI_Guild_Master_Change_Main>(eUIType::Pf_Ui_Guild_Leader_Select_Popup), nullptr);

  // The menu shown again follows the new rank; a refused hand-over (the player leads no longer)
  // changes nothing and leaves the list open.
  EXPECT_FALSE(On(pMenu->m_MasterChangeButton));
  pHandOver = Open<UI_Guild_Master_Change_Main>(eUIType::Pf_Ui_Guild_Leader_Select_Popup);
  ASSERT_NE(pHandOver, nullptr);
  ASSERT_FALSE(pHandOver->LIST_GRID_ITEM().empty());
  // The row's handler is called directly and still asks its question, although the player is now a
  // senior. The refusal comes from the server once the question is answered.
  pHandOver->LIST_GRID_ITEM()[0]->OnClickChange();
  m_pUI->MESSAGE_BOX_DATA().back().ON_SUBMIT();
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_RANK_CHANGE));
  // The three boxes are the first question, its done box and the second question.
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + 3) << "no done box";
  EXPECT_NE(Shown<UI_Guild_Master_Change_Main>(eUIType::Pf_Ui_Guild_Leader_Select_Popup), nullptr);
}

// The leave popup is opened directly, since the menu keeps its leave button off for a master. The
// break-up is then reached through the menu, as a player would.
TEST_F(GuildManageScreenTest, TheMasterBreaksUpAfterTypingTheGuildsNameAndCannotLeave) {
  UserManager::Instance()->GetSelf()->USER_INSTANCE().NICK_NAME("Mira");
  FoundOwnGuild("Herons");

  // The master's leave is refused by the server: the popup closes, the guild stays.
  auto* pLeave = Open<UI_Guild_Leave_Main>(eUIType::Pf_Ui_Guild_Leave_Ok_Popup);
  ASSERT_NE(pLeave, nullptr);
  // The nickname is typed correctly so that the request does go out and the refusal is the
  // server's, not the popup's.
  Type(pLeave->m_ConfirmInput, "Mira");
  ASSERT_TRUE(Click(*pLeave->GetGameObject(), "Btn_Leave"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MEMBER_LEAVE));
  // The leave popup closes even on a refusal, unlike the break popup, which stays open after one.
  EXPECT_EQ(Shown<UI_Guild_Leave_Main>(eUIType::Pf_Ui_Guild_Leave_Ok_Popup), nullptr);
  EXPECT_TRUE(Own()->HasGuild());

  // Another spelling sends nothing; the name as it stands breaks the guild up and closes all.
  auto* pMenu = Open<UI_Guild_Manage_Main>(eUIType::Pf_Ui_Guild_Management_Popup);
  ASSERT_NE(pMenu, nullptr);
  ASSERT_TRUE(Click(*pMenu->GetGameObject(), "Btn_Break"));
  Frames(1);
  auto* pBreak = Shown<UI_Guild_Break_Main>(eUIType::Pf_Ui_Guild_Break_Up_Ok_Popup);
  ASSERT_NE(pBreak, nullptr);
  // The typed name must match exactly: a different letter case, a trailing space and an empty text
  // are each turned down. Spaces aren't trimmed here as they are for the required level.
  for (const char* szTyped : {"herons", "Herons ", ""}) {
    Type(pBreak->m_ConfirmInput, szTyped);
    ASSERT_TRUE(Click(*pBreak->GetGameObject(), "Btn_Break"));
    EXPECT_FALSE(Pending(ePacketMessageType::GUILD_BREAK)) << szTyped;
  }
  Type(pBreak->m_ConfirmInput, "Herons");
  ASSERT_TRUE(Click(*pBreak->GetGameObject(), "Btn_Break"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_BREAK));
  EXPECT_FALSE(Own()->HasGuild());
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 0) << "every popup closed";
  EXPECT_EQ(Shown<UI_Guild_Manage_Main>(eUIType::Pf_Ui_Guild_Management_Popup), nullptr);
}

// Another player's guild is found by search and joined. The break popup is opened directly,
// because the menu keeps its break button off for a junior.
TEST_F(GuildManageScreenTest, AMemberLeavesAfterTypingTheNicknameAndCannotBreakUp) {
  UserManager::Instance()->GetSelf()->USER_INSTANCE().NICK_NAME("Mira");
  GuildRawPlayer owner(m_Community.Address(), 7601, Summary("Owl", 9));
  ASSERT_TRUE(owner.m_bReady);
  ASSERT_EQ(owner.Found("Owls", 0), 0);
  // Filled by the callback below through a reference, so it has to live until Settle has seen the
  // answer. If the search finds nothing it isn't parsed, and the check on UNIQUE_ID stops the
  // test.
  GuildSimpleInstanceData owls;
  ClientNetworkManager::Instance()->SendGuildSearch(
      "Owls", [&](ePacketMessageType, ePacketResult, const json::NodePtr& body) {
        const json::NodePtr list = body ? body->Get("GUILD_RECOMMEND") : nullptr;
        if (list && list->Size() > 0) owls.Parse(list->Get("0"));
      });
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_SEARCH));
  ASSERT_NE(owls.UNIQUE_ID, 0);
  ClientNetworkManager::Instance()->SendGuildJoinRequest(owls.UNIQUE_ID, nullptr);
  // The request makes the player a junior at once, with no step by the owner in between.
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_JOIN_REQUEST));
  ASSERT_TRUE(Own()->HasGuild());
  ASSERT_EQ(Own()->MEMBER_STATUS(), Status::JUNIOR);

  // A break it may not do is refused, and its popup stays open.
  auto* pBreak = Open<UI_Guild_Break_Main>(eUIType::Pf_Ui_Guild_Break_Up_Ok_Popup);
  ASSERT_NE(pBreak, nullptr);
  // The guild's name is right, so the popup sends the request and it's the rank that the server
  // refuses.
  Type(pBreak->m_ConfirmInput, "Owls");
  ASSERT_TRUE(Click(*pBreak->GetGameObject(), "Btn_Break"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_BREAK));
  // Compares with the earlier pointer, so the popup must be the same object and not one opened
  // again.
  EXPECT_EQ(Shown<UI_Guild_Break_Main>(eUIType::Pf_Ui_Guild_Break_Up_Ok_Popup), pBreak) << "a failed break stays";
  EXPECT_TRUE(Own()->HasGuild());
  pBreak->OnClickExit();
  Frames(1);

  auto* pMenu = Open<UI_Guild_Manage_Main>(eUIType::Pf_Ui_Guild_Management_Popup);
  ASSERT_NE(pMenu, nullptr);
  ASSERT_TRUE(Click(*pMenu->GetGameObject(), "Btn_Leave"));
  Frames(1);
  auto* pLeave = Shown<UI_Guild_Leave_Main>(eUIType::Pf_Ui_Guild_Leave_Ok_Popup);
  ASSERT_NE(pLeave, nullptr);
  Type(pLeave->m_ConfirmInput, "mira");
  ASSERT_TRUE(Click(*pLeave->GetGameObject(), "Btn_Leave"));
  EXPECT_FALSE(Pending(ePacketMessageType::GUILD_MEMBER_LEAVE)) << "another letter case sends nothing";
  Type(pLeave->m_ConfirmInput, "Mira");
  ASSERT_TRUE(Click(*pLeave->GetGameObject(), "Btn_Leave"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MEMBER_LEAVE));
  EXPECT_FALSE(Own()->HasGuild());
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 0);
  EXPECT_EQ(m_pUI->GetStackCount(), 0);
}

}  // namespace
