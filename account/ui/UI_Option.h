#pragma once
// The options screen: a row of tabs over three pages (general: sound, save interval, language,
// version, links and the stage restart; alarms: the display mode and the device switches;
// account: the partner-account link, the ids, the sign-in providers and the account deletion),
// and the partner-account link form inside the account page.

#include <optional>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/ui/RefreshMessage.h"
#include "platform/engine/Object.h"

enum class eLoginSystemType : int;
struct UserDataModel;
namespace ui {
class Button;
class Dropdown;
class InputField;
class Label;
class Slider;
class Toggle;
}  // namespace ui

class UI_Option_BasePage : public CacheObject {
 public:
  virtual void Refresh() = 0;
};

class UI_Option_NormalPage : public UI_Option_BasePage {
 public:
  // The small loading indicator's text while the sign-in account is deleted.
  static constexpr const char* kDeletingText = "DELETING...";
  static constexpr const char* kReviewAddress = "market://details?id=";

  void Refresh() override;
  void RefreshButton() {}
  void RefreshDropDown();
  void RefreshLanguageDropDown();

  void OnBGMSliderChanged(float fValue);
  void OnEffectSliderChanged(float fValue);
  void OnDropDownChanged(int nIndex);
  void OnLanguageDropDownChanged(int nIndex);
  void OnClickAccountInit();
  // Deletes the sign-in account and quits, whatever the answer.
  void AccountInitProcess();
  void OnClickNotice();
  void OnClickQuestion();
  void OnClickTerms();
  void OnClickRestart();
  void OnClickReview();

  // The provider buttons, by the current login type: sign out of it, or link a guest to it.
  static void OnClickFaceBook();
  static void OnClickGameCenter();
  static void OnClickGoogle();
  // The box of a link's result: 1 linked, -1 and -2 refused; any other result shows none.
  static void _OnLinkResult(int nResult);

  engine::Handle<ui::Label> m_VersionLabel;
  engine::Handle<ui::Slider> m_BGMSlider;
  engine::Handle<ui::Slider> m_EffectSlider;
  engine::Handle<ui::Dropdown> m_DropDown;
  engine::Handle<ui::Dropdown> m_LanguageDropDown;
  engine::Handle<engine::GameObject> m_LanguageDropDownObject;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class UI_Option_AlarmPage : public UI_Option_BasePage {
 public:
  // The child of each toggle shown while it is on.
  static constexpr const char* kCheckMark = "Check";

  void Refresh() override;
  void OnModeChanged(bool bOn);
  void OnSkillActionChanged(bool bOn);
  void OnChatChanged(bool bOn);
  void OnGuildChatChanged(bool bOn);
  void OnNoticeAndEventAlarmChanged(bool bOn);
  void OnContentsAlarmChanged(bool bOn);

  engine::Handle<ui::Toggle> m_ModeToggle;
  engine::Handle<ui::Toggle> m_SkillActionToggle;
  engine::Handle<ui::Toggle> m_ChatToggle;
  engine::Handle<ui::Toggle> m_GuildChatToggle;
  engine::Handle<ui::Toggle> m_NoticeAndEventAlarmToggle;
  engine::Handle<ui::Toggle> m_ContentsAlarmToggle;
};

class UI_Option_AccountPage : public UI_Option_BasePage {
 public:
  static constexpr const char* kDeleteTitleKey = "DELETE_ACCOUNT_MESSAGE_TITLE";
  static constexpr const char* kDeleteContentKey = "DELETE_ACCOUNT_MESSAGE_CONTENT";
  static constexpr const char* kContactKey = "URL_CONTACT_US";

  void Refresh() override;
  void RefreshLoginButton();
  void OnClickAccountInit();
  void OnClickDeleteAccount();
  // The partner's answer to the deletion: true ends the run, false changes nothing.
  static void _OnDeleteAccount(bool bResult);
  void OnClickContactUs();
  // Signs out and quits; no control uses it.
  void SignOut();

  engine::Handle<engine::GameObject> m_ObjLinkQZAccount;
  engine::Handle<engine::GameObject> m_ObjUnLickQZAccount;
  engine::Handle<ui::Label> m_PlayerIDLabel;
  engine::Handle<ui::Label> m_WalletAddrLabel;
  engine::Handle<ui::Button> m_ButtonDeleteAccount;
  engine::Handle<ui::Button> m_ButtonContactUs;
  engine::Handle<ui::Button> m_FaceBookButton;
  engine::Handle<engine::GameObject> m_FaceBookLoginObject;
  engine::Handle<engine::GameObject> m_FaceBookLogoutObject;
  engine::Handle<ui::Button> m_GoogleLoginButton;
  engine::Handle<ui::Button> m_GameCenterLoginButton;
  engine::Handle<engine::GameObject> m_GoogleLoginButtonObject;
  engine::Handle<engine::GameObject> m_GameCenterLoginButtonObject;
  engine::Handle<engine::GameObject> m_GoogleLoginObject;
  engine::Handle<engine::GameObject> m_GoogleLogoutObject;
  engine::Handle<engine::GameObject> m_GameCenterLoginObject;
  engine::Handle<engine::GameObject> m_GameCenterLogoutObject;
};

// The partner-account link form: sign in with the partner's e-mail and password while no partner
// account is linked, or unlink the linked one. The password goes to the call and nowhere else.
class UI_Option_BindingAccount : public CacheObject {
 public:
  void OnClickSignIn();
  void OnClickSignOut();
  // The link's answer: a record replaces the session's record, then the box tells whether it
  // holds a wallet.
  static void _OnBindingAccount(std::optional<UserDataModel> record);
  static void _OnUnbindingAccount(bool bResult);

  engine::Handle<ui::InputField> inputEmail;
  engine::Handle<ui::InputField> inputPassword;
};

class UI_Option_Main : public CacheObject, public IRefreshMessageReceiver {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Option";
  static constexpr const char* kTabButton = "Tab_";
  static constexpr const char* kExitButton = "Button_Exit";
  static constexpr int kTabCount = 3;
  // The save-interval drop-down holds one option per entry of the interval table.
  static constexpr int kSaveTimeOptions = 6;

  static void BuildTemplate(engine::GameObject& root);

  void RefreshTab();
  // A language change re-texts the pages as a tab refresh does.
  void Refresh() override { RefreshTab(); }
  void OnClickTab(int nTab);
  void OnClickExit();

  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  std::vector<engine::Handle<UI_Option_BasePage>> m_arrPage;
  int m_nSelectTab = 0;

 protected:
  void OnEnable() override { RefreshTab(); }
};

void RegisterOptionTemplates();
