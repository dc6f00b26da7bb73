#include "core/ui/UI_NetworkError_Main.h"

#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/UIManager.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
constexpr const char* kRetryButton = "Btn_Retry";
constexpr const char* kQuitButton = "Btn_Quit";
}  // namespace

void UI_NetworkError_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  for (const char* strButton : {kRetryButton, kQuitButton}) {
    engine::GameObject* pButton = engine::GameObject::Create(strButton, root.GetTransform());
    pButton->AddComponent<ui::RectTransform>();
    pButton->AddComponent<ui::Button>();
  }
  root.AddComponent<UI_NetworkError_Main>();
}

void UI_NetworkError_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (auto* pRetry = ui::FindWidget<ui::Button>(self, kRetryButton)) {
    pRetry->OnClick().Add(engine::Action::Bind(this, &UI_NetworkError_Main::OnClickRetry));
  }
  if (auto* pQuit = ui::FindWidget<ui::Button>(self, kQuitButton)) {
    pQuit->OnClick().Add(engine::Action::Bind(this, &UI_NetworkError_Main::OnClickQuit));
  }
}

// Routines stop while the screen is hidden, so the check restarts each time it is shown.
void UI_NetworkError_Main::OnEnable() { StartRoutine(_CheckValidTime()); }

engine::Routine UI_NetworkError_Main::_CheckValidTime() {
  WaitForSecondsRealTimeOptimized wait(kCheckSeconds);
  for (;;) {
    co_await wait;
    if (VornaTimeManager::Instance()->IsValidTime()) {
      UIManager::Instance()->DestroyUI(eUIType::Pf_Ui_Network_Connection_Error);
      co_return;
    }
    wait.RefreshTime();
  }
}

void UI_NetworkError_Main::OnClickRetry() {
  // Impatient presses would flood the time server; the device clock spaces them out even while
  // the game's own clock is the thing in doubt.
  const int64_t lNowTicks = engine::World().UtcNowTicks();
  if (m_bRetried && lNowTicks - m_lLastRetryTicks < kRetryIntervalTicks) return;
  m_bRetried = true;
  m_lLastRetryTicks = lNowTicks;
  VornaTimeManager::Instance()->VornaTimeRefresh();
}

void UI_NetworkError_Main::OnClickQuit() { device::Application::Quit(); }
