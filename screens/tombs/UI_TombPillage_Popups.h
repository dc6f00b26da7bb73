#pragma once
// The popups over one excavation and over the tomb storage: the progress of a pillager's dig (with
// its collect), cutting its time, reinforcing its rewards, and raising the storage's level. They
// hold the records by id and look them up at each use, since an answer may replace or remove them;
// a failed request shows no message, the popups only redraw what is stored.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "screens/tombs/UI_Tomb_DetailInfoBase.h"

class CharacterInstanceData;
class TombInstanceData;

namespace ui {
class Button;
class GridLayoutGroup;
class Image;
class Label;
}  // namespace ui

// Gives the four popups their trees.
void RegisterTombPillagePopupTemplates();

// Pf_Ui_TombPillage_Progress_Popup: one pillager's excavation in full.
class UI_TombPillage_Ing_Popup : public UI_Tomb_DetailInfoBase {
 public:
  static constexpr const char* kTargetPillagerNameLabel = "Label_TargetPillagerName";
  static constexpr const char* kTimeCutStaticLabel = "TimeCut/Label_TimeCutStatic";
  static constexpr const char* kTimeCutRestLabel = "TimeCut/Label_TimeCutRest";
  static constexpr const char* kReinforceStaticLabel = "Reinforce/Label_ReinforceStatic";
  static constexpr const char* kReinforceRestLabel = "Reinforce/Label_ReinforceRest";
  static constexpr const char* kNotCompleteObject = "NotComplete";
  static constexpr const char* kCompleteObject = "Complete";
  static constexpr const char* kRestTimeLabel = "Label_RestTime";
  static constexpr const char* kTimeCutButton = "NotComplete/Btn_TimeCut";
  static constexpr const char* kReinforceButton = "NotComplete/Btn_Reinforce";
  static constexpr const char* kTombRecvButton = "Complete/Btn_TombRecv";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kComplete = "COMPLETE";

  static void BuildTemplate(engine::GameObject& root);
  // Makes the popup on layer 2 as a pillager slot opens it: the slot's refresh, the pillager's
  // record and the tomb handed over, refreshed and pushed on the screen stack over the screen.
  static void Open(std::function<void()> fnParentRefresh, const CharacterInstanceData* pPillager,
                   const TombInstanceData* pTomb);

  // The slot's own refresh, run after a collect (and after a reinforce); may be empty.
  const std::function<void()>& PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(std::function<void()> fnRefresh) { m_ParentHandler = std::move(fnRefresh); }
  // The pillager's record; null when none was given or it is gone.
  CharacterInstanceData* CHAR_INSTANCE_DATA() const;
  void CHAR_INSTANCE_DATA(const CharacterInstanceData* pPillager);
  // The tomb; null when none was given or it has left the storage.
  TombInstanceData* TOMB_INSTANCE_DATA() const;
  void TOMB_INSTANCE_DATA(const TombInstanceData* pTomb);
  const json::NodePtr& ARR_REWARD_ITEM() const { return m_arrRewardItem; }

  using UI_Tomb_DetailInfoBase::Refresh;
  // Nothing without a pillager's record.
  void Refresh();

  void OnClickTimeCut();
  void OnClickReinforce();
  void OnClickTombRecv();
  void OnClickExit();
  void OnReceivedTombRecv(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<ui::Label> m_TargetPillagerNameLabel;
  engine::Handle<ui::Label> m_TimeCutStaticLabel;
  engine::Handle<ui::Label> m_TimeCutRestLabel;
  engine::Handle<ui::Label> m_ReinforceStaticLabel;
  engine::Handle<ui::Label> m_ReinforceRestLabel;
  engine::Handle<engine::GameObject> m_NotCompleteObject;
  engine::Handle<engine::GameObject> m_CompleteObject;
  engine::Handle<ui::Label> m_RestTimeLabel;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine _RefreshCompleteCheck(engine::Handle<UI_TombPillage_Ing_Popup> hSelf);
  void _ShowComplete(bool bComplete);

  std::function<void()> m_ParentHandler;
  int64_t m_lCharUniqueID = 0;
  int64_t m_lTombUniqueID = 0;
  // The pillager's dig the completion check follows while the popup has no tomb of its own.
  int64_t m_lWatchedTombID = 0;
  json::NodePtr m_arrRewardItem;
  engine::RoutineHandle m_CompleteCheckRoutine;
};

// Pf_Ui_TombPillage_TimeCut_Popup: the time left now and after one more cut, and its price.
class UI_TombPillage_TimeCut_Popup : public CacheObject {
 public:
  static constexpr const char* kCurrentRestTimeLabel = "Label_CurrentRestTime";
  static constexpr const char* kTimeCutRestTimeLabel = "Label_TimeCutRestTime";
  static constexpr const char* kRequireItemIcon = "Btn_Require/Image_RequireItem";
  static constexpr const char* kRequireItemCountLabel = "Btn_Require/Label_RequireItemCount";
  static constexpr const char* kRequireButton = "Btn_Require";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kMax = "MAX";

