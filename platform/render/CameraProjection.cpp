/*
 * Converts between world and viewport coordinates for an orthographic camera, from its position,
 * its picture's aspect and its optional lens. Both conversions build the same view, so they undo
 * each other.
 */
#include "platform/render/CameraProjection.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace render {

namespace {

// A value a lens was given that cannot be used: not a number, or not above zero.
bool Usable(float fValue) { return std::isfinite(fValue) && fValue > 0; }

// m_fCentreY is the viewport height at which the camera's position appears: 0.25 puts it a quarter
// of the way up.
struct stView {
  engine::Vector3 m_vCentre;
  engine::Vector2 m_vHalf;
  float m_fCentreY = 0.5f;
};

float AspectOf(const Camera& camera) {
  const int nWidth = camera.PixelWidth();
  const int nHeight = camera.PixelHeight();
  // An empty picture counts as square, which avoids a division by zero.
  return nWidth > 0 && nHeight > 0 ? static_cast<float>(nWidth) / static_cast<float>(nHeight) : 1.f;
}

stView ViewOf(const Camera& camera) {
  const OrthographicLens* pLens = camera.GetComponent<OrthographicLens>();
  const engine::Transform* pTransform = camera.GetTransform();
  const float fCentreY = pLens && std::isfinite(pLens->m_fCentreY) ? pLens->m_fCentreY : 0.5f;
  return {pTransform ? pTransform->Position() : engine::Vector3{}, ViewHalfExtents(camera), fCentreY};
}

}  // namespace

// Raises the half height until the minimum width fits. With size 5 and minimum width 20, aspect
// 1.5 gives 20 / 3 = 6.67, while aspect 2.5 gives 4 and the size stays 5.
float OrthographicLens::HalfHeight(float fAspect) const {
  const float fSize = Usable(m_fOrthographicSize) ? m_fOrthographicSize : kDefaultSize;
  if (!Usable(m_fMinimumWidth) || !Usable(fAspect)) return fSize;
  return std::max(fSize, m_fMinimumWidth / (2 * fAspect));
}

engine::Vector2 ViewHalfExtents(const Camera& camera) {
  const float fAspect = AspectOf(camera);
  const OrthographicLens* pLens = camera.GetComponent<OrthographicLens>();
  const float fHalfHeight = pLens ? pLens->HalfHeight(fAspect) : OrthographicLens::kDefaultSize;
  return {fHalfHeight * fAspect, fHalfHeight};
}

// With the centre at x 10 and a half width of 8, world x 14 gives 4 / 16 + 0.5 = 0.75. The
// result's z is the offset from the camera along world z; its rotation plays no part.
engine::Vector3 WorldToViewportPoint(const Camera& camera, engine::Vector3 vWorld) {
  const stView view = ViewOf(camera);
  return {(vWorld.x - view.m_vCentre.x) / (2 * view.m_vHalf.x) + 0.5f,
          (vWorld.y - view.m_vCentre.y) / (2 * view.m_vHalf.y) + view.m_fCentreY, vWorld.z - view.m_vCentre.z};
}

// Runs the same sums backwards: viewport x 0.75 gives 10 + 0.25 * 2 * 8 = 14.
engine::Vector3 ViewportToWorldPoint(const Camera& camera, engine::Vector3 vViewport) {
  const stView view = ViewOf(camera);
  return {view.m_vCentre.x + (vViewport.x - 0.5f) * 2 * view.m_vHalf.x,
          view.m_vCentre.y + (vViewport.y - view.m_fCentreY) * 2 * view.m_vHalf.y, view.m_vCentre.z + vViewport.z};
}

}  // namespace render
