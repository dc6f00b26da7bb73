#pragma once
// The campaign's battle screen (Pf_Ui_Stage): the speed boost in force and its time, the auto
// level-up time, the hero strip, the last chat line, the event icons that come and go with the
// live data, the offer of a newly unlocked hero, short dialog events, the warp effect and the
// buttons to the other features. It changes no records: the hero offer, the quick arena start and
// the guide panel's claim are the only requests it sends. Every widget may be missing from the
// template and is then skipped.

#include <cstdint>
#include <string>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "core/ui/eUIType.h"
#include "missions/MissionTemplateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

namespace ui {
class Animator;
class Button;
class Image;
class Label;
}  // namespace ui

class GameEventData;
class MissionInstanceData;
class UI_Stage_Death_EventHandler;
class UI_Stage_StagePoint_EventHandler;
struct stChatMessageData;

enum class eStageUIStatus : int32_t { OUT = 0, IN = 1 };

// The guide-mission panel: the current beginner step with its progress, turning to a claim
// button once the step is met. It follows every applied answer while it is shown.
class UI_GuideMission_Main : public CacheObject {
 public:
  enum class eStatus : int32_t { RUNNING = 0, CLEAR = 1 };

  // Looked up by id on each use, so a removed record is never read.
  const MissionInstanceData* MISSION_INSTANCE_DATA() const;
  void MISSION_INSTANCE_DATA(const MissionInstanceData* pMission);
  // Clear when the mission is finished or its step is met.
  eStatus STATUS() const;
  // The step shown: the current one, or the last one of a finished mission; false without one.
  bool GetShownStep(stMissionTemplateData& step) const;
  void Refresh();
  void OnClickInfo();
  // Claims the step; the reward popup opens once the claim is answered with success.
  void OnClickClear();

  engine::Handle<ui::Label> m_MissionLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Label> m_ProgressLabel;
  engine::Handle<engine::GameObject> m_InfoObject;
  engine::Handle<engine::GameObject> m_ClearObject;
  engine::Handle<ui::Button> m_ClearButton;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _OnPacketComplete(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _OnReceivedMissionComplete(const stMissionTemplateData& step, ePacketResult eResult);

  int64_t m_lMissionID = 0;
  bool m_bListening = false;
};

class UI_Stage_EventHandler : public CacheObject {
 public:
  static constexpr const char* kUIStatusKey = "UI_STATUS";
  static constexpr const char* kStateParameter = "State";
  static constexpr const char* kWarpEffectTemplate = "Pf_Fx_Stage_Warp";
  static constexpr const char* kBreezeMissionIconTemplate = "Pf_Ui_Stage_Icon_BreezeMission";
  static constexpr double kSpeedSeconds = 1;         // game time
  static constexpr double kAutoTimeSeconds = 1;      // real time
  static constexpr double kDialogEventSeconds = 7;   // real time
  static constexpr float kWarpEffectSeconds = 1.5f;  // game time
  static constexpr int32_t kRaidAnimationState = 1;

  // Gives Pf_Ui_Stage its tree; call before the screen manager registers its defaults.
  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);
  // The live screen, or null once it is destroyed.
  static UI_Stage_EventHandler* Instance() { return s_Instance.Get(); }

  // The layout, stored in the device preference; absent reads as OUT.
  static int32_t UI_STATUS();
  static void UI_STATUS(int32_t nStatus);

  void Refresh();
  void RefreshStageID();
  void RefreshCharacterGet();
  void RefreshEventObject();
  void RefreshEventMissionObject();
  void RefreshEventChestObject();
  void RefreshEventAttendObject();
  void RefreshSpeicalAttendObject();
  void RefreshBreezeMissionObject();
  void RefreshGuideMissionObject();
  void RefreshQuizObject();
  void RefreshEventPackageShop();
  void RefreshLastChatMessage(const stChatMessageData& message);
  void SetNewDialogEvent(const GameEventData* pEventData);
  void RunWarpEffect();
  void RefreshStageAnimation();
  // The speed icon and label (also the 1 s game-time timer's pass).
  void RefreshSpeed();
  // The auto level-up holder and label (also the 1 s real-time timer's pass).
  void RefreshAutoTime();
  // What the stage transition calls at the end of every stage start, in its order.
  void RefreshStageStart();

