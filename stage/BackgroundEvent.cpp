#include "stage/BackgroundEvent.h"

#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"

float BackgroundEvent::GAP() {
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
  if (_CameraPosition(vCamera)) m_cameraPrevPosition = vCamera;
  m_BackPosition = GetTransform()->Position();
}

void BackgroundMoveEvent::LateUpdate() {
  if (!m_bUpdate) return;
  engine::Vector3 vCamera;
  if (!_CameraPosition(vCamera)) return;
  engine::Transform* pTransform = GetTransform();
  engine::Vector3 vPosition = pTransform->Position();
  vPosition.x = m_BackPosition.x + (vCamera.x - m_cameraPrevPosition.x) * m_MoveOffsetPer;
  pTransform->SetPosition(vPosition);
}
