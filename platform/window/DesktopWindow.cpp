#include "platform/window/DesktopWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/device/Files.h"
#include "platform/engine/Log.h"
#include "platform/text/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace window {

namespace {

// More cached text pictures than this are dropped all at once; a frame makes them again.
constexpr size_t kMaxCachedTexts = 1024;
constexpr int kMinFontPixels = 4;
constexpr int kMaxFontPixels = 200;
constexpr SDL_Color kWhite{255, 255, 255, 255};
// Window pixels one notch of the wheel scrolls, and a press's move that starts a drag without an
// event system to say.
constexpr float kWheelPixels = 60;
constexpr int kDragThreshold = 10;
// Changed areas repainted one by one; more are repainted as one box around them all.
constexpr size_t kMaxDirtyAreas = 8;

Uint8 ToByte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); }

SDL_FRect ToSdl(const ui::stRect& rect) { return {rect.m_fX, rect.m_fY, rect.m_fWidth, rect.m_fHeight}; }

// The software renderer places a copy or a fill at the whole pixels its float box truncates to; a
// cut-down text picture lands on the same pixels when its offset is added after that cut.
float WholePixel(float f) { return static_cast<float>(static_cast<int>(f)); }

}  // namespace

class Painter {
 public:
  Painter(SDL_Renderer* pRenderer, std::string strFontPath)
      : m_pRenderer(pRenderer), m_strFontPath(std::move(strFontPath)) {}
  ~Painter() {
    for (auto& [key, text] : m_dicTexts)
      if (text.m_pTexture) SDL_DestroyTexture(text.m_pTexture);
    for (auto& [nSize, pFont] : m_dicFonts) TTF_CloseFont(pFont);
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Opens the font once, so a missing or broken file is known before the first frame.
  bool CheckFont(std::string& strError) {
    if (!device::Exists(m_strFontPath)) {
      strError = "the font " + m_strFontPath + " is missing (Debian package fonts-dejavu-core)";
      return false;
    }
    if (!Font(16)) {
      strError = "the font " + m_strFontPath + " cannot be opened: " + TTF_GetError();
      return false;
    }
    return true;
  }

  // A target that keeps its picture between paints repaints only where the list changed; one
  // that does not (a window's buffers after a present) is painted whole each time.
  void SetKeepsPicture(bool bKeeps) {
    m_bKeepsPicture = bKeeps;
    Forget();
  }
  // The picture on the target is no longer the last one painted (a new window surface).
  void Forget() { m_listLast.clear(); }

  void Paint(const UiDrawList& list) {
    int nWidth = 0;
    int nHeight = 0;
    if (SDL_GetRendererOutputSize(m_pRenderer, &nWidth, &nHeight) != 0) nWidth = nHeight = 0;
    const std::vector<stDrawItem>& listItems = list.Items();
    const bool bWhole = !m_bKeepsPicture || m_listLast.empty() || listItems.size() != m_listLast.size() ||
                        nWidth != m_nLastWidth || nHeight != m_nLastHeight;
    // Where each item puts pixels; an item as it was last time put them where it did then.
    m_listBounds.resize(listItems.size());
    m_listDirty.clear();
    for (size_t i = 0; i < listItems.size(); ++i) {
      if (!bWhole && SameLook(listItems[i], m_listLast[i])) {
        m_listBounds[i] = m_listLastBounds[i];
        continue;
      }
      m_listBounds[i] = Measure(listItems[i]);
      if (!bWhole) {
        AddDirty(m_listLastBounds[i]);
        AddDirty(m_listBounds[i]);
      }
    }
    const SDL_Rect window{0, 0, nWidth, nHeight};
    if (bWhole) {
      SDL_SetRenderDrawBlendMode(m_pRenderer, SDL_BLENDMODE_NONE);
      SDL_RenderSetClipRect(m_pRenderer, nullptr);
      SDL_SetRenderDrawColor(m_pRenderer, 30, 32, 38, 255);
      SDL_RenderClear(m_pRenderer);
      PaintItems(listItems, window);
    } else {
      for (const SDL_Rect& dirty : m_listDirty) {
        SDL_Rect area;
        if (!SDL_IntersectRect(&dirty, &window, &area)) continue;
        SDL_SetRenderDrawBlendMode(m_pRenderer, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(m_pRenderer, &area);
        SDL_SetRenderDrawColor(m_pRenderer, 30, 32, 38, 255);
        SDL_RenderFillRect(m_pRenderer, &area);
        PaintItems(listItems, area);
      }
    }
    SDL_RenderSetClipRect(m_pRenderer, nullptr);
    m_listLast = listItems;
    std::swap(m_listLastBounds, m_listBounds);
    m_nLastWidth = nWidth;
    m_nLastHeight = nHeight;
  }

 private:
  // Everything of an item that shows; what the pointer hits does not.
  static bool SameLook(const stDrawItem& a, const stDrawItem& b) {
    return a.m_eKind == b.m_eKind && a.m_rect == b.m_rect && a.m_color == b.m_color && a.m_strText == b.m_strText &&
           a.m_strGlyph == b.m_strGlyph && a.m_fFontPixels == b.m_fFontPixels && a.m_eAlign == b.m_eAlign &&
           a.m_bClipped == b.m_bClipped && (!a.m_bClipped || a.m_clip == b.m_clip) && a.m_bOutline == b.m_bOutline &&
           a.m_bEditText == b.m_bEditText && a.m_nCaret == b.m_nCaret;
  }

  // The pixel box an item's clip leaves it, as the renderer is given it.
  static SDL_Rect ClipOf(const stDrawItem& item) {
    return {static_cast<int>(std::floor(item.m_clip.m_fX)), static_cast<int>(std::floor(item.m_clip.m_fY)),
            static_cast<int>(std::ceil(item.m_clip.m_fWidth)), static_cast<int>(std::ceil(item.m_clip.m_fHeight))};
  }

  // The items whose pixels reach into the area, each inside its clip and the area.
  void PaintItems(const std::vector<stDrawItem>& listItems, const SDL_Rect& area) {
    for (size_t i = 0; i < listItems.size(); ++i) {
      const stDrawItem& item = listItems[i];
      SDL_Rect clip = area;
      if (!SDL_IntersectRect(&m_listBounds[i], &area, &clip)) continue;
      clip = area;
      if (item.m_bClipped) {
        const SDL_Rect own = ClipOf(item);
        if (own.w <= 0 || own.h <= 0 || !SDL_IntersectRect(&own, &area, &clip)) continue;
      }
      SDL_RenderSetClipRect(m_pRenderer, &clip);
      PaintItem(item);
    }
  }

  // Where the item would put pixels, without drawing; empty when it puts none.
  SDL_Rect Measure(const stDrawItem& item) {
    m_bMeasuring = true;
    m_measured = {};
    PaintItem(item);
    m_bMeasuring = false;
    SDL_Rect bounds = m_measured;
    if (item.m_bClipped) {
      const SDL_Rect own = ClipOf(item);
      if (own.w <= 0 || own.h <= 0 || !SDL_IntersectRect(&m_measured, &own, &bounds)) return {};
    }
    return bounds;
  }

  void AddMeasured(float fX, float fY, float fWidth, float fHeight) {
    // A pixel wider all round than the renderer's rounding could reach.
    const int nLeft = static_cast<int>(std::floor(fX)) - 1;
    const int nTop = static_cast<int>(std::floor(fY)) - 1;
    const SDL_Rect box{nLeft, nTop, static_cast<int>(std::ceil(fX + std::max(fWidth, 1.f))) + 2 - nLeft,
                       static_cast<int>(std::ceil(fY + std::max(fHeight, 1.f))) + 2 - nTop};
    if (SDL_RectEmpty(&m_measured)) {
      m_measured = box;
    } else {
      SDL_UnionRect(&m_measured, &box, &m_measured);
    }
  }

  // Changed areas overlapping each other become one, so no pixel is painted twice; past a few,
  // all become one.
  void AddDirty(SDL_Rect rect) {
    if (SDL_RectEmpty(&rect)) return;
    for (size_t i = 0; i < m_listDirty.size();) {
      if (SDL_HasIntersection(&m_listDirty[i], &rect)) {
        SDL_UnionRect(&m_listDirty[i], &rect, &rect);
        m_listDirty.erase(m_listDirty.begin() + static_cast<ptrdiff_t>(i));
        i = 0;
      } else {
        ++i;
      }
    }
    m_listDirty.push_back(rect);
    if (m_listDirty.size() > kMaxDirtyAreas) {
      SDL_Rect all = m_listDirty.front();
      for (const SDL_Rect& dirty : m_listDirty) SDL_UnionRect(&all, &dirty, &all);
      m_listDirty.assign(1, all);
    }
  }

  void PaintItem(const stDrawItem& item) {
    // Nothing fully transparent changes a pixel: a text, a glyph or a note takes its rectangle's
    // alpha.
    if (ToByte(item.m_color.a) == 0) return;
    switch (item.m_eKind) {
      case eDrawKind::Rect:
        PaintRect(item);
        break;
      case eDrawKind::Ellipse:
        PaintEllipse(item);
        break;
      case eDrawKind::Text:
        if (item.m_bEditText) {
          PaintEditText(item);
        } else {
          PaintText(item.m_strText, item.m_fFontPixels, item.m_rect, item.m_color, true, item.m_eAlign);
        }
        break;
    }
  }

  void FillRects(const SDL_FRect* pRects, int nCount) {
    if (!m_bMeasuring) {
      SDL_RenderFillRectsF(m_pRenderer, pRects, nCount);
      return;
    }
    for (int i = 0; i < nCount; ++i) AddMeasured(pRects[i].x, pRects[i].y, pRects[i].w, pRects[i].h);
  }

  struct stTextKey {
    std::string m_strText;
    int m_nSize = 0;
    int m_nWrap = 0;
    auto operator<=>(const stTextKey&) const = default;
  };
  // The text's whole box as it is placed, and the picture of only its inked part, which lies that
  // far into the box: wrapped texts are as wide as their wrap, and the copy's cost goes with the
  // pixels copied, ink or not.
  struct stText {
    SDL_Texture* m_pTexture = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nInkX = 0;
    int m_nInkY = 0;
    int m_nInkWidth = 0;
    int m_nInkHeight = 0;
  };

  // An opaque fill replaces the pixels: it is written without the blend, which costs several times
  // more per pixel and gives the same colour at full alpha.
  void SetColor(engine::Color color) {
    const Uint8 nAlpha = ToByte(color.a);
    SDL_SetRenderDrawBlendMode(m_pRenderer, nAlpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_pRenderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), nAlpha);
  }

  void CopyText(const stText& text, float fX, float fY, engine::Color color) {
    if (!text.m_pTexture) return;
    const SDL_FRect dest{WholePixel(fX) + static_cast<float>(text.m_nInkX),
                         WholePixel(fY) + static_cast<float>(text.m_nInkY), static_cast<float>(text.m_nInkWidth),
                         static_cast<float>(text.m_nInkHeight)};
    if (m_bMeasuring) {
      AddMeasured(dest.x, dest.y, dest.w, dest.h);
      return;
    }
    SDL_SetTextureColorMod(text.m_pTexture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(text.m_pTexture, ToByte(color.a));
    SDL_RenderCopyF(m_pRenderer, text.m_pTexture, nullptr, &dest);
  }

  void PaintRect(const stDrawItem& item) {
    if (item.m_rect.m_fWidth <= 0 || item.m_rect.m_fHeight <= 0) return;
    SetColor(item.m_color);
    const SDL_FRect rect = ToSdl(item.m_rect);
    if (m_bMeasuring) {
      AddMeasured(rect.x, rect.y, rect.w, rect.h);
    } else if (item.m_bOutline) {
      SDL_RenderDrawRectF(m_pRenderer, &rect);
    } else {
      SDL_RenderFillRectF(m_pRenderer, &rect);
    }
    // No pictures are shipped: a listed sprite shows its glyph large in the middle, any other
    // says which sprite it would show, small in its corner.
    if (!item.m_strGlyph.empty() && item.m_rect.m_fWidth >= 8 && item.m_rect.m_fHeight >= 8) {
      const float fChars = static_cast<float>(std::max<size_t>(1, text::Utf8Decode(item.m_strGlyph).size()));
      const float fSize = std::min(item.m_rect.m_fHeight * 0.5f, item.m_rect.m_fWidth * 0.8f / (0.65f * fChars));
      PaintText(item.m_strGlyph, fSize, item.m_rect, {1, 1, 1, item.m_color.a}, true, ui::eTextAlign::Center);
    } else if (!item.m_strText.empty() && item.m_rect.m_fWidth >= 24 && item.m_rect.m_fHeight >= 12) {
      const float fSize = std::min(11.f, item.m_rect.m_fHeight / 2);
      const ui::stRect corner{item.m_rect.m_fX + 2, item.m_rect.m_fY + 1, item.m_rect.m_fWidth - 4, fSize * 1.3f};
      PaintText(item.m_strText, fSize, corner, {0.2f, 0.2f, 0.2f, 0.8f * item.m_color.a}, false, ui::eTextAlign::Left);
    }
  }

  void PaintEllipse(const stDrawItem& item) {
    const ui::stRect& r = item.m_rect;
    if (r.m_fWidth <= 0 || r.m_fHeight <= 0) return;
    SetColor(item.m_color);
    const float fRx = r.m_fWidth / 2;
    const float fRy = r.m_fHeight / 2;
    const float fCx = r.m_fX + fRx;
    const float fCy = r.m_fY + fRy;
    const int nRows = std::max(1, static_cast<int>(std::ceil(r.m_fHeight)));
    // All rows go to the renderer in one call: one call per row cost more than the filling.
    m_listSpans.clear();
    for (int i = 0; i < nRows; ++i) {
      const float fY = r.m_fY + static_cast<float>(i) + 0.5f;
      const float fT = (fY - fCy) / fRy;
      if (fT < -1 || fT > 1) continue;
      const float fHalf = fRx * std::sqrt(1 - fT * fT);
      if (item.m_bOutline) {
        m_listSpans.push_back({fCx - fHalf, fY - 0.5f, 2, 1});
        m_listSpans.push_back({fCx + fHalf - 2, fY - 0.5f, 2, 1});
      } else {
        // The whole pixels the renderer makes of the row; rows alike join into one rectangle,
        // which fills the same pixels for far less of the renderer's work per row.
        const SDL_FRect span{WholePixel(fCx - fHalf), WholePixel(fY - 0.5f), std::max(1.f, WholePixel(2 * fHalf)), 1};
        if (!m_listSpans.empty() && m_listSpans.back().x == span.x && m_listSpans.back().w == span.w &&
            m_listSpans.back().y + m_listSpans.back().h == span.y) {
          m_listSpans.back().h += 1;
        } else {
          m_listSpans.push_back(span);
        }
      }
    }
    FillRects(m_listSpans.data(), static_cast<int>(m_listSpans.size()));
  }

  // Across the box as the label aligns it, centred up and down; a dark shadow keeps it readable on
  // any colour.
  void PaintText(const std::string& strText, float fPixels, const ui::stRect& box, engine::Color color, bool bShadow,
                 ui::eTextAlign eAlign) {
    const int nSize = static_cast<int>(std::lround(fPixels));
    if (nSize < kMinFontPixels || strText.empty() || color.a <= 0) return;
    // Long texts wrap at their box's width, as a label of fixed width does.
    const int nWrap = box.m_fWidth >= static_cast<float>(nSize) * 2 ? static_cast<int>(box.m_fWidth) : 0;
    const stText* pText = Text(strText, std::min(nSize, kMaxFontPixels), nWrap);
    if (!pText) return;
    const float fWidth = static_cast<float>(pText->m_nWidth);
    const float fHeight = static_cast<float>(pText->m_nHeight);
    const float fX = eAlign == ui::eTextAlign::Left    ? box.m_fX
                     : eAlign == ui::eTextAlign::Right ? box.m_fX + box.m_fWidth - fWidth
                                                       : box.m_fX + (box.m_fWidth - fWidth) / 2;
    const float fY = box.m_fY + (box.m_fHeight - fHeight) / 2;
    if (bShadow) {
      const float fOffset = std::max(1.f, static_cast<float>(nSize) / 16);
      CopyText(*pText, fX + fOffset, fY + fOffset, {0, 0, 0, color.a});
    }
    CopyText(*pText, fX, fY, color);
  }

  // An input field's line from the left edge, with a caret before the byte it names; the text
  // slides left so the caret stays in the box.
  void PaintEditText(const stDrawItem& item) {
    const int nSize = std::clamp(static_cast<int>(std::lround(item.m_fFontPixels)), kMinFontPixels, kMaxFontPixels);
    TTF_Font* pFont = Font(nSize);
    if (!pFont) return;
    const ui::stRect& box = item.m_rect;
    int nCaretX = 0;
    const int nTextHeight = TTF_FontHeight(pFont);
    if (item.m_nCaret > 0) {
      const std::string strBefore = item.m_strText.substr(0, static_cast<size_t>(item.m_nCaret));
      TTF_SizeUTF8(pFont, strBefore.c_str(), &nCaretX, nullptr);
    }
    const float fShift = std::max(0.f, static_cast<float>(nCaretX) + 2 - box.m_fWidth);
    const stText* pText = item.m_strText.empty() ? nullptr : Text(item.m_strText, nSize, 0);
    const float fY = box.m_fY + (box.m_fHeight - static_cast<float>(nTextHeight)) / 2;
    if (pText) CopyText(*pText, box.m_fX - fShift, fY, item.m_color);
    if (item.m_nCaret >= 0) {
      SetColor(item.m_color);
      const SDL_FRect caret{box.m_fX + static_cast<float>(nCaretX) - fShift, fY, std::max(2.f, CaretWidth(nSize)),
                            static_cast<float>(nTextHeight)};
      FillRects(&caret, 1);
    }
  }
  static float CaretWidth(int nSize) { return static_cast<float>(nSize) / 16; }

  TTF_Font* Font(int nSize) {
    if (const auto it = m_dicFonts.find(nSize); it != m_dicFonts.end()) return it->second;
    TTF_Font* pFont = TTF_OpenFont(m_strFontPath.c_str(), nSize);
    if (!pFont) return nullptr;
    TTF_SetFontWrappedAlign(pFont, TTF_WRAPPED_ALIGN_CENTER);
    m_dicFonts.emplace(nSize, pFont);
    return pFont;
  }

  // The text drawn white once; colour and alpha are applied as it is copied.
  const stText* Text(const std::string& strText, int nSize, int nWrap) {
    stTextKey key{strText, nSize, nWrap};
    if (const auto it = m_dicTexts.find(key); it != m_dicTexts.end()) return &it->second;
    TTF_Font* pFont = Font(nSize);
    if (!pFont) return nullptr;
    SDL_Surface* pSurface =
        nWrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(pFont, strText.c_str(), kWhite, static_cast<Uint32>(nWrap))
                  : TTF_RenderUTF8_Blended(pFont, strText.c_str(), kWhite);
    if (!pSurface) return nullptr;
    stText text;
    text.m_nWidth = pSurface->w;
    text.m_nHeight = pSurface->h;
    const bool bMade = MakeInkTexture(*pSurface, text);
    SDL_FreeSurface(pSurface);
    if (!bMade) return nullptr;
    if (m_dicTexts.size() >= kMaxCachedTexts) {
      for (auto& [oldKey, old] : m_dicTexts)
        if (old.m_pTexture) SDL_DestroyTexture(old.m_pTexture);
      m_dicTexts.clear();
    }
    return &m_dicTexts.emplace(std::move(key), text).first->second;
  }

  // The picture of the pixels the text inks, none when it inks none; false when it cannot be made.
  bool MakeInkTexture(SDL_Surface& surface, stText& text) {
    if (surface.format->BytesPerPixel != 4 || !surface.format->Amask) {
      text.m_nInkWidth = surface.w;
      text.m_nInkHeight = surface.h;
      text.m_pTexture = SDL_CreateTextureFromSurface(m_pRenderer, &surface);
    } else {
      if (SDL_LockSurface(&surface) != 0) return false;
      int nLeft = surface.w;
      int nRight = -1;
      int nTop = surface.h;
      int nBottom = -1;
      for (int y = 0; y < surface.h; ++y) {
        const auto* pRow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                           static_cast<ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
          if ((pRow[x] & surface.format->Amask) == 0) continue;
          nLeft = std::min(nLeft, x);
          nRight = std::max(nRight, x);
          nTop = std::min(nTop, y);
          nBottom = y;
        }
      }
      if (nRight < 0) {
        SDL_UnlockSurface(&surface);
        return true;
      }
      text.m_nInkX = nLeft;
      text.m_nInkY = nTop;
      text.m_nInkWidth = nRight - nLeft + 1;
      text.m_nInkHeight = nBottom - nTop + 1;
      SDL_Surface* pInk = SDL_CreateRGBSurfaceWithFormatFrom(
          static_cast<Uint8*>(surface.pixels) + static_cast<ptrdiff_t>(nTop) * surface.pitch + nLeft * 4,
          text.m_nInkWidth, text.m_nInkHeight, 32, surface.pitch, surface.format->format);
      if (pInk) {
        text.m_pTexture = SDL_CreateTextureFromSurface(m_pRenderer, pInk);
        SDL_FreeSurface(pInk);
      }
      SDL_UnlockSurface(&surface);
    }
    if (!text.m_pTexture) return false;
    SDL_SetTextureBlendMode(text.m_pTexture, SDL_BLENDMODE_BLEND);
    return true;
  }

  SDL_Renderer* m_pRenderer;
  std::string m_strFontPath;
  std::vector<SDL_FRect> m_listSpans;
  bool m_bKeepsPicture = false;
  bool m_bMeasuring = false;
  SDL_Rect m_measured{};
  std::vector<stDrawItem> m_listLast;
  std::vector<SDL_Rect> m_listLastBounds;
  std::vector<SDL_Rect> m_listBounds;
  std::vector<SDL_Rect> m_listDirty;
  int m_nLastWidth = 0;
  int m_nLastHeight = 0;
  std::map<int, TTF_Font*> m_dicFonts;
  std::map<stTextKey, stText> m_dicTexts;
};

namespace {

// Reads the renderer's current picture as RGB rows from the top.
render::stImage ReadRenderer(SDL_Renderer* pRenderer) {
  render::stImage image;
  int nWidth = 0;
  int nHeight = 0;
  if (SDL_GetRendererOutputSize(pRenderer, &nWidth, &nHeight) != 0 || nWidth <= 0 || nHeight <= 0) return image;
  std::vector<uint8_t> arrPixels(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 3);
  if (SDL_RenderReadPixels(pRenderer, nullptr, SDL_PIXELFORMAT_RGB24, arrPixels.data(), nWidth * 3) != 0) return image;
  image.m_nWidth = nWidth;
  image.m_nHeight = nHeight;
  image.m_arrPixels = std::move(arrPixels);
  return image;
}

// SDL_ttf counts its users; each owner of a painter holds one.
bool InitText(std::string& strError) {
  if (TTF_Init() != 0) {
    strError = std::string("the text library did not start: ") + TTF_GetError();
    return false;
  }
  return true;
}

}  // namespace

struct DesktopWindow::stImpl {
  SDL_Window* m_pWindow = nullptr;
  SDL_Renderer* m_pRenderer = nullptr;
  std::unique_ptr<Painter> m_pPainter;
  bool m_bVideo = false;
  bool m_bText = false;