  void OnClickMenu();
  void OnClickTeamSelect();
  void OnClickContents();
  void OnClickSpeedUp();
  void OnClickMission();
  void OnClickPostBox();
  void OnClickChest();
  void OnClickChat();
  void OnClickRanking();
  void OnClickBreezeMission();
  void OnClickMonthAttend();
  void OnClickSecretShop();
  void OnClickEventShop();
  void OnClickEvent();
  void OnClickEventMission();
  void OnClickEventChest();
  void OnClickEventAttend(int32_t nGroup);
  void OnClickQuiz();
  void OnClickRoulette();
  void OnClickRebirth();
  void OnClickCharacterGet();
  void OnClickArena();
  void OnClickUIMinimize();

  void _OnReceivedCharacterGet(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _OnReceivedArenaGetEnemys(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _OnReceivedArenaStart(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  // Widgets and templates (any may be missing).
  engine::Handle<ui::Image> m_SpeedIconImage;
  engine::Handle<ui::Label> m_SpeedRestTimeLabel;
  engine::Handle<engine::GameObject> m_RestAutoTimeObject;
  engine::Handle<ui::Label> m_RestAutoTime;
  engine::Handle<UI_Stage_Death_EventHandler> m_deathEventHandler;
  engine::Handle<UI_Stage_StagePoint_EventHandler> m_StagePointHandler;
  engine::Handle<engine::GameObject> m_CharacterGetObject;
  engine::Handle<engine::GameObject> m_EventObject;
  engine::Handle<engine::GameObject> m_EventMissionObject;
  engine::Handle<engine::GameObject> m_EventChestObject;
  engine::Handle<engine::GameObject> m_EventAttendObject;
  engine::Handle<engine::GameObject> m_SpecialAttendObject;
  engine::Handle<engine::GameObject> m_QuizPositionObject;
  engine::Handle<engine::GameObject> m_BreezeMissionObject;
  engine::Handle<engine::Prefab> m_prefabBreezeMissionObject;
  engine::Handle<engine::GameObject> m_EventPackageObject;
  engine::Handle<engine::GameObject> m_GuideMissionObject;
  engine::Handle<ui::Label> m_LastChatMessage;
  engine::Handle<engine::GameObject> m_EventPositionTransform;
  engine::Handle<engine::Prefab> m_prefabWarpEffect;
  engine::Handle<engine::GameObject> m_WarpEffectTransform;
  engine::Handle<ui::Animator> m_RaidCountAnimator;
  engine::Handle<ui::Animator> m_StageUIAnimator;
  engine::Handle<engine::GameObject> objPelux;

  // The icons made under the holders; empty when none is shown.
  engine::Handle<engine::GameObject> m_EventIconObject;
  engine::Handle<engine::GameObject> m_EventMissionIconObject;
  engine::Handle<engine::GameObject> m_EventChestIconObject;
  engine::Handle<engine::GameObject> m_EventAttendIconObject;
  engine::Handle<engine::GameObject> m_SpecialAttendIconObject;
  engine::Handle<engine::GameObject> m_QuizIconObject;
  engine::Handle<engine::GameObject> m_BreezeMissionIconObject;
  engine::Handle<engine::GameObject> m_MakeCharacterGetIconObject;
  const std::string& MAKE_CHARACTER_TEMPLATE_KEY() const { return m_MakeCharacterTemplateKey; }
  engine::GameObject* DIALOG_EVENT_OBJECT() const { return m_DialogEventObject.Get(); }
  // The opponent of the last quick arena start; 0 before any.
  int64_t ARENA_TARGET_ID() const { return m_lArenaTargetID; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<UI_Stage_EventHandler> s_Instance;

  // One holder of the icon family: the icon made from the template under the holder, kept while
  // the template name stays non-empty; destroyed, with the holder hidden, when it goes.
  static void _RefreshIcon(engine::Handle<engine::GameObject>& hHolder, engine::Handle<engine::GameObject>& hIcon,
                           const std::string& strTemplate, engine::Prefab* pTemplate = nullptr);
  void _LoadCompleteEventShop(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);
  void _LoadCompleteCharacterGet(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);
  engine::Routine _UpdateSpeed();
  engine::Routine _UpdateAutoTime();
  static engine::Routine _ReleaseDialogEvent(engine::Handle<UI_Stage_EventHandler> hScreen,
                                             engine::Handle<engine::GameObject> hDialog);

  std::string m_MakeCharacterTemplateKey;
  std::string m_strGetTemplate;
  engine::Handle<engine::GameObject> m_DialogEventObject;
  engine::RoutineHandle m_SpeedRoutine;
  engine::RoutineHandle m_AutoTimeRoutine;
  int64_t m_lArenaTargetID = 0;
};
