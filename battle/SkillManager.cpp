#include "battle/SkillManager.h"

#include <algorithm>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataAsset.h"

namespace {

constexpr const char* SKILL_DOT_TEMPLATE = "SKILL_DOT_TEMPLATE";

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
  if (strKey.empty()) return nullptr;
  const auto* ppData = dicData.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

// False when a key was met twice: the table's read ends there.
template <class T>
bool ReadSection(const json::NodePtr& section, std::string_view strTable,
                 OrderedDictionary<std::unique_ptr<T>>& dicData) {
  if (!section) return true;
  for (const auto& [strKey, node] : section->Members()) {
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
  if (m_fixedUpdate) RemoveFixedUpdateAction(m_fixedUpdate);
}

void SkillManager::InitData() {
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
  if (!ReadSection(VornaGlobal::GetObject(root, VornaString::SKILL_TEMPLATE), VornaString::SKILL_TEMPLATE,
                   m_dicSkillTemplate)) {
    return;
  }
  ReadSection(VornaGlobal::GetObject(root, SKILL_DOT_TEMPLATE), VornaString::SKILL_TEMPLATE, m_dicSkillTemplate);
}

const SkillData* SkillManager::GetSkillData(std::string_view strKey) const {
  return FindRecord(m_dicSkillData, strKey);
}

const SkillTemplate* SkillManager::GetSkillTemplate(std::string_view strKey) const {
  return FindRecord(m_dicSkillTemplate, strKey);
}

const SkillClientData* SkillManager::GetLoadedClientData(std::string_view strKey) const {
  const auto it = m_dicSkillClientData.find(strKey);
  return it == m_dicSkillClientData.end() ? nullptr : it->second.get();
}

void SkillManager::LoadSkillClientData(std::string_view strKey) {
  if (strKey.empty() || GetLoadedClientData(strKey) || m_dicLoadData.find(strKey) != m_dicLoadData.end()) return;
  std::shared_ptr<assets::AsyncOperation> operation =
      assets::AssetBundleManager::LoadAssetAsync(SKILL_CLIENT_BUNDLE, strKey);
  if (!operation) return;
  m_dicLoadData.emplace(std::string(strKey), stSkillClientLoadData{std::string(strKey), std::move(operation)});
}

void SkillManager::_UpdateSkillClientLoad() {
  if (m_dicLoadData.empty()) return;
  for (const auto& [strKey, load] : m_dicLoadData) {
    if (!load.operation->IsDone()) continue;
    if (assets::AssetBundle* pBundle = load.operation->Bundle()) {
      if (const json::NodePtr nodeAsset = assets::LoadDataAsset(*pBundle, strKey))
        AddClientData(SkillClientData(nodeAsset));
    }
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
  std::string strKey = clientData.KEY();
  m_dicSkillClientData[std::move(strKey)] = std::make_unique<SkillClientData>(std::move(clientData));
}

void SkillManager::_FixedUpdate() {
  _UpdateUseSkill();
  _UpdateSkillClientLoad();
}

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

void SkillManager::RegisterSkillObjectTemplates() {}

void SkillManager::_LoadSkillObjectTemplates() {}

engine::Prefab* SkillManager::GetSkillObjectTemplate(std::string_view strName) const {
  const auto it = m_dicSkillObject.find(strName);
  return it == m_dicSkillObject.end() ? nullptr : it->second;
}

SkillManager::stUseSkillList* SkillManager::_FindUseSkill(const GameCharacter* pCharacter) {
  for (stUseSkillList& entry : m_dicUseSkill) {
    if (entry.m_pCharacter == pCharacter) return &entry;
  }
  return nullptr;
}

std::vector<BaseSkill*>& SkillManager::GetCharacterUseSkillList(GameCharacter* pCharacter) {
  if (stUseSkillList* pEntry = _FindUseSkill(pCharacter)) return pEntry->m_listSkill;
  m_dicUseSkill.push_back(stUseSkillList{pCharacter, {}});
  return m_dicUseSkill.back().m_listSkill;
}

void SkillManager::RunSkill(GameCharacter* pCharacter, GameCharacterSkillData* pSkill,
                            const std::string& strTemplateKey) {
  const SkillTemplate* pTemplate = GetSkillTemplate(strTemplateKey);
  if (!pTemplate) return;
  BaseSkill* pObject = _CreateSkill(pCharacter, pSkill, pTemplate, eSkillRunType::NORMAL);
  if (!pObject) return;
  pObject->RUNNING(true);
  GetCharacterUseSkillList(pCharacter).push_back(pObject);
}

void SkillManager::RunSkillBegin(GameCharacter* pCharacter, GameCharacterSkillData* pSkill,
                                 const std::string& strTemplateKey) {
  const SkillTemplate* pTemplate = GetSkillTemplate(strTemplateKey);
  if (!pTemplate) return;
  BaseSkill* pObject = _CreateSkill(pCharacter, pSkill, pTemplate, eSkillRunType::BEGIN_END);
  if (!pObject) return;
  pObject->RUNNING(false);
  GetCharacterUseSkillList(pCharacter).push_back(pObject);
}

void SkillManager::RunSkillEnd(GameCharacter* pCharacter, GameCharacterSkillData* /*pSkill*/,
                               const std::string& strTemplateKey) {
  if (!GetSkillTemplate(strTemplateKey)) return;
  stUseSkillList* pEntry = _FindUseSkill(pCharacter);
  if (!pEntry) return;
  for (BaseSkill* pObject : pEntry->m_listSkill) {
    if (pObject->SKILL_RUN_TYPE() == eSkillRunType::BEGIN_END && !pObject->RUNNING()) {
      pObject->RUNNING(true);
      return;
    }
  }
}

BaseSkill* SkillManager::_CreateSkill(GameCharacter*, GameCharacterSkillData*, const SkillTemplate*, eSkillRunType) {
  return nullptr;
}

void SkillManager::_ReleaseSkill(BaseSkill* pSkill) { pSkill->ClearSkill(); }

void SkillManager::_UpdateUseSkill() {
  for (stUseSkillList& entry : m_dicUseSkill) {
    for (BaseSkill* pObject : entry.m_listSkill) {
      if (!pObject->RUNNING()) continue;
      pObject->UpdateSkill();
      if (pObject->END()) m_listDelete.push_back(pObject);
    }
    for (BaseSkill* pObject : m_listDelete) {
      std::erase(entry.m_listSkill, pObject);
      _ReleaseSkill(pObject);
    }
    m_listDelete.clear();
  }
}

void SkillManager::ClearSkill(GameCharacter* pCharacter) {
  if (!pCharacter) return;
  const auto it = std::find_if(m_dicUseSkill.begin(), m_dicUseSkill.end(),
                               [pCharacter](const stUseSkillList& entry) { return entry.m_pCharacter == pCharacter; });
  if (it == m_dicUseSkill.end()) return;
  std::vector<BaseSkill*> listSkill = std::move(it->m_listSkill);
  m_dicUseSkill.erase(it);
  for (BaseSkill* pObject : listSkill) _ReleaseSkill(pObject);
}

void SkillManager::AllClearSkill() {
  std::vector<stUseSkillList> dicUseSkill = std::move(m_dicUseSkill);
  m_dicUseSkill.clear();
  for (stUseSkillList& entry : dicUseSkill) {
    for (BaseSkill* pObject : entry.m_listSkill) _ReleaseSkill(pObject);
  }
}

void SkillManager::_ForgetSkill(BaseSkill* pSkill) {
  for (stUseSkillList& entry : m_dicUseSkill) std::erase(entry.m_listSkill, pSkill);
  std::erase(m_listDelete, pSkill);
}
