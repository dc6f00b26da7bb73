/*
 * Shows the tombs waiting in the storage, one rank group per tab, and leads from there to starting
 * an excavation or selling one or many tombs. The screens keep unique ids instead of record
 * pointers and look the record up at each use, so a record that has gone reads as null. A row
 * click either marks the tomb for sale or opens the select popup, depending on the sell mode.
 * Start and sale requests go to the server, and their answers close popups from the top of the
 * stack down and refresh what stays. The storage screen owns the tab, the sell mode and the
 * selection, and the rows read them back from it.
 */
#include "screens/tombs/UI_TombArea_Main.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringLanguageConverter.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/tombs/UI_RedPoint_Tomb.h"
#include "screens/tombs/UI_TombPillage_Popups.h"
#include "screens/tombs/UI_Tomb_Main.h"
#include "server/AnswerWhileAlive.h"
#include "server/ClientNetworkManager.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombPacketHandlers.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

constexpr int kStorageVisibleRows = 5;
constexpr float kStorageRowHeight = 230;
constexpr float kStorageRowSpacing = 12;

// Set when the screen's object is made, cleared when it is destroyed.
engine::Handle<UI_TombArea_Main> g_hStorageInstance;

TombInstanceManager* StorageTombs() { return SelfManager<TombInstanceManager>(); }

// An id of 0 stands for no tomb. Callers must take null as an ordinary result, because a popup or
// row can hold the id of a tomb that has been sold since.
TombInstanceData* StorageTomb(int64_t lUniqueID) {
  const TombInstanceManager* pTombs = StorageTombs();
  return pTombs && lUniqueID != 0 ? pTombs->GetInstanceData(lUniqueID) : nullptr;
}

CharacterInstanceData* StorageCharacter(int64_t lUniqueID) {
  const auto* pCharacters = lUniqueID != 0 ? SelfManager<CharacterInstanceManager>() : nullptr;
  return pCharacters ? pCharacters->GetCharacter(lUniqueID) : nullptr;
}

// Keeps the order of the ids and drops those without a record, so the result can be shorter than
// the input and its positions need not match it.
std::vector<TombInstanceData*> StorageTombs(const std::vector<int64_t>& listID) {
  std::vector<TombInstanceData*> listTomb;
  for (const int64_t lID : listID) {
    if (TombInstanceData* pTomb = StorageTomb(lID)) listTomb.push_back(pTomb);
  }
  return listTomb;
}

// A tomb without a template gets group 0. Tabs and group counts start at 1, so such a tomb is
// counted in none of them.
int32_t TombRankGroup(const TombInstanceData& tomb) {
  const TombTemplateData* pKind = tomb.TOMB_TEMPLATE_DATA();
  return pKind ? pKind->RANK_GROUP() : 0;
}

// Looks a widget up only while its handle is empty. Awake can therefore run again from Refresh
// without replacing what is already bound.
template <class T>
void BindStorageWidget(engine::Handle<T>& hWidget, engine::GameObject& root, const char* szPath) {
  if (!hWidget) hWidget = ui::FindWidget<T>(root, szPath);
}
void BindStorageObject(engine::Handle<engine::GameObject>& hObject, engine::GameObject& root, const char* szPath) {
  if (!hObject) hObject = ui::FindInChildren(root, szPath);
}

// Makes a storage popup on layer 2; once made, fill hands it its data and it is pushed over the
// storage, which stays shown.
template <class TPopup, class TFill>
void OpenStorageStacked(eUIType eType, TFill fill) {
  // The fill function is moved into the callback and must not refer to the caller's locals.
  // Callers capture ids and handles by value and resolve them inside, when the popup exists.
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eType,
      [fill = std::move(fill)](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = engine::IsAlive(pMade) ? pMade->GetComponent<TPopup>() : nullptr;
        if (!pPopup) return;
        // The data goes in before the popup joins the stack. An object without the expected
        // component is left out of the stack altogether.
        fill(*pPopup);
        UIManager::Instance()->AddStackUI(pMade, false);
      },
      false);
}

std::string VornaText(eVornaString eKey) { return Localised(std::string(ToString(eKey))); }

}  // namespace

// Works out what selling one tomb pays, for the single sale popup and for the totals of the
// multiple sale alike. Without a template the price stays as it was constructed.
stTombSalePrice TombSalePrice(const TombInstanceData& tomb) {
  stTombSalePrice price;
  const TombTemplateData* pKind = tomb.TOMB_TEMPLATE_DATA();
  if (!pKind) return price;
  const UserData* pSelf = SelfUser();
  // The level recorded on the tomb wins. A recorded level of 0 falls back to the player's present
  // account level, and to 0 when there is no player either.
  const int32_t nLevel = tomb.ACCOUNT_LEVEL() != 0 ? tomb.ACCOUNT_LEVEL() : (pSelf ? pSelf->GetAccountLevel() : 0);
  const int32_t nRank = tomb.GetTombRank();
  const TombInstanceManager* pTombs = StorageTombs();
  FactorTable* pTeamStat = pTombs ? TombServerRules::TeamStat(*pTombs) : nullptr;
  stTombRewardSeed seed;
  (void)TombTemplateManager::Instance()->GetTombPublicData()->GetRewardSeed(pKind->REWARD_SEED(), nRank, seed);
  const double dBones = TombServerRules::BoneCount(pKind, nullptr, nRank, nLevel, pTeamStat);
  const double dPetBones = TombServerRules::PetBoneCount(pKind, nullptr, nRank, nLevel, pTeamStat);
  // The flags come from the counts before the sale factor and the rounding. With 1 bone and a
  // factor of 0.3 the flag is set although the amount rounds to 0, so a set flag does not promise
  // a payout above zero.
  price.m_bBone = dBones > 0;
  price.m_bPetBone = dPetBones > 0;
  // The server's rounding: to the nearest whole number, halves to even.
  price.m_dBones = std::nearbyint(dBones * seed.SELL);
  // Under the default rounding mode a product of 12.5 gives 12 and one of 13.5 gives 14. Another
  // rounding here would show amounts that differ from the server's.
  price.m_dPetBones = std::nearbyint(dPetBones * seed.SELL);
  return price;
}

