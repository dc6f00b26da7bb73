/*
 * Loads three JSON tables into dictionaries that the rest of the game queries by key or by mission
 * type. A mission template is an ordered ladder of steps, split into normal and special ones, and
 * a record's two levels pick the step it stands on. Each step names its condition by key; that key
 * is not checked against the condition table while loading. The set lists are filtered against the
 * templates already loaded, so the templates have to be in place first. Rows that cannot be used
 * are skipped one at a time, so one bad row does not cost the rest of its table.
 */
#include "missions/MissionTemplateManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "platform/engine/Log.h"

namespace {

// The one mapping used both for parsing names and for printing them. Change the array size
// together with the rows: too small a size does not compile, while too large a one leaves blank
// entries at the end, and TryParseMissionInfoType would then accept an empty name.
constexpr std::array<std::pair<eMissionInfoType, std::string_view>, 12> kMissionInfoNames{{
    {eMissionInfoType::DAILY, "DAILY"},
    {eMissionInfoType::WEEKLY, "WEEKLY"},
    {eMissionInfoType::ACHIEVEMENT, "ACHIEVEMENT"},
    {eMissionInfoType::PORTRAIT, "PORTRAIT"},
    {eMissionInfoType::EVENT, "EVENT"},
    {eMissionInfoType::GUIDE, "GUIDE"},
    {eMissionInfoType::RAID_1, "RAID_1"},
    {eMissionInfoType::RAID_2, "RAID_2"},
    {eMissionInfoType::RAID_3, "RAID_3"},
    {eMissionInfoType::RAID_4, "RAID_4"},
    {eMissionInfoType::RAID_5, "RAID_5"},
    {eMissionInfoType::EVENT_MISSION, "EVENT_MISSION"},
}};

// The condition numbers a table row may carry. A new condition needs its number here and a case in
// MissionConditionData::LoadData: without the number its rows are rejected, and without the case
// they load with only key and type filled in.
constexpr std::array<int32_t, 44> kConditionTypes{0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    100,
                                                  101,  102,  103,  104,  105,  200,  201,  202,  300,  301,  1000,
                                                  1001, 1002, 2000, 2001, 2002, 2003, 2004, 3000, 3001, 3002, 3003,
                                                  3004, 4000, 4001, 4500, 5000, 5001, 5002, 6000, 6001, 7000, 7001};

}  // namespace

// Matches the whole name, case included. On failure eType keeps the value the caller gave it, so a
// caller that ignores the result goes on with its own default.
bool TryParseMissionInfoType(std::string_view strName, eMissionInfoType& eType) {
  for (const auto& [eEntry, strEntry] : kMissionInfoNames) {
    if (strEntry == strName) {
      eType = eEntry;
      return true;
    }
  }
  return false;
}

// The view points at a string literal, so it stays valid for the whole run. A type without a row
// gives an empty view.
std::string_view GetMissionInfoTypeName(eMissionInfoType eType) {
  for (const auto& [eEntry, strEntry] : kMissionInfoNames) {
    if (eEntry == eType) return strEntry;
  }
  return {};
}

// Guards the cast from a raw table number to the condition enum; the search is linear, so the list
// does not depend on its ascending order.
bool IsMissionConditionType(int32_t nValue) {
  return std::find(kConditionTypes.begin(), kConditionTypes.end(), nValue) != kConditionTypes.end();
}

// ---- MissionTemplateData ----

void MissionTemplateData::AddStep(stMissionTemplateData step) {
  if (step.SPECIAL_TYPE == 0) {
    step.REQUIRE_LEVEL = 0;
    m_listData.push_back(std::move(step));
  } else {
    // A special step opens once the normal steps listed before it are done, so the order of the
    // rows matters: after three normal steps it gets 3, and normal steps added later do not raise
    // it.
    step.REQUIRE_LEVEL = MAX_LEVEL();
    m_listHighData.push_back(std::move(step));
  }
}

// Both levels count from 1, and a special level of 0 selects no special step. With three normal
// steps and then one special step (REQUIRE_LEVEL 3), level 4 with special level 1 gives the
// special step, since 4 - 1 >= 3. Level 3 with special level 1 falls back to the third normal
// step, and level 4 with special level 0 gives null. The pointer refers into the step lists, so a
// later AddStep may invalidate it.
const stMissionTemplateData* MissionTemplateData::FindMissionTemplateData(int32_t nLevel, int32_t nSpecialLevel) const {
  const int32_t nStep = nLevel - 1;
  // Special steps are tried first, because one listed between normal steps can share its level
  // with a normal step and must win there.
  for (size_t i = 0; i < m_listHighData.size(); ++i) {
    if (nSpecialLevel == static_cast<int32_t>(i) + 1 && nStep >= m_listHighData[i].REQUIRE_LEVEL) {
      return &m_listHighData[i];
    }
  }
  if (nStep >= 0 && nStep < MAX_LEVEL()) return &m_listData[static_cast<size_t>(nStep)];
  return nullptr;
}

