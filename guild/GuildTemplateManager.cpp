/*
 * Loads the guild rule table and answers lookups on it. InitData asks for the data file with
 * _LoadTextAsset as its callback; that walks the sheets and hands object rows to _LoadRow, which
 * picks the container by the sheet's name. The sheets fill separate containers, so their order
 * does not matter, while the order of rows decides between duplicates. Pointers returned by the
 * lookups lead into the manager's own maps and are not the caller's to free.
 */
#include "guild/GuildTemplateManager.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

namespace {

// A name's position is the value of its eGuildFunctionType: "JOIN_RAID" sits at position 5 and is
// cast to JOIN_RAID = 5. Reordering one side alone would file rows under the wrong function.
constexpr std::array<std::string_view, 6> kFunctionNames{"ATTEND_1",    "ATTEND_2",       "ATTEND_3",
                                                         "MAKE_WEAPON", "SUPPORT_WEAPON", "JOIN_RAID"};
// The same rule ties these positions to eGuildMakeType.
constexpr std::array<std::string_view, 3> kMakeNames{"REQUIRE_LEVEL", "REQUIRE_TKEY_1", "REQUIRE_COUNT_1"};

// Searches by exact text and gives the position, or nullopt for an unlisted name, which the
// callers take as a row to skip.
template <size_t N>
std::optional<int32_t> FindName(const std::array<std::string_view, N>& arrNames, std::string_view strName) {
  for (size_t i = 0; i < N; ++i) {
    if (arrNames[i] == strName) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

// emplace leaves an existing entry alone: if two rows carry index 4, the first stays and the
// second is only logged.
template <class T>
void AddUnique(std::map<int32_t, T>& dic, int32_t nIndex, T value, std::string_view strSheet) {
  if (!dic.emplace(nIndex, std::move(value)).second) {
    LogTableError(VornaString::GUILD_TEMPLATE, strSheet,
                  "index " + std::to_string(nIndex) + " listed twice; the first row is kept");
  }
}

}  // namespace

void GuildTemplateManager::InitData() {
  LoadDataFile(VornaString::GUILD_TEMPLATE, DataFileLoaderFunc::Bind(this, &GuildTemplateManager::_LoadTextAsset));
}

void GuildTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::GUILD_TEMPLATE);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    // Sheets that are not arrays and rows that are not objects are passed over without a log
    // entry, so _LoadRow can count on an object.
    if (!sheet->IsArray()) continue;
    for (const json::NodePtr& row : sheet->Elements()) {
      if (row->IsObject()) _LoadRow(strSheet, row);
    }
  }
}

