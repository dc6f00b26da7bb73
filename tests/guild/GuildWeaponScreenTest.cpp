// The weapon chests as guild members use them, against the local community server over the
// loopback WebSocket: another member's chest supported from the support page and opened by both
// once its time is over, the player's own offers and chests, the free and the paid refresh, and
// the reward popups the answers queue. The clocks of the game and the server move together.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GuildCommunityScreenFixture.h"
#include "GuildRawPlayer.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/ItemInstanceManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "screens/growth/UI_EquipmentWeapon.h"
#include "screens/guild/UI_Guild_Weapon_Main.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

using engine::GameObject;
using Grid = eGuildWeaponGridStatus;

// The player's own user id. The hand-written chest update in the second test carries it as USER_ID
// too, so that chest counts as the player's own.
constexpr int64_t kWeaponUser = 6363;
// 10:00 UTC.
constexpr int64_t kWeaponNow = 638'700'000'000'000'000 - 638'700'000'000'000'000 % 864'000'000'000 + 360'000'000'000;
// One minute in ticks of 100 ns: 60 s times 10,000,000 ticks.
constexpr int64_t kWeaponMinute = 600'000'000;
// The three packet numbers below go out through GuildRawPlayer::Ask, which takes a plain number
// where the game's own client is driven through ePacketMessageType.
constexpr int kWeaponJoin = 20;
constexpr int kWeaponSelect = 34;
constexpr int kWeaponOpen = 36;

// The player under test works through the real screens and client managers, while the other
// members are raw connections that send packets by number. The helpers below read three places:
// the rows of a page, the queue of deferred popups and the server's own database.
class GuildWeaponScreenTest : public GuildCommunityScreenFixture {
 protected:
  // The user id and the starting clock go to the base fixture; later steps of the clock are made
  // with SetNow, never by waiting.
  GuildWeaponScreenTest() : GuildCommunityScreenFixture(kWeaponUser, kWeaponNow) {}
  std::vector<std::string> ExtraTables() const override { return {"ITEM_PACKAGE_TEMPLATE"}; }
  // Registers what the weapon popups are built from: row templates, strings and asset bundles. A
  // new popup or cell used by these tests has to be added to the "ui" bundle list here as well as
  // be registered.
  void SetUpScreens() override {
    RewardPackageManager::Instance();
    RegisterGuildWeaponTemplates();
    UI_Reward_Wealth_GridItem::RegisterTemplate();
    // The tests compare labels with these English texts. "Free now" and "Support now" double as
    // the sign that no cool-down runs, so changing one here means changing the expectations below.
    StringTableManager::Instance()->_LoadStringTable(R"js([
        {"KEY":"STRING_FREE_LIST_INIT","ENGLISH":"Free now"},
        {"KEY":"STRING_FREE_WEAPON_SUPPORT","ENGLISH":"Support now"},
        {"KEY":"TITLE_MAKE_GUILD_WEAPON_REWARD","ENGLISH":"Chest made"},
        {"KEY":"TITLE_SUPPORT_GUILD_WEAPON_REWARD","ENGLISH":"Chest supported"},
        {"KEY":"DESC_GUILD_WEAPON_REWARD","ENGLISH":"Open it when it is ready."}])js");
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Guild_Weapon_GridItem::kTemplateName, assets::eAssetType::Template},
                                             {UI_Reward_Wealth_GridItem::kTemplateName, assets::eAssetType::Template}};
    // Ranks count from 1 up to and including kRankCount. The one BuildTemplate function is
    // registered under a separate name for each rank, and each name also needs its own bundle
    // entry.
    for (int nRank = 1; nRank <= UI_Equipment_WeaponGridItem::kRankCount; ++nRank) {
      const std::string strName = UI_Equipment_WeaponGridItem::TemplateName(nRank);
      assets::AssetRegistry::RegisterTemplate(strName, &UI_Equipment_WeaponGridItem::BuildTemplate);
      listUI.push_back({strName, assets::eAssetType::Template});
    }
    // The popups are listed under the text of their enum value, so the asset name follows from
    // eUIType and is not typed a second time.
    for (const eUIType eType : {eUIType::Pf_Ui_Guild_Weapon_Popup, eUIType::Pf_Ui_Guild_Weapon_Refresh_Popup,
                                eUIType::Pf_Ui_Guild_Weapon_Reward_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    // The manifest names the two bundles that are then filled below; the names in both places have
    // to match.
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text}});
    UIManager::Instance()->bQueueMessage = false;
  }
  // Makes the popup, runs one frame and then looks it up by type. The result is null when the
  // popup did not load or its object lacks the component, so the tests assert on it before use.
  UI_Guild_Weapon_Main* OpenWeapons() {
    m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Weapon_Popup, nullptr, false);
    Frames(1);
    stUIStatus status;
    GameObject* pObject =
        m_pUI->GetLoadUI(eUIType::Pf_Ui_Guild_Weapon_Popup, status) ? status.UI_OBJECT.Get() : nullptr;
    return pObject ? pObject->GetComponent<UI_Guild_Weapon_Main>() : nullptr;
  }
  // The statuses in row order. Comparing the whole vector checks the number of rows, their order
  // and their state at once, and a missing row fails the comparison instead of being indexed.
  static std::vector<Grid> Statuses(const UI_Guild_Weapon_Page& page) {
    std::vector<Grid> list;
    for (const auto& hRow : page.LIST_GRID_ITEM()) list.push_back(hRow->GRID_STATUS());
    return list;
  }
  // The deferred popups queued so far: their screens and first parameters.
  const UIManager::stAddMakeUIData* LastQueued() const {
    // The last entry, or null for an empty queue. The pointer leads into the queue itself, so the
    // tests call this anew after each step and copy ARR_DATA before they make another screen.
    return m_pUI->ADD_MAKE_UI_DATA().empty() ? nullptr : &m_pUI->ADD_MAKE_UI_DATA().back();
  }
  // Counts in the server's database, not in the client's copy, so a change here proves that the
  // server itself granted or charged the item.
  double ServerCount(const std::string& strKey) const {
    return m_pServer->DATABASE()->GetManager<ItemInstanceManager>()->GetItemCount(strKey);
  }
  // A button that is missing counts as not usable, just like one that is disabled.
  static bool Usable(const engine::Handle<ui::Button>& hButton) { return hButton && hButton->IsInteractable(); }
};

