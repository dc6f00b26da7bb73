#include "screens/growth/UI_WeaponDetail.h"

#include <algorithm>
#include <string>
#include <vector>

#include "account/OptionManager.h"
#include "battle/CharacterManager.h"
#include "battle/Observer_Component.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/BaseStatSheet.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/SetItemInfo.h"
#include "data/StatSheetTable.h"
#include "data/UpgradeCostManager.h"
#include "data/UserManager.h"
#include "data/WeaponTableData.h"
#include "growth/SetItemTemplateManager.h"
#include "growth/TeamInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_Equipment.h"
#include "screens/growth/UI_EquipmentWeapon.h"
#include "screens/growth/UI_WeaponEnhance.h"
#include "server/ClientNetworkManager.h"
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

bool WeaponViewMultiple() { return OptionManager::HasInstance() && OptionManager::Instance()->MULTIPLE_ENHANCE(); }

}  // namespace

stUpgradeCost weapon_view::CostRow(const std::string& strKey) {
  stUpgradeCost row;
  if (UpgradeCostManager::HasInstance()) UpgradeCostManager::Instance()->GetUpgradeCost(strKey, row);
  return row;
}

double weapon_view::Owned(const std::string& strKey) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems && !strKey.empty() ? pItems->GetItemCount(strKey) : 0;
}

double weapon_view::OwnedOfType(eItemType eType) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(eType) : 0;
}

bool weapon_view::NextLevelValid(const BaseItemTemplate& weapon, int32_t nLevel, int32_t nSuper) {
  if (!CostRow(weapon.UPGRADE_COST()).IsMax(0, nLevel)) return true;
  return nSuper > 0 && !CostRow(weapon.SUPER_UPGRADE_COST()).IsMax(0, nLevel);
}

void weapon_view::ShowCell(engine::Handle<engine::GameObject>& hCell, const engine::Prefab* pPrefab,
                           engine::Transform* pPosition, CharacterInstanceData* pHero, const BaseItemTemplate* pWeapon,
                           bool bEquipped) {
  if (!pPrefab || !pPosition) return;
  if (engine::GameObject* pMade = hCell.Get(); pMade && pMade->Name() != pPrefab->Name()) {
    engine::Destroy(pMade);
    hCell = nullptr;
  }
  if (!hCell) {
    engine::GameObject* pMade = engine::Instantiate(*pPrefab, pPosition);
    if (!pMade) return;
    pMade->SetName(pPrefab->Name());
    hCell = pMade;
  }
  auto* pCell = hCell->GetComponent<UI_Equipment_WeaponGridItem>();
  if (!pCell) return;
  pCell->PARENT_HANDLER(nullptr);
  pCell->CHAR_INSTANCE_DATA(pHero);
  pCell->ITEM_INSTANCE_DATA(nullptr);
  pCell->Set(pWeapon, bEquipped, nullptr, true, false);
}

void weapon_view::ShowStatRows(const std::vector<engine::Handle<UI_Stat_EventHandler>>& listEquip,
                               const std::vector<engine::Handle<UI_Stat_EventHandler>>& listHave,
                               const BaseItemTemplate* pWeapon, int32_t nLevel, int32_t nSuper, int32_t nNextLevel,
                               int32_t nNextSuper, bool bValid) {
  for (const auto* pList : {&listEquip, &listHave}) {
    for (const auto& hRow : *pList) {
      if (hRow) hRow->GetGameObject()->SetActive(false);
    }
  }
  const StatSheetTable* pSheets = StatSheetTable::HasInstance() ? StatSheetTable::Instance() : nullptr;
  if (!pWeapon || !pSheets) return;
  const auto Fill = [&](const std::vector<engine::Handle<UI_Stat_EventHandler>>& listRow,
                        const std::vector<std::string>* pNames) {
    if (!pNames) return;
    for (size_t n = 0; n < listRow.size() && n < pNames->size(); ++n) {
      const BaseStatSheet* pSheet = pSheets->GetStatSheet((*pNames)[n]);
      UI_Stat_EventHandler* pRow = listRow[n].Get();
      if (!pSheet || !pRow) continue;
      eStatType eStat{};
      double dCurrent = 0;
      double dNext = 0;
      pSheet->GetFirstStat(nLevel, 0, pWeapon->RANK(), nSuper, eStat, dCurrent);
      pSheet->GetFirstStat(nNextLevel, 0, pWeapon->RANK(), nNextSuper, eStat, dNext);
      pRow->Refresh(eStat, dCurrent, dNext, bValid);
    }
  };
  Fill(listEquip, pWeapon->LIST_MAIN_STAT_SHEET_NAME());
  Fill(listHave, pWeapon->LIST_SUB_STAT_SHEET_NAME());
}

