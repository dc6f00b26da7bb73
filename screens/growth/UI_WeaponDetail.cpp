#include "screens/growth/UI_WeaponDetail.h"

#include <algorithm>
#include <string>

#include "battle/CharacterManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/SetItemInfo.h"
#include "data/UserManager.h"
#include "data/WeaponTableData.h"
#include "growth/SetItemTemplateManager.h"
#include "growth/TeamInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_Equipment.h"
#include "stage/StageInstanceManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::SetText;

void SetAlpha(const engine::Handle<ui::Label>& hLabel, float fAlpha) {
  ui::Label* pLabel = hLabel.Get();
  if (!pLabel) return;
  engine::Color color = pLabel->GetColor();
  color.a = fAlpha;
  pLabel->SetColor(color);
}

std::string RowName(int n) { return "Row_" + std::to_string(n + 1); }

}  // namespace

void RegisterWeaponDetailTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Weapon_Detail_Popup)),
                                          &UI_Weapon_Detail_Main::BuildTemplate);
}

// ---- UI_Equipment_Weapon_DetailSetInfo_Handler ----

engine::GameObject* UI_Equipment_Weapon_DetailSetInfo_Handler::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pPanel = AddChild(parent, szName);
  pPanel->AddComponent<ui::Image>();
  AddLabel(*pPanel, kSetName, "");
  for (int n = 0; n < kRowCount; ++n) {
    engine::GameObject* pRow = AddChild(*pPanel, RowName(n).c_str());
    AddLabel(*pRow, "Label_Tier", "");
    AddLabel(*pRow, "Label_Fixed", "Lv.");
    AddLabel(*pRow, "Label_Avg", "");
  }
  pPanel->AddComponent<UI_Equipment_Weapon_DetailSetInfo_Handler>();
  return pPanel;
}

void UI_Equipment_Weapon_DetailSetInfo_Handler::Awake() { _BindWidgets(); }

void UI_Equipment_Weapon_DetailSetInfo_Handler::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_SetNameLabel) m_SetNameLabel = ui::FindWidget<ui::Label>(self, kSetName);
  if (m_arrTierLabel.empty()) {
    for (int n = 0; n < kRowCount; ++n) {
      engine::GameObject* pRow = ui::FindInChildren(self, RowName(n));
      if (!pRow) break;
      m_arrTierLabel.emplace_back(ui::FindWidget<ui::Label>(*pRow, "Label_Tier"));
      m_arrAvgLabel.emplace_back(ui::FindWidget<ui::Label>(*pRow, "Label_Avg"));
      m_arrFixedLabel.emplace_back(ui::FindWidget<ui::Label>(*pRow, "Label_Fixed"));
    }
  }
  // Taken once, before any refresh empties them.
  if (!m_listFixedText.empty()) return;
  for (const auto& hLabel : m_arrFixedLabel) {
    const ui::Label* pLabel = hLabel.Get();
    m_listFixedText.push_back(pLabel ? pLabel->Text() : std::string());
  }
}

