/*
 * Lends out scene objects by template name and takes them back, with two maps under the same key:
 * one for the template and its last use, one for its stack of idle instances. A release finds its
 * stack through the object's name, and an object whose template is gone is destroyed. A routine
 * started by InitData carries out the scheduled releases and drops idle templates. Scheduled
 * releases run on game time, template age on the ticks of VornaTimeManager.
 */
#include "core/GameObjectPoolManager.h"

#include <algorithm>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";

float GameNow() { return static_cast<float>(engine::Engine::Instance().Time()); }
}  // namespace

// Starts a loop that never ends, so call it once. Until it runs, timed releases only queue up and
// no template is dropped.
void GameObjectPoolManager::InitData() { StartRoutine(UpdatePoolData()); }

int64_t GameObjectPoolManager::NowTicks() { return VornaTimeManager::Instance()->NOW().Ticks(); }

std::string GameObjectPoolManager::PrefabName(const engine::GameObject& poolData) {
  std::string strName = poolData.Name();
  // Removes every occurrence, wherever it stands: "Orc(Clone)(Clone)" gives "Orc".
  for (size_t nPos = strName.find(kCloneSuffix); nPos != std::string::npos; nPos = strName.find(kCloneSuffix, nPos)) {
    strName.erase(nPos, kCloneSuffix.size());
  }
  return strName;
}

bool GameObjectPoolManager::HasPrefabData(const engine::Prefab* prefabObject) const {
  return prefabObject && m_dicPrefabData.contains(prefabObject->Name());
}

void GameObjectPoolManager::AddPrefabData(engine::Prefab* prefabObject, int nCapacity) {
  // A name already known is left as it is: no instances are added and its last use is not renewed.
  if (!prefabObject || HasPrefabData(prefabObject)) return;
  const std::string& strName = prefabObject->Name();
  PrefabPoolDataInfo& info = m_dicPrefabData[strName];
  info.PREFAB_OBJECT(prefabObject);
  info.LAST_USE_TICKS(NowTicks());

  // Creates the stack even for a capacity of 0. PushToPool destroys objects that have no stack, so
  // instances made later depend on this entry.
  PoolStack& stack = m_dicPoolData[strName];
  engine::Transform* pHost = VornaGlobal::GetDummyTransform();
  for (int i = 0; i < nCapacity; ++i) {
    engine::GameObject* pInstance = engine::Instantiate(*prefabObject, pHost);
    pInstance->SetActive(false);
    stack.emplace_back(pInstance);
  }
}

engine::GameObject* GameObjectPoolManager::GetPoolData(engine::Prefab* prefabObject, bool bActive) {
  if (!prefabObject) return nullptr;
  const std::string& strName = prefabObject->Name();
  if (auto it = m_dicPrefabData.find(strName); it != m_dicPrefabData.end()) {
    it->second.LAST_USE_TICKS(NowTicks());
  } else {
    AddPrefabData(prefabObject, 0);
  }

  if (auto it = m_dicPoolData.find(strName); it != m_dicPoolData.end() && !it->second.empty()) {
    // The instance released last goes out first.
    engine::GameObject* pInstance = it->second.back().Get();
    it->second.pop_back();
    if (bActive && pInstance) pInstance->SetActive(true);
    return pInstance;
  }

  engine::GameObject* pInstance = engine::Instantiate(*prefabObject);
  pInstance->SetActive(bActive);
  return pInstance;
}

engine::GameObject* GameObjectPoolManager::GetPoolData(std::string_view strPrefabName, bool bActive) {
  engine::Prefab* pPrefab = GetPrefabData(strPrefabName);
  return pPrefab ? GetPoolData(pPrefab, bActive) : nullptr;
}

engine::Prefab* GameObjectPoolManager::GetPrefabData(std::string_view strPrefabName) {
  auto it = m_dicPrefabData.find(strPrefabName);
  if (it == m_dicPrefabData.end()) return nullptr;
  // A lookup counts as use. PushToPool comes through here too, so returning an object also keeps
  // its template alive.
  it->second.LAST_USE_TICKS(NowTicks());
  return it->second.PREFAB_OBJECT();
}

void GameObjectPoolManager::SetRefreshPrefabUseTime(std::string_view strPrefabName) {
  if (strPrefabName.empty()) return;
  if (auto it = m_dicPrefabData.find(strPrefabName); it != m_dicPrefabData.end()) it->second.LAST_USE_TICKS(NowTicks());
}