// Sheet names are compared exactly, and a row of a sheet that no branch names is ignored. Nothing
// is cleared first, so rows add to what the maps already hold.
void GuildTemplateManager::_LoadRow(const std::string& strSheet, const json::NodePtr& row) {
  using VG = VornaGlobal;
  if (strSheet == "GUILD_BACK") {
    const int32_t nIndex = VG::GetInteger(row, "INDEX");
    AddUnique(m_dicFrameIndex, nIndex, stGuildFrameIndex{nIndex, VG::GetString(row, "ICON")}, strSheet);
  } else if (strSheet == "GUILD_SYMBOL") {
    const int32_t nIndex = VG::GetInteger(row, "INDEX");
    AddUnique(m_dicSymbolIndex, nIndex, stGuildSymbolIndex{nIndex, VG::GetString(row, "ICON")}, strSheet);
  } else if (strSheet == "GUILD_COLOR") {
    const int32_t nIndex = VG::GetInteger(row, "INDEX");
    AddUnique(m_dicColorIndex, nIndex,
              stGuildColorIndex{nIndex, VG::GetInteger(row, "R"), VG::GetInteger(row, "G"), VG::GetInteger(row, "B")},
              strSheet);
  } else if (strSheet == "GUILD_MAKE") {
    // The making cost is spread over rows of TYPE and VALUE, each setting one field; a repeated
    // type overwrites the earlier value.
    const std::optional<int32_t> nType = FindName(kMakeNames, VG::GetString(row, "TYPE"));
    if (!nType) return;
    switch (static_cast<eGuildMakeType>(*nType)) {
      case eGuildMakeType::REQUIRE_LEVEL:
        m_MakeCondition.REQUIRE_LEVEL = VG::GetInteger(row, VornaString::VALUE);
        break;
      case eGuildMakeType::REQUIRE_TKEY_1:
        m_MakeCondition.REQUIRE_TKEY_1 = VG::GetString(row, VornaString::VALUE);
        break;
      case eGuildMakeType::REQUIRE_COUNT_1:
        m_MakeCondition.REQUIRE_COUNT_1 = VG::GetDouble(row, VornaString::VALUE);
        break;
    }
  } else if (strSheet == VornaString::GUILD_TEMPLATE) {
    // The level is the key and the map sorts it descending, which GetGuildTemplateData relies on.
    GuildTemplateData data;
    data.GUILD_LEVEL = VG::GetInteger(row, "LEVEL");
    data.MAX_MEMBER_COUNT = VG::GetInteger(row, "MEMBER");
    data.EXP = VG::GetLong(row, "EXP");
    data.SUB_MASTER_COUNT = VG::GetInteger(row, "SUB_MASTER");
    data.ADD_DAILY_OPEN_COUNT = VG::GetInteger(row, "ADD_DAILY_OPEN_COUNT");
    data.ADD_DAILY_TOUCH_COUNT = VG::GetInteger(row, "ADD_DAILY_TOUCH_COUNT");
    data.GUILD_ANCIENT_TABLET_PER = VG::GetDouble(row, "GUILD_ANCIENT_TABLET_PER");
    data.CHEST_TIME_DECREASE_ADD = VG::GetDouble(row, "CHEST_TIME_DECREASE_ADD");
    if (!m_dicTemplateData.emplace(data.GUILD_LEVEL, data).second) {
      LogTableError(VornaString::GUILD_TEMPLATE, strSheet,
                    "level " + std::to_string(data.GUILD_LEVEL) + " listed twice; the first row is kept");
    }
  } else if (strSheet == VornaString::GUILD_CHEST_PUBLIC) {
    // One key and value per row. A field whose row is absent keeps its default of 0 or empty text,
    // and a repeated key takes the last value, unlike the sheets keyed by index.
    const std::string strKey = VG::GetString(row, VornaString::KEY);
    GuildChestPublicData& data = m_BoxPublicData;
    if (strKey == "DAILY_OPEN_COUNT") data.DAILY_OPEN_COUNT = VG::GetInteger(row, VornaString::VALUE);
    if (strKey == "DAILY_TOUCH_COUNT") data.DAILY_TOUCH_COUNT = VG::GetInteger(row, VornaString::VALUE);
    if (strKey == "DAILY_REFRESH_COUNT") data.DAILY_REFRESH_COUNT = VG::GetInteger(row, VornaString::VALUE);
    if (strKey == "FORCE_REFRESH_REQUIRE_TKEY")
      data.FORCE_REFRESH_REQUIRE_TKEY = VG::GetString(row, VornaString::VALUE);
    if (strKey == "FORCE_REFRESH_REQUIRE_COUNT") {
      data.FORCE_REFRESH_REQUIRE_COUNT = VG::GetDouble(row, VornaString::VALUE);
    }
    if (strKey == "ITEM_LIST_PACKAGE") data.ITEM_LIST_PACKAGE_TKEY = VG::GetString(row, VornaString::VALUE);
    if (strKey == "CHEST_TIME") data.CHEST_TIME = VG::GetDouble(row, VornaString::VALUE);
    if (strKey == "REWARD_TIME") data.REWARD_TIME = VG::GetDouble(row, VornaString::VALUE);
    if (strKey == "REFRESH_MINUTE") data.REFRESH_MINUTE = VG::GetDouble(row, VornaString::VALUE);
    if (strKey == "SELECT_MINUTE") data.SELECT_MINUTE = VG::GetDouble(row, VornaString::VALUE);
    if (strKey == "TOUCH_MINUTE") data.TOUCH_MINUTE = VG::GetDouble(row, VornaString::VALUE);
  } else if (strSheet == VornaString::GUILD_PUBLIC) {
    const std::string strKey = VG::GetString(row, VornaString::KEY);
    if (strKey == "CHANGE_ITEM_TKEY") m_PublicData.CHANGE_ITEM_TKEY = VG::GetString(row, VornaString::VALUE);
    if (strKey == "CHANGE_ITEM_COUNT") m_PublicData.CHANGE_ITEM_COUNT = VG::GetDouble(row, VornaString::VALUE);
  } else if (strSheet == "GUILD_FUNCTION_EXP") {
    const std::optional<int32_t> nType = FindName(kFunctionNames, VG::GetString(row, "TYPE"));
    if (!nType) return;
    GuildFunctionData data;
    data.FUNCTION_TYPE = static_cast<eGuildFunctionType>(*nType);
    data.EXP = VG::GetLong(row, "EXP");
    data.HONOR = VG::GetLong(row, "HONOR");
    data.ANCIENT_TABLET = VG::GetLong(row, "ANCIENT_TABLET");
    data.GUILD_POINT = VG::GetLong(row, "GUILD_POINT");
    data.REQUIRE_ITEM_TKEY = VG::GetString(row, "REQUIRE_ITEM_TKEY");
    data.REQUIRE_ITEM_COUNT = VG::GetDouble(row, "REQUIRE_ITEM_COUNT");
    data.START_TIME_TICKS = VG::StringTimeToTicks(VG::GetString(row, "START_TIME"));
    data.END_TIME_TICKS = VG::StringTimeToTicks(VG::GetString(row, "END_TIME"));
    if (!m_dicFunctionData.emplace(data.FUNCTION_TYPE, data).second) {
      LogTableError(VornaString::GUILD_TEMPLATE, strSheet, "function listed twice; the first row is kept");
    }
  } else if (strSheet == "GUILD_RAID") {
    stGuildRaidInfo info;
    info.INDEX = VG::GetInteger(row, "INDEX");
    info.EPISODE_ID = VG::GetInteger(row, "EPISODE_ID");
    info.ACT_ID = VG::GetInteger(row, "ACT_ID");
    info.BOSS_TEMPLATE = VG::GetString(row, "BOSS_TEMPLATE");
    info.CLEAR_GXP = VG::GetLong(row, "CLEAR_GXP");
    info.CONDITION_KEY = VG::GetString(row, "CONDITION_KEY");
    info.CONDITION_DESC = VG::GetString(row, "CONDITION_DESC");
    info.ICON = VG::GetString(row, "ICON");
    info.SPAWN_TIME_LIMIT = VG::GetDouble(row, "SPAWN_TIME_LIMIT");
    info.RAID_TIME_LIMIT = VG::GetDouble(row, "RAID_TIME_LIMIT");
    info.COMPLETE_TIME_LIMIT = VG::GetDouble(row, "COMPLETE_TIME_LIMIT");
    // Index and newness are taken before the insert: info is moved from there, and afterwards
    // contains would be true for a duplicate and a new row alike.
    const int32_t nIndex = info.INDEX;
    const bool bNew = !m_dicGuildRaidInfo.contains(nIndex);
    AddUnique(m_dicGuildRaidInfo, nIndex, std::move(info), strSheet);
    // Only the first row of an index enters the order list, so it holds each map key once and the
    // at() in the episode search cannot throw.
    if (bNew) m_listRaidOrder.push_back(nIndex);
  }
}

