#pragma once
// The tomb screen (Pf_Ui_Tomb): one slot per pillager, each showing the pillager animated, the
// tomb it digs and the tomb reserved after it or finished beside it, and the equipment preset
// whose team stats count for excavation. The slot's panel follows the pillager's tombs: locked
// (not owned, with the way to get it), idle, or at work. Every other tomb screen opens from here.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "screens/tombs/UI_Tomb_DetailInfoBase.h"
#include "server/ClientNetworkManager.h"

class CharacterInstanceData;
class ContentsConditionData;
class Observer_Component;
class TombInstanceData;
class UI_Tomb_Main;
class UI_Tomb_PillageGridItem;

namespace ui {
class Button;
class Dropdown;
class Image;
class Label;
}  // namespace ui

// Gives the tomb screen its tree.
void RegisterTombScreenTemplates();

namespace tomb_screen {
// A made pillager moved under the place (local placement kept) and drawn by the UI camera at that
// sorting order.
void PlaceUICharacter(engine::GameObject& character, engine::GameObject* pPlace, int32_t nSortOrder);
}  // namespace tomb_screen

// The panel of an owned pillager without a tomb to show.
class UI_Tomb_PillageGridItem_Idle : public CacheObject {
 public:
  static constexpr const char* kTombAreaButton = "Btn_TombArea";
  static constexpr const char* kPillagerButton = "Btn_Pillager";

  UI_Tomb_PillageGridItem* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Tomb_PillageGridItem* pSlot) { m_ParentHandler = pSlot; }

  // The tomb storage, to choose a tomb for this pillager.
  void OnClickTombArea();
  void OnClickPillager();

 protected:
  void OnDestroy() override { m_ParentHandler.Reset(); }

 private:
  engine::Handle<UI_Tomb_PillageGridItem> m_ParentHandler;
};

// The panel of a pillager not owned: its condition, and a get button that takes it for free once
// the condition is met, or opens its package in the shop.
class UI_Tomb_PillageGridItem_Lock : public CacheObject {
 public:
  static constexpr const char* kConditionDescLabel = "Label_ConditionDesc";
  static constexpr const char* kGetButton = "Btn_Get";
  static constexpr const char* kFreeGetTextObject = "Btn_Get/Text_FreeGet";
  static constexpr const char* kPackageGetTextObject = "Btn_Get/Text_PackageGet";

  UI_Tomb_PillageGridItem* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Tomb_PillageGridItem* pSlot) { m_ParentHandler = pSlot; }

  // Without a condition for the slot's pillager the panel stays as it is.
  void Refresh();
  void OnClickGetCharacter();

  engine::Handle<ui::Label> m_ConditionDescLabel;
  engine::Handle<ui::Button> m_GetButton;
  engine::Handle<engine::GameObject> m_FreeGetTextObject;
  engine::Handle<engine::GameObject> m_PackageGetTextObject;

 protected:
  void Awake() override;
  void OnDestroy() override { m_ParentHandler.Reset(); }

 private:
  const ContentsConditionData* _Condition() const;
  void _OnReceivedCharacterGet(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<UI_Tomb_PillageGridItem> m_ParentHandler;
  std::string m_strGetTemplate;
  std::string m_selectPackage;
};

// The panel of a pillager with a tomb to show: the tomb in full and the time left.
class UI_Tomb_PillageGridItem_Work : public UI_Tomb_DetailInfoBase {
 public:
  static constexpr const char* kRestTimeLabel = "Label_RestTime";
  static constexpr const char* kWorkingInfoButton = "Btn_WorkingInfo";

  UI_Tomb_PillageGridItem* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Tomb_PillageGridItem* pSlot) { m_ParentHandler = pSlot; }
  // Looked up by id at each use: a collected tomb's record is gone.
  TombInstanceData* TOMB_INSTANCE_DATA() const;
  void TOMB_INSTANCE_DATA(const TombInstanceData* pTomb);

  // Nothing without a tomb.
  void Refresh();
  void RefreshData() { Refresh(); }
  // "Complete" below one tick left, else the time left in at most three parts.
  void RefreshRestTime();
  void ClearData() { ClearGridItem(); }
  // The progress popup of the panel's tomb.
  void OnClickWorkingInfo();

  engine::Handle<ui::Label> m_RestTimeLabel;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::Routine _RestTimeEverySecond(engine::Handle<UI_Tomb_PillageGridItem_Work> hSelf);

  int64_t m_lTombID = 0;
  engine::Handle<UI_Tomb_PillageGridItem> m_ParentHandler;
  engine::RoutineHandle m_RestTimeRoutine;
};

// One slot, bound to one pillager template key.
class UI_Tomb_PillageGridItem : public CacheObject {
 public:
  static constexpr int32_t kDefaultCharacterSortOrder = 130;
  static constexpr const char* kNameLabel = "Label_PillagerName";
  static constexpr const char* kPillagerPosition = "PillagerPosition";
  static constexpr const char* kIdlePanel = "Panel_Idle";
  static constexpr const char* kLockPanel = "Panel_Lock";
  static constexpr const char* kWorkPanel = "Panel_Work";
  static constexpr const char* kReserveBackIcon = "Reserve/Image_Back";
  static constexpr const char* kReserveRankLabel = "Reserve/Label_Rank";
  static constexpr const char* kReserveLevelLabel = "Reserve/Label_Level";
  static constexpr const char* kReserveWaitObject = "Reserve/Btn_ReserveWait";
  static constexpr const char* kReserveSelectedObject = "Reserve/Btn_ReserveSelected";
  static constexpr const char* kReserveRewardObject = "Reserve/Btn_ReserveReward";