  ~stImpl() {
    m_pPainter.reset();
    if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
    if (m_bText) TTF_Quit();
    if (m_bVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const stWindowConfig& config, std::string& strError) {
  if (config.m_nWidth <= 0 || config.m_nHeight <= 0) {
    strError = "the window size must be above 0 both ways";
    return nullptr;
  }
  auto pImpl = std::make_unique<stImpl>();
  // Checked before any window shows: without the font nothing could be read.
  if (!device::Exists(config.m_strFontPath)) {
    strError = "the font " + config.m_strFontPath + " is missing (Debian package fonts-dejavu-core)";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    strError = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  pImpl->m_bVideo = true;
  if (!InitText(strError)) return nullptr;
  pImpl->m_bText = true;
  pImpl->m_pWindow = SDL_CreateWindow(config.m_strTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      config.m_nWidth, config.m_nHeight, SDL_WINDOW_RESIZABLE);
  if (!pImpl->m_pWindow) {
    strError = std::string("the window cannot be made: ") + SDL_GetError();
    return nullptr;
  }
  pImpl->m_pRenderer = SDL_CreateRenderer(pImpl->m_pWindow, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!pImpl->m_pRenderer) pImpl->m_pRenderer = SDL_CreateRenderer(pImpl->m_pWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!pImpl->m_pRenderer) {
    strError = std::string("the window cannot be drawn in: ") + SDL_GetError();
    return nullptr;
  }
  pImpl->m_pPainter = std::make_unique<Painter>(pImpl->m_pRenderer, config.m_strFontPath);
  if (!pImpl->m_pPainter->CheckFont(strError)) return nullptr;
  // The software renderer draws into the window's surface, which SDL keeps from frame to frame;
  // a GPU's buffers hold nothing defined after a present.
  if (SDL_RendererInfo info; SDL_GetRendererInfo(pImpl->m_pRenderer, &info) == 0) {
    pImpl->m_pPainter->SetKeepsPicture((info.flags & SDL_RENDERER_SOFTWARE) != 0);
  }
  std::unique_ptr<DesktopWindow> pWindow(new DesktopWindow());
  pWindow->m_pImpl = std::move(pImpl);
  if (std::string strArtError;
      !config.m_strPlaceholderArt.empty() && !pWindow->m_art.Load(config.m_strPlaceholderArt, strArtError)) {
    engine::Log("the placeholder art table is not used: " + strArtError);
  }
  pWindow->m_drawList.SetPlaceholderArt(&pWindow->m_art);
  // SDL starts with text input on; it runs only while a field is focused.
  pWindow->_SyncTextInput();
  // The UI lays out on the window as a phone's UI does on its display.
  ui::Screen::SetSize(pWindow->Width(), pWindow->Height());
  return pWindow;
}

DesktopWindow::~DesktopWindow() = default;

int DesktopWindow::Width() const {
  int nWidth = 0;
  int nHeight = 0;
  if (Minimised() || SDL_GetRendererOutputSize(m_pImpl->m_pRenderer, &nWidth, &nHeight) != 0) return 0;
  return std::max(0, nWidth);
}

int DesktopWindow::Height() const {
  int nWidth = 0;
  int nHeight = 0;
  if (Minimised() || SDL_GetRendererOutputSize(m_pImpl->m_pRenderer, &nWidth, &nHeight) != 0) return 0;
  return std::max(0, nHeight);
}

bool DesktopWindow::Minimised() const { return (SDL_GetWindowFlags(m_pImpl->m_pWindow) & SDL_WINDOW_MINIMIZED) != 0; }

bool DesktopWindow::TakeScreenshotRequest() { return std::exchange(m_bScreenshotRequested, false); }

void DesktopWindow::ScreenToWindow(float fScreenX, float fScreenY, float& fX, float& fY) const {
  const float fScreenWidth = static_cast<float>(std::max(1, ui::Screen::Width()));
  const float fScreenHeight = static_cast<float>(std::max(1, ui::Screen::Height()));
  fX = fScreenX * static_cast<float>(Width()) / fScreenWidth;
  fY = (fScreenHeight - fScreenY) * static_cast<float>(Height()) / fScreenHeight;
}

void DesktopWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        m_bCloseRequested = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) m_bCloseRequested = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESTORED) {
          // The renderer takes a new surface: the next frame is painted whole.
          m_pImpl->m_pPainter->Forget();
          // A minimised window keeps the last size: the layout never sees a screen of nothing.
          if (Width() > 0 && Height() > 0) ui::Screen::SetSize(Width(), Height());
        }
        break;
      case SDL_TEXTINPUT:
        if (ui::InputField* pField = ui::EventSystem::FocusedField()) pField->Insert(event.text.text);
        break;
      case SDL_TEXTEDITING:
        if (ui::InputField* pField = ui::EventSystem::FocusedField()) pField->SetComposition(event.edit.text);
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F12 && !event.key.repeat) m_bScreenshotRequested = true;
        // Held editing keys repeat; the game's own keys count once per press.
        if (_EditKey(event.key.keysym.sym) || event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_ESCAPE) ui::Input::PressKey(ui::eKeyCode::Escape);
        if (event.key.keysym.sym == SDLK_RETURN) ui::Input::PressKey(ui::eKeyCode::Return);
        if (event.key.keysym.sym == SDLK_SPACE) ui::Input::PressKey(ui::eKeyCode::Space);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
          _MouseDown(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
          _MouseUp(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
      case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
          _MouseMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        const float fNotches =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
        _Wheel(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY), fNotches);
        break;
      }
      default:
        break;
    }
    _SyncTextInput();
  }
  _SyncTextInput();
}

