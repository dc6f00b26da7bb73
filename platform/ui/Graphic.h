#pragma once
// What a widget shows: a tint, text, a sprite or a texture. Headless nothing is drawn; the values are
// kept for the screens and for tests.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Render.h"
#include "platform/ui/Sprite.h"

namespace ui {

class Graphic : public engine::Component {
 public:
  engine::Color GetColor() const { return m_color; }
  void SetColor(engine::Color color) { m_color = color; }
  float Alpha() const { return m_color.a; }
  void SetAlpha(float fAlpha) { m_color.a = fAlpha; }
  // Whether the pointer stops on this graphic.
  bool RaycastTarget() const { return m_bRaycastTarget; }
  void SetRaycastTarget(bool bTarget) { m_bRaycastTarget = bTarget; }
  // The material it is drawn with; null for the toolkit's default.
  const std::shared_ptr<render::Material>& GetMaterial() const { return m_pMaterial; }
  void SetMaterial(std::shared_ptr<render::Material> pMaterial) { m_pMaterial = std::move(pMaterial); }

 private:
  engine::Color m_color;
  bool m_bRaycastTarget = true;
  std::shared_ptr<render::Material> m_pMaterial;
};

// Where a label's lines sit across its box.
enum class eTextAlign { Left, Center, Right };

class Label : public Graphic {
 public:
  const std::string& Text() const { return m_strText; }
  void SetText(std::string strText) { m_strText = std::move(strText); }
  float FontSize() const { return m_fFontSize; }
  void SetFontSize(float fSize) { m_fFontSize = fSize < 0 ? 0 : fSize; }
  eTextAlign Alignment() const { return m_eAlign; }
  void SetAlignment(eTextAlign eAlign) { m_eAlign = eAlign; }
  // The width the text needs on one line per line break, widest line. Headless there are no glyphs:
  // a full-width character (Hangul, Han, kana, full-width forms) advances one font size, any other
  // character half of one.
  float PreferredWidth() const;

 private:
  std::string m_strText;
  float m_fFontSize = 24;
  eTextAlign m_eAlign = eTextAlign::Center;
};

class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return m_pSprite; }
  void SetSprite(std::shared_ptr<Sprite> pSprite) { m_pSprite = std::move(pSprite); }
  // 0..1; values outside are clamped.
  float FillAmount() const { return m_fFillAmount; }
  void SetFillAmount(float fAmount);

 private:
  std::shared_ptr<Sprite> m_pSprite;
  float m_fFillAmount = 1;
};

class RawImage : public Graphic {
 public:
  const std::string& TextureName() const { return m_strTextureName; }
  void SetTextureName(std::string strName) { m_strTextureName = std::move(strName); }

 private:
  std::string m_strTextureName;
};

}  // namespace ui
