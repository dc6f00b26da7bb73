#pragma once
// The team setting screen: edits working copies of the player's stored teams (members and the
// equipment preset) and sends every edited copy in one request on save. Its member slots and the
// dark mage's slot are small display widgets other screens reuse.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "data/CharacterTypes.h"
#include "growth/TeamInstanceData.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "screens/stage/StageHeroStrip.h"

class CharacterInstanceData;
class UI_TeamSetting_Main;

namespace ui {
class Dropdown;
class Image;
class Label;
}  // namespace ui

// What the team screen reads of a battle-soul run: each hero's remaining HP (0..1) by template key.
struct stBattleSoulRestHP {
  std::map<std::string, double> m_dicRestHP;
};

// Gives Pf_Ui_TeamSetting its tree.
void RegisterTeamSettingTemplates();

// One member slot: the hero's look, level, enhance and, in a battle-soul team, its HP.
class UI_Team_DeathKnight_EventHandler : public CacheObject {
 public:
  static constexpr const char* kValidObject = "Valid";
  static constexpr const char* kInvalidObject = "Invalid";
  static constexpr const char* kIcon = "Valid/Image_Icon";
  static constexpr const char* kBackGlow = "Valid/Image_BackGlow";
  static constexpr const char* kLevelLabel = "Valid/Label_Level";
  static constexpr const char* kEnhanceLabel = "Valid/Label_Enhance";
  static constexpr const char* kHPBar = "Valid/HPBar";
  static constexpr const char* kHPFill = "Valid/HPBar/Image_Fill";

  // A slot's parts under a new child of the parent.
  static engine::GameObject* Build(engine::GameObject& parent, const char* szName, eIconType eType);

  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_charInstanceData; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord) {
    m_charInstanceData = pRecord;
    Refresh();
  }
  float REST_HP() const { return m_fRestHP; }
  void REST_HP(float fRestHP) { m_fRestHP = fRestHP; }
  const std::string& COSTUME_KEY() const { return m_strCostumeKey; }
  void COSTUME_KEY(std::string strKey) {
    m_strCostumeKey = std::move(strKey);
    Refresh();
  }
  eIconType m_IconType = eIconType::NORMAL;

  virtual void Refresh();

  engine::Handle<engine::GameObject> m_ValidObject;
  engine::Handle<engine::GameObject> m_InvalidObject;
  engine::Handle<ui::Image> m_CharacterIcon;
  engine::Handle<ui::Image> m_CharacterBackGlow;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_EnhanceLabel;
  engine::Handle<engine::GameObject> m_HPBarObject;
  engine::Handle<ui::Image> m_HPFillImage;

 protected:
  void Awake() override;
  void OnDestroy() override { m_charInstanceData = nullptr; }
  void _RefreshIcon();
  void _RefreshHPBar();

 private:
  CharacterInstanceData* m_charInstanceData = nullptr;
  float m_fRestHP = -1;
  std::string m_strCostumeKey;
};

// The dark mage's slot: its look, level and enhance.
class UI_Team_DarkMage_EventHandler : public UI_Team_DeathKnight_EventHandler {
 public:
  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);
  void Refresh() override;
};

class UI_TeamSetting_MyCharacters;

// One candidate: the player's hero of the cell's type, checked while it is a member.
class UI_TeamSetting_MyCharacters_GridItem : public CacheObject {
 public:
  static constexpr const char* kIcon = "Image_Icon";
  static constexpr const char* kWeaponIcon = "Image_Weapon";
  static constexpr const char* kLevelLabel = "Label_Level";
  static constexpr const char* kEnhanceLabel = "Label_Enhance";
  static constexpr const char* kRankLine = "Image_Rank";
  static constexpr const char* kCheck = "Check";
  static constexpr const char* kHPBar = "HPBar";
  static constexpr const char* kHPFill = "HPBar/Image_Fill";
  static constexpr const char* kOwned = "Owned";
  static constexpr const char* kNotOwned = "NotOwned";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName, eCharacterType eType);

  eCharacterType CHARACTER_TYPE() const { return m_CharacterType; }
  void CHARACTER_TYPE(eCharacterType eType) { m_CharacterType = eType; }
  UI_TeamSetting_MyCharacters* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_TeamSetting_MyCharacters* pParent) { m_ParentHandler = pParent; }

  void Refresh();
  void RefreshCheckObject(bool bShow);
  void OnClickCheck();

  engine::Handle<ui::Image> m_CharacterIcon;
  engine::Handle<ui::Image> m_WeaponIcon;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_EnhanceLabel;
  engine::Handle<ui::Image> m_RankLine;
  engine::Handle<engine::GameObject> m_CheckObject;
  engine::Handle<engine::GameObject> m_HPBarObject;
  engine::Handle<ui::Image> m_HPFillImage;
  engine::Handle<engine::GameObject> m_OwnedObject;
  engine::Handle<engine::GameObject> m_NotOwnedObject;

 protected:
  void Awake() override;

 private:
  eCharacterType m_CharacterType = eCharacterType::RACHEL;
  UI_TeamSetting_MyCharacters* m_ParentHandler = nullptr;
};

class UI_TeamSetting_JoinCharacters : public CacheObject {
 public:
  static constexpr const char* kCountLabel = "Label_Count";
  static constexpr const char* kPresetDropdown = "Dropdown_Preset";
  static constexpr int kSlotCount = 7;

