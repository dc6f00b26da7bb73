#pragma once
// A sprite drawn on its object: only its size (world units at scale 1) matters headless, which
// is what the layout code measures and the view checks use.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace render {

class SpriteRenderer : public engine::Component {
 public:
  engine::Vector2 Size() const { return m_vSize; }
  void SetSize(engine::Vector2 vSize) { m_vSize = vSize; }

 private:
  engine::Vector2 m_vSize;
};

}  // namespace render
