// The game in a real window on a virtual display (xvfb-run); skipped elsewhere.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "account/ui/UI_Title_EventHandler.h"
#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "core/GameDataManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/net/Http.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/window/DesktopWindow.h"
#include "platform/window/Png.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

class WindowDisplayTest : public CoreFixture {
 protected:
  void SetUp() override {
    // Run by the window_under_xvfb test on a virtual display of its own, never on the desktop
    // the tests happen to be started from.
    const char* szRun = std::getenv("VORNA_WINDOW_TESTS");
    const char* szDisplay = std::getenv("DISPLAY");
    if (!szRun || !szDisplay || !*szDisplay)
      GTEST_SKIP() << "runs under xvfb-run as window_under_xvfb (Debian package xvfb)";
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_data.Path();
    platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
    engine::ResetRuntime();
    VornaString::CDN_ADDRESS = GameDataManager::FileAddress(std::string(VORNA_CONTENT_DIR) + "/");
    GameDataManager::STREAM_ASSET_PATH(m_packaged.Path());
    InstallGame();
    VornaGlobal::GetFirebaseRoot().Child("VERSION_WHITELIST").SetRawJsonValueAsync("\"1.0.0\"");
    cloud::WaitIdle();
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
  }
  void TearDown() override {
    m_pWindow.reset();
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }

  void Frame(bool bPlayer) {
    world.Tick(1.0 / 30);
    cloud::WaitIdle();
    if (bPlayer) m_player.Step();
  }
  // The first-run screens answered with their defaults, up to the login choice, which is left
  // for the test to press.
  bool PlayToTheLoginChoice() {
    for (int i = 0; i < 1800 && !m_player.LOGIN_CHOICE_SHOWN(); ++i) Frame(true);
    return m_player.LOGIN_CHOICE_SHOWN();
  }

  static void PushMouse(Uint32 nType, int nX, int nY) {
    SDL_Event event{};
    event.type = nType;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = nType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = nX;
    event.button.y = nY;
    event.button.windowID = SDL_GetWindowID(SDL_GetMouseFocus());
    SDL_PushEvent(&event);
  }

  TempFolder m_data;
  TempFolder m_packaged;
  TempFolder m_shots;
  HeadlessPlayer m_player;
  std::unique_ptr<window::DesktopWindow> m_pWindow;
};