bool DesktopWindow::_EditKey(int nKey) {
  ui::InputField* pField = ui::EventSystem::FocusedField();
  if (!pField) return false;
  switch (nKey) {
    case SDLK_BACKSPACE:
      return pField->Edit(ui::eEditKey::Backspace);
    case SDLK_DELETE:
      return pField->Edit(ui::eEditKey::Delete);
    case SDLK_HOME:
      return pField->Edit(ui::eEditKey::Home);
    case SDLK_END:
      return pField->Edit(ui::eEditKey::End);
    case SDLK_LEFT:
      return pField->Edit(ui::eEditKey::Left);
    case SDLK_RIGHT:
      return pField->Edit(ui::eEditKey::Right);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return pField->Edit(ui::eEditKey::Submit);
    case SDLK_SPACE:
      // A space comes as typed text; it is not the game's space key while a field takes text.
      return true;
    default:
      return false;
  }
}

void DesktopWindow::_SyncTextInput() {
  const ui::InputField* pField = ui::EventSystem::FocusedField();
  const bool bWanted = pField != nullptr;
  if (bWanted == m_bTextInput) return;
  m_bTextInput = bWanted;
  if (!bWanted) {
    SDL_StopTextInput();
    return;
  }
  // The input method's window opens under the field.
  if (ui::stRect rect; m_drawList.RectOf(*pField->GetGameObject(), rect)) {
    SDL_Rect area{static_cast<int>(rect.m_fX), static_cast<int>(rect.m_fY), static_cast<int>(rect.m_fWidth),
                  static_cast<int>(rect.m_fHeight)};
    SDL_SetTextInputRect(&area);
  }
  SDL_StartTextInput();
}

