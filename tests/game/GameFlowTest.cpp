#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/ui/UI_Title_EventHandler.h"
#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "core/GameDataManager.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/states/TitleState.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_NetworkError_Main.h"
#include "game/WholeGameFixture.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/net/Http.h"
#include "platform/ui/Find.h"
#include "screens/stage/UI_Stage_EventHandler.h"
#include "stage/FormationManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/StageManager.h"

namespace {

// The start-up of the whole game from an empty data folder.
class GameFlowTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    Boot("\"1.0.0\"");
  }
  void OnBoot() override { m_bDownloadShown = false; }
  void OnFrame() override {
    UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
    UI_Title_Download_EventHandler* pBox = pTitle ? pTitle->m_DownLoadMessageBox.Get() : nullptr;
    m_bDownloadShown |= pBox && pBox->SelfObject()->ActiveInHierarchy();
  }

  eStateType Current() const { return StateManager::Instance()->CURRENT_STATE()->STATE_TYPE(); }
  TitleState* Title() const {
    return static_cast<TitleState*>(StateManager::Instance()->GetState(eStateType::STATE_TYPE_TITLE));
  }
  void RunUntil(eStateType type) {
    ASSERT_TRUE(PlayUntil([&] { return Current() == type && !StateManager::Instance()->IsSceneLoading(); }));
  }
  // The network-error screen while it asks what to do about missing content, else null.
  UI_NetworkError_Main* ContentError() const {
    engine::GameObject* pScreen = Screen(eUIType::Pf_Ui_Network_Connection_Error);
    auto* pError = pScreen && pScreen->ActiveInHierarchy() ? pScreen->GetComponent<UI_NetworkError_Main>() : nullptr;
    return pError && pError->IS_CONTENT_ERROR() ? pError : nullptr;
  }

  TempFolder m_noServer;
  bool m_bDownloadShown = false;
};

TEST_F(GameFlowTest, FirstStartDownloadsAndWalksTheFirstRunChainToTheLoginChoice) {
  EXPECT_EQ(Current(), eStateType::STATE_TYPE_LOGO);
  RunUntil(eStateType::STATE_TYPE_TITLE);
  EXPECT_EQ(engine::GameObject::Find("Pf_Ui_Logo(Clone)"), nullptr);  // the logo went with its state
  // The title music starts once every load is complete; the login may be sent half a second later.
  ASSERT_TRUE(PlayUntil([] { return SoundManager::Instance()->CURRENT_BGM_NAME() == "Pf_BGM_Lobby"; }));
  const double dLoaded = world.Time();
  ASSERT_TRUE(PlayUntil([&] { return Title()->COMPLETE(); }));
  EXPECT_NEAR(world.Time() - dLoaded, 0.5, 1.0 / 30 + 1e-9);
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGIN_CHOICE_SHOWN(); }));

  EXPECT_TRUE(Title()->COMPLETE());
  EXPECT_FALSE(Title()->CLIENT_UPDATE());
  EXPECT_TRUE(m_bDownloadShown);
  EXPECT_TRUE(device::Exists(m_data / "vorna.vorna"));
  EXPECT_TRUE(device::Exists(m_data / "hash.vorna"));
  EXPECT_TRUE(assets::AssetBundleManager::IsManifestLoaded());
  // The welcome box, then language, terms and push, each once and in that order.
  ASSERT_EQ(m_listPlayer.size(), 5u);
  EXPECT_EQ(m_listPlayer[0].rfind("message box answered: Welcome", 0), 0u) << m_listPlayer[0];
  EXPECT_EQ(m_listPlayer[1], "language kept");
  EXPECT_EQ(m_listPlayer[2], "terms and privacy accepted");
  EXPECT_EQ(m_listPlayer[3], "push choices kept");
  EXPECT_EQ(m_listPlayer[4], "the title shows the login choices");
  device::IPreferences& prefs = platform::Services::Prefs();
  EXPECT_EQ(prefs.GetInt("WELCOME_POPUP_SHOWN", 0), 1);
  EXPECT_EQ(prefs.GetInt("TERMS", 0), 1);
  EXPECT_EQ(prefs.GetInt("PUSH_AGREE", 0), 1);
  // Every manager of the creation order was made and loaded its tables.
  for (const TitleState::stManagerCreation& creation : TitleState::START_UP().m_listManagers) {
    EXPECT_TRUE(creation.m_fnCreate) << creation.m_strName;
  }
  EXPECT_EQ(TitleState::START_UP().m_listManagers.size(), 52u);
  // The formation model is not part of the running game, and nothing reads its table.
  EXPECT_FALSE(FormationManager::HasInstance());
  EXPECT_TRUE(ManagerController::IsInitDataComplete());
  EXPECT_NE(StageManager::Instance()->GetNormalStage(), nullptr);
  EXPECT_EQ(SoundManager::Instance()->CURRENT_BGM_NAME(), "Pf_BGM_Lobby");
}

