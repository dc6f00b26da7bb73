// One frame of the stage screen as the desktop window draws it, into a picture in memory: the
// screen's widgets (top bar, stage line, skill bar, a scrolling list, bottom tabs) and 30 scene
// characters with their HP bars and floating damage numbers. The frame budget at 60 fps is
// 16.7 ms; read the median beside it. The picture in memory keeps what was painted, so a frame
// the same as the last one costs its draw list and the comparison; the moving stage below shows
// the cost of a frame in which the battle changes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/GameInstall.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/DesktopWindow.h"
#include "platform/window/UiDraw.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kCharacters = 30;

engine::GameObject* Box(engine::GameObject& parent, const std::string& strName, float fX0, float fY0, float fX1,
                        float fY1, engine::Color color) {
  engine::GameObject* pObject = engine::GameObject::Create(strName, parent.GetTransform());
  auto* pRect = pObject->AddComponent<ui::RectTransform>();
  pRect->SetAnchorMin({fX0, fY0});
  pRect->SetAnchorMax({fX1, fY1});
  pRect->SetSizeDelta({0, 0});
  pObject->AddComponent<ui::Image>()->SetColor(color);
  return pObject;
}

void Text(engine::GameObject& parent, const std::string& strText, float fSize) {
  engine::GameObject* pObject = engine::GameObject::Create("Label", parent.GetTransform());
  auto* pRect = pObject->AddComponent<ui::RectTransform>();
  pRect->SetAnchorMin({0, 0});
  pRect->SetAnchorMax({1, 1});
  pRect->SetSizeDelta({0, 0});
  auto* pLabel = pObject->AddComponent<ui::Label>();
  pLabel->SetText(strText);
  pLabel->SetFontSize(fSize);
}

engine::GameObject* Button(engine::GameObject& parent, const std::string& strName, float fX0, float fY0, float fX1,
                           float fY1, const std::string& strText) {
  engine::GameObject* pButton = Box(parent, strName, fX0, fY0, fX1, fY1, {0.35f, 0.4f, 0.55f, 1});
  pButton->AddComponent<ui::Button>();
  Text(*pButton, strText, 30);
  return pButton;
}

// The stage screen's widgets, about 90 of them.
void BuildStageScreen() {
  engine::GameObject* pCanvas = engine::GameObject::Create("Pf_Ui_Priority_1");
  pCanvas->AddComponent<ui::RectTransform>();
  pCanvas->AddComponent<ui::Canvas>()->SetSortingOrder(1);
  pCanvas->AddComponent<ui::CanvasScaler>()->SetMatchWidthOrHeight(1);
  engine::GameObject* pTop = Box(*pCanvas, "TopBar", 0, 0.9f, 1, 1, {0.1f, 0.1f, 0.15f, 0.9f});
  Box(*pTop, "Portrait", 0.01f, 0.1f, 0.15f, 0.9f, {0.8f, 0.7f, 0.5f, 1});
  Text(*Box(*pTop, "Name", 0.16f, 0.55f, 0.45f, 0.9f, {0, 0, 0, 0}), "Player Name", 28);
  Text(*Box(*pTop, "Level", 0.16f, 0.1f, 0.45f, 0.45f, {0, 0, 0, 0}), "Lv. 57", 24);
  for (int i = 0; i < 3; ++i) {
    const float fX = 0.47f + 0.17f * static_cast<float>(i);
    engine::GameObject* pWealth =
        Box(*pTop, "Wealth" + std::to_string(i), fX, 0.3f, fX + 0.16f, 0.7f, {0.2f, 0.2f, 0.25f, 1});
    Box(*pWealth, "Icon", 0, 0, 0.3f, 1, {1, 0.85f, 0.2f, 1});
    Text(*Box(*pWealth, "Count", 0.3f, 0, 1, 1, {0, 0, 0, 0}), std::to_string(1234567 * (i + 1)), 22);
  }
  Text(*Box(*pCanvas, "StageLine", 0.2f, 0.85f, 0.8f, 0.89f, {0, 0, 0, 0.5f}), "Stage 12-7  Wave 3/5", 30);
  Box(*pCanvas, "BossGauge", 0.2f, 0.82f, 0.8f, 0.84f, {0.7f, 0.1f, 0.1f, 1})
      ->GetComponent<ui::Image>()
      ->SetFillAmount(0.4f);
  for (int i = 0; i < 6; ++i) {
    const float fX = 0.02f + 0.163f * static_cast<float>(i);
    engine::GameObject* pSkill = Button(*pCanvas, "Skill" + std::to_string(i), fX, 0.2f, fX + 0.15f, 0.28f, "");
    Box(*pSkill, "Cool", 0, 0, 1, 1, {0, 0, 0, 0.5f})->GetComponent<ui::Image>()->SetFillAmount(0.3f);
    Text(*pSkill, std::to_string(3 + i) + "s", 24);
  }
  engine::GameObject* pList = Box(*pCanvas, "QuestList", 0.02f, 0.3f, 0.4f, 0.6f, {0, 0, 0, 0.3f});
  pList->AddComponent<ui::ScrollRect>();
  engine::GameObject* pContent = Box(*pList, "Content", 0, -1, 1, 1, {0, 0, 0, 0});
  for (int i = 0; i < 8; ++i) {
    const float fY = 1 - 0.125f * static_cast<float>(i + 1);
    engine::GameObject* pCell =
        Box(*pContent, "Cell" + std::to_string(i), 0, fY, 1, fY + 0.12f, {0.2f, 0.25f, 0.3f, 1});
    Text(*pCell, "Quest " + std::to_string(i + 1) + "  12/30", 22);
  }
  engine::GameObject* pBottom = Box(*pCanvas, "BottomBar", 0, 0, 1, 0.1f, {0.1f, 0.1f, 0.15f, 0.95f});
  const char* arrTabs[] = {"Heroes", "Items", "Shop", "Guild", "Arena", "Menu"};
  for (int i = 0; i < 6; ++i) {
    const float fX = 0.01f + 0.165f * static_cast<float>(i);
    engine::GameObject* pTab =
        Button(*pBottom, std::string("Tab_") + arrTabs[i], fX, 0.1f, fX + 0.155f, 0.9f, arrTabs[i]);
    Box(*pTab, "Badge", 0.75f, 0.7f, 0.95f, 0.95f, {0.9f, 0.1f, 0.1f, 1});
  }
}

