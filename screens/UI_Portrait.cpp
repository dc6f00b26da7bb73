/*
 * Builds and runs the portrait popup, in which each row stands for one portrait mission and the
 * item that mission rewards is the portrait. RefreshPage fills the grid with pooled rows for the
 * current tab and selects the first one; selecting a row updates its mark and then the detail
 * panel. Whether a portrait is unlocked comes from the player's mission instance, while the one in
 * use comes from the user data, so the two are independent. Choosing a portrait sends a request,
 * and the rows and detail are redrawn from the user data when the answer arrives.
 */
#include "screens/UI_Portrait.h"

#include <string_view>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "data/BaseItemTemplate.h"
#include "data/FactorTable.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/StatType.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "missions/MissionInstanceData.h"
#include "missions/MissionInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using template_build::BindButton;

// Unlocked portraits keep their own colours; locked ones are dimmed to half but stay opaque, so
// they can still be recognised.
constexpr engine::Color kUnlockedTint{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kLockedTint{0.5f, 0.5f, 0.5f, 1.f};

using widget_util::Localised;

using widget_util::SetActive;

// The icon of the item, the image shown only when one was found.
void ShowIcon(ui::Image* pImage, const BaseItemTemplate* pItem) {
  if (!pImage) return;
  std::shared_ptr<ui::Sprite> pSprite = pItem ? UIManager::Instance()->GetIconSprite(pItem->ICON_NAME()) : nullptr;
  // Tested before the move below empties pSprite. A null item takes the same path as a missing
  // sprite and hides the image.
  pImage->GetGameObject()->SetActive(pSprite != nullptr);
  pImage->SetSprite(std::move(pSprite));
}

// Walks the player's mission instances and returns the first portrait mission with this key. The
// list holds base instances, so the cast filters out other kinds. Null means the player has no
// instance of the mission, which callers treat as locked.
const MissionInstanceData* FindPortraitMission(const UserData& self, const std::string& strKey) {
  const auto* pMissions = self.GetManager<MissionInstanceManager>();
  if (!pMissions) return nullptr;
  for (BaseInstanceData* pData : pMissions->GetInstanceDataList()) {
    const auto* pMission = dynamic_cast<const MissionInstanceData*>(pData);
    if (pMission && pMission->MISSION_TYPE() == eMissionInfoType::PORTRAIT &&
        pMission->MISSION_TEMPLATE_KEY() == strKey)
      return pMission;
  }
  return nullptr;
}

}  // namespace

// ---- Row ----

void UI_Portrait_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  // The component is added before the children so that its references can be filled as each part
  // is made. This class has no lookup by name later, so a new part has to be assigned here.
  auto* pRow = root.AddComponent<UI_Portrait_GridItem>();
  pRow->m_Image = AddChild(root, "Image_Portrait")->AddComponent<ui::Image>();
  pRow->m_NameText = AddLabel(root, "Label_Name", "");
  pRow->m_SelectObject = AddChild(root, "Select");
  pRow->m_EquipObject = AddChild(root, "Equip");
  pRow->m_LockObject = AddChild(root, "Lock");
  AddButton(root, kSelectButton, "Label", "");
  BindButton(root, kSelectButton, pRow, &UI_Portrait_GridItem::OnClickSelect);
}

// The null test comes first, so a row without a template simply reports false. Callers must not
// use the step after a false result.
bool UI_Portrait_GridItem::GetFirstStep(stMissionTemplateData& step) const {
  return MISSION_TEMPLATE_DATA &&
         MISSION_TEMPLATE_DATA->GetMissionTemplateData(1, 1, step) != eMissionTemplateSpecialType::NONE;
}

bool UI_Portrait_GridItem::IsUnlocked() const { return MISSION_INSTANCE_DATA && MISSION_INSTANCE_DATA->IsMax(); }

