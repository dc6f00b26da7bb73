// The profile popup and the guild info and member list popups as a player uses them, against the
// local community server over the loopback WebSocket, with other players on raw sockets of their
// own: joining, withdrawing, the re-join wait, the member list's order and an officer's decisions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GuildCommunityScreenFixture.h"
#include "GuildRawPlayer.h"
#include "core/GameDataManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildTemplateManager.h"
#include "local/community/CommunityServer.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WebSocket.h"
#include "platform/text/RichText.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/guild/UI_Guild_Info_Main.h"
#include "screens/guild/UI_Guild_Management_Main.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

using engine::GameObject;
using Status = eGuildMemberStatus;

// Ticks of 100 ns again, ten million to the second. The re-join wait and the online limit are
// tested by moving the client's clock in multiples of kInfoSecond.
constexpr int64_t kInfoUser = 6161;
constexpr int64_t kInfoNow = 638'700'000'000'000'000;
constexpr int64_t kInfoSecond = 10'000'000;
// Message numbers for the raw players: a join, and a master's change of a member's rank.
constexpr int kInfoJoin = 20;
constexpr int kInfoRank = 31;

// Founds a guild as that player; its id, 0 when refused.
int64_t InfoFound(GuildRawPlayer& player, const std::string& strName, int nCondition, int nLevel) {
  // The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
  // Condition 0 takes members at once and 1 keeps them waiting for approval; nLevel is the account
  // level a joiner needs.
  const json::NodePtr made = player.Ask(
      GuildRawPlayer::kMake, R"({"GUILD_NAME":")" + strName + R"(","FRAME":1,"SYMBOL":1,"COLOR":1,"JOIN_CONDITION":)" +
                                 std::to_string(nCondition) + R"(,"JOIN_LEVEL":)" + std::to_string(nLevel) + "}");
  // A missing answer, one without GUILD_UPDATE and one without an ID all end as 0, so callers need
  // a single check.
  const json::NodePtr guild = made ? made->Get("GUILD_UPDATE") : nullptr;
  return guild && guild->Get("ID") ? guild->Get("ID")->AsLong() : 0;
}