TEST_F(WindowDisplayTest, TheLoginChoiceIsDrawnWithItsButtonsAndAMouseClickPressesThem) {
  ASSERT_TRUE(PlayToTheLoginChoice());
  std::string strError;
  m_pWindow = window::DesktopWindow::Open({}, strError);
  ASSERT_TRUE(m_pWindow) << strError;
  EXPECT_EQ(m_pWindow->Width(), 540);
  EXPECT_EQ(m_pWindow->Height(), 960);
  EXPECT_EQ(ui::Screen::Width(), 540);
  Frame(false);

  render::stImage shot;
  m_pWindow->Draw(&shot);
  const std::string strFile = m_shots.Path() + "/login.png";
  ASSERT_TRUE(window::WritePng(strFile, shot, strError)) << strError;
  render::stImage image;
  ASSERT_TRUE(window::ReadPng(strFile, image, strError)) << strError;
  ASSERT_EQ(image.m_nWidth, 540);
  ASSERT_EQ(image.m_nHeight, 960);

  UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
  ASSERT_NE(pTitle, nullptr);
  const auto pixel = [&](int nX, int nY) {
    const size_t n = (static_cast<size_t>(nY) * 540 + static_cast<size_t>(nX)) * 3;
    return std::array<int, 3>{image.m_arrPixels[n], image.m_arrPixels[n + 1], image.m_arrPixels[n + 2]};
  };
  engine::GameObject* pGuest = nullptr;
  int nChecked = 0;
  for (const auto& button : pTitle->m_arrLoginSystemButtonObject) {
    engine::GameObject* pButton = button.Get();
    if (!pButton || !pButton->ActiveInHierarchy()) continue;
    if (pButton->Name() == "Button_Guest") pGuest = pButton;
    ui::stRect rect;
    ASSERT_TRUE(m_pWindow->DrawList().RectOf(*pButton, rect)) << pButton->Name();
    ASSERT_GT(rect.m_fWidth, 20) << pButton->Name();
    ASSERT_GT(rect.m_fHeight, 10) << pButton->Name();
    const engine::Color color = pButton->GetComponent<ui::Image>()->GetColor();
    const std::array<int, 3> expected{static_cast<int>(color.r * 255 + 0.5f), static_cast<int>(color.g * 255 + 0.5f),
                                      static_cast<int>(color.b * 255 + 0.5f)};
    const int nLeft = static_cast<int>(rect.m_fX) + 1;
    const int nTop = static_cast<int>(rect.m_fY) + 1;
    const int nRight = static_cast<int>(rect.m_fX + rect.m_fWidth) - 2;
    const int nBottom = static_cast<int>(rect.m_fY + rect.m_fHeight) - 2;
    // The corners hold the button's colour; its label's glyphs differ from it inside.
    for (const auto& [nX, nY] :
         {std::pair{nLeft, nTop}, std::pair{nRight, nTop}, std::pair{nLeft, nBottom}, std::pair{nRight, nBottom}}) {
      EXPECT_EQ(pixel(nX, nY), expected) << pButton->Name() << " at " << nX << "," << nY;
    }
    int nLabel = 0;
    for (int y = nTop; y <= nBottom; ++y) {
      for (int x = nLeft; x <= nRight; ++x) nLabel += pixel(x, y) != expected ? 1 : 0;
    }
    EXPECT_GT(nLabel, 20) << pButton->Name() << " shows no label";
    ++nChecked;
  }
  EXPECT_GE(nChecked, 1);
  ASSERT_NE(pGuest, nullptr);

  // A click by the mouse and a click by the object's path reach the same listeners.
  int nClicks = 0;
  pGuest->GetComponent<ui::Button>()->OnClick().Add([&nClicks] { ++nClicks; });
  ui::stRect rect;
  ASSERT_TRUE(m_pWindow->DrawList().RectOf(*pGuest, rect));
  const int nX = static_cast<int>(rect.m_fX + rect.m_fWidth / 2);
  const int nY = static_cast<int>(rect.m_fY + rect.m_fHeight / 2);
  PushMouse(SDL_MOUSEBUTTONDOWN, nX, nY);
  PushMouse(SDL_MOUSEBUTTONUP, nX, nY);
  m_pWindow->PumpEvents();
  EXPECT_EQ(nClicks, 1);
  // The screen's root name holds a slash, so the object is clicked as ClickPath does once found.
  EXPECT_TRUE(ui::EventSystem::Click(*pGuest));
  EXPECT_EQ(nClicks, 2);
  // A press let go off the button is no click.
  PushMouse(SDL_MOUSEBUTTONDOWN, nX, nY);
  PushMouse(SDL_MOUSEBUTTONUP, 1, 1);
  m_pWindow->PumpEvents();
  EXPECT_EQ(nClicks, 2);
}

TEST_F(WindowDisplayTest, ATinyWindowAndTheBackKeyDoNotBreakTheFrame) {
  ASSERT_TRUE(PlayToTheLoginChoice());
  std::string strError;
  window::stWindowConfig config;
  config.m_nWidth = 1;
  config.m_nHeight = 1;
  m_pWindow = window::DesktopWindow::Open(config, strError);
  ASSERT_TRUE(m_pWindow) << strError;
  render::stImage shot;
  m_pWindow->Draw(&shot);
  EXPECT_EQ(shot.m_nWidth * shot.m_nHeight, m_pWindow->Width() * m_pWindow->Height());
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&event);
  m_pWindow->PumpEvents();
  Frame(false);
  EXPECT_TRUE(ui::Input::GetKeyDown(ui::eKeyCode::Escape));
  m_pWindow->Draw();
}

}  // namespace