stGuildFrameIndex GuildTemplateManager::GetGuildFrameIndex(int32_t nIndex) const {
  const auto it = m_dicFrameIndex.find(nIndex);
  return it == m_dicFrameIndex.end() ? stGuildFrameIndex{} : it->second;
}

stGuildSymbolIndex GuildTemplateManager::GetGuildSymbolIndex(int32_t nIndex) const {
  const auto it = m_dicSymbolIndex.find(nIndex);
  return it == m_dicSymbolIndex.end() ? stGuildSymbolIndex{} : it->second;
}

// A missing colour has R, G and B at 0, which GetColor turns into opaque black.
stGuildColorIndex GuildTemplateManager::GetGuildColorIndex(int32_t nIndex) const {
  const auto it = m_dicColorIndex.find(nIndex);
  return it == m_dicColorIndex.end() ? stGuildColorIndex{} : it->second;
}

// Takes the first match of a walk from the highest level down. With thresholds 0, 100 and 300 for
// levels 1 to 3, an EXP of 150 fails level 3 and stops at level 2. The order of the rows in the
// table plays no part.
const GuildTemplateData* GuildTemplateManager::GetGuildTemplateData(int64_t lGuildExp) const {
  for (const auto& [nLevel, data] : m_dicTemplateData) {
    if (data.EXP <= lGuildExp) return &data;
  }
  return nullptr;
}

const GuildTemplateData* GuildTemplateManager::GetGuildTemplateDataByLevel(int32_t nLevel) const {
  const auto it = m_dicTemplateData.find(nLevel);
  return it == m_dicTemplateData.end() ? nullptr : &it->second;
}

// At level 2 this asks for row 3; below every threshold it asks for row 2. A level number the
// table lacks gives null, so a gap in the levels reads like the top level.
const GuildTemplateData* GuildTemplateManager::NextGuildTemplateData(int64_t lGuildExp) const {
  const GuildTemplateData* pCurrent = GetGuildTemplateData(lGuildExp);
  return GetGuildTemplateDataByLevel((pCurrent ? pCurrent->GUILD_LEVEL : 1) + 1);
}

const GuildFunctionData* GuildTemplateManager::GetGuildFunctionData(eGuildFunctionType eType) const {
  const auto it = m_dicFunctionData.find(eType);
  return it == m_dicFunctionData.end() ? nullptr : &it->second;
}

bool GuildTemplateManager::GetGuildRaidInfo(int32_t nRaidIndex, stGuildRaidInfo& raidInfo) const {
  const auto it = m_dicGuildRaidInfo.find(nRaidIndex);
  // The output is overwritten on a miss too, so no earlier row's data lingers in it.
  raidInfo = it == m_dicGuildRaidInfo.end() ? stGuildRaidInfo{} : it->second;
  return it != m_dicGuildRaidInfo.end();
}

bool GuildTemplateManager::GetGuildRaidInfo(int32_t nEpisodeID, int32_t nActID, stGuildRaidInfo& raidInfo) const {
  // Searched in table order, not by index: if rows 7 and 3 share an episode and act and 7 is
  // listed first, 7 is returned. Walking the map would give 3.
  for (const int32_t nIndex : m_listRaidOrder) {
    const stGuildRaidInfo& info = m_dicGuildRaidInfo.at(nIndex);
    if (info.EPISODE_ID == nEpisodeID && info.ACT_ID == nActID) {
      raidInfo = info;
      return true;
    }
  }
  raidInfo = stGuildRaidInfo{};
  return false;
}
