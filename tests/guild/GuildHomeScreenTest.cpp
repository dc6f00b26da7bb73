// The guild home and the guild badges, as a player in a guild uses them against the local
// community server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuildCommunityScreenFixture.h"
#include "GuildRawPlayer.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_RedPoint.h"
#include "core/ui/eUIType.h"
#include "data/ItemInstanceManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildTemplateManager.h"
#include "guild/ui/UI_RedPoint_Guild.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/guild/UI_Guild_Management_Main.h"
#include "server/ClientNetworkManager.h"

namespace {

using engine::GameObject;

// Ticks of 100 ns, ten million to the second. The end time of a chest and the age of a request are
// worked out from kHomeNow and kHomeSecond.
constexpr int64_t kHomeUser = 6464;
constexpr int64_t kHomeNow = 638'700'000'000'000'000;
constexpr int64_t kHomeSecond = 10'000'000;
// Message numbers the raw player sends for a join and for its withdrawal. The screens go through
// ClientNetworkManager instead.
constexpr int kHomeJoin = 20;
constexpr int kHomeJoinCancel = 21;

// Each screen test founds a guild first, because the helpers work on OwnGuild() without a null
// check. It then opens the home if it needs one and compares widgets with the client's records.
// Changes reach the screen by two ways: a setter on the local record followed by a redraw call, or
// a push from the community server that PumpUntil waits for.
class GuildHomeScreenTest : public GuildCommunityScreenFixture {
 protected:
  GuildHomeScreenTest() : GuildCommunityScreenFixture(kHomeUser, kHomeNow) {}
  void SetUpScreens() override {
    UI_Guild_Management_Main::RegisterTemplate();
    GameObjectPoolManager::Instance();
    // Two keys are enough here. The nickname in the history test must not be one of them, or it
    // would be replaced too.
    StringTableManager::Instance()->_LoadStringTable(R"js([
        {"KEY":"MEMBER_RANK_CHANGE","ENGLISH":"{0} made {1} rank {2}"},
        {"KEY":"SENIOR","ENGLISH":"Senior"}])js");
    // Template names are built with the same ToString and kTemplateName values the screens are
    // known by, so a renamed type stays in step with the bundle.
    std::vector<assets::stAssetEntry> listUI{
        {"ui", assets::eAssetType::Text},
        {std::string(ToString(eUIType::Pf_Ui_Guild_Subscription_After)), assets::eAssetType::Template},
        {UI_Guild_Management_Member_GridItem::kTemplateName, assets::eAssetType::Template},
        {UI_Guild_Management_Request_GridItem::kTemplateName, assets::eAssetType::Template},
        {UI_Guild_Management_History_GridItem::kTemplateName, assets::eAssetType::Template}};
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    // guild_back_1 is the one frame loaded, so a test that changes the emblem can move the symbol
    // to 2 but has to leave the frame at 1.
    for (const char* szIcon : {"guild_back_1", "guild_symbol_1", "guild_symbol_2", guild_badge::kBadgeIcon})
      listIcon.push_back({szIcon, assets::eAssetType::Sprite, 0, 64, 64});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", listIcon);
    UIManager::Instance()->bQueueMessage = false;
  }
  // A guild whose master confirms every join.
  void FoundConfirmGuild(const std::string& strName) {
    auto* pItems = m_pServer->DATABASE()->GetManager<ItemInstanceManager>();
    const GuildMakeCondition& make = GuildTemplateManager::Instance()->GetGuildMakeCondition();
    // The cost goes straight into the local server's item data, since the founding request is
    // refused without it. Fatal assertions need a void function, so this helper returns nothing
    // and callers see its outcome through OwnGuild().
    ASSERT_TRUE(pItems->IncreaseItem(make.REQUIRE_TKEY_1, make.REQUIRE_COUNT_1));
    stGuildMakeData data;
    data.GUILD_NAME = strName;
    // Frame and symbol 1 match the sprites guild_back_1 and guild_symbol_1 from SetUpScreens,
    // which the first screen test reads back by name.
    data.FRAME = 1;
    data.SYMBOL = 1;
    data.COLOR = 1;
    // With 1 a join is kept as a request until an officer decides. With 0 the applicant would
    // become a member at once and the request page would have nothing to show.
    data.JOIN_CONDITION = 1;
    ClientNetworkManager::Instance()->SendGuildMake(data, nullptr);
    ASSERT_TRUE(Settle(ePacketMessageType::GUILD_MAKE));
    ASSERT_NE(OwnGuild(), nullptr);
  }
  UI_Guild_Management_Main* OpenHome() {
    m_pUI->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Guild_Subscription_After, nullptr, false);
    // The object is looked up after a frame has run. The result is null when the screen did not
    // load or carries no UI_Guild_Management_Main, so callers assert on it.
    Frames(1);
    stUIStatus status;
    GameObject* pObject =
        m_pUI->GetLoadUI(eUIType::Pf_Ui_Guild_Subscription_After, status) ? status.UI_OBJECT.Get() : nullptr;
    return pObject ? pObject->GetComponent<UI_Guild_Management_Main>() : nullptr;
  }
  // The guild's records with these chests, as a guild answer would merge them.
  void SetChests(const std::string& strChests) {
    // The whole guild is written out and read back with just CHEST exchanged, so its id, members
    // and requests go in again as they were.
    json::NodePtr guild = OwnGuild()->ToDictionary();
    guild->Set("CHEST", json::Parse(strChests).m_Node);
    OwnGuild()->Parse(guild);
  }
  // Whether the marker of the badge on that object shows.
  template <class TBadge>
  static bool Lit(GameObject& root, const char* szPath) {
    // False has three causes: no object at the path, no badge of that type on it, or a marker
    // switched off. A check for a dark badge therefore means something only beside a check that
    // the same path lights later.
    GameObject* pHolder = ui::FindInChildren(root, szPath, false);
    const TBadge* pBadge = pHolder ? pHolder->GetComponent<TBadge>() : nullptr;
    return pBadge && pBadge->m_RedPointObject && pBadge->m_RedPointObject->ActiveSelf();
  }
  template <class TPage>
  static size_t Rows(const UI_Guild_Management_Main& home, int nTab) {
    // A page of another type counts 0 rows, the same as an empty page. nTab is used as an index
    // unchecked.
    const auto* pPage = dynamic_cast<const TPage*>(home.m_arrPage[nTab].Get());
    return pPage ? pPage->m_listGridItem.size() : 0;
  }
};