// The offer a raw member can select: the first index of its member form's offer list.
int32_t FirstOffer(const json::NodePtr& answer) {
  // Each level of the answer may be absent, so each step passes null on. An answer without offers
  // ends as -1, which the first test catches with its ASSERT_GE.
  const json::NodePtr member = answer ? answer->Get("SELF_MEMBER") : nullptr;
  const json::NodePtr chest = member ? member->Get("CHEST_DATA") : nullptr;
  const json::NodePtr list = chest ? chest->Get("ITEM_LIST") : nullptr;
  return list && list->IsArray() && !list->Elements().empty() ? list->Elements().front()->AsInt() : -1;
}

// Follows one chest through its life: made by a raw member, supported by the player on the support
// page, then opened once by each of the two. A second raw member's chest stays in the list
// throughout, as a contrast to the first.
TEST_F(GuildWeaponScreenTest, AnotherMembersChestIsSupportedThenOpenedByBothOnce) {
  FoundOwnGuild("Smiths");
  GuildRawPlayer maker(m_Community.Address(), 7701, R"({"NICK_NAME":"Kit","ACCOUNT_LEVEL":5})");
  ASSERT_TRUE(maker.m_bReady);
  const json::NodePtr joined =
      maker.Ask(kWeaponJoin, R"({"GUILD_ID":)" + std::to_string(OwnGuild()->UNIQUE_ID()) + "}");
  ASSERT_EQ(GuildRawPlayer::Result(joined), 0);
  // The join answer already holds the new member's offers, so no further request is needed to find
  // one.
  const int32_t nOffer = FirstOffer(joined);
  ASSERT_GE(nOffer, 0);
  // INDEX carries the value found in the offer list, not a position in that list. The same value
  // later names the weapon in OfferedWeapon and comes back as W_INDEX.
  const json::NodePtr made = maker.Ask(kWeaponSelect, R"({"INDEX":)" + std::to_string(nOffer) + "}");
  ASSERT_EQ(GuildRawPlayer::Result(made), 0);
  // The community server tells the other members of the new chest.
  ASSERT_TRUE(PumpUntil([this] { return OwnGuild() && !OwnGuild()->DIC_GUILD_CHEST().Empty(); }));
  // The dictionary is keyed by chest id. One chest has been made so far, so its first entry is the
  // maker's.
  const int64_t lChest = OwnGuild()->DIC_GUILD_CHEST().begin()->first;

  UI_Guild_Weapon_Main* pMain = OpenWeapons();
  ASSERT_NE(pMain, nullptr);
  // PAGE returns a base type, hence the cast below; it yields null if the tab holds another kind
  // of page, and the assertion stops the test there.
  pMain->OnClickTab(UI_Guild_Weapon_Main::kSupportTab);
  Frames(1);
  auto* pSupport = dynamic_cast<UI_Guild_Weapon_SupportPage*>(pMain->PAGE(UI_Guild_Weapon_Main::kSupportTab));
  ASSERT_NE(pSupport, nullptr);
  ASSERT_TRUE(pSupport->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(pMain->PAGE(UI_Guild_Weapon_Main::kRequestTab)->GetGameObject()->ActiveSelf());
  ASSERT_EQ(Statuses(*pSupport), std::vector<Grid>{Grid::SUPPORT});
  // A plain pointer to the row for this stage of the test; it is fetched again after the clock has
  // been moved and the page refreshed.
  UI_Guild_Weapon_GridItem* pRow = pSupport->LIST_GRID_ITEM()[0].Get();
  EXPECT_EQ(pRow->m_OwnerLabel->Text(), "Kit");
  EXPECT_EQ(pRow->m_SupporterLabel->Text(), "-");
  EXPECT_TRUE(Usable(pRow->m_SupportButton));
  ASSERT_NE(pRow->WEAPON_CELL(), nullptr) << "the offered weapon's cell";
  EXPECT_EQ(pSupport->m_SupportTimeLabel->Text(), "Support now");
  // Kept from before the support, so the later check can show that the count changed without
  // knowing the limit set by the tables.
  const std::string strLimit = pSupport->m_DailyTouchCountLabel->Text();

  ASSERT_TRUE(Click(*pRow->GetGameObject(), "Btn_Support"));
  // The answer has to be handled first: it is what queues the popup and changes the row checked
  // below.
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_CHEST_SUPPORT));
  ASSERT_NE(LastQueued(), nullptr);
  EXPECT_EQ(LastQueued()->UI_TYPE, eUIType::Pf_Ui_Guild_Weapon_Reward_Popup);
  // The parameter is stored as an int32_t. std::any_cast needs the exact stored type and throws
  // for the enum, so the enum is converted for the comparison instead.
  EXPECT_EQ(std::any_cast<int32_t>(LastQueued()->ARR_DATA[0]),
            static_cast<int32_t>(eWeaponRewardPopupMode::SUPPORT_WEAPON));
  // Supported by the player: still listed, waiting; the cool-down shows and the count drops.
  ASSERT_EQ(Statuses(*pSupport), std::vector<Grid>{Grid::WAIT});
  EXPECT_NE(pSupport->m_SupportTimeLabel->Text(), "Support now");
  EXPECT_NE(pSupport->m_DailyTouchCountLabel->Text(), strLimit);

  // A second member's chest, still running, cannot be supported during the player's cool-down.
  GuildRawPlayer second(m_Community.Address(), 7702, R"({"NICK_NAME":"Lu","ACCOUNT_LEVEL":5})");
  ASSERT_TRUE(second.m_bReady);
  const json::NodePtr joined2 =
      second.Ask(kWeaponJoin, R"({"GUILD_ID":)" + std::to_string(OwnGuild()->UNIQUE_ID()) + "}");
  ASSERT_EQ(
      GuildRawPlayer::Result(second.Ask(kWeaponSelect, R"({"INDEX":)" + std::to_string(FirstOffer(joined2)) + "}")), 0);
  // The client hears of the second chest from the server, so the test pumps until both are in the
  // model and only then refreshes the page.
  ASSERT_TRUE(PumpUntil([this] { return OwnGuild()->DIC_GUILD_CHEST().Size() == 2; }));
  pSupport->Refresh();
  ASSERT_EQ(Statuses(*pSupport), (std::vector<Grid>{Grid::WAIT, Grid::SUPPORT}));
  // The cool-down acts on the button, not on the status: the row still says SUPPORT while its
  // button is disabled.
  EXPECT_FALSE(Usable(pSupport->LIST_GRID_ITEM()[1]->m_SupportButton));
  EXPECT_EQ(pSupport->LIST_GRID_ITEM()[1]->m_OwnerLabel->Text(), "Lu");

  // Its time over: receivable until the reward time has passed too.
  const GuildChestPublicData& rules = GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA();
  const int64_t lEnd = OwnGuild()->GetChestData(lChest)->END_TICKS();
  // REWARD_TIME is in minutes and END_TICKS in ticks. Were it 60, the clock would stand
  // 36,000,000,000 ticks and one more after the end, the first tick beyond the reward time.
  SetNow(lEnd + static_cast<int64_t>(rules.REWARD_TIME) * kWeaponMinute + 1);
  pSupport->Refresh();
  // The status stays RECV after the reward time; what tells the player that it is too late is the
  // disabled button checked next.
  ASSERT_EQ(Statuses(*pSupport), (std::vector<Grid>{Grid::RECV, Grid::SUPPORT}));
  EXPECT_FALSE(Usable(pSupport->LIST_GRID_ITEM()[0]->m_RecvButton)) << "past the reward time";
  // The clock goes back to the exact end tick, which shows that the end itself already counts as
  // receivable.
  SetNow(lEnd);
  pSupport->Refresh();
  pRow = pSupport->LIST_GRID_ITEM()[0].Get();
  EXPECT_TRUE(Usable(pRow->m_RecvButton));

  const std::string strWeapon = UI_Guild_Weapon_Page::OfferedWeapon(nOffer)->DATA_KEY;
  // The check is made against this earlier count, so it holds whatever number of the weapon the
  // player already had.
  const double dBefore = ServerCount(strWeapon);
  ASSERT_TRUE(Click(*pRow->GetGameObject(), "Btn_Receive"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_CHEST_OPEN));
  EXPECT_EQ(ServerCount(strWeapon), dBefore + 1);
  ASSERT_NE(LastQueued(), nullptr);
  EXPECT_EQ(LastQueued()->UI_TYPE, eUIType::Pf_Ui_Reward_ResultPopup);
  // For this popup the first parameter is the reward array, while for the weapon reward popup
  // above it is the mode.
  const auto arrReward = std::any_cast<json::NodePtr>(LastQueued()->ARR_DATA[0]);
  ASSERT_TRUE(arrReward && arrReward->IsArray());
  EXPECT_EQ(arrReward->Size(), 1u);
  EXPECT_EQ(Statuses(*pSupport), std::vector<Grid>{Grid::SUPPORT}) << "received: no longer listed";

  // The maker opens its own; a second open of either answers INVALID_CHEST_OPEN.
  const std::string strChest = R"({"CHEST_ID":)" + std::to_string(lChest) + "}";
  // The player's opening did not use up the chest for its maker: each of the two has one opening.
  const json::NodePtr opened = maker.Ask(kWeaponOpen, strChest);
  EXPECT_EQ(GuildRawPlayer::Result(opened), 0);
  ASSERT_TRUE(opened && opened->Get("W_INDEX"));
  EXPECT_EQ(opened->Get("W_INDEX")->AsInt(), nOffer);
  EXPECT_EQ(GuildRawPlayer::Result(maker.Ask(kWeaponOpen, strChest)), 1016);
  // Starts as SUCCESS so that a callback that never runs fails the comparison with 1016.
  ePacketResult eAgain = ePacketResult::SUCCESS;
  // Sent straight through the network manager because the row, and with it the button, is gone.
  // The callback writes to a local by reference, so the answer is settled before the test ends.
  ClientNetworkManager::Instance()->SendGuildChestOpen(
      lChest, [&](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) { eAgain = eResult; });
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_CHEST_OPEN));
  EXPECT_EQ(static_cast<int>(eAgain), 1016);
  EXPECT_EQ(ServerCount(strWeapon), dBefore + 1) << "the weapon came once";
}

