#pragma once
// Hooks that animation-state templates carry by class name. The templates come from the asset
// bundles, so the hooks are made from their names here; no code of the battle names them.

#include <memory>
#include <string_view>

#include "platform/ui/Animator.h"

// Carried by attack states for the bundles' sake; it reacts to nothing.
class AttackAnimation : public ui::StateMachineBehaviour {};

// Puts the "Hit" parameter back to 0 once the hit state has played through, so the next hit can
// set it again; on a looping state every later update does it again.
class HitAnimation : public ui::StateMachineBehaviour {
 public:
  void OnStateUpdate(ui::Animator& animator, const ui::stAnimatorStateInfo& stateInfo) override;
};

class AnimationHookRegistry {
 public:
  // The hook of that class name, or null for a name no hook has.
  static std::unique_ptr<ui::StateMachineBehaviour> Create(std::string_view strClassName);
  // Gives the animator's state the named hook; false when the name or the state is unknown.
  static bool Attach(ui::Animator& animator, std::string_view strState, std::string_view strClassName);
};
