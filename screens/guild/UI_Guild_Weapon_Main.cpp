/*
 * Builds and drives the guild weapon popup: one tab with the player's own chests and weapon
 * offers, one with other members' chests to support, plus the paid refresh and reward popups. A
 * page's Refresh reads the guild model, gives its old rows back to the pool and fills new ones
 * from the loot table. A row then redraws itself once a second and turns a press into a request,
 * whose answer refreshes the page and on success queues a popup. Rows keep a chest's id and
 * answers keep handles, since both can outlive the chest, row or page they refer to.
 */
#include "screens/guild/UI_Guild_Weapon_Main.h"

#include <algorithm>
#include <any>
#include <array>
#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "screens/growth/UI_EquipmentWeapon.h"
#include "screens/guild/GuildEmblem.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::Localised;
using widget_util::SetText;

constexpr float kWeaponRowWidth = 880;
constexpr float kWeaponRowHeight = 260;

// Null when there is no UI manager, so callers test the result before using it.
UIManager* WeaponUI() { return UIManager::HasInstance() ? UIManager::Instance() : nullptr; }

ClientNetworkManager* WeaponNetwork() {
  return ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance() : nullptr;
}

// Answer handlers call this on their failure paths too; an answer that skipped it would leave the
// loading indicator up.
void WeaponHideLoading() {
  if (UIManager* pUI = WeaponUI()) pUI->HideMiniLoading();
}

// The enum value's own name is the key into the string table.
std::string WeaponKeyText(eVornaString eKey) { return Localised(std::string(ToString(eKey))); }

// A daily chest counter counts only on the day it was counted.
int32_t WeaponTodayCount(int32_t nCount, int64_t lCountDateTicks) {
  // The stored counter is not reset at midnight but ignored once its date differs: a count of 3
  // stamped yesterday reads as 0 today. Without a time manager today is 0, so a counter with a
  // real date reads as 0 as well.
  const int64_t lToday = VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->TODAY_DATE_TICKS() : 0;
  return lCountDateTicks == lToday ? nCount : 0;
}

// The guild's level is not looked up directly: its experience selects the row. The result may be
// null, and both pages then add no level bonus.
const GuildTemplateData* WeaponLevelRow(const GuildInstanceData& guild) {
  return GuildTemplateManager::Instance()->GetGuildTemplateData(guild.GUILD_EXP());
}

// Clamped at zero, so a deadline that has already passed shows as no time left rather than a
// negative duration.
std::string WeaponRemainText(int64_t lTicks) { return VornaGlobal::ConvertVornaTime(std::max<int64_t>(lTicks, 0), 3); }

// A cool-down's label: the free text once it has passed, else the time left.
std::string WeaponCoolDownText(int64_t lEndTicks, eVornaString eFreeKey) {
  // The end instant itself counts as passed: with an end of 1000, a server time of 999 leaves 1
  // and shows the time, while 1000 leaves 0 and shows the free text. The click handler and the
  // support button draw the line at the same place.
  const int64_t lLeft = lEndTicks - guild_screen::ServerNow();
  return lLeft < 1 ? WeaponKeyText(eFreeKey) : VornaGlobal::ConvertVornaTime(lLeft, 3);
}

// Gives a dash when there is no guild or it returns no member for the id, so a row can pass a
// supporter id without first testing whether anybody has supported the chest.
std::string WeaponNickName(const GuildInstanceData* pGuild, int64_t lUserID) {
  const GuildMemberInstanceData* pMember = pGuild ? pGuild->GetGuildMember(lUserID) : nullptr;
  return pMember ? VornaGlobal::MarkupSafeName(pMember->ACCOUNT_DATA().NICKNAME()) : std::string("-");
}

// The string-table key of a weapon's kind, the enum's name.
std::string WeaponKindKey(eItemType eType) {
  // The position in this table is the distance from ITEM_TYPE_CROW_WEAPON in eItemType, so the
  // names must stay in the enum's order without gaps. A kind inserted in the enum needs its name
  // at the same place here, or the later kinds would show their neighbour's text.
  static constexpr std::array<const char*, 21> kNames = {
      "ITEM_TYPE_CROW_WEAPON",        "ITEM_TYPE_RACHEL_WEAPON",       "ITEM_TYPE_HARACE_WEAPON",
      "ITEM_TYPE_RAUL_WEAPON",        "ITEM_TYPE_EMILY_WEAPON",        "ITEM_TYPE_JULIA_WEAPON",
      "ITEM_TYPE_DINGA_WEAPON",       "ITEM_TYPE_GOD_G_WEAPON",        "ITEM_TYPE_ZOMBIE_GIRL_WEAPON",
      "ITEM_TYPE_DARK_KNIGHT_WEAPON", "ITEM_TYPE_DARK_STALKER_WEAPON", "ITEM_TYPE_DARK_SAMURAI_WEAPON",
      "ITEM_TYPE_DARK_MUMMY_WEAPON",  "ITEM_TYPE_TOLVANE_WEAPON",      "ITEM_TYPE_RUSKEL_WEAPON",
      "ITEM_TYPE_IMBREL_WEAPON",      "ITEM_TYPE_CORVIK_WEAPON",       "ITEM_TYPE_FENWYN_WEAPON",
      "ITEM_TYPE_QUESSA_WEAPON",      "ITEM_TYPE_BRANN_WEAPON",        "ITEM_TYPE_VARNOK_WEAPON"};
  // The second value after ITEM_TYPE_CROW_WEAPON gives 2 and so "ITEM_TYPE_HARACE_WEAPON". A type
  // before the first weapon gives a negative number and one past the table gives 21 or more; both
  // end in an empty key.
  const int32_t nAt = static_cast<int32_t>(eType) - static_cast<int32_t>(eItemType::ITEM_TYPE_CROW_WEAPON);
  return nAt >= 0 && nAt < static_cast<int32_t>(kNames.size()) ? kNames[static_cast<size_t>(nAt)] : "";
}

