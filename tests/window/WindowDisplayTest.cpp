// The game in a real window on a virtual display (xvfb-run); skipped elsewhere.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "account/NetworkingController.h"
#include "account/ui/UI_FirstRun.h"
#include "account/ui/UI_NickName_Change.h"
#include "account/ui/UI_Prologue.h"
#include "account/ui/UI_Title_EventHandler.h"
#include "app/game/BattleShapes.h"
#include "app/game/GameInstall.h"
#include "app/game/HeadlessPlayer.h"
#include "battle/BaseAI.h"
#include "battle/CameraController.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "core/GameDataManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "local/partner/PartnerService.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/device/Files.h"
#include "platform/json/Json.h"
#include "platform/net/Http.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/window/DesktopWindow.h"
#include "platform/window/PlaceholderArt.h"
#include "platform/window/Png.h"
#include "screens/stage/UI_ComeBack.h"
#include "stage/GameManager.h"
#include "stage/OffLineProcessInfo.h"
#include "support/CoreFixture.h"
#include "support/SettlingHttp.h"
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
    // Each frame's requests are answered before the next frame, so that how many frames a login
    // takes does not depend on how busy the machine is.
    auto pHttp = std::make_unique<SettlingHttp>(std::make_unique<net::CurlHttpClient>());
    m_pHttpSettling = pHttp.get();
    platform::Services::SetHttp(std::move(pHttp));
    engine::ResetRuntime();
    VornaString::CDN_ADDRESS = GameDataManager::FileAddress(std::string(VORNA_CONTENT_DIR) + "/");
    GameDataManager::STREAM_ASSET_PATH(m_packaged.Path());
    InstallGame();
  }
  // Loads the first scene; with the partner account service the title's logins go to, on
  // loopback as the game runs it, so a login goes through.
  void Boot(bool bLogins) {
    if (bLogins) {
      s_lPartnerNow = world.UtcNowTicks();
      m_pPartner = std::make_unique<partner::PartnerService>(partner::stPartnerConfig{
          m_pDevice->m_strDataPath, VornaString::PARTNER_VERIFY_TEXT, [] { return s_lPartnerNow.load(); }, ""});
      std::string strError;
      ASSERT_TRUE(m_pPartner->Start(strError)) << strError;
      engine::GameObject* pNetworking = engine::GameObject::Create("NetworkingController");
      auto* pController = pNetworking->AddComponent<NetworkingController>();
      pController->serverAddr = partner::PartnerService::kAddress;
      pController->svPort = m_pPartner->Port();
      engine::DontDestroyOnLoad(pNetworking);
      cloud::Open(m_pDevice->m_strDataPath + "/cloud.db", std::string(VORNA_CONTENT_DIR) + "/cloud_seed.json");
    }
    VornaGlobal::GetFirebaseRoot().Child("VERSION_WHITELIST").SetRawJsonValueAsync("\"1.0.0\"");
    cloud::WaitIdle();
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
  }
  void TearDown() override {
    m_pWindow.reset();
    engine::ResetRuntime();
    if (m_pPartner) m_pPartner->Stop();
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }

  void Frame(bool bPlayer) {
    EXPECT_TRUE(m_pHttpSettling->Settle()) << "an HTTP request stayed open";
    world.Tick(1.0 / 30);
    s_lPartnerNow = world.UtcNowTicks();
    cloud::WaitIdle();
    if (bPlayer) m_player.Step();
  }
  // The first-run screens answered with their defaults, up to the login choice, which is left
  // for the test to press.
  bool PlayToTheLoginChoice() {
    Boot(false);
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
  static void PushDrag(int nX, int nY) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = nX;
    event.motion.y = nY;
    SDL_PushEvent(&event);
  }
  static void PushWheel(int nX, int nY, float fNotches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = static_cast<Sint32>(fNotches);
    event.wheel.preciseY = fNotches;
    event.wheel.mouseX = nX;
    event.wheel.mouseY = nY;
    SDL_PushEvent(&event);
  }
  static void PushKey(SDL_Keycode nKey) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = nKey;
    SDL_PushEvent(&event);
  }
  // Text as SDL's text input hands it over: whole once typed, or still being composed.
  static void PushText(const char* szText, bool bComposing = false) {
    SDL_Event event{};
    event.type = bComposing ? SDL_TEXTEDITING : SDL_TEXTINPUT;
    char* pBuffer = bComposing ? event.edit.text : event.text.text;
    std::strncpy(pBuffer, szText, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    SDL_PushEvent(&event);
  }

  // A click by the mouse in the middle of the object's drawn box, or the first point of it where
  // the object is on top; false when the pointer cannot reach it.
  bool ClickByMouse(engine::GameObject* pObject) {
    if (!pObject) return false;
    m_pWindow->Draw();
    ui::stRect rect;
    if (!m_pWindow->DrawList().RectOf(*pObject, rect)) return false;
    const auto reaches = [&](float fX, float fY) {
      engine::GameObject* pHit = m_pWindow->DrawList().HitTest(fX, fY);
      return pHit && window::ClickTargetOf(*pHit) == pObject;
    };
    float fX = rect.m_fX + rect.m_fWidth / 2;
    float fY = rect.m_fY + rect.m_fHeight / 2;
    for (int i = 0; i < 64 && !reaches(fX, fY); ++i) {
      fX = rect.m_fX + rect.m_fWidth * (static_cast<float>(i % 8) + 0.5f) / 8;
      fY = rect.m_fY + rect.m_fHeight * (static_cast<float>(i / 8) + 0.5f) / 8;
    }
    if (!reaches(fX, fY)) return false;
    PushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(fX), static_cast<int>(fY));
    PushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(fX), static_cast<int>(fY));
    m_pWindow->PumpEvents();
    return true;
  }
  bool ClickByMouse(engine::GameObject* pScreen, const char* szButton) {
    return pScreen && ClickByMouse(ui::FindInChildren(*pScreen, szButton, false));
  }
  static engine::GameObject* Shown(const char* szTemplate) {
    engine::GameObject* pScreen = engine::GameObject::Find(std::string(szTemplate) + "(Clone)");
    return pScreen && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  }
  static engine::GameObject* Shown(eUIType eType) {
    stUIStatus status;
    engine::GameObject* pScreen = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  }
  // Frames until the condition holds, the window pumped as the game's loop does; a message box
  // or a first-run question on the way is answered by the mouse, as a player reads and answers it.
  bool Until(const std::function<bool()>& fnDone, int nFrames) {
    for (int i = 0; i < nFrames; ++i) {
      if (fnDone()) return true;
      m_pWindow->PumpEvents();
      Frame(false);
      if (i % 5 == 4) AnswerFirstRunByMouse();
    }
    return fnDone();
  }
  // The first-run questions answered by the mouse with their defaults; true when one was.
  bool AnswerFirstRunByMouse() {
    if (UIManager::Instance()->IsShowingMessageBox()) {
      engine::GameObject* pBox = Shown(eUIType::Pf_Ui_MessageBox);
      const ui::Label* pText = pBox ? ui::FindWidget<ui::Label>(*pBox, UI_MessageBox_Main::kDescLabel) : nullptr;
      m_strAnswered += (pText ? pText->Text() : std::string("?")) + "; ";
      return ClickByMouse(pBox, "Btn_Submit") || ClickByMouse(pBox, "Btn_Ok");
    }
    if (engine::GameObject* pLanguage = Shown(UI_LanguageSelect_Handler::kTemplateName))
      return ClickByMouse(pLanguage, "Button_OK");
    if (engine::GameObject* pAgreement = Shown(UI_Agreement_Main::kTemplateName)) {
      return ClickByMouse(pAgreement, "Button_Terms") && ClickByMouse(pAgreement, "Button_Privacy") &&
             ClickByMouse(pAgreement, "Button_Agree");
    }
    if (engine::GameObject* pPush = Shown(UI_Push_Main::kTemplateName)) return ClickByMouse(pPush, "Button_Confirm");
    return false;
  }
  // The screen as a picture in the build's screenshot folder.
  void Shot(const std::string& strName) {
    render::stImage image;
    m_pWindow->Draw(&image);
    std::filesystem::create_directories(VORNA_SCREENSHOT_DIR);
    const std::string strFile = std::string(VORNA_SCREENSHOT_DIR) + "/" + strName + ".png";
    std::string strError;
    EXPECT_TRUE(window::WritePng(strFile, image, strError)) << strError;
    EXPECT_EQ(image.m_nWidth, m_pWindow->Width()) << strName;
    // Every sprite the picture shows has its placeholder, never just its name in small letters.
    window::PlaceholderArt art;
    ASSERT_TRUE(art.Load(PlaceholderArt(), strError)) << strError;
    engine::World().ForEachObject([&](engine::GameObject& object) {
      const auto* pImage = object.GetComponent<ui::Image>();
      if (!object.ActiveInHierarchy() || !pImage || !pImage->Enabled() || !pImage->GetSprite()) return;
      EXPECT_TRUE(art.Find(pImage->GetSprite()->m_strName).m_bListed)
          << strName << ": '" << object.Name() << "' shows sprite '" << pImage->GetSprite()->m_strName
          << "', which has no placeholder art";
    });
  }
  static bool Fights(const Observer_Component& fighter) {
    const BaseAI* pAI = fighter.AI();
    const eAIStateType eState = pAI ? pAI->CURRENT_AI_STATE() : eAIStateType::None;
    return eState == eAIStateType::Attack_1 || eState == eAIStateType::Attack_2 || eState == eAIStateType::Skill;
  }
  // Whether the team has closed up on its fight: a hero strikes and none runs to catch up.
  static bool TheTeamFights() {
    bool bStrikes = false;
    bool bRuns = false;
    engine::World().ForEachObject([&](engine::GameObject& object) {
      const auto* pObserver = object.GetComponent<Observer_Component>();
      const GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
      if (!pCharacter || !object.ActiveInHierarchy() || pCharacter->TEAM_TYPE() != eTeamType::TEAM_1) return;
      bStrikes |= Fights(*pObserver);
      bRuns |= pObserver->AI() && pObserver->AI()->CURRENT_AI_STATE() == eAIStateType::Run;
    });
    return bStrikes && !bRuns;
  }
  // Every living fighter as the window draws it (0.8 units wide, 1.2 high from its feet, its HP
  // bar a quarter unit above) lies in the battle area: across the screen, below the top bar and
  // in the upper two thirds, above the hero strip. The layouts scale by the screen's height, so
  // the area is a share of it at any size.
  void ExpectTheBattleInItsArea() {
    const CameraController* pBattle = CameraController::Instance();
    ASSERT_TRUE(pBattle && pBattle->MAIN_CAMERA());
    const render::Camera& camera = *pBattle->MAIN_CAMERA();
    engine::GameObject* pTopBar = Shown(eUIType::Pf_Ui_Top_Wealth);
    engine::GameObject* pAccount = pTopBar ? ui::FindInChildren(*pTopBar, "Account", false) : nullptr;
    ASSERT_NE(pAccount, nullptr);
    m_pWindow->Draw();
    ui::stRect bar;
    ASSERT_TRUE(m_pWindow->DrawList().RectOf(*pAccount, bar));
    const float fTop = (bar.m_fY + bar.m_fHeight) / static_cast<float>(m_pWindow->Height());
    const float fBottom = 2.f / 3;
    const engine::Vector2 vHalf = render::ViewHalfExtents(camera);
    const std::string strScreen = std::to_string(ui::Screen::Width()) + "x" + std::to_string(ui::Screen::Height());
    int nHeroes = 0;
    int nMonsters = 0;
    engine::World().ForEachObject([&](engine::GameObject& object) {
      auto* pObserver = object.GetComponent<Observer_Component>();
      const GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
      if (!pCharacter || !object.ActiveInHierarchy() || !pObserver->Enabled() || pCharacter->DESTROY_CHARACTER() ||
          pObserver->OBJECT_STATE() == eBaseObjectState::STATE_DIE)
        return;
      // A boss waits ahead, out of the fight, until the team reaches it.
      if (const BaseAI* pAI = pObserver->AI(); pAI && pAI->CURRENT_AI_STATE() == eAIStateType::Wait) return;
      (pCharacter->TEAM_TYPE() == eTeamType::TEAM_1 ? nHeroes : nMonsters) += 1;
      const engine::Vector3 vFeet = render::WorldToViewportPoint(camera, object.GetTransform()->Position());
      // From the top of the screen down, as the layouts count.
      const float fFeet = 1 - vFeet.y;
      const float fHead = fFeet - 1.45f / (2 * vHalf.y);
      const float fHalfWidth = 0.4f / (2 * vHalf.x);
      EXPECT_TRUE(vFeet.x - fHalfWidth >= 0 && vFeet.x + fHalfWidth <= 1 && fHead >= fTop && fFeet <= fBottom)
          << object.Name() << " at " << vFeet.x << "," << fFeet << " (head " << fHead << ") of " << strScreen
          << " lies outside the battle area: across, from " << fTop << " to " << fBottom << " down";
    });
    // The dark mage and the two heroes of the first team, and a monster they fight.
    EXPECT_GE(nHeroes, 3) << strScreen;
    EXPECT_GE(nMonsters, 1) << strScreen;
  }
  static bool IsState(eStateType eType) {
    const BaseState* pState = StateManager::Instance() ? StateManager::Instance()->CURRENT_STATE() : nullptr;
    return pState && pState->STATE_TYPE() == eType;
  }
  static std::string PlaceholderArt() {
    return device::ReadText(std::string(VORNA_CONTENT_DIR) + "/placeholder_art.json").value_or("");
  }

  std::string m_strAnswered;
  static inline std::atomic<int64_t> s_lPartnerNow{0};
  std::unique_ptr<partner::PartnerService> m_pPartner;
  SettlingHttp* m_pHttpSettling = nullptr;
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

