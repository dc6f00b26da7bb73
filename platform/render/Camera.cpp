/*
 * Sizes a camera's picture and draws it, either straight into the output or through a chain of
 * image effects. With effects, the scene goes into a temporary texture, and each effect reads the
 * previous result and writes the next, the last one into the output.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Screen.h"

namespace render {

// Half of a 1921-pixel screen is 960.5, which rounds to 961. A negative or NaN product fails the
// comparison and gives 0.
int Camera::PixelWidth() const {
  if (m_pTargetTexture) return m_pTargetTexture->Width();
  const float fWidth = std::round(m_rect.m_fWidth * static_cast<float>(ui::Screen::Width()));
  return fWidth > 0 ? static_cast<int>(fWidth) : 0;
}

int Camera::PixelHeight() const {
  if (m_pTargetTexture) return m_pTargetTexture->Height();
  const float fHeight = std::round(m_rect.m_fHeight * static_cast<float>(ui::Screen::Height()));
  return fHeight > 0 ? static_cast<int>(fHeight) : 0;
}

bool Camera::Render() {
  if (!IsActiveAndEnabled()) return false;
  RenderTexture& output = m_pTargetTexture ? *m_pTargetTexture : Graphics::ScreenTarget();

  std::vector<ImageEffect*> listEffects;
  GetGameObject()->GetComponents(listEffects);
  // Effects switched off are removed first, so that the last one left is the one writing to the
  // output.
  std::erase_if(listEffects, [](const ImageEffect* p) { return !p->IsActiveAndEnabled(); });
  if (listEffects.empty()) {
    Graphics::Backend().RenderScene(*this, output);
    return true;
  }

  const int nWidth = PixelWidth();
  const int nHeight = PixelHeight();
  std::shared_ptr<RenderTexture> pSource = Graphics::GetTemporary(nWidth, nHeight, 24);
  Graphics::Backend().RenderScene(*this, *pSource);
  for (size_t i = 0; i < listEffects.size(); ++i) {
    const bool bLast = i + 1 == listEffects.size();
    std::shared_ptr<RenderTexture> pDestination = bLast ? nullptr : Graphics::GetTemporary(nWidth, nHeight, 0);
    listEffects[i]->OnRenderImage(*pSource, pDestination ? *pDestination : output);
    // Released only after the effect has read it. With two effects, the first writes a new
    // temporary that becomes the second's source; after the last, pSource is null.
    Graphics::ReleaseTemporary(pSource);
    pSource = std::move(pDestination);
  }
  return true;
}

void Camera::RenderAll() {
  std::vector<Camera*> listCameras;
  engine::World().ForEachObject([&](const engine::Object& object) {
    if (const auto* pObject = dynamic_cast<const engine::GameObject*>(&object)) pObject->GetComponents(listCameras);
  });
  // Drawing starts only after the walk over the world's objects has finished.
  for (Camera* pCamera : listCameras) pCamera->Render();
}

}  // namespace render