// Redraws the row from its public fields, and leaves the widgets as they are when the mission has
// no first step. The select mark follows the popup's cursor, while the equip mark compares the
// reward item's key with the portrait stored in the user data; one row can carry both marks.
void UI_Portrait_GridItem::Refresh() {
  stMissionTemplateData step;
  if (!GetFirstStep(step)) return;
  const UserData* pSelf = SelfUser();
  const bool bUnlocked = IsUnlocked();
  SetActive(m_SelectObject, SELECT_PORTRAIT);
  SetActive(m_LockObject, !bUnlocked);
  SetActive(m_EquipObject, pSelf && step.REWARD_ITEM_TKEY == pSelf->USER_INSTANCE().SELECT_PORTRAIT_TKEY());
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(step.REWARD_ITEM_TKEY);
  if (ui::Image* pImage = m_Image.Get()) {
    ShowIcon(pImage, pItem);
    pImage->SetColor(bUnlocked ? kUnlockedTint : kLockedTint);
  }
  if (ui::Label* pName = m_NameText.Get()) pName->SetText(pItem ? Localised(pItem->ITEM_NAME()) : std::string());
}

void UI_Portrait_GridItem::OnClickSelect() {
  // Passing false makes a click on the row that is already selected do nothing.
  if (PARENT_HANDLER) PARENT_HANDLER->SelectGridItem(this, false);
}

// ---- Popup ----

void UI_Portrait_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Portrait_Main>();
  for (int n = 0; n < kTabCount; ++n) {
    const std::string strName = kTabButton + std::to_string(n);
    engine::GameObject* pTab = AddButton(root, strName.c_str(), "Label", "");
    // The index is captured by value because n changes with each turn of the loop; each button
    // keeps its own number.
    pTab->GetComponent<ui::Button>()->OnClick().Add([pMain, n] { pMain->OnClickTabIndex(n); });
    // Both lists grow in tab order, so a position in them equals the tab index. _RefreshTab relies
    // on this.
    pMain->m_arrTabOn.emplace_back(AddChild(*pTab, "On"));
    pMain->m_arrTabOff.emplace_back(AddChild(*pTab, "Off"));
  }
  pMain->m_Grid = AddChild(root, kGrid);
  engine::GameObject* pDetail = AddChild(root, "Detail");
  pMain->m_Image = AddChild(*pDetail, "Image_Portrait")->AddComponent<ui::Image>();
  pMain->m_NameText = AddLabel(*pDetail, "Label_Name", "");
  pMain->m_DescText = AddLabel(*pDetail, "Label_Desc", "");
  pMain->m_ConditionText = AddLabel(*pDetail, "Label_Condition", "");
  engine::GameObject* pStat = AddChild(*pDetail, "Stat");
  pMain->m_StatObject = pStat;
  pMain->m_StatText = AddLabel(*pStat, "Label_Stat", "");
  engine::GameObject* pSelect = AddButton(root, kSelectButton, "Label", "");
  pMain->m_SelectButton = pSelect->GetComponent<ui::Button>();
  pMain->m_ButtonSelectObject = AddChild(*pSelect, "Select");
  pMain->m_ButtonAppliedObject = AddChild(*pSelect, "Applied");
  pMain->m_ButtonNotEnoughObject = AddChild(*pSelect, "NotEnough");
  BindButton(root, kSelectButton, pMain, &UI_Portrait_Main::OnClickSelect);
  AddButton(root, kExitButton, "Label", "X");
  BindButton(root, kExitButton, pMain, &UI_Portrait_Main::OnClickExit);
}

// The stat panel starts hidden on each enable, though its label is still filled with the other
// details. The tab index is not reset, so a popup that is enabled again opens on the tab it had
// before.
void UI_Portrait_Main::OnEnable() {
  SetActive(m_StatObject, false);
  RefreshPage();
  _RefreshTab();
}

