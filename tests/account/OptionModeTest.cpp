#include <gtest/gtest.h>

#include <string>

#include "account/OptionManager.h"
#include "core/ui/Blur2RT.h"
#include "core/ui/Blur2RTController.h"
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

}  // namespace