  static void BuildTemplate(engine::GameObject& root);

  UI_TombPillage_Ing_Popup* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_TombPillage_Ing_Popup* pParent) { m_ParentHandler = pParent; }
  TombInstanceData* TOMB_INSTANCE_DATA() const;
  void TOMB_INSTANCE_DATA(const TombInstanceData* pTomb);

  // Nothing without a tomb or its kind.
  void Refresh();
  void OnClickTImeCut();
  void OnClickExit();
  void OnReceivedTombTimeCut(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<ui::Label> m_CurrentRestTimeLabel;
  engine::Handle<ui::Label> m_TimeCutRestTimeLabel;
  engine::Handle<ui::Image> m_RequireItemIcon;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Button> m_RequireButton;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine _RefreshTime(engine::Handle<UI_TombPillage_TimeCut_Popup> hSelf);

  engine::Handle<UI_TombPillage_Ing_Popup> m_ParentHandler;
  int64_t m_lTombUniqueID = 0;
  engine::RoutineHandle m_RefreshRoutine;
};

// Pf_Ui_TombPillage_Reward_Reinforcement_Popup: the rewards now and after one more reinforcement.
class UI_TombPillage_Reinforce_Popup : public CacheObject {
 public:
  static constexpr const char* kCurrentGrid = "Current/Grid_Current";
  static constexpr const char* kNextGrid = "Next/Grid_Next";
  static constexpr const char* kRequireItemIcon = "Btn_Require/Image_RequireItem";
  static constexpr const char* kRequireItemCountLabel = "Btn_Require/Label_RequireItemCount";
  static constexpr const char* kRequireButton = "Btn_Require";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  UI_TombPillage_Ing_Popup* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_TombPillage_Ing_Popup* pParent) { m_ParentHandler = pParent; }
  TombInstanceData* TOMB_INSTANCE_DATA() const;
  void TOMB_INSTANCE_DATA(const TombInstanceData* pTomb);
  const std::vector<engine::Handle<engine::GameObject>>& CURRENT_GRID_ITEMS() const { return m_listCurrentGridItem; }
  const std::vector<engine::Handle<engine::GameObject>>& NEXT_GRID_ITEMS() const { return m_listNextGridItem; }

  // Nothing without a tomb.
  void Refresh();
  void OnClickReinforce();
  void OnClickExit();
  void OnReceivedTombReinforce(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<engine::Prefab> m_prefabRewardGridItem;
  engine::Handle<ui::GridLayoutGroup> m_currentLayoutGroup;
  engine::Handle<ui::GridLayoutGroup> m_nextLayoutGroup;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Image> m_RequireItemIcon;
  engine::Handle<ui::Button> m_RequireButton;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void _ClearGridItems();

  std::vector<engine::Handle<engine::GameObject>> m_listCurrentGridItem;
  std::vector<engine::Handle<engine::GameObject>> m_listNextGridItem;
  engine::Handle<UI_TombPillage_Ing_Popup> m_ParentHandler;
  int64_t m_lTombUniqueID = 0;
};

// Pf_Ui_TombPillage_StorageLevel_Popup: the storage's capacity now and after one more level.
class UI_TombPillage_StorageLevel_Popup : public CacheObject {
 public:
  static constexpr const char* kPrevStorageCount = "Label_PrevStorageCount";
  static constexpr const char* kNextStorageCount = "Label_NextStorageCount";
  static constexpr const char* kCostIconImage = "Btn_LevelUp/Image_CostIcon";
  static constexpr const char* kCostCountLabel = "Btn_LevelUp/Label_CostCount";
  static constexpr const char* kLevelUpButton = "Btn_LevelUp";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kMax = "MAX";

  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickLevelUp();
  void OnClickExit();

  engine::Handle<ui::Label> m_PrevStorageCount;
  engine::Handle<ui::Label> m_NextStorageCount;
  engine::Handle<ui::Image> m_CostIconImage;
  engine::Handle<ui::Label> m_CostCountLabel;
  engine::Handle<ui::Button> m_LevelUpButton;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void _OnReceivedStorageLevelUp(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
};
