#pragma once
// The eco screen (Pf_Ui_Eco): a dark, cheap cover over the running campaign battle. While it is
// shown the battle camera stops drawing, battle effects are left out, sound is muted and the
// display runs at the normal mode; the screen shows the battery, the clock and the stage, and
// keeps the heroes levelling (while the auto level-up pass runs) and the dark mage casting
// (while the triple-speed daily pass is applied). Hiding it restores what showing it changed.

#include <cstdint>
#include <string>
#include <vector>

#include "account/OptionManager.h"
#include "core/CacheObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class CharacterInstanceData;
class StageInstanceData;

namespace ui {
class Label;
class Slider;
}  // namespace ui

class UI_Eco_Main : public CacheObject {
 public:
  static constexpr const char* kStageLabel = "Label_CurrentStage";
  static constexpr const char* kTimeLabel = "Label_CurrentTime";
  static constexpr const char* kBatteryLabel = "Label_RestBattery";
  static constexpr const char* kBatterySlider = "Slider_Battery";
  static constexpr const char* kBatteryFill = "Fill";
  static constexpr const char* kExitButton = "Btn_Exit";
  // The routines' periods, in real seconds.
  static constexpr float kRefreshSeconds = 2.f;
  static constexpr float kDarkSpellSeconds = 2.f;
  static constexpr float kLevelUpFirstSeconds = 0.1f;
  static constexpr float kLevelUpActiveSeconds = 2.f;
  static constexpr float kLevelUpInactiveSeconds = 1.f;
  // At most this many levels are asked for at once while the team is level.
  static constexpr int32_t kMaxLevelStep = 100;

  struct stEcoLevelUpData {
    int32_t LEVEL = 0;
    CharacterInstanceData* CHAR_INSTANCE_DATA = nullptr;
  };

  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);
  // "50%": the level cut to a whole percent; a negative level (no battery) reads as 0.
  static std::string BatteryText(float fLevel);
  // "PM 03:07": the day period, then the hours on the 12-hour clock and the minutes.
  static std::string ClockText(int64_t lLocalTicks);

  void Refresh();
  // One pass of the automatic level-up over the members read at its start; false while the pass
  // is not active (nothing sent).
  bool LevelUpPass();
  // The dark mage casts when the gauge is full and its AI can take the order.
  static void CastDarkSpell();
  void OnClickExit();

  engine::Handle<ui::Label> m_CurrentStageLabel;
  engine::Handle<ui::Label> m_CurrentTimeLabel;
  engine::Handle<ui::Label> m_RestBatteryLabel;
  engine::Handle<ui::Slider> m_BatterySlider;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _RefreshRoutine();
  engine::Routine _DarkSpellRoutine();
  engine::Routine _LevelUpRoutine();
  void _ReadMembers();
  const StageInstanceData* _StageInstanceData();
  static void _SetMainCamera(bool bEnabled);

  float m_fPrevBGMSound = 0;
  float m_fPrevEffectSound = 0;
  eSaveRequestTime m_prevRequestTime = eSaveRequestTime::TIME_3;
  // The campaign progress record, by id once found.
  int64_t m_lStageInstanceID = 0;
  bool m_bShown = false;
  // The automatic level-up's members and team bonuses, read once per showing.
  bool m_bMembersRead = false;
  std::vector<int64_t> m_listMember;
  double m_dCostDecrease = 0;
  int32_t m_nLevelLimitAdd = 0;
};
