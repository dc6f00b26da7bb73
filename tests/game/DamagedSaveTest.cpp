// A saved game that comes back damaged, through the real path: the first start makes and saves
// an account; each later start finds one part of its save damaged, in the stored records or in the
// database file itself. Each must stop the start-up with one line naming what is damaged, start no
// new account in its place and leave what is stored as it was.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "account/NetworkingController.h"
#include "account/ui/UI_Title_EventHandler.h"
#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "core/GameDataManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/states/TitleState.h"
#include "data/InstanceTypes.h"
#include "local/partner/PartnerService.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/net/Http.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

// Runs real start-ups against one database file in a temporary folder, damages that file between
// them and checks what each start reports and leaves behind. Boot opens the database and loads the
// first scene, PlayUntil then advances the game one Frame at a time, and Stored and Store open the
// same file by themselves between starts. Because they share the file, each resets the runtime
// before opening it. The test works through a table of cases: each gets the same saved bytes back,
// applies its own damage, boots and compares.
class DamagedSaveTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_data.Path();
    platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
    // The service reads its time from the atomic that Frame updates, so its clock follows the game
    // world and not the machine.
    m_pPartner = std::make_unique<partner::PartnerService>(partner::stPartnerConfig{
        m_data.Path(), VornaString::PARTNER_VERIFY_TEXT, [] { return s_lPartnerNow.load(); }, ""});
    std::string strError;
    ASSERT_TRUE(m_pPartner->Start(strError)) << strError;
  }
  void TearDown() override {
    // The game is torn down while its partner still runs; the service stops only afterwards.
    engine::ResetRuntime();
    m_pPartner->Stop();
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }

  std::string Db() const { return m_data / "cloud.db"; }

  // A start as the executable makes it, damaged files refused as it refuses them.
  void Boot() {
    engine::ResetRuntime();
    VornaString::CDN_ADDRESS = GameDataManager::FileAddress(std::string(VORNA_CONTENT_DIR) + "/");
    GameDataManager::STREAM_ASSET_PATH(m_packaged.Path());
    InstallGame();
    engine::GameObject* pNetworking = engine::GameObject::Create("NetworkingController");
    auto* pController = pNetworking->AddComponent<NetworkingController>();
    pController->serverAddr = partner::PartnerService::kAddress;
    pController->svPort = m_pPartner->Port();
    engine::DontDestroyOnLoad(pNetworking);
    // A refused file gives a closed database. The write is then skipped but the start goes on,
    // because the test expects the failure to come from the title state.
    if (!cloud::Open(Db(), std::string(VORNA_CONTENT_DIR) + "/cloud_seed.json", cloud::eDamagedFile::Refuse)
             .IsClosed()) {
      VornaGlobal::GetFirebaseRoot().Child("VERSION_WHITELIST").SetRawJsonValueAsync("\"1.0.0\"");
    }
    // The whitelist write has to be finished before the first scene loads and the start-up begins.
    cloud::WaitIdle();
    // A fresh player for each start, so that a log-in from an earlier Boot cannot show in
    // LOGGED_IN.
    m_player = HeadlessPlayer([](const std::string&) {});
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
  }
  void Frame() {
    // The world moves a fixed 1/30 second per frame however fast the loop runs, so this wait gives
    // real network replies a chance to arrive before the frames run out.
    platform::Services::Http().WaitForActivity(1);
    world.Tick(1.0 / 30);
    s_lPartnerNow = world.UtcNowTicks();
    cloud::WaitIdle();
    m_player.Step();
  }
  // The condition is tested before each frame and once more after the last. The default 3600
  // frames at 1/30 second are 120 seconds of game time.
  bool PlayUntil(const std::function<bool()>& fnDone, int nFrames = 3600) {
    for (int i = 0; i < nFrames; ++i) {
      if (fnDone()) return true;
      Frame();
    }
    return fnDone();
  }

  // The stored value at a path of the file, read with the runtime stopped ("" when absent).
  std::string Stored(const std::string& strPath) {
    engine::ResetRuntime();
    EXPECT_FALSE(cloud::Open(Db(), "").IsClosed());
    // The promise turns the callback into a blocking read. The callback holds it by reference, so
    // the future must be waited on before this method returns.
    std::promise<std::string> done;
    cloud::Database::DefaultInstance().GetReference(strPath).GetValueAsync(
        [&done](const cloud::stGetResult& r) { done.set_value(r.m_Snapshot.GetRawJsonValue()); });
    std::string strValue = done.get_future().get();
    // Closes the database again, since callers go on to read or replace the file as plain bytes.
    cloud::Shutdown();
    return strValue;
  }
  void Store(const std::string& strPath, const std::string& strJson) {
    engine::ResetRuntime();
    ASSERT_FALSE(cloud::Open(Db(), "").IsClosed());
    std::promise<bool> done;
    cloud::Database::DefaultInstance().GetReference(strPath).SetRawJsonValueAsync(
        strJson, [&done](const cloud::stWriteResult& r) { done.set_value(r.m_bCompleted); });
    ASSERT_TRUE(done.get_future().get()) << strPath;
    cloud::Shutdown();
  }

  static inline std::atomic<int64_t> s_lPartnerNow{638'773'686'000'000'000};
  std::unique_ptr<partner::PartnerService> m_pPartner;
  TempFolder m_data;
  TempFolder m_packaged;
  HeadlessPlayer m_player;
};

