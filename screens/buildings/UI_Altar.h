#pragma once
// The altar screen (Pf_Ui_Altar): a panel per altar kind with its production, its progress
// towards capacity and the time until full, buttons to collect, upgrade and open it, and the
// preset whose team stats give the altar bonuses; the showcase stands behind it. The upgrade
// popup (Pf_Ui_Altar_Popup) buys the storage and make levels. The badge marks a full altar. Every
// figure comes from the client copy of the altars.

#include <cstdint>
#include <string>

#include "buildings/AltarPacketHandlers.h"
#include "core/CacheObject.h"
#include "core/ContentsConditionTypes.h"
#include "core/PacketTypes.h"
#include "core/ui/UI_RedPoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class AltarEventHandler;
class AltarInstanceData;
class AltarTemplateData;

namespace engine {
class Prefab;
class Transform;
}  // namespace engine
namespace ui {
class Button;
class Dropdown;
class Image;
class Label;
}  // namespace ui

// Gives the altar screen, its popup and the showcase assets their trees.
void RegisterAltarTemplates();

namespace altar_screen {
// The capacity and rate bonuses (stats 45 and 44) of the player's campaign team under the
// altars' preset; 0 and 0 without a player or a table.
stAltarBonus TeamBonus();
// Minutes since the altar's accumulation began, fractional.
double Minutes(const AltarInstanceData& altar);
}  // namespace altar_screen

class UI_Altar_Main;

// One altar kind's panel.
class UI_Altar_Center_Info : public CacheObject {
 public:
  static constexpr const char* kTitleLabel = "Label_Title";
  static constexpr const char* kOpenObject = "Open";
  static constexpr const char* kLockObject = "Lock";
  static constexpr const char* kRateLabel = "Open/Label_Rate";
  static constexpr const char* kCapacityLabel = "Open/Label_Capacity";
  static constexpr const char* kProgressLabel = "Open/Label_Progress";
  static constexpr const char* kProgressBar = "Open/Gauge/Image_Fill";
  static constexpr const char* kItemIcon = "Open/Image_Item";
  static constexpr const char* kTimeLabel = "Open/Label_Time";
  static constexpr const char* kFullObject = "Open/Full";
  static constexpr const char* kRecvButton = "Open/Btn_Recv";
  static constexpr const char* kManageButton = "Open/Btn_Manage";
  static constexpr const char* kOpenButton = "Lock/Btn_Open";
  // The least progress a collection takes.
  static constexpr float kRecvProgress = 0.05f;

  // A panel of that kind under a new child of the parent.
  static engine::GameObject* Build(engine::GameObject& parent, const char* szName, const char* szKey,
                                   eContentsConditionType eContents);

  std::string m_AltarTKEY;
  eContentsConditionType m_ContentsType = eContentsConditionType::ALTAR_2;

