#pragma once
// The wraith tower's result screen, made at the end of every floor: the floor fought, the run's
// rewards (with the bonus mark and the next floor after a win), and either the ways on or, during
// a sequential run, the countdown to the next start.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "data/InstanceTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class StageInstanceData;
class StageTemplateData;
namespace ui {
class Animator;
class Button;
class Image;
class Label;
}  // namespace ui

// One reward as shown: every entry of that key in the run's reward views summed, the first type.
struct stWraithRewardData {
  eInstanceDataType TYPE{};
  double COUNT = 0;
};

class UI_WraithTower_Result_Main : public CacheObject {
 public:
  static constexpr int32_t kRewardSlots = 4;
  static constexpr int32_t kFailedSlots = 3;

  static void BuildTemplate(engine::GameObject& root);
  // The run's reward views merged by item key, in the order the keys were first met.
  static std::vector<std::pair<std::string, stWraithRewardData>> MergedRewards();

  // After a win: the tower stage, true and the floor now to be fought; after a defeat: the stage,
  // false and the floor lost.
  void Refresh(const StageTemplateData* pStage, bool bClear, int32_t nClearStage);
  void OnClickStart();
  void OnClickWraithMain();
  void OnClickCampaign();

  const StageTemplateData* STAGE_TEMPLATE_DATA() const { return m_StageTemplateData; }
  // The reward slots the last refresh filled on its page.
  int32_t FILLED_SLOTS() const { return m_nFilledSlots; }

  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Label> m_CurrentFloorLabel;
  engine::Handle<engine::GameObject> m_ClearObject;
  engine::Handle<engine::GameObject> m_FailedObject;
  std::vector<engine::Handle<ui::Image>> m_arrRewardItemIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrRewardItemCountLabel;
  engine::Handle<engine::GameObject> m_HaveBonusItemObject;
  engine::Handle<engine::GameObject> m_NotHaveBounsItemObject;
  std::vector<engine::Handle<ui::Image>> m_arrFailedItemIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrFailedItemCountLabel;
  engine::Handle<ui::Image> m_NextSymbolImage;
  engine::Handle<ui::Label> m_NextFloorLabel;
  engine::Handle<ui::Label> m_NextDescLabel;
  engine::Handle<ui::Image> m_RequireItemIconImage;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Button> m_StartButton;
  engine::Handle<ui::Button> m_SequentialEndButton;
  std::vector<engine::Handle<engine::GameObject>> m_arrSequentialObject;
  engine::Handle<ui::Label> m_TimeLabel;
  engine::Handle<ui::Label> m_SequentialCountLabel;
  engine::Handle<ui::Animator> m_ResultAnimator;

 private:
  void _RefreshClearPage(int32_t nClearStage);
  void _RefreshFailedPage();
  // The merged rewards in the page's slots; the number of slots filled.
  int32_t _RefreshRewards(const std::vector<engine::Handle<ui::Image>>& arrIcon,
                          const std::vector<engine::Handle<ui::Label>>& arrCount);
  engine::Routine _SequentialTimeRefresh(bool bCanGoOn, bool bStartsRemain);
  engine::Routine _EndTimeRefresh(bool bCanGoOn, bool bStartsRemain);
  engine::Routine _AnimationCoroutine();
  // STAGE_SEQUENTIAL or STAGE_START of the tower stage, answered by _OnReceivedStart.
  void _SendStart(bool bSequential);
  void _OnReceivedStart(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _OnReceivedWraithMain();
  void _OnReceivedExit();
  // The tower is left without a request: the tower screen shows again and the campaign follows.
  void _LeaveToTowerScreen();
  // Buff back, sequential off and the campaign stage's start, answered by pAnswered.
  void _SendLeave(void (UI_WraithTower_Result_Main::*pAnswered)());
  void _StopCountdown();

  const StageTemplateData* m_StageTemplateData = nullptr;
  const StageInstanceData* m_StageInstanceData = nullptr;
  engine::RoutineHandle m_CountdownRoutine;
  int32_t m_nFilledSlots = 0;
};

// The result screen and the leaderboard with its row, by their template names.
void RegisterWraithTowerResultTemplates();
