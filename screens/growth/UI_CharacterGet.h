#pragma once
// The new-hero reveal: the hero's texts and the hero itself dancing or idling over the paused
// battle, with an optional shortcut into the campaign team.

#include "core/ui/UI_DeferredPopups.h"
#include "core/ui/eUIType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class CharacterTemplateData;
class Observer_Component;

namespace ui {
class Animator;
class Image;
class Label;
}  // namespace ui

// Gives Pf_Ui_Character_Get its tree and the reveal's component.
void RegisterCharacterGetTemplates();

class UI_CharacterGet_Reveal : public UI_CharacterGet_Main {
 public:
  static constexpr const char* kSymbol = "Image_Symbol";
  static constexpr const char* kNickName = "Label_NickName";
  static constexpr const char* kName = "Label_Name";
  static constexpr const char* kDesc1 = "Label_Desc_1";
  static constexpr const char* kDesc2 = "Label_Desc_2";
  static constexpr const char* kTeamSetting = "Btn_TeamSetting";
  static constexpr const char* kPosition = "CharacterPosition";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr int kSortingOrder = 105;

  static void BuildTemplate(engine::GameObject& root);

  const CharacterTemplateData* CHAR_TEMPLATE_DATA() const { return m_CharTemplateData; }
  void CHAR_TEMPLATE_DATA(const CharacterTemplateData* pTemplate) { m_CharTemplateData = pTemplate; }
  bool ENABLE_TEAM_SETTING() const { return m_bEnableTeamSetting; }
  void ENABLE_TEAM_SETTING(bool bEnable) { m_bEnableTeamSetting = bEnable; }
  Observer_Component* CHARACTER() const { return m_ObserverComponent.Get(); }

  void Run() { Refresh(); }
  void Refresh() override;
  void RefreshCharacterInfo();
  void OnClickExit();
  void OnClickTeamSetting();
  // Static: the reveal is gone by the time the team screen is made.
  static void _LoadTeamSetting(eUIType ePriority, eUIType eType, engine::GameObject* pMade);

  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_Desc1Label;
  engine::Handle<ui::Label> m_Desc2Label;
  engine::Handle<engine::GameObject> m_TeamSettingObject;
  engine::Handle<engine::Transform> m_CharacterPosition;
  engine::Handle<ui::Animator> m_Animator;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _MakeCharacter();

  engine::Handle<Observer_Component> m_ObserverComponent;
  bool m_bMaking = false;
  bool m_bPaused = false;
};
