/*
 * Gives deferred popups their template factories, each keyed by the text of its screen id and
 * building a rect plus one popup component.
 */
#include "core/ui/UI_DeferredPopups.h"

#include "core/ui/eUIType.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace {

template <class T>
void RegisterScreen(eUIType uiType) {
  const std::string_view strName = ToString(uiType);
  // An earlier registration under this name is kept, so a richer template has to be registered
  // before this runs.
  if (assets::AssetRegistry::HasTemplate(strName)) return;
  assets::AssetRegistry::RegisterTemplate(std::string(strName), [](engine::GameObject& root) {
    // Added first, so the rect is already on the root when T is attached.
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<T>();
  });
}

}  // namespace

void RegisterDeferredPopupTemplates() {
  // This id and the next share one component class; only their template names differ.
  RegisterScreen<UI_Chest_ResultPopupBase>(eUIType::Pf_Ui_Reward_ResultPopup);
  RegisterScreen<UI_Chest_ResultPopupBase>(eUIType::Pf_Ui_Reward_Big_ResultPopup);
  RegisterScreen<UI_Chest_Item_ResultPopupBase>(eUIType::Pf_Ui_Reward_Big_ItemPopup);
  RegisterScreen<UI_CharacterGet_Main>(eUIType::Pf_Ui_Character_Get);
  RegisterScreen<UI_Guild_WeaponReward_Main>(eUIType::Pf_Ui_Guild_Weapon_Reward_Popup);
}
