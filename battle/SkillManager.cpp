/*
 * Loads the skill tables and turns a character's skill events into pooled skill objects. Table
 * loading also prepares one prefab per object name; RunSkill and RunSkillBegin pick a prefab by
 * template type, set up an instance in _CreateSkill and list it under its character. The fixed
 * update then advances the running objects, returns ended ones to the pool and collects finished
 * client data loads. Since an update can cast or clear skills, lists may change while they are
 * walked: cleared entries are only blanked then, and removed after the walk.
 */
#include "battle/SkillManager.h"

#include <algorithm>
#include <utility>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/MeleeSkill.h"
#include "battle/RangeSkill.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataAsset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"

namespace {

// Both the registration and the loading of object templates walk this list. A name that
// GetSkillObjectName returns but that is absent here would have no prefab, and _CreateSkill would
// give null for it.
constexpr const char* kSkillObjectNames[] = {
    SkillManager::MELEE_SKILL,
    SkillManager::RANGE_SKILL,
    SkillManager::BUFF_SKILL,
    SkillManager::PARTY_BUFF_SKILL,
    SkillManager::DARKMAGE_PARTY_BUFF_SKILL,
    SkillManager::DINGA_TIME_BUFF_SKILL,
    SkillManager::GOD_G_JUMP_SKILL,
    SkillManager::DARK_KNIGHT_SKILL,
    SkillManager::DARK_MUMMY_SKILL,
};

constexpr const char* SKILL_DOT_TEMPLATE = "SKILL_DOT_TEMPLATE";

// A missing array gives an empty list, and null elements are left out, so positions in the result
// can differ from those in the table.
std::vector<std::string> ReadTextList(const json::NodePtr& nodeData, std::string_view strKey) {
  std::vector<std::string> listText;
  if (const json::NodePtr arrText = VornaGlobal::GetArray(nodeData, strKey)) {
    for (const json::NodePtr& element : arrText->Elements()) {
      if (element) listText.push_back(element->AsString());
    }
  }
  return listText;
}

template <class T>
const T* FindRecord(const OrderedDictionary<std::unique_ptr<T>>& dicData, std::string_view strKey) {
  // An empty key means no record and skips the lookup, so callers may pass unset keys.
  if (strKey.empty()) return nullptr;
  const auto* ppData = dicData.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

// False when a key was met twice: the table's read ends there.
template <class T>
bool ReadSection(const json::NodePtr& section, std::string_view strTable,
                 OrderedDictionary<std::unique_ptr<T>>& dicData) {
  // A missing section counts as read, so a table without it does not stop the section that
  // follows.
  if (!section) return true;
  for (const auto& [strKey, node] : section->Members()) {
    // Checked against everything already in the dictionary, not just this section: a key of an
    // earlier section read into the same dictionary also ends the read. Records added before the
    // repeated key stay.
    if (dicData.Contains(strKey)) {
      LogTableError(strTable, strKey, "listed twice; the rest of the table is not read");
      return false;
    }
    dicData.Add(strKey, std::make_unique<T>(strKey, node));
  }
  return true;
}

}  // namespace

SkillData::SkillData(std::string strKey, const json::NodePtr& nodeData) : m_strKey(std::move(strKey)) {
  // The number is cast without a range check, here and for the other enums. Code that switches on
  // these values therefore has to cope with ones that no case lists, as GetSkillObjectName does by
  // returning null.
  m_eSkillDataType = static_cast<eSkillDataType>(VornaGlobal::GetInteger(nodeData, "TYPE"));
  m_eSkillTargetType = static_cast<eSkillDataTargetType>(VornaGlobal::GetInteger(nodeData, "TARGET_TYPE"));
  m_fRange = VornaGlobal::GetFloat(nodeData, "RANGE");
  m_strUpgradeCost = VornaGlobal::GetString(nodeData, "UPGRADE_COST");
  m_fCoolTime = VornaGlobal::GetFloat(nodeData, "COOLTIME");
  m_fBuffTime = VornaGlobal::GetFloat(nodeData, "BUFF_TIME");
  m_nConditionRank = VornaGlobal::GetInteger(nodeData, "CONDITION_RANK");
  m_strDependencyCharTKey = VornaGlobal::GetString(nodeData, "DEPENDENCY_CHAR_TKEY");
  m_strName = VornaGlobal::GetString(nodeData, "NAME");
  m_strIcon = VornaGlobal::GetString(nodeData, "ICON");
  m_strDesc = VornaGlobal::GetString(nodeData, "DESC");
  m_nStartDependency = VornaGlobal::GetInteger(nodeData, "START_DEPENDENCY");
  m_eSkillMoveType = static_cast<eSkillDataMoveType>(VornaGlobal::GetInteger(nodeData, "MOVE_TYPE"));
  m_listComboA = ReadTextList(nodeData, "COMBO_A");
  m_listComboB = ReadTextList(nodeData, "COMBO_B");
  m_listComboC = ReadTextList(nodeData, "COMBO_C");
}

// Points into the record itself, so the result lives as long as the record. A value outside the
// three cases gives null, while a combo without entries gives an empty list.
const std::vector<std::string>* SkillData::GetComboList(eComboType eType) const {
  switch (eType) {
    case eComboType::COMBO_A:
      return &m_listComboA;
    case eComboType::COMBO_B:
      return &m_listComboB;
    case eComboType::COMBO_C:
      return &m_listComboC;
  }
  return nullptr;
}

SkillTemplate::SkillTemplate(std::string strKey, const json::NodePtr& nodeData) : m_strKey(std::move(strKey)) {
  m_eSkillType = static_cast<eSkillTemplateType>(VornaGlobal::GetInteger(nodeData, "SKILL_TYPE"));
  m_strSheetName = VornaGlobal::GetString(nodeData, "SHEET");
  m_eRangeType = static_cast<eSkillAttackRangeType>(VornaGlobal::GetInteger(nodeData, "RANGE_TYPE"));
  m_fRangeDataLength = VornaGlobal::GetFloat(nodeData, "RANGE_LENGTH");
  m_fRangeDataCenter = VornaGlobal::GetFloat(nodeData, "RANGE_CENTER");
  m_fKnockBackDistance = VornaGlobal::GetFloat(nodeData, "KNOCK_BACK_DISTANCE");
  m_nComboCount = VornaGlobal::GetInteger(nodeData, "COMBO_COUNT");
  m_fInterval = VornaGlobal::GetFloat(nodeData, "INTERVAL");
  m_fDamagePer = VornaGlobal::GetFloat(nodeData, "DAMAGE_PER");
  m_nDotCount = VornaGlobal::GetInteger(nodeData, "DOT_COUNT");
  m_eAttachType = static_cast<eSkillAttachType>(VornaGlobal::GetInteger(nodeData, "ATTACH_TYPE"));
  m_strEndSkill = VornaGlobal::GetString(nodeData, "END_SKILL");
}

SkillManager::~SkillManager() {
  // The action is bound to this object, so it has to be taken out before the object is gone.
  if (m_fixedUpdate) RemoveFixedUpdateAction(m_fixedUpdate);
}

void SkillManager::InitData() {
  // Hooks the fixed update only once, however often InitData runs; a second hook would advance
  // each skill twice per step.
  if (!m_fixedUpdate) {
    m_fixedUpdate = engine::Action::Bind(this, &SkillManager::_FixedUpdate);
    AddFixedUpdateAction(m_fixedUpdate);
  }
  LoadDataFile(VornaString::SKILL_DATA, DataFileLoaderFunc::Bind(this, &SkillManager::_LoadSkillData));
  LoadDataFile(VornaString::SKILL_TEMPLATE, DataFileLoaderFunc::Bind(this, &SkillManager::_LoadSkillTemplate));
}

void SkillManager::_LoadSkillData(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::SKILL_DATA);
  if (!root) return;
  ReadSection(VornaGlobal::GetObject(root, VornaString::SKILL_DATA), VornaString::SKILL_DATA, m_dicSkillData);
}