void weapon_view::PlayEffect(engine::Prefab* pEffect, engine::Transform* pPosition, float fSeconds) {
  if (!pEffect || !pPosition) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::GameObject* pObject = pPool->GetPoolData(pEffect, true);
  if (!pObject) return;
  pObject->GetTransform()->SetParent(pPosition, false);
  pPool->ReleasePoolData(pObject, fSeconds);
}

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
  AddChild(*pView, kCellPosition);
  AddChild(*pView, kHeroSymbol)->AddComponent<ui::Image>();
  AddLabel(*pView, kNameLabel, "");
  AddLabel(*pView, kLevelLabel, "");
  AddLabel(*pView, kDescLabel, "");
  engine::GameObject* pEquipStats = AddChild(*pView, kEquipStats);
  engine::GameObject* pHaveStats = AddChild(*pView, kHaveStats);
  for (int n = 0; n < kStatRowCount; ++n) {
    UI_Stat_EventHandler::Build(*pEquipStats, RowName(n).c_str());
    UI_Stat_EventHandler::Build(*pHaveStats, RowName(n).c_str());
  }
  AddLabel(*pView, kSetName, "");
  engine::GameObject* pSetStats = AddChild(*pView, kSetStats);
  for (int n = 0; n < kSetRowCount; ++n) UI_Equipment_SetStat::Build(*pSetStats, RowName(n).c_str());
  AddButton(*pView, kDetailButton, "Label", "Set");
  AddChild(*pView, kRequireIcon)->AddComponent<ui::Image>();
  AddLabel(*pView, kRequireCount, "");
  engine::GameObject* pToggle = AddChild(*pView, kMultipleToggle);
  pToggle->AddComponent<ui::Image>();
  pToggle->AddComponent<ui::Toggle>();
  AddLabel(*pToggle, "Label", "x10");
  AddButton(*pView, kEquipButton, "Label", "Equip");
  AddButton(*pView, kLevelUpButton, "Label", "Reinforce");
  AddButton(*pView, kSuperButton, "Label", "Super");
  AddChild(*pView, kEffectPosition);
  AddButton(*pView, kCloseButton, "Label", "X");
  UI_Equipment_Weapon_DetailSetInfo_Handler::Build(*pView, kSetInfo)->SetActive(false);
  auto* pPopup = pView->AddComponent<UI_Equipment_WeaponPopup>();
  template_build::BindButton(*pView, kDetailButton, pPopup, &UI_Equipment_WeaponPopup::OnClickDetailInfo);
  template_build::BindButton(*pView, kEquipButton, pPopup, &UI_Equipment_WeaponPopup::OnClickEquip);
  template_build::BindButton(*pView, kLevelUpButton, pPopup, &UI_Equipment_WeaponPopup::OnClickLevelUp);
  template_build::BindButton(*pView, kSuperButton, pPopup, &UI_Equipment_WeaponPopup::OnClickSuperEnhance);
  template_build::BindButton(*pView, kCloseButton, pPopup, &UI_Equipment_WeaponPopup::OnClickExit);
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
  if (!m_EquipButton) m_EquipButton = ui::FindWidget<ui::Button>(self, kEquipButton);
  if (!m_LevelUpButton) m_LevelUpButton = ui::FindWidget<ui::Button>(self, kLevelUpButton);
  if (!m_LevelUpButtonLabel)
    m_LevelUpButtonLabel = ui::FindWidget<ui::Label>(self, std::string(kLevelUpButton) + "/Label");
  if (!m_CellPosition) {
    engine::GameObject* pPosition = ui::FindInChildren(self, kCellPosition);
    m_CellPosition = pPosition ? pPosition->GetTransform() : nullptr;
  }
  if (!m_EffectPosition) {
    engine::GameObject* pPosition = ui::FindInChildren(self, kEffectPosition);
    m_EffectPosition = pPosition ? pPosition->GetTransform() : nullptr;
  }
  if (!m_HeroSymbolImage) m_HeroSymbolImage = ui::FindWidget<ui::Image>(self, kHeroSymbol);
  if (!m_RequireItemIcon) m_RequireItemIcon = ui::FindWidget<ui::Image>(self, kRequireIcon);
  if (!m_RequireItemCountLabel) m_RequireItemCountLabel = ui::FindWidget<ui::Label>(self, kRequireCount);
  if (!m_SetNameLabel) m_SetNameLabel = ui::FindWidget<ui::Label>(self, kSetName);
  if (!m_DetailButtonObject) m_DetailButtonObject = ui::FindInChildren(self, kDetailButton);
  const auto BindRows = [&]<class Row>(std::vector<engine::Handle<Row>>& list, const char* szGroup, int nCount) {
    if (!list.empty()) return;
    for (int n = 0; n < nCount; ++n) {
      engine::GameObject* pRow = ui::FindInChildren(self, std::string(szGroup) + "/" + RowName(n));
      if (pRow) list.emplace_back(pRow->GetComponent<Row>());
    }
  };
  BindRows(m_arrEquipStat, kEquipStats, kStatRowCount);
  BindRows(m_arrHaveStat, kHaveStats, kStatRowCount);
  BindRows(m_arrSetStat, kSetStats, kSetRowCount);
  if (!m_MultipleToggle) {
    m_MultipleToggle = ui::FindWidget<ui::Toggle>(self, kMultipleToggle);
    if (ui::Toggle* pToggle = m_MultipleToggle.Get()) {
      pToggle->OnValueChanged().Add(
          engine::Delegate<void(bool)>::Bind(this, &UI_Equipment_WeaponPopup::OnToggleMultipleEnhance));
    }
  }
  if (!m_EnhanceEffect) {
    assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI);
    m_EnhanceEffect = pBundle ? pBundle->LoadTemplate(kEffectTemplate) : nullptr;
  }
}

