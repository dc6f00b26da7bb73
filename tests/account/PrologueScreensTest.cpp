#include <gtest/gtest.h>

#include <string>

#include "ScreenTestFixture.h"
#include "account/NaverCafeManager.h"
#include "account/ui/UI_FirstRun.h"
#include "account/ui/UI_Prologue.h"
#include "core/VornaTimeManager.h"
#include "platform/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/video/VideoPlayer.h"

namespace {

constexpr int64_t kDayTicks = 864'000'000'000;

class PrologueScreensTest : public ScreenTestFixture {
 protected:
  UI_Prologue_Main* MakePrologue() {
    return Make<UI_Prologue_Main>(UI_Prologue_Main::kTemplateName, &UI_Prologue_Main::BuildTemplate);
  }
  UI_Prologue_Video_Main* MakeVideo() {
    return Make<UI_Prologue_Video_Main>(UI_Prologue_Video_Main::kTemplateName, &UI_Prologue_Video_Main::BuildTemplate);
  }
  static int State(UI_Prologue_Main& prologue) { return prologue.m_Animator->GetInteger("State"); }
  static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
};

TEST_F(PrologueScreensTest, NearlySquareScreensMatchTheWidthOthersKeepTheTemplate) {
  struct stCase {
    int m_nWidth, m_nHeight;
    float m_fMatch;
  };
  // 1.25 and exactly 1.6 match the width; 1.78 and a tall phone keep the template's height match.
  for (const stCase& c : {stCase{1280, 1024, 0.f}, stCase{1600, 1000, 0.f}, stCase{1200, 1000, 0.f},
                          stCase{1920, 1080, 1.f}, stCase{1080, 1920, 1.f}}) {
    ui::Screen::SetSize(c.m_nWidth, c.m_nHeight);
    UI_Prologue_Main* pPrologue = MakePrologue();
    ASSERT_NE(pPrologue, nullptr);
    EXPECT_EQ(pPrologue->GetGameObject()->GetComponent<ui::CanvasScaler>()->MatchWidthOrHeight(), c.m_fMatch)
        << c.m_nWidth << "x" << c.m_nHeight;
    engine::Destroy(pPrologue->GetGameObject());
    Frames(1);
  }
}

TEST_F(PrologueScreensTest, NextStepsToTheLastStepThenOpensTheNicknamePopupOnce) {
  UI_Prologue_Main* pPrologue = MakePrologue();
  ASSERT_NE(pPrologue, nullptr);
  engine::GameObject& screen = *pPrologue->GetGameObject();
  Frames(2);
  EXPECT_EQ(State(*pPrologue), 1);
  // Entering a step starts that step's own animation.
  EXPECT_EQ(pPrologue->m_arrHandler[0]->m_Animator->GetInteger("State"), 1);
  EXPECT_EQ(pPrologue->m_arrHandler[1]->m_Animator->GetInteger("State"), 0);

  for (int nStep = 2; nStep <= 10; ++nStep) {
    ASSERT_TRUE(Click(screen, UI_Prologue_Main::kNextButton));
    Frames(2);
  }
  EXPECT_EQ(State(*pPrologue), 10);
  ASSERT_TRUE(Click(screen, UI_Prologue_Main::kNextButton));
  Frames(2);
  EXPECT_EQ(State(*pPrologue), 11);
  EXPECT_EQ(pPrologue->m_arrHandler[10]->m_Animator->GetInteger("State"), 1);
  EXPECT_EQ(pPrologue->m_Animator->CurrentState()->m_strName, "Step_11");
  EXPECT_FALSE(pPrologue->NICKNAME_REQUESTED());
  EXPECT_FALSE(NicknamePopupOpen());

  ASSERT_TRUE(Click(screen, UI_Prologue_Main::kNextButton));
  EXPECT_EQ(State(*pPrologue), 11);
  EXPECT_TRUE(pPrologue->NICKNAME_REQUESTED());
  EXPECT_TRUE(NicknamePopupOpen());
}

TEST_F(PrologueScreensTest, APrologueWithoutItsAnimatorOrHandlersDoesNothing) {
  UI_Prologue_Main* pPrologue = MakePrologue();
  ASSERT_NE(pPrologue, nullptr);
  pPrologue->m_arrHandler.resize(3);
  pPrologue->m_arrHandler[2] = nullptr;
  pPrologue->m_Animator->SetInteger("State", 3);
  pPrologue->RunEvent();  // a missing handler
  pPrologue->m_Animator->SetInteger("State", 7);
  pPrologue->RunEvent();  // past the handlers
  pPrologue->m_Animator = nullptr;
  pPrologue->OnClickNext();
  EXPECT_FALSE(NicknamePopupOpen());
}

TEST_F(PrologueScreensTest, TheVideoShowsSkipLateAndEndsInTheNicknamePopup) {
  UI_Prologue_Video_Main* pVideo = MakeVideo();
  ASSERT_NE(pVideo, nullptr);
  Frames(1);
  EXPECT_TRUE(pVideo->m_VideoPlayer->IsPlaying());
  EXPECT_FALSE(Shown(pVideo->m_SkipButton));
  EXPECT_FALSE(Shown(pVideo->m_Background));
  Frames(static_cast<int>(pVideo->m_DelayShowSkipButton * 10) + 1, 0.1);
  EXPECT_TRUE(Shown(pVideo->m_SkipButton));

  // Past the clip's end, before its watchdog's.
  Frames(175, 0.1);
  EXPECT_TRUE(pVideo->m_IsVideoFinished);
  EXPECT_TRUE(Shown(pVideo->m_Background));
  EXPECT_FALSE(Shown(pVideo->m_SkipButton));
  EXPECT_TRUE(NicknamePopupOpen());
  EXPECT_EQ(pVideo->NICKNAME_OPEN_COUNT(), 1);
  // Skipping after the end only stops the watchdog: nothing opens twice.
  EXPECT_TRUE(pVideo->IS_WATCHDOG_RUNNING());
  pVideo->OnSkipButtonClick();
  EXPECT_FALSE(pVideo->IS_WATCHDOG_RUNNING());
  Frames(50, 0.1);
  EXPECT_EQ(pVideo->NICKNAME_OPEN_COUNT(), 1);
}

TEST_F(PrologueScreensTest, SkippingStopsTheVideoAndAStalledClipStillLeadsOn) {
  UI_Prologue_Video_Main* pVideo = MakeVideo();
  ASSERT_NE(pVideo, nullptr);
  Frames(static_cast<int>(pVideo->m_DelayShowSkipButton * 10) + 1, 0.1);
  ASSERT_TRUE(Click(*pVideo->GetGameObject(), UI_Prologue_Video_Main::kSkipButton));
  EXPECT_FALSE(pVideo->m_VideoPlayer->IsPlaying());
  EXPECT_TRUE(pVideo->m_IsVideoFinished);
  EXPECT_FALSE(pVideo->IS_WATCHDOG_RUNNING());
  EXPECT_EQ(pVideo->NICKNAME_OPEN_COUNT(), 1);
  Frames(static_cast<int>(UI_Prologue_Video_Main::kClipLength * 10) + 30, 0.1);
  EXPECT_EQ(pVideo->NICKNAME_OPEN_COUNT(), 1);

  // A clip that stops without reporting its end: the watchdog, two seconds after its length.
  m_pUI->DestroyUI(eUIType::Pf_Ui_Nickname_Change_Popup);
  Frames(1);
  pVideo->PlayPrologueVideo();
  pVideo->m_VideoPlayer->Stop();
  Frames(static_cast<int>(UI_Prologue_Video_Main::kClipLength * 10) + 15, 0.1);
  EXPECT_FALSE(pVideo->m_IsVideoFinished);
  Frames(10, 0.1);
  EXPECT_TRUE(pVideo->m_IsVideoFinished);
  EXPECT_EQ(pVideo->NICKNAME_OPEN_COUNT(), 2);
  EXPECT_TRUE(NicknamePopupOpen());

  // Without a clip nothing plays and nothing opens.
  pVideo->m_PrologueClip.clear();
  pVideo->m_IsVideoFinished = false;
  pVideo->PlayPrologueVideo();
  EXPECT_FALSE(pVideo->IS_WATCHDOG_RUNNING());
}

TEST_F(PrologueScreensTest, NotTodayIsKeptPerServerDayUnderTheTemplateName) {
  auto* pReport = Make<UI_BugReport_Main>(UI_BugReport_Main::kTemplateName, &UI_BugReport_Main::BuildTemplate);
  ASSERT_NE(pReport, nullptr);
  engine::GameObject& screen = *pReport->GetGameObject();
  device::IPreferences& prefs = platform::Services::Prefs();
  const std::string strKey = "Pf_Ui_BugReport";
  EXPECT_EQ(pReport->NOT_TODAY_KEY(), strKey);
  const int64_t lToday = VornaTimeManager::Instance()->TODAY_DATE_TICKS();
  EXPECT_EQ(lToday % kDayTicks, 0);
  EXPECT_FALSE(Shown(pReport->m_NotViewCheckImage));

  ASSERT_TRUE(Click(screen, "Button_NotToday"));
  EXPECT_EQ(prefs.GetString(strKey, ""), std::to_string(lToday));
  EXPECT_TRUE(Shown(pReport->m_NotViewCheckImage));
  ASSERT_TRUE(Click(screen, "Button_NotToday"));
  EXPECT_FALSE(prefs.HasKey(strKey));
  EXPECT_FALSE(Shown(pReport->m_NotViewCheckImage));

  // Yesterday's mark, or a value that is no number, is not today's: pressing stores today.
  for (const std::string& strStored : {std::to_string(lToday - kDayTicks), std::string("soon")}) {
    prefs.SetString(strKey, strStored);
    pReport->Refresh();
    EXPECT_FALSE(Shown(pReport->m_NotViewCheckImage)) << strStored;
    ASSERT_TRUE(Click(screen, "Button_NotToday"));
    EXPECT_EQ(prefs.GetString(strKey, ""), std::to_string(lToday)) << strStored;
  }
  // On a later server day the press stores that day.
  VornaTimeManager::Instance()->_RefreshTime(test_runtime::kStartTicks + kDayTicks);
  pReport->Refresh();
  EXPECT_FALSE(Shown(pReport->m_NotViewCheckImage));
  ASSERT_TRUE(Click(screen, "Button_NotToday"));
  EXPECT_EQ(prefs.GetString(strKey, ""), std::to_string(lToday + kDayTicks));

  ASSERT_TRUE(Click(screen, "Button_BugReport"));  // the forum's page is a hook
  ASSERT_TRUE(Click(screen, "Button_Exit"));
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("Pf_Ui_BugReport(Clone)"), nullptr);
}

