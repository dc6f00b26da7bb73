#pragma once
// Small steps the growth screens share: string-table texts with numbered places, guarded widget
// writes, and closing a screen whether it was stacked as a popup or made on its own.

#include <string>
#include <vector>

#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "data/InstanceComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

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

}  // namespace growth_screen
