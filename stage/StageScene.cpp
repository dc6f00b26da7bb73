/*
 * Assembles the battle scene in code. Register has to run first: it declares the scene with Build
 * as its builder, the two arena templates that Build then instantiates, and the object that gives
 * background layers the camera positions. The campaign and the arena share AddLanes and
 * AddBattleCamera, so a change to lanes or lens reaches both. They differ in position, in the
 * arena flag passed to their components, and in the arena camera drawing to a texture.
 */
#include "stage/StageScene.h"

#include <memory>

#include "battle/BattleSceneContent.h"
#include "battle/CameraController.h"
#include "battle/SpawnArea.h"
#include "core/VornaString.h"
#include "platform/assets/Assets.h"
#include "platform/engine/FollowCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Render.h"
#include "stage/BackgroundEvent.h"

namespace stage_scene {

namespace {

class BattleCameraPosition : public IBattleCameraPosition {
 public:
  bool GetBattleCameraPosition(engine::Vector3& vPosition) const override {
    const CameraController* pCamera = CameraController::Instance();
    // Without a camera the answer is false and vPosition is left untouched, so callers have to
    // test the result before using it.
    if (!pCamera || !pCamera->GetTransform()) return false;
    vPosition = pCamera->GetTransform()->Position();
    return true;
  }
  bool GetArenaCameraPosition(engine::Vector3& vPosition) const override {
    const CameraController* pCamera = CameraController::ArenaInstance();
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

// The lanes of one battlefield under its root.
void AddLanes(SpawnArea* pArea) {
  engine::Transform* pRoot = pArea->GetTransform();
  // The indices follow kLaneY from 3.0 for the first lane down to -1.6 for the last. A value
  // inserted in that table shifts the lanes after it.
  pArea->m_FlyAreaTransform = Anchor("FlyArea", pRoot, kLaneY[0]);
  pArea->m_PetFlyAreaTransform = Anchor("PetFlyArea", pRoot, kLaneY[1]);
  pArea->m_TopAreaTransform = Anchor("TopArea", pRoot, kLaneY[2]);
  pArea->m_BetweenTopCenterAreaTransform = Anchor("BetweenTopCenterArea", pRoot, kLaneY[3]);
  pArea->m_CenterAreaTransform = Anchor("CenterArea", pRoot, kLaneY[4]);
  pArea->m_BetweenCenterBottomAreaTransform = Anchor("BetweenCenterBottomArea", pRoot, kLaneY[5]);
  pArea->m_BottomAreaTransform = Anchor("BottomArea", pRoot, kLaneY[6]);
  pArea->m_PetBottomAreaTransform = Anchor("PetBottomArea", pRoot, kLaneY[7]);
}

// A battle camera on the object: the follow camera with its rails and transitions.
CameraController* AddBattleCamera(engine::GameObject& cameraObject, bool bArena) {
  auto* pCamera = cameraObject.AddComponent<render::Camera>();
  auto* pLens = cameraObject.AddComponent<render::OrthographicLens>();
  // A minimum, not a fixed width: at 16 units across, a 9:16 portrait screen shows about 28.4
  // units of height, with some 17 of them below the camera's position.
  pLens->m_fMinimumWidth = kBattleViewWidth;
  pLens->m_fCentreY = kBattleViewCentreY;
  cameraObject.AddComponent<engine::FollowCamera2D>();
  cameraObject.AddComponent<engine::CameraRails>();
  cameraObject.AddComponent<engine::CameraTransitions>();
  auto* pController = cameraObject.AddComponent<CameraController>(bArena);
  pController->m_MainCamera = pCamera;
  pController->m_ActorTransform = engine::GameObject::Create("Actor", cameraObject.GetTransform())->GetTransform();
  pController->m_BackgroundActorTransform =
      engine::GameObject::Create("BackgroundActor", cameraObject.GetTransform())->GetTransform();
  return pController;
}

}  // namespace

void Build() {
  battle_scene::BuildDieEffects();
  AddLanes(engine::GameObject::Create("SpawnArea")->AddComponent<SpawnArea>());

  engine::GameObject* pCameraObject = engine::GameObject::Create("Main Camera");
  pCameraObject->GetTransform()->SetPosition({0, 0, -10});
  AddBattleCamera(*pCameraObject, false);

  for (const char* szTemplate : {kArenaFieldTemplate, kArenaCameraTemplate}) {
    // A template that does not load is skipped, and the campaign's field and camera stand without
    // it.
    if (const engine::Prefab* pTemplate = assets::Resources::LoadTemplate(szTemplate)) engine::Instantiate(*pTemplate);
  }
}

void Register() {
  // The names are listed as built-in assets here and get their builders below; Build loads them by
  // the same constants.
  for (const char* szTemplate : {kArenaFieldTemplate, kArenaCameraTemplate}) {
    assets::AssetRegistry::RegisterBuiltIn({szTemplate, assets::eAssetType::Template});
  }
  assets::AssetRegistry::RegisterTemplate(kArenaFieldTemplate, [](engine::GameObject& root) {
    root.GetTransform()->SetPosition({kArenaFieldX, 0, 0});
    AddLanes(root.AddComponent<SpawnArea>(true));
  });
  assets::AssetRegistry::RegisterTemplate(kArenaCameraTemplate, [](engine::GameObject& root) {
    // The centre is 90000 + 17.5 = 90017.5, measured from the same origin as the arena's lanes, so
    // moving kArenaFieldX moves both together.
    root.GetTransform()->SetPosition({kArenaViewCentreX, 0, -10});
    CameraController* pController = AddBattleCamera(root, true);
    pController->MAIN_CAMERA()->SetTargetTexture(
        std::make_shared<render::RenderTexture>(kArenaTextureWidth, kArenaTextureHeight, 24, "ArenaRenderTexture"));
  });
  assets::AssetRegistry::RegisterScene(VornaString::STAGE_SCENE, Build);
  BackgroundMoveEvent::BattleCamera::Register(std::make_unique<BattleCameraPosition>());
}

}  // namespace stage_scene
