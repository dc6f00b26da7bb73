#pragma once
// The automatic tomb manager (Pf_Ui_TombArea_Manager): one row per pillager with the two tombs it
// holds or would receive, the rank groups it hands out, the pillager and tomb orders, the
// excavation preset, and one button each to hand out every waiting tomb and to collect every
// finished one. Before the manager is bought the purchase popup
// (Pf_Ui_TombArea_Manager_Open_Condition_Popup) opens in its place.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"

class CharacterInstanceData;
class TombInstanceData;
class UI_Tomb_Main;
class UI_TombArea_Manager_Main;
class UI_TombArea_Manager_GridItem;

namespace ui {
class Button;
class Dropdown;
class Image;
class Label;
class Toggle;
}  // namespace ui

// Gives the manager screen and its purchase popup their trees.
void RegisterTombManagerScreenTemplates();

// A slot part keeps its tomb by id: an answer may replace or remove the record.
class UI_TombArea_Manager_GridItem_Part : public CacheObject {
 public:
  static constexpr const char* kTimeLabel = "Label_Time";

  TombInstanceData* TOMB_INSTANCE_DATA() const;
  void TOMB_INSTANCE_DATA(const TombInstanceData* pTomb);

  engine::Handle<ui::Label> m_TimeLabel;

 protected:
  void Awake() override;
  // The time left to the tomb's end, never below 0, in at most three parts.
  void _ShowRestTime();

 private:
  int64_t m_lTombID = 0;
};

// A planned tomb: the excavation time this pillager would need.
class UI_TombArea_Manager_GridItem_Add : public UI_TombArea_Manager_GridItem_Part {
 public:
  // Looked up by id; null when the pillager is not owned.
  CharacterInstanceData* PILLAGER_INSTANCE_DATA() const;
  void PILLAGER_INSTANCE_DATA(const CharacterInstanceData* pPillager);

  void Refresh();

 private:
  int64_t m_lPillagerID = 0;
};

class UI_TombArea_Manager_GridItem_Working : public UI_TombArea_Manager_GridItem_Part {
 public:
  void Refresh() { _ShowRestTime(); }
};

// A tomb reserved behind the running one; its cancel button puts it back in the storage.
class UI_TombArea_Manager_GridItem_Reserve : public UI_TombArea_Manager_GridItem_Part {
 public:
  static constexpr const char* kCancelButton = "Btn_Cancel";

  UI_TombArea_Manager_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_TombArea_Manager_Main* pScreen) { m_ParentHandler = pScreen; }

  void Refresh() { _ShowRestTime(); }
  void OnClickCancel();
  void OnReceived(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

 protected:
  void OnDestroy() override { m_ParentHandler.Reset(); }

 private:
  engine::Handle<UI_TombArea_Manager_Main> m_ParentHandler;
};

// A finished tomb: shown as such, nothing to refresh.
class UI_TombArea_Manager_GridItem_Complete : public UI_TombArea_Manager_GridItem_Part {
 public:
  void Refresh() {}
};

// One pillager's row.
class UI_TombArea_Manager_GridItem : public CacheObject {
 public:
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kLockObject = "Image_Lock";
  static constexpr const char* kSlotNames[] = {"Slot_1", "Slot_2"};
  static constexpr const char* kLevelLabel = "Label_Level";
  static constexpr const char* kRankLabel = "Label_Rank";
  static constexpr const char* kIconImage = "Image_Icon";
  static constexpr const char* kAddPart = "Part_Add";
  static constexpr const char* kWorkingPart = "Part_Working";
  static constexpr const char* kReservePart = "Part_Reserve";
  static constexpr const char* kCompletePart = "Part_Complete";

  // A row showing that pillager until the screen assigns it one.
  static engine::GameObject* Build(engine::GameObject& parent, const char* szName, const char* szPillagerTKey);

  const std::string& PILLAGER_TKEY() const { return m_strPillagerTKey; }
  void PILLAGER_TKEY(std::string strKey) { m_strPillagerTKey = std::move(strKey); }
  UI_TombArea_Manager_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_TombArea_Manager_Main* pScreen);

  void ClearTomb() { m_listPlannedTombID.clear(); }
  void AddTomb(const TombInstanceData* pTomb);
  // The planned tombs still stored, in plan order.
  std::vector<TombInstanceData*> PlannedTombs() const;

  void Refresh();

  struct stSlot {
    engine::Handle<engine::GameObject> m_Object;
    engine::Handle<ui::Label> m_LevelLabel;
    engine::Handle<ui::Label> m_RankLabel;
    engine::Handle<ui::Image> m_IconImage;
    engine::Handle<UI_TombArea_Manager_GridItem_Add> m_Add;
    engine::Handle<UI_TombArea_Manager_GridItem_Working> m_Working;
    engine::Handle<UI_TombArea_Manager_GridItem_Reserve> m_Reserve;
    engine::Handle<UI_TombArea_Manager_GridItem_Complete> m_Complete;
  };
  stSlot m_arrSlot[2];
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<engine::GameObject> m_LockObject;

 protected:
  void Awake() override;
  void OnDestroy() override { m_ParentHandler.Reset(); }

 private:
  void _ShowSlot(stSlot& slot, const TombInstanceData* pTomb, const CharacterInstanceData* pPillager);
  void _RefreshName(const CharacterInstanceData* pPillager);

  std::string m_strPillagerTKey;
  engine::Handle<UI_TombArea_Manager_Main> m_ParentHandler;
  std::vector<int64_t> m_listPlannedTombID;
};

