#pragma once
// The battle-soul fight's battle screen, with the stage fought and a pause button, and its pause
// popup, which resumes the fight or leaves it for the campaign.

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace ui {
class Label;
}

class UI_BattleSoul_Stage : public CacheObject {
 public:
  static constexpr const char* kStageNumberLabel = "Label_Stage";
  static constexpr const char* kPauseButton = "Btn_Pause";

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();

  // "STAGE " and the stage of the fought run; the label keeps its text outside a battle-soul fight.
  void Refresh();
  void OnClickPause();

  engine::Handle<ui::Label> m_stageNumberLabel;

 protected:
  void Awake() override;
  void OnEnable() override;
};

// Leaving through the popup reports nothing: the run keeps the rest HP it had before the fight.
class UI_BattleSoul_Pause_Popup : public CacheObject {
 public:
  static constexpr const char* kResumeButton = "Btn_Resume";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kCampaignButton = "Btn_Campaign";

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();

  void OnClickResume();
  // Both leave for the campaign whatever the answer: exit shows the stacked screen again,
  // campaign closes every stacked screen.
  void OnClickExit();
  void OnClickCampaignMode();

 private:
  static void _OnReceivedExit();
  static void _OnReceivedCampaignMode();
};
