/*
 * Three components share one pattern: a static BuildTemplate makes the object tree under a root,
 * and engine handles refer to the widgets without owning them. In the main screen each kind button
 * goes through _AskRebirth; sending and finishing the request are static and take the screen as an
 * argument, so they need no UI_Rebirth_Main instance. The other two screens take their data
 * through setters that only store it, so setting data and drawing it are separate steps.
 */
#pragma once
// The rebirth screens: the preview of what each rebirth kind would refine and cost, which sends
// the rebirth; the popup that shows the new stage and the rewards once the run restarted; and a
// single-kind offer whose rebirth may also be paid for by watching a video.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "growth/RebirthFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"

// A declaration is enough here because the header names this type only inside engine::Handle; code
// that looks into a cell needs the full type.
class UI_Reward_Wealth_GridItem;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Gives Pf_Ui_Rebirth, Pf_Ui_Rebirth_Success_Popup and Pf_Ui_Rebirth_ADS_Popup their trees.
void RegisterRebirthTemplates();

class UI_Rebirth_Main : public CacheObject {
 public:
  static constexpr const char* kInCompleteStoneCountLabel = "Label_InCompleteStoneCount";
  static constexpr const char* kCurrentStageLabel = "Label_CurrentStage";
  static constexpr const char* kTripleCostCountLabel = "Label_TripleCostCount";
  static constexpr const char* kTripleCompleteStoneCountLabel = "Label_TripleCompleteStoneCount";
  static constexpr const char* kDoubleCostCountLabel = "Label_DoubleCostCount";
  static constexpr const char* kDoubleCompleteStoneCountLabel = "Label_DoubleCompleteStoneCount";
  static constexpr const char* kNormalCompleteStoneCountLabel = "Label_NormalCompleteStoneCount";
  static constexpr const char* kDesc1Label = "Label_Desc_1";
  static constexpr const char* kDesc2Label = "Label_Desc_2";
  static constexpr const char* kTimeObject = "TimeObject";
  static constexpr const char* kTimeLabel = "Label_Time";
  static constexpr const char* kRewardObject = "RewardObject";
  static constexpr const char* kRewardBoxIcon = "Image_RewardBox";
  static constexpr const char* kRewardStageLabel = "Label_RewardStage";
  static constexpr const char* kNormalButton = "Btn_Normal";
  static constexpr const char* kDoubleButton = "Btn_Double";
  static constexpr const char* kTripleButton = "Btn_Triple";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  // The three click handlers differ only in the kind they pass, so a rule about asking for a
  // rebirth belongs in _AskRebirth, where it covers all three buttons.
  void OnClickNormal() { _AskRebirth(eRebirthType::NORMAL); }
  void OnClickDouble() { _AskRebirth(eRebirthType::DOUBLE); }
  void OnClickTriple() { _AskRebirth(eRebirthType::TRIPLE); }
  void OnClickExit();
  // The elapsed-time line as the one-second timer writes it.
  void RefreshTime();

  // Any answer of the rebirth: the attribution event, the screens closed (nCloseCount stacked
  // ones), then the failure box or the game manager's rebirth with the answer's rewards.
  static void OnCompleteRebirth(engine::GameObject* pScreen, int nCloseCount, ePacketResult eResult,
                                const json::NodePtr& body);
  // Takes a handle and not a pointer: a screen can be destroyed while a request is under way, and
  // a handle can still tell that its target is gone.
  static void SendRebirth(engine::Handle<engine::GameObject> hScreen, int nCloseCount, eRebirthType eType);

  engine::Handle<ui::Label> m_inCompleteStoneCountLabel;
  engine::Handle<ui::Label> m_currentStageLabel;
  engine::Handle<ui::Label> m_TripleCostCountLabel;
  engine::Handle<ui::Label> m_TripleCompleteStoneCountLabel;
  engine::Handle<ui::Label> m_DoubleCostCountLabel;
  engine::Handle<ui::Label> m_DoubleCompleteStoneCountLabel;
  engine::Handle<ui::Label> m_NormalCompleteStoneCountLabel;
  engine::Handle<ui::Label> m_Desc_1_Label;
  engine::Handle<ui::Label> m_Desc_2_Label;
  engine::Handle<engine::GameObject> m_TimeObject;
  engine::Handle<ui::Label> m_TimeLabel;
  engine::Handle<engine::GameObject> m_RewardObject;
  engine::Handle<ui::Image> m_RewardBoxIcon;
  engine::Handle<ui::Label> m_RewardStageLabel;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _AskRebirth(eRebirthType eType);
  void _OnPacketComplete(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  engine::Routine _UpdateTime();

  // Has the parameter list of _OnPacketComplete. As a member it lasts as long as the screen, not
  // just for one call.
  OnPacketComplete m_PacketListener;
  // Kept beyond the call that starts the routine, so that a later call can still reach it.
  engine::RoutineHandle m_TimeRoutine;
};

class UI_Rebirth_Success_Main : public CacheObject {
 public:
  static constexpr const char* kRewardGrid = "Grid_Reward";
  static constexpr const char* kCurrentStageLabel = "Label_CurrentStage";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickExit();

  const json::NodePtr& ARR_REWARD_ITEM() const { return m_arrRewardItem; }
  // Only stores the array and redraws nothing by itself. The argument is taken by value and moved
  // in, so a caller that passes a temporary pays for no extra copy of the pointer.
  void ARR_REWARD_ITEM(json::NodePtr arrRewardItem) { m_arrRewardItem = std::move(arrRewardItem); }
  // The reference follows later changes to the list; a caller that needs a fixed set must copy it.
  // The entries are handles, so a cell may be gone by the time it is used.
  const std::vector<engine::Handle<UI_Reward_Wealth_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }

  engine::Handle<engine::GameObject> m_gridLayoutTransform;
  engine::Handle<engine::Prefab> m_prefabGridItem;
  engine::Handle<ui::Label> m_CurrentStage;

 protected:
  void Awake() override;

 private:
  std::vector<engine::Handle<UI_Reward_Wealth_GridItem>> m_listGridItem;
  json::NodePtr m_arrRewardItem;
};

class UI_Rebirth_ADS_Popup : public CacheObject {
 public:
  static constexpr const char* kCostLabel = "Label_Cost";
  static constexpr const char* kRebirthButton = "Btn_Rebirth";
  static constexpr const char* kADSButton = "Btn_ADS";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickRebirth();
  void OnClickADS();
  void OnClickExit();

  const stRebirthInfo& REBIRTH_INFO() const { return m_RebirthInfo; }
  // Replaces the whole offer without redrawing. A reference obtained earlier from REBIRTH_INFO()
  // then shows the new values.
  void REBIRTH_INFO(stRebirthInfo info) { m_RebirthInfo = std::move(info); }

  engine::Handle<ui::Label> m_CostLabel;
  engine::Handle<ui::Button> m_RebirthButton;
  engine::Handle<ui::Button> m_ADSButton;

 protected:
  void Awake() override;

 private:
  // Held by value, which is why RebirthFactory.h has to be included in full.
  stRebirthInfo m_RebirthInfo;
  bool m_bADSTouch = false;
};