void UI_Equipment_WeaponPopup::OnEnable() {
  _BindWidgets();
  if (UI_Equipment_Weapon_DetailSetInfo_Handler* pSetInfo = m_SetInfo.Get()) pSetInfo->PARENT_HANDLER(this);
  if (ui::Toggle* pToggle = m_MultipleToggle.Get()) pToggle->SetIsOnWithoutNotify(WeaponViewMultiple());
}

void UI_Equipment_WeaponPopup::OnDisable() {
  m_CharInstanceData = nullptr;
  m_ItemInstanceData = nullptr;
  m_CellTemplate = nullptr;
}

UI_Equipment_Main* UI_Equipment_WeaponPopup::_Screen() const {
  return m_ParentHandler ? m_ParentHandler->PARENT_HANDLER() : nullptr;
}

eCharacterType UI_Equipment_WeaponPopup::HeroTypeOf(eItemType eWeaponType) {
  const auto nType = static_cast<int32_t>(eWeaponType);
  switch (eWeaponType) {
    case eItemType::ITEM_TYPE_CROW_WEAPON:
      return eCharacterType::DARK_MAGE;
    case eItemType::ITEM_TYPE_RACHEL_WEAPON:
      return eCharacterType::RACHEL;
    case eItemType::ITEM_TYPE_HARACE_WEAPON:
      return eCharacterType::HARACE;
    case eItemType::ITEM_TYPE_RAUL_WEAPON:
      return eCharacterType::RAUL;
    default:
      break;
  }
  // From Emily on the weapon types follow the hero types in order.
  if (nType >= static_cast<int32_t>(eItemType::ITEM_TYPE_EMILY_WEAPON) &&
      nType <= static_cast<int32_t>(eItemType::ITEM_TYPE_VARNOK_WEAPON)) {
    return static_cast<eCharacterType>(nType - 2199);
  }
  return eCharacterType::NONE;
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
  const ItemInstanceData* pItem = m_ItemInstanceData;
  const BaseItemTemplate* pTemplate = pItem ? pItem->ITEM_TEMPLATE() : m_ItemTemplateData;
  bool bEquip = false;
  bool bLevelUp = false;
  if (pItem && pTemplate) {
    const UI_Equipment_Main* pScreen = _Screen();
    bEquip = !pScreen || (pItem->STORAGE_TYPE() & pScreen->SELECT_STORAGE_TYPE()) != pScreen->SELECT_STORAGE_TYPE();
    stUpgradeCost row = weapon_view::CostRow(pTemplate->UPGRADE_COST());
    double dStone =
        weapon_view::OwnedOfType(pTemplate->RANK() < kEnhancedStoneRank ? eItemType::ITEM_TYPE_DARK_STONE
                                                                        : eItemType::ITEM_TYPE_ENHANCE_DARK_STONE);
    const int32_t nLevel = pItem->ITEM_LEVEL();
    if (row.IsMax(0, nLevel) && pItem->SUPER_LEVEL() > 0) {
      row = weapon_view::CostRow(pTemplate->SUPER_UPGRADE_COST());
      dStone = weapon_view::OwnedOfType(eItemType::ITEM_TYPE_ENHANCE_DARK_STONE);
    }
    bLevelUp =
        !row.IsMax(0, nLevel) &&
        (!row.IsValidRequireItem1() || weapon_view::Owned(row.REQUIRE_ITEM_ID) >= row.GetRequireCount(nLevel, 1)) &&
        (!row.IsValidRequireItem2() || dStone >= row.GetRequireCount_2(nLevel, 1));
  }
  if (ui::Button* pButton = m_EquipButton.Get()) pButton->SetInteractable(bEquip);
  if (ui::Button* pButton = m_LevelUpButton.Get()) pButton->SetInteractable(bLevelUp);
  _RefreshCell(!bEquip);
  SetText(m_NameLabel, pTemplate ? growth_screen::Text(pTemplate->ITEM_NAME()) : std::string());
  SetText(m_DescLabel, pTemplate ? growth_screen::Text(pTemplate->ITEM_DESC()) : std::string());
  SetText(m_LevelLabel, pItem ? "Lv." + std::to_string(pItem->ITEM_LEVEL()) : std::string());
  if (ui::Image* pSymbol = m_HeroSymbolImage.Get()) {
    const eCharacterType eHero = pTemplate ? HeroTypeOf(pTemplate->ITEM_TYPE()) : eCharacterType::NONE;
    const CharacterTemplateData* pHero = eHero != eCharacterType::NONE && CharacterManager::HasInstance()
                                             ? CharacterManager::Instance()->GetDarkmageOrDeathTemplate(eHero)
                                             : nullptr;
    widget_util::SetIcon(pSymbol, pHero ? pHero->COLOR_SYMBOL() : std::string());
  }
  const int32_t nStep = _RefreshRequireItem();
  const std::string strReinforce = growth_screen::Text(std::string(ToString(eVornaString::STRING_BUTTON_REINFORCE)));
  SetText(m_LevelUpButtonLabel, nStep < 2 ? strReinforce : "+" + std::to_string(nStep) + " " + strReinforce);
  _RefreshStat(nStep);
  _RefreshSetInfo();
}