TEST_F(PrologueScreensTest, AgreeIsUsableOnlyWhileBothBoxesAreTicked) {
  auto* pAgreement = Make<UI_Agreement_Main>(UI_Agreement_Main::kTemplateName, &UI_Agreement_Main::BuildTemplate);
  ASSERT_NE(pAgreement, nullptr);
  engine::GameObject& screen = *pAgreement->GetGameObject();
  ui::Button& agree = *pAgreement->m_AgreeButton;
  EXPECT_FALSE(agree.Interactable());
  ASSERT_TRUE(Click(screen, "Button_Terms"));
  EXPECT_FALSE(agree.Interactable());
  ASSERT_TRUE(Click(screen, "Button_Privacy"));
  EXPECT_TRUE(agree.Interactable());
  ASSERT_TRUE(Click(screen, "Button_Terms"));
  EXPECT_FALSE(pAgreement->m_TermsCheckImage->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(agree.Interactable());
  // Neither a press nor a direct call records the terms without both ticks.
  Click(screen, "Button_Agree");
  pAgreement->OnClickAgree();
  EXPECT_EQ(platform::Services::Prefs().GetInt("TERMS", 0), 0);
  ASSERT_TRUE(Click(screen, "Button_Terms"));
  ASSERT_TRUE(Click(screen, "Button_Agree"));
  EXPECT_EQ(platform::Services::Prefs().GetInt("TERMS", 0), 1);
}

}  // namespace