void UI_Equipment_Weapon_DetailSetInfo_Handler::Refresh() {
  _BindWidgets();
  const UI_Equipment_WeaponPopup* pView = m_ParentHandler;
  if (!pView) return;
  const ItemInstanceData* pItem = pView->ITEM_INSTANCE_DATA();
  const BaseItemTemplate* pWeapon = pItem ? pItem->ITEM_TEMPLATE() : pView->ITEM_TEMPLATE_DATA();
  if (!pWeapon) return;
  stWeaponData weaponData;
  const bool bWeaponRow =
      ItemTemplateManager::HasInstance() && ItemTemplateManager::Instance()->GetWeaponData(pWeapon->KEY(), weaponData);
  const auto Row = [](const std::vector<engine::Handle<ui::Label>>& list, size_t n) {
    return n < list.size() ? list[n] : engine::Handle<ui::Label>();
  };
  for (size_t n = 0; n < m_arrTierLabel.size(); ++n) {
    SetText(Row(m_arrTierLabel, n), "");
    SetText(Row(m_arrAvgLabel, n), "");
    SetText(Row(m_arrFixedLabel, n), "");
  }
  const SetItemTemplateData* pSet = bWeaponRow && SetItemTemplateManager::HasInstance()
                                        ? SetItemTemplateManager::Instance()->GetTemplateData(weaponData.SET_TID)
                                        : nullptr;
  if (!pSet) return;
  if (ui::Label* pName = m_SetNameLabel.Get()) {
    pName->SetText(growth_screen::Text(pSet->KEY()));
    pName->SetColor({0, 1, 0, 1});
  }
  stSetItemInfo info;
  if (CharacterManager::HasInstance()) {
    info = CharacterManager::Instance()->GetSetItemCount(weaponData.SET_TID, pView->ShownPreset());
  }
  info.Sort();
  const std::string strTierFormat = growth_screen::Text("STRING_SET_AVERAGE_LEVEL");
  size_t nRow = 0;
  for (const auto& [nTier, listStat] : pSet->DIC_STAT_VALUE()) {
    (void)nTier;
    for (const stSetItemStat& stat : listStat) {
      const size_t n = nRow++;
      if (n >= m_arrTierLabel.size()) continue;
      const int32_t nAverage = info.GetAvgLevel(stat.SET_INDEX);
      SetText(Row(m_arrTierLabel, n), growth_screen::FormatText(strTierFormat, {std::to_string(stat.SET_INDEX)}));
      SetText(Row(m_arrAvgLabel, n), nAverage != 0 ? std::to_string(nAverage) : "??");
      SetText(Row(m_arrFixedLabel, n), n < m_listFixedText.size() ? m_listFixedText[n] : std::string());
      const float fAlpha = nAverage != 0 ? 1.0f : 0.5f;
      SetAlpha(Row(m_arrTierLabel, n), fAlpha);
      SetAlpha(Row(m_arrAvgLabel, n), fAlpha);
      SetAlpha(Row(m_arrFixedLabel, n), fAlpha);
    }
  }
}

// ---- UI_Equipment_WeaponPopup ----

engine::GameObject* UI_Equipment_WeaponPopup::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pView = AddChild(parent, szName);
  AddLabel(*pView, kNameLabel, "");
  AddLabel(*pView, kLevelLabel, "");
  AddLabel(*pView, kDescLabel, "");
  AddButton(*pView, kDetailButton, "Label", "Set");
  UI_Equipment_Weapon_DetailSetInfo_Handler::Build(*pView, kSetInfo)->SetActive(false);
  auto* pPopup = pView->AddComponent<UI_Equipment_WeaponPopup>();
  template_build::BindButton(*pView, kDetailButton, pPopup, &UI_Equipment_WeaponPopup::OnClickDetailInfo);
  return pView;
}

void UI_Equipment_WeaponPopup::Awake() { _BindWidgets(); }

void UI_Equipment_WeaponPopup::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  if (!m_LevelLabel) m_LevelLabel = ui::FindWidget<ui::Label>(self, kLevelLabel);
  if (!m_DescLabel) m_DescLabel = ui::FindWidget<ui::Label>(self, kDescLabel);
  if (!m_SetInfo) {
    engine::GameObject* pPanel = ui::FindInChildren(self, kSetInfo);
    m_SetInfo = pPanel ? pPanel->GetComponent<UI_Equipment_Weapon_DetailSetInfo_Handler>() : nullptr;
  }
}

void UI_Equipment_WeaponPopup::OnEnable() {
  if (UI_Equipment_Weapon_DetailSetInfo_Handler* pSetInfo = m_SetInfo.Get()) pSetInfo->PARENT_HANDLER(this);
}

eItemStorageType UI_Equipment_WeaponPopup::ShownPreset() const {
  if (const UI_Equipment_Main* pScreen = m_ParentHandler ? m_ParentHandler->PARENT_HANDLER() : nullptr) {
    return pScreen->SELECT_STORAGE_TYPE();
  }
  const StageInstanceManager* pStages = SelfManager<StageInstanceManager>();
  const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
  const TeamInstanceData* pTeam =
      pStages && pTeams
          ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(pStages->CAMPAIGN_TEAM_INSTANCE_TYPE()))
          : nullptr;
  return pTeam ? pTeam->SELECT_EQUIP_INSTANCE_TYPE() : eItemStorageType::EQUIP_1;
}