void UI_Equipment_WeaponPopup::_RefreshCell(bool bEquipped) {
  weapon_view::ShowCell(m_Cell, m_CellTemplate, m_CellPosition.Get(), m_CharInstanceData,
                        m_ItemInstanceData ? m_ItemInstanceData->ITEM_TEMPLATE() : m_ItemTemplateData, bEquipped);
}

int32_t UI_Equipment_WeaponPopup::_RefreshRequireItem() {
  const ItemInstanceData* pItem = m_ItemInstanceData;
  const BaseItemTemplate* pTemplate = pItem ? pItem->ITEM_TEMPLATE() : nullptr;
  if (!pTemplate) return 0;
  const int32_t nLevel = pItem->ITEM_LEVEL();
  stUpgradeCost row = weapon_view::CostRow(pTemplate->UPGRADE_COST());
  bool bMax = row.IsMax(0, nLevel);
  if (bMax && pItem->SUPER_LEVEL() >= 1) {
    row = weapon_view::CostRow(pTemplate->SUPER_UPGRADE_COST());
    bMax = row.IsMax(0, nLevel);
  }
  const BaseItemTemplate* pStone = ItemTemplateManager::HasInstance() && row.IsValidRequireItem2()
                                       ? ItemTemplateManager::Instance()->GetItemTemplate(row.REQUIRE_ITEM_ID_2)
                                       : nullptr;
  widget_util::SetIcon(m_RequireItemIcon.Get(), pStone ? pStone->ICON_NAME() : std::string());
  const double dHave1 = weapon_view::Owned(row.REQUIRE_ITEM_ID);
  const double dHave2 = weapon_view::Owned(row.REQUIRE_ITEM_ID_2);
  stCheckUpgradeCostResult result;
  row.CheckEnhanceUp(result, nLevel, WeaponViewMultiple() ? kMultipleStep : 1, 0, 0, dHave1, dHave2);
  if (ui::Label* pCount = m_RequireItemCountLabel.Get()) {
    const bool bShort = !bMax && dHave2 < result.COST_COUNT_2;
    pCount->SetText(bMax ? "MAX" : VornaGlobal::ConvertVornaNumber(result.COST_COUNT_2, 0));
    pCount->SetColor(bShort ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1});
  }
  return result.ADJUST_ADD_LEVEL;
}

