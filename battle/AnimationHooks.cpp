/*
 * Turns hook class names from a fixed table into new behaviour objects and hands them to an
 * animator's states, where HitAnimation resets the hit parameter.
 */
#include "battle/AnimationHooks.h"

namespace {

const int s_nHitParameter = ui::Animator::StringToHash("Hit");

struct stHookMaker {
  std::string_view m_strName;
  std::unique_ptr<ui::StateMachineBehaviour> (*m_fnMake)();
};

template <typename T>
std::unique_ptr<ui::StateMachineBehaviour> MakeHook() {
  return std::make_unique<T>();
}

// A new hook needs a row here; the name must match exactly, case included.
constexpr stHookMaker s_arrHooks[] = {
    {"AttackAnimation", &MakeHook<AttackAnimation>},
    {"HitAnimation", &MakeHook<HitAnimation>},
};

}  // namespace

void HitAnimation::OnStateUpdate(ui::Animator& animator, const ui::stAnimatorStateInfo& stateInfo) {
  // At or past 1, as a frame may jump from 0.97 to 1.02.
  if (stateInfo.m_fNormalizedTime >= 1) animator.SetInteger(s_nHitParameter, 0);
}

std::unique_ptr<ui::StateMachineBehaviour> AnimationHookRegistry::Create(std::string_view strClassName) {
  for (const stHookMaker& maker : s_arrHooks) {
    if (maker.m_strName == strClassName) return maker.m_fnMake();
  }
  return nullptr;
}

bool AnimationHookRegistry::Attach(ui::Animator& animator, std::string_view strState, std::string_view strClassName) {
  return animator.AddBehaviour(strState, Create(strClassName));
}
