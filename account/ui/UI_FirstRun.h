#pragma once
// The screens a device sees before its first login: the language, the terms and privacy
// agreement, and the push-notification choices. Each hands over to the next and destroys itself.

#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/Object.h"

namespace ui {
class Image;
class Button;
class Toggle;
}  // namespace ui

class UI_LanguageSelect_Handler : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Language_Select";
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickLanguageSelect(int nLanguage);
  void OnClickOK();

  // One marker per language, by language number.
  std::vector<engine::Handle<engine::GameObject>> m_arrSelectObject;

 protected:
  void OnEnable() override { Refresh(); }
};

class UI_Agreement_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_User_Agreement";
  static void BuildTemplate(engine::GameObject& root);

  void OnClickTerms();
  void OnClickPrivacy();
  void OnClickDetailTerms();
  void OnClickDetailPrivacy();
  void OnClickAgree();

  engine::Handle<ui::Image> m_TermsCheckImage;
  engine::Handle<ui::Image> m_PrivacyCheckImage;
  engine::Handle<ui::Button> m_AgreeButton;
  bool m_bTermsAgree = false;
  bool m_bPrivacyAgree = false;

 protected:
  void Awake() override;

 private:
  void _RefreshAgreeButton();
};

class UI_Push_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Push_Check";
  static void BuildTemplate(engine::GameObject& root);

  void OnClickContentsAlarm(bool bOn);
  void OnClickNoticeAlarm(bool bOn);
  void OnClickConfirm();

  engine::Handle<ui::Toggle> m_ConetentsCheckToggle;
  engine::Handle<ui::Toggle> m_NoticeCheckToggle;

 protected:
  void OnEnable() override;
};

// Registers the three screens' templates with the screen bundle's assets.
void RegisterFirstRunTemplates();