void SkillManager::_LoadSkillTemplate(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::SKILL_TEMPLATE);
  if (!root) return;
  // Both sections fill the same dictionary, so GetSkillTemplate finds dot templates as well. A
  // repeated key in the first section means the second is not read at all.
  if (ReadSection(VornaGlobal::GetObject(root, VornaString::SKILL_TEMPLATE), VornaString::SKILL_TEMPLATE,
                  m_dicSkillTemplate)) {
    ReadSection(VornaGlobal::GetObject(root, SKILL_DOT_TEMPLATE), VornaString::SKILL_TEMPLATE, m_dicSkillTemplate);
  }
  // The templates that were read still get their objects.
  _LoadSkillObjectTemplates();
}

const SkillData* SkillManager::GetSkillData(std::string_view strKey) const {
  return FindRecord(m_dicSkillData, strKey);
}

const SkillTemplate* SkillManager::GetSkillTemplate(std::string_view strKey) const {
  return FindRecord(m_dicSkillTemplate, strKey);
}

// Only looks at what has arrived and starts no load. Null covers a key never requested, one still
// loading and one whose asset was absent or malformed.
const SkillClientData* SkillManager::GetLoadedClientData(std::string_view strKey) const {
  const auto it = m_dicSkillClientData.find(strKey);
  return it == m_dicSkillClientData.end() ? nullptr : it->second.get();
}

