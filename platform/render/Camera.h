#pragma once
// A camera draws the scene into its target texture or the screen, through the image effects on
// its object.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Render.h"
#include "platform/ui/RectTransform.h"

namespace render {

class Camera : public engine::Component {
 public:
  // Normalised to the screen, origin at the lower-left corner.
  ui::stRect Rect() const { return m_rect; }
  void SetRect(ui::stRect rect) { m_rect = rect; }

  // Null draws to the screen.
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_pTargetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> pTarget) { m_pTargetTexture = std::move(pTarget); }

  // The vertical view angle in degrees, for a camera that looks through a perspective lens (a
  // showcase's); the battle's orthographic cameras leave it alone.
  float FieldOfView() const { return m_fFieldOfView; }
  void SetFieldOfView(float fDegrees) { m_fFieldOfView = fDegrees; }

  // The size of one picture: the target texture's, else the viewport's share of the screen.
  int PixelWidth() const;
  int PixelHeight() const;

  // Draws one picture; false when the camera or its object is off.
  bool Render();
  // Every enabled camera of the world, in creation order.
  static void RenderAll();

 private:
  ui::stRect m_rect{0, 0, 1, 1};
  std::shared_ptr<RenderTexture> m_pTargetTexture;
  float m_fFieldOfView = 60.f;
};

}  // namespace render