// Copying form of the lookup: the caller's step is overwritten in both cases, with a blank one
// when nothing matches, so no data from an earlier call remains.
eMissionTemplateSpecialType MissionTemplateData::GetMissionTemplateData(int32_t nLevel, int32_t nSpecialLevel,
                                                                        stMissionTemplateData& step) const {
  const stMissionTemplateData* pStep = FindMissionTemplateData(nLevel, nSpecialLevel);
  if (!pStep) {
    step = stMissionTemplateData{};
    return eMissionTemplateSpecialType::NONE;
  }
  step = *pStep;
  return pStep->SPECIAL_TYPE == 0 ? eMissionTemplateSpecialType::NORMAL : eMissionTemplateSpecialType::SPECIAL;
}

// ---- MissionConditionData ----

bool MissionConditionData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  using C = eMissionConditionType;
  const int32_t nType = VornaGlobal::GetInteger(nodeData, "TYPE");
  // Checked before anything is stored, so a rejected row leaves the object untouched and the cast
  // below only sees listed numbers.
  if (!IsMissionConditionType(nType)) return false;
  m_strKey = strKey;
  m_eConditionType = static_cast<C>(nType);
  // These helpers tie a table column to the member that holds it. LEVEL, RANK, ENHANCE and INDEX
  // all land in m_nRankEnhanceLevel, and the various key columns in m_strTID, so the condition
  // type decides what those members mean.
  const auto count = [&] { m_dCount = VornaGlobal::GetDouble(nodeData, "COUNT"); };
  // Reads COUNT as an integer, for conditions counted in whole units, though it is stored in the
  // same double member.
  const auto wholeCount = [&] { m_dCount = VornaGlobal::GetInteger(nodeData, "COUNT"); };
  const auto level = [&](std::string_view strField) {
    m_nRankEnhanceLevel = VornaGlobal::GetInteger(nodeData, strField);
  };
  const auto tid = [&](std::string_view strField) { m_strTID = VornaGlobal::GetString(nodeData, strField); };
  // Only the columns a type uses are read; the other members keep their defaults.
  switch (m_eConditionType) {
    case C::NONE:
      break;
    case C::ITEM_GET:
    case C::ITEM_USE:
    case C::REFINERY_START:
      tid("ITEM_TKEY");
      count();
      break;
    case C::ITEM_LEVEL:
      level("LEVEL");
      tid("ITEM_TKEY");
      break;
    case C::ITEM_GROUP_GET:
    case C::ITEM_GROUP_USE:
    case C::ITEM_EQUIP_GROUP:
    case C::ITEM_GET_COUNT:
    case C::ITEM_USE_COUNT:
      count();
      m_strGroup = VornaGlobal::GetString(nodeData, "GROUP");
      break;
    case C::ITEM_EQUIP:
      tid("EQUIP_TKEY");
      count();
      break;
    case C::CHARACTER_LEVEL:
      level("LEVEL");
      tid("CHAR_TKEY");
      break;
    case C::CHARACTER_RANK:
      level("RANK");
      tid("CHAR_TKEY");
      break;
    case C::CHARACTER_ENHANCE:
      level("ENHANCE");
      tid("CHAR_TKEY");
      break;
    case C::CHARACTER_ENHANCE_TOTAL:
      level("ENHANCE");
      count();
      break;
    case C::CHARACTER_RANK_TOTAL:
      level("RANK");
      count();
      break;
    case C::CHARACTER_LEVELUP_SUM:
    case C::MONSTER_KILL_TOTAL:
    case C::REBIRTH_COUNT:
    case C::REBIRTH_COUNT_RESET:
    case C::REBIRTH_COUNT_NORMAL:
    case C::REBIRTH_COUNT_DOUBLE:
    case C::REBIRTH_COUNT_TRIPLE:
    case C::TOMB_GET_TOTAL:
    case C::TOMB_PILLAGE_RANK_TOTAL:
    case C::TOMB_START:
      count();
      break;
    case C::MONSTER_KILL:
      count();
      tid("CHAR_TKEY");
      break;
    case C::MONSTER_GROUP_KILL:
      count();
      m_strGroup = VornaGlobal::GetString(nodeData, "CHAR_GROUP");
      break;
    case C::MISSION_ACHIEVEMENT_COMPLETE:
      tid("MISSION_TKEY");
      level("LEVEL");
      break;
    case C::MISSION_COMPLETE:
      // The result is ignored: with an unknown INFO_TYPE the row still loads and m_eInfoType stays
      // as it was.
      TryParseMissionInfoType(VornaGlobal::GetString(nodeData, "INFO_TYPE"), m_eInfoType);
      count();
      break;
    case C::STAGE_MAX:
      m_nStage = VornaGlobal::GetInteger(nodeData, "STAGE");
      break;
    case C::STAGE_CLEAR_COUNT:
      wholeCount();
      m_nEpisode = VornaGlobal::GetInteger(nodeData, "EPISODE");
      m_nAct = VornaGlobal::GetInteger(nodeData, "ACT");
      break;
    case C::BATTLE_SOUL_CLEAR_COUNT:
      wholeCount();
      m_nStage = VornaGlobal::GetInteger(nodeData, "STAGE");
      m_nEpisode = VornaGlobal::GetInteger(nodeData, "EPISODE");
      m_nAct = VornaGlobal::GetInteger(nodeData, "ACT");
      break;
    case C::TOMB_GET:
    case C::TOMB_PILLAGE_RANK:
      count();
      level("RANK");
      break;
    case C::ALTAR_LEVEL:
    case C::ACOLYTE_LEVEL:
      tid("ALTAR_TKEY");
      level("LEVEL");
      break;
    case C::ACCOUNT_LEVEL:
    case C::MAX_ACCOUNT_LEVEL:
    case C::GUILD_LEVEL:
      level("LEVEL");
      break;
    case C::PLAY_ON_TIME:
      wholeCount();
      break;
    case C::SKILL_USE:
      count();
      tid("SKILL_DATA");
      break;
    case C::SKILL_LEVEL_UP:
      level("LEVEL");
      tid("SKILL_DATA");
      m_strCharID = VornaGlobal::GetString(nodeData, "CHARACTER_TKEY");
      break;
    case C::GUILD_RAID_INDEX_CLEAR:
      level("INDEX");
      count();
      break;
  }
  return true;
}