// ---- UI_TombArea_Main ----

std::string UI_TombArea_Main::TabPath(int32_t nTab) { return "Tabs/Btn_Tab_" + std::to_string(nTab); }

// The handle can still hold an object that is on its way out, so callers get the screen only while
// it is alive and must expect null.
UI_TombArea_Main* UI_TombArea_Main::Instance() {
  UI_TombArea_Main* pStorage = g_hStorageInstance.Get();
  return engine::IsAlive(pStorage) ? pStorage : nullptr;
}

void UI_TombArea_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Tomb storage");
  AddLabel(root, kTotalCountLabel, "");
  engine::GameObject* pTabs = AddChild(root, "Tabs");
  // The tab number is also the rank group: the badge is given it here, and _RefreshList compares
  // it with the template's group. Renumbering the tabs would change which tombs they list.
  for (int32_t nTab = 1; nTab <= kTabCount; ++nTab) {
    const std::string strName = "Btn_Tab_" + std::to_string(nTab);
    // The markers first, so the tab's number is drawn over them.
    engine::GameObject* pTab = AddImage(*pTabs, strName.c_str());
    pTab->AddComponent<ui::Button>();
    AddImage(*pTab, "Image_On");
    AddImage(*pTab, "Image_Off");
    AddLabel(*pTab, "Label", std::to_string(nTab).c_str());
    UI_RedPoint_TombArea::AddTo(*pTab, nTab);
  }
  engine::GameObject* pDesc = AddImage(root, kTabDescPanel);
  AddLabel(*pDesc, "Label_TabDesc", "")->GetGameObject()->AddComponent<StringLanguageConverter>();
  AddLabel(root, kTabCountLabel, "");
  engine::GameObject* pSort = AddButton(root, kSortButton, "Label", "Sort");
  AddImage(*pSort, "Image_Ascending");
  AddImage(*pSort, "Image_Descending");

  engine::GameObject* pList = AddChild(root, kList);
  auto* pRecycling = pList->AddComponent<ui::RecyclingList>();
  pRecycling->SetVisibleRows(kStorageVisibleRows);
  // The row template comes from the UI bundle, so the bundle has to be loaded when this runs;
  // otherwise the list gets no row template here.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI))
    pRecycling->SetCellTemplate(pBundle->LoadTemplate(kCellTemplate));

  AddButton(root, kSellModeButton, "Label", "Sell");
  engine::GameObject* pSellOn = AddChild(root, kSellOnObject);
  AddButton(*pSellOn, "Btn_AllSelect", "Label", "Select all");
  AddButton(*pSellOn, "Btn_AllUnSelect", "Label", "Unselect all");
  AddButton(*pSellOn, "Btn_Sell", "Label", "Sell selected");
  AddButton(*pSellOn, "Btn_Cancel", "Label", "Cancel");
  AddLabel(*pSellOn, "Label_SelectCount", "0");
  engine::GameObject* pSellOff = AddChild(root, kSellOffObject);
  AddButton(*pSellOff, "Btn_StorageLevelUp", "Label", "Expand");
  AddButton(root, kExitButton, "Label", "X");

  root.AddComponent<UI_PopupStack_Request>();
  // The component is added after the child widgets, so that a lookup by path in its Awake can find
  // them.
  auto* pMain = root.AddComponent<UI_TombArea_Main>();
  // Clicks go through a handle instead of the raw pointer, so a click that arrives after the
  // screen is gone does nothing. Each closure carries its own copy of the tab number.
  const engine::Handle<UI_TombArea_Main> hMain(pMain);
  for (int32_t nTab = 1; nTab <= kTabCount; ++nTab) {
    if (auto* pButton = ui::FindWidget<ui::Button>(root, TabPath(nTab))) {
      pButton->OnClick().Add(engine::Action([hMain, nTab] {
        if (UI_TombArea_Main* pSelf = hMain.Get()) pSelf->OnClickTabButton(nTab);
      }));
    }
  }
  template_build::BindButton(root, kSortButton, pMain, &UI_TombArea_Main::OnClickSort);
  template_build::BindButton(root, kSellModeButton, pMain, &UI_TombArea_Main::OnClickSellMode);
  template_build::BindButton(root, kAllSelectButton, pMain, &UI_TombArea_Main::OnClickAllSelect);
  template_build::BindButton(root, kAllUnSelectButton, pMain, &UI_TombArea_Main::OnClickAllUnSelect);
  template_build::BindButton(root, kSellButton, pMain, &UI_TombArea_Main::OnClickSell);
  template_build::BindButton(root, kCancelButton, pMain, &UI_TombArea_Main::OnClickCancel);
  template_build::BindButton(root, kStorageLevelUpButton, pMain, &UI_TombArea_Main::OnClickStorageLevelUp);
  template_build::BindButton(root, kExitButton, pMain, &UI_TombArea_Main::OnClickExit);
}

// Without a pillager the id is 0 and the storage can still be browsed and sold from, but the
// select popup then hides its start button. The slot is kept as a handle because it may be
// destroyed while the storage is open.
void UI_TombArea_Main::Open(const CharacterInstanceData* pPillager, UI_Tomb_PillageGridItem* pParent) {
  const int64_t lCharID = pPillager ? pPillager->UNIQUE_ID() : 0;
  const engine::Handle<UI_Tomb_PillageGridItem> hParent(pParent);
  OpenStorageStacked<UI_TombArea_Main>(eUIType::Pf_Ui_TombArea_Management,
                                       [lCharID, hParent](UI_TombArea_Main& storage) {
                                         // Both values are overwritten at each opening, so no
                                         // pillager or slot is left from an earlier one. Refresh
                                         // comes last because the rows read the pillager from this
                                         // screen.
                                         storage.m_lCharUniqueID = lCharID;
                                         storage.m_ParentHandler = hParent;
                                         storage.Refresh();
                                       });
}