// A new player's first run, played only by clicks and typed keys: title, login choice, prologue,
// nickname, a minute of the stage and the comeback screen, each written as a picture.
TEST_F(WindowDisplayTest, AFirstRunIsPlayedByTheMouseAndTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(Boot(true));
  RegisterBattleShapes();
  std::string strError;
  window::stWindowConfig config;
  config.m_strPlaceholderArt = PlaceholderArt();
  m_pWindow = window::DesktopWindow::Open(config, strError);
  ASSERT_TRUE(m_pWindow) << strError;
  ASSERT_TRUE(Until([] { return UI_Title_EventHandler::Instance() != nullptr; }, 600));
  Until([] { return false; }, 10);
  Shot("title");

  const auto loginShown = [] {
    const UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
    return pTitle && !pTitle->m_arrLoginSystemButtonObject.empty() && pTitle->m_arrLoginSystemButtonObject.front() &&
           pTitle->m_arrLoginSystemButtonObject.front()->ActiveInHierarchy();
  };
  ASSERT_TRUE(Until(loginShown, 1800));
  Shot("login");
  UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
  ASSERT_TRUE(ClickByMouse(pTitle->GetGameObject(), "Button_Guest"));
  ASSERT_TRUE(Until([&] { return pTitle->m_LoginObject && pTitle->m_LoginObject->ActiveInHierarchy(); }, 900))
      << "message boxes answered: " << m_strAnswered;
  ASSERT_TRUE(ClickByMouse(pTitle->GetGameObject(), "Button_TouchStart"));

  // The prologue's pages, turned by its Next button, end in the nickname popup.
  ASSERT_TRUE(Until([] { return Shown(UI_Prologue_Main::kTemplateName) != nullptr; }, 900));
  Until([] { return false; }, 5);
  Shot("prologue");
  engine::GameObject* pNickName = nullptr;
  for (int i = 0; i < 60 && !pNickName; ++i) {
    if (engine::GameObject* pPrologue = Shown(UI_Prologue_Main::kTemplateName);
        pPrologue && !pPrologue->GetComponent<UI_Prologue_Main>()->NICKNAME_REQUESTED()) {
      ASSERT_TRUE(ClickByMouse(pPrologue, UI_Prologue_Main::kNextButton));
    }
    Until([] { return false; }, 3);
    pNickName = Shown(UI_NickName_Change_Main::kTemplateName);
  }
  ASSERT_NE(pNickName, nullptr);

  // A click focuses the name field; the popup's rules hold for typed keys: the space goes.
  ui::InputField* pField = pNickName->GetComponent<UI_NickName_Change_Main>()->m_InputField.Get();
  ASSERT_TRUE(ClickByMouse(pField->GetGameObject()));
  ASSERT_TRUE(pField->IsFocused());
  for (const char* szKey : {"W", "i", "n", " ", "d", "x"}) PushText(szKey);
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_HOME);
  PushKey(SDLK_DELETE);
  PushText("K");
  PushKey(SDLK_END);
  PushText("\xC3\xB6", true);  // being composed: shown, not yet typed
  m_pWindow->PumpEvents();
  EXPECT_EQ(pField->Text(), "Kind");
  Shot("nickname");
  // Typed, the letter stays while typing; Enter ends the edit, and the popup keeps only letters
  // of its alphabets then.
  PushText("\xC3\xB6");
  m_pWindow->PumpEvents();
  EXPECT_EQ(pField->Text(), "Kind\xC3\xB6");
  PushKey(SDLK_RETURN);
  m_pWindow->PumpEvents();
  EXPECT_EQ(pField->Text(), "Kind");
  EXPECT_FALSE(pField->IsFocused());
  ASSERT_TRUE(ClickByMouse(pNickName, UI_NickName_Change_Main::kSubmitButton));
  engine::GameObject* pCheck = nullptr;
  ASSERT_TRUE(Until(
      [&] {
        pCheck = Shown(UI_NickName_Change_Check_Main::kTemplateName);
        return pCheck && !pCheck->GetComponent<UI_NickName_Change_Check_Main>()->IS_CHECKING();
      },
      300));
  ASSERT_TRUE(ClickByMouse(pCheck, UI_NickName_Change_Check_Main::kChangeButton));
  ASSERT_TRUE(Until([] { return IsState(eStateType::STATE_TYPE_STAGE); }, 900));

  // A minute of the stage on the stepped clock.
  Until([] { return false; }, 60 * 30);
  // Then on to the next blow of the team: it and the monsters it fights share the battle area,
  // at this window's size and at the reference resolution.
  ASSERT_TRUE(Until(TheTeamFights, 30 * 30));
  ExpectTheBattleInItsArea();
  ui::Screen::SetSize(1080, 1920);
  ExpectTheBattleInItsArea();
  ui::Screen::SetSize(m_pWindow->Width(), m_pWindow->Height());
  Shot("stage");
  if (const char* szReadme = std::getenv("VORNA_README_PICTURE"); szReadme && *szReadme) {
    std::filesystem::copy_file(std::string(VORNA_SCREENSHOT_DIR) + "/stage.png",
                               std::string(VORNA_DOCS_DIR) + "/stage.png",
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Back after two hours away: the game opens the comeback screen for the offline push.
  GameManager::Instance()->OFFLINE_PROCESS_INFO(OffLineProcessInfo::Parse(
      json::Parse(R"({"SERVER_INT_DATA_1":1,"SERVER_INT_DATA_2":4,"SERVER_DOUBLE_DATA_1":7200,"ARRAY_DATA_1":[]})")
          .m_Node));
  ASSERT_TRUE(Until([] { return Shown(eUIType::Pf_Ui_Comeback) != nullptr; }, 300));
  Until([] { return false; }, 10);
  Shot("comeback");
  ASSERT_TRUE(ClickByMouse(Shown(eUIType::Pf_Ui_Comeback), UI_ComeBack_Main::kCloseButton));
  EXPECT_TRUE(Until([] { return Shown(eUIType::Pf_Ui_Comeback) == nullptr; }, 60));
}

TEST_F(WindowDisplayTest, TheWheelAndADragScrollAScrollViewAndADragIsNoClick) {
  std::string strError;
  m_pWindow = window::DesktopWindow::Open({}, strError);
  ASSERT_TRUE(m_pWindow) << strError;
  // A list three times its view's height over the whole window, above every screen.
  engine::GameObject* pCanvas = engine::GameObject::Create("ScrollCanvas");
  pCanvas->AddComponent<ui::RectTransform>();
  pCanvas->AddComponent<ui::Canvas>()->SetSortingOrder(1000);
  engine::GameObject* pView = engine::GameObject::Create("View", pCanvas->GetTransform());
  auto* pViewRect = pView->AddComponent<ui::RectTransform>();
  pViewRect->SetAnchorMin({0, 0});
  pViewRect->SetAnchorMax({1, 1});
  pViewRect->SetSizeDelta({0, 0});
  auto* pScroll = pView->AddComponent<ui::ScrollRect>();
  engine::GameObject* pContent = engine::GameObject::Create("Content", pView->GetTransform());
  auto* pContentRect = pContent->AddComponent<ui::RectTransform>();
  pContentRect->SetAnchorMin({0, -2});
  pContentRect->SetAnchorMax({1, 1});
  pContentRect->SetSizeDelta({0, 0});
  pContent->AddComponent<ui::Image>();
  int nClicks = 0;
  pContent->AddComponent<ui::Button>()->OnClick().Add([&nClicks] { ++nClicks; });
  pScroll->SetContent(pContent->GetTransform());
  m_pWindow->Draw();

  // One notch towards the player moves the content up by the wheel's step.
  PushWheel(270, 480, -1);
  m_pWindow->PumpEvents();
  const float fAfterWheel = pScroll->VerticalNormalizedPosition();
  EXPECT_LT(fAfterWheel, 1.f);
  // A drag up by 200 pixels moves it up by as much, and lets go without a click.
  PushMouse(SDL_MOUSEBUTTONDOWN, 270, 700);
  PushDrag(270, 600);
  PushDrag(270, 500);
  PushMouse(SDL_MOUSEBUTTONUP, 270, 500);
  m_pWindow->PumpEvents();
  EXPECT_NEAR(fAfterWheel - pScroll->VerticalNormalizedPosition(), 200.f / (3 * 960 - 960), 1e-4);
  EXPECT_EQ(nClicks, 0);
  // A press that stays put is a click.
  PushMouse(SDL_MOUSEBUTTONDOWN, 270, 700);
  PushMouse(SDL_MOUSEBUTTONUP, 270, 702);
  m_pWindow->PumpEvents();
  EXPECT_EQ(nClicks, 1);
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