TEST_F(DamagedSaveTest, ADamagedSaveStopsTheStartAndIsLeftAsItWas) {
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGGED_IN(); }));
  VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
  ASSERT_TRUE(pServer && pServer->DATABASE());
  // The account is filed under the string id, but heroes, items and missions under the numeric
  // one. Both are copied now because Stored resets the runtime that pServer belongs to.
  const std::string strAccount = "USER_DATA/" + pServer->DATABASE()->USER_INSTANCE().UNIQUE_STRING_ID();
  const std::string strUserID = std::to_string(pServer->DATABASE()->USER_INSTANCE().USER_ID());
  // The login's own save, a few seconds after its answer.
  for (int i = 0; i < 150; ++i) Frame();
  const std::string strCharacters = GetInstanceDataTypeName(eInstanceDataType::CHARACTER_DATA) + "/" + strUserID;
  const std::string strItems = GetInstanceManagerTypeName(eInstanceManagerType::ITEM_MANAGER) + "/" + strUserID;
  const std::string strMissions = GetInstanceManagerTypeName(eInstanceManagerType::MISSION_MANAGER) + "/" + strUserID;
  const std::string strAccountJson = Stored(strAccount);
  const std::string strCharactersJson = Stored(strCharacters);
  ASSERT_NE(strAccountJson, "");
  ASSERT_NE(strCharactersJson, "") << "the first start saved no hero";
  std::string strHero;
  {
    // The heroes are one object with a member per hero, so the first key completes the path of a
    // single hero. Damaging that child shows that a bad record is noticed inside an otherwise
    // sound list.
    const auto parsed = json::Parse(strCharactersJson);
    ASSERT_TRUE(parsed.Ok() && parsed.m_Node->IsObject());
    strHero = strCharacters + "/" + parsed.m_Node->Members().front().first;
  }
  // Taken after Stored has shut the database down. Every case starts from these bytes, so no
  // damage carries over to the next.
  const std::string strSaved = device::ReadText(Db()).value_or("");
  ASSERT_FALSE(strSaved.empty());

  struct stCase {
    const char* m_szName;
    std::function<void()> m_fnDamage;
    std::string m_strExpected;     // in the one line the start stops with
    std::string m_strDamagedPath;  // a record case: the path whose damaged value must stay
    std::string m_strDamagedJson;
  };
  // The first six cases change a record through Store and leave a readable database; the last
  // three replace the file itself and have no record path, which selects the other branch of
  // checks below.
  const std::vector<stCase> listCases = {
      {"the account is a number", [&] { Store(strAccount, "5"); }, strAccount + " is not an object", strAccount, "5"},
      {"the account has no user id", [&] { Store(strAccount, R"({"NICK_NAME":"x"})"); },
       strAccount + " has no usable USER_ID", strAccount, R"({"NICK_NAME":"x"})"},
      {"the heroes are text", [&] { Store(strCharacters, R"("lost")"); }, strCharacters + " is not an object",
       strCharacters, R"("lost")"},
      {"one hero is a number", [&] { Store(strHero, "7"); }, strHero + " is not an object", strHero, "7"},
      {"the item manager is a flag", [&] { Store(strItems, "true"); }, strItems + " is not an object", strItems,
       "true"},
      {"the mission manager is a number", [&] { Store(strMissions, "17"); }, strMissions + " is not an object",
       strMissions, "17"},
      {"the file is garbled", [&] { ASSERT_TRUE(device::WriteText(Db(), std::string(4096, 'x'))); },
       "is not a readable database", "", ""},
      {"the file is cut in half",
       [&] { ASSERT_TRUE(device::WriteText(Db(), strSaved.substr(0, strSaved.size() / 2))); },
       "is not a readable database", "", ""},
      {"the file is a folder",
       [&] {
         // The file must go before a folder can take its name. With a child inside, the folder can
         // no longer be deleted by a plain remove, hence remove_all at the start of each case.
         std::filesystem::remove(Db());
         std::filesystem::create_directories(Db() + "/inside");
       },
       "cannot be opened", "", ""},
  };
  for (const stCase& test : listCases) {
    SCOPED_TRACE(test.m_szName);
    engine::ResetRuntime();
    std::filesystem::remove_all(Db());
    ASSERT_TRUE(device::WriteText(Db(), strSaved));
    test.m_fnDamage();
    // Recorded after the damage and before the start, as the state a refused file must still have
    // afterwards.
    const bool bFolder = std::filesystem::is_directory(Db());
    const std::string strDamaged = bFolder ? "" : device::ReadText(Db()).value_or("");

    Boot();
    ASSERT_TRUE(PlayUntil([] { return device::Application::IsQuitRequested(); }));
    const std::string strFailure = TitleState::START_UP_FAILURE();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(strFailure.rfind("the saved game cannot be used: ", 0), 0u) << strFailure;
    EXPECT_NE(strFailure.find(test.m_strExpected), std::string::npos) << strFailure;
    EXPECT_EQ(strFailure.find('\n'), std::string::npos) << strFailure;
    EXPECT_FALSE(m_player.LOGGED_IN());
    if (!test.m_strDamagedPath.empty()) {
      // The title handler must be read before the first Stored call, which resets the runtime.
      UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
      ASSERT_NE(pTitle, nullptr);
      EXPECT_EQ(pTitle->LAST_PACKET_RESULT(), ePacketResult::DAMAGED_SAVE);
      // Nothing was saved over the player: the damage is still there, and so is the account.
      EXPECT_EQ(Stored(test.m_strDamagedPath), test.m_strDamagedJson);
      if (test.m_strDamagedPath != strAccount) {
        EXPECT_EQ(Stored(strAccount), strAccountJson);
      }
      // A hero lies inside the heroes' record, so damaging one changes the parent's JSON too; both
      // cases are left out of this comparison.
      if (test.m_strDamagedPath != strCharacters && test.m_strDamagedPath != strHero) {
        EXPECT_EQ(Stored(strCharacters), strCharactersJson);
      }
    } else {
      // A refused file can be compared byte for byte. The record cases compare values instead,
      // because Boot itself writes the version whitelist into any database that opens.
      engine::ResetRuntime();
      EXPECT_EQ(std::filesystem::is_directory(Db()), bFolder);
      if (!bFolder) {
        EXPECT_EQ(device::ReadText(Db()).value_or(""), strDamaged);
      }
      // The refused file must not have been set aside under a second name either.
      EXPECT_FALSE(std::filesystem::exists(Db() + ".corrupt"));
    }
  }
}

}  // namespace