void UI_TombArea_Main::Awake() {
  g_hStorageInstance = this;
  engine::GameObject& self = *SelfObject();
  BindStorageWidget(m_TotalCountLabel, self, kTotalCountLabel);
  BindStorageWidget(m_TabCountLabel, self, kTabCountLabel);
  BindStorageWidget(m_SelectCountLabel, self, kSelectCountLabel);
  BindStorageWidget(m_ScrollRect, self, kList);
  BindStorageObject(m_TabDescPanel, self, kTabDescPanel);
  BindStorageObject(m_SellOnObject, self, kSellOnObject);
  BindStorageObject(m_SellOffObject, self, kSellOffObject);
  BindStorageObject(m_SortAscendingObject, self, kSortAscendingObject);
  BindStorageObject(m_SortDescendingObject, self, kSortDescendingObject);
}

// The key list is cleared first, because enabling can happen repeatedly and would otherwise append
// another set. Entry 0 belongs to tab 1. The selected tab, the sell mode and the selection are not
// reset here.
void UI_TombArea_Main::OnEnable() {
  m_strListKey.clear();
  for (int32_t nTab = 1; nTab <= kTabCount; ++nTab) m_strListKey.push_back(STRING_CLASS + std::to_string(nTab));
  Refresh();
}

void UI_TombArea_Main::OnDestroy() {
  // Clears the shared handle only while it still points to this screen. If another storage screen
  // has registered itself in the meantime, its entry stays.
  if (g_hStorageInstance.Get() == this) g_hStorageInstance.Reset();
  m_ParentHandler.Reset();
}

CharacterInstanceData* UI_TombArea_Main::CHAR_INSTANCE_DATA() const { return StorageCharacter(m_lCharUniqueID); }

void UI_TombArea_Main::CHAR_INSTANCE_DATA(const CharacterInstanceData* pPillager) {
  m_lCharUniqueID = pPillager ? pPillager->UNIQUE_ID() : 0;
}

UI_Tomb_PillageGridItem* UI_TombArea_Main::PARENT_HANDLER() const { return m_ParentHandler.Get(); }

void UI_TombArea_Main::PARENT_HANDLER(UI_Tomb_PillageGridItem* pSlot) { m_ParentHandler = pSlot; }

// Without a saved value the mode is 1. Readers only test for 0, so any other number means the
// reversed order.
int32_t UI_TombArea_Main::TOMB_SORT_MODE() { return platform::Services::Prefs().GetInt(kSortModeKey, 1); }

void UI_TombArea_Main::TOMB_SORT_MODE(int32_t nMode) {
  device::IPreferences& prefs = platform::Services::Prefs();
  prefs.SetInt(kSortModeKey, nMode);
  prefs.Save();
}

std::vector<TombInstanceData*> UI_TombArea_Main::LIST_TOMB() const { return StorageTombs(m_listTombInstanceData); }

std::vector<TombInstanceData*> UI_TombArea_Main::LIST_DELETE_TOMB() const {
  return StorageTombs(m_listDeleteTombInstanceData);
}

// Counts across all tabs, and only tombs without a pillager, so reserved and running ones take no
// place in the total shown. The cast relies on the tomb manager listing nothing but tomb records.
int32_t UI_TombArea_Main::WaitingCount() {
  const TombInstanceManager* pTombs = StorageTombs();
  if (!pTombs) return 0;
  int32_t nWaiting = 0;
  for (const BaseInstanceData* pData : pTombs->GetInstanceDataList()) {
    if (static_cast<const TombInstanceData*>(pData)->TARGET_PILLAGER().empty()) ++nWaiting;
  }
  return nWaiting;
}

// The base count plus a fixed addition per storage level. With a base of 100, an addition of 10
// and level 3 the result would be 130; without the tomb manager the level counts as 0 and the base
// remains.
int64_t UI_TombArea_Main::Capacity() {
  const TombInstanceManager* pTombs = StorageTombs();
  const TombPublicData& rules = *TombTemplateManager::Instance()->GetTombPublicData();
  return rules.GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT) +
         rules.GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT_ADD) * (pTombs ? pTombs->STORAGE_LEVEL() : 0);
}

// Can be called before Awake has bound the widgets, so an unbound list triggers the binding first.
// This is the full redraw; the click handlers call only the parts they affect.
void UI_TombArea_Main::Refresh() {
  if (!m_ScrollRect) Awake();
  RefreshTabButton();
  _RefreshList();
  RefreshSell();
  RefreshSortButton();
}

void UI_TombArea_Main::RefreshTabButton() {
  engine::GameObject& self = *SelfObject();
  for (int32_t nTab = 1; nTab <= kTabCount; ++nTab) {
    const bool bOn = nTab == m_nSelectTabButtonIndex;
    const std::string strTab = TabPath(nTab);
    if (engine::GameObject* pOn = ui::FindInChildren(self, strTab + "/Image_On")) pOn->SetActive(bOn);
    if (engine::GameObject* pOff = ui::FindInChildren(self, strTab + "/Image_Off")) pOff->SetActive(!bOn);
  }
  const size_t nKey = static_cast<size_t>(m_nSelectTabButtonIndex - 1);
  // Tab 3 uses entry 2. A tab of 0 would wrap to a huge index, which both tests turn away. Before
  // OnEnable has filled the keys this also returns, and the description stays as it is.
  if (m_nSelectTabButtonIndex < 1 || nKey >= m_strListKey.size()) return;
  SetActive(m_TabDescPanel, true);
  if (auto* pConverter = ui::FindWidget<StringLanguageConverter>(self, kTabDescLabel))
    pConverter->STRING_KEY(m_strListKey[nKey]);
}