// A scroll view whose grid holds the page's rows.
engine::GameObject* AddWeaponGrid(engine::GameObject& parent, float fCellWidth, float fCellHeight) {
  // The grid, not the scroll object, is returned, because rows are parented to it and the scroll
  // view moves it as its content.
  engine::GameObject* pScroll = template_build::AddImage(parent, "Scroll");
  auto* pScrollRect = pScroll->AddComponent<ui::ScrollRect>();
  engine::GameObject* pGrid = AddChild(*pScroll, "Grid");
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  pLayout->SetCellSize({fCellWidth, fCellHeight});
  pLayout->SetSpacing(10);
  pScrollRect->SetContent(pGrid->GetTransform());
  return pGrid;
}

void QueueWeaponPopup(eUIType eType, std::vector<std::any> arrParam) {
  if (UIManager* pUI = WeaponUI()) pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eType, std::move(arrParam));
}

// Null when the answer has no object body, so whatever shows the rewards has to accept a null
// array.
json::NodePtr WeaponAnswerRewards(const json::NodePtr& body) {
  return body && body->IsObject() ? ClientBodyProcess::GetArrayData1(body) : nullptr;
}

}  // namespace

// ---- Pages ----

const stItemPackageInfo* UI_Guild_Weapon_Page::OfferedWeapon(int32_t nIndex) {
  // Goes from the chest rules' package key to the package and from there to the entry under this
  // index. Null when a manager, the package or the entry is missing; _AddGridItem takes that null
  // and adds no row. The entry belongs to the package, and a row keeps only a plain pointer to it
  // until Clear.
  if (!RewardPackageManager::HasInstance() || !GuildTemplateManager::HasInstance()) return nullptr;
  const ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(
      GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA().ITEM_LIST_PACKAGE_TKEY);
  if (!pPackage) return nullptr;
  const auto it = pPackage->DIC_TOTAL_PACKAGE_INFO().find(nIndex);
  return it != pPackage->DIC_TOTAL_PACKAGE_INFO().end() ? it->second : nullptr;
}

// Fetched once for the page's lifetime. Slot n holds the cell template numbered n + 1, the shift
// that _AddGridItem undoes when it turns an item's rank into a slot.
void UI_Guild_Weapon_Page::Awake() {
  UIManager* pUI = WeaponUI();
  if (!pUI) return;
  m_GridItemTemplate = pUI->GetUIPrefab(UI_Guild_Weapon_GridItem::kTemplateName);
  for (int n = 0; n < kCellTemplateCount; ++n)
    m_arrWeaponCellTemplate[static_cast<size_t>(n)] =
        pUI->GetUIPrefab(UI_Equipment_WeaponGridItem::TemplateName(n + 1));
}

void UI_Guild_Weapon_Page::OnDestroy() { _ClearGridItem(); }

// A row is cleared before it goes back to the pool, so that its next user does not inherit the old
// weapon, chest or page. Rows already destroyed are skipped through their handles, and the list
// ends up empty either way.
void UI_Guild_Weapon_Page::_ClearGridItem() {
  for (const auto& hRow : m_listGridItem) {
    UI_Guild_Weapon_GridItem* pRow = hRow.Get();
    if (!pRow) continue;
    pRow->Clear();
    if (GameObjectPoolManager::HasInstance()) GameObjectPoolManager::Instance()->ReleasePoolData(pRow->SelfObject());
  }
  m_listGridItem.clear();
}

// Adds one row at the end of the grid: an offer when pChest is null, otherwise a chest. The row
// gets all its data before Run, because Run draws it at once.
void UI_Guild_Weapon_Page::_AddGridItem(const stItemPackageInfo* pWeapon, const GuildChestInstanceData* pChest) {
  engine::Prefab* pTemplate = m_GridItemTemplate.Get();
  engine::GameObject* pParent = m_gridLayoutTransform.Get();
  // A chest or an offer that names no entry of the loot table has nothing to show.
  if (!pWeapon || !pTemplate || !pParent) return;
  engine::GameObject* pObject = GameObjectPoolManager::Instance()->GetPoolData(pTemplate, true);
  auto* pRow = pObject ? pObject->GetComponent<UI_Guild_Weapon_GridItem>() : nullptr;
  if (!pRow) return;
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(pWeapon->DATA_KEY);
  // Stays null when the loot entry names no known item; the row's Refresh then returns before
  // drawing anything.
  engine::Prefab* pCellTemplate = nullptr;
  if (pItem) {
    // Ranks count from 1 and slots from 0: rank 1 takes slot 0 and rank 3 slot 2. A rank of 0 is
    // raised to slot 0, and one beyond the last template uses the last slot.
    const int nAt = std::clamp(pItem->RANK() - 1, 0, kCellTemplateCount - 1);
    pCellTemplate = m_arrWeaponCellTemplate[static_cast<size_t>(nAt)].Get();
  }
  pObject->GetTransform()->SetParent(pParent->GetTransform(), false);
  pRow->WEAPON_CELL_TEMPLATE(pCellTemplate);
  pRow->ITEM_PACKAGE_INFO(pWeapon);
  pRow->CHEST_INSTANCE_DATA(pChest);
  pRow->PARENT_HANDLER(this);
  m_listGridItem.emplace_back(pRow);
  // Comes last, since it refreshes the row immediately and starts its one-second routine.
  pRow->Run();
}

// Draws the page each time it is shown, then starts the clock that OnDisable stops, so the routine
// runs only while the page is enabled.
void UI_Guild_Weapon_RequestPage::OnEnable() {
  Refresh();
  m_TimeRoutine = StartRoutine(_RefreshTimeRoutine());
}