void SkillManager::LoadSkillClientData(std::string_view strKey) {
  // Nothing is started for an empty key, for data already held or for a load still under way. A
  // key whose load ended without usable data is in neither map, so a later call tries it again.
  if (strKey.empty() || GetLoadedClientData(strKey) || m_dicLoadData.find(strKey) != m_dicLoadData.end()) return;
  std::shared_ptr<assets::AsyncOperation> operation =
      assets::AssetBundleManager::LoadAssetAsync(SKILL_CLIENT_BUNDLE, strKey);
  if (!operation) return;
  m_dicLoadData.emplace(std::string(strKey), stSkillClientLoadData{std::string(strKey), std::move(operation)});
}

void SkillManager::_UpdateSkillClientLoad() {
  if (m_dicLoadData.empty()) return;
  // Finished keys are only collected in this loop and erased after it, since erasing an entry
  // while the range loop stands on it would invalidate the iterator.
  for (const auto& [strKey, load] : m_dicLoadData) {
    if (!load.operation->IsDone()) continue;
    if (assets::AssetBundle* pBundle = load.operation->Bundle()) {
      if (const json::NodePtr nodeAsset = assets::LoadDataAsset(*pBundle, strKey)) {
        // A malformed asset counts as absent: the skill plays with the default motion and no effects.
        std::string strWhy;
        if (SkillClientData::IsWellFormed(nodeAsset, strWhy)) {
          AddClientData(SkillClientData(nodeAsset));
        } else {
          engine::Log("Skill client data " + strKey + " is not used: " + strWhy);
        }
      }
    }
    // Reached for each finished load, with or without a usable asset, so a failed one does not
    // stay pending and keep the bundle loaded.
    m_listFinishedLoad.push_back(strKey);
  }
  for (const std::string& strKey : m_listFinishedLoad) m_dicLoadData.erase(strKey);
  // A load still waiting holds the bundle it was started on: unloading it now would leave that
  // load reading a destroyed bundle, so the bundle goes once the last load has finished.
  if (!m_listFinishedLoad.empty() && m_dicLoadData.empty())
    assets::AssetBundleManager::UnloadBundle(SKILL_CLIENT_BUNDLE);
  m_listFinishedLoad.clear();
}

void SkillManager::AddClientData(SkillClientData clientData) {
  // Copied out before the move: the right side of the assignment below is evaluated first and
  // would leave clientData without its key. The data is filed under the key inside the asset. An
  // entry already held under that key is destroyed, so pointers to it must not be kept across this
  // call.
  std::string strKey = clientData.KEY();
  m_dicSkillClientData[std::move(strKey)] = std::make_unique<SkillClientData>(std::move(clientData));
}

void SkillManager::_FixedUpdate() {
  // Skills advance before finished loads are taken in, so client data that arrives in this step is
  // first seen by casts made after it.
  _UpdateUseSkill();
  _UpdateSkillClientLoad();
}