void UI_TombArea_Main::_RefreshList() {
  const std::string strCapacity = std::to_string(Capacity());
  // The total covers all tabs, while the tab label further down counts only the rows shown. Both
  // are set against the same overall capacity, since tabs have no limit of their own.
  SetText(m_TotalCountLabel, std::to_string(WaitingCount()) + "/" + strCapacity);

  std::vector<std::pair<const TombTemplateData*, int64_t>> listWait;
  if (const TombInstanceManager* pTombs = StorageTombs()) {
    for (const BaseInstanceData* pData : pTombs->GetInstanceDataList()) {
      const auto* pTomb = static_cast<const TombInstanceData*>(pData);
      const TombTemplateData* pKind = pTomb->TOMB_TEMPLATE_DATA();
      // The template is tested before its group is read, so the order of the conditions matters. A
      // tomb without a template is listed in no tab, though WaitingCount still includes it.
      if (!pTomb->TARGET_PILLAGER().empty() || !pKind || pKind->RANK_GROUP() != m_nSelectTabButtonIndex) continue;
      listWait.emplace_back(pKind, pTomb->UNIQUE_ID());
    }
  }
  // The automatic manager's two orders: 0 rank up and longer first, otherwise both reversed.
  const bool bAscending = TOMB_SORT_MODE() == 0;
  // Take rank 3 with 60 minutes, rank 5 with 120 and rank 5 with 30. Mode 0 gives 3/60, 5/120,
  // 5/30; any other mode gives 5/30, 5/120, 3/60. The sort is stable, so tombs equal in both keep
  // the manager's order and do not swap places between redraws.
  std::stable_sort(listWait.begin(), listWait.end(), [bAscending](const auto& a, const auto& b) {
    if (a.first->RANK() != b.first->RANK())
      return bAscending ? a.first->RANK() < b.first->RANK() : a.first->RANK() > b.first->RANK();
    return bAscending ? a.first->TIME_MINUTE() > b.first->TIME_MINUTE()
                      : a.first->TIME_MINUTE() < b.first->TIME_MINUTE();
  });
  // The ids must be in place before Init below, because the row callback reads this list by index.
  m_listTombInstanceData.clear();
  for (const auto& [pKind, lID] : listWait) m_listTombInstanceData.push_back(lID);
  SetText(m_TabCountLabel, std::to_string(m_listTombInstanceData.size()) + "/" + strCapacity);

  ui::RecyclingList* pList = m_ScrollRect.Get();
  if (!pList) return;
  // The list keeps the callback for later rows, so it holds a handle to the screen and gives up
  // when the screen is gone. It also reads the current id list at that moment instead of a copy
  // made here.
  pList->Init(static_cast<int>(m_listTombInstanceData.size()), [hSelf = engine::Handle<UI_TombArea_Main>(this)](
                                                                   engine::GameObject& cell, int nIndex) {
    UI_TombArea_Main* pSelf = hSelf.Get();
    auto* pItem = cell.GetComponent<UI_TombArea_GridItem>();
    if (!pSelf || !pItem || nIndex < 0) return;
    // Rows stack from the top of the list in the order they are in view.
    if (auto* pRect = cell.GetComponent<ui::RectTransform>()) {
      const ui::RecyclingList* pOwner = pSelf->m_ScrollRect.Get();
      // The position counts from the first row in view, not from the first tomb. With first
      // visible row 4, index 6 gets slot 2 and lies 2 * (230 + 12) = 484 below the top. The
      // top-centre anchors and pivot make that offset the row's upper edge.
      const int nSlot = nIndex - (pOwner ? pOwner->FirstVisibleRow() : 0);
      pRect->SetAnchorMin({0.5f, 1});
      pRect->SetAnchorMax({0.5f, 1});
      pRect->SetPivot({0.5f, 1});
      pRect->SetAnchoredPosition({0, -static_cast<float>(nSlot) * (kStorageRowHeight + kStorageRowSpacing)});
    }
    const size_t nRow = static_cast<size_t>(nIndex);
    // An index past the end clears the row's tomb, so a reused row does not go on showing the one
    // it held before.
    pItem->TOMB_INSTANCE_DATA(
        nRow < pSelf->m_listTombInstanceData.size() ? StorageTomb(pSelf->m_listTombInstanceData[nRow]) : nullptr);
    pItem->Refresh();
  });
}

// Redraws the rows in view without setting up the list again. That is enough when only the
// selection changed, since neither the rows nor their order depend on it. After a change of the
// records _RefreshList is needed instead.
void UI_TombArea_Main::_RedrawCells() {
  if (ui::RecyclingList* pList = m_ScrollRect.Get()) {
    for (engine::GameObject* pCell : pList->VisibleCells()) {
      if (auto* pItem = pCell->GetComponent<UI_TombArea_GridItem>()) pItem->Refresh();
    }
  }
  SetText(m_SelectCountLabel, std::to_string(m_listDeleteTombInstanceData.size()));
}

void UI_TombArea_Main::RefreshSell() {
  SetActive(m_SellOnObject, m_bSellMode);
  SetActive(m_SellOffObject, !m_bSellMode);
  SetText(m_SelectCountLabel, std::to_string(m_listDeleteTombInstanceData.size()));
}

void UI_TombArea_Main::RefreshSortButton() {
  const bool bAscending = TOMB_SORT_MODE() == 0;
  SetActive(m_SortAscendingObject, bAscending);
  SetActive(m_SortDescendingObject, !bAscending);
}

// Numbers outside the tabs are ignored. The selection for sale is left alone, so tombs from
// several tabs can be sold together.
void UI_TombArea_Main::OnClickTabButton(int32_t nTab) {
  if (nTab < 1 || nTab > kTabCount) return;
  m_nSelectTabButtonIndex = nTab;
  RefreshTabButton();
  _RefreshList();
}

void UI_TombArea_Main::OnClickSort() {
  // Saves the new mode first, because the button and the list both read it back from the
  // preferences.
  TOMB_SORT_MODE(TOMB_SORT_MODE() == 0 ? 1 : 0);
  RefreshSortButton();
  _RefreshList();
}