TEST(GuildHomeTextTest, ExpLabelAndBarAndTimeLeft) {
  struct stExp {
    int64_t m_lExp;
    int64_t m_lNext;
    const char* m_szText;
    float m_fFill;
  };
  // A next-level amount of 0 means there is no further level: the text drops the second number and
  // the bar is full, with no division by 0. Otherwise the fill is the quotient, 50 / 100 = 0.5.
  for (const stExp& row : {stExp{4200, 0, "(4200 G Exp)", 1.0f}, stExp{0, 100, "(0/100 G Exp)", 0.0f},
                           stExp{50, 100, "(50/100 G Exp)", 0.5f}}) {
    EXPECT_EQ(guild_home::ExpText(row.m_lExp, row.m_lNext), row.m_szText);
    EXPECT_FLOAT_EQ(guild_home::ExpFill(row.m_lExp, row.m_lNext), row.m_fFill);
  }
  const int64_t lHour = 3600 * kHomeSecond;
  // A request lives 24 hours, so one made 23 hours ago has one hour left. The expected text comes
  // from the same formatter, which pins the duration and not the wording. At exactly 24 hours
  // nothing is left, and that already counts as lapsed.
  EXPECT_EQ(guild_home::RequestTimeLeft(kHomeNow - 23 * lHour, kHomeNow), VornaGlobal::ConvertVornaTime(lHour, 3));
  // A lapsed request shows no time rather than a negative one.
  EXPECT_EQ(guild_home::RequestTimeLeft(kHomeNow - 24 * lHour, kHomeNow), "");
  EXPECT_EQ(guild_home::RequestTimeLeft(kHomeNow - 25 * lHour, kHomeNow), "");
}