void UI_Portrait_Main::RefreshPage() {
  engine::Prefab* pRowTemplate = UIManager::Instance()->GetUIPrefab(UI_Portrait_GridItem::kTemplateName);
  const UserData* pSelf = SelfUser();
  // These checks come before any row is released, so a missing template or user leaves the current
  // page standing.
  if (!pRowTemplate || !pSelf) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  for (const auto& row : m_listPortraitGridItem) {
    if (UI_Portrait_GridItem* pRow = row.Get()) pPool->ReleasePoolData(pRow->GetGameObject());
  }
  m_listPortraitGridItem.clear();
  // Released rows can come back from the pool for another mission. Dropping the old selection
  // keeps SelectGridItem from clearing the mark on a row that now shows something else.
  m_SelectGridItem.Reset();

  const MissionTemplateManager* pTemplates = MissionTemplateManager::Instance();
  const MissionInfoData* pInfo = pTemplates->GetMissionInfoData(eMissionInfoType::PORTRAIT);
  engine::GameObject* pGrid = m_Grid.Get();
  if (!pInfo || !pGrid) return;
  for (const std::string& strKey : pInfo->LIST_STATIC_MISSION) {
    const MissionTemplateData* pTemplate = pTemplates->GetMissionTemplateData(strKey);
    stMissionTemplateData step;
    if (!pTemplate || pTemplate->GetMissionTemplateData(1, 1, step) == eMissionTemplateSpecialType::NONE) continue;
    // The portrait type doubles as the tab index: with tab 1 open, a portrait of type 0 is
    // skipped.
    if (step.PORTRAIT_TYPE != m_nSelectIndex) continue;
    const MissionInstanceData* pMission = FindPortraitMission(*pSelf, strKey);
    const bool bUnlocked = pMission && pMission->IsMax();
    // A portrait flagged as hidden is left out until it is unlocked; an unflagged one is listed
    // with its lock from the start.
    if (step.PORTRAIT_HIDE == 1 && !bUnlocked) continue;
    engine::GameObject* pObject = pPool->GetPoolData(pRowTemplate, true);
    auto* pRow = pObject ? pObject->GetComponent<UI_Portrait_GridItem>() : nullptr;
    if (!pRow) continue;
    pObject->GetTransform()->SetParent(pGrid->GetTransform(), false);
    // A pooled row may still hold the values of its last use, so all four fields are set before
    // Refresh reads them, including the select mark.
    pRow->PARENT_HANDLER = this;
    pRow->MISSION_INSTANCE_DATA = pMission;
    pRow->MISSION_TEMPLATE_DATA = pTemplate;
    pRow->SELECT_PORTRAIT = false;
    pRow->Refresh();
    m_listPortraitGridItem.emplace_back(pRow);
  }
  // Rows follow the order of the mission list, so the first visible portrait of the tab becomes
  // the selection. A tab without rows selects nothing.
  if (!m_listPortraitGridItem.empty()) SelectGridItem(m_listPortraitGridItem.front().Get(), true);
}

void UI_Portrait_Main::OnClickTabIndex(int nIndex) {
  // Clicking the open tab is ignored, which keeps its rows and selection instead of rebuilding
  // them. For another tab the index has to change before RefreshPage, which filters by it.
  if (nIndex == m_nSelectIndex) return;
  m_nSelectIndex = nIndex;
  RefreshPage();
  _RefreshTab();
}

void UI_Portrait_Main::_RefreshTab() {
  for (size_t i = 0; i < m_arrTabOn.size(); ++i) SetActive(m_arrTabOn[i], static_cast<int>(i) == m_nSelectIndex);
  for (size_t i = 0; i < m_arrTabOff.size(); ++i) SetActive(m_arrTabOff[i], static_cast<int>(i) != m_nSelectIndex);
}

void UI_Portrait_Main::SelectGridItem(UI_Portrait_GridItem* pItem, bool bForceRefresh) {
  if (!pItem) return;
  UI_Portrait_GridItem* pOld = m_SelectGridItem.Get();
  // Rows are compared by mission template, not by address. The force flag gets past this test to
  // redraw a selection that has not changed.
  if (pOld && pOld->MISSION_TEMPLATE_DATA == pItem->MISSION_TEMPLATE_DATA && !bForceRefresh) return;
  // The old row is cleared before the new one is marked. In a forced refresh both can be the same
  // row, and this order leaves it selected; the reverse would end with the mark off.
  if (pOld) {
    pOld->SELECT_PORTRAIT = false;
    pOld->Refresh();
  }
  m_SelectGridItem = pItem;
  pItem->SELECT_PORTRAIT = true;
  pItem->Refresh();
  RefreshPortraitInfo();
}