  void Refresh();
  void _RefreshDropDown();
  void OnValueChangedPreset(int nIndex);

  UI_TeamSetting_Main* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_TeamSetting_Main* pParent) { m_ParentHandler = pParent; }
  TeamInstanceData* TEAM_INSTANCE_DATA() const { return m_TeamInstanceData; }
  void TEAM_INSTANCE_DATA(TeamInstanceData* pTeam) { m_TeamInstanceData = pTeam; }

  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrSlot;
  engine::Handle<UI_Team_DarkMage_EventHandler> m_DarkMageSlot;
  engine::Handle<ui::Label> m_CountLabel;
  engine::Handle<ui::Dropdown> m_PresetDropdown;

 protected:
  void Awake() override;
  void OnDisable() override {
    m_TeamInstanceData = nullptr;
    m_ParentHandler = nullptr;
  }

 private:
  TeamInstanceData* m_TeamInstanceData = nullptr;
  UI_TeamSetting_Main* m_ParentHandler = nullptr;
};

class UI_TeamSetting_MyCharacters : public CacheObject {
 public:
  TeamInstanceData* TEAM_INSTANCE_DATA() const { return m_TeamInstanceData; }
  void TEAM_INSTANCE_DATA(TeamInstanceData* pTeam);
  UI_TeamSetting_Main* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_TeamSetting_Main* pParent) { m_ParentHandler = pParent; }

  void RefreshTeamCheck();
  void ChangePreset();
  // Whether the hero of the type is a member after the toggle.
  bool CheckCharacter(eCharacterType eType);

  std::vector<engine::Handle<UI_TeamSetting_MyCharacters_GridItem>> m_arrGridItem;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TeamInstanceData* m_TeamInstanceData = nullptr;
  UI_TeamSetting_Main* m_ParentHandler = nullptr;
};

class UI_TeamSetting_Main : public CacheObject {
 public:
  static constexpr const char* kSaveButton = "Btn_Save";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kCampaignGroup = "Group_Campaign";
  static constexpr const char* kRaidGroup = "Group_Raid";
  static constexpr const char* kArenaGroup = "Group_Arena";
  static constexpr const char* kWraithGroup = "Group_Wraith";
  static constexpr const char* kDailyDungeonGroup = "Group_DailyDungeon";
  static constexpr const char* kBattleSoulGroup = "Group_BattleSoul";
  // The campaign tab buttons, each with an on-look and an off-look.
  static constexpr std::array<const char*, 3> kCampaignTabs = {"Btn_Tab_1", "Btn_Tab_2", "Btn_Tab_3"};

  static void BuildTemplate(engine::GameObject& root);

  eTeamInstanceType TEAM_INSTANCE_TYPE() const { return m_TeamInstanceType; }
  void TEAM_INSTANCE_TYPE(eTeamInstanceType eType);
  TeamInstanceData* TEAM_INSTANCE_DATA() const { return m_TeamInstanceData; }
  const std::vector<std::unique_ptr<TeamInstanceData>>& CLONE_LIST() const { return m_listTeamCloneData; }

  const std::shared_ptr<const stBattleSoulRestHP>& BATTLE_SOUL_INSTANCE_DATA() const { return m_pBattleSoul; }
  void BATTLE_SOUL_INSTANCE_DATA(std::shared_ptr<const stBattleSoulRestHP> pRun) { m_pBattleSoul = std::move(pRun); }
  bool STACK_EXIT() const { return m_bStackExit; }
  void STACK_EXIT(bool bStackExit) { m_bStackExit = bStackExit; }
  const engine::Action& EXIT_ACTION() const { return m_ExitAction; }
  // The action runs once on close, and only while its owner (when one is named) lives.
  void EXIT_ACTION(engine::Action action, const engine::Object* pOwner = nullptr) {
    m_ExitAction = std::move(action);
    m_hExitOwner = const_cast<engine::Object*>(pOwner);
  }

  void RefreshToggle();
  void RefreshTeamDeck();
  void ChangePreset();
  void OnChangeCampaignTab1() { TEAM_INSTANCE_TYPE(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1); }
  void OnChangeCampaignTab2() { TEAM_INSTANCE_TYPE(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_2); }
  void OnChangeCampaignTab3() { TEAM_INSTANCE_TYPE(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_3); }
  void OnClickSave();
  void OnClickExit();
  void OnReceivedTeamUpdate(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  TeamInstanceData* _GetCloneData(eTeamInstanceType eType) const;

  engine::Handle<UI_TeamSetting_JoinCharacters> m_JoinCharacters;
  engine::Handle<UI_TeamSetting_MyCharacters> m_MyCharacters;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void _SetGroup(const char* szGroup, bool bShown);

  eTeamInstanceType m_TeamInstanceType = eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1;
  TeamInstanceData* m_TeamInstanceData = nullptr;
  std::vector<std::unique_ptr<TeamInstanceData>> m_listTeamCloneData;
  std::shared_ptr<const stBattleSoulRestHP> m_pBattleSoul;
  bool m_bStackExit = false;
  engine::Action m_ExitAction;
  engine::Handle<engine::Object> m_hExitOwner;
};
