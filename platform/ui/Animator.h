#pragma once
// A state-machine animator stand-in: named states with a length, integer and bool parameters, and
// transitions taken when an integer parameter holds a value. Headless nothing moves; what is kept
// is the current state, its normalised time and the hooks that behaviours attached to a state
// receive on entering, on each update and on leaving it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace ui {

class Animator;

struct stAnimatorStateInfo {
  std::string m_strName;
  int m_nNameHash = 0;
  float m_fLength = 0;
  // Plays completed so far plus the share of the current one; 1.0 once a play has run through.
  float m_fNormalizedTime = 0;
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const stAnimatorStateInfo& /*stateInfo*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const stAnimatorStateInfo& /*stateInfo*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const stAnimatorStateInfo& /*stateInfo*/) {}
};

class Animator : public engine::Component {
 public:
  // The id of a parameter or state name.
  static int StringToHash(std::string_view strName);

  void SetInteger(std::string_view strName, int nValue) { SetInteger(StringToHash(strName), nValue); }
  void SetInteger(int nId, int nValue) { m_dicInt[nId] = nValue; }
  int GetInteger(std::string_view strName) const { return GetInteger(StringToHash(strName)); }
  int GetInteger(int nId) const;
  void SetBool(std::string_view strName, bool bValue) { SetBool(StringToHash(strName), bValue); }
  void SetBool(int nId, bool bValue) { m_dicBool[nId] = bValue; }
  bool GetBool(std::string_view strName) const { return GetBool(StringToHash(strName)); }
  bool GetBool(int nId) const;

  // A state of fLength seconds (0 counts as done at once). The first state added is the start state.
  void AddState(std::string strName, float fLength);
  // The behaviour receives the state's hooks; the animator owns it. False (and dropped) for a null
  // behaviour or an unknown state.
  bool AddBehaviour(std::string_view strState, std::unique_ptr<StateMachineBehaviour> pBehaviour);
  // From any other state, go to strState while the integer parameter equals nValue.
  void AddIntTransition(std::string_view strParameter, int nValue, std::string_view strState);
  // Leaves the current state and enters strState from its start; false for an unknown state.
  bool Play(std::string_view strState);
  // Null before any state was added.
  const stAnimatorStateInfo* CurrentState() const;

  // Steps in unscaled time instead of game time (screens that animate while the game is paused).
  bool UnscaledTime() const { return m_bUnscaledTime; }
  void SetUnscaledTime(bool bUnscaled) { m_bUnscaledTime = bUnscaled; }

  // Advances the current state by dSeconds, gives its behaviours the update, then takes the first
  // transition whose condition holds. The frame loop calls it with the frame's delta.
  void Step(double dSeconds);

 protected:
  void Update() override;

 private:
  struct stState {
    stAnimatorStateInfo m_info;
    std::vector<std::unique_ptr<StateMachineBehaviour>> m_listBehaviours;
  };
  struct stTransition {
    int m_nParameter = 0;
    int m_nValue = 0;
    int m_nState = 0;
  };

  stState* FindState(int nHash);
  void Enter(stState& state);
  void Exit(stState& state);

  std::map<int, int> m_dicInt;
  std::map<int, bool> m_dicBool;
  std::vector<std::unique_ptr<stState>> m_listStates;
  std::vector<stTransition> m_listTransitions;
  stState* m_pCurrent = nullptr;
  bool m_bEntered = false;
  bool m_bUnscaledTime = false;
};

}  // namespace ui