// Frames the figures have moved through; they stand still while it stays 0.
int s_nFrame = 0;

void BuildScene() {
  engine::GameObject* pCamera = engine::GameObject::Create("Main Camera");
  pCamera->AddComponent<render::Camera>();
  pCamera->AddComponent<render::OrthographicLens>()->m_fOrthographicSize = 5;
  window::SetSceneShapeSource([](std::vector<window::stSceneShape>& listShapes) {
    for (int i = 0; i < kCharacters; ++i) {
      window::stSceneShape shape;
      const bool bHero = i < kCharacters / 2;
      shape.m_eKind = bHero ? window::eShapeKind::Hero : window::eShapeKind::Monster;
      const int nSlot = bHero ? i : i - kCharacters / 2;
      // Each figure steps back and forth as in a fight, a little apart from its neighbour.
      const float fStep = 0.03f * static_cast<float>((s_nFrame + i) % 10);
      shape.m_vWorld = {(bHero ? -2.5f : 0.5f) + 0.15f * static_cast<float>(nSlot) + fStep,
                        -1.5f + 0.2f * static_cast<float>(nSlot % 5), 0};
      shape.m_bFacingRight = bHero;
      shape.m_fHpFraction = 0.2f + 0.05f * static_cast<float>(nSlot);
      listShapes.push_back(shape);
      if (i % 3 == 0) {
        window::stSceneShape board;
        board.m_eKind = window::eShapeKind::Board;
        // Damage numbers rise and start again.
        board.m_vWorld = {shape.m_vWorld.x, shape.m_vWorld.y + 1.5f + 0.02f * static_cast<float>(s_nFrame % 30), 0};
        board.m_strText = std::to_string(1000 + 37 * i);
        board.m_color = {1, 0.9f, 0.3f, 1};
        listShapes.push_back(board);
      }
    }
  });
}

struct stFixture {
  stFixture() {
    engine::ResetRuntime();
    ui::Screen::SetSize(kWidth, kHeight);
    BuildStageScreen();
    BuildScene();
    std::string strError;
    m_pTarget = window::OffscreenTarget::Create(kWidth, kHeight, window::kDefaultFont, strError);
    if (!m_pTarget) std::fprintf(stderr, "no offscreen target: %s\n", strError.c_str());
  }
  ~stFixture() { engine::ResetRuntime(); }
  std::unique_ptr<window::OffscreenTarget> m_pTarget;
  window::UiDrawList m_list;
};

