/*
 * Drives the boards shown over characters through their whole life: creation on the normal or
 * arena layer, ageing and movement in the fixed step, and removal by lifetime or by request. The
 * fixture builds both layers, then turns the automatic step off, so time passes for boards only
 * when a test calls _UpdateBoard, 0.02 seconds per call. Placement needs two things that the tests
 * add separately, a battlefield camera and a bone on the character's object. Removed boards return
 * to a pool, which is why some tests look at a board after it has been cleared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/BoardManager.h"
#include "battle/BoardTemplates.h"
#include "battle/CameraController.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class BoardsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", {{"Pf_Ui_BoardManager", assets::eAssetType::Template},
                                                 {"Pf_Ui_ArenaBoardManager", assets::eAssetType::Template}});
    // The templates have to be registered before the board manager is made, because it builds its
    // layers and pools from them.
    board_templates::Register();
    // As at start-up: the board manager is made once the screen framework has its bundle.
    UIManager::Instance();
    // At most ten ticks are spent on each wait, so a load that never completes ends at the
    // assertion below. The second wait covers the loads that making the board manager starts.
    for (int i = 0; i < 10 && !ManagerController::IsInitDataComplete(); ++i) engine::World().Tick(0.02);
    m_pBoards = BoardManager::Instance();
    for (int i = 0; i < 10 && !ManagerController::IsInitDataComplete(); ++i) engine::World().Tick(0.02);
    ASSERT_TRUE(ManagerController::IsInitDataComplete());
    // The step is driven by hand here, one call per fixed step.
    m_pBoards->SetBoardStep(false);

    m_pObject = GameObject::Create("Hero");
    m_pHub = m_pObject->AddComponent<Observer_Component>();
    // Ties the scene object to the character: boards made for m_character report this hub as their
    // observer component, and they find their bone through it.
    m_pHub->SetCharacter(&m_character);
  }

  // The battlefield's camera, placed like the board layer's (so a world point maps one to one).
  render::Camera* MakeWorldCamera() {
    GameObject* pObject = GameObject::Create("Main");
    auto* pCamera = pObject->AddComponent<render::Camera>();
    pObject->AddComponent<render::OrthographicLens>();
    pObject->AddComponent<CameraController>()->m_MainCamera = pCamera;
    // With the same position as the board camera, a bone at x 3 puts its board at x 3, which lets
    // the tests compare plain coordinates.
    pObject->GetTransform()->SetPosition(m_pBoards->BOARD_UI_CAMERA()->GetTransform()->Position());
    return pCamera;
  }
  engine::Transform* AddBone(Vector3 vAt) {
    engine::Transform* pBone = GameObject::Create("Board", m_pObject->GetTransform())->GetTransform();
    pBone->SetPosition(vAt);
    // The hub does not see the new child by itself; the bones are looked up again here, so the
    // child must already exist.
    m_pHub->CalcBone();
    return pBone;
  }

  BoardManager* m_pBoards = nullptr;
  // Held by value in the fixture, so pointers given to the hub and the boards stay valid until
  // TearDown has finished.
  GameCharacter m_character;
  GameObject* m_pObject = nullptr;
  Observer_Component* m_pHub = nullptr;
};

TEST_F(BoardsTest, LayersFindTheirCamerasTemplatesAndPoolsAndTheArenaOneWaitsBelowHidden) {
  ASSERT_NE(m_pBoards->BOARD_UI(), nullptr);
  ASSERT_NE(m_pBoards->BOARD_DATA(), nullptr);
  ASSERT_NE(m_pBoards->BOARD_UI_CAMERA(), nullptr);
  EXPECT_EQ(m_pBoards->BOARD_DATA()->MISS_BOARD()->Name(), "Pf_Board_Miss");
  EXPECT_TRUE(GameObjectPoolManager::Instance()->HasPrefabData(m_pBoards->BOARD_DATA()->SELF_HP_BOARD()));
  EXPECT_TRUE(GameObjectPoolManager::Instance()->HasPrefabData(m_pBoards->BOARD_DATA()->ENEMY_CRITICAL_BOARD()));

  GameObject* pArena = m_pBoards->ARENA_BOARD_UI();
  ASSERT_NE(pArena, nullptr);
  // The arena layer is parked far below the normal one and starts inactive; ShowArenaBoard and
  // HideArenaBoard toggle the object, whereas ShowBoard toggles only the camera of the normal
  // layer.
  EXPECT_EQ(pArena->GetTransform()->Position().y, -30000.f);
  EXPECT_FALSE(pArena->ActiveSelf());
  EXPECT_NE(m_pBoards->ARENA_BOARD_UI_CAMERA(), nullptr);
  m_pBoards->ShowArenaBoard();
  EXPECT_TRUE(pArena->ActiveSelf());
  m_pBoards->HideArenaBoard();
  EXPECT_FALSE(pArena->ActiveSelf());

  m_pBoards->ShowBoard(false);
  EXPECT_FALSE(m_pBoards->BOARD_UI_CAMERA()->Enabled());
  m_pBoards->ShowBoard(true);
  EXPECT_TRUE(m_pBoards->BOARD_UI_CAMERA()->Enabled());
}

TEST_F(BoardsTest, BoardsAreMadeOnTheirLayerAndBadRequestsRecordNothing) {
  BaseBoard* pHP = m_pBoards->AddBoard(&m_character, eBoardType::BOARD_SELF_HP, false);
  ASSERT_NE(pHP, nullptr);
  EXPECT_EQ(pHP->BOARD_TYPE(), eBoardType::BOARD_SELF_HP);
  EXPECT_EQ(pHP->OBSERVER_COMPONENT(), m_pHub);
  EXPECT_EQ(pHP->UI_CAMERA(), m_pBoards->BOARD_UI_CAMERA());
  EXPECT_EQ(pHP->GetTransform()->Parent(), m_pBoards->BOARD_UI()->GetTransform());
  EXPECT_TRUE(pHP->GetGameObject()->ActiveSelf());
  BaseBoard* pArena = m_pBoards->AddBoard(&m_character, eBoardType::BOARD_MISS, true);
  ASSERT_NE(pArena, nullptr);
  EXPECT_TRUE(pArena->ARENA_BOARD());
  EXPECT_EQ(pArena->UI_CAMERA(), m_pBoards->ARENA_BOARD_UI_CAMERA());
  EXPECT_EQ(pArena->GetTransform()->Parent(), m_pBoards->ARENA_BOARD_UI()->GetTransform());
  // Lookup goes by character and type and also finds boards that live on the arena layer.
  EXPECT_EQ(m_pBoards->GetBoardData(&m_character, eBoardType::BOARD_MISS), pArena);
  EXPECT_EQ(m_pBoards->GetBoardData(&m_character, eBoardType::BOARD_ENEMY_HP), nullptr);

  // A fresh character is used because m_character already has boards; only then does the last
  // check prove that a refused request leaves no empty list behind.
  GameCharacter other;
  for (const int nType : {0, 8, -1}) {
    EXPECT_EQ(m_pBoards->AddBoard(&other, static_cast<eBoardType>(nType), false), nullptr) << nType;
  }
  EXPECT_EQ(m_pBoards->AddBoard(nullptr, eBoardType::BOARD_MISS, false), nullptr);
  EXPECT_FALSE(m_pBoards->HasBoardList(&other));
}

TEST_F(BoardsTest, TheStepAgesBoardsAndRemovesThemOnlyOnceTheirLifetimeIsStrictlyPassed) {
  BaseBoard* pHP = m_pBoards->AddBoard(&m_character, eBoardType::BOARD_SELF_HP, false);
  BaseBoard* pDamage = m_pBoards->AddBoard(&m_character, eBoardType::BOARD_SELF_DAMAGE, false);
  ASSERT_NE(pDamage, nullptr);
  EXPECT_EQ(pDamage->m_DestroyTime, 0.8f);
  // Shortened to exactly two steps to hit the boundary: after two calls the age is 0.04, equal to
  // the lifetime, and the board stays; the third call takes it to 0.06 and removes it.
  pDamage->m_DestroyTime = 0.04f;
  m_pBoards->_UpdateBoard();
  m_pBoards->_UpdateBoard();
  EXPECT_EQ(pDamage->ELAPSED_TIME(), 0.04f);
  EXPECT_EQ(m_pBoards->GetBoardData(&m_character, eBoardType::BOARD_SELF_DAMAGE), pDamage) << "equal is not past";
  m_pBoards->_UpdateBoard();
  EXPECT_EQ(m_pBoards->GetBoardData(&m_character, eBoardType::BOARD_SELF_DAMAGE), nullptr);
  EXPECT_FALSE(pDamage->GetGameObject()->ActiveSelf()) << "back in the pool";

  for (int i = 0; i < 500; ++i) m_pBoards->_UpdateBoard();
  EXPECT_EQ(m_pBoards->GetBoardData(&m_character, eBoardType::BOARD_SELF_HP), pHP) << "lifetime 0 lives on";
  // Three steps above plus 500 here make 503, about 10.06 seconds. The tolerance absorbs the
  // rounding that builds up over so many float additions.
  EXPECT_NEAR(pHP->ELAPSED_TIME(), 503 * 0.02f, 1e-3);

  // The next board taken from the pool starts afresh.
  BaseBoard* pAgain = m_pBoards->AddBoard(&m_character, eBoardType::BOARD_SELF_DAMAGE, false);
  EXPECT_EQ(pAgain, pDamage);
  EXPECT_EQ(pAgain->ELAPSED_TIME(), 0.f);
  // Reuse resets the age but not the lifetime, so a change made to a pooled board, such as the
  // 0.04 set above, is still there when it is next handed out.
  EXPECT_EQ(pAgain->m_DestroyTime, 0.04f) << "the template's values are the pooled object's own";
}

TEST_F(BoardsTest, ABoardWithoutCameraOrBoneStaysWhileAgingAndFollowsOnceTheBoneIsThere) {
  BaseBoard* pHP = m_pBoards->AddBoard(&m_character, eBoardType::BOARD_SELF_HP, false);
  // The position it had when it came from the pool is the reference: a board that cannot be placed
  // must stay there, yet both steps still count towards its age.
  const Vector3 vPooled = pHP->GetTransform()->Position();
  m_pBoards->_UpdateBoard();  // no battle camera yet
  MakeWorldCamera();
  m_pBoards->_UpdateBoard();  // no bone yet
  EXPECT_EQ(pHP->GetTransform()->Position(), vPooled);
  EXPECT_EQ(pHP->ELAPSED_TIME(), 0.04f);

  engine::Transform* pBone = AddBone({3, 2, 0});
  m_pBoards->_UpdateBoard();
  EXPECT_FLOAT_EQ(pHP->GetTransform()->Position().x, 3);
  EXPECT_FLOAT_EQ(pHP->GetTransform()->Position().y, 2);
  pBone->SetPosition({5, 2, 0});
  m_pBoards->_UpdateBoard();
  EXPECT_FLOAT_EQ(pHP->GetTransform()->Position().x, 5);
}

TEST_F(BoardsTest, ANonFollowingBoardKeepsItsWorldPointWhileTheCameraMoves) {
  render::Camera* pWorld = MakeWorldCamera();
  engine::Transform* pBone = AddBone({3, 2, 0});
  BaseBoard* pMiss = m_pBoards->AddBoard(&m_character, eBoardType::BOARD_MISS, false);
  ASSERT_FALSE(pMiss->m_AttachBoard);
  m_pBoards->_UpdateBoard();
  EXPECT_FLOAT_EQ(pMiss->GetTransform()->Position().x, 3);
  pBone->SetPosition({6, 2, 0});
  // The bone moves to x 6 and the camera one unit to the right. The board ignores the bone and
  // keeps world x 3, so it is drawn at 3 - 1 = 2; a following board would have gone to 6 - 1 = 5.
  pWorld->GetTransform()->SetPosition(pWorld->GetTransform()->Position() + Vector3{1, 0, 0});
  m_pBoards->_UpdateBoard();
  EXPECT_EQ(pMiss->POSITION(), (Vector3{3, 2, 0}));
  EXPECT_FLOAT_EQ(pMiss->GetTransform()->Position().x, 2) << "the same world point, seen from the moved camera";
}

TEST_F(BoardsTest, TheHPBoardShowsItsImagesOnlyBelowFullAndAnEmptyBarAtDeath) {
  // A character without a scene character: its death leaves the board to show it.
  GameCharacter loner;
  auto* pHP = dynamic_cast<HPBoard*>(m_pBoards->AddBoard(&loner, eBoardType::BOARD_SELF_HP, false));
  ASSERT_NE(pHP, nullptr);
  ui::Scrollbar* pBar = pHP->m_hpScroll.Get();
  ASSERT_EQ(pHP->m_arrImage.size(), 2u);
  // The value set here comes back as the bar size, 1 for full and 0.25 for a quarter. At full the
  // images are switched off, and they appear once the value drops.
  loner.CHARACTER_FACTOR().InitHP(1);
  pHP->SetData("HP", {&loner});
  EXPECT_EQ(pBar->Size(), 1.f);
  EXPECT_FALSE(pHP->m_arrImage[0]->Enabled());

  loner.CHARACTER_FACTOR().InitHP(0.25);
  // Changing the HP alone is not relied on to move the bar; the board listens to the refresh
  // delegate, which is fired by hand.
  loner.CHARACTER_FACTOR().RefreshDelegate();
  EXPECT_EQ(pBar->Size(), 0.25f);
  EXPECT_TRUE(pHP->m_arrImage[0]->Enabled());
  EXPECT_TRUE(pHP->m_arrImage[1]->Enabled());

  // The HP is not touched again after 0.25, so the empty bar comes from the death state and not
  // from the number.
  loner.OBJECT_STATE(eBaseObjectState::STATE_DIE);
  loner.CHARACTER_FACTOR().RefreshDelegate();
  EXPECT_EQ(pBar->Size(), 0.f);

  // Once cleared it no longer listens.
  m_pBoards->ClearBoard(&loner, eBoardType::BOARD_SELF_HP);
  EXPECT_EQ(pHP->SELF_CHARACTER(), nullptr);
  EXPECT_TRUE(loner.CHARACTER_FACTOR().REFRESH_HP().Empty());
}

TEST_F(BoardsTest, ClearingOneTypeLeavesTheOthersAndClearingAllDropsTheCharacter) {
  m_pBoards->AddBoard(&m_character, eBoardType::BOARD_ENEMY_HP, false);
  auto* pDamage = dynamic_cast<DamageBoard*>(m_pBoards->AddBoard(&m_character, eBoardType::BOARD_ENEMY_DAMAGE, false));
  ASSERT_NE(pDamage, nullptr);
  pDamage->SetData("DAMAGE", {1234.0});
  EXPECT_EQ(pDamage->m_DamageLabel->Text(), VornaGlobal::ConvertVornaNumber(1234.0, 0));
  m_pBoards->AddBoard(&m_character, eBoardType::BOARD_ENEMY_CRITICAL, false);

  m_pBoards->ClearBoard(&m_character, eBoardType::BOARD_ENEMY_HP);
  // Three boards were added and one was cleared by type, which leaves the damage and critical
  // ones.
  EXPECT_EQ(m_pBoards->GetBoardList(&m_character).size(), 2u);
  // A step after the removal shows that the remaining boards are still processed correctly; one
  // step is far below the damage board's lifetime.
  m_pBoards->_UpdateBoard();
  EXPECT_EQ(m_pBoards->GetBoardData(&m_character, eBoardType::BOARD_ENEMY_DAMAGE), pDamage) << "still running";

  m_pBoards->ClearBoard(&m_character);
  EXPECT_FALSE(m_pBoards->HasBoardList(&m_character));
  EXPECT_FALSE(pDamage->GetGameObject()->ActiveSelf());
  m_pBoards->ClearBoard(&m_character);  // nothing left: nothing happens
}

}  // namespace
