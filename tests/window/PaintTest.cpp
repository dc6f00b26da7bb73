/*
 * Checks that a painter which keeps its picture between frames and repaints the changed parts ends
 * with the same pixels as a painter that starts empty. A small canvas with a panel, a text, a box
 * and a half-transparent veil is set up, together with scene shapes supplied through a callback.
 * Each step changes one thing, the draw list is built again, and both the kept target and a fresh
 * one paint that list. The steps add up, so the kept target carries the history of all earlier
 * frames, and the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/window/DesktopWindow.h"
#include "platform/window/UiDraw.h"

namespace {

using engine::GameObject;

constexpr int kWidth = 200;
constexpr int kHeight = 400;

// Makes a coloured box whose place is given as fractions of its parent. With a size delta of 0 the
// box is exactly the area between its anchors: {0.1, 0.1} to {0.4, 0.3} on 200 x 400 is 60 x 80
// pixels.
GameObject* Placed(GameObject& parent, const char* szName, engine::Vector2 vMin, engine::Vector2 vMax,
                   engine::Color color) {
  GameObject* pObject = GameObject::Create(szName, parent.GetTransform());
  auto* pRect = pObject->AddComponent<ui::RectTransform>();
  pRect->SetAnchorMin(vMin);
  pRect->SetAnchorMax(vMax);
  pRect->SetSizeDelta({0, 0});
  pObject->AddComponent<ui::Image>()->SetColor(color);
  return pObject;
}

// A text box filling its parent, so a text that gets shorter leaves old letters to be cleaned from
// the parent's area.
ui::Label* LabelIn(GameObject& parent, const char* szText, float fSize) {
  GameObject* pObject = GameObject::Create("Label", parent.GetTransform());
  auto* pRect = pObject->AddComponent<ui::RectTransform>();
  pRect->SetAnchorMin({0, 0});
  pRect->SetAnchorMax({1, 1});
  pRect->SetSizeDelta({0, 0});
  auto* pLabel = pObject->AddComponent<ui::Label>();
  pLabel->SetText(szText);
  pLabel->SetFontSize(fSize);
  return pLabel;
}

// A new target for each call, so nothing of an earlier frame can be in the picture. If the target
// can't be made the image is empty, and the caller's size check fails.
render::stImage PaintFresh(const window::UiDrawList& list) {
  std::string strError;
  auto pTarget = window::OffscreenTarget::Create(kWidth, kHeight, window::kDefaultFont, strError);
  EXPECT_TRUE(pTarget) << strError;
  if (!pTarget) return {};
  pTarget->Paint(list);
  return pTarget->Read();
}

// The painter repaints only what changed since its last frame; whatever changes, the picture it
// keeps must be the one a fresh target paints of the same frame, with nothing of the old frame
// left behind.
TEST(PaintTest, AKeptPictureRepaintedWhereTheFrameChangedEqualsAFreshPaint) {
  // Objects of earlier tests would be drawn too, so the world is emptied before the test and again
  // at its end.
  engine::ResetRuntime();
  ui::Screen::SetSize(kWidth, kHeight);
  GameObject* pCanvas = GameObject::Create("Canvas");
  pCanvas->AddComponent<ui::RectTransform>();
  pCanvas->AddComponent<ui::Canvas>();
  GameObject* pPanel = Placed(*pCanvas, "Panel", {0, 0.7f}, {1, 1}, {0.2f, 0.3f, 0.6f, 1});
  ui::Label* pTitle = LabelIn(*pPanel, "A long title that wraps over two lines", 22);
  GameObject* pBox = Placed(*pCanvas, "Box", {0.1f, 0.1f}, {0.4f, 0.3f}, {0.9f, 0.5f, 0.1f, 1});
  // Reaches over the upper part of the box and lets it shine through, so a change below it needs
  // both painted again.
  GameObject* pVeil = Placed(*pCanvas, "Veil", {0, 0.2f}, {1, 0.5f}, {0, 0, 0, 0.5f});
  GameObject* pCamera = GameObject::Create("Main Camera");
  pCamera->AddComponent<render::Camera>();
  pCamera->AddComponent<render::OrthographicLens>()->m_fOrthographicSize = 5;
  // Read by the callback below through references: a step changes the scene by writing these two.
  float fHeroX = -1;
  std::string strDamage = "1234";
  window::SetSceneShapeSource([&](std::vector<window::stSceneShape>& listShapes) {
    window::stSceneShape hero;
    hero.m_vWorld = {fHeroX, 0, 0};
    hero.m_fHpFraction = 0.5f;
    listShapes.push_back(hero);
    window::stSceneShape board;
    board.m_eKind = window::eShapeKind::Board;
    board.m_vWorld = {fHeroX, 1, 0};
    board.m_strText = strDamage;
    board.m_color = {1, 0.9f, 0.3f, 1};
    listShapes.push_back(board);
  });

  struct stStep {
    const char* m_szName;
    std::function<void()> m_fnChange;
  };
  // Each step starts from the state the last one left. Hiding the box and showing it again also
  // checks that what lies beneath comes back.
  const std::vector<stStep> listSteps{
      {"the first frame", [] {}},
      {"a box moves",
       [&] {
         pBox->GetComponent<ui::RectTransform>()->SetAnchoredPosition({30, 40});
       }},
      {"a text gets shorter", [&] { pTitle->SetText("Short"); }},
      {"a figure walks under the veil", [&] { fHeroX = 0.5f; }},
      {"a damage number changes and leaves the window's edge",
       [&] {
         strDamage = "99";
         fHeroX = -4.9f;
       }},
      {"the veil turns opaque",
       [&] {
         pVeil->GetComponent<ui::Image>()->SetColor({0.1f, 0.1f, 0.1f, 1});
       }},
      {"a widget hides", [&] { pBox->SetActive(false); }},
      {"it shows again", [&] { pBox->SetActive(true); }},
  };
  std::string strError;
  auto pKept = window::OffscreenTarget::Create(kWidth, kHeight, window::kDefaultFont, strError);
  ASSERT_TRUE(pKept) << strError;
  window::UiDrawList list;
  // Empty at first, so the first frame counts as different.
  std::vector<uint8_t> arrLast;
  for (const stStep& step : listSteps) {
    // The change has to come before the build, because the list is what both targets paint from.
    step.m_fnChange();
    list.Build(kWidth, kHeight);
    pKept->Paint(list);
    const render::stImage kept = pKept->Read();
    const render::stImage fresh = PaintFresh(list);
    // Stops the test here, since the loop below reads both arrays by the same index.
    ASSERT_EQ(kept.m_arrPixels.size(), fresh.m_arrPixels.size()) << step.m_szName;
    // Counts differing bytes, so a failure prints one number instead of two whole pictures.
    size_t nDiffer = 0;
    for (size_t i = 0; i < kept.m_arrPixels.size(); ++i) nDiffer += kept.m_arrPixels[i] != fresh.m_arrPixels[i];
    EXPECT_EQ(nDiffer, 0u) << step.m_szName;
    // Each step shows: a frame equal to the last would prove nothing.
    EXPECT_NE(kept.m_arrPixels, arrLast) << step.m_szName;
    arrLast = kept.m_arrPixels;
  }
  // A frame like the last leaves the picture as it is.
  list.Build(kWidth, kHeight);
  // Paints an unchanged frame, the case in which there is nothing to repaint.
  pKept->Paint(list);
  EXPECT_EQ(pKept->Read().m_arrPixels, arrLast);
  engine::ResetRuntime();
}

}  // namespace
