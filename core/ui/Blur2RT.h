#pragma once
// The two image effects of a layer camera behind popups: a blur that draws the camera's picture,
// softened, into a texture the backdrops show, and a brightness and contrast pass on the camera.

#include <memory>

#include "platform/render/Render.h"

enum class eBlurType : int {
  StandardGauss = 0,
  SgxGauss = 1,
};

class Blur2RT : public render::ImageEffect {
 public:
  // The spread of every pass; a shader parameter of the blur shader.
  static constexpr const char* kParameterName = "_Parameter";

  // Receives the blurred picture; the camera's own output is left alone. Set in the template.
  std::shared_ptr<render::RenderTexture> renderTexture;
  bool renderTextureOnly = true;

  int downsample = 1;
  float blurSize = 3.0f;
  int blurIterations = 2;
  eBlurType blurType = eBlurType::StandardGauss;
  std::shared_ptr<render::Shader> blurShader;

  void OnRenderImage(render::RenderTexture& source, render::RenderTexture& destination) override;

 protected:
  void Start() override;

 private:
  std::shared_ptr<render::Material> m_pBlurMaterial;
};

class BrightnessEffect : public render::ImageEffect {
 public:
  float _Brightness = 1;
  float _Contrast = 1;
  // Used in place of _Brightness in low mode.
  float _LowBrightness = 0.4f;
  bool m_bLow = false;

  // Set in the template; without it the picture passes unchanged.
  std::shared_ptr<render::Shader> m_Shader;

  void SetMode(bool bLow) { m_bLow = bLow; }
  void SetBrightness(float fBrightness) { _Brightness = fBrightness; }
  void SetContrast(float fContrast) { _Contrast = fContrast; }

  static int BRIGHTNESS_ID();
  static int CONTRAST_ID();

  const std::shared_ptr<render::Material>& MATERIAL();

  void OnRenderImage(render::RenderTexture& source, render::RenderTexture& destination) override;

 private:
  static int m_nBrightnessID;
  static int m_nContrastID;
  std::shared_ptr<render::Material> m_pMaterial;
};