void UI_Equipment_WeaponPopup::_RefreshStat(int32_t nStep) {
  const ItemInstanceData* pItem = m_ItemInstanceData;
  const BaseItemTemplate* pTemplate = pItem ? pItem->ITEM_TEMPLATE() : m_ItemTemplateData;
  const int32_t nLevel = pItem ? pItem->ITEM_LEVEL() : 1;
  const int32_t nSuper = pItem ? pItem->SUPER_LEVEL() : 0;
  const bool bValid = pTemplate && weapon_view::NextLevelValid(*pTemplate, nLevel, nSuper);
  weapon_view::ShowStatRows(m_arrEquipStat, m_arrHaveStat, pTemplate, nLevel, nSuper, nLevel + nStep, nSuper, bValid);
}

void UI_Equipment_WeaponPopup::_RefreshSetInfo() {
  const BaseItemTemplate* pTemplate = m_ItemInstanceData ? m_ItemInstanceData->ITEM_TEMPLATE() : m_ItemTemplateData;
  if (!pTemplate) return;
  stWeaponData weaponData;
  const bool bWeaponRow = ItemTemplateManager::HasInstance() &&
                          ItemTemplateManager::Instance()->GetWeaponData(pTemplate->KEY(), weaponData);
  for (const auto& hRow : m_arrSetStat) {
    if (hRow) hRow->GetGameObject()->SetActive(false);
  }
  SetText(m_SetNameLabel, "");
  const SetItemTemplateData* pSet = bWeaponRow && SetItemTemplateManager::HasInstance()
                                        ? SetItemTemplateManager::Instance()->GetTemplateData(weaponData.SET_TID)
                                        : nullptr;
  growth_screen::SetActive(m_DetailButtonObject, pSet != nullptr);
  if (!pSet) return;
  SetText(m_SetNameLabel, growth_screen::Text(pSet->KEY()));
  stSetItemInfo info;
  if (CharacterManager::HasInstance()) {
    info = CharacterManager::Instance()->GetSetItemCount(weaponData.SET_TID, ShownPreset());
  }
  size_t nRow = 0;
  for (const auto& [nIndex, listStat] : pSet->DIC_STAT_VALUE()) {
    (void)nIndex;
    for (const stSetItemStat& stat : listStat) {
      if (nRow >= m_arrSetStat.size()) return;
      UI_Equipment_SetStat* pRow = m_arrSetStat[nRow++].Get();
      if (!pRow) continue;
      pRow->GetGameObject()->SetActive(true);
      pRow->Refresh(stat, info);
    }
  }
}

void UI_Equipment_WeaponPopup::OnToggleMultipleEnhance(bool bOn) {
  OptionManager::Instance()->MULTIPLE_ENHANCE(bOn);
  Refresh();
}

void UI_Equipment_WeaponPopup::_AfterAnswer() {
  UI_Equipment_Main* pScreen = _Screen();
  if (CharacterManager::HasInstance() && m_ParentHandler) {
    const eItemStorageType ePreset = ShownPreset();
    CharacterManager::Instance()->ApplyEquipItem(m_ParentHandler->CHAR_INSTANCE_DATA(), ePreset);
    CharacterManager::Instance()->ApplyEquipSetItem(ePreset);
  }
  if (pScreen) {
    pScreen->RefreshCharacterInfo();
    pScreen->RefreshDetailView();
  }
}

