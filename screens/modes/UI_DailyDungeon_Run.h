#pragma once
// The daily dungeon's run screens: the battle screen with the act's title, its pause popup, and
// the result screen with the sub-stage tally, the run's rewards and the four ways on.

#include <cstdint>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class StageTemplateData;
namespace ui {
class Animator;
class Button;
class Image;
class Label;
}  // namespace ui

class UI_Stage_DailyDungeon : public CacheObject {
 public:
  static constexpr const char* kTitleLabel = "Label_Title";
  static constexpr const char* kPauseButton = "Btn_Pause";

  static void BuildTemplate(engine::GameObject& root);
  static UI_Stage_DailyDungeon* Instance() { return s_Instance.Get(); }

  // The dungeon's title and the act of the selected stage; "" without one.
  void Refresh();
  void OnClickPopup();

  engine::Handle<ui::Label> m_StageTitleLabel;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<UI_Stage_DailyDungeon> s_Instance;
};

class UI_DailyDungeon_Pause_Popup : public CacheObject {
 public:
  static constexpr const char* kResumeButton = "Btn_Resume";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kCampaignButton = "Btn_Campaign";

  static void BuildTemplate(engine::GameObject& root);

  void OnClickResume();
  // Both leave for the campaign whatever the answer: exit shows the menu again, campaign closes
  // every stacked screen.
  void OnClickExit();
  void OnClickCampaignMode();
};

class UI_DailyDungeon_Result_Main : public CacheObject {
 public:
  static constexpr int32_t kRowCount = 5;
  static constexpr int32_t kRewardSlots = 4;
  static constexpr const char* kRestLabel = "Label_Rest";
  static constexpr const char* kRequireIcon = "Img_Require";
  static constexpr const char* kRequireLabel = "Label_Require";
  static constexpr const char* kRestartButton = "Btn_Restart";
  static constexpr const char* kNextButton = "Btn_Next";
  static constexpr const char* kMenuButton = "Btn_Menu";
  static constexpr const char* kCampaignButton = "Btn_Campaign";

  static void BuildTemplate(engine::GameObject& root);

  // The act just played and the sub-stages cleared in the run.
  void Refresh(const StageTemplateData* pStage, int32_t nClearStage);
  engine::Routine _AnimationCoroutine();
  void OnClickStart();
  void OnClickNextStart();
  void OnClickDailyDungeonMain();
  void OnClickCampaign();

  const StageTemplateData* STAGE_TEMPLATE_DATA() const { return m_StageTemplateData; }

  std::vector<engine::Handle<ui::Label>> m_arrStageClearLabel;
  std::vector<engine::Handle<ui::Label>> m_arrStageFailedLabel;
  std::vector<engine::Handle<engine::GameObject>> m_arrClearObject;
  std::vector<engine::Handle<engine::GameObject>> m_arrFailObject;
  std::vector<engine::Handle<ui::Image>> m_arrRewardItemIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrRewardItemCountLabel;
  engine::Handle<ui::Label> m_RestCountLabel;
  engine::Handle<ui::Image> m_RequireItemIconImage;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Button> m_ReStartButton;
  engine::Handle<ui::Button> m_NextStartButton;
  engine::Handle<ui::Animator> m_ResultAnimator;

 protected:
  void Awake() override;

 private:
  void _OnReceivedStart(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _OnReceivedNextStart(const StageTemplateData* pNext, ePacketResult eResult);
  void _OnReceivedDailyDungeonMain();
  void _OnReceivedExit();
  void _Leave();

  const StageTemplateData* m_StageTemplateData = nullptr;
};

// Gives the run's three screens their trees.
void RegisterDailyDungeonRunTemplates();
