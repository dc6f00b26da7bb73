/*
 * Lays a row of pooled background tiles with parallax layers, keeps the row going by moving its
 * first tile to the end, and returns everything to the pool. The tile list must stay in
 * left-to-right order, since recycling looks only at its two ends. Layers stand still until
 * StartBackgroundLayers anchors them and switches them on; after that each LateUpdate places them
 * from the camera's distance to that anchor.
 */
#include "stage/BackgroundEvent.h"

#include <algorithm>

#include "core/GameObjectPoolManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Renderers.h"

namespace {

constexpr float kCullingScale = 1.5f;

// Whether the rectangle (centre, size) meets the camera's view.
bool MeetsView(const render::Camera& camera, engine::Vector3 vCentre, engine::Vector2 vSize) {
  // Two opposite corners are projected into viewport space, where the visible area runs from 0 to
  // 1 on both axes. A rectangle from x -0.4 to 0.1 still counts as in view, as does one that only
  // touches an edge.
  const engine::Vector3 vMin =
      render::WorldToViewportPoint(camera, {vCentre.x - vSize.x * 0.5f, vCentre.y - vSize.y * 0.5f, vCentre.z});
  const engine::Vector3 vMax =
      render::WorldToViewportPoint(camera, {vCentre.x + vSize.x * 0.5f, vCentre.y + vSize.y * 0.5f, vCentre.z});
  return vMax.x >= 0 && vMin.x <= 1 && vMax.y >= 0 && vMin.y <= 1;
}

}  // namespace

void RecycleBackgroundTile(std::vector<engine::Handle<engine::GameObject>>& listTile, const render::Camera* pCamera) {
  if (listTile.empty()) return;
  engine::GameObject* pFirst = listTile.front().Get();
  engine::GameObject* pLast = listTile.back().Get();
  if (!pFirst || !pLast) return;
  BackgroundEvent* pFirstEvent = pFirst->GetComponent<BackgroundEvent>();
  const engine::GameObject* pCulling = pFirstEvent ? pFirstEvent->CULLING_CHECK_OBJECT() : nullptr;
  const render::SpriteRenderer* pRenderer =
      pCulling ? pCulling->GetComponentInChildren<render::SpriteRenderer>(true) : nullptr;
  if (pRenderer && pCamera) {
    const engine::Vector3 vScale = pRenderer->GetTransform()->LossyScale();
    // The enlarged size delays recycling until the tile is well outside: a sprite 10 wide at scale
    // 2 is tested as 30 wide, which adds 5 units on each side.
    const engine::Vector2 vSize{pRenderer->Size().x * vScale.x * kCullingScale,
                                pRenderer->Size().y * vScale.y * kCullingScale};
    if (MeetsView(*pCamera, pRenderer->GetTransform()->Position(), vSize)) return;
  }
  BackgroundEvent* pLastEvent = pLast->GetComponent<BackgroundEvent>();
  const engine::Vector3 vLast = pLast->GetTransform()->Position();
  const float fGap = pLastEvent ? pLastEvent->GAP() : 0;
  // With tiles at 0, 20 and 40 and a gap of 20, the first one lands at 60.
  pFirst->GetTransform()->SetPosition({vLast.x + fGap, vLast.y, vLast.z});
  // The list follows the move, so the next tile in the row becomes the one tested on the next
  // call. At most one tile moves per call.
  std::rotate(listTile.begin(), listTile.begin() + 1, listTile.end());
}