void UI_Guild_Weapon_RequestPage::OnDisable() {
  if (m_TimeRoutine) StopRoutine(m_TimeRoutine);
  m_TimeRoutine = {};
}

engine::Routine UI_Guild_Weapon_RequestPage::_RefreshTimeRoutine() {
  // The own member is looked up again on each round instead of being held across the wait, as an
  // answer may change the guild model in between. Only the label is updated here; the rows run
  // clocks of their own.
  for (;;) {
    if (const GuildMemberInstanceData* pOwn = guild_screen::OwnMember()) {
      SetText(m_RefreshTimeLabel,
              WeaponCoolDownText(pOwn->CHEST_DATA().END_REFRESH_TICKS(), eVornaString::STRING_FREE_LIST_INIT));
    }
    co_await engine::WaitRealSeconds{1};
  }
}

// Rebuilds the whole page from the guild model. Without a member, guild or rules it returns before
// _ClearGridItem, so the rows already shown stay as they are.
void UI_Guild_Weapon_RequestPage::Refresh() {
  const GuildMemberInstanceData* pOwn = guild_screen::OwnMember();
  const GuildInstanceData* pGuild = guild_screen::OwnGuild();
  if (!pOwn || !pOwn->HasGuild() || !pGuild || !GuildTemplateManager::HasInstance()) return;
  const GuildMemberChestData& own = pOwn->CHEST_DATA();
  const GuildTemplateData* pLevel = WeaponLevelRow(*pGuild);
  // The daily limit is the rules' base count plus the guild level's bonus. With a base of 3, a
  // bonus of 2 and 1 opened today, the label reads "4/5": what is left, then the limit.
  const int32_t nLimit = (pLevel ? pLevel->ADD_DAILY_OPEN_COUNT : 0) +
                         GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA().DAILY_OPEN_COUNT;
  const int32_t nUsed = WeaponTodayCount(own.DAILY_OPEN_COUNT(), own.DAILY_CHEST_DATE_TICKS());
  SetText(m_DailyOpenCountLabel, std::to_string(nLimit - nUsed) + "/" + std::to_string(nLimit));
  SetText(m_RefreshTimeLabel, WeaponCoolDownText(own.END_REFRESH_TICKS(), eVornaString::STRING_FREE_LIST_INIT));
  _ClearGridItem();
  // Sorts the chests into display order: ready to open first, then supported and still waiting,
  // then not yet supported. The pointers are used only within this call, as each row stores just
  // the chest's id.
  std::vector<const GuildChestInstanceData*> arrGroup[3];
  for (const auto& [lChestID, pChest] : pGuild->DIC_GUILD_CHEST()) {
    // Leaves the player's own chests whose owner reward has not been collected yet.
    if (!pChest || pChest->USER_ID() != pOwn->UNIQUE_ID() || pChest->SELF_USER_RECV()) continue;
    arrGroup[pChest->IsRewardMode() ? 0 : pChest->TOUCH_USER_ID() != 0 ? 1 : 2].push_back(pChest.get());
  }
  for (const auto& listChest : arrGroup) {
    for (const GuildChestInstanceData* pChest : listChest) _AddGridItem(OfferedWeapon(pChest->SELECT_INDEX()), pChest);
  }
  // Offers follow the chests. The null chest gives the row the id 0, which is how it knows to draw
  // itself as an offer.
  for (const int32_t nIndex : own.LIST_ITEM()) _AddGridItem(OfferedWeapon(nIndex), nullptr);
}

void UI_Guild_Weapon_RequestPage::OnClickRefresh() {
  const GuildMemberInstanceData* pOwn = guild_screen::OwnMember();
  if (!pOwn) return;
  // While the free refresh is still cooling down, the press opens the paid refresh popup instead
  // of sending a request. At the end instant itself the refresh is already free, in step with the
  // label.
  if (pOwn->CHEST_DATA().END_REFRESH_TICKS() > guild_screen::ServerNow()) {
    if (UIManager* pUI = WeaponUI())
      pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Weapon_Refresh_Popup, nullptr, false);
    return;
  }
  ClientNetworkManager* pNetwork = WeaponNetwork();
  if (!pNetwork) return;
  if (UIManager* pUI = WeaponUI()) pUI->ShowMiniLoading();
  // The 0 asks for the free refresh; the paid popup sends 1 through the same call. The answer
  // holds a handle because the page may be destroyed before it arrives, and it refreshes the page
  // whatever the result, so the labels and offers follow the model.
  pNetwork->SendGuildChestRefresh(0, [hPage = engine::Handle<UI_Guild_Weapon_RequestPage>(this)](
                                         ePacketMessageType, ePacketResult, const json::NodePtr&) {
    WeaponHideLoading();
    if (UI_Guild_Weapon_RequestPage* pPage = hPage.Get()) pPage->Refresh();
  });
}

// Works like the request page: draw first, then run the clock until OnDisable stops it.
void UI_Guild_Weapon_SupportPage::OnEnable() {
  Refresh();
  m_TimeRoutine = StartRoutine(_SupportTimeRoutine());
}

void UI_Guild_Weapon_SupportPage::OnDisable() {
  if (m_TimeRoutine) StopRoutine(m_TimeRoutine);
  m_TimeRoutine = {};
}

engine::Routine UI_Guild_Weapon_SupportPage::_SupportTimeRoutine() {
  for (;;) {
    // Without an own member the label keeps its last text and the loop simply tries again a second
    // later.
    if (const GuildMemberInstanceData* pOwn = guild_screen::OwnMember()) {
      SetText(m_SupportTimeLabel,
              WeaponCoolDownText(pOwn->CHEST_DATA().END_TOUCH_TICKS(), eVornaString::STRING_FREE_WEAPON_SUPPORT));
    }
    co_await engine::WaitRealSeconds{1};
  }
}

