/*
 * Fits a camera or a canvas to the device's safe area whenever the component is enabled, turning
 * the area's pixels into fractions of the screen size. The mode picks the target, and a missing
 * target is left alone.
 */
#include "core/ui/SafeAreaController.h"

#include "platform/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

render::Camera* SafeAreaController::UI_CAMERA() {
  if (!m_Camera) m_Camera = GetGameObject()->GetComponentInChildren<render::Camera>();
  return m_Camera.Get();
}

void SafeAreaController::OnEnable() {
  device::IDevice& device = platform::Services::Device();
  const int nWidth = device.ScreenWidth();
  const int nHeight = device.ScreenHeight();
  // A screen without a size (not laid out yet) has no area to fit into.
  if (nWidth <= 0 || nHeight <= 0) return;
  const float fWidth = static_cast<float>(nWidth);
  const float fHeight = static_cast<float>(nHeight);
  const device::stPixelRect safeArea = device.SafeArea();

  switch (m_ModeSelect) {
    case eSafeAreaModeSelect::CAMERA: {
      render::Camera* pCamera = UI_CAMERA();
      if (!pCamera) return;
      // Takes a corner and a size: on a 1000x2000 screen, an area of 1000x1800 at (0, 100) gives
      // {0, 0.05, 1, 0.9}.
      pCamera->SetRect(
          {safeArea.m_fX / fWidth, safeArea.m_fY / fHeight, safeArea.m_fWidth / fWidth, safeArea.m_fHeight / fHeight});
      return;
    }
    case eSafeAreaModeSelect::CANVAS: {
      auto* pRect = GetGameObject()->GetComponent<ui::RectTransform>();
      if (!pRect) return;
      // Anchors are two opposite corners, so the same area gives a minimum of (0, 0.05) and a
      // maximum of (1, 0.95).
      pRect->SetAnchorMin({safeArea.m_fX / fWidth, safeArea.m_fY / fHeight});
      pRect->SetAnchorMax(
          {(safeArea.m_fX + safeArea.m_fWidth) / fWidth, (safeArea.m_fY + safeArea.m_fHeight) / fHeight});
      return;
    }
  }
}