// Raw players set up the other side, such as guilds, members and ranks, while the player under
// test acts through the popups. A usual step opens a popup, clicks, settles the packet type that
// click sends, and then looks at which screens remain and what the message boxes hold. Pointers to
// a popup are good until it closes, so they are fetched again after each opening.
class GuildInfoScreenTest : public GuildCommunityScreenFixture {
 protected:
  GuildInfoScreenTest() : GuildCommunityScreenFixture(kInfoUser, kInfoNow) {}
  void SetUpScreens() override {
    UI_Guild_Info_Main::RegisterTemplate();
    UI_Guild_Account_Info_Main::RegisterTemplate();
    UI_Guild_Management_Main::RegisterTemplate();
    // NICKNAME_SET is left out of the table; the first test finds the bare key in the message box
    // that refuses a join.
    StringTableManager::Instance()->_LoadStringTable(R"js([
        {"KEY":"GUILD_REJOIN_TIME","ENGLISH":"Try again in {0}."},
        {"KEY":"GUILD_JOIN_CONDITION_CONFIRM","ENGLISH":"Approval needed"},
        {"KEY":"STRING_CONNECTING","ENGLISH":"Online now"},
        {"KEY":"MASTER","ENGLISH":"Master"},
        {"KEY":"JUNIOR","ENGLISH":"Junior"},
        {"KEY":"SENIOR","ENGLISH":"Senior"},
        {"KEY":"TEAM_ATTACK_PER","ENGLISH":"Team attack"}])js");
    std::vector<assets::stAssetEntry> listUI{
        {"ui", assets::eAssetType::Text}, {UI_Guild_Info_Member_GridItem::kTemplateName, assets::eAssetType::Template}};
    // The names come from the same enum the popups are opened with. The guild home is among them
    // because a join that succeeds at once opens it.
    for (const eUIType eType : {eUIType::Pf_Ui_Guild_Info_Popup, eUIType::Pf_Ui_Guild_Member_List_Popup,
                                eUIType::Pf_Ui_Guild_Account_Info_Popup, eUIType::Pf_Ui_Guild_Subscription_After})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text}});
    // The boxes stay queued, so a test reads what each would say.
    UIManager::Instance()->bQueueMessage = false;
  }
  // Null while the client holds no member record of the player. The first test asserts on it once
  // before reading it.
  static GuildMemberInstanceData* Own() { return Model().GetMemberData(kInfoUser); }
  static bool Active(GameObject& root, const char* szPath) {
    // An object that does not exist counts as inactive. The state in the hierarchy is read, so
    // something inside a hidden page is inactive as well.
    GameObject* pObject = ui::FindInChildren(root, szPath, false);
    return pObject && pObject->ActiveInHierarchy();
  }
  // The short record a list would hold for a guild, from a search answer.
  GuildSimpleInstanceData Simple(const std::string& strName) {
    // The callback writes to this local by reference, so the answer has to be settled before the
    // function returns.
    std::unique_ptr<GuildSimpleInstanceData> pFound;
    ClientNetworkManager::Instance()->SendGuildSearch(
        strName, [&](ePacketMessageType, ePacketResult, const json::NodePtr& body) {
          // List items are fetched by their index as a string. The first match is taken, which
          // asks for guild names that no other guild of the test shares.
          const json::NodePtr list = body ? body->Get("GUILD_RECOMMEND") : nullptr;
          if (list && list->Size() > 0) pFound = GuildSimpleInstanceData::CreateSimpleInstance(list->Get("0"));
        });
    EXPECT_TRUE(Settle(ePacketMessageType::GUILD_SEARCH));
    // A fatal assertion is not possible in a function that returns a value, so a failed search is
    // recorded and an empty record goes back.
    EXPECT_NE(pFound, nullptr) << strName;
    return pFound ? *pFound : GuildSimpleInstanceData();
  }
  UI_Guild_Info_Main* OpenInfo(const GuildSimpleInstanceData& guild) {
    // The callback counts finished joins in m_nCompleted, which tells a join that went through
    // from a popup that was merely closed.
    UI_Guild_Info_Main::Open(guild, [this] { ++m_nCompleted; });
    Frames(1);
    return Shown<UI_Guild_Info_Main>(eUIType::Pf_Ui_Guild_Info_Popup);
  }
  UI_Guild_Account_Info_Main* OpenAccount(eGuildAccountInfoMode eMode, int64_t lUserID) {
    // The new object is handed over by the callback and read right after MakeUI, with no frame
    // between. If the callback has not run by then, the result is null.
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Account_Info_Popup,
        [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    auto* pAccount = pMade ? pMade->GetComponent<UI_Guild_Account_Info_Main>() : nullptr;
    if (!pAccount) return nullptr;
    // Mode and user have to be set before RequestUserData, which asks for that user. The function
    // returns without waiting, so a test can look at the popup while it is still blank.
    pAccount->MODE(eMode);
    pAccount->USER_UNIQUE_ID(lUserID);
    pAccount->RequestUserData();
    return pAccount;
  }
  void SetNickName(const std::string& strName) {
    // Changes the device's own record with no message to a server, which is enough because the
    // join button checks the name on the device.
    UserManager::Instance()->GetSelf()->USER_INSTANCE().NICK_NAME(strName);
  }
  // The player founds an auto-join guild through the local game server, which takes the cost.
  void FoundOwnGuild() {
    auto* pItems = m_pServer->DATABASE()->GetManager<ItemInstanceManager>();
    const GuildMakeCondition& make = GuildTemplateManager::Instance()->GetGuildMakeCondition();
    ASSERT_TRUE(pItems->IncreaseItem(make.REQUIRE_TKEY_1, make.REQUIRE_COUNT_1));
    // Just the name is set; the defaults give a guild without approval, which the profile test
    // needs when its second player joins and is a member at once.
    stGuildMakeData data;
    data.GUILD_NAME = "Ravens";
    // Starts as a failure, so a callback that never runs is not taken for success.
    ePacketResult eResult = ePacketResult::INVALID_ANSWER;
    ClientNetworkManager::Instance()->SendGuildMake(
        data, [&](ePacketMessageType, ePacketResult e, const json::NodePtr&) { eResult = e; });
    ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MAKE));
    ASSERT_EQ(eResult, ePacketResult::SUCCESS);
  }
  std::string Summary(const std::string& strName, int nLevel) const {
    // The profile test reads these numbers back: INFO_MAX_STAGE as 321 in the first cell,
    // TEAM_ATTACK_PER as a percentage. The name is not escaped here either.
    return R"({"NICK_NAME":")" + strName + R"(","ACCOUNT_LEVEL":)" + std::to_string(nLevel) +
           R"(,"TOTAL_COMBAT":1234,"STAT":{"TEAM_ATTACK_PER":12.5},"INFO_DATA":{"INFO_MAX_STAGE":321}})";
  }

  // gtest builds a new fixture object for each test, so the count starts at 0 each time.
  int m_nCompleted = 0;
};

