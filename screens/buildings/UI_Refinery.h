#pragma once
// The refinery screen (Pf_Ui_Refinery): one panel per line with its state (not owned, idle,
// running, complete) and the preset whose team stats apply; from a panel the recipe popup
// (Pf_Ui_Refinery_Popup), the enhance popup (Pf_Ui_Refinery_Reinforcement_Popup) and, after a
// receipt, the result popup (Pf_Ui_Refinery_Receive_Popup). The badge marks a finished line. All
// figures come from the client copy of the lines with the player's own team stats.

#include <cstdint>
#include <string>
#include <vector>

#include "buildings/RefineryTemplateManager.h"
#include "core/CacheObject.h"
#include "core/ui/UI_RedPoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class FactorTable;
class RefineryInstanceData;

namespace ui {
class Button;
class Dropdown;
class Image;
class Label;
}  // namespace ui

// Gives the four refinery templates their trees.
void RegisterRefineryTemplates();

namespace refinery_screen {
// The line keys the screen has a panel for, in panel order.
inline constexpr const char* kLineKeys[] = {"REFINERY_1", "REFINERY_2"};
// The player's line of that key; null when not owned.
RefineryInstanceData* FindLine(const std::string& strKey);
// The campaign team's stats under the refinery's preset, as the server reads them; null for none.
const FactorTable* TeamStats();
double Stat(const FactorTable* pStats, int32_t nStat);
// The product bonus of the product item's kind, already scaled (0 for other kinds).
double ProductBonus(const std::string& strItemKey, const FactorTable* pStats);
// The time saved: stat 68, and the boost bonus in mode ON, as the server counts it.
double TimePer(const RefineryInstanceData& line, const FactorTable* pStats);
// Sends the receipt; a successful answer opens the result popup.
void Receive(const std::string& strKey);
// Closes a popup of the refinery, on the popup stack or not.
void Close(engine::GameObject* pScreen);
// The holder of a badge under the button, with the badge's hidden "Image_RedPoint" marker.
engine::GameObject* BadgeHolder(engine::GameObject& button, const char* szHolder, engine::GameObject*& pMarker);
// A badge of kind T on a new holder under the button. The badge joins the polling when it is
// enabled and must know its marker by then, so it is added while the holder is off.
template <class T>
T* AddBadge(engine::GameObject& button, const char* szHolder) {
  engine::GameObject* pMarker = nullptr;
  engine::GameObject* pHolder = BadgeHolder(button, szHolder, pMarker);
  const bool bActive = pHolder->ActiveSelf();
  pHolder->SetActive(false);
  auto* pBadge = pHolder->AddComponent<T>();
  pBadge->m_RedPointObject = pMarker;
  pHolder->SetActive(bActive);
  return pBadge;
}
}  // namespace refinery_screen

// The state children: each holds its panel's line key.
class UI_Refinery_BaseStatus : public CacheObject {
 public:
  std::string m_strRefineryTKey;
};

class UI_Refinery_IdleStatus : public UI_Refinery_BaseStatus {
 public:
  static constexpr const char* kStartButton = "Btn_Start";
  // Opens the recipe popup with the player's line.
  void OnClickStart();
};

class UI_Refinery_RefineStatus : public UI_Refinery_BaseStatus {
 public:
  static constexpr const char* kRestTimeLabel = "Label_RestTime";
  static constexpr const char* kStopButton = "Btn_Stop";
  void Refresh();
  void OnClickStop();

 protected:
  void Awake() override;

 private:
  engine::Handle<ui::Label> m_RestTimeLabel;
};

class UI_Refinery_SuccessStatus : public UI_Refinery_BaseStatus {
 public:
  static constexpr const char* kReceiveButton = "Btn_Receive";
  void OnClickReceive();
};

// The price of a line not owned, and its purchase.
class UI_Refinery_Buy : public CacheObject {
 public:
  static constexpr const char* kCostIcon = "Image_Cost";
  static constexpr const char* kCostLabel = "Label_Cost";
  static constexpr const char* kBuyButton = "Btn_Buy";
  std::string m_strRefineryTKey;
  void Refresh();
  // Asks first; OK sends the opening.
  void OnClickBuy();

 protected:
  void Awake() override;

 private:
  engine::Handle<ui::Image> m_CostIcon;
  engine::Handle<ui::Label> m_CostLabel;
  engine::Handle<ui::Button> m_BuyButton;
};

// One line's panel, redrawn every real second while shown.
class UI_Refinery_Item : public CacheObject {
 public:
  static constexpr const char* kOwnedObject = "Owned";
  static constexpr const char* kIdleStatus = "Status_Idle";
  static constexpr const char* kRefineStatus = "Status_Refine";
  static constexpr const char* kSuccessStatus = "Status_Success";
  static constexpr const char* kBuy = "Buy";
  static constexpr const char* kTimeBonusOn = "Owned/TimeBonus_On";
  static constexpr const char* kTimeBonusOff = "Owned/TimeBonus_Off";
  static constexpr const char* kTimeBonusLabel = "Owned/Label_TimeBonus";
  static constexpr const char* kEnhanceButton = "Owned/Btn_Enhance";
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kLevelLabel = "Label_Level";
  static constexpr const char* kProductIcon = "Image_Product";
  static constexpr const char* kCountLabel = "Label_Count";
  static constexpr const char* kGauge = "Gauge/Image_Fill";

  // A panel of that line under a new child of the parent.
  static engine::GameObject* Build(engine::GameObject& parent, const char* szName, const char* szKey);

  const std::string& REFINERY_TKEY() const { return m_strRefineryTKey; }
  void Refresh();
  // Opens the enhance popup with the player's line.
  void OnClickEnhance();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine _RefreshEverySecond(engine::Handle<UI_Refinery_Item> hSelf);

  std::string m_strRefineryTKey;
  engine::RoutineHandle m_RefreshRoutine;
  engine::Handle<engine::GameObject> m_OwnedObject;
  engine::Handle<UI_Refinery_IdleStatus> m_IdleStatus;
  engine::Handle<UI_Refinery_RefineStatus> m_RefineStatus;
  engine::Handle<UI_Refinery_SuccessStatus> m_SuccessStatus;
  engine::Handle<UI_Refinery_Buy> m_Buy;
  engine::Handle<engine::GameObject> m_TimeBonusOn;
  engine::Handle<engine::GameObject> m_TimeBonusOff;
  engine::Handle<ui::Label> m_TimeBonusLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Image> m_ProductIcon;
  engine::Handle<ui::Label> m_CountLabel;
  engine::Handle<ui::Image> m_Gauge;
};

class UI_Refinery_Main : public CacheObject {
 public:
  static constexpr const char* kPresetDropdown = "Dropdown_Preset";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);
  void Refresh();
  // Position p of the dropdown is the preset 1 << p.
  void OnValueChangedPreset(int nIndex);
  void OnClickExit();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void _RefreshDropDown();

  std::vector<engine::Handle<UI_Refinery_Item>> m_listItem;
  engine::Handle<ui::Dropdown> m_PresetDropdown;
};

// Lit while any of the player's lines is complete by the live campaign team's stat 68 (no preset,
// no boost bonus).
class UI_RedPoint_Refinery : public UI_RedPoint_Base {
 public:
  static constexpr const char* kObject = "RedPoint_Refinery";
  static constexpr const char* kMarker = "RedPoint_Refinery/Image_RedPoint";
  // The badge and its marker under a new child of the button.
  static UI_RedPoint_Refinery* AddTo(engine::GameObject& button);
  engine::Routine CheckRedPoint() override;
  // The decision itself.
  static bool AnyComplete();
};
