/*
 * Fills the pet table's dictionaries from one JSON text and answers lookups in them. InitData
 * hands the loader _LoadTextAsset, which walks the root's sections by name and passes the keyed
 * ones to LoadKeyed and the pet items to _LoadPetItems. A false from either ends the walk and
 * keeps what was stored before. The pointers that lookups return belong to the manager. The
 * incubator's stage decrease is not fixed by the table alone, as it adds a live team bonus.
 */
#include "buildings/PetTemplateManager.h"

#include <array>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/FactorTable.h"
#include "data/TableLog.h"
#include "data/TableRows.h"
#include "data/UserData.h"

namespace {

// A name's position is its ePetType value, because ParsePetType casts the index: "CHRISTMAS" at
// index 2 becomes ePetType::CHRISTMAS. Keep both lists in the same order.
constexpr std::array<std::string_view, 4> kPetTypeNames{"NORMAL", "HALLOWEEN", "CHRISTMAS", "NEW_YEAR"};
// The battle team's table is answered again for this long.
constexpr double kTeamStatCacheSeconds = 5;

// The pet family is required: a row without a known one is a load error.
bool ReadPetType(const json::NodePtr& row, std::string_view strKey, ePetType& eType) {
  const std::optional<ePetType> eRead = ParsePetType(VornaGlobal::GetString(row, "TYPE"));
  if (!eRead) {
    LogTableError(VornaString::PET_TEMPLATE, strKey, "no known pet TYPE; the rest of the table was not read");
    return false;
  }
  eType = *eRead;
  return true;
}

// Logs and answers false, so that a loader can return this call as its own failure.
bool ListedTwice(std::string_view strKey) {
  LogTableError(VornaString::PET_TEMPLATE, strKey, "listed twice; the rest of the table was not read");
  return false;
}

// False at a load error. An egg entry that is no object has no family and so is one; the other
// sections step over such entries.
template <class T>
bool LoadKeyed(const json::NodePtr& section, std::string_view strKeyField, OrderedDictionary<std::unique_ptr<T>>& dic,
               bool bTyped, bool bObjectsOnly) {
  for (const json::NodePtr& row : section->Elements()) {
    const bool bObject = row && row->IsObject();
    // bObjectsOnly does not filter: it lets an entry that is no object through to the check below,
    // which logs it and ends the load. Without the flag the entry is skipped here.
    if (!bObject && !bObjectsOnly) continue;
    const std::string strKey = bObject ? VornaGlobal::GetString(row, strKeyField) : std::string();
    ePetType eType = ePetType::NORMAL;
    if (bTyped && (!bObject || !ReadPetType(row, strKey, eType))) {
      if (!bObject) LogTableError(VornaString::PET_TEMPLATE, "EGG_INFO", "an entry is no row; the rest was not read");
      return false;
    }
    // Tested before the row is built, so the first row under a key is the one that stays.
    if (dic.Contains(strKey)) return ListedTwice(strKey);
    auto pData = std::make_unique<T>();
    pData->LoadData(strKey, row);
    // Compiled in only for types with a PET_TYPE setter, so slots, which have none, can share this
    // loader. LoadData does not read the family itself.
    if constexpr (requires { pData->PET_TYPE(eType); }) pData->PET_TYPE(eType);
    dic.Add(strKey, std::move(pData));
  }
  return true;
}

}  // namespace

std::optional<ePetType> ParsePetType(std::string_view strName) {
  for (size_t i = 0; i < kPetTypeNames.size(); ++i) {
    if (kPetTypeNames[i] == strName) return static_cast<ePetType>(i);
  }
  return std::nullopt;
}

void PetEggInfo::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_strPackageName = VornaGlobal::GetString(nodeData, "PACKAGE_NAME");
  m_nPackageCount = VornaGlobal::GetInteger(nodeData, "COUNT");
  m_lStageCondition = VornaGlobal::GetLong(nodeData, "STAGE_CONDITION");
  m_strEndRequireItemTKey = VornaGlobal::GetString(nodeData, "END_REQUIRE_ITEM_TKEY");
  m_dEndRequireItemMaxCount = VornaGlobal::GetDouble(nodeData, "END_REQUIRE_ITEM_MAX_COUNT");
  m_dEndRequireItemMinCount = VornaGlobal::GetDouble(nodeData, "END_REQUIRE_ITEM_MIN_COUNT");
  m_lEndDecreaseCountCondition = VornaGlobal::GetLong(nodeData, "END_DECREASE_COUNT_CONDITION");
  m_lEndDecreaseCount = VornaGlobal::GetLong(nodeData, "END_DECREASE_COUNT");
}

void PetIncubatorInfo::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_nPackageLoopCount = VornaGlobal::GetInteger(nodeData, "LOOP_COUNT");
  m_dDecreaseStageCondition = VornaGlobal::GetDouble(nodeData, "DECREASE_STAGE_CONDITION");
}

