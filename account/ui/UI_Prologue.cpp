/*
 * Builds and drives the animated prologue, the video prologue, the bug-report notice and the event
 * links. The animated form runs on one number, the story animator's State: Next raises it, the
 * animator enters the matching step, and the behaviour on that step calls RunEvent, which starts
 * the step's own animation. The video form turns on m_IsVideoFinished: the clip's end, the skip
 * button and a timer all lead to OnVideoEnded. Both forms finish in OpenNicknamePopup. The notice
 * keeps its mark in the preferences and redraws from there. RegisterPrologueScreens has to run
 * before these templates or the scene are asked for by name.
 */
#include "account/ui/UI_Prologue.h"

#include <memory>
#include <string>

#include "account/NaverCafeManager.h"
#include "account/ui/UI_NickName_Change.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/video/VideoPlayer.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::BindButton;

// Two kinds of animator use this parameter name: in the story it counts the steps from 1 to
// kLastState, in a step's own animator 1 means "show".
constexpr const char* kStateParameter = "State";
// Shared by a story state and the "Show" state of its step, so both last equally long.
constexpr float kStepSeconds = 2.f;

// Names the step's child object as well as its story state, so the state, its transition and its
// behaviour must all take the name from here. Step 3 gives "Step_3".
std::string StepName(int nStep) { return "Step_" + std::to_string(nStep); }

// Each step of the prologue animation starts its own step's animation as it is entered.
class RunEventOnEnter final : public ui::StateMachineBehaviour {
 public:
  explicit RunEventOnEnter(engine::Handle<UI_Prologue_Main> prologue) : m_Prologue(prologue) {}
  // The arguments are not needed: RunEvent reads the step from the story's State parameter.
  void OnStateEnter(ui::Animator&, const ui::stAnimatorStateInfo&) override {
    if (UI_Prologue_Main* pPrologue = m_Prologue.Get()) pPrologue->RunEvent();
  }

 private:
  engine::Handle<UI_Prologue_Main> m_Prologue;
};

// Without the template the scene stays empty and the log line is the one trace of it.
void BuildPrologueScene() {
  engine::Prefab* pPrefab = UIManager::Instance()->GetUIPrefab(UI_Prologue_Main::kTemplateName);
  if (!pPrefab) {
    engine::Log(std::string("The prologue scene has no template ") + UI_Prologue_Main::kTemplateName);
    return;
  }
  engine::Instantiate(*pPrefab);
}

}  // namespace

void prologue::OpenNicknamePopup() {
  // The first nickname then leads on into the campaign.
  UI_NickName_Change_Main::OPENED_FROM_PROLOGUE(true);
  UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Nickname_Change_Popup, nullptr, false);
}

// ---- Animated prologue ----

void UI_PrologueEvent_Handler::Awake() {
  // The hash is static and shared by all steps: 0 means not yet computed, so the first step to
  // wake fills it in for the others.
  if (m_nState == 0) m_nState = ui::Animator::StringToHash(kStateParameter);
}

void UI_PrologueEvent_Handler::ShowAnimation() {
  // Takes the transition to "Show" that BuildTemplate put on the value 1.
  if (ui::Animator* pAnimator = m_Animator.Get()) pAnimator->SetInteger(m_nState, 1);
}

void UI_Prologue_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Canvas>();
  // Laid out for a tall phone: it follows the height unless the screen is nearly square.
  root.AddComponent<ui::CanvasScaler>()->SetMatchWidthOrHeight(1.f);
  auto* pPrologue = root.AddComponent<UI_Prologue_Main>();

  engine::GameObject* pStory = AddChild(root, "Prologue");
  auto* pAnimator = pStory->AddComponent<ui::Animator>();
  pAnimator->AddState("Start", 0.f);
  // Steps count from 1 but handlers are stored from 0, so step n sits at index n - 1. RunEvent
  // relies on this order.
  for (int nStep = 1; nStep <= kLastState; ++nStep) {
    engine::GameObject* pEvent = AddChild(*pStory, StepName(nStep).c_str());
    auto* pEventAnimator = pEvent->AddComponent<ui::Animator>();
    pEventAnimator->AddState("Hidden", 0.f);
    pEventAnimator->AddState("Show", kStepSeconds);
    pEventAnimator->AddIntTransition(kStateParameter, 1, "Show");
    auto* pHandler = pEvent->AddComponent<UI_PrologueEvent_Handler>();
    pHandler->m_Animator = pEventAnimator;
    pPrologue->m_arrHandler.emplace_back(pHandler);

    pAnimator->AddState(StepName(nStep), kStepSeconds);
    pAnimator->AddIntTransition(kStateParameter, nStep, StepName(nStep));
    pAnimator->AddBehaviour(StepName(nStep), std::make_unique<RunEventOnEnter>(pPrologue));
  }
  // The story begins at step 1 by itself; the first Next already leads to step 2.
  pAnimator->SetInteger(kStateParameter, 1);
  pPrologue->m_Animator = pAnimator;

  AddButton(root, kNextButton, "Label", "Next");
  BindButton(root, kNextButton, pPrologue, &UI_Prologue_Main::OnClickNext);
}

