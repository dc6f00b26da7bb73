/*
 * Turns the background table into a keyed catalogue and hands out one load request per asked
 * background. A request is answered at once when the object pool knows the template; otherwise it
 * starts a bundle load and is counted against that bundle. When the load is done,
 * GetBackgroundPrefab copies the template, gives the copy to the pool, takes the count back and
 * unloads the bundle once no counted request is left. InitData has to have filled the catalogue
 * before a key finds anything.
 */
#include "stage/BackgroundTemplateManager.h"

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

void BackgroundTemplateManager::InitData() {
  LoadDataFile(VornaString::BACKGROUND_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &BackgroundTemplateManager::_LoadBackgroundTemplate));
}

void BackgroundTemplateManager::_LoadBackgroundTemplate(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::BACKGROUND_TEMPLATE);
  if (!root) return;
  for (const auto& [strGroup, group] : root->Members()) {
    if (!group || !group->IsObject()) continue;
    for (const auto& [strKey, node] : group->Members()) {
      if (!node || !node->IsObject()) {
        LogTableError(VornaString::BACKGROUND_TEMPLATE, strKey, "not an object; skipped");
        continue;
      }
      stBackgroundTemplateData data;
      data.PREFAB_NAME = VornaGlobal::GetString(node, "PREFAB_NAME");
      data.BUNDLE_NAME = VornaGlobal::GetString(node, "BUNDLE_NAME");
      data.TYPE = VornaGlobal::GetInteger(node, "TYPE");
      // Read out before the move below, because the entry is moved from by the time the special
      // keys are set.
      const int32_t nType = data.TYPE;
      if (!m_dicBackgroundTemplateData.Add(strKey, std::move(data))) {
        LogTableError(VornaString::BACKGROUND_TEMPLATE, strKey, "listed twice; the first entry is kept");
        continue;
      }
      // A later row of the same type overwrites the key: with rows A and B both of TYPE 1, B ends
      // as the warp key. A refused duplicate does not get this far.
      if (nType == 1) m_warpBackgroundTemplateKey = strKey;
      if (nType == 2) m_samuraiSkillBackgroundTemplateKey = strKey;
      if (nType == 3) m_samuraiSkillMoonTemplateKey = strKey;
    }
  }
  if (m_dicBackgroundTemplateData.Empty()) return;
  // emplace starts a new list, so another table load rebuilds the keys instead of appending them a
  // second time.
  m_arrBackgroundKey.emplace();
  for (const auto& [strKey, data] : m_dicBackgroundTemplateData) m_arrBackgroundKey->push_back(strKey);
}

const stBackgroundTemplateData* BackgroundTemplateManager::GetBackgroundTemplateData(std::string_view strKey) const {
  return m_dicBackgroundTemplateData.Find(strKey);
}

std::shared_ptr<stBackgroundLoadData> BackgroundTemplateManager::GetBackgroundPrefabData(std::string_view strKey) {
  const stBackgroundTemplateData* pData = GetBackgroundTemplateData(strKey);
  if (!pData) return nullptr;
  auto pLoad = std::make_shared<stBackgroundLoadData>();
  pLoad->BUNDLE_NAME = pData->BUNDLE_NAME;
  pLoad->PREFAB_NAME = pData->PREFAB_NAME;
  if (engine::Prefab* pPooled = GameObjectPoolManager::Instance()->GetPrefabData(pData->PREFAB_NAME)) {
    pLoad->loadMode = eBackGroundLoadMode::POOL_DATA;
    pLoad->poolData = pPooled;
    return pLoad;
  }
  pLoad->loadMode = eBackGroundLoadMode::OPERATION;
  pLoad->operation = assets::AssetBundleManager::LoadAssetAsync(pData->BUNDLE_NAME, pData->PREFAB_NAME);
  // Counted once per started load; the matching release is in GetBackgroundPrefab, and pooled
  // requests are not counted.
  _AddPendingBundle(pData->BUNDLE_NAME);
  return pLoad;
}

engine::Prefab* BackgroundTemplateManager::_KeepPrefab(const engine::Prefab& prefab) {
  auto pKept = std::make_unique<engine::Prefab>(prefab.Name(), prefab.Builder(), prefab.ActiveSelf());
  engine::Prefab* pRaw = pKept.get();
  // A template the pool dropped and a later request loaded again replaces the old copy.
  m_dicKeptPrefab[prefab.Name()] = std::move(pKept);
  return pRaw;
}

// Returns true when the bundle may go. Two loads from one bundle count 2: the first release leaves
// 1 and returns false, the second reaches 0, erases the entry and returns true. A bundle with no
// entry gives true as well.
bool BackgroundTemplateManager::_ReleasePendingBundle(const std::string& strBundle) {
  const auto it = m_dicPendingBundle.find(strBundle);
  if (it != m_dicPendingBundle.end() && --it->second > 0) return false;
  if (it != m_dicPendingBundle.end()) m_dicPendingBundle.erase(it);
  return true;
}

bool stBackgroundLoadData::IsDone() const {
  if (loadMode == eBackGroundLoadMode::POOL_DATA) return true;
  return operation && operation->IsDone();
}

engine::Prefab* stBackgroundLoadData::GetBackgroundPrefab() {
  if (loadMode == eBackGroundLoadMode::POOL_DATA) return poolData.Get();
  if (!operation || !operation->IsDone()) return nullptr;
  BackgroundTemplateManager* pManager = BackgroundTemplateManager::Instance();
  // Looked up again rather than kept: a failed load has no bundle.
  assets::AssetBundle* pBundle =
      operation->Bundle() ? assets::AssetBundleManager::GetLoadedBundle(BUNDLE_NAME) : nullptr;
  const engine::Prefab* pLoaded = pBundle ? pBundle->LoadTemplate(PREFAB_NAME) : nullptr;
  engine::Prefab* pTemplate = nullptr;
  if (pLoaded) {
    // The bundle's own template goes with the bundle, so the pool is given a copy that stays.
    pTemplate = pManager->_KeepPrefab(*pLoaded);
    GameObjectPoolManager::Instance()->AddPrefabData(pTemplate, 0);
  }
  // The release stands first so the count drops even for an empty bundle name, for which no unload
  // is asked.
  if (pManager->_ReleasePendingBundle(BUNDLE_NAME) && !BUNDLE_NAME.empty()) {
    assets::AssetBundleManager::UnloadBundle(BUNDLE_NAME);
  }
  // Answered once: the handle now stands for the pooled template.
  loadMode = eBackGroundLoadMode::POOL_DATA;
  poolData = pTemplate;
  operation.reset();
  return pTemplate;
}