// Maps a template type to the name its prefab is filed under. Target and area attacks share the
// melee object. NONE and numbers without a case give null, which makes _CreateSkill return without
// taking anything from the pool.
const char* SkillManager::GetSkillObjectName(eSkillTemplateType eType) {
  switch (eType) {
    case eSkillTemplateType::TARGET_ATTACK:
    case eSkillTemplateType::AREA_ATTACK:
      return MELEE_SKILL;
    case eSkillTemplateType::MISSILE_ATTACK:
      return RANGE_SKILL;
    case eSkillTemplateType::BUFF:
      return BUFF_SKILL;
    case eSkillTemplateType::PARTY_BUFF:
      return PARTY_BUFF_SKILL;
    case eSkillTemplateType::DARKMAGE_PARTY_BUFF:
      return DARKMAGE_PARTY_BUFF_SKILL;
    case eSkillTemplateType::DINGA_TIME_BUFF:
      return DINGA_TIME_BUFF_SKILL;
    case eSkillTemplateType::GOD_G_JUMP:
      return GOD_G_JUMP_SKILL;
    case eSkillTemplateType::DARK_KNIGHT_SKILL:
      return DARK_KNIGHT_SKILL;
    case eSkillTemplateType::DOT_SKILL:
      return DARK_MUMMY_SKILL;
    case eSkillTemplateType::NONE:
      break;
  }
  return nullptr;
}

void SkillManager::RegisterSkillObjectTemplates() {
  // A kind registered earlier under the same name is kept, so repeated calls are harmless and
  // other code can supply its own kind first. The dark knight name uses the same RangeSkill
  // component as the range name.
  if (!SkillObjectRegistry::Find(MELEE_SKILL)) SkillObjectRegistry::Register<MeleeSkill>(MELEE_SKILL);
  if (!SkillObjectRegistry::Find(RANGE_SKILL)) SkillObjectRegistry::Register<RangeSkill>(RANGE_SKILL);
  if (!SkillObjectRegistry::Find(DARK_KNIGHT_SKILL)) SkillObjectRegistry::Register<RangeSkill>(DARK_KNIGHT_SKILL);
  for (const char* pName : kSkillObjectNames) {
    const std::string strResource = std::string(SKILL_OBJECT_FOLDER) + pName;
    // A resource that already has a template is left as it is; the tables can be loaded more than
    // once.
    if (assets::AssetRegistry::HasTemplate(strResource)) continue;
    assets::AssetRegistry::RegisterBuiltIn({strResource, assets::eAssetType::Template});
    // The name is copied into the lambda, which runs long after this loop, each time an instance
    // is built. A name without a registered kind still yields an object with a trigger box but no
    // BaseSkill, the case _CreateSkill logs and returns to the pool.
    assets::AssetRegistry::RegisterTemplate(strResource, [strName = std::string(pName)](engine::GameObject& root) {
      auto* pBox = root.AddComponent<engine::BoxCollider>();
      pBox->SetIsTrigger(true);
      // The kind is looked up when an instance is built, so a kind registered later still counts.
      if (const SkillObjectRegistry::AddComponentFunc* pAdd = SkillObjectRegistry::Find(strName)) (*pAdd)(root);
    });
  }
}

void SkillManager::_LoadSkillObjectTemplates() {
  // Registration comes first, because the loop below can only load templates that exist by then.
  RegisterSkillObjectTemplates();
  for (const char* pName : kSkillObjectNames) {
    engine::Prefab* pPrefab = assets::Resources::LoadTemplate(std::string(SKILL_OBJECT_FOLDER) + pName);
    if (!pPrefab) {
      engine::Log(std::string("Skill object template ") + pName + " is not a built-in resource");
      continue;
    }
    m_dicSkillObject[pName] = pPrefab;
  }
}

engine::Prefab* SkillManager::GetSkillObjectTemplate(std::string_view strName) const {
  const auto it = m_dicSkillObject.find(strName);
  return it == m_dicSkillObject.end() ? nullptr : it->second.Get();
}

SkillManager::stUseSkillList* SkillManager::_FindUseSkill(const GameCharacter* pCharacter) {
  // Cleared entries carry a null character until they are compacted, so a search for null would
  // otherwise find one of them.
  if (!pCharacter) return nullptr;
  for (const auto& pEntry : m_dicUseSkill) {
    if (pEntry->m_pCharacter == pCharacter) return pEntry.get();
  }
  return nullptr;
}

std::vector<BaseSkill*>& SkillManager::GetCharacterUseSkillList(GameCharacter* pCharacter) {
  if (stUseSkillList* pEntry = _FindUseSkill(pCharacter)) return pEntry->m_listSkill;
  // Each entry is its own allocation, so the returned list reference stays valid when
  // m_dicUseSkill grows. It ends when the entry is compacted away.
  m_dicUseSkill.push_back(std::make_unique<stUseSkillList>());
  m_dicUseSkill.back()->m_pCharacter = pCharacter;
  return m_dicUseSkill.back()->m_listSkill;
}