void LayBackground(engine::Prefab& tile, float fX, int nTiles,
                   std::vector<engine::Handle<engine::GameObject>>& listTile,
                   std::vector<engine::Handle<engine::GameObject>>& listLayer) {
  if (!GameObjectPoolManager::HasInstance()) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  pPool->AddPrefabData(&tile, nTiles);
  // fX advances with the tiles, so the start is kept for the layers.
  const float fStart = fX;
  std::vector<engine::Prefab*> listLayerTemplate;
  for (int i = 0; i < nTiles; ++i) {
    engine::GameObject* pObject = pPool->GetPoolData(&tile, true);
    // A tile the pool cannot give is skipped without advancing fX, so the row gets shorter but has
    // no hole.
    if (!pObject) continue;
    pObject->GetTransform()->SetPosition({fX, 0, 0});
    // Read before the tile joins the list. If the caller's list already holds tiles, no tile
    // counts as first and no layers are laid.
    const bool bFirst = listTile.empty();
    listTile.emplace_back(pObject);
    BackgroundEvent* pEvent = pObject->GetComponent<BackgroundEvent>();
    if (bFirst && pEvent) listLayerTemplate = pEvent->ARR_PREFAB_BACK_GROUND();
    fX += pEvent ? pEvent->GAP() : 0;
  }
  for (engine::Prefab* pLayerTemplate : listLayerTemplate) {
    if (!pLayerTemplate) continue;
    pPool->AddPrefabData(pLayerTemplate, 1);
    engine::GameObject* pLayer = pPool->GetPoolData(pLayerTemplate, true);
    if (!pLayer) continue;
    pLayer->GetTransform()->SetPosition({fStart, 0, 0});
    listLayer.emplace_back(pLayer);
  }
}

void ReleaseBackground(std::vector<engine::Handle<engine::GameObject>>& listTile,
                       std::vector<engine::Handle<engine::GameObject>>& listLayer) {
  GameObjectPoolManager* pPool = GameObjectPoolManager::HasInstance() ? GameObjectPoolManager::Instance() : nullptr;
  for (auto* pList : {&listTile, &listLayer}) {
    for (const auto& tile : *pList) {
      if (tile && pPool) pPool->ReleasePoolData(tile.Get());
    }
    // The lists are emptied even when there is no pool to take the objects back.
    pList->clear();
  }
}

void StartBackgroundLayers(const std::vector<engine::Handle<engine::GameObject>>& listLayer) {
  for (const auto& layer : listLayer) {
    if (BackgroundMoveEvent* pMove = layer ? layer->GetComponent<BackgroundMoveEvent>() : nullptr) {
      // Anchoring comes before switching on; otherwise the first move would be measured from an
      // old anchor and the layer would jump.
      pMove->Reset();
      pMove->UPDATE_MOVE_EVENT(true);
    }
  }
}

float BackgroundEvent::GAP() {
  // The width is kept once it is positive, so a later change of scale is not picked up.
  if (m_Gap > 0) return m_Gap;
  engine::GameObject* pCulling = m_CullingCheckObject.Get();
  if (!pCulling) return 0;
  const render::SpriteRenderer* pSprite = pCulling->GetComponentInChildren<render::SpriteRenderer>(true);
  if (!pSprite) return 0;
  m_Gap = pSprite->Size().x * pCulling->GetTransform()->LossyScale().x;
  return m_Gap;
}

bool BackgroundMoveEvent::_CameraPosition(engine::Vector3& vPosition) const {
  const IBattleCameraPosition* pCamera = BattleCamera::Get();
  if (!pCamera) return false;
  return m_bArenaCamera ? pCamera->GetArenaCameraPosition(vPosition) : pCamera->GetBattleCameraPosition(vPosition);
}

void BackgroundMoveEvent::Reset() {
  engine::Vector3 vCamera;
  // Without a camera the previous camera anchor stays, while the layer's own position is still
  // taken anew.
  if (_CameraPosition(vCamera)) m_cameraPrevPosition = vCamera;
  m_BackPosition = GetTransform()->Position();
}

void BackgroundMoveEvent::LateUpdate() {
  if (!m_bUpdate) return;
  engine::Vector3 vCamera;
  if (!_CameraPosition(vCamera)) return;
  engine::Transform* pTransform = GetTransform();
  engine::Vector3 vPosition = pTransform->Position();
  // Computed from the anchors rather than added frame by frame, so rounding errors do not build
  // up. At the default 0.9, a camera 10 units past its anchor puts the layer 9 units past its own.
  // Only x changes.
  vPosition.x = m_BackPosition.x + (vCamera.x - m_cameraPrevPosition.x) * m_MoveOffsetPer;
  pTransform->SetPosition(vPosition);
}
