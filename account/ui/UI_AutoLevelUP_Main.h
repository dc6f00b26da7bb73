#pragma once
// The auto level-up screen (Pf_Ui_Auto_LevelUP): sells the day and week passes of automatic hero
// level-ups, shows how long the pass still runs, switches the automatic hero level-up and the
// automatic dark spell on this device, and tells the screen that opened it about the switches.

#include <functional>

#include "core/CacheObject.h"
#include "data/InfoManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class UI_AutoLevelUP_Main : public CacheObject {
 public:
  static constexpr const char* kLevelUpButton = "Btn_AutoLevelUp";
  static constexpr const char* kLevelUpLabel = "Label_AutoLevelUp";
  static constexpr const char* kDarkSpellButton = "Btn_AutoDarkSpell";
  static constexpr const char* kDarkSpellLabel = "Label_AutoDarkSpell";
  static constexpr const char* kDarkSpellDescLabel = "Label_AutoDarkSpellDesc";
  static constexpr const char* kRestTimeLabel = "Label_RestTime";
  // One panel per product, each with these children.
  static constexpr const char* kDayPanel = "Day";
  static constexpr const char* kWeekPanel = "Week";
  static constexpr const char* kTitleLabel = "Label_Title";
  static constexpr const char* kDescLabel = "Label_Desc";
  static constexpr const char* kBuyButton = "Btn_Buy";
  static constexpr const char* kCostLabel = "Label_Cost";
  static constexpr const char* kCostIcon = "Icon";
  static constexpr const char* kCloseButton = "Btn_Close";
  // The device preferences, 1 = on. The level-up one reads as on while absent, the dark spell
  // one as off: the stage's routines read them the same way.
  static constexpr const char* kAutoLevelUpKey = "AUTO_LEVELUP";
  static constexpr const char* kAutoDarkSpellKey = "AUTO_DARKSPELL";

  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);
  static bool IsAutoLevelUpOn();
  static bool IsAutoDarkSpellOn();
  // The player's pass time still to run, 0 without a pass or once it ended.
  static int64_t RemainTicks();

  void Refresh();
  void OnClickAutoLevelUp();
  void OnClickAutoDarkSpell();
  void OnClickDayBuy() { _AskBuy(eAutoInfoKey::DAY); }
  void OnClickWeekBuy() { _AskBuy(eAutoInfoKey::WEEK); }
  void OnClickClose();

  // Told after every switch, and once more on leaving (then forgotten).
  void REFRESH_FUNC(std::function<void()> fnRefresh) { m_fnRefresh = std::move(fnRefresh); }

  engine::Handle<ui::Label> m_LevelUpLabel;
  engine::Handle<ui::Label> m_DarkSpellLabel;
  engine::Handle<ui::Label> m_AutoDarkSpellDescLabel;
  engine::Handle<ui::Label> m_DayAutoLevelUpTitleLabel;
  engine::Handle<ui::Label> m_DayAutoLevelUpDescLabel;
  engine::Handle<ui::Label> m_WeekAutoLevelUpTitleLabel;
  engine::Handle<ui::Label> m_WeekAutoLevelUpDescLabel;
  engine::Handle<ui::Label> m_RestTimeLabel;
  engine::Handle<ui::Label> m_DayAutoCostLabel;
  engine::Handle<ui::Image> m_DayAutoCostIconImage;
  engine::Handle<ui::Button> m_DayAutoButton;
  engine::Handle<ui::Label> m_WeekAutoCostLabel;
  engine::Handle<ui::Image> m_WeekAutoCostIconImage;
  engine::Handle<ui::Button> m_WeekAutoButton;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  struct stProductWidgets {
    engine::Handle<ui::Label>& m_hTitle;
    engine::Handle<ui::Label>& m_hDesc;
    engine::Handle<ui::Label>& m_hCost;
    engine::Handle<ui::Image>& m_hIcon;
    engine::Handle<ui::Button>& m_hBuy;
  };
  static void _RefreshProduct(eAutoInfoKey eKey, const stProductWidgets& widgets);
  void _RefreshRestTime();
  engine::Routine _RestTimeRoutine();
  void _Changed();
  void _AskBuy(eAutoInfoKey eKey);
  void _Buy(eAutoInfoKey eKey);

  std::function<void()> m_fnRefresh;
};
