#pragma once
// The game is always in one scene state. The state machine owns one object per state, runs the
// current one at every fixed step, changes only to a registered neighbour (loading another scene
// when the new state lives elsewhere) and starts the new state's music.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/RegisteredInterface.h"
#include "core/ui/UIManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace assets {
class AsyncOperation;
}

enum class eStateType : int {
  STATE_TYPE_NONE = 0,
  STATE_TYPE_LOGO = 1,
  STATE_TYPE_TITLE = 2,
  STATE_TYPE_LOBBY = 3,
  STATE_TYPE_PROLOGUE = 4,
  STATE_TYPE_STAGE = 5,
  STATE_TYPE_WRAITH = 6,
  STATE_TYPE_ALTAR = 7,
  STATE_TYPE_ECO = 8,
  STATE_TYPE_RAID = 9,
  STATE_TYPE_PVP = 10,
  STATE_TYPE_DAILY_DUNGEON = 11,
  STATE_TYPE_BATTLE_SOUL = 12,
  STATE_TYPE_COUNT = 13,
};
const char* ToString(eStateType type);

enum class eContentState : int { NONE = 0, LOBBY = 1, CAMPAIGN = 2 };

// Parameters of a change request, of whatever kinds the target state expects.
using StateParams = std::vector<std::any>;

class BaseState : public CacheObject {
 public:
  virtual eStateType STATE_TYPE() const { return eStateType::STATE_TYPE_NONE; }
  virtual void SetParam(const StateParams& /*data*/) {}
  virtual void StartState() {}
  virtual void UpdateState() {}
  virtual void EndState();
  // Runs when the state's scene is ready, before StartState.
  virtual engine::Routine SceneLoadComplete();

  void ChangeState(eStateType changeState, const StateParams& data = {});
  void AddChildState(BaseState* pChildState);
  void _AddParent(BaseState* pParentState);

  void _DefaultUILoadComplete(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);
  void _DefaultObjectLoadComplete(engine::GameObject* makeObject);
  // The screen-made callback that remembers the screen for EndState.
  UI_LoadCompleteFunc DefaultUICallback();

  const std::vector<eUIType>& LIST_MAKE_UI() const { return m_listMakeUI; }
  const std::vector<engine::Handle<engine::GameObject>>& LIST_MAKE_OBJECT() const { return m_listMakeObject; }
  BaseState* NEXT_STATE() const { return m_NextState; }
  const std::string& SCENE_NAME() const { return m_SceneName; }
  void SCENE_NAME(std::string strName) { m_SceneName = std::move(strName); }
  const std::string& BGM_NAME() const { return m_BGMName; }
  void BGM_NAME(std::string strName) { m_BGMName = std::move(strName); }
  bool HasNeighbour(eStateType type) const { return m_dicNextState.count(type) > 0; }

 protected:
  std::map<eStateType, BaseState*> m_dicNextState;
  std::vector<eUIType> m_listMakeUI;
  std::vector<engine::Handle<engine::GameObject>> m_listMakeObject;
  BaseState* m_NextState = nullptr;
  std::string m_SceneName;
  std::string m_BGMName;
};

// One stored tomb as the closing-time notifications read it.
struct stTombPushData {
  std::string m_strTargetPillager;  // "" while the tomb waits for a pillager
  std::string m_strPillagerName;    // string-table key of the pillager's name; "" without a template
  int64_t m_lStartTimeTicks = 0;
  int64_t m_lEndTimeTicks = 0;
};

// What pause, resume and quit need of the local game server, the player's records and the
// options, which all live above the core. The wiring supplies it; without one those steps are
// skipped.
// The stored display mode is an account option, above core: the machine applies it on start
// through the one implementation registered as DisplayModeApplier, when there is one.
class IDisplayModeApplier {
 public:
  virtual ~IDisplayModeApplier() = default;
  virtual void ApplyDisplayMode() = 0;
};
using DisplayModeApplier = RegisteredInterface<IDisplayModeApplier>;

class IApplicationPauseLink {
 public:
  virtual ~IApplicationPauseLink() = default;
  // The request layer has made its local game server.
  virtual bool HasLocalServer() = 0;
  virtual bool HasStore() = 0;
  virtual bool IsLoadComplete() = 0;
  virtual bool IsDuplicateLogin() = 0;
  virtual void SetDuplicateLogin() = 0;
  virtual void SaveStore() = 0;
  virtual void SetUpdateSkipCount(int nCount) = 0;
  virtual void SetSaveWait(bool bWait) = 0;
  virtual bool IsSameLocalIP() = 0;
  virtual void DisconnectServer() = 0;
  virtual void CloseCommunitySocket() = 0;
  // The store's user id, for the check of the last login's device.
  virtual int64_t StoreUserId() = 0;
  virtual bool ContentsAlarm() = 0;
  // The own user's records are there.
  virtual bool HasSelfUser() = 0;
  // The own user's tombs; none without an own user or a tomb store.
  virtual std::vector<stTombPushData> GetSelfTombs() = 0;
};

class StateManager : public CacheObject {
 public:
  static StateManager* Instance() { return s_Instance; }

  BaseState* CURRENT_STATE() const { return m_CurrentState; }
  void ChangeState(eStateType stateType, const StateParams& data = {});
  eContentState GetCurrentContentState() const;
  void StartState(eStateType startState);
  void RegisterChild(eStateType parentStateType, eStateType childStateType);
  BaseState* _CreateState(eStateType stateType);
  BaseState* GetState(eStateType stateType) const;
  bool IsSceneLoading() const { return m_Operation != nullptr || m_bSceneLoad; }

  // Each subsystem adds its own state class; the machine makes one object per registered type.
  using StateFactory = std::function<BaseState*(engine::GameObject& owner)>;
  static void RegisterStateClass(eStateType stateType, StateFactory fnMake);
  static void SetPauseLink(std::unique_ptr<IApplicationPauseLink> pLink);

  // ---- Pause, resume and quit ----
  static constexpr const char* kTombPushChannel = "tomb_push";
  static constexpr const char* kLastLoginCheck = "LAST_LOGIN_CHECK";
  void ClearNotification();
  void _Notification();
  void _SendAndroidPush(const std::string& strTitle, const std::string& strDesc, const float (&arrColor)[4],
                        int64_t lEndTicks);
  void _SendiOSPush(const std::string&, const std::string&, int64_t, int) {}

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool bPause) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine _SceneReady();
  engine::Routine _OnPause();
  void _OnResume();

  static inline StateManager* s_Instance = nullptr;
  std::map<eStateType, BaseState*> m_dicState;
  BaseState* m_CurrentState = nullptr;
  std::shared_ptr<assets::AsyncOperation> m_Operation;
  bool m_bSceneLoad = false;
};
