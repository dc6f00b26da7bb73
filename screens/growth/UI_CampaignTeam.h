#pragma once
// The campaign team list (which of the three campaign teams fights, and a door to editing each)
// and the popup that renames an equipment preset from a row of a preset dropdown.

#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "core/ui/eUIType.h"
#include "data/ItemTypes.h"
#include "growth/TeamInstanceData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class UI_CampaignTeam_Main;
class UI_Equipment_Main;
class UI_Team_DarkMage_EventHandler;
class UI_Team_DeathKnight_EventHandler;

namespace ui {
class Button;
class InputField;
class Label;
}  // namespace ui

// Gives Pf_Ui_Campaign_Team and Pf_Ui_Preset_name_Change_Popup their trees.
void RegisterCampaignTeamTemplates();

// One campaign team: its members, whether the campaign fights with it, and its buttons.
class UI_CampaignTeam_Item : public CacheObject {
 public:
  static constexpr const char* kApplyButton = "Btn_Apply";
  static constexpr const char* kSelected = "Selected";
  static constexpr const char* kNumberLabel = "Label_TeamNumber";
  static constexpr const char* kCountLabel = "Label_Count";
  static constexpr const char* kTeamSettingButton = "Btn_TeamSetting";
  static constexpr int kSlotCount = 6;

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName, eTeamInstanceType eKind);

  eTeamInstanceType m_TeamInstanceType = eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1;
  UI_CampaignTeam_Main* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_CampaignTeam_Main* pParent) { m_ParentHandler = pParent; }

  void Refresh();
  void OnClickApply();
  void OnReceivedTeamSelect(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void OnClickTeamSetting();
  void _TeamSettingLoadComplete(eUIType ePriority, eUIType eType, engine::GameObject* pMade);

  engine::Handle<ui::Button> m_ApplyButton;
  engine::Handle<engine::GameObject> m_SelectedObject;
  engine::Handle<ui::Label> m_NumberLabel;
  engine::Handle<ui::Label> m_CountLabel;
  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrSlot;
  engine::Handle<UI_Team_DarkMage_EventHandler> m_DarkMageSlot;

 protected:
  void Awake() override;
  // Awake may come after a parent screen first refreshes the widget.
  void _BindWidgets();

 private:
  UI_CampaignTeam_Main* m_ParentHandler = nullptr;
};

class UI_CampaignTeam_Main : public CacheObject {
 public:
  static constexpr const char* kExitButton = "Btn_Exit";
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickExit();

  std::vector<engine::Handle<UI_CampaignTeam_Item>> m_arrItem;

 protected:
  void Awake() override;
  void OnEnable() override;
};

// The rename button inside a preset dropdown's option row.
class UI_Preset_Button_Handler : public CacheObject {
 public:
  static constexpr const char* kName = "Btn_PresetName";
  // Reads the row's position from its name, "Item <position>: <label>"; 0 when it cannot.
  static int RowPosition(const std::string& strRowName);
  // The preset of a row position; a position outside the ten presets renames the first.
  static eItemStorageType PresetOfRow(int nPosition);

  engine::Handle<engine::GameObject> m_ParentObject;
  UI_Equipment_Main* m_ParentMain = nullptr;

  void OnClickPresetNameChange();
  void OnLoadPresetNameChange(eUIType ePriority, eUIType eType, engine::GameObject* pMade);

 protected:
  void Awake() override;
};

class UI_Preset_NameChange_Main : public CacheObject {
 public:
  static constexpr const char* kInput = "Input_Name";
  static constexpr const char* kChangeButton = "Btn_Change";
  static constexpr const char* kExitButton = "Btn_Exit";
  static void BuildTemplate(engine::GameObject& root);

  eItemStorageType TARGET_STORAGE_TYPE() const { return m_TargetStorageType; }
  void TARGET_STORAGE_TYPE(eItemStorageType eType) { m_TargetStorageType = eType; }
  UI_Equipment_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Equipment_Main* pParent);

  void OnClickChange();
  void OnReceivedPresetNameChanged(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  void OnClickExit();

  engine::Handle<ui::InputField> m_InputField;

 protected:
  void Awake() override;

 private:
  eItemStorageType m_TargetStorageType = eItemStorageType::EQUIP_1;
  engine::Handle<UI_Equipment_Main> m_ParentHandler;
};
