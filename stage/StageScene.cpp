#include "stage/StageScene.h"

#include <memory>

#include "battle/BattleSceneContent.h"
#include "battle/CameraController.h"
#include "battle/SpawnArea.h"
#include "core/VornaString.h"
#include "platform/assets/Assets.h"
#include "platform/engine/FollowCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "stage/BackgroundEvent.h"

namespace stage_scene {

namespace {

class BattleCameraPosition : public IBattleCameraPosition {
 public:
  bool GetBattleCameraPosition(engine::Vector3& vPosition) const override {
    const CameraController* pCamera = CameraController::Instance();
    if (!pCamera || !pCamera->GetTransform()) return false;
    vPosition = pCamera->GetTransform()->Position();
    return true;
  }
};

engine::Transform* Anchor(const char* szName, engine::Transform* pParent, float fY) {
  engine::Transform* pAnchor = engine::GameObject::Create(szName, pParent)->GetTransform();
  pAnchor->SetLocalPosition({0, fY, 0});
  return pAnchor;
}

}  // namespace

void Build() {
  battle_scene::BuildDieEffects();
  engine::GameObject* pField = engine::GameObject::Create("SpawnArea");
  auto* pArea = pField->AddComponent<SpawnArea>();
  engine::Transform* pRoot = pField->GetTransform();
  pArea->m_FlyAreaTransform = Anchor("FlyArea", pRoot, kLaneY[0]);
  pArea->m_PetFlyAreaTransform = Anchor("PetFlyArea", pRoot, kLaneY[1]);
  pArea->m_TopAreaTransform = Anchor("TopArea", pRoot, kLaneY[2]);
  pArea->m_BetweenTopCenterAreaTransform = Anchor("BetweenTopCenterArea", pRoot, kLaneY[3]);
  pArea->m_CenterAreaTransform = Anchor("CenterArea", pRoot, kLaneY[4]);
  pArea->m_BetweenCenterBottomAreaTransform = Anchor("BetweenCenterBottomArea", pRoot, kLaneY[5]);
  pArea->m_BottomAreaTransform = Anchor("BottomArea", pRoot, kLaneY[6]);
  pArea->m_PetBottomAreaTransform = Anchor("PetBottomArea", pRoot, kLaneY[7]);

  engine::GameObject* pCameraObject = engine::GameObject::Create("Main Camera");
  pCameraObject->GetTransform()->SetPosition({0, 0, -10});
  auto* pCamera = pCameraObject->AddComponent<render::Camera>();
  auto* pLens = pCameraObject->AddComponent<render::OrthographicLens>();
  pLens->m_fMinimumWidth = kBattleViewWidth;
  pLens->m_fCentreY = kBattleViewCentreY;
  pCameraObject->AddComponent<engine::FollowCamera2D>();
  pCameraObject->AddComponent<engine::CameraRails>();
  pCameraObject->AddComponent<engine::CameraTransitions>();
  auto* pController = pCameraObject->AddComponent<CameraController>();
  pController->m_MainCamera = pCamera;
  pController->m_ActorTransform = engine::GameObject::Create("Actor", pCameraObject->GetTransform())->GetTransform();
  pController->m_BackgroundActorTransform =
      engine::GameObject::Create("BackgroundActor", pCameraObject->GetTransform())->GetTransform();
}

void Register() {
  assets::AssetRegistry::RegisterScene(VornaString::STAGE_SCENE, Build);
  BackgroundMoveEvent::BattleCamera::Register(std::make_unique<BattleCameraPosition>());
}

}  // namespace stage_scene
