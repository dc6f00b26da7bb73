#include <gtest/gtest.h>

#include "app/game/GameInstall.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "platform/assets/Assets.h"
#include "support/CoreFixture.h"

namespace {

// The whole game as the executable puts it together, on the content the build packs.
class GameFlowTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    InstallGame();
    ASSERT_TRUE(assets::AssetBundleManager::LoadManifest(std::string(VORNA_CONTENT_DIR) + "/bundles"));
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
    UIManager::Instance();
    SoundManager::Instance();
    for (int i = 0; i < 10 && !ManagerController::IsInitDataComplete(); ++i) world.Tick(1.0 / 60);
    ASSERT_TRUE(ManagerController::IsInitDataComplete());
  }

  eStateType Current() const { return StateManager::Instance()->CURRENT_STATE()->STATE_TYPE(); }
  void RunUntil(eStateType type, int nFrames = 300) {
    for (int i = 0; i < nFrames && (Current() != type || StateManager::Instance()->IsSceneLoading()); ++i) {
      world.Tick(1.0 / 60);
    }
    ASSERT_EQ(Current(), type);
  }
  engine::GameObject* Screen(eUIType type) const {
    stUIStatus status;
    return UIManager::Instance()->GetLoadUI(type, status) ? status.UI_OBJECT.Get() : nullptr;
  }
};

TEST_F(GameFlowTest, LogoEndsInTheTitleAndTheStageShowsItsScreens) {
  EXPECT_EQ(Current(), eStateType::STATE_TYPE_LOGO);
  EXPECT_NE(engine::GameObject::Find("Pf_Ui_Logo(Clone)"), nullptr);
  RunUntil(eStateType::STATE_TYPE_TITLE);
  EXPECT_EQ(engine::GameObject::Find("Pf_Ui_Logo(Clone)"), nullptr);  // the logo went with its state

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
  EXPECT_EQ(SoundManager::Instance()->CURRENT_BGM_NAME(), "Pf_BGM_Stage_1");

  // A side mode in the same scene: the stage screen goes, the mode's screen comes, the bar hides.
  StateManager::Instance()->ChangeState(eStateType::STATE_TYPE_WRAITH);
  RunUntil(eStateType::STATE_TYPE_WRAITH);
  world.Tick(1.0 / 60);
  EXPECT_EQ(Screen(eUIType::Pf_Ui_Stage), nullptr);
  ASSERT_NE(Screen(eUIType::Pf_Ui_Wraith_Tower_Stage), nullptr);
  EXPECT_FALSE(Screen(eUIType::Pf_Ui_Top_Wealth)->ActiveSelf());
}

}  // namespace