TEST_F(GameFlowTest, SecondStartFindsEverythingCurrentAndGoesStraightToTheLogin) {
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGIN_CHOICE_SHOWN(); }));
  const auto strHash = device::ReadText(m_data / "hash.vorna");

  Boot("\"1.0.0\"");
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGIN_CHOICE_SHOWN(); }));
  EXPECT_FALSE(m_bDownloadShown);
  EXPECT_EQ(device::ReadText(m_data / "hash.vorna"), strHash);
  ASSERT_EQ(m_listPlayer.size(), 1u);  // no welcome box and no first-run screen
  EXPECT_EQ(m_listPlayer[0], "the title shows the login choices");
}

TEST_F(GameFlowTest, AVersionMissingFromTheWhiteListStopsAtTheUpdateBox) {
  for (const char* szWhiteList : {"\"1.0.01\"", "\"\"", "null"}) {
    Boot(szWhiteList);
    ASSERT_TRUE(PlayUntil([&] { return Title() && Title()->COMPLETE() && Title()->INCREASE_COUNT() == 0; }))
        << szWhiteList;
    ASSERT_TRUE(PlayUntil([&] { return !device::Application::OpenedURLs().empty(); })) << szWhiteList;
    EXPECT_TRUE(Title()->CLIENT_UPDATE());
    EXPECT_EQ(device::Application::OpenedURLs().back(), "market://details?id=com.vorna.idle");
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(m_player.LOGIN_CHOICE_SHOWN()) << szWhiteList;
    EXPECT_FALSE(PlayedStep("language kept")) << szWhiteList;
  }
}

TEST_F(GameFlowTest, FromTheTitleTheStageShowsItsScreens) {
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGIN_CHOICE_SHOWN(); }));
  StateManager::Instance()->ChangeState(eStateType::STATE_TYPE_STAGE);
  RunUntil(eStateType::STATE_TYPE_STAGE);
  EXPECT_EQ(assets::SceneManager::ActiveSceneName(), "StageScene");
  engine::GameObject* pStage = Screen(eUIType::Pf_Ui_Stage);
  ASSERT_NE(pStage, nullptr);
  EXPECT_TRUE(pStage->ActiveInHierarchy());
  EXPECT_EQ(pStage->GetTransform()->Parent()->GetGameObject(), Screen(eUIType::Pf_Ui_Priority_1));
  ASSERT_NE(Screen(eUIType::Pf_Ui_Top_Wealth), nullptr);
  EXPECT_TRUE(Screen(eUIType::Pf_Ui_Top_Wealth)->ActiveSelf());
  EXPECT_NE(Screen(eUIType::Pf_Ui_EventMessage), nullptr);
  // The battle owner's links reach the live stage screen.
  ASSERT_NE(UI_Stage_EventHandler::Instance(), nullptr);
  GameManagerLinks::Get()->RunWarpEffect();
  GameManagerLinks::Get()->RefreshStageScreen();
  EXPECT_EQ(ui::FindInChildren(*pStage, "WarpEffectTransform")->GetTransform()->ChildCount(), 1);
  // The stage music follows once the title music's fade-in has ended.
  EXPECT_TRUE(PlayUntil([] { return SoundManager::Instance()->CURRENT_BGM_NAME() == "Pf_BGM_Stage_1"; }));

  // A side mode in the same scene: the stage screen goes, the mode's screen comes, the bar hides.
  StateManager::Instance()->ChangeState(eStateType::STATE_TYPE_WRAITH);
  RunUntil(eStateType::STATE_TYPE_WRAITH);
  Frame();
  EXPECT_EQ(Screen(eUIType::Pf_Ui_Stage), nullptr);
  EXPECT_EQ(UI_Stage_EventHandler::Instance(), nullptr);
  GameManagerLinks::Get()->RunWarpEffect();  // nothing while the screen is gone
  ASSERT_NE(Screen(eUIType::Pf_Ui_Wraith_Tower_Stage), nullptr);
  EXPECT_FALSE(Screen(eUIType::Pf_Ui_Top_Wealth)->ActiveSelf());
}

