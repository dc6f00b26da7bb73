#pragma once
// The whole game as the executable puts it together, on one data folder: served the content the
// build packs through a file:// address, with nothing packaged with the app, the cloud database
// in the folder and, where a test logs in, the local partner service on loopback. Each Boot is
// one start of the game: a fresh runtime on the same folder and preferences. Only the tests of
// game_tests include this (it reaches app/game and local/, which the shared helpers do not link).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/NetworkingController.h"
#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "core/GameDataManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "local/partner/PartnerService.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/net/Http.h"
#include "support/CoreFixture.h"
#include "support/SettlingHttp.h"
#include "support/TempFolder.h"

class WholeGameFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_data.Path();
    platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
  }
  void TearDown() override {
    engine::ResetRuntime();
    if (m_pPartner) m_pPartner->Stop();
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }

  // The partner service the title logs in at, keeping its accounts in the data folder and
  // answering on the world's clock; strSeed adds accounts, heroes and coupons (PartnerStore::Seed).
  void StartPartner(const std::string& strSeed = "") {
    s_lPartnerNow = world.UtcNowTicks();
    m_pPartner = std::make_unique<partner::PartnerService>(partner::stPartnerConfig{
        m_pDevice->m_strDataPath, VornaString::PARTNER_VERIFY_TEXT, [] { return s_lPartnerNow.load(); }, strSeed});
    std::string strError;
    ASSERT_TRUE(m_pPartner->Start(strError)) << strError;
  }

  // Called after the runtime reset and the game's installation, before the first scene loads:
  // what a test adds to the start (the networking controller, fake services).
  virtual void OnBoot() {}
  // Called after every frame's player step.
  virtual void OnFrame() {}

  void Boot(const std::string& strWhiteList = "\"1.0.0\"", const std::string& strContent = VORNA_CONTENT_DIR) {
    engine::ResetRuntime();
    VornaString::CDN_ADDRESS = GameDataManager::FileAddress(strContent + "/");
    GameDataManager::STREAM_ASSET_PATH(m_packaged.Path());
    InstallGame();
    if (m_pPartner) {
      engine::GameObject* pNetworking = engine::GameObject::Create("NetworkingController");
      auto* pController = pNetworking->AddComponent<NetworkingController>();
      pController->serverAddr = partner::PartnerService::kAddress;
      pController->svPort = m_pPartner->Port();
      engine::DontDestroyOnLoad(pNetworking);
      cloud::Open(m_pDevice->m_strDataPath + "/cloud.db", std::string(VORNA_CONTENT_DIR) + "/cloud_seed.json");
    }
    OnBoot();
    VornaGlobal::GetFirebaseRoot().Child("VERSION_WHITELIST").SetRawJsonValueAsync(strWhiteList);
    cloud::WaitIdle();
    m_listPlayer.clear();
    m_player = HeadlessPlayer([this](const std::string& strLine) { m_listPlayer.push_back(strLine); }, m_PlayChoices);
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
  }

  // Each frame's requests answered before the next frame starts (Frame then waits for them).
  void SettleHttp() {
    auto pHttp = std::make_unique<SettlingHttp>(std::make_unique<net::CurlHttpClient>());
    m_pSettling = pHttp.get();
    platform::Services::SetHttp(std::move(pHttp));
  }

  void Frame(double dSeconds = 1.0 / 30) {
    if (m_pSettling) {
      EXPECT_TRUE(m_pSettling->Settle()) << "an HTTP request stayed open";
    } else if (m_pPartner) {
      platform::Services::Http().WaitForActivity(1);
    }
    world.Tick(dSeconds);
    s_lPartnerNow = world.UtcNowTicks();
    cloud::WaitIdle();
    m_player.Step();
    OnFrame();
  }
  // Plays until the condition holds, at most nFrames frames of 1/30 s.
  bool PlayUntil(const std::function<bool()>& fnDone, int nFrames = 1800) {
    for (int i = 0; i < nFrames; ++i) {
      if (fnDone()) return true;
      Frame();
    }
    return fnDone();
  }
  bool Played(const std::string& strLine) const {
    for (const std::string& str : m_listPlayer) {
      if (str == strLine) return true;
    }
    return false;
  }
  bool PlayedStep(const std::string& strPrefix) const {
    for (const std::string& strLine : m_listPlayer) {
      if (strLine.rfind(strPrefix, 0) == 0) return true;
    }
    return false;
  }
  std::string Lines() const {
    std::string strAll;
    for (const std::string& str : m_listPlayer) strAll += str + "\n";
    return strAll;
  }
  static engine::GameObject* Screen(eUIType eType) {
    stUIStatus status;
    return UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
  }
  // The screen while it is shown, else null.
  static engine::GameObject* ShownScreen(eUIType eType) {
    engine::GameObject* pScreen = Screen(eType);
    return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  }
  static double Gold() { return UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>()->GetGoldCount(); }

  static inline std::atomic<int64_t> s_lPartnerNow{0};
  std::unique_ptr<partner::PartnerService> m_pPartner;
  SettlingHttp* m_pSettling = nullptr;
  TempFolder m_data;
  TempFolder m_packaged;
  // What the player does in the stage; every choice on unless a test turns it off.
  stPlayChoices m_PlayChoices;
  HeadlessPlayer m_player;
  std::vector<std::string> m_listPlayer;
};