// Switching in either direction drops the selection. It is emptied before the redraws, so the
// count shows 0 and the marks go away.
void UI_TombArea_Main::OnClickSellMode() {
  m_bSellMode = !m_bSellMode;
  m_listDeleteTombInstanceData.clear();
  RefreshSell();
  _RedrawCells();
}

// Adds this tab's tombs to whatever is chosen already and skips ids that are present: with 2
// chosen and 1, 2, 3 listed the selection becomes 2, 1, 3. A duplicate would raise the count and
// would survive a single toggle, which removes just one entry.
void UI_TombArea_Main::OnClickAllSelect() {
  for (const int64_t lID : m_listTombInstanceData) {
    if (std::find(m_listDeleteTombInstanceData.begin(), m_listDeleteTombInstanceData.end(), lID) ==
        m_listDeleteTombInstanceData.end())
      m_listDeleteTombInstanceData.push_back(lID);
  }
  _RedrawCells();
}

void UI_TombArea_Main::OnClickAllUnSelect() {
  // Only this tab's tombs leave the selection; those chosen in other tabs stay.
  std::erase_if(m_listDeleteTombInstanceData, [this](int64_t lID) {
    return std::find(m_listTombInstanceData.begin(), m_listTombInstanceData.end(), lID) != m_listTombInstanceData.end();
  });
  _RedrawCells();
}

// The selection is read when the popup is made, not at the click. If the storage is gone by then,
// the popup gets an empty list. The parent is passed along so that closing the popup can end the
// sell mode.
void UI_TombArea_Main::OnClickSell() {
  const engine::Handle<UI_TombArea_Main> hSelf(this);
  OpenStorageStacked<UI_TombArea_All_Sell_Main>(
      eUIType::Pf_Ui_Tomb_All_Sale_Popup, [hSelf](UI_TombArea_All_Sell_Main& popup) {
        UI_TombArea_Main* pSelf = hSelf.Get();
        popup.PARENT_HANDLER(pSelf);
        popup.Refresh(pSelf ? pSelf->LIST_DELETE_TOMB() : std::vector<TombInstanceData*>());
      });
}

// Leaves the sell mode whatever its state, unlike OnClickSellMode, which flips it. The multiple
// sale popup relies on this when it closes.
void UI_TombArea_Main::OnClickCancel() {
  m_bSellMode = false;
  m_listDeleteTombInstanceData.clear();
  RefreshSell();
  _RedrawCells();
}

void UI_TombArea_Main::OnClickStorageLevelUp() {
  OpenStorageStacked<UI_TombPillage_StorageLevel_Popup>(
      eUIType::Pf_Ui_TombPillage_StorageLevel_Popup, [](UI_TombPillage_StorageLevel_Popup& popup) { popup.Refresh(); });
}

void UI_TombArea_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// Compares by id and gives false for null, so a row whose tomb has gone is shown unmarked.
bool UI_TombArea_Main::IsDeleteTomb(const TombInstanceData* pTomb) const {
  return pTomb && std::find(m_listDeleteTombInstanceData.begin(), m_listDeleteTombInstanceData.end(),
                            pTomb->UNIQUE_ID()) != m_listDeleteTombInstanceData.end();
}

// A second call for the same tomb undoes the first. All rows in view are redrawn, because the mark
// is derived from the list and not stored in the row.
void UI_TombArea_Main::ToggleDeleteSelect(const TombInstanceData* pTomb) {
  if (!pTomb) return;
  const auto it =
      std::find(m_listDeleteTombInstanceData.begin(), m_listDeleteTombInstanceData.end(), pTomb->UNIQUE_ID());
  if (it != m_listDeleteTombInstanceData.end()) {
    m_listDeleteTombInstanceData.erase(it);
  } else {
    m_listDeleteTombInstanceData.push_back(pTomb->UNIQUE_ID());
  }
  _RedrawCells();
}

// ---- UI_TombArea_GridItem ----

void UI_TombArea_GridItem::BuildTemplate(engine::GameObject& root) {
  // The storage places a row through its rect transform and skips the placing when there is none,
  // so one is made sure of here.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  root.AddComponent<ui::Button>();
  UI_Tomb_DetailInfoBase::BuildWidgets(root);
  // Added after the detail widgets so that the selection mark is drawn over them.
  AddImage(root, kSelectObject);
  auto* pItem = root.AddComponent<UI_TombArea_GridItem>();
  root.GetComponent<ui::Button>()->OnClick().Add(engine::Action::Bind(pItem, &UI_TombArea_GridItem::OnClickItem));
}

void UI_TombArea_GridItem::Awake() {
  UI_Tomb_DetailInfoBase::Awake();
  BindStorageObject(m_SelectObject, *SelfObject(), kSelectObject);
}

TombInstanceData* UI_TombArea_GridItem::TOMB_INSTANCE_DATA() const { return StorageTomb(m_lTombUniqueID); }

void UI_TombArea_GridItem::TOMB_INSTANCE_DATA(const TombInstanceData* pTomb) {
  m_lTombUniqueID = pTomb ? pTomb->UNIQUE_ID() : 0;
}

// Rows hold no state but their tomb's id. The pillager passed to the details and the selection
// mark are asked from the storage each time, so a change there needs only a Refresh of the row.
void UI_TombArea_GridItem::Refresh() {
  if (!m_SelectObject) Awake();
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  const UI_TombArea_Main* pStorage = PARENT_HANDLER();
  UI_Tomb_DetailInfoBase::Refresh(pTomb, pStorage ? pStorage->CHAR_INSTANCE_DATA() : nullptr);
  SetActive(m_SelectObject, pStorage && pStorage->IsDeleteTomb(pTomb));
}

