/*
 * Drives the title screen through its two phases, sign-in and intro video, on a simulated clock.
 * The fixture registers the screen's template, instantiates it and keeps the component; the tests
 * then call its methods directly and read the widgets it changed. Time is advanced by world ticks,
 * so a test decides how much of the clip has played.
 */
#include <gtest/gtest.h>

#include "account/ui/UI_Title_EventHandler.h"
#include "core/states/TitleHandler.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/video/VideoPlayer.h"
#include "support/CoreFixture.h"

namespace {

class TitleScreenTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    UI_Title_EventHandler::RegisterTemplate();
    engine::Prefab* pTemplate = assets::Resources::LoadTemplate(UI_Title_EventHandler::kTemplateName);
    ASSERT_NE(pTemplate, nullptr);
    m_pTitle = engine::Instantiate(*pTemplate)->GetComponent<UI_Title_EventHandler>();
    ASSERT_NE(m_pTitle, nullptr);
  }
  // An empty handle counts as not shown, and so does an object that is active itself but sits
  // under an inactive parent.
  bool Shown(const engine::Handle<engine::GameObject>& object) const { return object && object->ActiveInHierarchy(); }
  void Play(double dSeconds) {
    // Play(1.0) runs eleven ticks, not ten: ten additions of 0.1 give just under 1.0 in a double.
    // The checks sit half a second from a limit, which absorbs the extra tick.
    for (double d = 0; d < dSeconds; d += 0.1) world.Tick(0.1);
  }

  UI_Title_EventHandler* m_pTitle = nullptr;
};

TEST_F(TitleScreenTest, MadeHiddenThenLoginStartOffersTheUsableProviders) {
  EXPECT_EQ(ITitleHandler::Instance(), m_pTitle);
  EXPECT_EQ(m_pTitle->m_versionLabel->Text(), "1.0.0");
  EXPECT_FALSE(m_pTitle->m_DownLoadMessageBox->SelfObject()->ActiveSelf());
  for (const auto& button : m_pTitle->m_arrLoginSystemButtonObject) EXPECT_FALSE(Shown(button));

  platform::Services::Prefs().SetString("LAST_EMAIL", "a@b.c");
  platform::Services::Prefs().SetInt("LAST_REMEMBER_ME", 1);
  m_pTitle->LoginStart();
  EXPECT_TRUE(Shown(m_pTitle->m_AndroidButtonObject));
  EXPECT_FALSE(Shown(m_pTitle->m_IOSButtonObject));
  EXPECT_FALSE(Shown(m_pTitle->m_AppleButtonObject));
  EXPECT_FALSE(Shown(m_pTitle->m_GuestLoginObject));
  EXPECT_TRUE(Shown(m_pTitle->m_QZLoginObject));
  EXPECT_EQ(m_pTitle->m_InputEmail->Text(), "a@b.c");
  EXPECT_TRUE(m_pTitle->IsRememberMe());

  // 1536 / 1024 gives 1.5 KB and 3 * 1024 * 1024 bytes give 3 MB: each number picks its own unit,
  // and a whole number is written without decimals.
  m_pTitle->SetDownLoadPopup(1536, 3 * 1024 * 1024);
  EXPECT_TRUE(m_pTitle->m_DownLoadMessageBox->SelfObject()->ActiveSelf());
  EXPECT_EQ(m_pTitle->m_DownLoadMessageBox->m_progressMessage->Text(), "1.5 KB / 3 MB");
  m_pTitle->HideDownLoadPopup();
  EXPECT_FALSE(m_pTitle->m_DownLoadMessageBox->SelfObject()->ActiveSelf());
}

TEST_F(TitleScreenTest, IntroVideoEndsWithItsClipOrItsWatchdog) {
  EXPECT_TRUE(m_pTitle->HasIntroVideo());
  m_pTitle->SetVisibleVideoIntro(true);
  EXPECT_FALSE(Shown(m_pTitle->m_NoneIntroElements.front()));
  m_pTitle->PlayIntroVideo();
  Play(UI_Title_EventHandler::kIntroClipLength - 0.5);
  EXPECT_FALSE(m_pTitle->IsCompleteVideoIntro());
  Play(1.0);
  EXPECT_TRUE(m_pTitle->IsCompleteVideoIntro());
  m_pTitle->SetVisibleVideoIntro(false);
  EXPECT_TRUE(Shown(m_pTitle->m_NoneIntroElements.front()));

  // A clip that stops without reporting its end still lets the title go on, a second after its length.
  m_pTitle->SetVisibleVideoIntro(true);
  m_pTitle->PlayIntroVideo();
  m_pTitle->m_IntroVideoPlayer->Stop();
  // The two checks fall half a second before and half a second after the watchdog's limit.
  Play(UI_Title_EventHandler::kIntroClipLength + 0.5);
  EXPECT_FALSE(m_pTitle->IsCompleteVideoIntro());
  Play(1.0);
  EXPECT_TRUE(m_pTitle->IsCompleteVideoIntro());

  platform::Services::Prefs().SetInt("_complete_video_intro", 1);
  EXPECT_FALSE(m_pTitle->HasIntroVideo());
}

}  // namespace