TEST_F(GuildInfoScreenTest, JoinWithdrawAndTheRejoinWaitAsAPlayerWithoutAGuildMeetsThem) {
  GuildRawPlayer alpha(m_Community.Address(), 7001, Summary("Al", 5));
  GuildRawPlayer bravo(m_Community.Address(), 7002, Summary("Bea", 5));
  GuildRawPlayer charlie(m_Community.Address(), 7003, Summary("Cy", 5));
  ASSERT_TRUE(alpha.m_bReady && bravo.m_bReady && charlie.m_bReady);
  // Three kinds of guild: Alpha takes anyone at once, Bravo wants approval, Charlie takes players
  // from level 99.
  ASSERT_NE(InfoFound(alpha, "Alpha", 0, 0), 0);
  ASSERT_NE(InfoFound(bravo, "Bravo", 1, 0), 0);
  ASSERT_NE(InfoFound(charlie, "Charlie", 0, 99), 0);
  // Copies from before any join. Opening Bravo from the same unchanged copy shows Join at first
  // and Withdraw later, so the buttons cannot follow from the copy.
  const GuildSimpleInstanceData guildA = Simple("Alpha");
  const GuildSimpleInstanceData guildB = Simple("Bravo");

  // What the popup shows of a guild; without a nickname the join is refused on the device.
  UI_Guild_Info_Main* pInfo = OpenInfo(guildB);
  ASSERT_NE(pInfo, nullptr);
  EXPECT_EQ(pInfo->m_LevelLabel->Text(), "Lv. 1");
  EXPECT_EQ(pInfo->m_ConditionLabel->Text(), "Lv. 0/Approval needed");
  EXPECT_EQ(pInfo->m_MasterLabel->Text(), "Bea");
  EXPECT_EQ(pInfo->m_MemberCountLabel->Text(), "1/" + std::to_string(guildB.MAX_MEMBER_COUNT));
  EXPECT_TRUE(pInfo->m_JoinObject->ActiveSelf());
  EXPECT_FALSE(pInfo->m_JoinCancelObject->ActiveSelf());
  // The count before the click makes sure that the box read below belongs to this click.
  const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
  ASSERT_TRUE(Click(*pInfo->GetGameObject(), "Btn_Join"));
  EXPECT_FALSE(Pending(ePacketMessageType::GUILD_JOIN_REQUEST)) << "nothing is sent";
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + 1);
  EXPECT_NE(m_pUI->MESSAGE_BOX_DATA().back().DESC.find("NICKNAME_SET"), std::string::npos);

  // A guild that confirms: the request waits, the popup only closes.
  SetNickName("Me");
  // The refused click left the popup open, so the same one is used again with the name now set.
  ASSERT_TRUE(Click(*pInfo->GetGameObject(), "Btn_Join"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_JOIN_REQUEST));
  EXPECT_EQ(m_nCompleted, 1);
  EXPECT_EQ(Shown<UI_Guild_Info_Main>(eUIType::Pf_Ui_Guild_Info_Popup), nullptr);
  // Approval is still missing, so the guild home must not open as it does further down for Alpha.
  EXPECT_EQ(Shown<UI_Guild_Management_Main>(eUIType::Pf_Ui_Guild_Subscription_After), nullptr);
  ASSERT_NE(Own(), nullptr);
  EXPECT_TRUE(Own()->HasRequest());

  // Withdraw in the guild asked, join in another.
  pInfo = OpenInfo(guildB);
  ASSERT_NE(pInfo, nullptr);
  EXPECT_FALSE(pInfo->m_JoinObject->ActiveSelf());
  EXPECT_TRUE(pInfo->m_JoinCancelObject->ActiveSelf());
  // Each popup is closed and given a frame before the next one opens, so Shown cannot return the
  // previous one.
  pInfo->OnClickExit();
  Frames(1);
  pInfo = OpenInfo(guildA);
  ASSERT_NE(pInfo, nullptr);
  EXPECT_TRUE(pInfo->m_JoinObject->ActiveSelf());
  EXPECT_FALSE(pInfo->m_JoinCancelObject->ActiveSelf());
  pInfo->OnClickExit();
  Frames(1);
  pInfo = OpenInfo(guildB);
  ASSERT_TRUE(Click(*pInfo->GetGameObject(), "Btn_JoinCancel"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_JOIN_CANCEL_REQUEST));
  EXPECT_EQ(Shown<UI_Guild_Info_Main>(eUIType::Pf_Ui_Guild_Info_Popup), nullptr);
  EXPECT_FALSE(Own()->HasRequest());

  // A required level above the player's: shown, not pressable.
  pInfo = OpenInfo(Simple("Charlie"));
  ASSERT_NE(pInfo, nullptr);
  // The join button stays visible and is merely disabled, which sets this case apart from being in
  // a guild, where it is hidden.
  EXPECT_TRUE(pInfo->m_JoinObject->ActiveSelf());
  EXPECT_FALSE(pInfo->m_JoinButton->IsInteractable());
  pInfo->OnClickExit();
  Frames(1);

  // A guild that takes members at once: the screen beneath gives way to the guild home.
  GameObject* pBeneath = GameObject::Create("GuildList");
  m_pUI->AddStackUI(pBeneath, false);
  // A handle yields null once its object is gone. The raw pointer could not be asked that after
  // the join has closed the list.
  const engine::Handle<GameObject> hBeneath(pBeneath);
  pInfo = OpenInfo(guildA);
  ASSERT_TRUE(Click(*pInfo->GetGameObject(), "Btn_Join"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_JOIN_REQUEST));
  Frames(2);
  EXPECT_TRUE(Own()->HasGuild());
  EXPECT_EQ(Shown<UI_Guild_Info_Main>(eUIType::Pf_Ui_Guild_Info_Popup), nullptr);
  EXPECT_EQ(hBeneath.Get(), nullptr) << "the guild list closed";
  UI_Guild_Management_Main* pHome = Shown<UI_Guild_Management_Main>(eUIType::Pf_Ui_Guild_Subscription_After);
  ASSERT_NE(pHome, nullptr);
  ASSERT_NE(pHome->m_LeftInfoHandler.Get(), nullptr);
  EXPECT_EQ(pHome->m_LeftInfoHandler->m_NameLabel->Text(), "Alpha");

  // In a guild: neither join nor withdraw anywhere.
  pInfo = OpenInfo(guildB);
  ASSERT_NE(pInfo, nullptr);
  EXPECT_FALSE(pInfo->m_JoinObject->ActiveSelf());
  EXPECT_FALSE(pInfo->m_JoinCancelObject->ActiveSelf());
  pInfo->OnClickExit();
  Frames(1);

  // Leaving starts the re-join wait; a join then shows what is left of it.
  ePacketResult eLeave = ePacketResult::INVALID_ANSWER;
  ClientNetworkManager::Instance()->SendGuildMemberLeave(
      [&](ePacketMessageType, ePacketResult e, const json::NodePtr&) { eLeave = e; });
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MEMBER_LEAVE));
  ASSERT_EQ(eLeave, ePacketResult::SUCCESS);
  // Moves the client's clock forward by 3661 s, which is 1 h 1 min 1 s, so the message has to show
  // a remainder and not the full wait.
  VornaTimeManager::Instance()->_RefreshTime(kInfoNow + 3661 * kInfoSecond);
  pInfo = OpenInfo(guildB);
  ASSERT_TRUE(Click(*pInfo->GetGameObject(), "Btn_Join"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_JOIN_REQUEST));
  EXPECT_EQ(Shown<UI_Guild_Info_Main>(eUIType::Pf_Ui_Guild_Info_Popup), nullptr) << "closed in every case";
  ASSERT_FALSE(m_pUI->MESSAGE_BOX_DATA().empty());
  // A day's wait, 1 h 1 min 1 s (and the few seconds the frames took) into it: three parts.
  const std::string& strDesc = m_pUI->MESSAGE_BOX_DATA().back().DESC;
  // A day is 86400 s; less 3661 s that leaves 82739 s, or 22 h 58 min 59 s. Hours and minutes are
  // checked and the seconds left open, as the running time of the test shifts them.
  EXPECT_EQ(strDesc.rfind("Try again in 22", 0), 0u) << strDesc;
  EXPECT_NE(strDesc.find(" 58"), std::string::npos) << strDesc;
}