// Lists the other members' chests that concern the player: those still open for support and those
// the player has supported without collecting the reward. As on the request page, missing data
// leaves the old rows standing.
void UI_Guild_Weapon_SupportPage::Refresh() {
  const GuildMemberInstanceData* pOwn = guild_screen::OwnMember();
  const GuildInstanceData* pGuild = guild_screen::OwnGuild();
  if (!pOwn || !pOwn->HasGuild() || !pGuild || !GuildTemplateManager::HasInstance()) return;
  const GuildMemberChestData& own = pOwn->CHEST_DATA();
  const GuildTemplateData* pLevel = WeaponLevelRow(*pGuild);
  // Counted as on the request page, but with the support limits: a base of 5, no level row and 2
  // supports today show "3/5".
  const int32_t nLimit = (pLevel ? pLevel->ADD_DAILY_TOUCH_COUNT : 0) +
                         GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA().DAILY_TOUCH_COUNT;
  const int32_t nUsed = WeaponTodayCount(own.DAILY_TOUCH_COUNT(), own.DAILY_CHEST_DATE_TICKS());
  SetText(m_DailyTouchCountLabel, std::to_string(nLimit - nUsed) + "/" + std::to_string(nLimit));
  _ClearGridItem();
  const int64_t lSelf = pOwn->UNIQUE_ID();
  // Chests ready to be opened come first, all others after them.
  std::vector<const GuildChestInstanceData*> arrGroup[2];
  for (const auto& [lChestID, pChest] : pGuild->DIC_GUILD_CHEST()) {
    if (!pChest || pChest->USER_ID() == lSelf || pChest->TOUCH_USER_RECV()) continue;
    // A chest has one supporter, and id 0 means none yet. For a player with id 7, chests with
    // supporter 0 or 7 stay in the list, while one supported by 9 is left out.
    if (pChest->TOUCH_USER_ID() != 0 && pChest->TOUCH_USER_ID() != lSelf) continue;
    arrGroup[pChest->IsRewardMode() ? 0 : 1].push_back(pChest.get());
  }
  for (const auto& listChest : arrGroup) {
    for (const GuildChestInstanceData* pChest : listChest) _AddGridItem(OfferedWeapon(pChest->SELECT_INDEX()), pChest);
  }
  SetText(m_SupportTimeLabel, WeaponCoolDownText(own.END_TOUCH_TICKS(), eVornaString::STRING_FREE_WEAPON_SUPPORT));
}

// ---- Row ----

void UI_Guild_Weapon_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Guild_Weapon_GridItem>();
  pRow->m_ItemGridPosition = AddChild(root, "ItemPosition")->GetTransform();
  pRow->m_ItemNameLabel = AddLabel(root, "Label_ItemName", "");
  pRow->m_ItemTypeLabel = AddLabel(root, "Label_ItemType", "");
  engine::GameObject* pNickName = AddChild(root, "NickName");
  pRow->m_NickNameObject = pNickName;
  pRow->m_OwnerLabel = AddLabel(*pNickName, "Label_Owner", "");
  pRow->m_SupporterLabel = AddLabel(*pNickName, "Label_Supporter", "");
  pRow->m_TimeLabel = AddLabel(root, "Label_Time", "");
  // Hands out two handles for one button: the object, which _ShowOnly switches on and off, and the
  // button component, which the refresh methods enable or disable.
  const auto button = [&](const char* szName, const char* szText, engine::Handle<engine::GameObject>& hObject) {
    engine::GameObject* pButton = AddButton(root, szName, "Label", szText);
    hObject = pButton;
    return engine::Handle<ui::Button>(pButton->GetComponent<ui::Button>());
  };
  pRow->m_SupportButton = button("Btn_Support", "Support", pRow->m_SupportObject);
  BindButton(root, "Btn_Support", pRow, &UI_Guild_Weapon_GridItem::OnClickSupport);
  pRow->m_SelectButton = button("Btn_Select", "Make", pRow->m_SelectObject);
  BindButton(root, "Btn_Select", pRow, &UI_Guild_Weapon_GridItem::OnClickSelect);
  pRow->m_RecvButton = button("Btn_Receive", "Open", pRow->m_RecvObject);
  BindButton(root, "Btn_Receive", pRow, &UI_Guild_Weapon_GridItem::OnClickOpen);
  // Waiting is only shown: nothing can be done to a chest until its time is over.
  button("Btn_Wait", "Waiting", pRow->m_WaitObject)->SetInteractable(false);
}

// Looks the chest up by id on each call, so a chest the guild has dropped gives null instead of a
// stale pointer. Null is also the answer for an offer; Refresh tells the two apart by testing the
// id for 0 first.
const GuildChestInstanceData* UI_Guild_Weapon_GridItem::CHEST_INSTANCE_DATA() const {
  if (m_lChestID == 0) return nullptr;
  const GuildInstanceData* pGuild = guild_screen::OwnGuild();
  return pGuild ? pGuild->GetChestData(m_lChestID) : nullptr;
}

// Only the id is kept, never the pointer; 0 marks the row as an offer.
void UI_Guild_Weapon_GridItem::CHEST_INSTANCE_DATA(const GuildChestInstanceData* pChest) {
  m_lChestID = pChest ? pChest->UNIQUE_ID() : 0;
}

// Called once the row's data is set. A routine left from an earlier run is stopped first, so a
// reused row never has two clocks redrawing it.
void UI_Guild_Weapon_GridItem::Run() {
  Refresh();
  if (m_Routine) StopRoutine(m_Routine);
  m_Routine = StartRoutine(_RefreshRoutine());
}

void UI_Guild_Weapon_GridItem::OnDisable() {
  if (m_Routine) StopRoutine(m_Routine);
  m_Routine = {};
}

engine::Routine UI_Guild_Weapon_GridItem::_RefreshRoutine() {
  for (;;) {
    // Waits before the first redraw because Run has just drawn the row.
    co_await engine::WaitRealSeconds{1};
    Refresh();
  }
}