void SkillManager::RunSkill(GameCharacter* pCharacter, GameCharacterSkillData* pSkill,
                            const std::string& strTemplateKey) {
  const SkillTemplate* pTemplate = GetSkillTemplate(strTemplateKey);
  if (!pTemplate) return;
  BaseSkill* pObject = _CreateSkill(pCharacter, pSkill, pTemplate, eSkillRunType::NORMAL);
  if (!pObject) return;
  // Running from the start: the next walk in _UpdateUseSkill already advances this object.
  pObject->RUNNING(true);
  GetCharacterUseSkillList(pCharacter).push_back(pObject);
}

void SkillManager::RunSkillBegin(GameCharacter* pCharacter, GameCharacterSkillData* pSkill,
                                 const std::string& strTemplateKey) {
  const SkillTemplate* pTemplate = GetSkillTemplate(strTemplateKey);
  if (!pTemplate) return;
  BaseSkill* pObject = _CreateSkill(pCharacter, pSkill, pTemplate, eSkillRunType::BEGIN_END);
  if (!pObject) return;
  // Held back: the object is set up and listed, but _UpdateUseSkill passes over it until
  // RunSkillEnd sets it running. ClearSkill still releases it in the meantime.
  pObject->RUNNING(false);
  GetCharacterUseSkillList(pCharacter).push_back(pObject);
}

void SkillManager::RunSkillEnd(GameCharacter* pCharacter, GameCharacterSkillData* /*pSkill*/,
                               const std::string& strTemplateKey) {
  // The key only has to name an existing template; it does not choose which object is started.
  if (!GetSkillTemplate(strTemplateKey)) return;
  stUseSkillList* pEntry = _FindUseSkill(pCharacter);
  if (!pEntry) return;
  // The oldest held object, whatever its template: a skill's begin and end events pair up in order.
  for (BaseSkill* pObject : pEntry->m_listSkill) {
    // Lists are appended to, so the first match is the oldest. With begin objects A and B held,
    // the first end event starts A and the second starts B, since A is running by then. An end
    // event with nothing held does nothing.
    if (pObject->SKILL_RUN_TYPE() == eSkillRunType::BEGIN_END && !pObject->RUNNING()) {
      pObject->RUNNING(true);
      return;
    }
  }
}

namespace {

GameCharacter* FallbackTarget(const GameCharacter* pCharacter, const SkillData* pData) {
  if (!pData) return nullptr;
  // The reach is measured from the edge of the character's controller instead of its centre. A
  // range of 3 with a controller radius of 0.5 at scale 2 searches within 3 + 0.5 * 2 = 4. Without
  // a transform or controller, the plain range is used.
  float fRadius = pData->RANGE();
  if (const engine::Transform* pTransform = pCharacter->SelfTransform()) {
    if (const engine::CharacterController* pController = pCharacter->SelfController())
      fRadius += pController->m_fRadius * pTransform->LocalScale().x;
  }
  switch (pData->SKILL_TARGET_TYPE()) {
    case eSkillDataTargetType::NEAR:
      return CharacterManager::Instance()->GetSearchEnemy(pCharacter, fRadius);
    case eSkillDataTargetType::REAR:
      return CharacterManager::Instance()->GetSearchEnemyRear(pCharacter, fRadius);
  }
  return nullptr;
}

}  // namespace

