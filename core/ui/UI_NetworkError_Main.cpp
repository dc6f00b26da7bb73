#include "core/ui/UI_NetworkError_Main.h"

#include <utility>

#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "platform/assets/Assets.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
constexpr const char* kClockMessage = "The connection to the server was lost.";
}  // namespace

void UI_NetworkError_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  engine::GameObject* pMessage = engine::GameObject::Create(kMessageLabel, root.GetTransform());
  pMessage->AddComponent<ui::RectTransform>();
  pMessage->AddComponent<ui::Label>()->SetText(kClockMessage);
  template_build::AddButton(root, kRetryButton, "Label", "Retry");
  template_build::AddButton(root, kQuitButton, "Label", "Quit");
  root.AddComponent<UI_NetworkError_Main>();
}

void UI_NetworkError_Main::RegisterBuiltInTemplate() {
  if (!assets::AssetRegistry::FindBuiltIn(kTemplateName)) {
    assets::AssetRegistry::RegisterBuiltIn({kTemplateName, assets::eAssetType::Template});
  }
  if (!assets::AssetRegistry::HasTemplate(kTemplateName)) {
    assets::AssetRegistry::RegisterTemplate(kTemplateName, &UI_NetworkError_Main::BuildTemplate);
  }
}

void UI_NetworkError_Main::SetContentError(const std::string& strMessage, std::function<void()> fnRetry,
                                           std::function<void()> fnQuit) {
  m_bContentError = true;
  m_fnContentRetry = std::move(fnRetry);
  m_fnContentQuit = std::move(fnQuit);
  if (auto* pLabel = ui::FindWidget<ui::Label>(*SelfObject(), kMessageLabel)) pLabel->SetText(strMessage);
}

std::string UI_NetworkError_Main::MESSAGE() {
  const auto* pLabel = ui::FindWidget<ui::Label>(*SelfObject(), kMessageLabel);
  return pLabel ? pLabel->Text() : std::string();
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

// The first look comes one frame after the screen is shown, not a whole wait later: by then its
// maker has recorded it and set it up (the start-up makes it the content error right after showing
// it), so a screen raised just as the clock came back goes at once.
engine::Routine UI_NetworkError_Main::_CheckValidTime() {
  co_await engine::NextFrame{};
  WaitForSecondsRealTimeOptimized wait(kCheckSeconds);
  for (;;) {
    // The content error is the start-up's to close: a good clock does not bring the content.
    if (!m_bContentError && VornaTimeManager::Instance()->IsValidTime()) {
      // Through the screen manager when it holds this screen, so a later check can make a new one.
      if (_IsRecorded()) {
        UIManager::Instance()->DestroyUI(eUIType::Pf_Ui_Network_Connection_Error);
      } else {
        engine::Destroy(SelfObject());
      }
      co_return;
    }
    wait.RefreshTime();
    co_await wait;
  }
}

bool UI_NetworkError_Main::_IsRecorded() {
  stUIStatus status;
  return UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Network_Connection_Error, status) &&
         status.UI_OBJECT.Get() == SelfObject();
}

void UI_NetworkError_Main::OnClickRetry() {
  if (m_bContentError) {
    // Taken out first: the answer may destroy this screen or set a new content error on it.
    const std::function<void()> fnRetry = std::exchange(m_fnContentRetry, nullptr);
    m_fnContentQuit = nullptr;
    if (fnRetry) fnRetry();
    return;
  }
  // Impatient presses would flood the time server; the device clock spaces them out even while
  // the game's own clock is the thing in doubt.
  const int64_t lNowTicks = engine::World().UtcNowTicks();
  if (m_bRetried && lNowTicks - m_lLastRetryTicks < kRetryIntervalTicks) return;
  m_bRetried = true;
  m_lLastRetryTicks = lNowTicks;
  VornaTimeManager::Instance()->VornaTimeRefresh();
}

void UI_NetworkError_Main::OnClickQuit() {
  if (m_bContentError) {
    const std::function<void()> fnQuit = std::exchange(m_fnContentQuit, nullptr);
    m_fnContentRetry = nullptr;
    if (fnQuit) fnQuit();
    return;
  }
  device::Application::Quit();
}