void UI_Prologue_Main::Awake() {
  m_nStateID = ui::Animator::StringToHash(kStateParameter);
  const int nWidth = ui::Screen::Width();
  const int nHeight = ui::Screen::Height();
  // Keeps the division below from a zero height. The hash is set by then, so Next still works, and
  // the scaler keeps following the height.
  if (nHeight <= 0) return;
  // Nearly square screens (tablets) would crop the sides when following the height.
  const float fRatio = static_cast<float>(nWidth) / static_cast<float>(nHeight);
  // Both bounds count as inside. A 1024 by 768 screen gives 1.33 and follows the width; 1920 by
  // 1080 gives 1.78 and keeps following the height.
  if (fRatio >= 1.2f && fRatio <= 1.6f) {
    if (auto* pScaler = GetGameObject()->GetComponent<ui::CanvasScaler>()) pScaler->SetMatchWidthOrHeight(0.f);
  }
}

// Moves the story by its parameter alone; the animation follows through the transitions. From
// State 10 it goes to 11, and at 11 the parameter stays and the nickname popup opens instead.
void UI_Prologue_Main::_Next() {
  ui::Animator* pAnimator = m_Animator.Get();
  if (!pAnimator) return;
  const int nState = pAnimator->GetInteger(m_nStateID);
  if (nState >= kLastState) {
    m_bNicknameRequested = true;
    prologue::OpenNicknamePopup();
  } else {
    pAnimator->SetInteger(m_nStateID, nState + 1);
  }
}

void UI_Prologue_Main::RunEvent() {
  ui::Animator* pAnimator = m_Animator.Get();
  if (!pAnimator) return;
  // State 3 gives index 2, the handler of "Step_3". A State of 0 gives -1 and is turned away by
  // the range check, as is a step with no handler.
  const int nIndex = pAnimator->GetInteger(m_nStateID) - 1;
  if (nIndex < 0 || nIndex >= static_cast<int>(m_arrHandler.size())) return;
  if (UI_PrologueEvent_Handler* pHandler = m_arrHandler[static_cast<size_t>(nIndex)].Get()) pHandler->ShowAnimation();
}

// ---- Prologue video ----

void UI_Prologue_Video_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Canvas>();
  root.AddComponent<ui::CanvasScaler>();
  auto* pVideo = root.AddComponent<UI_Prologue_Video_Main>();
  pVideo->m_PrologueClip = kClipName;
  pVideo->m_dPrologueClipLength = kClipLength;
  pVideo->m_VideoPlayer = AddChild(root, "VideoPlayer")->AddComponent<video::VideoPlayer>();
  pVideo->m_Background = AddChild(root, "Background");
  pVideo->m_SkipButton = AddButton(root, kSkipButton, "Label", "Skip");
  BindButton(root, kSkipButton, pVideo, &UI_Prologue_Video_Main::OnSkipButtonClick);
}

void UI_Prologue_Video_Main::Awake() { m_IsVideoFinished = false; }