class UI_TombArea_Manager_Main : public CacheObject {
 public:
  static constexpr const char* kSortModePref = "MANAGER_TOMB_SORT_MODE";
  static constexpr const char* kRows = "Rows";
  // In rank-group order: normal, elite, rare, very rare, legend, ancient.
  static constexpr const char* kGroupToggles[] = {"Toggle_Normal",   "Toggle_Elite",  "Toggle_Rare",
                                                  "Toggle_VeryRare", "Toggle_Legend", "Toggle_Ancient"};
  static constexpr const char* kPillagerToggle = "Toggle_ReversePillager";
  static constexpr const char* kPresetDropdown = "Dropdown_Preset";
  static constexpr const char* kRecvButton = "Btn_Recv";
  static constexpr const char* kRecvLabel = "Btn_Recv/Label";
  static constexpr const char* kStartButton = "Btn_Start";
  static constexpr const char* kTombSortButton = "Btn_TombSort";
  static constexpr const char* kAscendingMarker = "Btn_TombSort/Image_Ascending";
  static constexpr const char* kDescendingMarker = "Btn_TombSort/Image_Descending";
  static constexpr const char* kExitButton = "Btn_Exit";
  // Ten-entry rewards fit the small result popup; more take the big one.
  static constexpr size_t kSmallRewardCount = 10;

  static void BuildTemplate(engine::GameObject& root);

  UI_Tomb_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Tomb_Main* pScreen) { m_ParentHandler = pScreen; }
  // 0: rank ascending, longer first; 1 (the default): both reversed.
  static int MANAGER_TOMB_SORT_MODE();
  static void MANAGER_TOMB_SORT_MODE(int nMode);

  void Refresh();

  void OnClickNormal(bool bOn) { _OnClickGroup(0, bOn); }
  void OnClickElite(bool bOn) { _OnClickGroup(1, bOn); }
  void OnClickRare(bool bOn) { _OnClickGroup(2, bOn); }
  void OnClickVeryRare(bool bOn) { _OnClickGroup(3, bOn); }
  void OnClickLegend(bool bOn) { _OnClickGroup(4, bOn); }
  void OnClickAncient(bool bOn) { _OnClickGroup(5, bOn); }
  void OnClickPillagerToggle(bool bOn);
  void OnClickTombSort();
  // Sends the preset the player picked.
  void OnValueChangedPreset(int nIndex);
  void OnClickManagerStart();
  void OnClickManagerRecv();
  void OnClickExit();

  void OnReceivedTombStorage(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void OnReceivedManagerStart(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void OnReceivedManagerRecv(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  std::vector<engine::Handle<UI_TombArea_Manager_GridItem>> m_arrGridItem;
  std::vector<CharacterInstanceData*> m_listPillager;
  engine::Handle<ui::Toggle> m_arrGroupToggle[6];
  engine::Handle<ui::Toggle> m_PillagerToggle;
  engine::Handle<ui::Dropdown> m_PresetDropDown;
  engine::Handle<ui::Button> m_RecvButton;
  engine::Handle<ui::Label> m_RecvLabel;
  engine::Handle<ui::Button> m_StartButton;
  engine::Handle<engine::GameObject> m_AscendingMarker;
  engine::Handle<engine::GameObject> m_DescendingMarker;

  void _RefreshDropDown();
  void _RefreshToggle();
  void _RefreshPillageSort();
  void _RefreshInfo();
  void _RefreshButton();
  void _RefreshTombSortButton();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { m_ParentHandler.Reset(); }

 private:
  void _OnClickGroup(int nGroupIndex, bool bOn);
  static engine::Routine _InfoEverySecond(engine::Handle<UI_TombArea_Manager_Main> hSelf);

  engine::Handle<UI_Tomb_Main> m_ParentHandler;
  engine::RoutineHandle m_InfoRoutine;
};

// The purchase popup: free once the named condition is complete, else for its price; both buttons
// send the purchase and the server decides.
class UI_TombArea_Manager_Open_Main : public CacheObject {
 public:
  static constexpr const char* kDescLabel = "Label_Desc";
  static constexpr const char* kFreeOpenButton = "Btn_FreeOpen";
  static constexpr const char* kBuyOpenButton = "Btn_BuyOpen";
  static constexpr const char* kCostLabel = "Btn_BuyOpen/Label_Cost";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  void REFRESH_ACTION(std::function<void()> action) { m_RefreshAction = std::move(action); }
  // The purchase is free: the named condition exists and is complete, as the server decides.
  static bool OpensFree();

  void Refresh();
  void OnClickBuy();
  void OnClickExit();
  void OnReceivedTombManagerBuy(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<engine::GameObject> m_FreeOpenObject;
  engine::Handle<engine::GameObject> m_BuyOpenObject;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Label> m_CostLabel;

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }

 private:
  std::function<void()> m_RefreshAction;
};
