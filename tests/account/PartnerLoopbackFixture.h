#pragma once
// The game's partner client against the local partner service over loopback HTTP: the service
// runs on its own thread, the test steps frames until what it waits for has happened.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "account/NetworkingController.h"
#include "account/Startup.h"
#include "core/VornaString.h"
#include "local/partner/PartnerService.h"
#include "platform/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/net/Http.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

class PartnerLoopbackFixture : public CoreFixture {
 protected:
  // The seed's accounts, heroes and coupons (PartnerStore::Seed).
  virtual std::string Seed() const { return {}; }

  void SetUp() override {
    CoreFixture::SetUp();
    Startup::Initialize();
    m_pDevice->m_strDataPath = m_deviceFolder.Path();  // the device key file
    m_pHttp = nullptr;
    platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
    m_pService = std::make_unique<partner::PartnerService>(partner::stPartnerConfig{
        m_folder.Path(), VornaString::PARTNER_VERIFY_TEXT, [this] { return m_lServiceNow.load(); }, Seed()});
    std::string strError;
    ASSERT_TRUE(m_pService->Start(strError)) << strError;
  }
  void TearDown() override {
    m_pService->Stop();
    CoreFixture::TearDown();
  }

  // Steps frames until the condition holds; the loopback socket is waited on, time is stepped.
  bool Pump(const std::function<bool()>& fnDone, int nMaxFrames = 5000) {
    for (int i = 0; i < nMaxFrames; ++i) {
      if (fnDone()) return true;
      platform::Services::Http().WaitForActivity(2);
      world.Tick(1.0 / 30);
    }
    return fnDone();
  }
  // Until nothing is queued or in flight.
  bool Settle() {
    return Pump([this] {
      const rpc::HttpRequest* pTransport = m_pController->clientHttp()->Transport();
      return pTransport->IsHold() || (!pTransport->IsSending() && pTransport->QueuedCount() == 0);
    });
  }
  NetworkingController* Connect() {
    m_pController = engine::GameObject::Create("Networking")->AddComponent<NetworkingController>();
    m_pController->serverAddr = partner::PartnerService::kAddress;
    m_pController->svPort = m_pService->Port();
    world.Tick(0);  // starts: the handshake is queued
    EXPECT_TRUE(Pump([this] { return m_pController->clientHttp()->IsClientReady(); }));
    return m_pController;
  }

  TempFolder m_folder;
  TempFolder m_deviceFolder;
  std::atomic<int64_t> m_lServiceNow{638'773'686'000'000'000};
  std::unique_ptr<partner::PartnerService> m_pService;
  NetworkingController* m_pController = nullptr;
};