void UI_Equipment_WeaponPopup::OnClickEquip() {
  if (!m_ItemInstanceData || !m_CharInstanceData || !ClientNetworkManager::HasInstance()) return;
  engine::Handle<UI_Equipment_WeaponPopup> hSelf(this);
  ClientNetworkManager::Instance()->SendWeaponEquip(
      m_CharInstanceData, m_ItemInstanceData, static_cast<int32_t>(ShownPreset()),
      [hSelf](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        UI_Equipment_WeaponPopup* pSelf = hSelf.Get();
        if (!pSelf) return;
        UI_Equipment_Main* pScreen = pSelf->_Screen();
        if (Observer_Component* pObserver = pScreen ? pScreen->CURRENT_CHARACTER() : nullptr) {
          pObserver->EquipItemRefresh(pSelf->m_ItemInstanceData);
        }
        auto* pPage = dynamic_cast<UI_Equipment_Page_Weapon*>(pSelf->m_ParentHandler);
        pSelf->_AfterAnswer();
        if (pPage) pPage->RefreshGridItem();
        pSelf->GetGameObject()->SetActive(false);
      });
}

void UI_Equipment_WeaponPopup::OnClickLevelUp() {
  if (!m_ItemInstanceData || !ClientNetworkManager::HasInstance()) return;
  engine::Handle<UI_Equipment_WeaponPopup> hSelf(this);
  ClientNetworkManager::Instance()->SendWeaponLevelup(
      m_ItemInstanceData, WeaponViewMultiple() ? kMultipleStep : 1,
      [hSelf](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        UI_Equipment_WeaponPopup* pSelf = hSelf.Get();
        if (!pSelf) return;
        pSelf->_AfterAnswer();
        if (auto* pPage = dynamic_cast<UI_Equipment_Page_Weapon*>(pSelf->m_ParentHandler)) {
          pPage->RefreshGridItem(pSelf->m_ItemInstanceData);
        }
        if (eResult != ePacketResult::SUCCESS) return;
        pSelf->Refresh();
        pSelf->_RunEffect();
      });
}

void UI_Equipment_WeaponPopup::OnClickSuperEnhance() {
  auto* pPage = dynamic_cast<UI_Equipment_Page_Weapon*>(m_ParentHandler);
  const ItemInstanceData* pItem = m_ItemInstanceData;
  if (!pItem || !UIManager::HasInstance()) return;
  engine::Handle<UI_Equipment_Page_Weapon> hPage(pPage);
  const engine::Prefab* pCellTemplate = m_CellTemplate;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Equipment_Upgrade_Popup,
      [hPage, pItem, pCellTemplate](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pMain = pMade ? pMade->GetComponent<UI_Equipment_WeaponEnhance_Main>() : nullptr;
        if (!pMain) return;
        pMain->ITEM_INSTANCE_DATA(pItem);
        pMain->PARENT_HANDLER(hPage.Get());
        pMain->CELL_TEMPLATE(pCellTemplate);
        pMain->Refresh();
      },
      false);
}

void UI_Equipment_WeaponPopup::OnClickExit() { SelfObject()->SetActive(false); }

void UI_Equipment_WeaponPopup::_RunEffect() {
  weapon_view::PlayEffect(m_EnhanceEffect.Get(), m_EffectPosition.Get(), kEffectSeconds);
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
  engine::GameObject* pView = ui::FindInChildren(*SelfObject(), kWeaponView);
  if (!m_WeaponHandler) m_WeaponHandler = pView ? pView->GetComponent<UI_Equipment_WeaponPopup>() : nullptr;
  // Without a weapon page there is no hero or preset to equip in or to level for: the view is
  // read-only here.
  for (const char* szAction : {UI_Equipment_WeaponPopup::kEquipButton, UI_Equipment_WeaponPopup::kLevelUpButton,
                               UI_Equipment_WeaponPopup::kSuperButton, UI_Equipment_WeaponPopup::kMultipleToggle,
                               UI_Equipment_WeaponPopup::kRequireIcon, UI_Equipment_WeaponPopup::kRequireCount,
                               UI_Equipment_WeaponPopup::kCloseButton}) {
    if (engine::GameObject* pAction = pView ? ui::FindInChildren(*pView, szAction) : nullptr) pAction->SetActive(false);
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
