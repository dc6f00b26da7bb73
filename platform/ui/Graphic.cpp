/*
 * Holds the graphic code that needs calculation: limiting an image's fill and estimating a label's
 * width from its decoded characters.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Utf8.h"

namespace ui {

void Image::SetFillAmount(float fAmount) {
  // NaN would pass through clamp unchanged, so it is ignored and the previous fill stays.
  if (!std::isnan(fAmount)) m_fFillAmount = std::clamp(fAmount, 0.f, 1.f);
}

namespace {

bool IsFullWidth(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

float Label::PreferredWidth() const {
  float fWidest = 0;
  float fLine = 0;
  for (const char32_t c : text::Utf8Decode(m_strText)) {
    if (c == U'\n') {
      fWidest = std::max(fWidest, fLine);
      fLine = 0;
      continue;
    }
    fLine += IsFullWidth(c) ? m_fFontSize : m_fFontSize * 0.5f;
  }
  // The last line has no break to record it, so it is compared here. At font size 24, "ab\nc"
  // gives lines of 24 and 12, hence 24.
  return std::max(fWidest, fLine);
}

}  // namespace ui
