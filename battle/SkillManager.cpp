#include "battle/SkillManager.h"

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
    m_fixedUpdate = engine::Action::Bind(this, &SkillManager::_UpdateSkillClientLoad);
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
