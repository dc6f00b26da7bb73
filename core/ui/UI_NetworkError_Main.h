#pragma once
// The screen raised while the server clock cannot be trusted. It goes away by itself once the
// clock is valid again; the player may ask for a new time or leave the game. The start-up shows
// the same screen when the content it needs cannot be fetched; Retry and Quit then answer the
// start-up, which closes the screen itself.

#include <cstdint>
#include <functional>
#include <string>

#include "core/CacheObject.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}

class UI_NetworkError_Main : public CacheObject {
 public:
  static constexpr int64_t kRetryIntervalTicks = 50'000'000;  // 5 s of the device clock
  static constexpr float kCheckSeconds = 1.f;
  static constexpr const char* kTemplateName = "Pf_Ui_Network_Connection_Error";
  static constexpr const char* kRetryButton = "Btn_Retry";
  static constexpr const char* kQuitButton = "Btn_Quit";
  static constexpr const char* kMessageLabel = "Text_Message";

  // Builds the screen's object tree: this component, its message and its two buttons.
  static void BuildTemplate(engine::GameObject& root);
  // Also built into the app: the content error comes before any bundle is stored.
  static void RegisterBuiltInTemplate();

  // Makes this the content error: strMessage is shown, the next Retry or Quit calls fnRetry or
  // fnQuit (once; further presses do nothing), and the clock no longer closes the screen.
  void SetContentError(const std::string& strMessage, std::function<void()> fnRetry, std::function<void()> fnQuit);
  // Waits for the player's answer to the content error.
  bool IS_CONTENT_ERROR() const { return static_cast<bool>(m_fnContentRetry); }
  std::string MESSAGE();

  void OnClickRetry();
  void OnClickQuit();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine _CheckValidTime();
  // The screen manager holds this object as the network-error screen.
  bool _IsRecorded();

  int64_t m_lLastRetryTicks = 0;
  bool m_bRetried = false;
  bool m_bContentError = false;
  std::function<void()> m_fnContentRetry;
  std::function<void()> m_fnContentQuit;
};
