#pragma once
// Pools of idle scene objects per template, so battles and effects reuse objects instead of making
// and destroying them. Idle instances wait inactive under the hidden persistent host object and so
// survive scene changes. Releases can be scheduled in game time; a template unused for a minute is
// dropped with its idle instances by a sweep that runs every 60 s.
//
// A template is known by its name, and an instance finds its template by its own name with
// "(Clone)" removed: renaming a pooled object cuts it off from its pool.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"

class PrefabPoolDataInfo {
 public:
  // Null once the template has been destroyed.
  engine::Prefab* PREFAB_OBJECT() const { return m_PrefabObject.Get(); }
  void PREFAB_OBJECT(engine::Prefab* pPrefab) { m_PrefabObject = pPrefab; }
  // Server-clock ticks of the last use.
  int64_t LAST_USE_TICKS() const { return m_lLastUseTicks; }
  void LAST_USE_TICKS(int64_t lTicks) { m_lLastUseTicks = lTicks; }

 private:
  engine::Handle<engine::Prefab> m_PrefabObject;
  int64_t m_lLastUseTicks = 0;
};

struct stReleasePoolData {
  engine::Handle<engine::GameObject> POOL_OBJECT;
  // Game seconds since start at which the object goes back.
  float RELEASE_TIME = 0;
};

class GameObjectPoolManager : public BaseManager<GameObjectPoolManager> {
 public:
  static constexpr int64_t kUnusedTicks = 600'000'000;  // 60 s
  static constexpr float kRoundSeconds = 0.5f;

  void InitData() override;

  bool HasPrefabData(const engine::Prefab* prefabObject) const;
  void AddPrefabData(engine::Prefab* prefabObject, int nCapacity);

  // An idle instance when there is one (it stays under the host object: the caller places it),
  // otherwise a new one. An idle instance destroyed from outside comes back as null.
  engine::GameObject* GetPoolData(engine::Prefab* prefabObject, bool bActive);
  engine::GameObject* GetPoolData(std::string_view strPrefabName, bool bActive);
  engine::Prefab* GetPrefabData(std::string_view strPrefabName);
  void SetRefreshPrefabUseTime(std::string_view strPrefabName);

  // Back to its pool now; an object without a known template is destroyed instead.
  void ReleasePoolData(engine::GameObject* poolData);
  // Back to its pool once fTime game seconds have passed (frozen while the time scale is 0).
  void ReleasePoolData(engine::GameObject* poolData, float fTime);
  // Cancels the first scheduled release of the object and releases it now.
  void ForceReleasePoolData(engine::GameObject* poolData);

 private:
  using PoolStack = std::vector<engine::Handle<engine::GameObject>>;

  static int64_t NowTicks();
  static std::string PrefabName(const engine::GameObject& poolData);
  void PushToPool(engine::GameObject* poolData, bool bParentFirst);
  void DropUnusedPrefabs(int64_t lNowTicks);
  void ReleaseDuePoolData();
  engine::Routine UpdatePoolData();

  std::map<std::string, PrefabPoolDataInfo, std::less<>> m_dicPrefabData;
  std::map<std::string, PoolStack, std::less<>> m_dicPoolData;
  std::vector<stReleasePoolData> m_listPoolReleaseTime;
};
