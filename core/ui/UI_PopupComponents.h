#pragma once
// Small components that screen templates carry: the popup-stack request, the stage menu popup's
// pause, the two grid components, the drop-down that never leaves its click blocker behind, and
// the bottom menu's animation-state reset.

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Layout.h"

// Pushes its own object on the popup stack whenever the object becomes active, once a scene state
// runs and either the top bar is made or the prologue is playing.
class UI_PopupStack_Request : public CacheObject {
 protected:
  void OnEnable() override;
};

// The stage menu popup (Pf_Ui_Popup): the game stands still while it is open.
class UI_Popup_EventHandler : public CacheObject {
 public:
  // Asks for the lobby state, which no state answers, and closes the popup.
  void OnClickLobby();
  void OnClickExit();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class UI_Grid_BaseItem : public CacheObject {
 protected:
  void Start() override {}
  void Update() override {}
};

// A grid that moves itself off screen (its x, -1200, 0) whenever it becomes active.
class UI_Grid_Manager : public ui::GridLayoutGroup {
 protected:
  void OnEnable() override;
};

class TMP_VornaDropDown : public ui::Dropdown {
 public:
  // Makes the blocker as every drop-down does and remembers it.
  engine::GameObject* CreateBlocker(engine::Transform& root) override;
  engine::GameObject* MAKE_BLOCKER() const { return m_MakeBlocker.Get(); }

 protected:
  void OnDestroy() override;

 private:
  engine::Handle<engine::GameObject> m_MakeBlocker;
};

// On an animation state of the bottom menu: the state plays once, then the animator's "State"
// falls back to 0; leaving the state also sets it to 0.
class BotttomMenuAnimation : public ui::StateMachineBehaviour {
 public:
  static constexpr const char* kStateParameter = "State";
  void OnStateUpdate(ui::Animator& animator, const ui::stAnimatorStateInfo& stateInfo) override;
  void OnStateExit(ui::Animator& animator, const ui::stAnimatorStateInfo& stateInfo) override;
};