// The levels are chosen against the statuses: the master has 3, the senior 10 and the junior 50.
TEST_F(GuildInfoScreenTest, TheMemberListSortsByStatusThenLevelAndARowOpensTheProfile) {
  GuildRawPlayer master(m_Community.Address(), 7101, Summary("Mo", 3));
  GuildRawPlayer low(m_Community.Address(), 7102, Summary("Lo", 10));
  GuildRawPlayer high(m_Community.Address(), 7103, Summary("<b>Hi</b>", 50));
  ASSERT_TRUE(master.m_bReady && low.m_bReady && high.m_bReady);
  const int64_t lGuild = InfoFound(master, "Delta", 0, 0);
  ASSERT_NE(lGuild, 0);
  const std::string strGuild = R"({"GUILD_ID":)" + std::to_string(lGuild) + "}";
  // These assertions say that an answer came and not that it was favourable. A refused join or
  // promotion shows up in the list compared below.
  ASSERT_TRUE(low.Ask(kInfoJoin, strGuild));
  ASSERT_TRUE(high.Ask(kInfoJoin, strGuild));
  ASSERT_TRUE(master.Ask(kInfoRank, R"({"USER_ID":7102,"MEMBER":3})")) << "the low one becomes a senior";

  UI_Guild_Info_Main* pInfo = OpenInfo(Simple("Delta"));
  ASSERT_NE(pInfo, nullptr);
  ASSERT_TRUE(Click(*pInfo->GetGameObject(), "Btn_MemberList"));
  Frames(1);
  auto* pList = Shown<UI_Guild_MemberList_Main>(eUIType::Pf_Ui_Guild_Member_List_Popup);
  ASSERT_NE(pList, nullptr);
  // The list popup sends its request when it opens, so rows exist from here on and not before.
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MEMBER_LIST));
  // Each row becomes one string of name and status, so a single comparison covers order, names and
  // statuses. TerminalText turns the label back into what a reader sees, with the tags of the
  // third name as plain characters.
  std::vector<std::string> listRow;
  for (const auto& hRow : pList->LIST_GRID_ITEM())
    listRow.push_back(text::TerminalText(hRow->m_NickNameLabel->Text(), false) + " " + hRow->m_StatusLabel->Text());
  // Going down the list the levels are 3, 10 and 50, so sorting by highest level first would give
  // exactly the reverse.
  EXPECT_EQ(listRow, (std::vector<std::string>{"Mo Master", "Lo Senior", "<b>Hi</b> Junior"}))
      << "status before level; names shown as typed";
  EXPECT_EQ(pList->m_MemberCountLabel->Text(), "3/" + std::to_string(pInfo->GUILD_INFO()->MAX_MEMBER_COUNT));

  // A row opens that member's profile, view only.
  ASSERT_TRUE(ui::EventSystem::Click(*pList->LIST_GRID_ITEM()[2]->GetGameObject()));
  Frames(1);
  auto* pAccount = Shown<UI_Guild_Account_Info_Main>(eUIType::Pf_Ui_Guild_Account_Info_Popup);
  ASSERT_NE(pAccount, nullptr);
  EXPECT_EQ(pAccount->USER_UNIQUE_ID(), 7103);
  // In this mode the popup offers no decision buttons, even if the viewer holds a rank.
  EXPECT_EQ(pAccount->MODE(), eGuildAccountInfoMode::NONE);
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MEMBER_DETAIL_INFO));
  EXPECT_EQ(pAccount->GUILD_NAME(), "Delta");

  // A failed list answer shows no rows and a count of 0.
  pAccount->OnClickExit();
  Frames(1);
  // An empty object is handed to the handler directly, since the server at hand gives a proper
  // answer. The three old rows have to go, and the count must not keep its 3.
  pList->OnReceivedGuildMember(json::Node::MakeObject());
  EXPECT_TRUE(pList->LIST_GRID_ITEM().empty());
  EXPECT_EQ(pList->m_MemberCountLabel->Text().substr(0, 2), "0/");
}