// ---- MissionTemplateManager ----

void MissionTemplateManager::InitData() {
  // Templates come before the mission info, since _LoadMissionInfo drops every entry whose
  // template it cannot find. The condition table is not looked up by either of the other loaders.
  LoadDataFile(VornaString::MISSION_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &MissionTemplateManager::_LoadMissionTemplate));
  LoadDataFile(VornaString::MISSION_CONDITION,
               DataFileLoaderFunc::Bind(this, &MissionTemplateManager::_LoadMissionCondition));
  LoadDataFile(VornaString::MISSION_INFO, DataFileLoaderFunc::Bind(this, &MissionTemplateManager::_LoadMissionInfo));
}

void MissionTemplateManager::_LoadMissionTemplate(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::MISSION_TEMPLATE);
  if (!root) return;
  for (const auto& [strKey, arrSteps] : root->Members()) {
    if (strKey.empty() || !arrSteps->IsArray()) continue;
    if (m_dicMissionTemplateData.Contains(strKey)) {
      LogTableError(VornaString::MISSION_TEMPLATE, strKey, "listed twice; the first mission is kept");
      continue;
    }
    auto pData = std::make_unique<MissionTemplateData>(strKey);
    for (const json::NodePtr& node : arrSteps->Elements()) {
      // A skipped element takes no level, so the steps after it move down by one.
      if (!node->IsObject()) continue;
      stMissionTemplateData step;
      step.MISSION_CONDITION_KEY = VornaGlobal::GetString(node, "CONDITION_KEY");
      step.ICON = VornaGlobal::GetString(node, "ICON");
      step.NAME = VornaGlobal::GetString(node, "NAME");
      step.DESC = VornaGlobal::GetString(node, "DESC");
      step.DESC_2 = VornaGlobal::GetString(node, "DESC_2");
      step.SPECIAL_TYPE = VornaGlobal::GetInteger(node, "SPECIAL_TYPE");
      // A number that matches none of ClaimStep's cases pays nothing, and the step is still
      // claimed.
      step.REWARD_ITEM_TYPE = static_cast<eMissionRewardType>(VornaGlobal::GetInteger(node, "TYPE"));
      step.REWARD_ITEM_TKEY = VornaGlobal::GetString(node, "REWARD_TKEY");
      step.REWARD_ITEM_COUNT = VornaGlobal::GetDouble(node, "REWARD_COUNT");
      step.ADVICE_TKEY = VornaGlobal::GetString(node, "ADVICE_TKEY");
      step.ADVICE_TYPE = VornaGlobal::GetInteger(node, "ADVICE_TYPE");
      step.PORTRAIT_TYPE = VornaGlobal::GetInteger(node, "PORTRAIT_TYPE");
      step.PORTRAIT_HIDE = VornaGlobal::GetInteger(node, "PORTRAIT_HIDE");
      pData->AddStep(std::move(step));
    }
    // Added even when no step was usable; every step lookup on such a mission then gives null.
    m_dicMissionTemplateData.Add(strKey, std::move(pData));
  }
}