// Runs once a second, so it must be cheap to repeat: the weapon cell is built on the first pass
// only, while texts, buttons and status are set anew each time. Without a cell template or item
// the row is left as it is.
void UI_Guild_Weapon_GridItem::Refresh() {
  const BaseItemTemplate* pItem =
      m_pItemPackageInfo ? ItemTemplateManager::Instance()->GetItemTemplate(m_pItemPackageInfo->DATA_KEY) : nullptr;
  engine::Prefab* pCellTemplate = m_WeaponCellTemplate.Get();
  if (!pCellTemplate || !pItem) return;
  // The cell lives until Clear drops it, so a reused row builds a new one for its new weapon. If
  // none could be made, the handle stays empty and the next pass tries again.
  if (!m_WeaponCell) {
    engine::GameObject* pCell = GameObjectPoolManager::Instance()->GetPoolData(pCellTemplate, true);
    auto* pWeapon = pCell ? pCell->GetComponent<UI_Equipment_WeaponGridItem>() : nullptr;
    if (pWeapon) {
      if (engine::Transform* pAt = m_ItemGridPosition.Get()) pCell->GetTransform()->SetParent(pAt, false);
      pWeapon->Set(pItem, false, nullptr, false, true);
      m_WeaponCell = pWeapon;
    }
  }
  SetText(m_ItemNameLabel, Localised(pItem->ITEM_NAME()));
  SetText(m_ItemTypeLabel, Localised(WeaponKindKey(pItem->ITEM_TYPE())));
  if (m_lChestID == 0) {
    _RefreshOffer();
  } else if (const GuildChestInstanceData* pChest = CHEST_INSTANCE_DATA()) {
    _RefreshChest(*pChest);
  } else {
    // Taken away by an answer since the page listed it: nothing is left to press.
    _ShowOnly({});
    SetText(m_TimeLabel, "");
  }
}

// Shows the one object given and hides the other three. An empty handle hides all four: the extra
// test for a live object keeps a missing widget from counting as a match with the empty handle.
void UI_Guild_Weapon_GridItem::_ShowOnly(const engine::Handle<engine::GameObject>& hShown) {
  for (const auto* pObject : {&m_SupportObject, &m_SelectObject, &m_RecvObject, &m_WaitObject})
    widget_util::SetActive(*pObject, pObject->Get() && pObject->Get() == hShown.Get());
}

void UI_Guild_Weapon_GridItem::_RefreshOffer() {
  widget_util::SetActive(m_NickNameObject, false);
  _ShowOnly(m_SelectObject);
  const GuildMemberInstanceData* pOwn = guild_screen::OwnMember();
  // Without an own member the end time is 0, so the time left is negative: the label shows zero
  // and the button is enabled.
  const int64_t lLeft = (pOwn ? pOwn->CHEST_DATA().END_SELECT_TICKS() : 0) - guild_screen::ServerNow();
  SetText(m_TimeLabel, WeaponRemainText(lLeft));
  // Choosing an offer has a cool-down of its own, separate from those of refreshing and
  // supporting; the button opens at the moment the time left reaches 0.
  widget_util::SetInteractable(m_SelectButton, lLeft < 1);
  m_gridStatus = eGuildWeaponGridStatus::SELECT;
}

// Picks one of three states in this order: ready to open, waiting, open for support. The order
// matters, because a finished chest usually has a supporter too and would otherwise be shown as
// waiting.
void UI_Guild_Weapon_GridItem::_RefreshChest(const GuildChestInstanceData& chest) {
  const GuildInstanceData* pGuild = guild_screen::OwnGuild();
  const GuildMemberInstanceData* pOwn = guild_screen::OwnMember();
  const int64_t lNow = guild_screen::ServerNow();
  widget_util::SetActive(m_NickNameObject, true);
  SetText(m_OwnerLabel, WeaponNickName(pGuild, chest.USER_ID()));
  SetText(m_SupporterLabel, WeaponNickName(pGuild, chest.TOUCH_USER_ID()));
  // The chest's own end time; in reward mode the collecting period is added to it, so the time
  // label counts down to whichever deadline applies.
  int64_t lDeadline = chest.END_TICKS();
  if (chest.IsRewardMode()) {
    m_gridStatus = eGuildWeaponGridStatus::RECV;
    _ShowOnly(m_RecvObject);
    const double dRewardMinutes = GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA().REWARD_TIME;
    // Turns the rules' minutes into ticks: 30 minutes become 1800 seconds' worth. The cast comes
    // last, so a fraction such as 0.5 still adds its 30 seconds.
    lDeadline += static_cast<int64_t>(dRewardMinutes * 60.0 * static_cast<double>(DateTime::kTicksPerSecond));
    widget_util::SetInteractable(m_RecvButton, lDeadline - lNow > 0);
  } else if ((pOwn && pGuild && pGuild->GetGuildMember(chest.USER_ID()) == pOwn) || chest.TOUCH_USER_ID() != 0) {
    m_gridStatus = eGuildWeaponGridStatus::WAIT;
    _ShowOnly(m_WaitObject);
  } else {
    m_gridStatus = eGuildWeaponGridStatus::SUPPORT;
    _ShowOnly(m_SupportObject);
    // Support needs both the player's support cool-down to be over and time left on the chest.
    // Since the row redraws each second, the button changes by itself when either one runs out.
    const bool bCooling = pOwn && pOwn->CHEST_DATA().END_TOUCH_TICKS() > lNow;
    widget_util::SetInteractable(m_SupportButton, !bCooling && lDeadline - lNow > 0);
  }
  SetText(m_TimeLabel, WeaponRemainText(lDeadline - lNow));
}

