// The whole game logging in through the real path twice on one data folder: the first start makes
// a new account (LOGIN, the load from the embedded cloud database, the answer, the first save),
// and the second start loads that account back with what the first one changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "core/GameDataManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/net/Http.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

class GameLoginTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_data.Path();
    platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
  }
  void TearDown() override {
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }

  // A start of the game as the executable makes it: a fresh runtime, the cloud database in the
  // data folder, the content from the build's packed folder.
  void Boot() {
    engine::ResetRuntime();
    VornaString::CDN_ADDRESS = GameDataManager::FileAddress(std::string(VORNA_CONTENT_DIR) + "/");
    GameDataManager::STREAM_ASSET_PATH(m_packaged.Path());
    InstallGame();
    cloud::Open(m_data / "cloud.db", std::string(VORNA_CONTENT_DIR) + "/cloud_seed.json");
    VornaGlobal::GetFirebaseRoot().Child("VERSION_WHITELIST").SetRawJsonValueAsync("\"1.0.0\"");
    cloud::WaitIdle();
    m_listPlayer.clear();
    m_player = HeadlessPlayer([this](const std::string& strLine) { m_listPlayer.push_back(strLine); });
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
  }
  void Frame() {
    world.Tick(1.0 / 30);
    cloud::WaitIdle();
    m_player.Step();
  }
  bool PlayUntil(const std::function<bool()>& fnDone, int nFrames = 3600) {
    for (int i = 0; i < nFrames; ++i) {
      if (fnDone()) return true;
      Frame();
    }
    return fnDone();
  }
  void Play(double dSeconds) {
    for (int i = 0; i < static_cast<int>(dSeconds * 30); ++i) Frame();
  }
  bool Played(const std::string& strLine) const {
    for (const std::string& str : m_listPlayer) {
      if (str == strLine) return true;
    }
    return false;
  }
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  static VirtualServerManager* Server() { return ClientNetworkManager::Instance()->VIRTUAL_SERVER(); }

  TempFolder m_data;
  TempFolder m_packaged;
  HeadlessPlayer m_player;
  std::vector<std::string> m_listPlayer;
};

TEST_F(GameLoginTest, TheSecondStartLoadsTheAccountTheFirstStartMadeAndChanged) {
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN(); }));
  EXPECT_TRUE(Played("logged in: new account"));
  const std::string strGuest = HeadlessPlayer::GuestUserID();
  EXPECT_TRUE(Played("login sent as guest " + strGuest));
  ASSERT_TRUE(Server() && Server()->LOAD_COMPLETE());
  ASSERT_TRUE(Self());
  const int64_t lUserID = Self()->USER_INSTANCE().USER_ID();
  const double dGold = Self()->GetManager<ItemInstanceManager>()->GetGoldCount();

  // Progress on the server's copy, saved by the save that follows the next request.
  ASSERT_TRUE(Server()->DATABASE()->GetManager<ItemInstanceManager>()->IncreaseItem(eItemType::ITEM_TYPE_GOLD, 123));
  ClientNetworkManager::Instance()->_SendPacket(ePacketMessageType::ECHO, json::Node::MakeObject(), {});
  Play(4.0);

  Boot();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN(); }));
  EXPECT_TRUE(Played("logged in: account loaded"));
  EXPECT_TRUE(Played("login sent as guest " + strGuest));
  ASSERT_TRUE(Self());
  EXPECT_EQ(Self()->USER_INSTANCE().USER_ID(), lUserID);
  EXPECT_EQ(Self()->GetManager<ItemInstanceManager>()->GetGoldCount(), dGold + 123);
}

}  // namespace