namespace {

engine::Vector2 WindowToScreen(float fX, float fY, int nWidth, int nHeight) {
  const float fScreenWidth = static_cast<float>(ui::Screen::Width());
  const float fScreenHeight = static_cast<float>(ui::Screen::Height());
  if (nWidth <= 0 || nHeight <= 0) return {};
  return {fX * fScreenWidth / static_cast<float>(nWidth),
          fScreenHeight - fY * fScreenHeight / static_cast<float>(nHeight)};
}

}  // namespace

void DesktopWindow::_MouseDown(float fX, float fY) {
  const engine::Vector2 vScreen = WindowToScreen(fX, fY, Width(), Height());
  ui::Input::PressPointer(vScreen);
  engine::GameObject* pHit = m_drawList.HitTest(fX, fY);
  m_pressed = pHit ? ClickTargetOf(*pHit) : nullptr;
  // A press anywhere but on the focused field ends its edit.
  if (const ui::InputField* pField = ui::EventSystem::FocusedField();
      pField && pField->GetGameObject() != m_pressed.Get()) {
    ui::EventSystem::SetFocus(nullptr);
  }
  ui::stRect view;
  float fContent = 0;
  m_dragScroll = m_drawList.ScrollViewAt(fX, fY, view, fContent);
  m_fPressX = fX;
  m_fPressY = fY;
  m_fLastY = fY;
  m_bDragging = false;
  if (engine::GameObject* pPressed = m_pressed.Get()) ui::EventSystem::PointerDown(*pPressed, vScreen);
}