// Strips the row for the pool. With the cell handle empty the next Refresh builds a new cell, and
// with the parent handle empty an answer that still reaches this row refreshes no page.
void UI_Guild_Weapon_GridItem::Clear() {
  if (UI_Equipment_WeaponGridItem* pCell = m_WeaponCell.Get()) engine::Destroy(pCell->GetGameObject());
  m_WeaponCell = {};
  m_WeaponCellTemplate = {};
  m_pItemPackageInfo = nullptr;
  m_lChestID = 0;
  m_Parent = {};
}

// Turns an offer into a chest. The request carries the entry's index in the loot table, as there
// is no chest id yet.
void UI_Guild_Weapon_GridItem::OnClickSelect() {
  ClientNetworkManager* pNetwork = WeaponNetwork();
  if (!m_pItemPackageInfo || !pNetwork) return;
  if (UIManager* pUI = WeaponUI()) pUI->ShowMiniLoading();
  pNetwork->SendGuildChestSelect(
      m_pItemPackageInfo->INDEX, [hRow = engine::Handle<UI_Guild_Weapon_GridItem>(this)](
                                     ePacketMessageType, ePacketResult eResult, const json::NodePtr& body) {
        if (UI_Guild_Weapon_GridItem* pRow = hRow.Get()) {
          pRow->_OnReceivedPoints(static_cast<int32_t>(eWeaponRewardPopupMode::MAKE_WEAPON), eResult, body);
        } else {
          // With the row gone there is no page handle to go through, so only the loading indicator
          // is taken down and no reward popup is queued.
          WeaponHideLoading();
        }
      });
}

// Ignored on an offer, which has no chest id. The answer takes the same path as that of
// OnClickSelect and differs only in the mode that sets the popup's title.
void UI_Guild_Weapon_GridItem::OnClickSupport() {
  ClientNetworkManager* pNetwork = WeaponNetwork();
  if (m_lChestID == 0 || !pNetwork) return;
  if (UIManager* pUI = WeaponUI()) pUI->ShowMiniLoading();
  pNetwork->SendGuildChestSupport(
      m_lChestID, [hRow = engine::Handle<UI_Guild_Weapon_GridItem>(this)](ePacketMessageType, ePacketResult eResult,
                                                                          const json::NodePtr& body) {
        if (UI_Guild_Weapon_GridItem* pRow = hRow.Get()) {
          pRow->_OnReceivedPoints(static_cast<int32_t>(eWeaponRewardPopupMode::SUPPORT_WEAPON), eResult, body);
        } else {
          WeaponHideLoading();
        }
      });
}

// Shared end of making and supporting. The page is refreshed even after a failed request, so the
// rows show the model's current state; the popup appears only on success. After the page's refresh
// the code uses just the parameters, not the row's fields.
void UI_Guild_Weapon_GridItem::_OnReceivedPoints(int32_t nMode, ePacketResult eResult, const json::NodePtr& body) {
  WeaponHideLoading();
  // The page rebuilds its rows, this one included: nothing of the row is touched after this.
  UI_Guild_Weapon_Page* pPage = m_Parent.Get();
  if (pPage) pPage->Refresh();
  if (!IsPacketSuccess(eResult)) return;
  QueueWeaponPopup(eUIType::Pf_Ui_Guild_Weapon_Reward_Popup, {std::any(nMode), std::any(WeaponAnswerRewards(body))});
}

void UI_Guild_Weapon_GridItem::OnClickOpen() {
  ClientNetworkManager* pNetwork = WeaponNetwork();
  if (m_lChestID == 0 || !pNetwork) return;
  if (UIManager* pUI = WeaponUI()) pUI->ShowMiniLoading();
  // Copies the page's handle at the time of the press instead of holding the row, so the result
  // popup and the page's refresh still come when the row has been cleared or reused before the
  // answer.
  pNetwork->SendGuildChestOpen(
      m_lChestID, [hPage = m_Parent](ePacketMessageType, ePacketResult eResult, const json::NodePtr& body) {
        WeaponHideLoading();
        if (IsPacketSuccess(eResult))
          QueueWeaponPopup(eUIType::Pf_Ui_Reward_ResultPopup, {std::any(WeaponAnswerRewards(body))});
        if (UI_Guild_Weapon_Page* pPage = hPage.Get()) pPage->Refresh();
      });
}

// ---- Popup ----

void UI_Guild_Weapon_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Guild_Weapon_Main>();
  AddLabel(root, "Label_Title", "Guild Weapons");
  static constexpr const char* kTabNames[kTabCount] = {"Btn_Tab_0", "Btn_Tab_1"};
  static constexpr const char* kTabTexts[kTabCount] = {"My Chests", "Support"};
  // Builds each tab with an "On" and an "Off" picture carrying the same text; Refresh shows one of
  // the two. The click handler copies n, so each tab passes its own index, and it reaches the
  // popup through a handle.
  for (int n = 0; n < kTabCount; ++n) {
    engine::GameObject* pTab = template_build::AddImage(root, kTabNames[n]);
    pTab->AddComponent<ui::Button>()->OnClick().Add(
        engine::Action([hMain = engine::Handle<UI_Guild_Weapon_Main>(pMain), n] {
          if (UI_Guild_Weapon_Main* pSelf = hMain.Get()) pSelf->OnClickTab(n);
        }));
    engine::GameObject* pOn = template_build::AddImage(*pTab, "On");
    AddLabel(*pOn, "Label", kTabTexts[n]);
    engine::GameObject* pOff = template_build::AddImage(*pTab, "Off");
    AddLabel(*pOff, "Label", kTabTexts[n]);
    pMain->m_arrTabOn[static_cast<size_t>(n)] = pOn;
    pMain->m_arrTabOff[static_cast<size_t>(n)] = pOff;
  }

  engine::GameObject* pRequestObject = AddChild(root, "RequestPage");
  auto* pRequest = pRequestObject->AddComponent<UI_Guild_Weapon_RequestPage>();
  pRequest->m_DailyOpenCountLabel = AddLabel(*pRequestObject, "Label_OpenCount", "");
  pRequest->m_RefreshTimeLabel = AddLabel(*pRequestObject, "Label_RefreshTime", "");
  AddButton(*pRequestObject, "Btn_Refresh", "Label", "New Offers");
  BindButton(*pRequestObject, "Btn_Refresh", pRequest, &UI_Guild_Weapon_RequestPage::OnClickRefresh);
  pRequest->m_gridLayoutTransform = AddWeaponGrid(*pRequestObject, kWeaponRowWidth, kWeaponRowHeight);
  // The page's place in this array must match its tab's index, as Refresh and PAGE use one number
  // for both.
  pMain->m_arrWeaponPage[kRequestTab] = pRequest;

  engine::GameObject* pSupportObject = AddChild(root, "SupportPage");
  auto* pSupport = pSupportObject->AddComponent<UI_Guild_Weapon_SupportPage>();
  pSupport->m_DailyTouchCountLabel = AddLabel(*pSupportObject, "Label_TouchCount", "");
  pSupport->m_SupportTimeLabel = AddLabel(*pSupportObject, "Label_SupportTime", "");
  pSupport->m_gridLayoutTransform = AddWeaponGrid(*pSupportObject, kWeaponRowWidth, kWeaponRowHeight);
  pMain->m_arrWeaponPage[kSupportTab] = pSupport;
  // Starts hidden; the popup's Refresh later activates whichever page belongs to the current tab.
  pSupportObject->SetActive(false);

  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pMain, &UI_Guild_Weapon_Main::OnClickExit);
}

