/*
 * Runs a state machine in which names are compared as hashes and behaviours attached to a state
 * hear of its entry, updates and exit. AddState selects the first state but leaves entering it to
 * the first Step, so behaviours attached in between still get OnStateEnter. Play and Step both
 * switch in the order Exit, new m_pCurrent, Enter, and m_bEntered records whether the current
 * state is owed an exit.
 */
#include "platform/ui/Animator.h"

#include "platform/engine/Engine.h"

namespace ui {

int Animator::StringToHash(std::string_view strName) {
  // FNV-1a: stable across runs, so ids may be kept in static constants.
  uint32_t uHash = 2166136261u;
  for (const char c : strName) {
    // The cast keeps bytes from 0x80 up from being sign-extended, which would change the hash
    // where char is signed.
    uHash ^= static_cast<unsigned char>(c);
    uHash *= 16777619u;
  }
  return static_cast<int>(uHash);
}

int Animator::GetInteger(int nId) const {
  auto it = m_dicInt.find(nId);
  return it == m_dicInt.end() ? 0 : it->second;
}

bool Animator::GetBool(int nId) const {
  auto it = m_dicBool.find(nId);
  return it != m_dicBool.end() && it->second;
}

void Animator::AddState(std::string strName, float fLength) {
  auto pState = std::make_unique<stState>();
  // Hashed before the next line moves the name away.
  pState->m_info.m_nNameHash = StringToHash(strName);
  pState->m_info.m_strName = std::move(strName);
  pState->m_info.m_fLength = fLength < 0 ? 0 : fLength;
  // States are held by pointer so that m_pCurrent stays valid when the vector grows.
  m_listStates.push_back(std::move(pState));
  if (!m_pCurrent) m_pCurrent = m_listStates.back().get();
}

bool Animator::AddBehaviour(std::string_view strState, std::unique_ptr<StateMachineBehaviour> pBehaviour) {
  stState* pState = pBehaviour ? FindState(StringToHash(strState)) : nullptr;
  if (!pState) return false;
  pState->m_listBehaviours.push_back(std::move(pBehaviour));
  return true;
}

void Animator::AddIntTransition(std::string_view strParameter, int nValue, std::string_view strState) {
  // Only hashes are stored, so a transition may be added before its target state; Step skips it
  // until that state exists.
  m_listTransitions.push_back({StringToHash(strParameter), nValue, StringToHash(strState)});
}

bool Animator::Play(std::string_view strState) {
  stState* pState = FindState(StringToHash(strState));
  if (!pState) return false;
  // Playing the current state again also exits and re-enters it, restarting its time at 0.
  if (m_pCurrent && m_bEntered) Exit(*m_pCurrent);
  m_pCurrent = pState;
  Enter(*pState);
  return true;
}

const stAnimatorStateInfo* Animator::CurrentState() const { return m_pCurrent ? &m_pCurrent->m_info : nullptr; }

void Animator::Update() {
  const engine::Engine& world = engine::World();
  Step(m_bUnscaledTime ? world.UnscaledDeltaTime() : world.DeltaTime());
}

void Animator::Step(double dSeconds) {
  if (!m_pCurrent) return;
  if (!m_bEntered) Enter(*m_pCurrent);
  stAnimatorStateInfo& info = m_pCurrent->m_info;
  if (info.m_fLength <= 0) {
    info.m_fNormalizedTime = 1;
  } else if (dSeconds > 0) {
    // Time runs on past 1: a 2-second state stands at 1.5 after 3 seconds.
    info.m_fNormalizedTime += static_cast<float>(dSeconds / info.m_fLength);
  }
  // A behaviour may change parameters or play another state: walk a stable snapshot.
  stState* pUpdated = m_pCurrent;
  // The index and the re-read size allow a hook to add behaviours to this state; they get this
  // update as well.
  for (size_t i = 0; i < pUpdated->m_listBehaviours.size(); ++i) {
    pUpdated->m_listBehaviours[i]->OnStateUpdate(*this, pUpdated->m_info);
    if (m_pCurrent != pUpdated) return;
  }
  for (const stTransition& transition : m_listTransitions) {
    // Skipping the current state keeps a lasting condition from re-entering it on each step. A
    // parameter never set reads as 0 and so meets a transition on 0.
    if (transition.m_nState == m_pCurrent->m_info.m_nNameHash ||
        GetInteger(transition.m_nParameter) != transition.m_nValue) {
      continue;
    }
    stState* pTarget = FindState(transition.m_nState);
    if (!pTarget) continue;
    Exit(*m_pCurrent);
    m_pCurrent = pTarget;
    Enter(*pTarget);
    return;
  }
}

Animator::stState* Animator::FindState(int nHash) {
  for (auto& pState : m_listStates) {
    if (pState->m_info.m_nNameHash == nHash) return pState.get();
  }
  return nullptr;
}

void Animator::Enter(stState& state) {
  // Set before the hooks run, so that a Play from OnStateEnter exits this state properly.
  m_bEntered = true;
  state.m_info.m_fNormalizedTime = 0;
  for (size_t i = 0; i < state.m_listBehaviours.size(); ++i)
    state.m_listBehaviours[i]->OnStateEnter(*this, state.m_info);
}

void Animator::Exit(stState& state) {
  m_bEntered = false;
  for (size_t i = 0; i < state.m_listBehaviours.size(); ++i)
    state.m_listBehaviours[i]->OnStateExit(*this, state.m_info);
}

}  // namespace ui
