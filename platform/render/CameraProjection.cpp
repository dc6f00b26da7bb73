#include "platform/render/CameraProjection.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace render {

namespace {

struct stView {
  engine::Vector3 m_vCentre;
  float m_fHalfWidth = 0;
  float m_fHalfHeight = 0;
};

stView ViewOf(const Camera& camera) {
  const OrthographicLens* pLens = camera.GetComponent<OrthographicLens>();
  const float fSize =
      pLens && pLens->m_fOrthographicSize > 0 ? pLens->m_fOrthographicSize : OrthographicLens::kDefaultSize;
  const int nWidth = camera.PixelWidth();
  const int nHeight = camera.PixelHeight();
  // A camera with no pixels (no screen yet) is taken as square.
  const float fAspect = nWidth > 0 && nHeight > 0 ? static_cast<float>(nWidth) / static_cast<float>(nHeight) : 1.f;
  const engine::Transform* pTransform = camera.GetTransform();
  return {pTransform ? pTransform->Position() : engine::Vector3{}, fSize * fAspect, fSize};
}

}  // namespace

engine::Vector3 WorldToViewportPoint(const Camera& camera, engine::Vector3 vWorld) {
  const stView view = ViewOf(camera);
  return {(vWorld.x - view.m_vCentre.x) / (2 * view.m_fHalfWidth) + 0.5f,
          (vWorld.y - view.m_vCentre.y) / (2 * view.m_fHalfHeight) + 0.5f, vWorld.z - view.m_vCentre.z};
}

engine::Vector3 ViewportToWorldPoint(const Camera& camera, engine::Vector3 vViewport) {
  const stView view = ViewOf(camera);
  return {view.m_vCentre.x + (vViewport.x - 0.5f) * 2 * view.m_fHalfWidth,
          view.m_vCentre.y + (vViewport.y - 0.5f) * 2 * view.m_fHalfHeight, view.m_vCentre.z + vViewport.z};
}

}  // namespace render
