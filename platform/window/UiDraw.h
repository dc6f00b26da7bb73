#pragma once
// The desktop window's picture of a frame as a flat list of shapes and texts, built from the scene
// and the UI tree without touching a display: the window backend paints the list, the pointer is
// matched against the same list, and tests and benchmarks read it directly.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/window/PlaceholderArt.h"

namespace render {
class Camera;
}

namespace window {

enum class eDrawKind { Rect, Text, Ellipse };

// One thing to paint, in window pixels with the origin at the top-left corner.
struct stDrawItem {
  eDrawKind m_eKind = eDrawKind::Rect;
  ui::stRect m_rect;
  engine::Color m_color;
  // A rectangle's corner note (an unlisted sprite's name) or the text of a text item.
  std::string m_strText;
  // A listed sprite's glyph, large in the middle of its rectangle.
  std::string m_strGlyph;
  float m_fFontPixels = 0;
  ui::eTextAlign m_eAlign = ui::eTextAlign::Center;  // a text item's
  bool m_bClipped = false;
  ui::stRect m_clip;
  // A rectangle drawn as an outline only (HP bar frames, facing marks are filled).
  bool m_bOutline = false;
  // A text item of an input field: one line from the box's left edge, with the caret drawn
  // before this byte of the text when the field is focused (-1: no caret).
  bool m_bEditText = false;
  int m_nCaret = -1;
  // The widget the pointer lands on here; null for what the pointer passes through.
  engine::Handle<engine::GameObject> m_target;
};

// A battle figure as the game sees it; the window only knows where and how it is drawn.
enum class eShapeKind { Hero, Monster, Board, Effect };

struct stSceneShape {
  eShapeKind m_eKind = eShapeKind::Hero;
  engine::Vector3 m_vWorld;
  bool m_bFacingRight = true;
  // Below 0 draws no bar.
  float m_fHpFraction = -1;
  // A board's text (a damage number).
  std::string m_strText;
  engine::Color m_color;
};

// Where the scene's figures come from: the game registers one, the window calls it every frame.
using SceneShapeSource = std::function<void(std::vector<stSceneShape>&)>;
void SetSceneShapeSource(SceneShapeSource fnSource);
const SceneShapeSource& GetSceneShapeSource();

class UiDrawList {
 public:
  // Builds the frame for a window of that size: the scene's figures first, then every canvas by
  // sort order, children after parents, inside the safe area, scaled as the canvas scaler asks.
  // A window of 0 pixels either way gives an empty list.
  void Build(int nWindowWidth, int nWindowHeight, const engine::GameObject* pPressed = nullptr);

  const std::vector<stDrawItem>& Items() const { return m_listItems; }
  // The top-most pointer target under a window pixel, or null.
  engine::GameObject* HitTest(float fX, float fY) const;
  // The window pixel rectangle an object was drawn at; false when it was not drawn.
  bool RectOf(const engine::GameObject& object, ui::stRect& rect) const;

  // The top-most scroll view whose box holds the window pixel, with that box and the height of
  // its content; null when there is none.
  ui::ScrollRect* ScrollViewAt(float fX, float fY, ui::stRect& view, float& fContentHeight) const;

  // The colours and glyphs sprites are drawn with; null (the default) gives every sprite its
  // hashed colour and name. The table must outlive the builds that use it.
  void SetPlaceholderArt(const PlaceholderArt* pArt) { m_pArt = pArt; }

 private:
  struct stPending {
    int m_nOrder = 0;
    int m_nSequence = 0;
    stDrawItem m_item;
  };
  struct stContext {
    ui::stRect m_rect;  // the parent's box, window pixels, top-left origin
    float m_fScale = 1;
    float m_fAlpha = 1;
    int m_nOrder = 0;
    bool m_bClipped = false;
    ui::stRect m_clip;
  };
  void Visit(const engine::GameObject& object, const stContext& parent, int nSiblingIndex, int nUnplacedCount,
             const engine::GameObject* pPressed);
  void Emit(int nOrder, stDrawItem item);
  void VisitScrollContent(const engine::GameObject& content, const stContext& view, size_t nScrollView,
                          int nSiblingIndex, int nUnplacedCount, const engine::GameObject* pPressed);
  void EmitInputField(const engine::GameObject& object, const stContext& context, bool bHasGraphic,
                      bool bRaycastsReach);
  void BuildScene(int nWindowWidth, int nWindowHeight);
  // The figures as the camera sees them, placed in the view's box of window pixels.
  static void AppendShapes(const render::Camera& camera, const std::vector<stSceneShape>& listShapes,
                           const ui::stRect& view, std::vector<stDrawItem>& listOut);

  std::vector<stPending> m_listPending;
  std::vector<stDrawItem> m_listItems;
  struct stPlaced {
    engine::Handle<engine::GameObject> m_object;
    ui::stRect m_rect;
  };
  std::vector<stPlaced> m_listPlaced;
  struct stScrollView {
    engine::Handle<ui::ScrollRect> m_scroll;
    ui::stRect m_view;
    float m_fContentHeight = 0;
  };
  std::vector<stScrollView> m_listScrolls;
  const PlaceholderArt* m_pArt = nullptr;
  int m_nSequence = 0;
};

// A widget still at the toolkit's default box (centred, 100 by 100, no offset) has not been
// placed by its screen; such siblings are stacked as rows in their parent, and an only child
// fills it, so a screen without a layout yet still shows every widget apart. A box its template's
// layout placed is never stacked, even where it kept the default box.
bool IsUnplaced(const ui::RectTransform& rect);

// The box a rect transform takes inside its parent's box; both in a y-down pixel space.
ui::stRect PlaceInParent(const ui::RectTransform& rect, const ui::stRect& parent, float fScale);

// The canvas scaler's factor for a screen of that size against the reference resolution.
float CanvasScale(float fScreenWidth, float fScreenHeight, engine::Vector2 vReference, float fMatch);

}  // namespace window