// Puts the popup on the UI manager's stack, which is why OnClickExit closes it through
// CloseStackedPopup.
void UI_Guild_Weapon_Main::Awake() {
  if (UIManager* pUI = WeaponUI()) pUI->AddStackPopupUI(SelfObject());
}

void UI_Guild_Weapon_Main::OnEnable() { Refresh(); }

// Null for an index outside the tabs and for a page that no longer exists, so callers need just
// one test.
UI_Guild_Weapon_Page* UI_Guild_Weapon_Main::PAGE(int nIndex) const {
  return nIndex >= 0 && nIndex < kTabCount ? m_arrWeaponPage[static_cast<size_t>(nIndex)].Get() : nullptr;
}

void UI_Guild_Weapon_Main::Refresh() {
  for (int n = 0; n < kTabCount; ++n) {
    const bool bCurrent = n == m_nCurrentTabIndex;
    widget_util::SetActive(m_arrTabOn[static_cast<size_t>(n)], bCurrent);
    widget_util::SetActive(m_arrTabOff[static_cast<size_t>(n)], !bCurrent);
    UI_Guild_Weapon_Page* pPage = PAGE(n);
    if (!pPage) continue;
    engine::GameObject* pObject = pPage->GetGameObject();
    // A page refreshes as it is shown; one already shown is refreshed here.
    if (bCurrent && pObject->ActiveSelf()) pPage->Refresh();
    // Has to follow the test above. Activating the page first would make it look already shown,
    // and it would be rebuilt twice, once by its OnEnable and once by Refresh.
    pObject->SetActive(bCurrent);
  }
}

// A press on the current tab does nothing, not even a refresh, and an index out of range is
// dropped before it is stored.
void UI_Guild_Weapon_Main::OnClickTab(int nIndex) {
  if (nIndex == m_nCurrentTabIndex || nIndex < 0 || nIndex >= kTabCount) return;
  m_nCurrentTabIndex = nIndex;
  Refresh();
}

void UI_Guild_Weapon_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- Paid refresh ----

void UI_Guild_Weapon_Refresh_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Guild_Weapon_Refresh_Main>();
  AddLabel(root, "Label_Title", "New Offers");
  AddLabel(root, "Label_Desc", "Draw new weapon offers now.");
  pPopup->m_RefreshCountLabel = AddLabel(root, "Label_RefreshCount", "");
  engine::GameObject* pButton = AddButton(root, "Btn_Refresh", "Label", "Refresh");
  pPopup->m_RefreshButton = pButton->GetComponent<ui::Button>();
  pPopup->m_CostIcon = template_build::AddImage(*pButton, "Image_Cost")->GetComponent<ui::Image>();
  pPopup->m_CostLabel = AddLabel(*pButton, "Label_Cost", "");
  BindButton(root, "Btn_Refresh", pPopup, &UI_Guild_Weapon_Refresh_Main::OnClickRefresh);
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pPopup, &UI_Guild_Weapon_Refresh_Main::OnClickExit);
}

void UI_Guild_Weapon_Refresh_Main::Awake() {
  if (UIManager* pUI = WeaponUI()) pUI->AddStackPopupUI(SelfObject());
}

void UI_Guild_Weapon_Refresh_Main::OnEnable() { Refresh(); }

