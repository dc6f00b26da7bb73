/*
 * Checks that the time request goes to the address and port of the networking controller in the
 * scene, and that the controller stops being current once its object is destroyed.
 */
#include <gtest/gtest.h>

#include "account/NetworkingController.h"
#include "core/VornaTimeManager.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

class NetworkingControllerTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_folder.Path();  // the device key file of the session it opens
  }
  TempFolder m_folder;
};

TEST_F(NetworkingControllerTest, TheClockAsksTheAddressOfTheLiveController) {
  engine::GameObject* pObject = engine::GameObject::Create("Networking");
  auto* pController = pObject->AddComponent<NetworkingController>();
  EXPECT_EQ(NetworkingController::Instance(), pController);
  pController->serverAddr = "https://accounts.example";
  pController->svPort = 5858;
  // Fetching the clock sends its first request, so the address and port must be set before this
  // line.
  VornaTimeManager::Instance();
  ASSERT_EQ(m_pHttp->m_listSent.size(), 1u);
  EXPECT_EQ(m_pHttp->m_listSent[0].m_strUrl, "https://accounts.example:5858/get-time");

  engine::Destroy(pObject);
  // The destroyed object goes during this tick.
  world.Tick(0);
  EXPECT_EQ(NetworkingController::Instance(), nullptr);
  EXPECT_EQ(INetworkingSettings::Current(), nullptr);
}

}  // namespace
