/*
 * Reads the character list into lookups by key and by group, and registers a builder for the scene
 * object behind each new template name. To make a character, CreateCharacter returns a load
 * handle, the caller waits until it is done, and GetCharacterInstance then takes an object from
 * the pool and binds its hub to a runtime character. The first finished load puts its template
 * into the pool, so later requests skip the bundle. Live hubs are kept as handles in one list per
 * side, filed under the side they had when added; a handle can outlive its hub, so the queries
 * test it before use.
 */
#include "battle/ObserverManager.h"

#include <cmath>
#include <utility>

#include "battle/AI_Factory.h"
#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/Observer_Component.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/TableLog.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"

namespace {

// A record made for a character key lives as long as a scene character that shows it: the load
// that made it may be dropped first (the stage drops a monster's load once the monster is out).
class OwnedRecordHolder final : public engine::Component {
 public:
  // Shared with the load's ownedData; whichever of the two lets go last frees the record.
  std::shared_ptr<CharacterInstanceData> m_pRecord;
};

constexpr float kCharacterRadius = 0.5f;
// Wide enough that the heroes walk into it before they stop at their attack range.
constexpr float kBossZoneWidth = 8.f;
// The forced camera looks a little behind the boss, between it and the team that reached it, so
// both sides of the fight share the view.
constexpr float kBossCameraOffsetX = -1.5f;

// Without a manager or a known template the answer is false, so the character is built as an
// ordinary one.
bool IsBossTemplate(const std::string& strTemplate) {
  const CharacterManager* pManager = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
  const CharacterTemplateData* pTemplate = pManager ? pManager->GetTemplate(strTemplate) : nullptr;
  return pTemplate && pTemplate->CHARACTER_TYPE() == eCharacterType::MON_BOSS;
}

// A boss waits until the team reaches it, then takes the camera and plays its entrance.
void AddBossZone(engine::GameObject& root, Observer_Component* pHub) {
  engine::GameObject* pZoneObject = engine::GameObject::Create("CameraZone", root.GetTransform());
  auto* pZone = pZoneObject->AddComponent<engine::BoxCollider>();
  pZone->SetIsTrigger(true);
  pZone->SetSize({kBossZoneWidth, 4.f, 1.f});
  auto* pForce = pZoneObject->AddComponent<ForceCameraTarget>();
  pForce->m_Collider = pZone;
  pForce->m_OffsetX = kBossCameraOffsetX;
  pForce->OBSERVER(pHub);
}

// The character bundles name their templates only: a character is its collider, a body to draw and
// flash, and the skeleton whose motions and events drive its attacks, read from the skeleton data
// the bundle keeps beside the template. A template the program registers itself is left alone.
void RegisterCharacterTemplate(const stCharacterPrefabData& data) {
  // Entries may share a PREFAB_NAME. The first one registers the builder, and its bundle and
  // template key stay in use for the later ones.
  if (data.PREFAB_NAME.empty() || assets::AssetRegistry::HasTemplate(data.PREFAB_NAME)) return;
  assets::AssetRegistry::RegisterTemplate(
      data.PREFAB_NAME,
      [strBundle = data.BUNDLE_NAME, strPrefab = data.PREFAB_NAME,
       strTemplate = data.CHARACTER_TEMPLATE.empty() ? data.KEY : data.CHARACTER_TEMPLATE](engine::GameObject& root) {
        root.AddComponent<engine::CharacterController>()->m_fRadius = kCharacterRadius;
        engine::GameObject::Create("Body", root.GetTransform())->AddComponent<render::MeshRenderer>();
        auto* pSkeleton = root.AddComponent<anim::SkeletonAnimation>();
        // The bundle is looked up by name when the builder runs, not when the list is read. If it
        // is not loaded then, the skeleton gets no data. A prefab "Orc" reads "Orc_SkeletonData".
        if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(strBundle)) {
          pSkeleton->SetSkeletonData(anim::LoadSkeletonData(*pBundle, strPrefab + "_SkeletonData"));
        }
        auto* pHub = root.AddComponent<Observer_Component>();
        pHub->SKELETON(pSkeleton, nullptr);
        // The boss question is also left until the builder runs, so the character templates need
        // not be known while the list is being read. The zone comes last because it needs the
        // finished hub.
        if (IsBossTemplate(strTemplate)) AddBossZone(root, pHub);
      });
}

}  // namespace

bool stCharacterLoadData::IsDone() const {
  // The mode is tested first because a load that started from the pool has no operation to ask.
  if (loadMode == eCharacterLoadMode::POOL_DATA) return true;
  return operation && operation->IsDone();
}

