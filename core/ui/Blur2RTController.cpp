/*
 * Counts the shown backdrops of each layer and switches that layer's camera effects to match.
 * Controllers register by object name in a static map. A requester being enabled finds its
 * controller there, puts the blur texture on its image's material and raises the count; being
 * disabled, it lowers the count again. Changes of count or mode end in ApplyState, which works out
 * the effects from both.
 */
#include "core/ui/Blur2RTController.h"

#include "platform/engine/GameObject.h"

std::map<eUIType, engine::Handle<Blur2RTController>> Blur2RTController::s_dicController;
const engine::ResetHook Blur2RTController::s_resetHook{[] { s_dicController.clear(); }};

Blur2RTController* Blur2RTController::GetInstance(eUIType type) {
  const auto it = s_dicController.find(type);
  return it == s_dicController.end() ? nullptr : it->second.Get();
}

void Blur2RTController::Awake() {
  eUIType type = eUIType::None;
  // An object name that is no layer type leaves the controller unregistered, and a later
  // controller of the same name replaces the earlier one.
  if (TryParseUIType(SelfObject()->Name(), type)) s_dicController[type] = this;
  ApplyState();
}

std::shared_ptr<render::RenderTexture> Blur2RTController::GetRenderTexture() const {
  const Blur2RT* pBlur = m_BlurHandler.Get();
  return pBlur ? pBlur->renderTexture : nullptr;
}

void Blur2RTController::IncreaseEnableReference() {
  ++m_nReference;
  ApplyState();
}

void Blur2RTController::DecreaseEnableReference() {
  if (m_nReference > 0) --m_nReference;
  ApplyState();
}

void Blur2RTController::SetMode(bool bLow) {
  m_bLow = bLow;
  if (BrightnessEffect* pBrightness = m_BrightnessHandler.Get()) pBrightness->SetMode(bLow);
  ApplyState();
}

void Blur2RTController::ApplyState() {
  Blur2RT* pBlur = m_BlurHandler.Get();
  if (!pBlur) return;
  BrightnessEffect* pBrightness = m_BrightnessHandler.Get();

  if (m_nReference <= 0) {
    pBlur->SetEnabled(false);
    if (pBrightness) pBrightness->SetEnabled(false);
    return;
  }

  pBlur->SetEnabled(!m_bLow);
  // Cleared on every change, so a newly shown backdrop never shows an old picture.
  if (pBlur->renderTexture) {
    // Clearing works on the active target, so the previous one is remembered and put back
    // afterwards.
    std::shared_ptr<render::RenderTexture> pPrevious = render::Graphics::ActiveTarget();
    render::Graphics::SetActiveTarget(pBlur->renderTexture);
    render::Graphics::ClearActiveTarget(true, true, {0, 0, 0, 0});
    render::Graphics::SetActiveTarget(std::move(pPrevious));
  }
  if (pBrightness) pBrightness->SetEnabled(true);
}

void Blur2RTRequester::OnEnable() {
  Blur2RTController* pController = Blur2RTController::GetInstance(m_BlurPriority);
  if (!pController) return;
  std::shared_ptr<render::RenderTexture> pTexture = pController->GetRenderTexture();
  if (!pTexture) return;
  if (!m_Image) m_Image = SelfObject()->GetComponent<ui::Image>();
  ui::Image* pImage = m_Image.Get();
  if (!pImage) return;
  const std::shared_ptr<render::Material>& pMaterial = pImage->GetMaterial();
  if (!pMaterial) return;

  pMaterial->SetTexture("_MainTex", std::move(pTexture));
  // Recorded only once every check has passed, so a show that stopped early gives nothing back on
  // hiding.
  m_RaisedController = pController;
  pController->IncreaseEnableReference();
}

void Blur2RTRequester::OnDisable() {
  Blur2RTController* pController = m_RaisedController.Get();
  m_RaisedController.Reset();
  if (pController) pController->DecreaseEnableReference();
}