// Resets the screen, plays the clip and sets two timers, one for the skip button and one for a
// clip whose end is not reported. With no clip name nothing starts, neither timer nor popup.
void UI_Prologue_Video_Main::PlayPrologueVideo() {
  if (m_PrologueClip.empty()) return;
  // Comes before Play, so the finished flag of an earlier run is cleared before the new clip can
  // report its end.
  OnVideoStart();
  if (video::VideoPlayer* pPlayer = m_VideoPlayer.Get()) {
    pPlayer->SetClip(m_PrologueClip, m_dPrologueClipLength);
    // Subscribed once: the screen may play the clip again, and each end must count once.
    if (!m_bVideoEndSubscribed) {
      pPlayer->OnClipEnd().Add([this](video::VideoPlayer*) { OnVideoEnded(); });
      m_bVideoEndSubscribed = true;
    }
    pPlayer->Play();
  }
  // A check left from an earlier run would fire in the middle of the new clip and end it too soon.
  if (m_CoroutineVideoCheck) StopRoutine(m_CoroutineVideoCheck);
  // Started even when there is no player, so the nickname popup still comes. The 20-second clip
  // gets 20 + 2 = 22 seconds, which leaves a normal end time to arrive first.
  m_CoroutineVideoCheck = StartRoutine(CorEndVideoCheck(static_cast<float>(m_dPrologueClipLength) + 2.f));
  StartRoutine(CorDelayShowSkipButton());
}

void UI_Prologue_Video_Main::OnVideoStart() {
  m_IsVideoFinished = false;
  if (engine::GameObject* pSkip = m_SkipButton.Get()) pSkip->SetActive(false);
  if (engine::GameObject* pBackground = m_Background.Get()) pBackground->SetActive(false);
}

engine::Routine UI_Prologue_Video_Main::CorDelayShowSkipButton() {
  co_await engine::WaitRealSeconds{m_DelayShowSkipButton};
  // A clip that ended or was stopped during the delay keeps the button hidden.
  if (engine::GameObject* pSkip = m_SkipButton.Get()) pSkip->SetActive(!m_IsVideoFinished);
}

engine::Routine UI_Prologue_Video_Main::CorEndVideoCheck(float fSeconds) {
  co_await engine::WaitRealSeconds{fSeconds};
  // The handle names this very routine, which is about to finish, so it is cleared to leave
  // nothing for StopRoutine to act on and to let IS_WATCHDOG_RUNNING turn false.
  m_CoroutineVideoCheck = {};
  // A clip that never reports its end must still lead on to the nickname, or the new player is
  // left on a still picture whose skip button does nothing.
  if (!m_IsVideoFinished) OnVideoEnded();
}

// Once the clip has finished this drops a check that is still waiting and opens no second popup.
void UI_Prologue_Video_Main::StopPrologueVideo() {
  if (!m_IsVideoFinished) {
    if (video::VideoPlayer* pPlayer = m_VideoPlayer.Get()) pPlayer->Stop();
    OnVideoEnded();
  }
  if (m_CoroutineVideoCheck) StopRoutine(m_CoroutineVideoCheck);
  m_CoroutineVideoCheck = {};
}

// The common way out of the video. It leaves the timed check running; that check later finds the
// flag set and does nothing.
void UI_Prologue_Video_Main::OnVideoEnded() {
  m_IsVideoFinished = true;
  if (engine::GameObject* pBackground = m_Background.Get()) pBackground->SetActive(true);
  if (engine::GameObject* pSkip = m_SkipButton.Get()) pSkip->SetActive(false);
  ++m_nNicknameOpenCount;
  prologue::OpenNicknamePopup();
}

// ---- Bug report ----

void UI_BugReport_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_BugReport_Main>();
  AddButton(root, "Button_BugReport", "Label", "Report a bug");
  AddButton(root, "Button_Exit", "Label", "Close");
  engine::GameObject* pNotToday = AddButton(root, "Button_NotToday", "Label", "Not today");
  // The mark is a child of the button, so it stays with it; Refresh switches it on and off.
  pScreen->m_NotViewCheckImage = AddChild(*pNotToday, "Check");
  pScreen->m_NotViewCheckImage->AddComponent<ui::Image>();
  pScreen->m_TodayNotViewObject = pNotToday;
  BindButton(root, "Button_BugReport", pScreen, &UI_BugReport_Main::OnClickBugReport);
  BindButton(root, "Button_Exit", pScreen, &UI_BugReport_Main::OnClickExit);
  BindButton(root, "Button_NotToday", pScreen, &UI_BugReport_Main::OnClickNotTodayView);
}

