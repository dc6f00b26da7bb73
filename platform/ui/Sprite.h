#pragma once
// A sprite as the screens use it: a named image of a size. Nothing is drawn headless.

#include <string>

namespace ui {

struct Sprite {
  std::string m_strName;
  float m_fWidth = 0;
  float m_fHeight = 0;
};

}  // namespace ui