TEST_F(GuildInfoScreenTest, TheProfileShowsTheAnswerOnItsTabsAndAnOfficerDecides) {
  // Has to come first: Own() needs a guild for the join message, and the founder's rank is what
  // enables the decision buttons later.
  FoundOwnGuild();
  GuildRawPlayer other(m_Community.Address(), 7201, Summary("Oz", 42));
  ASSERT_TRUE(other.m_bReady);
  ASSERT_TRUE(other.Ask(kInfoJoin, R"({"GUILD_ID":)" + std::to_string(Own()->GUILD_ID()) + "}"));

  // Blank until the answer, then the header and the first page.
  UI_Guild_Account_Info_Main* pAccount = OpenAccount(eGuildAccountInfoMode::MEMBER, 7201);
  ASSERT_NE(pAccount, nullptr);
  // Refers to this first popup and is good until removing the member closes it. The later popups
  // are reached through the new pAccount.
  GameObject& root = *pAccount->GetGameObject();
  EXPECT_FALSE(Active(root, "LeftAccountInfo"));
  EXPECT_FALSE(Active(root, "MemberMode"));
  // The blank state above is worth checking only while the answer is outstanding; this shows that
  // the request was sent and has not been settled yet.
  EXPECT_TRUE(Pending(ePacketMessageType::GUILD_MEMBER_DETAIL_INFO));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MEMBER_DETAIL_INFO));
  EXPECT_TRUE(Active(root, "LeftAccountInfo"));
  EXPECT_EQ(pAccount->m_NickNameLabel->Text(), "Oz");
  EXPECT_EQ(pAccount->m_LevelLabel->Text(), "42");
  EXPECT_EQ(pAccount->m_GuildNameLabel->Text(), "Ravens");
  EXPECT_TRUE(Active(root, "Page_Normal"));
  EXPECT_FALSE(Active(root, "Page_Character"));
  // The 321 that Summary sent as INFO_MAX_STAGE, carried through the server to the first cell.
  EXPECT_EQ(ui::FindWidget<ui::Label>(root, "Page_Normal/Cell_0/Label_Value")->Text(), "321");
  auto* pNormal = ui::FindWidget<UI_Guild_Account_NormalPage>(root, "Page_Normal");
  ASSERT_NE(pNormal, nullptr);
  EXPECT_EQ(pNormal->m_ConnectValueLabel->Text(), "Online now");

  // The last request 119 s ago is still online; at 120 s its date and time show.
  const int64_t lLast = pAccount->MEMBER_INSTANCE_DATA()->LAST_REQUEST_TICKS();
  // The limits below are counted from this stamp and not from kInfoNow, as it was set when the
  // other player last sent something. A value of 0 would leave nothing to count from.
  ASSERT_NE(lLast, 0);
  VornaTimeManager::Instance()->_RefreshTime(lLast + 119 * kInfoSecond);
  // Moving the clock alone changes no label; Refresh compares the stored stamp with the new time
  // and sends nothing.
  pNormal->Refresh();
  EXPECT_EQ(pNormal->m_ConnectValueLabel->Text(), "Online now");
  VornaTimeManager::Instance()->_RefreshTime(lLast + 120 * kInfoSecond);
  pNormal->Refresh();
  EXPECT_EQ(pNormal->m_ConnectValueLabel->Text(), UI_Guild_Account_Info_Main::FormatDateTime(lLast));
  // Fixes the length of the text at 16 characters; the check above compares it with the same
  // formatter and would not notice a change of format.
  EXPECT_EQ(UI_Guild_Account_Info_Main::FormatDateTime(kInfoNow).size(), 16u);

  // Tabs switch without a request; a stat whose name holds "PER" ends in "%".
  ASSERT_TRUE(Click(root, "Btn_Tab_1"));
  // One answer fills all the tabs looked at here, so switching needs no second round trip.
  EXPECT_FALSE(Pending(ePacketMessageType::GUILD_MEMBER_DETAIL_INFO));
  EXPECT_TRUE(Active(root, "Page_Character"));
  EXPECT_FALSE(Active(root, "Page_Normal"));
  EXPECT_TRUE(pAccount->m_arrTabOn[1]->ActiveSelf());
  EXPECT_FALSE(pAccount->m_arrTabOn[0]->ActiveSelf());
  EXPECT_EQ(ui::FindWidget<ui::Label>(root, "Page_Character/Cell_0/Label_Name")->Text(), "Team attack");
  const std::string strAttack = ui::FindWidget<ui::Label>(root, "Page_Character/Cell_0/Label_Value")->Text();
  EXPECT_EQ(strAttack.back(), '%') << strAttack;
  // Looks for the whole part of 12.5 and leaves rounding and decimals open.
  EXPECT_NE(strAttack.find("12"), std::string::npos) << strAttack;
  // Read without its tab having been clicked, so the label must be filled from the answer and not
  // on opening the page. The cell itself has to exist, as the pointer is used unchecked.
  EXPECT_EQ(ui::FindWidget<ui::Label>(root, "Page_Contents/Cell_1/Label_Value")->Text().find('%'), std::string::npos)
      << "CONTENT_GAME_SPEED_ADD is no percentage";

  // The master decides on a junior: the buttons are enabled; removing closes the popup.
  EXPECT_TRUE(Active(root, "MemberMode"));
  // Member and request buttons exclude each other; the mode given before the request decides which
  // group shows.
  EXPECT_FALSE(Active(root, "RequestMode"));
  EXPECT_TRUE(pAccount->m_MemberLeaveButton->IsInteractable());
  EXPECT_TRUE(pAccount->m_RankChangeButton->IsInteractable());
  ASSERT_TRUE(Click(root, "MemberMode/Btn_Leave"));
  // The popup closes on the answer to this packet, so the check for it comes after settling.
  // Neither root nor pAccount is used again until a new popup is open.
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MEMBER_FORCE_LEAVE));
  EXPECT_EQ(Shown<UI_Guild_Account_Info_Main>(eUIType::Pf_Ui_Guild_Account_Info_Popup), nullptr);

  // A request decided: a permit the server refuses (the user asked nothing) stays open; a reject
  // closes in any case.
  pAccount = OpenAccount(eGuildAccountInfoMode::REQUEST, 7201);
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MEMBER_DETAIL_INFO));
  EXPECT_TRUE(Active(*pAccount->GetGameObject(), "RequestMode"));
  EXPECT_FALSE(Active(*pAccount->GetGameObject(), "MemberMode"));
  // User 7201 has just been removed and asked for nothing, yet the button is enabled: it depends
  // on rank, and the server is the one to refuse.
  ASSERT_TRUE(pAccount->m_RequestPermitButton->IsInteractable());
  pAccount->OnClickRequestPermit();
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_JOIN_PERMIT));
  // Compared with the pointer itself, so a popup that closed and was opened again would not pass.
  ASSERT_EQ(Shown<UI_Guild_Account_Info_Main>(eUIType::Pf_Ui_Guild_Account_Info_Popup), pAccount);
  pAccount->OnClickRequestReject();
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_JOIN_REJECT));
  EXPECT_EQ(Shown<UI_Guild_Account_Info_Main>(eUIType::Pf_Ui_Guild_Account_Info_Popup), nullptr);

  // View only: no decision buttons at all.
  pAccount = OpenAccount(eGuildAccountInfoMode::NONE, 7201);
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MEMBER_DETAIL_INFO));
  EXPECT_FALSE(Active(*pAccount->GetGameObject(), "RequestMode"));
  EXPECT_FALSE(Active(*pAccount->GetGameObject(), "MemberMode"));
  pAccount->OnClickExit();
  Frames(1);

  // An answer without a member record leaves the popup blank.
  pAccount = OpenAccount(eGuildAccountInfoMode::MEMBER, 999'999);
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MEMBER_DETAIL_INFO));
  EXPECT_EQ(pAccount->MEMBER_INSTANCE_DATA(), nullptr);
  EXPECT_FALSE(Active(*pAccount->GetGameObject(), "LeftAccountInfo"));
  // MEMBER mode and the founder's rank would show the buttons; they stay hidden because there is
  // no member to decide on.
  EXPECT_FALSE(Active(*pAccount->GetGameObject(), "MemberMode"));
}