TEST_F(GuildHomeScreenTest, TheHomeShowsTheGuildItsPagesAndTheNoticeButtonByRank) {
  FoundConfirmGuild("Kestrels");
  UI_Guild_Management_Main* pHome = OpenHome();
  ASSERT_NE(pHome, nullptr);
  UI_Guild_Management_LeftInfo* pLeft = pHome->m_LeftInfoHandler.Get();
  ASSERT_NE(pLeft, nullptr);
  EXPECT_EQ(pLeft->m_NameLabel->Text(), "Kestrels");
  EXPECT_EQ(pLeft->m_MemberLabel->Text(), "1/" + std::to_string(OwnGuild()->GetMaxMember()));
  // rfind with position 0 tests the beginning of the text; the level number after it is left open.
  EXPECT_EQ(pLeft->m_LevelLabel->Text().rfind("Lv. ", 0), 0u);
  // The emblem: both parts by the guild's indices, tinted with its colour; a changed emblem shows
  // with the next left-panel refresh.
  EXPECT_EQ(pLeft->m_FrameImage->GetSprite()->m_strName, "guild_back_1");
  EXPECT_EQ(pLeft->m_SymbolImage->GetSprite()->m_strName, "guild_symbol_1");
  // The green channel is enough to tell the two colours apart: 217 for index 1, 128 for index 2.
  EXPECT_FLOAT_EQ(pLeft->m_SymbolImage->GetColor().g, 217 / 255.f);
  // The setters change the local record and send nothing. The panel keeps its old emblem until
  // RefreshLeftInfo reads the record again.
  OwnGuild()->SYMBOL_INDEX(2);
  OwnGuild()->COLOR_INDEX(2);
  pHome->RefreshLeftInfo();
  EXPECT_EQ(pLeft->m_SymbolImage->GetSprite()->m_strName, "guild_symbol_2");
  EXPECT_FLOAT_EQ(pLeft->m_FrameImage->GetColor().g, 128 / 255.f);
  EXPECT_FLOAT_EQ(pLeft->m_SymbolImage->GetColor().g, 128 / 255.f);
  EXPECT_EQ(pHome->CURRENT_TAB_INDEX(), 0);
  pHome->OnClickTabButton(0);
  EXPECT_EQ(Rows<UI_Guild_Management_MemberPage>(*pHome, 0), 1u) << "the master alone";
  EXPECT_TRUE(pHome->m_GuildNoticeChange->ActiveSelf()) << "the master";

  // Another tab shows only its page; the notice page lists the history oldest first.
  pHome->OnClickTabButton(1);
  EXPECT_FALSE(pHome->m_arrPage[0]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(pHome->m_arrPage[1]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(pHome->m_arrTabOn[1]->ActiveSelf());
  EXPECT_FALSE(pHome->m_arrTabOn[0]->ActiveSelf());

  // A nickname in a history line stays as typed; a key of the string table becomes its text.
  GuildHistoryInstanceData history;
  ASSERT_TRUE(history.Parse(json::Parse(R"({"TYPE":7,"T_S_1":"Hyacinth","T_S_2":"SENIOR","T_D_1":3})").m_Node));
  // Type 7 picks MEMBER_RANK_CHANGE. T_S_1 fills {0}, T_S_2 fills {1} and T_D_1 fills {2}.
  // "Hyacinth" is not in the table and stays; "SENIOR" is, and turns into "Senior".
  EXPECT_EQ(guild_home::HistoryText(history), "Hyacinth made Senior rank 3");

  struct stRank {
    eGuildMemberStatus m_eStatus;
    bool m_bShown;
  };
  // Hidden and shown alternate, starting from the shown button of the master, so each row has to
  // flip it and a button that never changes fails at the first row.
  for (const stRank& row : {stRank{eGuildMemberStatus::SENIOR, false}, stRank{eGuildMemberStatus::SUB_MASTER, true},
                            stRank{eGuildMemberStatus::JUNIOR, false}, stRank{eGuildMemberStatus::MASTER, true}}) {
    Own()->MEMBER_STATUS(row.m_eStatus);
    // Clicking the tab that is already open still works out the notice button again, which is how
    // the new status reaches it.
    pHome->OnClickTabButton(1);
    EXPECT_EQ(pHome->m_GuildNoticeChange->ActiveSelf(), row.m_bShown) << static_cast<int>(row.m_eStatus);
  }
}

TEST_F(GuildHomeScreenTest, AJoinRequestReachesTheOpenHomeAndLightsTheMastersBadgesWithinOneBadgePeriod) {
  FoundConfirmGuild("Kestrels");
  // Today's free attendance done (the paid windows are closed at this hour), so only join
  // requests can light the combined badge.
  ClientNetworkManager::Instance()->SendGuildAttend(0, nullptr);
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_ATTEND));
  // A precondition: while attendance is open the combined badge is lit anyway, and the dark check
  // below would fail before anybody has asked to join.
  ASSERT_FALSE(guild_badge::CanAttend());
  // The combined badge as the quick menu's guild button carries it.
  GameObject* pQuickButton = GameObject::Create("Btn_Guild");
  const UI_RedPoint_Guild* pCombined = UI_RedPoint_Guild::AddTo(*pQuickButton);
  UI_Guild_Management_Main* pHome = OpenHome();
  ASSERT_NE(pHome, nullptr);
  GameObject& home = *pHome->GetGameObject();
  pHome->OnClickTabButton(2);
  EXPECT_EQ(Rows<UI_Guild_Management_RequestPage>(*pHome, 2), 0u);
  EXPECT_FALSE(Pending(ePacketMessageType::GUILD_REQUEST_MEMBER_INFO_LIST)) << "nothing to fetch";
  // The dark state is checked before the applicant exists, so the later lit state can be put down
  // to the request.
  Frames(2);
  EXPECT_FALSE(Lit<UI_RedPoint_GuildRequest>(home, "Btn_Tab_2/RedPoint_GuildRequest"));
  EXPECT_FALSE(Lit<UI_RedPoint_Guild>(*pQuickButton, "RedPoint_Guild"));
  const auto* pMarker = pCombined->m_RedPointObject->GetComponent<ui::Image>();
  ASSERT_NE(pMarker->GetSprite(), nullptr);
  EXPECT_EQ(pMarker->GetSprite()->m_strName, guild_badge::kBadgeIcon);

  // A second player asks to join while the master's home is open; the master does not log in
  // again: the community server pushes the guild with its requests.
  GuildRawPlayer applicant(m_Community.Address(), 7701, R"({"NICK_NAME":"<b>Ann</b>","ACCOUNT_LEVEL":12})");
  ASSERT_TRUE(applicant.m_bReady);
  const std::string strJoin = R"({"GUILD_ID":)" + std::to_string(OwnGuild()->UNIQUE_ID()) + "}";
  ASSERT_EQ(GuildRawPlayer::Result(applicant.Ask(kHomeJoin, strJoin)), 0);
  // The push is no answer to a message of this client, so there is no packet type to settle on and
  // the record itself is polled.
  ASSERT_TRUE(PumpUntil([this] { return OwnGuild() && OwnGuild()->DIC_GUILD_REQUEST().Size() == 1; }));
  // The clock starts when the record is here, which keeps the time spent on the network out of the
  // badge period.
  const double dArrived = world.RealTimeSinceStartup();
  // Both have to show in the same frame. The loop below gives up after two pass periods, so a
  // badge that stays dark fails the test instead of hanging it.
  auto bothLit = [&] {
    return Lit<UI_RedPoint_GuildRequest>(home, "Btn_Tab_2/RedPoint_GuildRequest") &&
           Lit<UI_RedPoint_Guild>(*pQuickButton, "RedPoint_Guild");
  };
  while (!bothLit() && world.RealTimeSinceStartup() - dArrived < 2 * RedPointManager::kPassSeconds) Frames(1);
  EXPECT_TRUE(bothLit());
  // The rest between passes, and a frame for each badge checked before these.
  EXPECT_LE(world.RealTimeSinceStartup() - dArrived, RedPointManager::kPassSeconds + 0.5);

  // The push redrew the home, whose request page asked for the applicant's record it lacked.
  ASSERT_TRUE(PumpUntil([&] { return Rows<UI_Guild_Management_RequestPage>(*pHome, 2) == 1; }));
  // front() needs a row to exist, which the wait for exactly one row has just made sure of.
  const auto* pRow =
      dynamic_cast<const UI_Guild_Management_Request_GridItem*>(pHome->m_arrPage[2]->m_listGridItem.front().Get());
  ASSERT_NE(pRow, nullptr);
  // The nickname holds markup on purpose: the row has to show it through MarkupSafeName, so the
  // tags of another player's name are not applied as formatting.
  EXPECT_EQ(pRow->m_NameLabel->Text(), VornaGlobal::MarkupSafeName("<b>Ann</b>"));
  EXPECT_FALSE(pRow->m_RemainTimeLabel->Text().empty());

  // A senior sees the request badge, but join requests do not light the combined one.
  Own()->MEMBER_STATUS(eGuildMemberStatus::SENIOR);
  EXPECT_TRUE(guild_badge::HasRequests());
  // Compared with the two remaining causes instead of a plain false, so the check is about join
  // requests and nothing else.
  EXPECT_EQ(UI_RedPoint_Guild::IsLit(), guild_badge::CanAttend() || guild_badge::CanReceiveChest());

  // A cancelled request leaves the master's home at once too.
  Own()->MEMBER_STATUS(eGuildMemberStatus::MASTER);
  // The withdrawal names no guild. The local status is back to master first, as the senior was set
  // on this client's record alone.
  ASSERT_EQ(GuildRawPlayer::Result(applicant.Ask(kHomeJoinCancel, "{}")), 0);
  // The record is awaited first and the rows second, so a failure tells whether the push or the
  // redraw is missing.
  ASSERT_TRUE(PumpUntil([this] { return OwnGuild()->DIC_GUILD_REQUEST().Size() == 0; }));
  ASSERT_TRUE(PumpUntil([&] { return Rows<UI_Guild_Management_RequestPage>(*pHome, 2) == 0; }));
}

