// The headless player on its own from a fresh data folder: past the title, the prologue and the
// nickname into the campaign, where it levels its heroes with the gold the battles pay and the
// stage number climbs. Game minutes go by on the stepped clock in large frames.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/NetworkingController.h"
#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "core/GameDataManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "local/partner/PartnerService.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/net/Http.h"
#include "platform/ui/Graphic.h"
#include "screens/stage/StageHeroStrip.h"
#include "screens/stage/UI_Stage_EventHandler.h"
#include "server/BaseDataBase.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

class CampaignAutoPlayTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_data.Path();
    platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
    m_pPartner = std::make_unique<partner::PartnerService>(partner::stPartnerConfig{
        m_data.Path(), VornaString::PARTNER_VERIFY_TEXT, [] { return s_lPartnerNow.load(); }, ""});
    std::string strError;
    ASSERT_TRUE(m_pPartner->Start(strError)) << strError;
  }
  void TearDown() override {
    engine::ResetRuntime();
    m_pPartner->Stop();
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }

  void Boot(stPlayChoices choices) {
    // The campaign alone is measured: the dungeon's and the tower's runs have no stage screen to read.
    choices.m_bDungeon = false;
    choices.m_bTower = false;
    choices.m_bBattleSoul = false;
    engine::ResetRuntime();
    VornaString::CDN_ADDRESS = GameDataManager::FileAddress(std::string(VORNA_CONTENT_DIR) + "/");
    GameDataManager::STREAM_ASSET_PATH(m_packaged.Path());
    InstallGame();
    engine::GameObject* pNetworking = engine::GameObject::Create("NetworkingController");
    auto* pController = pNetworking->AddComponent<NetworkingController>();
    pController->serverAddr = partner::PartnerService::kAddress;
    pController->svPort = m_pPartner->Port();
    engine::DontDestroyOnLoad(pNetworking);
    cloud::Open(m_data / "cloud.db", std::string(VORNA_CONTENT_DIR) + "/cloud_seed.json");
    VornaGlobal::GetFirebaseRoot().Child("VERSION_WHITELIST").SetRawJsonValueAsync("\"1.0.0\"");
    cloud::WaitIdle();
    m_listPlayer.clear();
    m_player = HeadlessPlayer([this](const std::string& strLine) { m_listPlayer.push_back(strLine); }, choices);
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
  }
  void Frame(double dSeconds = 1.0 / 30) {
    platform::Services::Http().WaitForActivity(1);
    world.Tick(dSeconds);
    s_lPartnerNow = world.UtcNowTicks();
    cloud::WaitIdle();
    m_player.Step();
  }
  bool PlayUntil(const std::function<bool()>& fnDone, int nFrames) {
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
  std::string Lines() const {
    std::string strAll;
    for (const std::string& str : m_listPlayer) strAll += str + "\n";
    return strAll;
  }
  static int CampaignStage() {
    const UserData* pSelf = UserManager::Instance()->GetSelf();
    const auto* pStages = pSelf ? pSelf->GetManager<StageInstanceManager>() : nullptr;
    const StageInstanceData* pCampaign = pStages ? pStages->GetStageInstanceData(1, 1) : nullptr;
    return pCampaign ? pCampaign->CURRENT_STAGE() : 0;
  }
  // The sum of the hero strip's levels, as the player sees them.
  static int TeamLevels() {
    const UI_Stage_EventHandler* pStage = UI_Stage_EventHandler::Instance();
    const UI_Stage_Death_EventHandler* pStrip = pStage ? pStage->m_deathEventHandler.Get() : nullptr;
    if (!pStrip) return 0;
    int nSum = 0;
    for (const auto& hSlot : pStrip->SLOTS()) {
      const UI_Stage_DeathKnight_EventHandler* pSlot = hSlot.Get();
      if (pSlot && pSlot->CHAR_INSTANCE_DATA() && pSlot->m_LevelLabel) nSum += std::stoi(pSlot->m_LevelLabel->Text());
    }
    return nSum;
  }
  // The battles run on game time: minutes of it in frames of a fifth of a second.
  void PlayMinutes(double dMinutes) {
    for (int i = 0; i < static_cast<int>(dMinutes * 60 * 5); ++i) Frame(0.2);
  }

  static inline std::atomic<int64_t> s_lPartnerNow{638'773'686'000'000'000};
  std::unique_ptr<partner::PartnerService> m_pPartner;
  TempFolder m_data;
  TempFolder m_packaged;
  HeadlessPlayer m_player;
  std::vector<std::string> m_listPlayer;
};

TEST_F(CampaignAutoPlayTest, FromAFreshFolderThePlayerClimbsTheStagesAndSpendsGoldOnLevels) {
  // The player's own taps: a bought auto level-up pass would spend the gold before them, and so
  // would the weapon levels, which take a new account's first gold before the hero strip's turn.
  stPlayChoices choices;
  choices.m_bAutoLevelUp = false;
  choices.m_bWeapons = false;
  Boot(choices);
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  ASSERT_TRUE(PlayUntil([] { return TeamLevels() > 0; }, 300)) << "the hero strip shows no heroes";
  const int nFirst = CampaignStage();
  const int nLevels = TeamLevels();
  PlayMinutes(4);
  EXPECT_GT(CampaignStage(), nFirst) << Lines();
  EXPECT_GT(m_player.LEVEL_UPS(), 0) << Lines();
  EXPECT_GT(TeamLevels(), nLevels) << Lines();
}

TEST_F(CampaignAutoPlayTest, WithLevelUpsSwitchedOffNoLevelIsBought) {
  stPlayChoices choices;
  choices.m_bLevelUp = false;
  // The weapons' levels are paid in gold too.
  choices.m_bWeapons = false;
  Boot(choices);
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  ASSERT_TRUE(PlayUntil([] { return TeamLevels() > 0; }, 300)) << "the hero strip shows no heroes";
  const int nLevels = TeamLevels();
  PlayMinutes(3);
  EXPECT_EQ(m_player.LEVEL_UPS(), 0);
  EXPECT_EQ(TeamLevels(), nLevels);
  // The gold would have paid for a level: the switch, not the purse, held the player back.
  const UI_Stage_Death_EventHandler* pStrip = UI_Stage_EventHandler::Instance()->m_deathEventHandler.Get();
  ASSERT_NE(pStrip, nullptr);
  bool bAffordable = false;
  for (const auto& hSlot : pStrip->SLOTS()) bAffordable |= hSlot && hSlot->NEXT_COST() >= 0 && hSlot->GAUGE() >= 1;
  EXPECT_TRUE(bAffordable);
}

}  // namespace