  UI_Altar_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Altar_Main* pParent) { m_ParentHandler = pParent; }
  // Looked up while not found yet, then kept (the client updates its records in place).
  AltarInstanceData* ALTAR_INSTANCE_DATA();
  float PROGRESS_AMOUNT() const;

  void Refresh();
  void OnClickItemRecv();
  void OnClickManage();
  void OnClickOpen();
  void OnReceivedItemRecv(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void OnReceivedAltarOpen(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Handle<UI_Altar_Main> m_ParentHandler;
  // The record by its id: one the client dropped is not read again.
  int64_t m_lAltarUniqueID = 0;
  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_RateLabel;
  engine::Handle<ui::Label> m_CapacityLabel;
  engine::Handle<ui::Label> m_ProgressLabel;
  engine::Handle<ui::Image> m_ProgressBar;
  engine::Handle<ui::Image> m_ItemIcon;
  engine::Handle<ui::Label> m_TimeLabel;
  engine::Handle<engine::GameObject> m_FullObject;
  engine::Handle<engine::GameObject> m_OpenObject;
  engine::Handle<engine::GameObject> m_LockObject;
  engine::Handle<ui::Button> m_OpenButton;
};

// The upgrade popup: each side shows its level, its value now and after the next step, and that
// step's price.
class UI_Altar_Manage_Main : public CacheObject {
 public:
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kStorageCurrent = "Storage/Label_Current";
  static constexpr const char* kStorageNext = "Storage/Label_Next";
  static constexpr const char* kStorageLevel = "Storage/Label_Level";
  static constexpr const char* kStorageCostIcon = "Storage/Image_Cost";
  static constexpr const char* kStorageCost = "Storage/Label_Cost";
  static constexpr const char* kStorageButton = "Storage/Btn_Upgrade";
  static constexpr const char* kMakeCurrent = "Make/Label_Current";
  static constexpr const char* kMakeNext = "Make/Label_Next";
  static constexpr const char* kMakeLevel = "Make/Label_Level";
  static constexpr const char* kMakeCostIcon = "Make/Image_Cost";
  static constexpr const char* kMakeCost = "Make/Label_Cost";
  static constexpr const char* kMakeButton = "Make/Btn_Upgrade";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  const AltarInstanceData* ALTAR_INSTANCE_DATA() const { return m_pAltarInstanceData; }
  void ALTAR_INSTANCE_DATA(AltarInstanceData* pAltar) { m_pAltarInstanceData = pAltar; }

  void Refresh();
  void OnClickStorageEnhance();
  void OnClickMakeEnhance();
  void OnClickExit();
  void OnReceivedUpgrade(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

 protected:
  void Awake() override;

 private:
  struct stSide {
    engine::Handle<ui::Label> m_Current;
    engine::Handle<ui::Label> m_Next;
    engine::Handle<ui::Label> m_Level;
    engine::Handle<ui::Image> m_CostIcon;
    engine::Handle<ui::Label> m_Cost;
    engine::Handle<ui::Button> m_Button;
  };
  // The step's price from the cost set's rank-0 row of the level: false (MAX) without one.
  static bool _RefreshCost(stSide& side, const std::string& strCostKey, int32_t nLevel);

  AltarInstanceData* m_pAltarInstanceData = nullptr;
  engine::Handle<ui::Label> m_NameLabel;
  stSide m_Storage;
  stSide m_Make;
};

// Upgrade panels of an older screen: their Refresh and enhance do nothing, and no request answers
// to them; their answer callback still refreshes the screen and shows the effect.
class UI_Altar_Side_Info : public CacheObject {
 public:
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_CurrentLabel;
  engine::Handle<ui::Label> m_NextLabel;
  engine::Handle<ui::Image> m_CostIcon;
  engine::Handle<ui::Label> m_CostLabel;
  engine::Handle<ui::Button> m_UpgradeButton;
  engine::Prefab* m_UpgradeEffect = nullptr;
  engine::Handle<engine::Transform> m_UpgradeEffectPosition;
  // The effect shows this long before it goes back to the pool.
  static constexpr float kEffectSeconds = 2.f;

  UI_Altar_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Altar_Main* pParent) { m_ParentHandler = pParent; }
  void Refresh() {}
  void OnClickEnhance() {}
  void OnReceivedUpgrade(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

 private:
  engine::Handle<UI_Altar_Main> m_ParentHandler;
};

class UI_Altar_Left_Info : public UI_Altar_Side_Info {};
class UI_Altar_Right_Info : public UI_Altar_Side_Info {};

class UI_Altar_Main : public CacheObject {
 public:
  static constexpr const char* kPresetDropdown = "Dropdown_Preset";
  static constexpr const char* kLeftPanel = "Altars/Altar_Left";
  static constexpr const char* kCenterPanel = "Altars/Altar_Center";
  static constexpr const char* kRightPanel = "Altars/Altar_Right";
  static constexpr const char* kRefineryButton = "Btn_Refinery";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr float kRefreshSeconds = 1.f;

  static void BuildTemplate(engine::GameObject& root);

  // Left, centre, right: each panel learns its screen and redraws.
  void Refresh();
  // Position p of the dropdown is the preset 1 << p.
  void OnValueChangedPreset(int nIndex);
  // Makes the showcase of the first altar behind the screen.
  void MakeAltarScene();
  void OnClickRefinery();
  void OnClickExit();
  void _BackButton() {}

  AltarEventHandler* ALTAR_EVENT_HANDLER() const { return m_AltarEventHandler.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void _RefreshDropDown();
  static engine::Routine _UpdateAltar(engine::Handle<UI_Altar_Main> hSelf);
  engine::Routine _LoadAltarScene();

  engine::Handle<UI_Altar_Center_Info> m_LeftAltarHandler;
  engine::Handle<UI_Altar_Center_Info> m_CenterAltarHandler;
  engine::Handle<UI_Altar_Center_Info> m_RightAltarHandler;
  engine::Handle<ui::Dropdown> m_PresetDropDown;
  engine::Handle<AltarEventHandler> m_AltarEventHandler;
  engine::RoutineHandle m_UpdateRoutine;
};

// Lit while an altar holds more than it can store, once the altars are open to the player.
class UI_RedPoint_Altar : public UI_RedPoint_Base {
 public:
  static constexpr const char* kObject = "RedPoint_Altar";
  static constexpr const char* kMarker = "RedPoint_Altar/Image_RedPoint";
  // The badge and its marker under a new child of the button.
  static UI_RedPoint_Altar* AddTo(engine::GameObject& button);
  engine::Routine CheckRedPoint() override;
  // The decision itself.
  static bool AnyFull();
};