void GameObjectPoolManager::PushToPool(engine::GameObject* poolData, bool bParentFirst) {
  const std::string strName = PrefabName(*poolData);
  auto itStack = m_dicPoolData.find(strName);
  if (!GetPrefabData(strName) || itStack == m_dicPoolData.end()) {
    engine::Destroy(poolData);
    return;
  }
  // Local values are kept so the next user gets the object as the template made it.
  engine::Transform* pHost = VornaGlobal::GetDummyTransform();
  // The order decides which parent the object has when it is switched off: the host for a forced
  // release, its old parent otherwise.
  if (bParentFirst) poolData->GetTransform()->SetParent(pHost, false);
  poolData->SetActive(false);
  if (!bParentFirst) poolData->GetTransform()->SetParent(pHost, false);

  PoolStack& stack = itStack->second;
  // An object released twice is stored once; a second entry would hand the same instance to two
  // callers.
  if (std::find(stack.begin(), stack.end(), poolData) == stack.end()) stack.emplace_back(poolData);
}

void GameObjectPoolManager::ReleasePoolData(engine::GameObject* poolData) {
  if (poolData) PushToPool(poolData, false);
}

void GameObjectPoolManager::ReleasePoolData(engine::GameObject* poolData, float fTime) {
  if (!poolData) return;
  // With 1.5 s asked for at 12.0, the object is due once game time has passed 13.5, and goes back
  // in the next round of the loop.
  m_listPoolReleaseTime.push_back({poolData, GameNow() + fTime});
}

void GameObjectPoolManager::ForceReleasePoolData(engine::GameObject* poolData) {
  if (!poolData) return;
  auto it = std::find_if(m_listPoolReleaseTime.begin(), m_listPoolReleaseTime.end(),
                         [poolData](const stReleasePoolData& data) { return data.POOL_OBJECT == poolData; });
  if (it != m_listPoolReleaseTime.end()) m_listPoolReleaseTime.erase(it);
  PushToPool(poolData, true);
}

void GameObjectPoolManager::DropUnusedPrefabs(int64_t lNowTicks) {
  std::vector<std::string> listDrop;
  for (const auto& [strName, info] : m_dicPrefabData) {
    if (!info.PREFAB_OBJECT() || info.LAST_USE_TICKS() + kUnusedTicks < lNowTicks) listDrop.push_back(strName);
  }
  // Names are gathered first because erasing inside the loop over the map would invalidate its
  // iterator. Instances still in use are not touched here; if the template is still unknown when
  // they are released, they are destroyed then.
  for (const std::string& strName : listDrop) {
    m_dicPrefabData.erase(strName);
    auto itStack = m_dicPoolData.find(strName);
    if (itStack == m_dicPoolData.end()) continue;
    PoolStack stack = std::move(itStack->second);
    m_dicPoolData.erase(itStack);
    for (const auto& instance : stack) engine::Destroy(instance.Get());
  }
}

void GameObjectPoolManager::ReleaseDuePoolData() {
  if (m_listPoolReleaseTime.empty()) return;
  const float fNow = GameNow();
  // Taken out before any release runs: a release's disable hooks may schedule new releases.
  std::vector<stReleasePoolData> listDue;
  std::erase_if(m_listPoolReleaseTime, [&](const stReleasePoolData& data) {
    if (!(data.RELEASE_TIME < fNow)) return false;
    listDue.push_back(data);
    return true;
  });
  for (const stReleasePoolData& data : listDue) ReleasePoolData(data.POOL_OBJECT.Get());
}

// Sweeps are a minute apart, so a template can outlive its minute: last used at 10 s, it passes
// the sweep at about 60 s and goes at about 120 s.
engine::Routine GameObjectPoolManager::UpdatePoolData() {
  int64_t lNextCheckTicks = NowTicks() + kUnusedTicks;
  WaitForSecondsRealTimeOptimized wait(kRoundSeconds);
  for (bool bFirst = true;; bFirst = false) {
    if (!bFirst) {
      const int64_t lNowTicks = NowTicks();
      if (lNextCheckTicks < lNowTicks) {
        lNextCheckTicks = lNowTicks + kUnusedTicks;
        DropUnusedPrefabs(lNowTicks);
      }
    }
    ReleaseDuePoolData();
    wait.RefreshTime(kRoundSeconds);
    co_await wait;
  }
}