void UI_Equipment_WeaponPopup::Set(CharacterInstanceData* pCharacter, const ItemInstanceData* pItem,
                                   const engine::Prefab* pCellTemplate) {
  _BindWidgets();
  m_CharInstanceData = pCharacter;
  m_ItemInstanceData = pItem;
  m_ItemTemplateData = nullptr;
  m_CellTemplate = pCellTemplate;
  if (UI_Equipment_Weapon_DetailSetInfo_Handler* pSetInfo = m_SetInfo.Get())
    pSetInfo->GetGameObject()->SetActive(false);
  Refresh();
}

void UI_Equipment_WeaponPopup::Set(const BaseItemTemplate* pTemplate, const engine::Prefab* pCellTemplate) {
  m_CharInstanceData = nullptr;
  m_ItemInstanceData = nullptr;
  m_ItemTemplateData = pTemplate;
  m_CellTemplate = pCellTemplate;
  Refresh();
}

void UI_Equipment_WeaponPopup::Refresh() {
  _BindWidgets();
  const BaseItemTemplate* pTemplate = m_ItemInstanceData ? m_ItemInstanceData->ITEM_TEMPLATE() : m_ItemTemplateData;
  SetText(m_NameLabel, pTemplate ? growth_screen::Text(pTemplate->ITEM_NAME()) : std::string());
  SetText(m_DescLabel, pTemplate ? growth_screen::Text(pTemplate->ITEM_DESC()) : std::string());
  SetText(m_LevelLabel, m_ItemInstanceData ? "Lv." + std::to_string(m_ItemInstanceData->ITEM_LEVEL()) : std::string());
}

void UI_Equipment_WeaponPopup::OnClickDetailInfo() {
  _BindWidgets();
  UI_Equipment_Weapon_DetailSetInfo_Handler* pSetInfo = m_SetInfo.Get();
  if (!pSetInfo) return;
  engine::GameObject* pPanel = pSetInfo->GetGameObject();
  const bool bShow = !pPanel->ActiveSelf();
  pPanel->SetActive(bShow);
  if (bShow) {
    pSetInfo->PARENT_HANDLER(this);
    pSetInfo->Refresh();
  }
}

// ---- UI_Weapon_Detail_Main ----

void UI_Weapon_Detail_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Weapon");
  UI_Equipment_WeaponPopup::Build(root, kWeaponView);
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Weapon_Detail_Main>();
  template_build::BindButton(root, kExitButton, pMain, &UI_Weapon_Detail_Main::OnClickExit);
}

void UI_Weapon_Detail_Main::Awake() {
  if (!m_WeaponHandler) {
    engine::GameObject* pView = ui::FindInChildren(*SelfObject(), kWeaponView);
    m_WeaponHandler = pView ? pView->GetComponent<UI_Equipment_WeaponPopup>() : nullptr;
  }
}

const engine::Prefab* UI_Weapon_Detail_Main::CellTemplateOf(int32_t nRank) const {
  if (m_arrWeaponGridItem.empty()) return nullptr;
  // The ranks run from 1 to the number of cell templates; one outside takes the nearest.
  const auto nLast = static_cast<int32_t>(m_arrWeaponGridItem.size()) - 1;
  return m_arrWeaponGridItem[static_cast<size_t>(std::clamp(nRank - 1, 0, nLast))].Get();
}

void UI_Weapon_Detail_Main::Refresh() {
  UI_Equipment_WeaponPopup* pView = m_WeaponHandler.Get();
  if (!m_ItemTemplate || !pView) {
    OnClickExit();
    return;
  }
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  const ItemInstanceData* pItem = pItems ? pItems->GetItem(m_ItemTemplate) : nullptr;
  const engine::Prefab* pCell = CellTemplateOf(m_ItemTemplate->RANK());
  if (pItem) {
    pView->Set(nullptr, pItem, pCell);
  } else {
    pView->Set(m_ItemTemplate, pCell);
  }
}

void UI_Weapon_Detail_Main::OnClickExit() { growth_screen::CloseScreen(SelfObject()); }