// Puts all sub-stat sheets of the item into one temporary factor table and lists the resulting
// stats. An unknown item, or one without a sheet list, gives an empty text.
std::string UI_Portrait_Main::StatText(const std::string& strItemKey) {
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(strItemKey);
  const std::vector<std::string>* pSheets = pItem ? pItem->LIST_SUB_STAT_SHEET_NAME() : nullptr;
  if (!pSheets) return "";
  FactorTable table;
  int nSheet = 0;
  for (const std::string& strSheet : *pSheets) {
    // Sheets that are not found are skipped and use up no number, so the first two found are keyed
    // 0 and 1 whatever lies between them.
    if (const BaseStatSheet* pSheet = StatSheetTable::Instance()->GetStatSheet(strSheet))
      table.AddSheet("PORTRAIT_SHEET_" + std::to_string(nSheet++), pSheet);
  }
  table.SetChange(1, 0, 0, 0);
  std::string strText;
  for (const auto& [eStat, dValue] : table.DIC_DATA()) {
    if (dValue == 0) continue;
    const std::string strName(GetStatTypeName(eStat));
    std::string strValue = VornaGlobal::ConvertVornaNumber(dValue, VornaGlobal::GetDecimalPoint(eStat));
    // The raw stat name decides on the percent sign, so the test is made on it and not on the
    // translated text, which need not contain these letters.
    if (strName.find("PER") != std::string::npos) strValue += "%";
    // The separator goes in front of every entry but the first. Two stats A of 5 and B of 3
    // percent, for example, read "A +5, B +3%", and a stat of zero leaves no gap.
    if (!strText.empty()) strText += ", ";
    strText += Localised(strName) + " +" + strValue;
  }
  return strText;
}

void UI_Portrait_Main::RefreshPortraitInfo() {
  const UI_Portrait_GridItem* pRow = m_SelectGridItem.Get();
  stMissionTemplateData step;
  if (!pRow || !pRow->GetFirstStep(step)) return;
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(step.REWARD_ITEM_TKEY);
  ShowIcon(m_Image.Get(), pItem);
  if (ui::Label* pName = m_NameText.Get()) pName->SetText(pItem ? Localised(pItem->ITEM_NAME()) : std::string());
  if (ui::Label* pDesc = m_DescText.Get()) pDesc->SetText(pItem ? Localised(pItem->ITEM_DESC()) : std::string());
  if (ui::Label* pCondition = m_ConditionText.Get()) pCondition->SetText(Localised(step.DESC));

  const UserData* pSelf = SelfUser();
  const bool bUnlocked = pRow->IsUnlocked();
  const bool bInUse = pSelf && step.REWARD_ITEM_TKEY == pSelf->USER_INSTANCE().SELECT_PORTRAIT_TKEY();
  // Exactly one of the three button faces shows. A locked portrait gets NotEnough, an unlocked one
  // in use gets Applied, and an unlocked one not in use gets Select, the only case in which the
  // button can be pressed.
  SetActive(m_ButtonNotEnoughObject, !bUnlocked);
  SetActive(m_ButtonAppliedObject, bUnlocked && bInUse);
  SetActive(m_ButtonSelectObject, bUnlocked && !bInUse);
  if (ui::Button* pButton = m_SelectButton.Get()) pButton->SetInteractable(bUnlocked && !bInUse);
  if (ui::Label* pStat = m_StatText.Get()) pStat->SetText(StatText(step.REWARD_ITEM_TKEY));
}

void UI_Portrait_Main::OnClickSelect() {
  const UI_Portrait_GridItem* pRow = m_SelectGridItem.Get();
  stMissionTemplateData step;
  if (!pRow || !pRow->GetFirstStep(step)) return;
  // The answer may arrive after the popup is gone. The callback therefore holds a handle, which
  // yields null for a destroyed popup, and not a plain this pointer.
  engine::Handle<UI_Portrait_Main> self = this;
  ClientNetworkManager::Instance()->SendPortraitChange(
      step.REWARD_ITEM_TKEY, [self](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& answer) {
        if (UI_Portrait_Main* pMain = self.Get()) pMain->_OnReceivedPortraitChange(eType, eResult, answer);
      });
}

void UI_Portrait_Main::_OnReceivedPortraitChange(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // Every row is redrawn because the equip mark can leave one row and appear on another. The
  // answer itself is not read: the rows and the detail show whatever portrait the user data holds
  // at this moment.
  for (const auto& row : m_listPortraitGridItem) {
    if (UI_Portrait_GridItem* pRow = row.Get()) pRow->Refresh();
  }
  RefreshPortraitInfo();
}

void UI_Portrait_Main::OnClickExit() { UIManager::Instance()->CloseStackPopupUI(); }

void RegisterPortraitTemplates() {
  assets::AssetRegistry::RegisterTemplate(UI_Portrait_Main::kTemplateName, &UI_Portrait_Main::BuildTemplate);
  // RefreshPage asks for the row template by this same name and builds no rows without it.
  assets::AssetRegistry::RegisterTemplate(UI_Portrait_GridItem::kTemplateName, &UI_Portrait_GridItem::BuildTemplate);
}