void DesktopWindow::_MouseUp(float fX, float fY) {
  const engine::Vector2 vScreen = WindowToScreen(fX, fY, Width(), Height());
  engine::GameObject* pPressed = m_pressed.Get();
  m_pressed.Reset();
  m_dragScroll.Reset();
  const bool bDragged = std::exchange(m_bDragging, false);
  if (!pPressed) return;
  ui::EventSystem::PointerUp(*pPressed, vScreen);
  engine::GameObject* pHit = m_drawList.HitTest(fX, fY);
  // A press let go elsewhere is no click, as on a touch screen; nor is one that scrolled.
  if (!bDragged && pHit && ClickTargetOf(*pHit) == pPressed) {
    ui::EventSystem::Click(*pPressed);
  } else {
    ui::EventSystem::PointerExit(*pPressed, vScreen);
  }
}

void DesktopWindow::_MouseMove(float fX, float fY) {
  ui::ScrollRect* pScroll = m_dragScroll.Get();
  if (!pScroll) return;
  if (!m_bDragging) {
    const ui::EventSystem* pEvents = ui::EventSystem::Current();
    const float fThreshold = static_cast<float>(pEvents ? pEvents->PixelDragThreshold() : kDragThreshold);
    if (std::hypot(fX - m_fPressX, fY - m_fPressY) < fThreshold) return;
    m_bDragging = true;
  }
  ui::stRect view;
  float fContent = 0;
  if (m_drawList.ScrollViewAt(m_fPressX, m_fPressY, view, fContent) == pScroll) {
    // The content follows the pointer: dragging up shows what lies further down.
    pScroll->ScrollBy(m_fLastY - fY, view.m_fHeight, fContent);
  }
  m_fLastY = fY;
}