engine::GameObject* stCharacterLoadData::GetCharacterInstance(eTeamType teamType, eAIType aiType) {
  (void)teamType;
  if (!IsDone()) return nullptr;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  // The first call after a finished load turns the operation into a template; later calls on the
  // same handle go straight to the pool.
  if (loadMode == eCharacterLoadMode::OPERATION) {
    assets::AssetBundle* pBundle = operation->Bundle();
    poolData = pBundle ? pBundle->LoadTemplate(PREFAB_NAME) : nullptr;
    // The mode stays OPERATION here, so a later call looks in the bundle again.
    if (!poolData) return nullptr;
    // Later requests of the template find it in the pool.
    if (!pPool->HasPrefabData(poolData)) pPool->AddPrefabData(poolData, 0);
    loadMode = eCharacterLoadMode::POOL_DATA;
  }
  if (!poolData) return nullptr;
  engine::GameObject* pObject = pPool->GetPoolData(poolData, true);
  // An object that comes back from the pool with an AI keeps that one, even if aiType names
  // another kind.
  if (pObject && aiType != eAIType::NONE && !pObject->GetComponent<BaseAI>()) AI_Factory::CreateAI(*pObject, aiType);
  return pObject;
}

// Takes the object from the other overload and then settles three things in order: who keeps the
// record alive, which runtime character is shown, and the hub's binding to both.
Observer_Component* stCharacterLoadData::GetCharacterInstance(eTeamType teamType, bool bAddCharacter,
                                                              GameCharacter* pCharacter, eAIType aiType) {
  engine::GameObject* pObject = GetCharacterInstance(teamType, aiType);
  if (!pObject) return nullptr;
  auto* pHub = pObject->GetComponent<Observer_Component>();
  if (!pHub) pHub = pObject->AddComponent<Observer_Component>();
  if (ownedData) {
    // A reused object may already carry a holder. It is kept and its record replaced, so one
    // object never holds two records.
    auto* pHolder = pObject->GetComponent<OwnedRecordHolder>();
    if (!pHolder) pHolder = pObject->AddComponent<OwnedRecordHolder>();
    pHolder->m_pRecord = ownedData;
  }
  CharacterManager* pManager = CharacterManager::Instance();
  // The hub keeps the record it shows; a record of the player's is not the load's to change, the
  // hub only points at it.
  CharacterInstanceData* pRecord = ownedData ? ownedData.get() : const_cast<CharacterInstanceData*>(charData);
  if (!pCharacter && bAddCharacter && charData) pCharacter = pManager->GetGameCharacter(charData);
  // Applies to a character found through charData as well as to one passed in, so a registered
  // character changes side to teamType here.
  if (pCharacter) pCharacter->TEAM_TYPE(teamType);
  // Without a character found the hub makes (and later removes) its own.
  pHub->InitObserver(pRecord, teamType, aiType, bAddCharacter && !pCharacter, pCharacter);
  return pHub;
}

void ObserverManager::InitData() {
  LoadDataFile(VornaString::CHARACTER_PREFAB_LIST,
               DataFileLoaderFunc::Bind(this, &ObserverManager::_LoadCharacterPrefabList));
}