TEST_F(GameFlowTest, FirstStartWithoutContentAsksToRetryAndGoesOnOnceTheServerAnswers) {
  Boot("\"1.0.0\"", m_noServer.Path());
  // The player answers the screen in the frame it comes up.
  ASSERT_TRUE(PlayUntil([&] { return m_player.CONTENT_RETRIES() == 1; }));
  EXPECT_EQ(m_listPlayer, std::vector<std::string>{"no content: retry 1 of 3"});
  EXPECT_FALSE(Title()->COMPLETE());
  EXPECT_FALSE(device::Exists(m_data / "vorna.vorna"));

  // The server comes back: the player's first retry fetches everything and the start-up goes on.
  VornaString::CDN_ADDRESS = GameDataManager::FileAddress(std::string(VORNA_CONTENT_DIR) + "/");
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGIN_CHOICE_SHOWN(); }));
  EXPECT_EQ(m_player.CONTENT_RETRIES(), 1);
  EXPECT_EQ(ContentError(), nullptr);
  EXPECT_TRUE(device::Exists(m_data / "vorna.vorna"));
  EXPECT_TRUE(TitleState::START_UP_FAILURE().empty());
  EXPECT_FALSE(device::Application::IsQuitRequested());
}

TEST_F(GameFlowTest, LaterStartWithoutTheServerPlaysOnWhatIsStored) {
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGIN_CHOICE_SHOWN(); }));
  Boot("\"1.0.0\"", m_noServer.Path());
  ASSERT_TRUE(PlayUntil([&] { return m_player.LOGIN_CHOICE_SHOWN(); }));
  EXPECT_EQ(m_player.CONTENT_RETRIES(), 0);
  EXPECT_FALSE(device::Application::IsQuitRequested());
}

TEST_F(GameFlowTest, FirstStartWithoutContentGivesUpAfterThreeRetries) {
  Boot("\"1.0.0\"", m_noServer.Path());
  ASSERT_TRUE(PlayUntil([] { return device::Application::IsQuitRequested(); }));
  EXPECT_EQ(m_player.CONTENT_RETRIES(), HeadlessPlayer::kContentRetries);
  EXPECT_TRUE(PlayedStep("no content after 3 retries")) << (m_listPlayer.empty() ? "" : m_listPlayer.back());
  EXPECT_NE(TitleState::START_UP_FAILURE().find("no game content"), std::string::npos)
      << TitleState::START_UP_FAILURE();
  EXPECT_FALSE(Title()->COMPLETE());
  EXPECT_EQ(ContentError(), nullptr);
}

TEST_F(GameFlowTest, UnusableDataFolderStopsTheStartUpWithOneReason) {
  // A plain file where the folder should be stands for any folder the game cannot use; unlike
  // permissions it holds for a test run as root.
  ASSERT_TRUE(device::WriteText(m_data / "not-a-folder", ""));
  m_pDevice->m_strDataPath = m_data / "not-a-folder";
  Boot("\"1.0.0\"");
  ASSERT_TRUE(PlayUntil([] { return device::Application::IsQuitRequested(); }));
  EXPECT_NE(TitleState::START_UP_FAILURE().find("the data folder"), std::string::npos)
      << TitleState::START_UP_FAILURE();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(Title()->COMPLETE());
  EXPECT_FALSE(m_bDownloadShown);
  EXPECT_FALSE(GameDataManager::Instance()->HasContent());
}

}  // namespace
