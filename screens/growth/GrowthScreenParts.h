#pragma once
// Small steps the growth screens share: string-table texts with numbered places, guarded widget
// writes, and closing a screen whether it was stacked as a popup or made on its own.

#include <string>
#include <vector>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/UserManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace growth_screen {

inline std::string Text(const std::string& strKey) { return widget_util::Localised(strKey); }

using widget_util::FormatText;

using widget_util::SetActive;
using widget_util::SetText;

// Pops the screen when it is the stacked popup, else destroys it.
inline void CloseScreen(engine::GameObject* pScreen) {
  if (!engine::IsAlive(pScreen) || !UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  if (pUI->HasStackPopupUI(pScreen)) {
    pUI->CloseStackPopupUI();
  } else {
    pUI->DestroyUI(pScreen);
  }
}

// A hero record's rank, level and enhance, each with the value a missing component reads as.
inline int32_t RankOf(const CharacterInstanceData* pRecord) {
  const auto* pRank =
      pRecord ? static_cast<CharacterRankComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_RANK))
              : nullptr;
  return pRank ? pRank->RANK() : 1;
}
inline int32_t LevelOf(const CharacterInstanceData* pRecord) {
  const auto* pLevel =
      pRecord ? static_cast<CharacterLevelComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))
              : nullptr;
  return pLevel ? pLevel->LEVEL() : 1;
}
inline int32_t EnhanceOf(const CharacterInstanceData* pRecord) {
  const auto* pEnhance =
      pRecord
          ? static_cast<CharacterEnhanceComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))
          : nullptr;
  return pEnhance ? pEnhance->ENHANCE() : 0;
}
inline eCharacterType TypeOf(const CharacterInstanceData* pRecord) {
  const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
  return pTemplate ? pTemplate->CHARACTER_TYPE() : eCharacterType::NONE;
}

// The hero tab's enhance effect, which the skill and soul stone steps play too.
inline constexpr const char* kLevelUpEffect = "Pf_Fx_Hero_Enhance";

inline std::string VornaText(eVornaString eKey) { return Text(std::string(ToString(eKey))); }

inline double OwnedCount(const std::string& strItem) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems && !strItem.empty() ? pItems->GetItemCount(strItem) : 0;
}

inline const BaseItemTemplate* ItemTemplateOf(const std::string& strItem) {
  return strItem.empty() || !ItemTemplateManager::HasInstance()
             ? nullptr
             : ItemTemplateManager::Instance()->GetItemTemplate(strItem);
}

inline void ShowItemIcon(const engine::Handle<ui::Image>& hIcon, const std::string& strItem) {
  const BaseItemTemplate* pItem = ItemTemplateOf(strItem);
  widget_util::SetIcon(hIcon.Get(), pItem ? pItem->ICON_NAME() : std::string());
}

inline void SetColoredText(const engine::Handle<ui::Label>& hLabel, const std::string& strText, engine::Color color) {
  if (ui::Label* pLabel = hLabel.Get()) {
    pLabel->SetText(strText);
    pLabel->SetColor(color);
  }
}

// The label in the success colour on an enabled button, else in the failure colour.
inline void SetButton(const engine::Handle<ui::Button>& hButton, const engine::Handle<ui::Label>& hLabel,
                      const std::string& strText, bool bEnabled) {
  SetColoredText(hLabel, strText, bEnabled ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bEnabled);
}
inline void SetButton(const engine::Handle<ui::Button>& hButton, const engine::Handle<ui::Label>& hLabel,
                      const std::string& strText, bool bEnabled, engine::Color color) {
  SetColoredText(hLabel, strText, color);
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bEnabled);
}

// The rank's letter in its colour and a blank, put before a "rank first" text.
inline std::string RankTag(int32_t nRank) {
  return "<color=" + VornaGlobal::GetColorToHexString(VornaGlobal::GetRankColor(nRank)) + ">" +
         VornaGlobal::ConvertVornaRank(nRank) + "</color> ";
}

// The table's non-zero stats as "name +value" (or "name -value"), "%" after a rate, joined by ", ".
inline std::string StatLine(const FactorTable& table) {
  std::string strText;
  for (const auto& [eStat, dValue] : table.DIC_DATA()) {
    if (dValue == 0) continue;
    const std::string strName(GetStatTypeName(eStat));
    std::string strValue = VornaGlobal::ConvertVornaNumber(dValue, VornaGlobal::GetDecimalPoint(eStat));
    if (strName.find("PER") != std::string::npos) strValue += "%";
    if (!strText.empty()) strText += ", ";
    strText += Text(strName) + (dValue >= 0 ? " +" : " ") + strValue;
  }
  return strText;
}

// The item's held-bonus sheets (each under a key of its own) at the level, enhance, rank and
// super level 0, as StatLine writes them; empty without sheets.
inline std::string SubSheetStatLine(const BaseItemTemplate& item, int32_t nLevel) {
  const std::vector<std::string>* pSheets = item.LIST_SUB_STAT_SHEET_NAME();
  if (!pSheets || !StatSheetTable::HasInstance()) return {};
  FactorTable table;
  for (size_t n = 0; n < pSheets->size(); ++n) {
    if (const BaseStatSheet* pSheet = StatSheetTable::Instance()->GetStatSheet((*pSheets)[n])) {
      table.AddSheet((*pSheets)[n] + std::to_string(n), pSheet);
    }
  }
  table.SetChange(nLevel, 0, 0, 0);
  return StatLine(table);
}

// An object of the effect from the pool under the position, handed back after the seconds.
inline void PlayEffect(engine::Prefab* pEffect, engine::Transform* pPosition, float fSeconds) {
  if (!pEffect || !pPosition) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::GameObject* pObject = pPool->GetPoolData(pEffect, true);
  if (!pObject) return;
  pObject->GetTransform()->SetParent(pPosition, false);
  pPool->ReleasePoolData(pObject, fSeconds);
}

}  // namespace growth_screen
