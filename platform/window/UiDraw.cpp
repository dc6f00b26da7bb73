#include "platform/window/UiDraw.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace window {

namespace {

SceneShapeSource& ShapeSource() {
  static SceneShapeSource s_fnSource;
  return s_fnSource;
}

const engine::ResetHook s_resetShapes([] { ShapeSource() = {}; });

constexpr std::string_view kMainCameraName = "Main Camera";

// Rows of unplaced siblings leave this share of their height as a gap, so neighbours stay apart.
constexpr float kRowGap = 0.12f;

bool Contains(const ui::stRect& rect, float fX, float fY) {
  return fX >= rect.m_fX && fX < rect.m_fX + rect.m_fWidth && fY >= rect.m_fY && fY < rect.m_fY + rect.m_fHeight;
}

ui::stRect Intersect(const ui::stRect& a, const ui::stRect& b) {
  const float fLeft = std::max(a.m_fX, b.m_fX);
  const float fTop = std::max(a.m_fY, b.m_fY);
  const float fRight = std::min(a.m_fX + a.m_fWidth, b.m_fX + b.m_fWidth);
  const float fBottom = std::min(a.m_fY + a.m_fHeight, b.m_fY + b.m_fHeight);
  return {fLeft, fTop, std::max(0.f, fRight - fLeft), std::max(0.f, fBottom - fTop)};
}

engine::Color Shade(engine::Color color, float fFactor) {
  return {color.r * fFactor, color.g * fFactor, color.b * fFactor, color.a};
}

// A sprite is tinted by its image's colour, as a picture would be.
engine::Color Tint(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// An input field without a picture of its own is a light box with a thin frame.
constexpr engine::Color kFieldBack{0.94f, 0.94f, 0.96f, 1};
constexpr engine::Color kFieldFrame{0.35f, 0.55f, 0.95f, 1};
constexpr engine::Color kFieldText{0.1f, 0.1f, 0.12f, 1};
// Its text in reference pixels at most, and as a share of its box's height.
constexpr float kFieldFontPixels = 44;
constexpr float kFieldFontShare = 0.5f;

// The camera the screen shows: the one named as the main camera, else the first enabled one
// drawing to the screen (helper cameras, such as the boards' own, come earlier in the scene).
const render::Camera* ScreenCamera() {
  const render::Camera* pFirst = nullptr;
  const render::Camera* pMain = nullptr;
  engine::World().ForEachObject([&](engine::GameObject& object) {
    if (pMain || !object.ActiveInHierarchy()) return;
    const auto* pCamera = object.GetComponent<render::Camera>();
    if (!pCamera || !pCamera->Enabled() || pCamera->TargetTexture()) return;
    if (object.Name() == kMainCameraName) pMain = pCamera;
    if (!pFirst) pFirst = pCamera;
  });
  return pMain ? pMain : pFirst;
}

// The enabled camera drawing to the render texture of that name; null for none or an empty name.
const render::Camera* TextureCamera(const std::string& strTexture) {
  if (strTexture.empty()) return nullptr;
  const render::Camera* pFound = nullptr;
  engine::World().ForEachObject([&](engine::GameObject& object) {
    if (pFound || !object.ActiveInHierarchy()) return;
    const auto* pCamera = object.GetComponent<render::Camera>();
    if (pCamera && pCamera->Enabled() && pCamera->TargetTexture() && pCamera->TargetTexture()->Name() == strTexture)
      pFound = pCamera;
  });
  return pFound;
}

}  // namespace

void SetSceneShapeSource(SceneShapeSource fnSource) { ShapeSource() = std::move(fnSource); }
const SceneShapeSource& GetSceneShapeSource() { return ShapeSource(); }

bool IsUnplaced(const ui::RectTransform& rect) {
  if (rect.LaidOut()) return false;
  const engine::Vector2 vHalf{0.5f, 0.5f};
  const auto same = [](engine::Vector2 a, engine::Vector2 b) { return a.x == b.x && a.y == b.y; };
  return same(rect.AnchorMin(), vHalf) && same(rect.AnchorMax(), vHalf) && same(rect.Pivot(), vHalf) &&
         same(rect.SizeDelta(), {100, 100}) && same(rect.AnchoredPosition(), {0, 0});
}

ui::stRect PlaceInParent(const ui::RectTransform& rect, const ui::stRect& parent, float fScale) {
  // The toolkit's formula works upwards from the parent's lower-left corner; the window counts
  // down from the top.
  const engine::Vector2 vMin = rect.AnchorMin();
  const engine::Vector2 vMax = rect.AnchorMax();
  const engine::Vector2 vPivot = rect.Pivot();
  const float fWidth = std::max(0.f, (vMax.x - vMin.x) * parent.m_fWidth + rect.SizeDelta().x * fScale);
  const float fHeight = std::max(0.f, (vMax.y - vMin.y) * parent.m_fHeight + rect.SizeDelta().y * fScale);
  const float fPivotX = (vMin.x + (vMax.x - vMin.x) * vPivot.x) * parent.m_fWidth + rect.AnchoredPosition().x * fScale;
  const float fPivotY = (vMin.y + (vMax.y - vMin.y) * vPivot.y) * parent.m_fHeight + rect.AnchoredPosition().y * fScale;
  const float fLeft = fPivotX - vPivot.x * fWidth;
  const float fBottom = fPivotY - vPivot.y * fHeight;
  return {parent.m_fX + fLeft, parent.m_fY + parent.m_fHeight - (fBottom + fHeight), fWidth, fHeight};
}

float CanvasScale(float fScreenWidth, float fScreenHeight, engine::Vector2 vReference, float fMatch) {
  if (fScreenWidth <= 0 || fScreenHeight <= 0 || vReference.x <= 0 || vReference.y <= 0) return 1;
  const float fLogWidth = std::log2(fScreenWidth / vReference.x);
  const float fLogHeight = std::log2(fScreenHeight / vReference.y);
  return std::exp2(fLogWidth + (fLogHeight - fLogWidth) * std::clamp(fMatch, 0.f, 1.f));
}

void UiDrawList::Build(int nWindowWidth, int nWindowHeight, const engine::GameObject* pPressed) {
  m_listPending.clear();
  m_listItems.clear();
  m_listPlaced.clear();
  m_listScrolls.clear();
  m_nSequence = 0;
  if (nWindowWidth <= 0 || nWindowHeight <= 0) return;
  BuildScene(nWindowWidth, nWindowHeight);

  // The UI is laid out on the screen's size; the window shows that screen stretched to its own.
  const float fScreenWidth = static_cast<float>(std::max(1, ui::Screen::Width()));
  const float fScreenHeight = static_cast<float>(std::max(1, ui::Screen::Height()));
  const float fToWindowX = static_cast<float>(nWindowWidth) / fScreenWidth;
  const float fToWindowY = static_cast<float>(nWindowHeight) / fScreenHeight;
  const ui::stRect safe = ui::Screen::SafeArea();
  const ui::stRect safeWindow{safe.m_fX * fToWindowX,
                              static_cast<float>(nWindowHeight) - (safe.m_fY + safe.m_fHeight) * fToWindowY,
                              safe.m_fWidth * fToWindowX, safe.m_fHeight * fToWindowY};

  std::vector<const engine::GameObject*> listRoots;
  engine::World().ForEachObject([&](engine::GameObject& object) {
    const engine::Transform* pTransform = object.GetTransform();
    if (!pTransform || pTransform->Parent() || !object.ActiveInHierarchy()) return;
    if (object.GetComponent<ui::Canvas>() || object.GetComponent<ui::RectTransform>()) listRoots.push_back(&object);
  });
  // A screen made at the top of the scene is its own canvas, sorted first and scaled as the
  // priority layers are (by height against the reference resolution).
  constexpr engine::Vector2 kReference{1080, 1920};
  for (const engine::GameObject* pRoot : listRoots) {
    const auto* pCanvas = pRoot->GetComponent<ui::Canvas>();
    const auto* pScaler = pRoot->GetComponent<ui::CanvasScaler>();
    stContext context;
    context.m_rect = safeWindow;
    if (pScaler || !pCanvas) {
      const engine::Vector2 vReference = pScaler ? pScaler->ReferenceResolution() : kReference;
      context.m_fScale = CanvasScale(static_cast<float>(nWindowWidth), static_cast<float>(nWindowHeight), vReference,
                                     pScaler ? pScaler->MatchWidthOrHeight() : 1.f);
    } else {
      context.m_fScale = fToWindowY;
    }
    context.m_nOrder = pCanvas ? pCanvas->SortingOrder() : 0;
    // A root canvas covers the safe area whatever its own box says.
    Visit(*pRoot, context, -1, 0, pPressed);
  }
  std::stable_sort(m_listPending.begin(), m_listPending.end(), [](const stPending& a, const stPending& b) {
    return a.m_nOrder != b.m_nOrder ? a.m_nOrder < b.m_nOrder : a.m_nSequence < b.m_nSequence;
  });
  m_listItems.reserve(m_listItems.size() + m_listPending.size());
  for (stPending& pending : m_listPending) m_listItems.push_back(std::move(pending.m_item));
}

void UiDrawList::BuildScene(int nWindowWidth, int nWindowHeight) {
  const SceneShapeSource& fnSource = ShapeSource();
  if (!fnSource) return;
  const render::Camera* pCamera = ScreenCamera();
  if (!pCamera) return;
  std::vector<stSceneShape> listShapes;
  fnSource(listShapes);
  AppendShapes(*pCamera, listShapes, {0, 0, static_cast<float>(nWindowWidth), static_cast<float>(nWindowHeight)},
               m_listItems);
}

void UiDrawList::AppendShapes(const render::Camera& camera, const std::vector<stSceneShape>& listShapes,
                              const ui::stRect& view, std::vector<stDrawItem>& listOut) {
  const float fWidth = view.m_fWidth;
  const float fHeight = view.m_fHeight;
  // One world unit in window pixels: the view's whole height from bottom to top.
  const float fUnit = fHeight / (2 * render::ViewHalfExtents(camera).y);
  for (const stSceneShape& shape : listShapes) {
    const engine::Vector3 vView = render::WorldToViewportPoint(camera, shape.m_vWorld);
    const float fX = view.m_fX + vView.x * fWidth;
    const float fY = view.m_fY + (1 - vView.y) * fHeight;
    stDrawItem item;
    switch (shape.m_eKind) {
      case eShapeKind::Hero:
      case eShapeKind::Monster: {
        const bool bMonster = shape.m_eKind == eShapeKind::Monster;
        const float fBodyWidth = 0.8f * fUnit;
        const float fBodyHeight = 1.2f * fUnit;
        item.m_eKind = eDrawKind::Ellipse;
        item.m_rect = {fX - fBodyWidth / 2, fY - fBodyHeight, fBodyWidth, fBodyHeight};
        item.m_color = bMonster ? engine::Color{0.85f, 0.25f, 0.2f, 1} : engine::Color{0.25f, 0.55f, 0.95f, 1};
        listOut.push_back(item);
        // The facing: a small block on the side the figure looks to.
        stDrawItem facing;
        const float fMark = 0.25f * fUnit;
        facing.m_rect = {shape.m_bFacingRight ? fX + fBodyWidth / 2 - fMark / 2 : fX - fBodyWidth / 2 - fMark / 2,
                         fY - fBodyHeight * 0.7f, fMark, fMark};
        facing.m_color = {1, 1, 1, 1};
        listOut.push_back(facing);
        if (shape.m_fHpFraction >= 0) {
          const ui::stRect bar{fX - fBodyWidth / 2, fY - fBodyHeight - 0.25f * fUnit, fBodyWidth,
                               std::max(2.f, 0.12f * fUnit)};
          stDrawItem back;
          back.m_rect = bar;
          back.m_color = {0.1f, 0.1f, 0.1f, 0.85f};
          listOut.push_back(back);
          stDrawItem fill;
          fill.m_rect = {bar.m_fX, bar.m_fY, bar.m_fWidth * std::clamp(shape.m_fHpFraction, 0.f, 1.f), bar.m_fHeight};
          fill.m_color = bMonster ? engine::Color{0.9f, 0.3f, 0.2f, 1} : engine::Color{0.3f, 0.85f, 0.3f, 1};
          listOut.push_back(fill);
        }
        break;
      }
      case eShapeKind::Board:
        item.m_eKind = eDrawKind::Text;
        item.m_strText = shape.m_strText;
        item.m_fFontPixels = std::max(8.f, 0.4f * fUnit);
        item.m_rect = {fX - 2 * fUnit, fY - item.m_fFontPixels, 4 * fUnit, item.m_fFontPixels * 1.2f};
        item.m_color = shape.m_color;
        listOut.push_back(item);
        break;
      case eShapeKind::Effect:
        item.m_eKind = eDrawKind::Ellipse;
        item.m_bOutline = true;
        item.m_rect = {fX - 0.5f * fUnit, fY - 0.5f * fUnit, fUnit, fUnit};
        item.m_color = shape.m_color;
        listOut.push_back(item);
        break;
    }
  }
}

void UiDrawList::Emit(int nOrder, stDrawItem item) {
  m_listPending.push_back({nOrder, m_nSequence++, std::move(item)});
}

void UiDrawList::Visit(const engine::GameObject& object, const stContext& parent, int nSiblingIndex, int nUnplacedCount,
                       const engine::GameObject* pPressed) {
  stContext context = parent;
  if (const auto* pCanvas = object.GetComponent<ui::Canvas>(); pCanvas && nSiblingIndex >= 0) {
    if (pCanvas->OverrideSorting()) context.m_nOrder = pCanvas->SortingOrder();
  }
  if (const auto* pRect = object.GetComponent<ui::RectTransform>(); pRect && nSiblingIndex >= 0) {
    if (nUnplacedCount > 0) {
      if (nUnplacedCount == 1) {
        context.m_rect = parent.m_rect;
      } else {
        const float fRow = parent.m_rect.m_fHeight / static_cast<float>(nUnplacedCount);
        const float fGap = fRow * kRowGap;
        context.m_rect = {parent.m_rect.m_fX + parent.m_rect.m_fWidth * 0.1f,
                          parent.m_rect.m_fY + fRow * static_cast<float>(nSiblingIndex) + fGap / 2,
                          parent.m_rect.m_fWidth * 0.8f, fRow - fGap};
      }
    } else {
      context.m_rect = PlaceInParent(*pRect, parent.m_rect, parent.m_fScale);
    }
  }
  std::vector<ui::CanvasGroup*> listGroups;
  object.GetComponents(listGroups);
  for (const ui::CanvasGroup* pGroup : listGroups) {
    if (pGroup->Enabled()) context.m_fAlpha *= pGroup->Alpha();
  }
  m_listPlaced.push_back({const_cast<engine::GameObject*>(&object), context.m_rect});

  const bool bRaycastsReach = ui::CanvasGroup::AllowsRaycasts(object);
  std::vector<ui::Graphic*> listGraphics;
  object.GetComponents(listGraphics);
  for (const ui::Graphic* pGraphic : listGraphics) {
    if (!pGraphic->Enabled() || context.m_fAlpha <= 0) continue;
    stDrawItem item;
    item.m_rect = context.m_rect;
    item.m_bClipped = context.m_bClipped;
    item.m_clip = context.m_clip;
    item.m_color = pGraphic->GetColor();
    item.m_color.a *= context.m_fAlpha;
    if (pGraphic->RaycastTarget() && bRaycastsReach) item.m_target = const_cast<engine::GameObject*>(&object);
    if (const auto* pLabel = dynamic_cast<const ui::Label*>(pGraphic)) {
      if (pLabel->Text().empty()) continue;
      item.m_eKind = eDrawKind::Text;
      item.m_strText = pLabel->Text();
      item.m_fFontPixels = pLabel->FontSize() * context.m_fScale;
      item.m_eAlign = pLabel->Alignment();
      // Texts wrap at their box's width: the painter measures the real glyphs, where the
      // toolkit's preferred width is only an estimate.
      Emit(context.m_nOrder, std::move(item));
      continue;
    }
    if (const auto* pImage = dynamic_cast<const ui::Image*>(pGraphic)) {
      if (pImage->GetSprite()) {
        const std::string& strSprite = pImage->GetSprite()->m_strName;
        const stPlaceholder art = m_pArt ? m_pArt->Find(strSprite) : stPlaceholder{HashedColor(strSprite), "", false};
        item.m_color = Tint(item.m_color, art.m_color);
        if (art.m_bListed) {
          item.m_strGlyph = art.m_strGlyph;
        } else {
          item.m_strText = strSprite;
        }
      }
      // A filled image shows its share from the left.
      item.m_rect.m_fWidth *= pImage->FillAmount();
    }
    if (const auto* pRaw = dynamic_cast<const ui::RawImage*>(pGraphic)) {
      // A camera's target texture shows what that camera sees, inside the image's box.
      const render::Camera* pSource = TextureCamera(pRaw->TextureName());
      const SceneShapeSource& fnSource = ShapeSource();
      if (pSource && fnSource && item.m_rect.m_fWidth > 0 && item.m_rect.m_fHeight > 0) {
        const ui::stRect box = item.m_rect;
        const ui::stRect clip = item.m_bClipped ? Intersect(item.m_clip, box) : box;
        Emit(context.m_nOrder, std::move(item));
        std::vector<stSceneShape> listShapes;
        fnSource(listShapes);
        std::vector<stDrawItem> listPicture;
        AppendShapes(*pSource, listShapes, box, listPicture);
        for (stDrawItem& shape : listPicture) {
          shape.m_bClipped = true;
          shape.m_clip = clip;
          Emit(context.m_nOrder, std::move(shape));
        }
        continue;
      }
    }
    if (const auto* pButton = object.GetComponent<ui::Button>(); pButton && pButton->Enabled()) {
      if (!pButton->IsInteractable()) {
        item.m_color = Shade(item.m_color, 0.5f);
        item.m_color.a *= 0.6f;
      } else if (pPressed == &object) {
        item.m_color = Shade(item.m_color, 0.7f);
      }
    }
    Emit(context.m_nOrder, std::move(item));
  }

  if (const auto* pField = object.GetComponent<ui::InputField>(); pField && pField->Enabled())
    EmitInputField(object, context, !listGraphics.empty(), bRaycastsReach);

  // A scroll view shows its content inside its own box only.
  const engine::Transform* pScrollContent = nullptr;
  size_t nScrollView = 0;
  auto* pScroll = const_cast<ui::ScrollRect*>(object.GetComponent<ui::ScrollRect>());
  if (pScroll && pScroll->Enabled()) {
    context.m_clip = context.m_bClipped ? Intersect(context.m_clip, context.m_rect) : context.m_rect;
    context.m_bClipped = true;
    pScrollContent = pScroll->Content();
    nScrollView = m_listScrolls.size();
    m_listScrolls.push_back({pScroll, context.m_rect, 0});
  }
  context.m_fScale = parent.m_fScale;
  const engine::Transform* pTransform = object.GetTransform();
  if (!pTransform) return;
  std::vector<const engine::GameObject*> listChildren;
  int nUnplaced = 0;
  for (const engine::Transform* pChild : pTransform->Children()) {
    const engine::GameObject* pChildObject = pChild->GetGameObject();
    if (!pChildObject->ActiveInHierarchy()) continue;
    listChildren.push_back(pChildObject);
    const auto* pRect = pChildObject->GetComponent<ui::RectTransform>();
    if (pRect && IsUnplaced(*pRect)) ++nUnplaced;
  }
  int nUnplacedIndex = 0;
  for (size_t i = 0; i < listChildren.size(); ++i) {
    const auto* pRect = listChildren[i]->GetComponent<ui::RectTransform>();
    const bool bUnplaced = pRect && IsUnplaced(*pRect);
    const int nIndex = bUnplaced ? nUnplacedIndex++ : static_cast<int>(i);
    const int nCount = bUnplaced ? nUnplaced : 0;
    if (pRect && listChildren[i]->GetTransform() == pScrollContent) {
      VisitScrollContent(*listChildren[i], context, nScrollView, nIndex, nCount, pPressed);
      continue;
    }
    Visit(*listChildren[i], context, nIndex, nCount, pPressed);
  }
}

void UiDrawList::VisitScrollContent(const engine::GameObject& content, const stContext& view, size_t nScrollView,
                                    int nSiblingIndex, int nUnplacedCount, const engine::GameObject* pPressed) {
  // Content taller than the view moves up as the position goes from the top (1) to the bottom
  // (0); the view remembers how much there is to scroll.
  const auto* pRect = content.GetComponent<ui::RectTransform>();
  const ui::stRect placed = PlaceInParent(*pRect, view.m_rect, view.m_fScale);
  m_listScrolls[nScrollView].m_fContentHeight = placed.m_fHeight;
  const float fSpare = placed.m_fHeight - view.m_rect.m_fHeight;
  if (nUnplacedCount > 0 || fSpare <= 0) {
    Visit(content, view, nSiblingIndex, nUnplacedCount, pPressed);
    return;
  }
  const ui::ScrollRect* pScroll = m_listScrolls[nScrollView].m_scroll.Get();
  const float fPosition = pScroll ? pScroll->VerticalNormalizedPosition() : 1;
  // Visit places the content in the box it is given: a box shifted by the content's own offset
  // from the view's top puts the content's top at the view's top less the scrolled distance.
  stContext shifted = view;
  shifted.m_rect.m_fY += view.m_rect.m_fY - placed.m_fY - (1 - fPosition) * fSpare;
  Visit(content, shifted, nSiblingIndex, nUnplacedCount, pPressed);
}

void UiDrawList::EmitInputField(const engine::GameObject& object, const stContext& context, bool bHasGraphic,
                                bool bRaycastsReach) {
  const auto* pField = object.GetComponent<ui::InputField>();
  stDrawItem base;
  base.m_rect = context.m_rect;
  base.m_bClipped = context.m_bClipped;
  base.m_clip = context.m_clip;
  if (!bHasGraphic) {
    // The box is what the pointer clicks to focus the field.
    stDrawItem back = base;
    back.m_color = kFieldBack;
    back.m_color.a *= context.m_fAlpha;
    if (bRaycastsReach) back.m_target = const_cast<engine::GameObject*>(&object);
    Emit(context.m_nOrder, std::move(back));
    stDrawItem frame = base;
    frame.m_bOutline = true;
    frame.m_color = pField->IsFocused() ? kFieldFrame : Shade(kFieldBack, 0.6f);
    frame.m_color.a *= context.m_fAlpha;
    Emit(context.m_nOrder, std::move(frame));
  }
  size_t nCaret = 0;
  stDrawItem text = base;
  text.m_eKind = eDrawKind::Text;
  text.m_strText = pField->DisplayText(nCaret);
  text.m_bEditText = true;
  text.m_nCaret = pField->IsFocused() ? static_cast<int>(nCaret) : -1;
  if (text.m_strText.empty() && text.m_nCaret < 0) return;
  const float fPad = std::min(context.m_rect.m_fHeight * 0.15f, 16 * context.m_fScale);
  text.m_rect = {context.m_rect.m_fX + fPad, context.m_rect.m_fY, std::max(0.f, context.m_rect.m_fWidth - 2 * fPad),
                 context.m_rect.m_fHeight};
  text.m_fFontPixels = std::min(kFieldFontPixels * context.m_fScale, context.m_rect.m_fHeight * kFieldFontShare);
  // A line longer than the box slides left to keep the caret in view: only the box shows it.
  text.m_clip = text.m_bClipped ? Intersect(text.m_clip, text.m_rect) : text.m_rect;
  text.m_bClipped = true;
  text.m_color = kFieldText;
  text.m_color.a *= context.m_fAlpha;
  Emit(context.m_nOrder, std::move(text));
}

engine::GameObject* UiDrawList::HitTest(float fX, float fY) const {
  for (auto it = m_listItems.rbegin(); it != m_listItems.rend(); ++it) {
    engine::GameObject* pTarget = it->m_target.Get();
    if (!pTarget || !Contains(it->m_rect, fX, fY)) continue;
    if (it->m_bClipped && !Contains(it->m_clip, fX, fY)) continue;
    return pTarget;
  }
  return nullptr;
}

ui::ScrollRect* UiDrawList::ScrollViewAt(float fX, float fY, ui::stRect& view, float& fContentHeight) const {
  for (auto it = m_listScrolls.rbegin(); it != m_listScrolls.rend(); ++it) {
    ui::ScrollRect* pScroll = it->m_scroll.Get();
    if (!pScroll || !Contains(it->m_view, fX, fY)) continue;
    view = it->m_view;
    fContentHeight = it->m_fContentHeight;
    return pScroll;
  }
  return nullptr;
}

bool UiDrawList::RectOf(const engine::GameObject& object, ui::stRect& rect) const {
  for (const stPlaced& placed : m_listPlaced) {
    if (placed.m_object.Get() == &object) {
      rect = placed.m_rect;
      return true;
    }
  }
  return false;
}

}  // namespace window