// Takes an instance from the pool, chooses its launch point and target, places it and initializes
// it. Null means nothing was cast and no instance is still held. The caller sets RUNNING and lists
// the object; until it is listed, neither the update nor a clear reaches it.
BaseSkill* SkillManager::_CreateSkill(GameCharacter* pCharacter, GameCharacterSkillData* pSkill,
                                      const SkillTemplate* pTemplate, eSkillRunType eRunType) {
  if (!pCharacter || !pTemplate) return nullptr;
  // A cast without skill data is allowed: it has no client data and no fallback target, and only
  // the observer can supply a target.
  const SkillData* pData = pSkill ? pSkill->SKILL_DATA : nullptr;
  const SkillClientData* pClientData = pData ? GetLoadedClientData(pData->KEY()) : nullptr;

  const char* pName = GetSkillObjectName(pTemplate->SKILL_TYPE());
  engine::Prefab* pPrefab = pName ? GetSkillObjectTemplate(pName) : nullptr;
  if (!pPrefab) return nullptr;
  engine::GameObject* pInstance = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
  if (!pInstance) return nullptr;
  BaseSkill* pObject = pInstance->GetComponent<BaseSkill>();
  if (!pObject) {
    engine::Log(std::string("Skill template ") + pTemplate->KEY() + ": " + pName +
                " has no skill object kind yet; nothing is cast");
    // The instance was already taken from the pool, so it has to go back before leaving.
    GameObjectPoolManager::Instance()->ReleasePoolData(pInstance);
    return nullptr;
  }

  // The character's own transform is the default launch point. Only a missile with loaded client
  // data can move it to a bone.
  engine::Transform* pLaunch = pCharacter->SelfTransform();
  if (pTemplate->SKILL_TYPE() == eSkillTemplateType::MISSILE_ATTACK && pClientData) {
    const GameCharacterSkillData* pSelect = pCharacter->SELECT_SKILL();
    for (const stSkillClientData& entry : pClientData->LIST_EFFECT_DATA()) {
      if (entry.m_Type != eSkillEffectType::SKILL_EFFECT_MISSILE) continue;
      // Combo index 0 fits any combo; another index must equal the selected skill's combo count.
      // With entries for 1, 2 and 0 and a count of 2, the second is used; with a count of 3, the
      // last.
      if (entry.m_nComboIndex != 0 && !(pSelect && entry.m_nComboIndex == pSelect->m_nComboCount)) continue;
      // A bone that is not found leaves the default launch point. The search still ends here, so
      // later missile entries are not tried.
      if (engine::Transform* pBone = pCharacter->GetChild(entry.m_AttachBoneName)) pLaunch = pBone;
      break;
    }
  }

  GameCharacter* pTarget = nullptr;
  if (BaseObject* pObserver = pCharacter->OBSERVER_COMPONENT())
    pTarget = AnyPointer<GameCharacter>(pObserver->GetData("TARGET", {}));
  // The observer's target comes first. The search by range is made only when there is none or when
  // its health is at 0.
  if (!pTarget) {
    pTarget = FallbackTarget(pCharacter, pData);
  } else if (pTarget->CHARACTER_FACTOR().CURRENT_HP_PER() == 0) {
    // A dead target stays the target when nobody else is in reach.
    if (GameCharacter* pOther = FallbackTarget(pCharacter, pData)) pTarget = pOther;
  }

  // All of this is set before InitSkill below, which starts from a complete object. Pooled
  // instances are reused, so each value is written on every cast, even when it is null.
  pObject->OWNER(pCharacter);
  pObject->SKILL_TEMPLATE(pTemplate);
  pObject->SKILL_DATA(pSkill);
  pObject->TARGET(pTarget);
  pObject->PARENT_TRANSFORM(pLaunch);
  pObject->SKILL_RUN_TYPE(eRunType);

  engine::Transform* pTransform = pInstance->GetTransform();
  // A box on the target is tested first, so it wins over BEGIN_END: such an object is placed at
  // the target even when it is held back. Without a target the object falls through to the
  // placements below.
  if (pTemplate->SKILL_TYPE() != eSkillTemplateType::MISSILE_ATTACK &&
      pTemplate->RANGE_TYPE() == eSkillAttackRangeType::TARGET_RANGE_BOX && pTarget && pTarget->SelfTransform()) {
    pTransform->SetPosition(pTarget->SelfTransform()->Position());
    pTransform->SetRotation(pTarget->SelfTransform()->Rotation());
  } else if (eRunType == eSkillRunType::BEGIN_END) {
    // A held object becomes a child of the launch point and so follows it until its end event;
    // zeroing the local position and rotation puts it exactly there. A normal cast copies the
    // position and rotation once and does not follow.
    pTransform->SetParent(pLaunch, false);
    pTransform->SetLocalPosition({});
    pTransform->SetLocalRotation(engine::Quaternion::Identity());
  } else if (pLaunch) {
    pTransform->SetPosition(pLaunch->Position());
    pTransform->SetRotation(pLaunch->Rotation());
  }
  // Last, so that the skill initializes with its final position, target and template.
  pObject->InitSkill();
  return pObject;
}