void UI_BugReport_Main::OnClickBugReport() { NaverCafeManager::Instance()->OpenMore(); }

void UI_BugReport_Main::OnClickExit() { engine::Destroy(SelfObject()); }

// An instance named "Pf_Ui_BugReport(Clone)" gives "Pf_Ui_BugReport", so every copy shares one
// stored mark. The loop also strips a suffix that was added more than once.
std::string UI_BugReport_Main::NOT_TODAY_KEY() {
  std::string strKey = SelfObject()->Name();
  static constexpr std::string_view kClone = "(Clone)";
  for (size_t nAt = strKey.find(kClone); nAt != std::string::npos; nAt = strKey.find(kClone))
    strKey.erase(nAt, kClone.size());
  return strKey;
}

// The day is a 64-bit count kept as text. A missing or unreadable entry reads as 0, which stands
// for no mark.
int64_t UI_BugReport_Main::_StoredDay() {
  const std::string strStored = platform::Services::Prefs().GetString(NOT_TODAY_KEY(), "");
  int64_t lDay = 0;
  return text::TryParseLong(strStored, lDay) ? lDay : 0;
}

// Works as a switch: a mark for today is removed, while no mark or one from another day is
// replaced by today's. Old marks need no clearing, since they stop matching when the day changes.
void UI_BugReport_Main::OnClickNotTodayView() {
  const int64_t lToday = VornaTimeManager::Instance()->TODAY_DATE_TICKS();
  device::IPreferences& prefs = platform::Services::Prefs();
  if (_StoredDay() == lToday) {
    prefs.DeleteKey(NOT_TODAY_KEY());
  } else {
    prefs.SetString(NOT_TODAY_KEY(), std::to_string(lToday));
  }
  prefs.Save();
  // Reads the stored value back, so the check shows what was written and not what was clicked.
  Refresh();
}

// Draws the mark and nothing else; the notice stays open until its exit button destroys it.
void UI_BugReport_Main::Refresh() {
  const bool bNotToday = _StoredDay() == VornaTimeManager::Instance()->TODAY_DATE_TICKS();
  if (engine::GameObject* pCheck = m_NotViewCheckImage.Get()) pCheck->SetActive(bNotToday);
}

// ---- Event links ----

void UI_Link_EventHandler::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  auto* pLinks = root.AddComponent<UI_Link_EventHandler>();
  AddButton(root, "Button_BugReport", "Label", "Bug report event");
  AddButton(root, "Button_NewYear", "Label", "New Year event");
  AddButton(root, "Button_QuizEvent", "Label", "Quiz event");
  BindButton(root, "Button_BugReport", pLinks, &UI_Link_EventHandler::OnClickBugReport);
  BindButton(root, "Button_NewYear", pLinks, &UI_Link_EventHandler::OnClickNewYear);
  BindButton(root, "Button_QuizEvent", pLinks, &UI_Link_EventHandler::OnClickQuizEvent);
}

void UI_Link_EventHandler::OnClickBugReport() {
  // The article is picked by an enum entry, so another event needs its own entry, a handler and a
  // button bound in BuildTemplate.
  NaverCafeManager::Instance()->OpenArticleID(eArticleIDType::EVENT_DEBUG_2018_02);
}

void UI_Link_EventHandler::OnClickNewYear() {
  NaverCafeManager::Instance()->OpenArticleID(eArticleIDType::EVENT_LUNAR_NEW_YEAR_2018_1);
}

void UI_Link_EventHandler::OnClickQuizEvent() {
  NaverCafeManager::Instance()->OpenArticleID(eArticleIDType::EVENT_CAPTURE_DIALOG_BREZE_2018);
}

void RegisterPrologueScreens() {
  assets::AssetRegistry::RegisterTemplate(UI_Prologue_Main::kTemplateName, &UI_Prologue_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Prologue_Video_Main::kTemplateName,
                                          &UI_Prologue_Video_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_BugReport_Main::kTemplateName, &UI_BugReport_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Link_EventHandler::kTemplateName, &UI_Link_EventHandler::BuildTemplate);
  // The builder looks the animated prologue up by template name when it runs, so that template
  // must be registered by then.
  assets::AssetRegistry::RegisterScene(VornaString::PROLOGUE_SCENE, BuildPrologueScene);
}
