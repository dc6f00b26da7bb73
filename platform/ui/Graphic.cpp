#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace ui {

void Image::SetFillAmount(float fAmount) {
  if (!std::isnan(fAmount)) m_fFillAmount = std::clamp(fAmount, 0.f, 1.f);
}

}  // namespace ui