void SkillManager::_ReleaseSkill(BaseSkill* pSkill) {
  // Dropped from the collected list first, so an object released by a clear during the walk is not
  // released again when its turn comes.
  std::erase(m_listDelete, pSkill);
  engine::GameObject* pObject = pSkill->GetGameObject();
  // An object the engine is already destroying must not return to the pool, where a later cast
  // could pick it up.
  if (!pObject || pObject->IsDestroying()) return;
  pSkill->ClearSkill();
  GameObjectPoolManager::Instance()->ReleasePoolData(pObject);
}

void SkillManager::_UpdateUseSkill() {
  if (m_dicUseSkill.empty()) return;
  // While this is set, ClearSkill and AllClearSkill blank entries instead of removing them, which
  // keeps the index and the entry pointer below valid.
  m_bUpdating = true;
  // Hits may clear characters (and so lists) or cast: entries are only appended meanwhile, and
  // each list is walked by index.
  for (size_t i = 0; i < m_dicUseSkill.size(); ++i) {
    stUseSkillList* pEntry = m_dicUseSkill[i].get();
    for (size_t j = 0; j < pEntry->m_listSkill.size(); ++j) {
      BaseSkill* pObject = pEntry->m_listSkill[j];
      // Skips objects from RunSkillBegin that still wait for their end event.
      if (!pObject->RUNNING()) continue;
      pObject->UpdateSkill();
      // The update may have cleared or changed this list, so the object is read again only if it
      // still stands at the same place. Otherwise it may already be back in the pool.
      if (j < pEntry->m_listSkill.size() && pEntry->m_listSkill[j] == pObject && pObject->END())
        m_listDelete.push_back(pObject);
    }
    // In the order they ended; a release that clears another character drops from m_listDelete
    // only what is still collected there, not from this walk.
    m_listRelease.swap(m_listDelete);
    for (BaseSkill* pObject : m_listRelease) {
      // Blanked by _ForgetSkill during an earlier release in this same loop.
      if (!pObject) continue;
      std::erase(pEntry->m_listSkill, pObject);
      _ReleaseSkill(pObject);
    }
    m_listRelease.clear();
  }
  m_bUpdating = false;
  // Entries blanked during the walk are removed only now that no index or pointer into the list is
  // in use.
  if (m_bCompact) _CompactUseSkill();
}

void SkillManager::_CompactUseSkill() {
  std::erase_if(m_dicUseSkill, [](const std::unique_ptr<stUseSkillList>& pEntry) { return !pEntry->m_pCharacter; });
  m_bCompact = false;
}

void SkillManager::ClearSkill(GameCharacter* pCharacter) {
  stUseSkillList* pEntry = _FindUseSkill(pCharacter);
  if (!pEntry) return;
  // Moved to a local before the entry is touched, because _CompactUseSkill destroys the entry and
  // pEntry must not be used after it. The releases come last, when the manager no longer lists
  // these objects.
  std::vector<BaseSkill*> listSkill = std::move(pEntry->m_listSkill);
  pEntry->m_listSkill.clear();
  pEntry->m_pCharacter = nullptr;
  if (m_bUpdating) {
    m_bCompact = true;
  } else {
    _CompactUseSkill();
  }
  for (BaseSkill* pObject : listSkill) _ReleaseSkill(pObject);
}

void SkillManager::AllClearSkill() {
  std::vector<BaseSkill*> listSkill;
  // All lists are gathered and blanked before the first release, so a release that calls back into
  // the manager finds no entry for any of these characters.
  for (const auto& pEntry : m_dicUseSkill) {
    listSkill.insert(listSkill.end(), pEntry->m_listSkill.begin(), pEntry->m_listSkill.end());
    pEntry->m_listSkill.clear();
    pEntry->m_pCharacter = nullptr;
  }
  if (m_bUpdating) {
    m_bCompact = true;
  } else {
    m_dicUseSkill.clear();
  }
  for (BaseSkill* pObject : listSkill) _ReleaseSkill(pObject);
}

// Drops the pointer from the manager's lists without clearing the skill or returning it to the
// pool; what happens to the object itself is up to the caller.
void SkillManager::_ForgetSkill(BaseSkill* pSkill) {
  for (const auto& pEntry : m_dicUseSkill) std::erase(pEntry->m_listSkill, pSkill);
  std::erase(m_listDelete, pSkill);
  // The release walk may be under way: its entry is blanked, not removed.
  std::replace(m_listRelease.begin(), m_listRelease.end(), pSkill, static_cast<BaseSkill*>(nullptr));
}