void ObserverManager::_LoadCharacterPrefabList(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::CHARACTER_PREFAB_LIST);
  // An unreadable list leaves both lookups as they were.
  if (!root) return;
  for (const auto& [strGroup, group] : root->Members()) {
    if (!group || !group->IsObject()) {
      LogTableError(VornaString::CHARACTER_PREFAB_LIST, strGroup, "group is not an object; skipped");
      // One bad group costs only its own entries; the groups after it are still read.
      continue;
    }
    for (const auto& [strKey, node] : group->Members()) {
      if (strKey.empty() || !node || node->IsNull()) continue;
      stCharacterPrefabData data{strKey, VornaGlobal::GetString(node, "CHARACTER_TEMPLATE"),
                                 VornaGlobal::GetString(node, "PREFAB_NAME"),
                                 VornaGlobal::GetString(node, "BUNDLE_NAME"), strGroup};
      RegisterCharacterTemplate(data);
      // A later group's entry for the same key replaces the earlier one.
      if (stCharacterPrefabData* pKnown = m_dicCharacter.Find(strKey)) {
        *pKnown = data;
      } else {
        m_dicCharacter.Add(strKey, data);
      }
      // The key lookup holds one entry per key, but the group lists are not corrected when a later
      // group replaces it. A key listed in groups A and B resolves to B's entry, while A's list
      // still shows its own.
      if (strGroup.empty()) continue;
      if (!m_dicGroupCharacter.Contains(strGroup)) m_dicGroupCharacter.Add(strGroup, {});
      // The entry is moved only here, after the key lookup has taken its copy.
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
  // The record's own template must be known even when strKey names a different entry to show.
  if (!charData || !CharacterManager::Instance()->GetTemplate(charData->TEMPLATE_KEY())) return nullptr;
  stCharacterPrefabData entry;
  if (!GetPrefabData(strKey.empty() ? std::string_view(charData->TEMPLATE_KEY()) : strKey, entry)) return nullptr;

  auto pLoad = std::make_shared<stCharacterLoadData>();
  // Only the pointer is stored. The caller's record must outlive the load, unless the overload by
  // key hands over ownership through ownedData.
  pLoad->charData = charData;
  pLoad->PREFAB_NAME = entry.PREFAB_NAME;
  pLoad->BUNDLE_NAME = entry.BUNDLE_NAME;
  // The pool is asked first, so a template it already knows costs no bundle load and the handle is
  // done at once.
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

// Walks the list once per frame and collects what has finished. With two loads that finish in
// frames 1 and 3, the first leaves in frame 1 and the routine ends in frame 3. An empty list ends
// it on the first walk without waiting.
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
      // A finished load that gave no template adds nothing but still leaves the list, so a failed
      // load cannot keep the routine running.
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

std::shared_ptr<stCharacterLoadData> ObserverManager::CreateCharacter(std::string_view strKey) {
  stCharacterPrefabData entry;
  if (!GetPrefabData(strKey, entry)) return nullptr;
  const CharacterTemplateData* pTemplate = CharacterManager::Instance()->GetTemplate(entry.CHARACTER_TEMPLATE);
  if (!pTemplate) return nullptr;
  std::unique_ptr<CharacterInstanceData> pRecord = CharacterInstanceManager::CreateInstanceData(pTemplate);
  if (!pRecord) return nullptr;
  // The handle is the record's only owner until the scene character takes it over.
  std::shared_ptr<CharacterInstanceData> pShared(std::move(pRecord));
  // The overload stores a bare pointer to the record, so pShared must live until ownedData takes
  // it below. If no load is made, the fresh record is freed on return.
  std::shared_ptr<stCharacterLoadData> pLoad = CreateCharacter(pShared.get(), strKey);
  if (pLoad) pLoad->ownedData = std::move(pShared);
  return pLoad;
}

namespace {

// The TEAM_1 fallback matters only for the searcher in GetSearchEnemy; the other callers check for
// a character first.
eTeamType TeamOf(const Observer_Component& observer) {
  const GameCharacter* pCharacter = observer.SELF_CHARACTER();
  return pCharacter ? pCharacter->TEAM_TYPE() : eTeamType::TEAM_1;
}

}  // namespace

void ObserverManager::AddObserver(Observer_Component* pObserver) {
  if (!pObserver || !pObserver->SELF_CHARACTER()) return;
  // The side is read once, here. A character that changes side later stays in this list until it
  // is removed.
  m_dicObserver[TeamOf(*pObserver)].emplace_back(pObserver);
}

void ObserverManager::RemoveObserver(Observer_Component* pObserver, bool bDestroy) {
  if (!pObserver) return;
  // Every list: the hub's character (and so its side) may already be gone.
  for (auto& [eTeam, listObserver] : m_dicObserver) {
    // Takes out every matching handle, so a hub added twice is gone after one call. An emptied
    // list stays in the map, and GetTeamList then returns an empty list rather than null.
    std::erase_if(listObserver, [pObserver](const auto& handle) { return handle.Get() == pObserver; });
  }
  if (bDestroy && pObserver->GetGameObject()) engine::World().Destroy(pObserver->GetGameObject());
}

void ObserverManager::ClearTeam(eTeamType eTeam, bool bDestroy) {
  const auto it = m_dicObserver.find(eTeam);
  if (it == m_dicObserver.end()) return;
  // The list is moved out and its map entry erased before the loop. A RemoveObserver call reached
  // from a release would then change the map and not the list being walked.
  const ObserverList listDelete = std::move(it->second);
  m_dicObserver.erase(it);
  for (const auto& handle : listDelete) {
    Observer_Component* pObserver = handle.Get();
    if (!pObserver) continue;
    engine::GameObject* pObject = pObserver->GetGameObject();
    if (bDestroy) {
      engine::World().Destroy(pObject);
      continue;
    }
    // Its skills, boards and a character it made go with it, then the object goes back.
    pObserver->ReleaseObserver();
  }
}

const ObserverManager::ObserverList* ObserverManager::GetTeamList(eTeamType eTeam) const {
  // The result points into the map. It stays valid while other sides are added, but not after
  // ClearTeam of this side.
  const auto it = m_dicObserver.find(eTeam);
  return it != m_dicObserver.end() ? &it->second : nullptr;
}

std::vector<Observer_Component*> ObserverManager::GetTeamObservers(eTeamType eTeam) const {
  std::vector<Observer_Component*> listFound;
  for (const auto& [eListTeam, list] : m_dicObserver) {
    for (const auto& handle : list) {
      Observer_Component* pObserver = handle.Get();
      // Goes by the character's present side, not by the list: a hub filed under TEAM_1 whose
      // character has since changed side is returned for the new one.
      if (pObserver && pObserver->SELF_CHARACTER() && TeamOf(*pObserver) == eTeam) listFound.push_back(pObserver);
    }
  }
  return listFound;
}

Observer_Component* ObserverManager::GetObserver(const CharacterInstanceData* pRecord, eTeamType eTeam) const {
  // Searches the list the hub was filed in, unlike GetTeamObservers. The null test also keeps a
  // null record from matching a character that has none. Records are compared by address, and the
  // first match wins.
  const ObserverList* pList = pRecord ? GetTeamList(eTeam) : nullptr;
  if (!pList) return nullptr;
  for (const auto& handle : *pList) {
    Observer_Component* pObserver = handle.Get();
    if (pObserver && pObserver->SELF_CHARACTER() && pObserver->SELF_CHARACTER()->CHARACTER_INSTANCE_DATA() == pRecord)
      return pObserver;
  }
  return nullptr;
}

std::vector<Observer_Component*> ObserverManager::GetObservers(const CharacterInstanceData* pRecord) const {
  std::vector<Observer_Component*> listFound;
  // Returns early so that null does not match characters without a record. One record may be shown
  // by several hubs, and they are collected from the lists of all sides.
  if (!pRecord) return listFound;
  for (const auto& [eTeam, list] : m_dicObserver) {
    for (const auto& handle : list) {
      Observer_Component* pObserver = handle.Get();
      if (pObserver && pObserver->SELF_CHARACTER() && pObserver->SELF_CHARACTER()->CHARACTER_INSTANCE_DATA() == pRecord)
        listFound.push_back(pObserver);
    }
  }
  return listFound;
}

bool ObserverManager::AllDieCheck(eTeamType eTeam) const {
  const ObserverList* pList = GetTeamList(eTeam);
  if (!pList) return true;
  for (const auto& handle : *pList) {
    const Observer_Component* pObserver = handle.Get();
    const GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr;
    // A hub without a character or template is passed over too. A dead knight beside a living pet
    // therefore gives true, and so does a list with nobody left to count.
    if (!pTemplate || pTemplate->CHARACTER_TYPE() == eCharacterType::DARK_MAGE ||
        IsPetType(pTemplate->CHARACTER_TYPE()))
      continue;
    if (pCharacter->OBJECT_STATE() != eBaseObjectState::STATE_DIE) return false;
  }
  return true;
}

Observer_Component* ObserverManager::GetSearchEnemy(const Observer_Component* pSelf, float fRadius) const {
  if (!pSelf || !pSelf->GetTransform()) return nullptr;
  const engine::Vector3 vSelf = pSelf->GetTransform()->Position();
  const eTeamType eOwn = TeamOf(*pSelf);
  Observer_Component* pFound = nullptr;
  // The radius is the first distance to beat, and the test is strict. With a radius of 100, an
  // enemy at exactly 100 is not found; of enemies at 40, 30 and 30, the first one at 30 is kept.
  float fBest = fRadius;
  for (const auto& [eTeam, list] : m_dicObserver) {
    // Whole lists are skipped by the side they were filed under, so a character that changed side
    // after being added is still judged by its old one.
    if (eTeam == eOwn) continue;
    for (const auto& handle : list) {
      Observer_Component* pObserver = handle.Get();
      const GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
      if (!pCharacter || pCharacter->OBJECT_STATE() == eBaseObjectState::STATE_DIE) continue;
      const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
      // A character without a template stays in the search here, whereas AllDieCheck leaves it
      // out.
      if (pTemplate && pTemplate->CHARACTER_TYPE() == eCharacterType::DARK_MAGE) continue;
      const engine::Vector3 d = pObserver->GetTransform()->Position() - vSelf;
      const float fDistance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      if (fDistance < fBest) {
        pFound = pObserver;
        fBest = fDistance;
      }
    }
  }
  return pFound;
}