// Runs through the request page in the order a player meets it: select an offer, see the reward
// popup, wait for the cool-down, then refresh for free and for a price. Later steps count on the
// refreshes used by earlier ones, so their order matters.
TEST_F(GuildWeaponScreenTest, ThePlayersOffersAndChestsAndTheRefreshes) {
  FoundOwnGuild("Smiths");
  UI_Guild_Weapon_Main* pMain = OpenWeapons();
  ASSERT_NE(pMain, nullptr);
  auto* pRequest = dynamic_cast<UI_Guild_Weapon_RequestPage*>(pMain->PAGE(UI_Guild_Weapon_Main::kRequestTab));
  ASSERT_NE(pRequest, nullptr);
  const GuildChestPublicData& rules = GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA();
  // The guild's experience picks its level row. If there is none, the bonus counts as 0.
  const GuildTemplateData* pLevel = GuildTemplateManager::Instance()->GetGuildTemplateData(OwnGuild()->GUILD_EXP());
  // The daily limit is the common count plus the level's bonus. With 3 and 1 the label reads "4/4"
  // now and "3/4" after the select.
  const int32_t nLimit = rules.DAILY_OPEN_COUNT + (pLevel ? pLevel->ADD_DAILY_OPEN_COUNT : 0);
  EXPECT_EQ(pRequest->m_DailyOpenCountLabel->Text(), std::to_string(nLimit) + "/" + std::to_string(nLimit));
  const size_t nOffers = Own()->CHEST_DATA().LIST_ITEM().size();
  ASSERT_GT(nOffers, 0u);
  ASSERT_EQ(pRequest->LIST_GRID_ITEM().size(), nOffers);
  ASSERT_EQ(Statuses(*pRequest), std::vector<Grid>(nOffers, Grid::SELECT));
  UI_Guild_Weapon_GridItem* pOffer = pRequest->LIST_GRID_ITEM()[0].Get();
  EXPECT_TRUE(Usable(pOffer->m_SelectButton));
  EXPECT_EQ(pOffer->m_TimeLabel->Text(), "") << "no cool-down: no time, never a negative one";

  // A select whose answer names no member points queues the reward popup without rows.
  ASSERT_TRUE(Click(*pOffer->GetGameObject(), "Btn_Select"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_CHEST_SELECT));
  ASSERT_NE(LastQueued(), nullptr);
  EXPECT_EQ(LastQueued()->UI_TYPE, eUIType::Pf_Ui_Guild_Weapon_Reward_Popup);
  // Made as the screen framework makes a queued popup: the first two parameters to SetMode.
  const std::vector<std::any> arrParam = LastQueued()->ARR_DATA;
  // Checked before the two elements are read by index, since operator[] on a vector does not check
  // its range.
  ASSERT_EQ(arrParam.size(), 2u);
  stUIStatus status;
  m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Weapon_Reward_Popup, nullptr, false);
  Frames(1);
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Guild_Weapon_Reward_Popup, status));
  auto* pReward = status.UI_OBJECT->GetComponent<UI_Guild_WeaponReward_Popup>();
  ASSERT_NE(pReward, nullptr);
  pReward->SetMode(std::any_cast<int32_t>(arrParam[0]), std::any_cast<json::NodePtr>(arrParam[1]));
  EXPECT_EQ(pReward->WEAPON_REWARD_POPUP_MODE(), eWeaponRewardPopupMode::MAKE_WEAPON);
  EXPECT_EQ(pReward->m_TitleLabel->Text(), "Chest made");
  EXPECT_EQ(pReward->m_DescLabel->Text(), "Open it when it is ready.");
  EXPECT_TRUE(pReward->LIST_GRID_ITEM().empty());
  // The same popup object is given a mode without a title, so the text of the earlier mode has to
  // be cleared and not merely left unset.
  pReward->SetMode(7, nullptr);
  EXPECT_EQ(pReward->m_TitleLabel->Text(), "") << "no title for another mode";
  pReward->OnClickExit();
  Frames(1);

  // The new chest waits first; the remaining offers wait for the select cool-down.
  EXPECT_EQ(pRequest->m_DailyOpenCountLabel->Text(), std::to_string(nLimit - 1) + "/" + std::to_string(nLimit));
  // The number of rows is unchanged because the chest takes the place of the selected offer: three
  // offers become one chest and two offers.
  ASSERT_EQ(pRequest->LIST_GRID_ITEM().size(), nOffers);
  EXPECT_EQ(pRequest->LIST_GRID_ITEM()[0]->GRID_STATUS(), Grid::WAIT);
  // Row 0 is now the chest, so the first remaining offer is row 1; the tables have to supply at
  // least two offers for it to exist.
  pOffer = pRequest->LIST_GRID_ITEM()[1].Get();
  EXPECT_FALSE(Usable(pOffer->m_SelectButton));
  EXPECT_FALSE(pOffer->m_TimeLabel->Text().empty());
  EXPECT_EQ(pOffer->m_TimeLabel->Text().find('-'), std::string::npos);
  // The clock is set to the exact tick at which the cool-down ends. Refresh is not called here:
  // the frames alone have to bring the row up to date.
  SetNow(Own()->CHEST_DATA().END_SELECT_TICKS());
  Frames(12);
  EXPECT_TRUE(Usable(pRequest->LIST_GRID_ITEM()[1]->m_SelectButton)) << "the row's own second refreshed it";

  // A chest whose entry index names no weapon gets no row.
  const json::stParseResult stray =
      json::Parse(R"({"ID":)" + std::to_string(OwnGuild()->UNIQUE_ID()) + R"(,"CHEST":[{"ID":99,"USER_ID":)" +
                  std::to_string(kWeaponUser) + R"(,"SELECT_INDEX":99,"END_TICKS":1}]})");
  // The update goes into the client's model directly, so the server knows nothing of chest 99.
  Model().ParseGuildUpdate(stray.m_Node, false);
  // Shows that the model did take the chest, so the row count below tests the page and not the
  // parser.
  ASSERT_NE(OwnGuild()->GetChestData(99), nullptr);
  pRequest->Refresh();
  EXPECT_EQ(pRequest->LIST_GRID_ITEM().size(), nOffers);

  // The free refresh, then the paid popup while it cools down.
  ASSERT_TRUE(Click(*pRequest->GetGameObject(), "Btn_Refresh"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_CHEST_REFRESH));
  EXPECT_GT(Own()->CHEST_DATA().END_REFRESH_TICKS(), m_lClock.load());
  EXPECT_NE(pRequest->m_RefreshTimeLabel->Text(), "Free now");
  ASSERT_TRUE(Click(*pRequest->GetGameObject(), "Btn_Refresh"));
  // The second click sends nothing while the cool-down runs; it opens the popup instead.
  EXPECT_FALSE(Pending(ePacketMessageType::GUILD_CHEST_REFRESH));
  Frames(1);
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Guild_Weapon_Refresh_Popup, status));
  auto* pPaid = status.UI_OBJECT->GetComponent<UI_Guild_Weapon_Refresh_Main>();
  ASSERT_NE(pPaid, nullptr);
  // The free refresh counts towards the daily number too, so one is already gone when the paid
  // popup first opens.
  const std::string strLeft =
      std::to_string(rules.DAILY_REFRESH_COUNT - 1) + "/" + std::to_string(rules.DAILY_REFRESH_COUNT);
  EXPECT_EQ(pPaid->m_RefreshCountLabel->Text(), strLeft);
  EXPECT_FALSE(Usable(pPaid->m_RefreshButton)) << "the cost is short";
  EXPECT_EQ(pPaid->m_CostLabel->GetColor(), VornaGlobal::GetFailedColor());
  auto* pClientItems = UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>();
  // The cost is added on both sides: the popup enables its button from the client's items, and the
  // server charges its own. With the client's alone the button would work but the server would
  // hold nothing to charge.
  ASSERT_TRUE(pClientItems->IncreaseItem(rules.FORCE_REFRESH_REQUIRE_TKEY, rules.FORCE_REFRESH_REQUIRE_COUNT));
  ASSERT_TRUE(m_pServer->DATABASE()->GetManager<ItemInstanceManager>()->IncreaseItem(
      rules.FORCE_REFRESH_REQUIRE_TKEY, rules.FORCE_REFRESH_REQUIRE_COUNT));
  pPaid->Refresh();
  EXPECT_TRUE(Usable(pPaid->m_RefreshButton));
  EXPECT_EQ(pPaid->m_CostLabel->GetColor(), VornaGlobal::GetSuccessColor());
  ASSERT_TRUE(Click(*pPaid->GetGameObject(), "Btn_Refresh"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_CHEST_REFRESH));
  // Closed may mean no longer loaded, without an object, or with an object that is being
  // destroyed; the popup counts as open only if none of these holds.
  EXPECT_FALSE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Guild_Weapon_Refresh_Popup, status) && status.UI_OBJECT &&
               !status.UI_OBJECT->IsDestroying())
      << "closed on the answer";
  EXPECT_EQ(ServerCount(rules.FORCE_REFRESH_REQUIRE_TKEY), 0) << "paid";

  // The daily count used up: disabled though the cost is held.
  ASSERT_TRUE(pClientItems->IncreaseItem(rules.FORCE_REFRESH_REQUIRE_TKEY, rules.FORCE_REFRESH_REQUIRE_COUNT * 2));
  m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Weapon_Refresh_Popup, nullptr, false);
  Frames(1);
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Guild_Weapon_Refresh_Popup, status));
  // The earlier pointer belonged to the popup that has closed, so it is replaced before any use.
  pPaid = status.UI_OBJECT->GetComponent<UI_Guild_Weapon_Refresh_Main>();
  ASSERT_NE(pPaid, nullptr);
  // One free and one paid refresh leave 0, which needs a DAILY_REFRESH_COUNT of 2 in the tables.
  EXPECT_EQ(pPaid->m_RefreshCountLabel->Text(), "0/" + std::to_string(rules.DAILY_REFRESH_COUNT));
  EXPECT_FALSE(Usable(pPaid->m_RefreshButton));
}

}  // namespace