void MissionTemplateManager::_LoadMissionCondition(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::MISSION_CONDITION);
  if (!root) return;
  // The table is nested: sheets first, then rows by condition key. All sheets fill one dictionary,
  // so a key must be unique across the sheets, not just within its own.
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet->IsObject()) continue;
    for (const auto& [strKey, node] : sheet->Members()) {
      if (strKey.empty() || !node->IsObject()) continue;
      if (m_dicMissionConditionData.Contains(strKey)) {
        LogTableError(VornaString::MISSION_CONDITION, strKey, "listed twice; the first row is kept");
        continue;
      }
      auto pData = std::make_unique<MissionConditionData>();
      // A rejected row never enters the dictionary, so a later sheet may still supply the same key
      // with a known type.
      if (!pData->LoadData(strKey, node)) {
        engine::Log("MISSION_CONDITION - " + std::to_string(VornaGlobal::GetInteger(node, "TYPE")));
        continue;
      }
      m_dicMissionConditionData.Add(strKey, std::move(pData));
    }
  }
}

void MissionTemplateManager::_LoadMissionInfo(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::MISSION_INFO);
  if (!root) return;
  for (const auto& [strKey, node] : root->Members()) {
    if (!node->IsArray()) continue;
    // This member is not a mission type but the list of per-type settings, so it is handled before
    // the name is parsed as a type.
    if (strKey == VornaString::PUBLIC) {
      for (const json::NodePtr& row : node->Elements()) {
        stMissionPublicInfo info;
        if (!row->IsObject() ||
            !TryParseMissionInfoType(VornaGlobal::GetString(row, "MISSION_TYPE"), info.MISSION_INFO_TYPE)) {
          continue;
        }
        info.MISSION_MAX_COUNT = VornaGlobal::GetInteger(row, "COUNT");
        // Here the last row of a type wins, unlike the template and condition tables, where the
        // first is kept.
        m_dicMissionPublicInfo[info.MISSION_INFO_TYPE] = info;
      }
      continue;
    }
    eMissionInfoType eType = eMissionInfoType::DAILY;
    if (!TryParseMissionInfoType(strKey, eType)) continue;
    MissionInfoData infoData;
    for (const json::NodePtr& row : node->Elements()) {
      stDynamicMissionData entry{VornaGlobal::GetInteger(row, "DYNAMIC"), VornaGlobal::GetString(row, "MISSION_TKEY")};
      // Blank keys are dropped before the template lookup, which would also fail for them and log
      // an error for each blank row.
      if (entry.MISSION_TKEY.empty()) continue;
      // A record of a key without a template would never match the key again, so every top-up
      // would add another.
      if (!GetMissionTemplateData(entry.MISSION_TKEY)) {
        LogTableError(VornaString::MISSION_INFO, entry.MISSION_TKEY, "names no mission template; left out");
        continue;
      }
      // A static mission keeps only its key, while a dynamic one keeps its DYNAMIC number as well.
      if (entry.DYNAMIC == 0) {
        infoData.LIST_STATIC_MISSION.push_back(std::move(entry.MISSION_TKEY));
      } else {
        infoData.LIST_DYNAMIC_MISSION.push_back(std::move(entry));
      }
    }
    // A set with no usable entry is not stored, so GetMissionInfoData answers null for it rather
    // than an empty set.
    if (infoData.LIST_STATIC_MISSION.empty() && infoData.LIST_DYNAMIC_MISSION.empty()) continue;
    m_dicMissionInfoData[eType] = std::move(infoData);
  }
}

// The manager keeps ownership of the returned template; null means an empty or unknown key, so
// callers must check.
const MissionTemplateData* MissionTemplateManager::GetMissionTemplateData(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppData = m_dicMissionTemplateData.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

const MissionConditionData* MissionTemplateManager::GetMissionConditionData(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppData = m_dicMissionConditionData.Find(strKey);
  return ppData ? ppData->get() : nullptr;
}

const MissionInfoData* MissionTemplateManager::GetMissionInfoData(eMissionInfoType eType) const {
  const auto it = m_dicMissionInfoData.find(eType);
  return it == m_dicMissionInfoData.end() ? nullptr : &it->second;
}

// On a miss the output is reset to defaults, so the caller never reads settings left over from
// another type.
bool MissionTemplateManager::GetMissionPublicInfo(eMissionInfoType eType, stMissionPublicInfo& publicInfo) const {
  const auto it = m_dicMissionPublicInfo.find(eType);
  if (it == m_dicMissionPublicInfo.end()) {
    publicInfo = stMissionPublicInfo{};
    return false;
  }
  publicInfo = it->second;
  return true;
}