  // A slot of that pillager under a new child of the parent.
  static engine::GameObject* Build(engine::GameObject& parent, const char* szName, const char* szCharacterTKey);

  const std::string& CHAR_TKEY() const { return m_CharacterTKey; }
  CharacterInstanceData* CHAR_INSTANCE_DATA() const;
  void CHAR_INSTANCE_DATA(const CharacterInstanceData* pRecord);
  UI_Tomb_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Tomb_Main* pScreen) { m_ParentHandler = pScreen; }
  // The tomb of the work panel; null when none.
  TombInstanceData* TOMB_INSTANCE_DATA() const;
  Observer_Component* OBSERVER() const { return m_Observer.Get(); }
  const json::NodePtr& ARR_REWARD_ITEM() const { return m_arrRewardItem; }

  void Refresh();
  void RefreshOnEnabled();

  void OnClickReserveWait();
  void OnClickReserveSelected();
  // Collects the reserve area's finished tomb; nothing without one.
  void OnClickReserveReward();
  // The tomb that collect sends; null when none is finished.
  const TombInstanceData* CollectTomb() const;

  // The tomb storage, choosing a tomb for this slot's pillager.
  void OpenTombArea();
  // The progress popup of the tomb (none: nothing made).
  void OpenProgressPopup(const TombInstanceData* pTomb);

  int32_t m_nCharacterSortOrder = kDefaultCharacterSortOrder;
  engine::Handle<UI_Tomb_PillageGridItem_Idle> m_IdleHandler;
  engine::Handle<UI_Tomb_PillageGridItem_Lock> m_LockHandler;
  engine::Handle<UI_Tomb_PillageGridItem_Work> m_WorkHandler;
  engine::Handle<ui::Label> m_PillagerNameLabel;
  engine::Handle<engine::GameObject> m_PillagerPosition;
  engine::Handle<engine::GameObject> m_ReserveWaitObject;
  engine::Handle<engine::GameObject> m_ReserveSelectedObject;
  engine::Handle<engine::GameObject> m_ReserveRewardObject;
  engine::Handle<ui::Image> m_ReserveBackIcon;
  engine::Handle<ui::Label> m_ReserveRankLabel;
  engine::Handle<ui::Label> m_ReserveLevelLabel;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The walk of the reserve area: the tomb it shows and whether that tomb is finished.
  const TombInstanceData* _ReserveTomb(const std::vector<TombInstanceData*>& listTomb, int32_t& nComplete) const;
  void _RefreshReserve();
  void _RefreshName();
  // The state the pillager shows now, from the work panel's tomb.
  void _FollowTomb();
  void _StopRoutines();
  std::vector<TombInstanceData*> _Tombs() const;
  void _OnReceivedTombRecv(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  static engine::Routine _MakeCharacter(engine::Handle<UI_Tomb_PillageGridItem> hSelf);
  static engine::Routine _TimeCheck(engine::Handle<UI_Tomb_PillageGridItem> hSelf);

  std::string m_CharacterTKey;
  int64_t m_lTombID = 0;
  int64_t m_lCharacterID = 0;
  engine::Handle<Observer_Component> m_Observer;
  engine::Handle<UI_Tomb_Main> m_ParentHandler;
  std::vector<TombInstanceData*> listTombData;
  json::NodePtr m_arrRewardItem;
  engine::RoutineHandle m_CharacterRoutine;
  engine::RoutineHandle m_TimeRoutine;
};

class UI_Tomb_Main : public CacheObject {
 public:
  // One slot per pillager, in slot order.
  static constexpr const char* kPillagerKeys[] = {"CHAR_PILLAGER_DIGGER", "CHAR_PILLAGER_RAIDER"};
  static constexpr const char* kPresetDropdown = "Dropdown_Preset";
  static constexpr const char* kTombAreaButton = "Btn_TombArea";
  static constexpr const char* kTombManagerButton = "Btn_TombManager";
  static constexpr const char* kManagerLockObject = "Btn_TombManager/Image_Lock";
  static constexpr const char* kExitButton = "Btn_Exit";
  // The dropdown's positions are the presets EQUIP_1 .. EQUIP_10.
  static constexpr int kPresetCount = 10;

  static void BuildTemplate(engine::GameObject& root);
  // The dropdown's position of a stored preset; 0 (EQUIP_1) for a value that is no preset.
  static int PresetIndex(int32_t nStorageType);

  void RefreshDropDown();
  void _RefreshManagerLock();
  // Sends the preset the player picked.
  void OnValueChangedPreset(int nIndex);
  void OnClickTombArea();
  void OnClickTombManager();
  void OnClickExit();

  std::vector<engine::Handle<UI_Tomb_PillageGridItem>> m_arrGridItem;
  engine::Handle<ui::Dropdown> m_PresetDropDown;
  engine::Handle<engine::GameObject> m_ManagerLockObject;

 protected:
  void Awake() override;
  void OnEnable() override;
};
