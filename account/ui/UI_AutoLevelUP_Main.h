#pragma once
// The auto level-up screen (Pf_Ui_Auto_LevelUP): switches the automatic hero level-up and the
// automatic dark spell on this device, and tells the screen that opened it after each change.

#include <functional>

#include "core/CacheObject.h"
#include "platform/engine/Object.h"

namespace ui {
class Label;
}  // namespace ui

class UI_AutoLevelUP_Main : public CacheObject {
 public:
  static constexpr const char* kLevelUpButton = "Btn_AutoLevelUp";
  static constexpr const char* kLevelUpLabel = "Label_AutoLevelUp";
  static constexpr const char* kDarkSpellButton = "Btn_AutoDarkSpell";
  static constexpr const char* kDarkSpellLabel = "Label_AutoDarkSpell";
  static constexpr const char* kCloseButton = "Btn_Close";
  // The device preferences, 1 = on. The level-up one reads as on while absent, the dark spell
  // one as off: the stage's routines read them the same way.
  static constexpr const char* kAutoLevelUpKey = "AUTO_LEVELUP";
  static constexpr const char* kAutoDarkSpellKey = "AUTO_DARKSPELL";

  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);
  static bool IsAutoLevelUpOn();
  static bool IsAutoDarkSpellOn();

  void Refresh();
  void OnClickAutoLevelUp();
  void OnClickAutoDarkSpell();
  void OnClickClose();

  // Called after every change of a setting.
  void REFRESH_FUNC(std::function<void()> fnRefresh) { m_fnRefresh = std::move(fnRefresh); }

  engine::Handle<ui::Label> m_LevelUpLabel;
  engine::Handle<ui::Label> m_DarkSpellLabel;

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }

 private:
  void _Changed();

  std::function<void()> m_fnRefresh;
};