// Who may decide: the player's own status against the shown member's.
TEST_F(GuildInfoScreenTest, OnlyAnOfficerAboveTheShownMemberGetsTheDecisionButtons) {
  // Gives Own() a record; the loop then overwrites its status and needs no further players.
  FoundOwnGuild();
  struct stCase {
    Status m_eOwn;
    Status m_eShown;
    bool m_bEnabled;
  };
  // Two conditions have to hold: the viewer is sub-master or master, and stands above the shown
  // member. The second row fails on equal rank, the last on a senior being no officer although a
  // junior is below.
  const stCase arrCase[] = {{Status::MASTER, Status::SUB_MASTER, true},
                            {Status::SUB_MASTER, Status::SUB_MASTER, false},
                            {Status::SUB_MASTER, Status::SENIOR, true},
                            {Status::SENIOR, Status::JUNIOR, false}};
  for (const stCase& row : arrCase) {
    // Adds both statuses as numbers to a failure message, since the assertions below are shared by
    // the rows.
    SCOPED_TRACE(std::to_string(static_cast<int>(row.m_eOwn)) + " viewing " +
                 std::to_string(static_cast<int>(row.m_eShown)));
    // Set before the popup opens and on the client's record alone; the server still knows the
    // player as master.
    Own()->MEMBER_STATUS(row.m_eOwn);
    // Both groups of buttons follow the same rule, so each row is run once per mode.
    for (const eGuildAccountInfoMode eMode : {eGuildAccountInfoMode::MEMBER, eGuildAccountInfoMode::REQUEST}) {
      UI_Guild_Account_Info_Main* pAccount = OpenAccount(eMode, 7301);
      ASSERT_NE(pAccount, nullptr);
      // The answer is written by hand, because user 7301 is no player on the server and the shown
      // status has to be freely chosen. It is given to the handler directly, and the request
      // OpenAccount sent is not waited for.
      const json::stParseResult body = json::Parse(R"({"GUILD_NAME":"Ravens","GUILD_MEMBER":{"ID":7301,"STATUS":)" +
                                                   std::to_string(static_cast<int>(row.m_eShown)) + "}}");
      pAccount->OnReceivedUserData(body.m_Node);
      if (eMode == eGuildAccountInfoMode::MEMBER) {
        EXPECT_EQ(pAccount->m_MemberLeaveButton->IsInteractable(), row.m_bEnabled);
        EXPECT_EQ(pAccount->m_RankChangeButton->IsInteractable(), row.m_bEnabled);
      } else {
        EXPECT_EQ(pAccount->m_RequestPermitButton->IsInteractable(), row.m_bEnabled);
        EXPECT_EQ(pAccount->m_RequestRejectButton->IsInteractable(), row.m_bEnabled);
      }
      // Closed with a frame after it, so the next round starts from a new popup and not from the
      // button states of this one.
      pAccount->OnClickExit();
      Frames(1);
    }
  }
}

}  // namespace
