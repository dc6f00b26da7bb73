#pragma once
// The prologue a new account sees after its first login: an animated story stepped by the
// player's Next, or a video the player may skip. Either ends in the nickname popup, which makes
// the account's name and starts the campaign.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ui {
class Animator;
}
namespace video {
class VideoPlayer;
}

namespace prologue {
// Opens the nickname popup on the second priority layer.
void OpenNicknamePopup();
}  // namespace prologue

// One step of the animated prologue: its own animation, started by the prologue.
class UI_PrologueEvent_Handler : public CacheObject {
 public:
  void ShowAnimation();

  engine::Handle<ui::Animator> m_Animator;

 protected:
  void Awake() override;

 private:
  static inline int m_nState = 0;
};

class UI_Prologue_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Prologue";
  static constexpr const char* kNextButton = "Button_Next";
  static constexpr int kLastState = 11;
  static void BuildTemplate(engine::GameObject& root);

  void OnClickNext() { _Next(); }
  // Called by the prologue animation as each step begins.
  void RunEvent();

  engine::Handle<ui::Animator> m_Animator;
  std::vector<engine::Handle<UI_PrologueEvent_Handler>> m_arrHandler;

  // The last step's Next asked for the nickname popup.
  bool NICKNAME_REQUESTED() const { return m_bNicknameRequested; }

 protected:
  void Awake() override;

 private:
  void _Next();

  int m_nStateID = 0;
  bool m_bNicknameRequested = false;
};

class UI_Prologue_Video_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Prologue_Video";
  static constexpr const char* kSkipButton = "Button_Skip";
  static constexpr const char* kClipName = "Prologue";
  static constexpr double kClipLength = 20;
  static void BuildTemplate(engine::GameObject& root);

  void PlayPrologueVideo();
  void StopPrologueVideo();
  void OnSkipButtonClick() { StopPrologueVideo(); }

  // The clip: no name means no clip.
  std::string m_PrologueClip;
  double m_dPrologueClipLength = 0;
  engine::Handle<video::VideoPlayer> m_VideoPlayer;
  engine::Handle<engine::GameObject> m_Background;
  engine::Handle<engine::GameObject> m_SkipButton;
  float m_DelayShowSkipButton = 3.f;
  engine::RoutineHandle m_CoroutineVideoCheck;
  bool m_IsVideoFinished = false;

  bool IS_WATCHDOG_RUNNING() const { return static_cast<bool>(m_CoroutineVideoCheck); }
  int NICKNAME_OPEN_COUNT() const { return m_nNicknameOpenCount; }

 protected:
  void Awake() override;
  void Start() override { PlayPrologueVideo(); }

 private:
  void OnVideoStart();
  void OnVideoEnded();
  engine::Routine CorEndVideoCheck(float fSeconds);
  engine::Routine CorDelayShowSkipButton();

  bool m_bVideoEndSubscribed = false;
  int m_nNicknameOpenCount = 0;
};

// The bug-report notice: a link to the forum's report page, and a "not today" mark kept per
// server day under the screen's template name.
class UI_BugReport_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_BugReport";
  static void BuildTemplate(engine::GameObject& root);

  void OnClickBugReport();
  void OnClickExit();
  void OnClickNotTodayView();
  void Refresh();

  // The preference key: the object's name without "(Clone)".
  std::string NOT_TODAY_KEY();

  engine::Handle<engine::GameObject> m_NotViewCheckImage;
  engine::Handle<engine::GameObject> m_TodayNotViewObject;

 protected:
  void OnEnable() override { Refresh(); }

 private:
  int64_t _StoredDay();
};

// Buttons that open forum articles of the running events.
class UI_Link_EventHandler : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Link";
  static void BuildTemplate(engine::GameObject& root);

  void OnClickBugReport();
  void OnClickNewYear();
  void OnClickQuizEvent();
};

// Registers the prologue, bug-report and link templates, and the prologue scene, which places
// the animated prologue.
void RegisterPrologueScreens();
