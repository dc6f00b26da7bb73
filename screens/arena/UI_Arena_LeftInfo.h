#pragma once
// The arena screen's left panel: the player's league standing above a live view of the arena's
// battlefield, with one of four overlays that follow the arena loop's state (waiting, the two teams
// before a fight, the fight, the result). The view can be enlarged into a popup that is itself a
// copy of the panel. Nothing here sends a request or changes a record.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "screens/arena/UI_Arena_BaseInfo.h"
#include "screens/stage/UI_Stage_Arena.h"

class ArenaInstanceData;
class UI_Team_DeathKnight_EventHandler;
struct stArenaResultData;

namespace ui {
class Animator;
class Image;
class Label;
class RawImage;
}  // namespace ui

enum class eArenaBlowStatus : int32_t { BLOW_DOWN = 0, BLOW_UP = 1 };

using ArenaSlotRow = std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>>;

// Waiting for the next fight, or for the season's settlement.
class UI_Arena_Stage_Wait : public CacheObject {
 public:
  static constexpr int kTimeParts = 4;
  void Refresh();

  engine::Handle<engine::GameObject> m_WaitObject;
  engine::Handle<engine::GameObject> m_FinishObject;
  engine::Handle<ui::Label> m_SeasonEndTimeLabel;
  engine::Handle<ui::Label> m_SeasonEndMessageLabel;
};

// One side of the start overlay.
struct stArenaStartSide {
  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_AccountLevelLabel;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Label> m_RankingLabel;
  ArenaSlotRow m_arrSlot;
  // The records the slots show, made from the profile's saved heroes.
  std::vector<stArenaCharacterData> m_listCharacter;
};

// The two teams before a fight.
class UI_Arena_Stage_Start : public CacheObject {
 public:
  void Refresh();

  stArenaStartSide m_Self;
  stArenaStartSide m_Target;

 private:
  static void _RefreshSide(stArenaStartSide& side, const ArenaInstanceData* pProfile);
};

// Both teams, their hit-point bars and the time left during a fight.
class UI_Arena_Stage_Main : public CacheObject {
 public:
  static constexpr float kFightSeconds = 90.f;
  // Clears both rows, names, levels and portraits; bars full, time 90.
  void Reset();
  // By the arena state: NONE resets, BATTLE_COUNT and BATTLE show the fight, the rest nothing.
  void Refresh();
  // A side's bar: the mean hit-point fraction of its non-pet members, 0 without any.
  static float SideFill(double dSum, int32_t nCount) { return nCount > 0 ? static_cast<float>(dSum / nCount) : 0.f; }
  bool RUN_ANIMATION() const { return m_bRunAnimation; }

  engine::Handle<ui::Animator> m_Animator;
  ArenaSlotRow m_arrSelfSlot;
  ArenaSlotRow m_arrEnemySlot;
  engine::Handle<ui::Label> m_SelfAccountLevelLabel;
  engine::Handle<ui::Label> m_SelfNickNameLabel;
  engine::Handle<ui::Image> m_SelfPortraitImage;
  engine::Handle<ui::Label> m_EnemyAccountLevelLabel;
  engine::Handle<ui::Label> m_EnemyNickNameLabel;
  engine::Handle<ui::Image> m_EnemyPortraitImage;
  engine::Handle<ui::Label> m_TimeLabel;
  engine::Handle<ui::Image> m_SelfHPBar;
  engine::Handle<ui::Image> m_EnemyHPBar;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void _RefreshBattleInfo(bool bCount);
  void _RefreshTime();
  // The fight's records go when it ends: the rows let go of them first.
  void _ClearSlots();

  bool m_bRunAnimation = false;
  engine::Delegate<void()> m_FightEnd;
};

// The score, rank and rewards of the last reported fight.
class UI_Arena_Stage_Result : public CacheObject {
 public:
  void Refresh();

  engine::Handle<ui::Label> m_AccountLevelLabel;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Image> m_PortraitImage;
  std::vector<engine::Handle<engine::GameObject>> m_arrResultObject;
  engine::Handle<ui::Label> m_RankingLabel;
  engine::Handle<ui::Label> m_RankingChangeLabel;
  std::vector<engine::Handle<engine::GameObject>> m_arrRankingArrowObject;
  engine::Handle<ui::Label> m_ScoreLabel;
  std::vector<engine::Handle<ui::Image>> m_arrRewardIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel;
};

class UI_Arena_Left_Info_EventHandler : public UI_Arena_BaseInfo_EventHandler {
 public:
  // The view routine's step, in game seconds.
  static constexpr double kViewSeconds = 0.5;

  // The panel's parts under parent (the screen's left panel and the enlarged popup alike).
  static void BuildPanel(engine::GameObject& parent, UI_Arena_Left_Info_EventHandler& panel);

  // The league standing from the player's own arena profile.
  void Refresh() override;
  // One pass of the view routine.
  void RefreshView();
  void OnClickBlowUp();
  // The enlarged popup has gone.
  void BlowDownEvent();

  eArenaBlowStatus BLOW_STATUS() const { return m_BlowStatus; }

  engine::Handle<ui::RawImage> m_GameRawImage;
  engine::Handle<ui::RawImage> m_BoardRawImage;
  engine::Handle<ui::Image> m_LeagueImage;
  engine::Handle<ui::Label> m_LeagueNameLabel;
  engine::Handle<ui::Label> m_LeagueRankingLabel;
  engine::Handle<ui::Label> m_LeagueRankingPerLabel;
  engine::Handle<ui::Label> m_ScoreLabel;
  engine::Handle<UI_Arena_Stage_Wait> m_stageWaitHandler;
  engine::Handle<UI_Arena_Stage_Start> m_stageStartHandler;
  engine::Handle<UI_Arena_Stage_Main> m_stageMainHandler;
  engine::Handle<UI_Arena_Stage_Result> m_stageResultHandler;
  engine::Handle<engine::GameObject> m_PanelObject;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _ViewRoutine();
  void _ShowOverlay(const CacheObject* pShown);
  void _CloseBlowUp();

  eArenaBlowStatus m_BlowStatus = eArenaBlowStatus::BLOW_DOWN;
  engine::RoutineHandle m_ViewRoutine;
};

// The enlarged view (Pf_Ui_Pvp_Blow_Up).
class UI_Arena_BlowUp_EventHandler : public UI_Arena_Left_Info_EventHandler {
 public:
  static void BuildTemplate(engine::GameObject& root);

  // Runs once, when the popup is destroyed for any reason.
  void CLOSE_EVENT(engine::Action action) { m_CloseEvent = std::move(action); }
  void OnClickBlowDown();

 protected:
  void OnDestroy() override;

 private:
  engine::Action m_CloseEvent;
};
