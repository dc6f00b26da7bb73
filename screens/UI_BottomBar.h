#pragma once
// The bottom bar: five toggles, each opening one page above the bar (dark mage, death, contents,
// guild, cash shop), and a toggle that shows or hides a set of further objects. Pages grow and
// shrink with a short animation; the contents page switches between lobby and campaign. Also the
// advertisement button's switch.

#include <any>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ui {
class Button;
class Toggle;
class ToggleGroup;
}  // namespace ui

struct stPageSizeAndPosition {
  float SIZE = 0;        // the page's height
  float POSITION_Y = 0;  // the page's vertical anchored position
};

class UI_BottomAlways_EventHandler;

class UI_Bottom_BasePage_EventHandler : public CacheObject {
 public:
  // The size animation's length; it moves 5 × its elapsed time of the rest of the way each frame.
  static constexpr float kSizeSeconds = 0.2f;

  void OnClickSizeToggle();
  void OnClickClose();

  UI_BottomAlways_EventHandler* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_BottomAlways_EventHandler* pParent) { m_ParentHandler = pParent; }
  bool SIZE_UP() const { return m_bSizeUp; }

  engine::Handle<engine::GameObject> m_SizeButtonObject;
  stPageSizeAndPosition m_Min;
  stPageSizeAndPosition m_Max;

 private:
  engine::Routine _SizeChange(stPageSizeAndPosition target);

  engine::Handle<UI_BottomAlways_EventHandler> m_ParentHandler;
  bool m_bSizeUp = false;
};

class UI_Bottom_DarkmagePage_EventHandler : public UI_Bottom_BasePage_EventHandler {};
class UI_Bottom_DeathPage_EventHandler : public UI_Bottom_BasePage_EventHandler {};
class UI_Bottom_GuildPage_EventHandler : public UI_Bottom_BasePage_EventHandler {};

class UI_Bottom_ContentsPage_EventHandler : public UI_Bottom_BasePage_EventHandler {
 public:
  void OnClickSelectLobby();
  void OnClickSelectCampaign();
  // The campaign's STAGE_START was answered (its result is not examined) and its stage selected.
  void _OnReceivedStageStart(std::any selectedStage);
};

class UI_BottomAlways_EventHandler : public CacheObject {
 public:
  static constexpr int kPageCount = 5;
  static constexpr int kToggleUICount = 2;
  // Names of the tree's parts: Toggle_<n> and Page_<n> for n = 0..4, Btn_ToggleUI, ToggleUI_<n>.
  static constexpr const char* kTogglePrefix = "Toggle_";
  static constexpr const char* kPagePrefix = "Page_";
  static constexpr const char* kToggleUIButton = "Btn_ToggleUI";
  static constexpr const char* kToggleUIPrefix = "ToggleUI_";

  // Builds the bar under root (the screen that carries it): the toggle row with its pages, each
  // page with its size and close buttons, and the show/hide toggle with its further objects.
  static void BuildTemplate(engine::GameObject& root);

  void OnClickDarkMage(bool bOn) { _PageToggle(0, bOn); }
  void OnClickDeath(bool bOn) { _PageToggle(1, bOn); }
  void OnClickContents(bool bOn) { _PageToggle(2, bOn); }
  void OnClickGuild(bool bOn) { _PageToggle(3, bOn); }
  void OnClickCash(bool bOn) { _PageToggle(4, bOn); }
  void OnClickToggleUI(bool bOn);
  // Every page closed, every toggle off.
  void SetToggleOff();

  engine::Handle<ui::ToggleGroup> m_ToggleGroup;
  std::vector<engine::Handle<UI_Bottom_BasePage_EventHandler>> m_arrPageHandler;
  std::vector<engine::Handle<engine::GameObject>> m_arrToggleUIObject;
  engine::Handle<engine::GameObject> m_UpImageObject;
  engine::Handle<engine::GameObject> m_DownImageObject;
  engine::Handle<ui::Toggle> m_ToggleButton;

 protected:
  void Awake() override;

 private:
  void _PageToggle(int nIndex, bool bOn);
};

class UI_ADS_Button_Handler : public CacheObject {
 public:
  void OnButtonTrue();
  void OnButtonFalse();

  engine::Handle<ui::Button> m_ADSButton;
};
