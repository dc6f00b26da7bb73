#pragma once
// The title screen: the intro video on a first start, the download box of the content update,
// the title's own message box and the login choices.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "core/states/TitleHandler.h"
#include "core/ui/eMessageBoxType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

enum class eLoginSystemType : int;

namespace ui {
class Label;
class InputField;
class Image;
}  // namespace ui
namespace video {
class VideoPlayer;
}
class UI_MessageBox_Title;

// The title screen's download box.
class UI_Title_Download_EventHandler : public CacheObject {
 public:
  void SetPercent(const std::string& strText);
  void SetTitle(const std::string& strText);

  engine::Handle<ui::Label> m_progressMessage;
  engine::Handle<ui::Label> m_titleMessage;
};

class UI_Title_EventHandler : public CacheObject, public ITitleHandler {
 public:
  static constexpr const char* kTemplateName = "Title/Pf_Ui_Title";
  static constexpr const char* kIntroClip = "Intro";
  static constexpr float kIntroClipLength = 3.f;
  static constexpr const char* kCompleteVideoIntroKey = "_complete_video_intro";
  static constexpr const char* kLastLoginKey = "LAST_LOGIN";
  static constexpr const char* kLastEmailKey = "LAST_EMAIL";
  static constexpr const char* kLastRememberMeKey = "LAST_REMEMBER_ME";
  static constexpr const char* kDebugIdKey = "DEBUG_ID";
  // The protected credential store's key of the remembered partner password.
  static constexpr const char* kPasswordSecret = "LAST_PASSWORD";
  // Registers the title template as a built-in resource.
  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);

  static UI_Title_EventHandler* Instance() { return s_TitleInstance; }

  bool HasIntroVideo() override;
  void SetVisibleVideoIntro(bool bVisible) override;
  void PlayIntroVideo() override;
  bool IsCompleteVideoIntro() const override { return m_IsVideoFinished; }
  void LoginStart() override;

  void SetDownLoadPopup(int64_t lSize, int64_t lTotalSize) override;
  void SetDownLoadPopup(const std::string& strDownload) override;
  void SetMessageBoxTitle(const std::string& strKey);
  void HideDownLoadPopup() override;
  void ShowMessageBox(const std::string& strTitle, const std::string& strDesc, eMessageBoxType messageBoxType,
                      std::function<void()> onSubmit, std::function<void()> onCancel);

  void EnableLoginButton(bool bEnable);
  bool IsRememberMe() const;
  void IsRememberMe(bool bRemember);
  void OnRememberMeChanged() { IsRememberMe(!IsRememberMe()); }
  void OnClickLoginButton(int) {}

  // The login buttons. Google, Facebook, Game Center and Apple sign-in run through the login
  // system like the others; this device has no provider for them, so they fail.
  void OnClickGoogleLogin();
  void OnClickFacebookLogin();
  void OnClickGameCenterLogin();
  void OnClickAppleLogin();
  void OnClickQZLogin();
  // The typed guest id: developer builds only, where the guest form can be shown. Elsewhere it
  // does nothing, and the guest button always logs in as this device's own guest.
  void OnClickDebugLogin();
  void _PopupRunningGuest();
  // Leaves the title after a LOGIN answer: a new account to the prologue, a known one to the
  // first campaign stage.
  void OnClickTouchStart();

  // The login of one type: buttons hidden, then the login system's login.
  void StartLogin(eLoginSystemType eType, std::string strID, std::string strPassword);
  void LoginResult(bool bSuccess);
  // strDamaged: the answer's line on what is damaged, for DAMAGED_SAVE, which stops the start-up
  // with it: the game does not go on past a saved game it could not load.
  void _LoginResult(ePacketResult eResult, const std::string& strDamaged = "");
  void _OnReceivedStageStart();
  ePacketResult LAST_PACKET_RESULT() const { return m_LastPacketResult; }
  // A login is running (buttons hidden, waiting for the provider).
  bool IS_RUNNING() const { return m_bRunning; }

  engine::Handle<engine::GameObject> m_LoginObject;
  std::vector<engine::Handle<engine::GameObject>> m_arrLoginSystemButtonObject;
  engine::Handle<engine::GameObject> m_AndroidButtonObject;
  engine::Handle<engine::GameObject> m_IOSButtonObject;
  engine::Handle<engine::GameObject> m_AppleButtonObject;
  engine::Handle<UI_Title_Download_EventHandler> m_DownLoadMessageBox;
  engine::Handle<engine::GameObject> m_GuestLoginObject;
  engine::Handle<engine::GameObject> m_QZLoginObject;
  engine::Handle<ui::InputField> m_GuestLoginInputField;
  engine::Handle<ui::Label> m_versionLabel;
  engine::Handle<ui::InputField> m_InputEmail;
  engine::Handle<ui::InputField> m_InputPassword;
  engine::Handle<engine::GameObject> objRememberMe;
  engine::Handle<ui::Image> m_IntroVideoRenderer;
  engine::Handle<video::VideoPlayer> m_IntroVideoPlayer;
  std::vector<engine::Handle<engine::GameObject>> m_NoneIntroElements;
  engine::RoutineHandle m_CoroutineVideoCheck;
  bool m_IsVideoFinished = false;
  engine::Handle<UI_MessageBox_Title> m_MessageBox;
  bool m_bRunLogin = false;
  bool m_bEnd = false;
  // No answer yet: a value no answer carries.
  ePacketResult m_LastPacketResult = static_cast<ePacketResult>(-1);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnVideoEnded();
  engine::Routine CorEndVideoCheck(float fSeconds);
  engine::Routine _Running(eLoginSystemType eType, std::string strID, std::string strPassword);
  void _Next();
  void SetLoading(bool bShow);
  static void BindButton(engine::GameObject& root, const char* szName, void (UI_Title_EventHandler::*fnClick)());

  bool m_bRunning = false;

  bool m_bVideoEndSubscribed = false;
  static inline UI_Title_EventHandler* s_TitleInstance = nullptr;
};
