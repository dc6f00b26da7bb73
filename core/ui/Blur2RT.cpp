/*
 * Runs two camera image effects on materials built on demand from their shaders. The blur shrinks
 * the source into a temporary target, alternates two passes between temporaries and copies the
 * result into its own texture, so the destination is not written. The brightness effect does write
 * the destination, through its material or as a plain copy.
 */
#include "core/ui/Blur2RT.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"

namespace {

// Past this the picture is a single pixel anyway, and the shift would overflow.
constexpr int kMaxDownsample = 16;

}  // namespace

int BrightnessEffect::m_nBrightnessID = 0;
int BrightnessEffect::m_nContrastID = 0;

void Blur2RT::Start() {
  if (!blurShader || !blurShader->IsSupported()) SetEnabled(false);
}

void Blur2RT::OnRenderImage(render::RenderTexture& source, render::RenderTexture& /*destination*/) {
  if (!renderTexture) return;
  if (!blurShader) return;
  if (!m_pBlurMaterial || m_pBlurMaterial->GetShader() != blurShader)
    m_pBlurMaterial = std::make_shared<render::Material>(blurShader);
  render::Material& material = *m_pBlurMaterial;

  // With downsample 1 and blurSize 3 the factor is 0.5, so the spread is 1.5 and a 1280x720 source
  // shrinks to 640x360. The lower clamp matters too, as a shift by a negative count is undefined.
  const int nDownsample = std::clamp(downsample, 0, kMaxDownsample);
  const float fWidthMod = 1.0f / static_cast<float>(1 << nDownsample);
  const float fSpread = blurSize * fWidthMod;
  const int nParameterId = render::Shader::PropertyToID(kParameterName);

  material.SetVector(nParameterId, {fSpread, -fSpread, 0, 0});
  source.SetFilterMode(render::eFilterMode::Bilinear);
  const int nWidth = source.Width() >> nDownsample;
  const int nHeight = source.Height() >> nDownsample;

  std::shared_ptr<render::RenderTexture> pCurrent = render::Graphics::GetTemporary(nWidth, nHeight, 0);
  pCurrent->SetFilterMode(render::eFilterMode::Bilinear);
  render::Graphics::Blit(source, pCurrent.get(), &material, 0);

  // Pass 0 did the shrinking; each round then runs passes 1 and 2 for StandardGauss, or 3 and 4
  // for the other type.
  const int nPassOffset = blurType == eBlurType::StandardGauss ? 0 : 2;
  for (int i = 0; i < blurIterations; ++i) {
    const float fIteration = static_cast<float>(i);
    // The spread grows by one each round: 1.5, then 2.5 with the default settings.
    material.SetVector(nParameterId, {fSpread + fIteration, -fSpread - fIteration, 0, 0});
    for (const int nPass : {1 + nPassOffset, 2 + nPassOffset}) {
      std::shared_ptr<render::RenderTexture> pNext = render::Graphics::GetTemporary(nWidth, nHeight, 0);
      pNext->SetFilterMode(render::eFilterMode::Bilinear);
      render::Graphics::Blit(*pCurrent, pNext.get(), &material, nPass);
      // Released only after the blit has read it; the new picture then takes its place, so the
      // loop holds two temporaries at most.
      render::Graphics::ReleaseTemporary(pCurrent);
      pCurrent = std::move(pNext);
    }
  }

  render::Graphics::Blit(*pCurrent, renderTexture.get());
  render::Graphics::ReleaseTemporary(pCurrent);
}

int BrightnessEffect::BRIGHTNESS_ID() {
  if (m_nBrightnessID == 0) m_nBrightnessID = render::Shader::PropertyToID("_Brightness");
  return m_nBrightnessID;
}

int BrightnessEffect::CONTRAST_ID() {
  if (m_nContrastID == 0) m_nContrastID = render::Shader::PropertyToID("_Contrast");
  return m_nContrastID;
}

// Null only while no shader has been set: clearing m_Shader later keeps the last material in use.
const std::shared_ptr<render::Material>& BrightnessEffect::MATERIAL() {
  if (m_Shader && (!m_pMaterial || m_pMaterial->GetShader() != m_Shader))
    m_pMaterial = std::make_shared<render::Material>(m_Shader);
  return m_pMaterial;
}

void BrightnessEffect::OnRenderImage(render::RenderTexture& source, render::RenderTexture& destination) {
  const std::shared_ptr<render::Material>& pMaterial = MATERIAL();
  if (!pMaterial) {
    // A missing shader must not black out the layer: the picture goes through as it is.
    render::Graphics::Blit(source, &destination);
    return;
  }
  pMaterial->SetFloat(BRIGHTNESS_ID(), m_bLow ? _LowBrightness : _Brightness);
  pMaterial->SetFloat(CONTRAST_ID(), _Contrast);
  render::Graphics::Blit(source, &destination, pMaterial.get());
}