void DesktopWindow::_Wheel(float fX, float fY, float fNotches) {
  ui::stRect view;
  float fContent = 0;
  if (ui::ScrollRect* pScroll = m_drawList.ScrollViewAt(fX, fY, view, fContent)) {
    pScroll->ScrollBy(-fNotches * kWheelPixels, view.m_fHeight, fContent);
  }
}

void DesktopWindow::Draw(render::stImage* pCapture) {
  const int nWidth = Width();
  const int nHeight = Height();
  if (nWidth <= 0 || nHeight <= 0) return;
  m_drawList.Build(nWidth, nHeight, m_pressed.Get());
  m_pImpl->m_pPainter->Paint(m_drawList);
  if (pCapture) {
    // Read before the picture is shown: afterwards the back buffer holds nothing defined.
    *pCapture = ReadRenderer(m_pImpl->m_pRenderer);
    m_lastCapture = *pCapture;
  }
  SDL_RenderPresent(m_pImpl->m_pRenderer);
}

render::stImage WindowRenderBackend::ReadScreen() {
  render::stImage image;
  m_window.Draw(&image);
  if (image.m_arrPixels.empty()) return NullRenderBackend::ReadScreen();
  return image;
}

struct OffscreenTarget::stImpl {
  SDL_Surface* m_pSurface = nullptr;
  SDL_Renderer* m_pRenderer = nullptr;
  std::unique_ptr<Painter> m_pPainter;
  bool m_bText = false;