void UI_TombArea_GridItem::OnClickItem() {
  UI_TombArea_Main* pStorage = PARENT_HANDLER();
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  if (!pStorage || !pTomb) return;
  // In sell mode a click only toggles the mark; the select popup opens in the normal mode alone.
  if (pStorage->SELL_MODE()) {
    pStorage->ToggleDeleteSelect(pTomb);
    return;
  }
  // The ids are taken out now and resolved again when the popup is made. If the tomb is sold in
  // between, the popup receives null instead of a stale pointer.
  const int64_t lTombID = pTomb->UNIQUE_ID();
  const CharacterInstanceData* pPillager = pStorage->CHAR_INSTANCE_DATA();
  const int64_t lCharID = pPillager ? pPillager->UNIQUE_ID() : 0;
  const engine::Handle<UI_TombArea_Main> hStorage(pStorage);
  OpenStorageStacked<UI_TombArea_Select_Popup>(eUIType::Pf_Ui_TombArea_Select_Popup,
                                               [lTombID, lCharID, hStorage](UI_TombArea_Select_Popup& popup) {
                                                 popup.TOMB_INSTANCE_DATA(StorageTomb(lTombID));
                                                 popup.CHAR_INSTANCE_DATA(StorageCharacter(lCharID));
                                                 popup.PARENT_HANDLER(hStorage.Get());
                                                 popup.Refresh();
                                               });
}

// ---- UI_TombArea_Select_Popup ----

void UI_TombArea_Select_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  UI_Tomb_DetailInfoBase::BuildWidgets(root);
  engine::GameObject* pStart = AddButton(root, kTombStartButton, "Label", "Start");
  // The pillager's icon is a child of the start button, so hiding the button in Refresh hides the
  // icon with it.
  AddImage(*pStart, "Image_PillagerIcon");
  AddButton(root, kDeleteButton, "Label", "Sell");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_TombArea_Select_Popup>();
  template_build::BindButton(root, kTombStartButton, pPopup, &UI_TombArea_Select_Popup::OnClickTombStart);
  template_build::BindButton(root, kDeleteButton, pPopup, &UI_TombArea_Select_Popup::OnClickDelete);
  template_build::BindButton(root, kExitButton, pPopup, &UI_TombArea_Select_Popup::OnClickExit);
}

void UI_TombArea_Select_Popup::Awake() {
  UI_Tomb_DetailInfoBase::Awake();
  engine::GameObject& self = *SelfObject();
  BindStorageObject(m_TombStartObject, self, kTombStartButton);
  BindStorageWidget(m_PillagerIcon, self, kPillagerIcon);
}

TombInstanceData* UI_TombArea_Select_Popup::TOMB_INSTANCE_DATA() const { return StorageTomb(m_lTombUniqueID); }

void UI_TombArea_Select_Popup::TOMB_INSTANCE_DATA(const TombInstanceData* pTomb) {
  m_lTombUniqueID = pTomb ? pTomb->UNIQUE_ID() : 0;
}

CharacterInstanceData* UI_TombArea_Select_Popup::CHAR_INSTANCE_DATA() const {
  return StorageCharacter(m_lCharUniqueID);
}

void UI_TombArea_Select_Popup::CHAR_INSTANCE_DATA(const CharacterInstanceData* pPillager) {
  m_lCharUniqueID = pPillager ? pPillager->UNIQUE_ID() : 0;
}

// Without a pillager there is nobody to send, so the start button is hidden and the popup serves
// only to inspect or sell the tomb.
void UI_TombArea_Select_Popup::Refresh() {
  if (!m_TombStartObject) Awake();
  const CharacterInstanceData* pPillager = CHAR_INSTANCE_DATA();
  SetActive(m_TombStartObject, pPillager != nullptr);
  if (pPillager) {
    const CharacterInfoTable* pInfo =
        CharacterManager::HasInstance() ? CharacterManager::Instance()->GetCharacterInfoTable(pPillager->TEMPLATE_KEY())
                                        : nullptr;
    widget_util::SetIcon(m_PillagerIcon.Get(), pInfo ? pInfo->GetIconName(1) : std::string());
  }
  UI_Tomb_DetailInfoBase::Refresh(TOMB_INSTANCE_DATA(), pPillager);
}

// Both records are looked up again at the click. If either has gone, or there is no network
// manager, nothing is sent and the popup stays open.
void UI_TombArea_Select_Popup::OnClickTombStart() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  const CharacterInstanceData* pPillager = CHAR_INSTANCE_DATA();
  if (!pTomb || !pPillager || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombStart(
      pTomb, pPillager, AnswerWhileAlive(this, &UI_TombArea_Select_Popup::OnReceivedTombStart));
}

void UI_TombArea_Select_Popup::OnReceivedTombStart(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // Whatever the answer: the slot shows what the records hold now, and the storage is left.
  UI_TombArea_Main* pStorage = PARENT_HANDLER();
  if (pStorage) {
    if (UI_Tomb_PillageGridItem* pSlot = pStorage->PARENT_HANDLER(); engine::IsAlive(pSlot)) pSlot->Refresh();
  }
  engine::GameObject* pSelf = SelfObject();
  // This popup leaves first: the storage below it is the top of the popup stack then.
  widget_util::CloseStackedPopup(pSelf);
  // The storage was read into a local at the start, so this step does not touch the popup that has
  // just been closed.
  if (pStorage) widget_util::CloseStackedPopup(pStorage->GetGameObject());
}

// Only the id is handed over. This popup stays open below the sale popup, which closes it after a
// successful sale; leaving the sale popup comes back here.
void UI_TombArea_Select_Popup::OnClickDelete() {
  const int64_t lTombID = m_lTombUniqueID;
  OpenStorageStacked<UI_TombArea_Sell_Main>(eUIType::Pf_Ui_Tomb_Sale_Popup, [lTombID](UI_TombArea_Sell_Main& popup) {
    popup.TOMB_INSTANCE_DATA(StorageTomb(lTombID));
    popup.Refresh();
  });
}

