#pragma once
// A wraith area run's result screen (cleared sub-stages, summed rewards, restart, the way back to
// the campaign and the countdown of sequential runs) and its battle header. No run of the game
// makes either: a start from the area plays as a daily-dungeon run with that mode's screens.

#include <cstdint>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class StageTemplateData;
namespace ui {
class Animator;
class Button;
class Image;
class Label;
}  // namespace ui

class UI_WraithResult_Main : public CacheObject {
 public:
  static constexpr int32_t kMarkCount = 5;
  static constexpr int32_t kRewardSlots = 4;
  static constexpr int32_t kCountdownSteps = 6;

  static void BuildTemplate(engine::GameObject& root);

  // The stage played and the number of its sub-stages cleared.
  void Refresh(const StageTemplateData* pStage, int32_t nClearStage);
  void OnClickRestart();
  void OnClickWraithMenu();
  void OnClickSequentialEnd();
  void OnClickExit();

  const StageTemplateData* STAGE_TEMPLATE_DATA() const { return m_StageTemplateData; }
  bool ON_COROUTINE() const { return m_bOnCoroutine; }

  std::vector<engine::Handle<engine::GameObject>> m_arrClearObject;
  std::vector<engine::Handle<engine::GameObject>> m_arrFailObject;
  std::vector<engine::Handle<ui::Image>> m_arrRewardItemIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrRewardItemCountLabel;
  engine::Handle<ui::Label> m_RestCountLabel;
  engine::Handle<ui::Image> m_RequireItemIconImage;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Button> m_ReStartButton;
  engine::Handle<ui::Button> m_SequentialButton;
  engine::Handle<engine::GameObject> m_TimeObject;
  engine::Handle<ui::Animator> m_ResultAnimator;

 private:
  engine::Routine _SequentialCountdown(int32_t nCount);
  void _SequentialStep();
  void _SendCampaignStart(bool bExit);

  bool m_bOnCoroutine = true;
  const StageTemplateData* m_StageTemplateData = nullptr;
};

class UI_Stage_Wraith : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void OnClickPopup();

  engine::Handle<ui::Label> m_StageTitleLabel;

 protected:
  void Start() override;
};

// Gives the result screen and the header their trees.
void RegisterWraithResultTemplates();