  ~stImpl() {
    m_pPainter.reset();
    if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
    if (m_pSurface) SDL_FreeSurface(m_pSurface);
    if (m_bText) TTF_Quit();
  }
};

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int nWidth, int nHeight, const std::string& strFontPath,
                                                         std::string& strError) {
  if (nWidth <= 0 || nHeight <= 0) {
    strError = "the target size must be above 0 both ways";
    return nullptr;
  }
  auto pImpl = std::make_unique<stImpl>();
  if (!InitText(strError)) return nullptr;
  pImpl->m_bText = true;
  pImpl->m_pSurface = SDL_CreateRGBSurfaceWithFormat(0, nWidth, nHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (pImpl->m_pSurface) pImpl->m_pRenderer = SDL_CreateSoftwareRenderer(pImpl->m_pSurface);
  if (!pImpl->m_pRenderer) {
    strError = std::string("no software renderer: ") + SDL_GetError();
    return nullptr;
  }
  pImpl->m_pPainter = std::make_unique<Painter>(pImpl->m_pRenderer, strFontPath);
  if (!pImpl->m_pPainter->CheckFont(strError)) return nullptr;
  pImpl->m_pPainter->SetKeepsPicture(true);
  std::unique_ptr<OffscreenTarget> pTarget(new OffscreenTarget());
  pTarget->m_pImpl = std::move(pImpl);
  return pTarget;
}

OffscreenTarget::~OffscreenTarget() = default;

void OffscreenTarget::Paint(const UiDrawList& list) { m_pImpl->m_pPainter->Paint(list); }

render::stImage OffscreenTarget::Read() const { return ReadRenderer(m_pImpl->m_pRenderer); }

engine::GameObject* ClickTargetOf(engine::GameObject& object) {
  for (engine::Transform* p = object.GetTransform(); p; p = p->Parent()) {
    engine::GameObject* pObject = p->GetGameObject();
    std::vector<ui::Selectable*> listWidgets;
    pObject->GetComponents(listWidgets);
    for (const ui::Selectable* pWidget : listWidgets) {
      if (pWidget->Enabled()) return pObject;
    }
  }
  return &object;
}

}  // namespace window