TEST_F(GuildHomeScreenTest, TheWeaponBadgeWantsARewardTheOwnerOrSupporterHasNotTaken) {
  FoundConfirmGuild("Kestrels");
  const std::string strGuild = std::to_string(OwnGuild()->UNIQUE_ID());
  // One second in the past, so the chest has run out in each case and the badge depends on who has
  // taken what.
  const std::string strEnded = std::to_string(kHomeNow - kHomeSecond);
  auto Chest = [&](int64_t lOwner, int64_t lSupporter, bool bSelfRecv, bool bTouchRecv) {
    return R"([{"ID":1,"GUILD_ID":)" + strGuild + R"(,"USER_ID":)" + std::to_string(lOwner) + R"(,"TOUCH_USER_ID":)" +
           std::to_string(lSupporter) + R"(,"END_TICKS":)" + strEnded + R"(,"SELF_RECV":)" +
           (bSelfRecv ? "true" : "false") + R"(,"TOUCH_RECV":)" + (bTouchRecv ? "true" : "false") + "}]";
  };
  struct stCase {
    const char* m_szWhat;
    int64_t m_lOwner;
    int64_t m_lSupporter;
    bool m_bSelfRecv;
    bool m_bTouchRecv;
    bool m_bLit;
  };
  // An owner's chest lights the badge if it had a supporter and SELF_RECV is false; a supporter's
  // lights it if TOUCH_RECV is false. A player who is both has taken the reward once either flag
  // says so in the fifth row: SELF_RECV is true, TOUCH_RECV is false, and the badge stays dark.
  const stCase arrCase[] = {
      {"ran out with no supporter", kHomeUser, 0, false, false, false},
      {"owner, supporter took theirs", kHomeUser, 7801, false, true, true},
      {"supporter, owner has not taken", 7801, kHomeUser, false, true, false},
      {"supporter, not yet taken", 7801, kHomeUser, true, false, true},
      {"owner and supporter, one taken", kHomeUser, kHomeUser, true, false, false},
      {"someone else's chest", 7801, 7802, false, false, false},
  };
  for (const stCase& row : arrCase) {
    SCOPED_TRACE(row.m_szWhat);
    SetChests(Chest(row.m_lOwner, row.m_lSupporter, row.m_bSelfRecv, row.m_bTouchRecv));
    EXPECT_EQ(guild_badge::CanReceiveChest(), row.m_bLit);
  }
  // An uncached guild raises no chest badge.
  SetChests(Chest(kHomeUser, 7801, false, true));
  // The chest set just before has the values of the second row, which lit the badge, so the false
  // below can come only from the guild being gone.
  Model().RemoveInstanceData(OwnGuild()->UNIQUE_ID());
  EXPECT_FALSE(guild_badge::CanReceiveChest());
}

}  // namespace