void UI_TombArea_Select_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- UI_TombArea_Sell_Main ----

void UI_TombArea_Sell_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, kTitleLabel, "");
  AddLabel(root, kDescLabel, "");
  AddImage(root, kRewardIcon);
  AddLabel(root, kRewardCountLabel, "");
  AddButton(root, kSellButton, "Label", "Sell");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_TombArea_Sell_Main>();
  template_build::BindButton(root, kSellButton, pPopup, &UI_TombArea_Sell_Main::OnClickSell);
  template_build::BindButton(root, kExitButton, pPopup, &UI_TombArea_Sell_Main::OnClickExit);
}

void UI_TombArea_Sell_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  BindStorageWidget(m_TitleLabel, self, kTitleLabel);
  BindStorageWidget(m_DescLabel, self, kDescLabel);
  BindStorageWidget(m_RewardIcon, self, kRewardIcon);
  BindStorageWidget(m_RewardCountLabel, self, kRewardCountLabel);
}

TombInstanceData* UI_TombArea_Sell_Main::TOMB_INSTANCE_DATA() const { return StorageTomb(m_lTombUniqueID); }

void UI_TombArea_Sell_Main::TOMB_INSTANCE_DATA(const TombInstanceData* pTomb) {
  m_lTombUniqueID = pTomb ? pTomb->UNIQUE_ID() : 0;
}

// The title is set even when the tomb has gone. The count then stays empty and the description is
// still formatted, just without an amount.
void UI_TombArea_Sell_Main::Refresh() {
  if (!m_TitleLabel) Awake();
  SetText(m_TitleLabel, VornaText(eVornaString::STRING_MSG_TITLE_TOMB_SALE));
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  std::string strCount;
  if (pTomb) {
    const stTombSalePrice price = TombSalePrice(*pTomb);
    // One payout is shown, bones before pet bones, even when the tomb pays both.
    const bool bBone = price.m_bBone;
    // When the tomb pays neither kind, the icon and the count label are left as they are, and only
    // the description is written again.
    if (bBone || price.m_bPetBone) {
      const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(
          bBone ? eItemType::ITEM_TYPE_BONE_PIECE : eItemType::ITEM_TYPE_MATERIAL_FEED);
      widget_util::SetIcon(m_RewardIcon.Get(), pItem ? pItem->ICON_NAME() : std::string());
      strCount = "x" + VornaGlobal::ConvertVornaNumber(bBone ? price.m_dBones : price.m_dPetBones, 0);
      SetText(m_RewardCountLabel, strCount);
    }
  }
  // Uses the same string as the count label, so the sentence and the number beside the icon agree.
  SetText(m_DescLabel, widget_util::FormatText(VornaText(eVornaString::STRING_MSG_DESC_TOMB_SALE), {strCount}));
}

void UI_TombArea_Sell_Main::OnClickSell() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  if (!pTomb || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombDelete(
      pTomb, AnswerWhileAlive(this, &UI_TombArea_Sell_Main::OnReceivedTombDelete));
}

void UI_TombArea_Sell_Main::OnReceivedTombDelete(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  // After a refusal both popups stay open, so the player can press the button again or leave.
  if (eResult != ePacketResult::SUCCESS) return;
  // The sold tomb's popup below goes with this one.
  UI_TombArea_Select_Popup* pTombPopup = nullptr;
  // This popup holds no link to the select popup, so it is looked up by its type among the loaded
  // UI. It is fetched before this popup closes itself, and it may be missing, in which case only
  // this one closes.
  stUIStatus status;
  if (UIManager::HasInstance() && UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_TombArea_Select_Popup, status)) {
    engine::GameObject* pObject = status.UI_OBJECT.Get();
    pTombPopup = engine::IsAlive(pObject) ? pObject->GetComponent<UI_TombArea_Select_Popup>() : nullptr;
  }
  widget_util::CloseStackedPopup(SelfObject());
  if (pTombPopup) widget_util::CloseStackedPopup(pTombPopup->GetGameObject());
  // The storage lists what the records hold now that the sold tomb is gone.
  if (UI_TombArea_Main* pStorage = UI_TombArea_Main::Instance()) pStorage->Refresh();
}

void UI_TombArea_Sell_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- UI_TombArea_All_Sell_Main ----

std::string UI_TombArea_All_Sell_Main::GroupCountPath(int32_t nIndex) {
  // Index 0 leads to the label numbered 1. The names must match those made in BuildTemplate below,
  // or the lookup in Awake finds no label.
  return "Groups/Label_GroupCount_" + std::to_string(nIndex + 1);
}

void UI_TombArea_All_Sell_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Sell tombs");
  AddLabel(root, kTooltipLabel, "");
  engine::GameObject* pGroups = AddChild(root, "Groups");
  for (int32_t nIndex = 0; nIndex < UI_TombArea_Main::kTabCount; ++nIndex) {
    const std::string strName = "Label_GroupCount_" + std::to_string(nIndex + 1);
    AddLabel(*pGroups, strName.c_str(), "0");
  }
  AddImage(root, "Image_Bone");
  AddLabel(root, kBoneCountLabel, "0");
  AddImage(root, "Image_PetBone");
  AddLabel(root, kPetBoneCountLabel, "0");
  AddButton(root, kSellButton, "Label", "Sell");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_TombArea_All_Sell_Main>();
  template_build::BindButton(root, kSellButton, pPopup, &UI_TombArea_All_Sell_Main::OnClickSell);
  template_build::BindButton(root, kExitButton, pPopup, &UI_TombArea_All_Sell_Main::OnClickExit);
}

