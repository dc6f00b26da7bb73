#pragma once
// The dialog of a timed dialog event, shown by the stage screen over the battle: a text of the
// event and a screenshot button that accepts one press per 20 s of server time.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/CacheObject.h"
#include "core/RegisteredInterface.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace ui {
class Label;
}

// What the dialog reads of its game event; the events live with the missions, above this library,
// so the stage screen copies these fields in.
struct stEventDialogData {
  // The string-table group the dialog's text is drawn from.
  std::string STRING_TABLE_KEY;
};

// Saves a screenshot for sharing; the service lives with the accounts, above this library, and
// is the one implementation registered as DialogScreenShot. Without one an accepted press only
// moves the throttle.
class IDialogScreenShot {
 public:
  virtual ~IDialogScreenShot() = default;
  virtual void RequestScreenShot() = 0;
};
using DialogScreenShot = RegisteredInterface<IDialogScreenShot>;

class UI_Dialog_Event_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Dialog_Event";
  static constexpr const char* kMessageLabel = "Label_Message";
  static constexpr const char* kScreenShotButton = "Btn_ScreenShot";
  static constexpr int64_t kScreenShotIntervalTicks = 200'000'000;  // 20 s

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();

  const std::optional<stEventDialogData>& GAME_EVENT_DATA() const { return m_EventData; }
  void GAME_EVENT_DATA(std::optional<stEventDialogData> eventData) { m_EventData = std::move(eventData); }
  int64_t LAST_BUTTON_TOUCH_TICKS() const { return m_lLastButtonTouchTicks; }

  // The label shows a random text of the event's group; nothing without event data or a label.
  void Refresh();
  // Accepted when the server clock is at least 20 s past the last accepted press (the first press
  // always is); other presses do nothing.
  void OnClickScreenShot();

  engine::Handle<ui::Label> m_MessageLabel;

 protected:
  void Awake() override;

 private:
  int64_t m_lLastButtonTouchTicks = 0;
  std::optional<stEventDialogData> m_EventData;
};
