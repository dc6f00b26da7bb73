#include "battle/ObserverManager.h"

#include <utility>

#include "battle/AI_Factory.h"
#include "battle/CharacterManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/CharacterInstanceData.h"
#include "data/TableLog.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"

bool stCharacterLoadData::IsDone() const {
  if (loadMode == eCharacterLoadMode::POOL_DATA) return true;
  return operation && operation->IsDone();
}

engine::GameObject* stCharacterLoadData::GetCharacterInstance(eTeamType teamType, eAIType aiType) {
  (void)teamType;
  if (!IsDone()) return nullptr;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  if (loadMode == eCharacterLoadMode::OPERATION) {
    assets::AssetBundle* pBundle = operation->Bundle();
    poolData = pBundle ? pBundle->LoadTemplate(PREFAB_NAME) : nullptr;
    if (!poolData) return nullptr;
    // Later requests of the template find it in the pool.
    if (!pPool->HasPrefabData(poolData)) pPool->AddPrefabData(poolData, 0);
    loadMode = eCharacterLoadMode::POOL_DATA;
  }
  if (!poolData) return nullptr;
  engine::GameObject* pObject = pPool->GetPoolData(poolData, true);
  if (pObject && aiType != eAIType::NONE && !pObject->GetComponent<BaseAI>()) AI_Factory::CreateAI(*pObject, aiType);
  return pObject;
}

void ObserverManager::InitData() {
  LoadDataFile(VornaString::CHARACTER_PREFAB_LIST,
               DataFileLoaderFunc::Bind(this, &ObserverManager::_LoadCharacterPrefabList));
}

void ObserverManager::_LoadCharacterPrefabList(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::CHARACTER_PREFAB_LIST);
  if (!root) return;
  for (const auto& [strGroup, group] : root->Members()) {
    if (!group || !group->IsObject()) {
      LogTableError(VornaString::CHARACTER_PREFAB_LIST, strGroup, "group is not an object; skipped");
      continue;
    }
    for (const auto& [strKey, node] : group->Members()) {
      if (strKey.empty() || !node || node->IsNull()) continue;
      stCharacterPrefabData data{strKey, VornaGlobal::GetString(node, "CHARACTER_TEMPLATE"),
                                 VornaGlobal::GetString(node, "PREFAB_NAME"),
                                 VornaGlobal::GetString(node, "BUNDLE_NAME"), strGroup};
      // A later group's entry for the same key replaces the earlier one.
      if (stCharacterPrefabData* pKnown = m_dicCharacter.Find(strKey)) {
        *pKnown = data;
      } else {
        m_dicCharacter.Add(strKey, data);
      }
      if (strGroup.empty()) continue;
      if (!m_dicGroupCharacter.Contains(strGroup)) m_dicGroupCharacter.Add(strGroup, {});
      m_dicGroupCharacter.Find(strGroup)->push_back(std::move(data));
    }
  }
}

bool ObserverManager::GetPrefabData(std::string_view strKey, stCharacterPrefabData& outData) const {
  const stCharacterPrefabData* pData = strKey.empty() ? nullptr : m_dicCharacter.Find(strKey);
  outData = pData ? *pData : stCharacterPrefabData{};
  return pData != nullptr;
}

const std::vector<stCharacterPrefabData>* ObserverManager::GetGroupCharacters(std::string_view strGroup) const {
  return m_dicGroupCharacter.Find(strGroup);
}

std::shared_ptr<stCharacterLoadData> ObserverManager::CreateCharacter(const CharacterInstanceData* charData,
                                                                      std::string_view strKey) {
  if (!charData || !CharacterManager::Instance()->GetTemplate(charData->TEMPLATE_KEY())) return nullptr;
  stCharacterPrefabData entry;
  if (!GetPrefabData(strKey.empty() ? std::string_view(charData->TEMPLATE_KEY()) : strKey, entry)) return nullptr;

  auto pLoad = std::make_shared<stCharacterLoadData>();
  pLoad->charData = charData;
  pLoad->PREFAB_NAME = entry.PREFAB_NAME;
  pLoad->BUNDLE_NAME = entry.BUNDLE_NAME;
  if (engine::Prefab* pPrefab = GameObjectPoolManager::Instance()->GetPrefabData(entry.PREFAB_NAME)) {
    pLoad->loadMode = eCharacterLoadMode::POOL_DATA;
    pLoad->poolData = pPrefab;
  } else {
    pLoad->loadMode = eCharacterLoadMode::OPERATION;
    pLoad->operation = assets::AssetBundleManager::LoadAssetAsync(entry.BUNDLE_NAME, entry.PREFAB_NAME);
  }
  return pLoad;
}

void ObserverManager::_AddPreLoad(std::shared_ptr<stCharacterLoadData> pLoad) {
  if (pLoad) m_listPreLoad.push_back(std::move(pLoad));
}

engine::Routine ObserverManager::_PreLoadUpdate() {
  while (true) {
    for (auto it = m_listPreLoad.begin(); it != m_listPreLoad.end();) {
      stCharacterLoadData& load = **it;
      if (!load.IsDone()) {
        ++it;
        continue;
      }
      engine::Prefab* pTemplate = load.poolData;
      if (!pTemplate && load.operation && load.operation->Bundle()) {
        pTemplate = load.operation->Bundle()->LoadTemplate(load.PREFAB_NAME);
      }
      if (pTemplate) GameObjectPoolManager::Instance()->AddPrefabData(pTemplate, 1);
      it = m_listPreLoad.erase(it);
    }
    if (m_listPreLoad.empty()) {
      --m_nLoadCount;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}