// Shows the price, what is left of the daily paid refreshes, and whether the button can be
// pressed. Without a user or item manager the held amount is 0, so a price above 0 disables the
// button.
void UI_Guild_Weapon_Refresh_Main::Refresh() {
  if (!GuildTemplateManager::HasInstance()) return;
  const GuildChestPublicData& rules = GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA();
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  const double dHeld = pItems ? pItems->GetItemCount(rules.FORCE_REFRESH_REQUIRE_TKEY) : 0;
  const double dCost = rules.FORCE_REFRESH_REQUIRE_COUNT;
  const BaseItemTemplate* pCost = ItemTemplateManager::Instance()->GetItemTemplate(rules.FORCE_REFRESH_REQUIRE_TKEY);
  widget_util::SetIcon(m_CostIcon.Get(), pCost ? pCost->ICON_NAME() : std::string());
  if (ui::Label* pLabel = m_CostLabel.Get()) {
    pLabel->SetText(text::FormatGeneral(dCost));
    // Holding exactly the price is enough: 50 held against a cost of 50 gives the success colour,
    // and the button test below agrees.
    pLabel->SetColor(dHeld < dCost ? VornaGlobal::GetFailedColor() : VornaGlobal::GetSuccessColor());
  }
  const GuildMemberInstanceData* pOwn = guild_screen::OwnMember();
  const int32_t nUsed =
      pOwn ? WeaponTodayCount(pOwn->CHEST_DATA().DAILY_REFRESH_COUNT(), pOwn->CHEST_DATA().DAILY_CHEST_DATE_TICKS())
           : 0;
  // With 3 allowed per day and 1 used today, the label reads "2/3". Without an own member nothing
  // counts as used and the full number is shown.
  const int32_t nLeft = rules.DAILY_REFRESH_COUNT - nUsed;
  SetText(m_RefreshCountLabel, std::to_string(nLeft) + "/" + std::to_string(rules.DAILY_REFRESH_COUNT));
  widget_util::SetInteractable(m_RefreshButton, nLeft > 0 && dHeld >= dCost);
}

void UI_Guild_Weapon_Refresh_Main::OnClickRefresh() {
  ClientNetworkManager* pNetwork = WeaponNetwork();
  if (!pNetwork) return;
  if (UIManager* pUI = WeaponUI()) pUI->ShowMiniLoading();
  // The 1 asks for the paid refresh. The popup closes on failure as well as on success, and if the
  // player closed it before the answer came, only the loading indicator is left to hide.
  pNetwork->SendGuildChestRefresh(1, [hPopup = engine::Handle<UI_Guild_Weapon_Refresh_Main>(this)](
                                         ePacketMessageType, ePacketResult, const json::NodePtr&) {
    WeaponHideLoading();
    if (UI_Guild_Weapon_Refresh_Main* pPopup = hPopup.Get()) widget_util::CloseStackedPopup(pPopup->SelfObject());
  });
}

void UI_Guild_Weapon_Refresh_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- Reward ----

void UI_Guild_WeaponReward_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Guild_WeaponReward_Popup>();
  pPopup->m_TitleLabel = AddLabel(root, "Label_Title", "");
  pPopup->m_DescLabel = AddLabel(root, "Label_Desc", "");
  pPopup->m_GridParent = AddWeaponGrid(root, 200, 200);
  AddButton(root, "Btn_Exit", "Label", "OK");
  BindButton(root, "Btn_Exit", pPopup, &UI_Guild_WeaponReward_Popup::OnClickExit);
}

// The popup joins the stack and fetches the template for its reward rows here; Refresh passes that
// template on to ShowRewardRows.
void UI_Guild_WeaponReward_Popup::Awake() {
  if (UIManager* pUI = WeaponUI()) {
    pUI->AddStackPopupUI(SelfObject());
    m_GridItemTemplate = pUI->GetUIPrefab(UI_Reward_Wealth_GridItem::kTemplateName);
  }
}

void UI_Guild_WeaponReward_Popup::OnDestroy() { guild_screen::ReleaseRewardRows(m_listGridItem); }

// The base class takes the mode and the rewards first, because Refresh reads them back through
// REWARD(). The array is moved on, so arrReward must not be used after that call.
void UI_Guild_WeaponReward_Popup::SetMode(int nMode, json::NodePtr arrReward) {
  UI_Guild_WeaponReward_Main::SetMode(nMode, std::move(arrReward));
  m_weaponRewardPopupMode = static_cast<eWeaponRewardPopupMode>(nMode);
  Refresh();
}

void UI_Guild_WeaponReward_Popup::Refresh() {
  std::string strTitle;
  // The mode began as a plain number in _OnReceivedPoints; a value that matches neither case
  // leaves the title blank, while the description and rewards are still shown.
  switch (m_weaponRewardPopupMode) {
    case eWeaponRewardPopupMode::SUPPORT_WEAPON:
      strTitle = WeaponKeyText(eVornaString::TITLE_SUPPORT_GUILD_WEAPON_REWARD);
      break;
    case eWeaponRewardPopupMode::MAKE_WEAPON:
      strTitle = WeaponKeyText(eVornaString::TITLE_MAKE_GUILD_WEAPON_REWARD);
      break;
    default:
      break;
  }
  SetText(m_TitleLabel, strTitle);
  SetText(m_DescLabel, WeaponKeyText(eVornaString::DESC_GUILD_WEAPON_REWARD));
  // The list of rows goes in with the call and is kept as a field, so that OnDestroy can release
  // those same rows.
  guild_screen::ShowRewardRows(REWARD(), m_GridItemTemplate.Get(), m_GridParent.Get(), m_listGridItem);
}

void UI_Guild_WeaponReward_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

void UI_Guild_Weapon_List_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<UI_Guild_Weapon_List_Main>();
}

// Registers the popups under the text of their eUIType value and the row under its kTemplateName,
// the name the pages pass to GetUIPrefab. It has to run before the first of these is asked for by
// name.
void RegisterGuildWeaponTemplates() {
  const auto add = [](eUIType eType, engine::Prefab::Factory fnBuild) {
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eType)), std::move(fnBuild));
  };
  add(eUIType::Pf_Ui_Guild_Weapon_Popup, &UI_Guild_Weapon_Main::BuildTemplate);
  add(eUIType::Pf_Ui_Guild_Weapon_Refresh_Popup, &UI_Guild_Weapon_Refresh_Main::BuildTemplate);
  add(eUIType::Pf_Ui_Guild_Weapon_Reward_Popup, &UI_Guild_WeaponReward_Popup::BuildTemplate);
  add(eUIType::Pf_Ui_Guild_Weapon_List_Popup, &UI_Guild_Weapon_List_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Guild_Weapon_GridItem::kTemplateName,
                                          &UI_Guild_Weapon_GridItem::BuildTemplate);
}