void UI_TombArea_All_Sell_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  BindStorageWidget(m_TooltipLabel, self, kTooltipLabel);
  BindStorageWidget(m_BoneCountLabel, self, kBoneCountLabel);
  BindStorageWidget(m_PetBoneCountLabel, self, kPetBoneCountLabel);
  // Refresh can run Awake again while the tooltip is unbound. Without this test each run would
  // append another set of labels.
  if (m_listGroupCountLabel.empty()) {
    for (int32_t nIndex = 0; nIndex < UI_TombArea_Main::kTabCount; ++nIndex)
      m_listGroupCountLabel.emplace_back(ui::FindWidget<ui::Label>(self, GroupCountPath(nIndex)));
  }
  // The two icons are the same for every sale, so they are set once while binding and not in
  // Refresh.
  if (ItemTemplateManager::HasInstance()) {
    const ItemTemplateManager* pItems = ItemTemplateManager::Instance();
    const BaseItemTemplate* pBone = pItems->GetItemTemplate(eItemType::ITEM_TYPE_BONE_PIECE);
    const BaseItemTemplate* pPetBone = pItems->GetItemTemplate(eItemType::ITEM_TYPE_MATERIAL_FEED);
    widget_util::SetIcon(ui::FindWidget<ui::Image>(self, "Image_Bone"), pBone ? pBone->ICON_NAME() : std::string());
    widget_util::SetIcon(ui::FindWidget<ui::Image>(self, "Image_PetBone"),
                         pPetBone ? pPetBone->ICON_NAME() : std::string());
  }
}

std::vector<TombInstanceData*> UI_TombArea_All_Sell_Main::LIST_TOMB() const { return StorageTombs(m_listTombUniqueID); }

// Stores the ids and then reads the tombs back through LIST_TOMB, the same way OnClickSell does.
// The totals are thus worked out from records found by the path that later picks what is sent.
void UI_TombArea_All_Sell_Main::Refresh(const std::vector<TombInstanceData*>& listTomb) {
  if (!m_TooltipLabel) Awake();
  m_listTombUniqueID.clear();
  for (const TombInstanceData* pTomb : listTomb) {
    if (pTomb) m_listTombUniqueID.push_back(pTomb->UNIQUE_ID());
  }
  std::vector<int32_t> listGroupCount(m_listGroupCountLabel.size(), 0);
  double dBones = 0;
  double dPetBones = 0;
  for (const TombInstanceData* pTomb : LIST_TOMB()) {
    const int32_t nGroup = TombRankGroup(*pTomb);
    // Tombs of groups 1, 1 and 3 make the counts 2, 0, 1. A group outside the labels, such as 0
    // for a missing template, is left out of the counts and would otherwise index past the vector.
    if (nGroup >= 1 && static_cast<size_t>(nGroup) <= listGroupCount.size()) ++listGroupCount[nGroup - 1];
    const stTombSalePrice price = TombSalePrice(*pTomb);
    // Adds amounts already rounded per tomb. Two tombs worth 2.5 each add up to 2 + 2 = 4, not 5,
    // so rounding only the sum would give another total than the single sales.
    dBones += price.m_dBones;
    dPetBones += price.m_dPetBones;
  }
  for (size_t n = 0; n < m_listGroupCountLabel.size(); ++n)
    SetText(m_listGroupCountLabel[n], std::to_string(listGroupCount[n]));
  const std::string strBones = VornaGlobal::ConvertVornaNumber(dBones, 0);
  SetText(m_TooltipLabel,
          widget_util::FormatText(VornaText(eVornaString::STRING_TOMB_DESC_ALL_SALE_POPUP), {strBones}));
  SetText(m_BoneCountLabel, strBones);
  SetText(m_PetBoneCountLabel, VornaGlobal::ConvertVornaNumber(dPetBones, 0));
}

void UI_TombArea_All_Sell_Main::OnClickSell() {
  // The records are looked up again at the click, so tombs that have gone since the popup was
  // filled are not sent. With none left there is no request.
  const std::vector<TombInstanceData*> listTomb = LIST_TOMB();
  if (listTomb.empty() || !ClientNetworkManager::HasInstance()) return;
  // A vector of tomb pointers does not convert to a vector of base pointers, so the pointers are
  // copied one by one.
  const std::vector<const BaseInstanceData*> listSend(listTomb.begin(), listTomb.end());
  ClientNetworkManager::Instance()->SendTombDeleteList(
      listSend, AnswerWhileAlive(this, &UI_TombArea_All_Sell_Main::OnReceivedTombDelete));
}

// Closes whatever the answer was, unlike the single sale, which stays open on a refusal. The
// refresh in _Close then shows the storage as the records have it.
void UI_TombArea_All_Sell_Main::OnReceivedTombDelete(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  _Close();
}

void UI_TombArea_All_Sell_Main::OnClickExit() { _Close(); }

// Shared by the answer and the exit button, so leaving without a sale also ends the sell mode and
// drops the selection. The storage is updated before this popup is closed.
void UI_TombArea_All_Sell_Main::_Close() {
  m_listTombUniqueID.clear();
  if (UI_TombArea_Main* pStorage = PARENT_HANDLER()) {
    pStorage->OnClickCancel();
    // The records no longer hold what was sold.
    pStorage->Refresh();
  }
  widget_util::CloseStackedPopup(SelfObject());
}

// Each popup is registered under the name of the type that its opener passes to MakeUI. The row
// template has a name of its own, because the storage's BuildTemplate loads it from the bundle by
// that name.
void RegisterTombAreaTemplates() {
  const auto add = [](eUIType eType, void (*pBuild)(engine::GameObject&)) {
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eType)), pBuild);
  };
  add(eUIType::Pf_Ui_TombArea_Management, &UI_TombArea_Main::BuildTemplate);
  add(eUIType::Pf_Ui_TombArea_Select_Popup, &UI_TombArea_Select_Popup::BuildTemplate);
  add(eUIType::Pf_Ui_Tomb_Sale_Popup, &UI_TombArea_Sell_Main::BuildTemplate);
  add(eUIType::Pf_Ui_Tomb_All_Sale_Popup, &UI_TombArea_All_Sell_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_TombArea_Main::kCellTemplate, &UI_TombArea_GridItem::BuildTemplate);
}