void BM_StageFrame(benchmark::State& state) {
  stFixture fixture;
  if (!fixture.m_pTarget) {
    state.SkipWithError("no offscreen target");
    return;
  }
  for (auto _ : state) {
    fixture.m_list.Build(kWidth, kHeight);
    fixture.m_pTarget->Paint(fixture.m_list);
    benchmark::DoNotOptimize(fixture.m_list.Items().data());
  }
  state.counters["items"] = static_cast<double>(fixture.m_list.Items().size());
  state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The draw list alone: what the frame costs before any pixel is touched.
void BM_StageDrawList(benchmark::State& state) {
  stFixture fixture;
  for (auto _ : state) {
    fixture.m_list.Build(kWidth, kHeight);
    benchmark::DoNotOptimize(fixture.m_list.Items().data());
  }
}
BENCHMARK(BM_StageDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The game's own stage screen and top bar, built from their templates with their layouts, at a
// phone's full 1080 x 1920 with the same 30 figures. The screens' behaviour wants the whole game
// running; what the window draws of them is copied into a tree of plain widgets.
void CopyLook(const engine::GameObject& source, engine::Transform* pParent) {
  engine::GameObject* pCopy = engine::GameObject::Create(source.Name(), pParent);
  if (const auto* pRect = source.GetComponent<ui::RectTransform>()) {
    auto* pTo = pCopy->AddComponent<ui::RectTransform>();
    pTo->SetAnchorMin(pRect->AnchorMin());
    pTo->SetAnchorMax(pRect->AnchorMax());
    pTo->SetPivot(pRect->Pivot());
    pTo->SetSizeDelta(pRect->SizeDelta());
    pTo->SetAnchoredPosition(pRect->AnchoredPosition());
  }
  if (const auto* pImage = source.GetComponent<ui::Image>()) {
    auto* pTo = pCopy->AddComponent<ui::Image>();
    pTo->SetColor(pImage->GetColor());
    pTo->SetSprite(pImage->GetSprite());
  }
  if (const auto* pLabel = source.GetComponent<ui::Label>()) {
    auto* pTo = pCopy->AddComponent<ui::Label>();
    pTo->SetColor(pLabel->GetColor());
    pTo->SetText(pLabel->Text().empty() ? std::string("12.5K") : pLabel->Text());
    pTo->SetFontSize(pLabel->FontSize());
    pTo->SetAlignment(pLabel->Alignment());
  }
  if (source.GetComponent<ui::Button>()) pCopy->AddComponent<ui::Button>();
  for (const engine::Transform* pChild : source.GetTransform()->Children())
    CopyLook(*pChild->GetGameObject(), pCopy->GetTransform());
  pCopy->SetActive(source.ActiveSelf() || source.Name() == "Wealth_1" || source.Name() == "Wealth_2");
}

bool ShowLaidOut(const char* szTemplate, engine::GameObject& layer) {
  const engine::Prefab::Factory* pBuild = assets::AssetRegistry::FindTemplate(szTemplate);
  if (!pBuild) return false;
  engine::GameObject* pRoot = engine::GameObject::Create(szTemplate);
  pRoot->SetActive(false);
  (*pBuild)(*pRoot);
  std::ifstream file(std::string(VORNA_SOURCE_CONTENT_DIR) + "/layouts/" + std::string(ui::LayoutName(szTemplate)) +
                     ".json");
  std::stringstream text;
  text << file.rdbuf();
  ui::stUiLayout layout;
  std::string strError;
  if (!ui::ParseUiLayout(text.str(), layout, strError) || !ui::ApplyUiLayout(*pRoot, layout, strError)) {
    std::fprintf(stderr, "%s: %s\n", szTemplate, strError.c_str());
    return false;
  }
  CopyLook(*pRoot, layer.GetTransform());
  layer.GetTransform()->Children().back()->GetGameObject()->SetActive(true);
  engine::World().Destroy(pRoot);
  return true;
}

constexpr int kPhoneWidth = 1080;
constexpr int kPhoneHeight = 1920;

void BM_LaidOutStageFrame(benchmark::State& state) {
  engine::ResetRuntime();
  InstallGame();
  ui::Screen::SetSize(kPhoneWidth, kPhoneHeight);
  engine::GameObject* pLayer = engine::GameObject::Create("Pf_Ui_Priority_1");
  pLayer->AddComponent<ui::RectTransform>();
  pLayer->AddComponent<ui::Canvas>()->SetSortingOrder(1);
  pLayer->AddComponent<ui::CanvasScaler>()->SetMatchWidthOrHeight(1);
  if (!ShowLaidOut("Pf_Ui_Stage", *pLayer) || !ShowLaidOut("Pf_Ui_Top_Wealth", *pLayer)) {
    state.SkipWithError("no laid-out stage screen");
    return;
  }
  BuildScene();
  std::string strError;
  auto pTarget = window::OffscreenTarget::Create(kPhoneWidth, kPhoneHeight, window::kDefaultFont, strError);
  if (!pTarget) {
    state.SkipWithError("no offscreen target");
    return;
  }
  window::UiDrawList list;
  const bool bPaint = state.range(0) != 0;
  const bool bMoving = state.range(0) == 2;
  s_nFrame = 0;
  for (auto _ : state) {
    if (bMoving) ++s_nFrame;
    list.Build(kPhoneWidth, kPhoneHeight);
    if (bPaint) pTarget->Paint(list);
    benchmark::DoNotOptimize(list.Items().data());
  }
  state.counters["items"] = static_cast<double>(list.Items().size());
  state.counters["budget_ms"] = 16.7;
  s_nFrame = 0;
  engine::ResetRuntime();
}
// 0: the draw list alone; 1: the draw list and the paint of the same frame again (a screen at
// rest); 2: the draw list and the paint while the figures fight and their damage numbers rise,
// as on the stage.
BENCHMARK(BM_LaidOutStageFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