TEST_F(CampaignAutoPlayTest, HeldChestsAreOpenedFromTheStageAndTheirRewardsClosed) {
  for (const bool bChests : {true, false}) {
    SCOPED_TRACE(bChests ? "chests on" : "chests off");
    stPlayChoices choices;
    choices.m_bChests = bChests;
    Boot(choices);
    ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
    // Three chests on the local game server, as a campaign find leaves them; its next answer
    // tells the client.
    BaseDataBase* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE();
    ASSERT_TRUE(pServer->GetManager<ItemInstanceManager>()->IncreaseItem("CHEST_NORMAL", 3));
    // Switched off, the chests stay through as many frames as an opening takes.
    const bool bOpened = PlayUntil([&] { return Played("chests opened: 3 CHEST_NORMAL"); }, bChests ? 1200 : 400);
    EXPECT_EQ(bOpened, bChests) << Lines();
    EXPECT_EQ(m_player.CHESTS_OPENED(), bChests ? 3 : 0);
    if (!bChests) continue;
    EXPECT_EQ(pServer->GetManager<ItemInstanceManager>()->GetItemCount("CHEST_NORMAL"), 0);
    ASSERT_TRUE(PlayUntil(
        [] {
          stUIStatus status;
          const bool bMade = UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Chest_Inventory, status);
          return !bMade || !engine::IsAlive(status.UI_OBJECT.Get()) || !status.UI_OBJECT.Get()->ActiveInHierarchy();
        },
        300))
        << "the chest screen closes";
  }
}

TEST_F(CampaignAutoPlayTest, TheFirstWheelTicketIsSpunAndAHeldItemExchangedFromTheStage) {
  for (const bool bOn : {true, false}) {
    SCOPED_TRACE(bOn ? "wheel and exchange on" : "wheel and exchange off");
    stPlayChoices choices;
    choices.m_bWheel = bOn;
    choices.m_bExchange = bOn;
    Boot(choices);
    ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
    // A new account's one ticket pays one spin; 25 of a soul pay two exchanges at 10 each.
    ItemInstanceManager* pServerItems =
        ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE()->GetManager<ItemInstanceManager>();
    const double dTickets = pServerItems->GetItemCount("TICKET_ROULETTE");
    if (bOn) {
      EXPECT_EQ(dTickets, 1);
    }
    const double dSouls = pServerItems->GetItemCount("ITEM_SOUL_RACHEL_1") + 25;
    const double dReward = pServerItems->GetItemCount("ITEM_SOUL_RAUL_1");
    ASSERT_TRUE(pServerItems->IncreaseItem("ITEM_SOUL_RACHEL_1", 25));
    const bool bSpun = PlayUntil([&] { return m_player.WHEEL_SPINS() > 0; }, bOn ? 1500 : 400);
    const bool bTraded = PlayUntil([&] { return m_player.EXCHANGES() > 0; }, bOn ? 1500 : 400);
    EXPECT_EQ(bSpun, bOn) << Lines();
    EXPECT_EQ(bTraded, bOn) << Lines();
    if (!bOn) {
      EXPECT_EQ(pServerItems->GetItemCount("TICKET_ROULETTE"), dTickets);
      continue;
    }
    EXPECT_EQ(m_player.WHEEL_SPINS(), 1);
    EXPECT_EQ(pServerItems->GetItemCount("TICKET_ROULETTE"), 0);
    const double dUnits = std::floor(dSouls / 10);
    EXPECT_TRUE(Played("exchange: " + std::to_string(static_cast<int>(dUnits)) +
                       " x ITEM_SOUL_RACHEL_1 for ITEM_SOUL_RAUL_1, " + std::to_string(static_cast<int>(dSouls)) +
                       " held before, " + std::to_string(static_cast<int>(dSouls - dUnits * 10)) + " after"))
        << Lines();
    EXPECT_EQ(pServerItems->GetItemCount("ITEM_SOUL_RAUL_1"), dReward + dUnits);
    ASSERT_TRUE(PlayUntil(
        [] {
          for (const eUIType eType : {eUIType::Pf_Ui_Attendance_Wheel_Popup, eUIType::Pf_Ui_Exchange_Shop}) {
            stUIStatus status;
            if (UIManager::Instance()->GetLoadUI(eType, status) && engine::IsAlive(status.UI_OBJECT.Get()) &&
                status.UI_OBJECT.Get()->ActiveInHierarchy()) {
              return false;
            }
          }
          return true;
        },
        300))
        << "the wheel and the exchange screen close";
  }
}