// The bonus is added to the fraction, not multiplied with it: a table value of 0.1 and 5 bonus
// points give about 0.15. A missing stat source or table counts as no bonus, and a bonus of zero
// or less leaves the table's value. The factor is the single-precision 0.01 widened to double, so
// results differ from exact hundredths in the far digits.
double PetIncubatorInfo::DECREASE_STAGE_CONDITION() const {
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  const FactorTable* pTable =
      pSource ? pSource->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, kTeamStatCacheSeconds)
              : nullptr;
  const double dBonus = pTable ? pTable->GetFactorData(eStatType::CONTENT_PET_CONDITION_DECREASE_PER) : 0;
  return dBonus > 0 ? m_dDecreaseStageCondition + dBonus * static_cast<double>(0.01f) : m_dDecreaseStageCondition;
}

void PetSlotTemplate::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_strOpenMissionCondition = VornaGlobal::GetString(nodeData, "MISSION_CONDITION");
  m_strOpenMissionConditionDesc = VornaGlobal::GetString(nodeData, "CONDITION_DESC");
  m_strBuyCostTKey = VornaGlobal::GetString(nodeData, "BUY_COST_TKEY");
  m_dBuyCostCount = VornaGlobal::GetDouble(nodeData, "BUY_COST_COUNT");
}

void PetTemplateManager::InitData() {
  LoadDataFile(VornaString::PET_TEMPLATE, DataFileLoaderFunc::Bind(this, &PetTemplateManager::_LoadTextAsset));
}

void PetTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::PET_TEMPLATE);
  if (!root) return;
  // The dictionaries must be empty here: nothing clears them, so reading the same rows again would
  // stop at the first repeated key. Sections with other names are passed over.
  for (const auto& member : root->Members()) {
    // Named references, not bindings: the row visitors capture them.
    const std::string& strSection = member.first;
    const json::NodePtr& section = member.second;
    if (!section->IsArray()) continue;
    bool bRead = true;
    if (strSection == "EGG_INFO") {
      bRead = LoadKeyed(section, "ITEM_TKEY", m_dicEggInfo, true, true);
    } else if (strSection == "INCUBATOR_INFO") {
      bRead = LoadKeyed(section, "ITEM_TKEY", m_dicIncubatorInfo, true, false);
    } else if (strSection == "SLOT_TEMPLATE") {
      bRead = LoadKeyed(section, VornaString::TEMPLATE_KEY, m_dicSlotTemplate, false, false);
    } else if (strSection == VornaString::PET_TEMPLATE) {
      bRead = _LoadPetItems(section);
    } else if (strSection == VornaString::PET_PUBLIC) {
      ForEachRow(section, [&](const json::NodePtr& row) {
        if (VornaGlobal::GetString(row, VornaString::KEY) == "DECREASE_VIEW_ADS_CONDITION") {
          m_PetPublic.DECREASE_VIEW_ADS_CONDITION = VornaGlobal::GetDouble(row, VornaString::VALUE);
        }
      });
    }
    if (!bRead) return;
  }
}

bool PetTemplateManager::_LoadPetItems(const json::NodePtr& section) {
  for (const json::NodePtr& row : section->Elements()) {
    if (!row || !row->IsObject()) continue;
    stPetItemInfo info;
    info.PET_ITEM_TKEY = VornaGlobal::GetString(row, "DEPENDENCY_ITEM_TKEY");
    if (!ReadPetType(row, info.PET_ITEM_TKEY, info.PET_TYPE)) return false;
    info.TAB_TYPE = VornaGlobal::GetInteger(row, "TAB_TYPE");
    info.PET_CHAR_TKEY = VornaGlobal::GetString(row, "CHAR_TKEY");
    info.HIDE = static_cast<ePetHideOption>(VornaGlobal::GetInteger(row, "HIDE"));
    // The key is copied first because info is moved away in the Add call, while the key is still
    // needed there and in the log line.
    const std::string strKey = info.PET_ITEM_TKEY;
    if (!m_dicPetItemInfo.Add(strKey, std::move(info))) return ListedTwice(strKey);
  }
  return true;
}

// The dictionary holds the egg through a unique_ptr, so the pointer returned here stays good when
// the dictionary's own storage moves.
const PetEggInfo* PetTemplateManager::GetEggInfo(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppData = m_dicEggInfo.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

const PetIncubatorInfo* PetTemplateManager::GetIncubatorInfo(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppData = m_dicIncubatorInfo.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

const PetSlotTemplate* PetTemplateManager::GetSlotTemplate(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppData = m_dicSlotTemplate.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

// Copies the row out; when the key is unknown, petItemInfo keeps what the caller had in it.
bool PetTemplateManager::GetPetItemInfo(std::string_view strKey, stPetItemInfo& petItemInfo) const {
  const stPetItemInfo* pInfo = m_dicPetItemInfo.Find(strKey);
  if (!pInfo) return false;
  petItemInfo = *pInfo;
  return true;
}
