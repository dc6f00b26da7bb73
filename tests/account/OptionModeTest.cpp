#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "account/OptionManager.h"
#include "core/ui/Blur2RT.h"
#include "core/ui/Blur2RTController.h"
#include "platform/Services.h"
#include "platform/device/Application.h"
#include "support/CoreFixture.h"

namespace {

class OptionModeTest : public CoreFixture {
 protected:
  static Blur2RTController* MakeLayer(const std::string& strName) {
    engine::GameObject* pObject = engine::GameObject::Create(strName);
    pObject->SetActive(false);
    auto* pController = pObject->AddComponent<Blur2RTController>();
    pController->m_BlurHandler = pObject->AddComponent<Blur2RT>();
    pController->m_BrightnessHandler = pObject->AddComponent<BrightnessEffect>();
    pObject->SetActive(true);
    return pController;
  }
};

TEST_F(OptionModeTest, ModeReachesEveryLayerControllerThatExists) {
  Blur2RTController* pFirst = MakeLayer("Pf_Ui_Priority_1(Clone)");
  Blur2RTController* pThird = MakeLayer("Pf_Ui_Priority_3(Clone)");  // layer 2 has none

  OptionManager::Instance()->SetModeOption(true);
  EXPECT_EQ(device::Application::TargetFrameRate(), 25);
  EXPECT_TRUE(pFirst->LOW());
  EXPECT_TRUE(pThird->LOW());
  EXPECT_TRUE(pThird->m_BrightnessHandler->m_bLow);

  OptionManager::Instance()->SetModeOption(false);
  EXPECT_EQ(device::Application::TargetFrameRate(), 42);
  EXPECT_FALSE(pFirst->LOW());
  EXPECT_FALSE(pThird->LOW());
}

TEST_F(OptionModeTest, SwitchesReadTheirOwnDefaultsAndOnlyOneIsTrue) {
  OptionManager& options = *OptionManager::Instance();
  EXPECT_TRUE(options.NOTICE_AND_EVENT_ALARM());
  EXPECT_TRUE(options.CONTENTS_ALARM());
  EXPECT_TRUE(options.ALL_ALARM());
  EXPECT_TRUE(options.NIGHT_ALARM());
  for (bool bFlag : {options.MULTIPLE_ENHANCE(), options.MODE_TYPE(), options.SKILL_ACTION_OFF(), options.CHAT_OFF(),
                     options.GUILD_CHAT_OFF(), options.REVIEW_POPUP(), options.ECO_MODE()}) {
    EXPECT_FALSE(bFlag);
  }
  EXPECT_EQ(options.LANGUAGE(), 0);

  device::IPreferences& prefs = platform::Services::Prefs();
  prefs.SetInt("MODE_TYPE", 2);
  prefs.SetInt("ALL_ALARM", 2);
  EXPECT_FALSE(options.MODE_TYPE());
  EXPECT_FALSE(options.ALL_ALARM());

  options.CHAT_OFF(true);
  options.NIGHT_ALARM(false);
  EXPECT_EQ(prefs.GetInt("CHAT_OFF", -1), 1);
  EXPECT_EQ(prefs.GetInt("NIGHT_ALARM", -1), 0);
  EXPECT_TRUE(options.CHAT_OFF());

  // The eco flag never reaches the device.
  options.ECO_MODE(true);
  EXPECT_TRUE(options.ECO_MODE());
  EXPECT_FALSE(prefs.HasKey("ECO_MODE"));
}

TEST_F(OptionModeTest, SaveDelayStaysThreeSecondsWhateverIsChosen) {
  OptionManager& options = *OptionManager::Instance();
  std::vector<std::pair<eSaveRequestTime, float>> listTable(options.DIC_SAVE_REQUEST_TIME().begin(),
                                                            options.DIC_SAVE_REQUEST_TIME().end());
  const std::vector<std::pair<eSaveRequestTime, float>> listExpected{
      {eSaveRequestTime::TIME_1, 1.f},   {eSaveRequestTime::TIME_3, 3.f},   {eSaveRequestTime::TIME_5, 5.f},
      {eSaveRequestTime::TIME_10, 10.f}, {eSaveRequestTime::TIME_30, 30.f}, {eSaveRequestTime::TIME_60, 60.f}};
  EXPECT_EQ(listTable, listExpected);

  options.SAVE_REQUEST_TIME(eSaveRequestTime::TIME_60);
  EXPECT_EQ(options.SAVE_REQUEST_TIME(), eSaveRequestTime::TIME_3);
  EXPECT_EQ(options.GetCurrentSelectRequestTime(), 3.f);
  EXPECT_EQ(platform::Services::Prefs().GetInt("SAVE_REQUEST_TIME", -1), 5);
  EXPECT_EQ(options.REQUEST_TIME(), eSaveRequestTime::TIME_60);
  options.NONE_SAVE_REQUEST_TIME(eSaveRequestTime::TIME_10);
  EXPECT_EQ(options.REQUEST_TIME(), eSaveRequestTime::TIME_10);
  EXPECT_EQ(platform::Services::Prefs().GetInt("SAVE_REQUEST_TIME", -1), 5);
}

TEST_F(OptionModeTest, NoticeAlarmAsksForTheTopicEveryTimeAndModeAppliesWithoutLayers) {
  auto* pPush = new services::LocalPushMessaging();
  platform::Services::SetPush(std::unique_ptr<services::IPushMessaging>(pPush));
  OptionManager& options = *OptionManager::Instance();
  options.NOTICE_AND_EVENT_ALARM(true);
  options.NOTICE_AND_EVENT_ALARM(true);
  options.NOTICE_AND_EVENT_ALARM(false);
  using stRequest = services::LocalPushMessaging::stRequest;
  EXPECT_EQ(pPush->Requests(),
            (std::vector<stRequest>{{true, "VORNA_ALARM"}, {true, "VORNA_ALARM"}, {false, "VORNA_ALARM"}}));
  EXPECT_FALSE(options.NOTICE_AND_EVENT_ALARM());

  options.MODE_TYPE(true);
  EXPECT_EQ(device::Application::TargetFrameRate(), 25);
  EXPECT_EQ(device::Application::QualityLevel(), 0);
  EXPECT_TRUE(options.MODE_TYPE());
  options.MODE_TYPE(false);
  EXPECT_EQ(device::Application::TargetFrameRate(), 42);
  EXPECT_EQ(device::Application::QualityLevel(), 2);
}

}  // namespace
