/*
 * Turns the arena table's JSON text into typed rows and answers rule lookups from them. InitData
 * binds _LoadTextAsset as the loader's callback, and that method passes each usable row to a small
 * reader function and stores the result. The lookups are const linear scans or map finds, so table
 * order decides which row wins where ranges overlap. A lookup that finds nothing gives a default
 * row, which can look like real data because 0 is also a valid enumeration value.
 */
#include "social/ArenaTemplateManager.h"

#include <initializer_list>
#include <string_view>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/json/Json.h"

namespace {

// An enumeration cell written as its number or as its value name.
int32_t _EnumCell(const json::NodePtr& row, std::string_view strKey, std::initializer_list<std::string_view> listName) {
  const json::Node* pCell = row->Find(strKey);
  // A missing cell, or one that is not a string, is left to GetInteger; only strings are matched
  // against the names.
  if (!pCell || !pCell->IsString()) return VornaGlobal::GetInteger(row, strKey);
  int32_t nValue = 0;
  // A name's position in the list is its value, so the list must follow the enumeration's order
  // from 0 without gaps. For {"RANKING", "PER", "SCORE"}, the cell "PER" fails on the first name,
  // raises nValue to 1 and returns 1, which is eArenaReward::PER.
  for (const std::string_view strName : listName) {
    if (pCell->StringView() == strName) return nValue;
    ++nValue;
  }
  // A string that matches no name gives 0, the same value as the first name.
  return 0;
}

stArenaLeague _ReadLeague(const json::NodePtr& row) {
  stArenaLeague league;
  league.LEAGUE_TYPE =
      static_cast<eArenaLeagueType>(_EnumCell(row, VornaString::LEAGUE_TYPE, {"LEAGUE_TYPE_1", "LEAGUE_TYPE_2"}));
  league.MIN_ACCOUNT_LEVEL = VornaGlobal::GetInteger(row, "MIN_ACCOUNT_LEVEL");
  league.MAX_ACCOUNT_LEVEL = VornaGlobal::GetInteger(row, "MAX_ACCOUNT_LEVEL");
  league.LEAGUE_NAME = VornaGlobal::GetString(row, VornaString::LEAGUE_NAME);
  league.ICON_NAME = VornaGlobal::GetString(row, "ICON");
  return league;
}

stArenaRankingReward _ReadRankingReward(const json::NodePtr& row) {
  stArenaRankingReward reward;
  reward.ARENA_REWARD_TYPE =
      static_cast<eArenaReward>(_EnumCell(row, VornaString::ARENA_REWARD_TYPE, {"RANKING", "PER", "SCORE"}));
  reward.RANKING = VornaGlobal::GetInteger(row, "RANKING");
  reward.MIN_PER = VornaGlobal::GetFloat(row, "MIN_PER");
  reward.MAX_PER = VornaGlobal::GetFloat(row, "MAX_PER");
  reward.MIN_SCORE = VornaGlobal::GetLong(row, "MIN_SCORE");
  reward.MAX_SCORE = VornaGlobal::GetLong(row, "MAX_SCORE");
  reward.REWARD_PACKAGE = VornaGlobal::GetString(row, "REWARD_PACKAGE");
  reward.REWARD_PACKAGE_COUNT = VornaGlobal::GetInteger(row, "REWARD_PACKAGE_COUNT");
  // Kept as a plain number here, unlike in stArenaLeague, so GetRankingReward can compare it
  // directly with the league number it is given.
  reward.LEAGUE_TYPE = _EnumCell(row, VornaString::LEAGUE_TYPE, {"LEAGUE_TYPE_1", "LEAGUE_TYPE_2"});
  reward.POST_TITLE = VornaGlobal::GetString(row, "POST_TITLE");
  reward.POST_DESC = VornaGlobal::GetString(row, "POST_DESC");
  return reward;
}

stArenaReward _ReadReward(const json::NodePtr& row) {
  stArenaReward reward;
  reward.REWARD_TYPE = VornaGlobal::GetInteger(row, "REWARD_TYPE");
  reward.REWARD_PACKAGE = VornaGlobal::GetString(row, "REWARD_PACKAGE");
  reward.REWARD_PACKAGE_COUNT = VornaGlobal::GetInteger(row, "REWARD_PACKAGE_COUNT");
  return reward;
}

stArenaChatIcon _ReadChatIcon(const json::NodePtr& row) {
  stArenaChatIcon icon;
  icon.LEAGUE_TYPE = _EnumCell(row, VornaString::LEAGUE_TYPE, {"LEAGUE_TYPE_1", "LEAGUE_TYPE_2"});
  icon.MIN_SCORE = VornaGlobal::GetLong(row, "MIN_SCORE");
  icon.MAX_SCORE = VornaGlobal::GetLong(row, "MAX_SCORE");
  icon.ICON = VornaGlobal::GetString(row, "ICON");
  return icon;
}

bool _IsRow(const json::NodePtr& row) { return row && row->IsObject(); }

}  // namespace

void ArenaTemplateManager::InitData() {
  LoadDataFile(VornaString::ARENA_TEMPLATE, DataFileLoaderFunc::Bind(this, &ArenaTemplateManager::_LoadTextAsset));
}

// Rows are added to what the lists already hold; nothing is cleared first. Each section is
// optional, and one that is absent leaves its members as they were.
void ArenaTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::stParseResult parsed = json::Parse(strText);
  // Ok() is tested first, so m_Node is read only after a successful parse.
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return;
  const json::NodePtr& table = parsed.m_Node;
  // Only the first public row counts.
  const json::NodePtr arrPublic = VornaGlobal::GetArray(table, VornaString::PUBLIC);
  const json::NodePtr rowPublic = arrPublic ? arrPublic->At(0) : nullptr;
  if (_IsRow(rowPublic)) {
    m_PublicData.DEFAULT_SCORE = VornaGlobal::GetLong(rowPublic, VornaString::DEFAULT_SCORE);
    m_PublicData.INCREASE_WIN_SCORE = VornaGlobal::GetLong(rowPublic, VornaString::INCREASE_WIN_SCORE);
    m_PublicData.DECREASE_LOSE_SCORE = VornaGlobal::GetLong(rowPublic, VornaString::DECREASE_LOSE_SCORE);
    m_PublicData.INCREASE_HP_PER = VornaGlobal::GetDouble(rowPublic, VornaString::INCREASE_HP_PER);
  }
  if (const json::NodePtr arrLeague = VornaGlobal::GetArray(table, VornaString::LEAGUE_TYPE)) {
    for (const json::NodePtr& row : arrLeague->Elements()) {
      // An element that is null or not an object is skipped alone; the rows after it are still
      // read.
      if (_IsRow(row)) m_listLeague.push_back(_ReadLeague(row));
    }
  }
  if (const json::NodePtr arrReward = VornaGlobal::GetArray(table, "RANKING_REWARD")) {
    for (const json::NodePtr& row : arrReward->Elements()) {
      if (_IsRow(row)) m_listRankingReward.push_back(_ReadRankingReward(row));
    }
  }
  // One row per result; a repeated result keeps its first row.
  if (const json::NodePtr arrJoin = VornaGlobal::GetArray(table, "JOIN_REWARD")) {
    for (const json::NodePtr& row : arrJoin->Elements()) {
      if (!_IsRow(row)) continue;
      const stArenaReward reward = _ReadReward(row);
      m_dicJoinReward.emplace(reward.REWARD_TYPE, reward);
    }
  }
  if (const json::NodePtr rowRefresh = VornaGlobal::GetObject(table, "TICKET_REFRESH")) {
    m_TicketRefresh.REFRESH_ITEM_TKEY = VornaGlobal::GetString(rowRefresh, "REFRESH_ITEM_TKEY");
    m_TicketRefresh.REFRESH_ITEM_COUNT = VornaGlobal::GetDouble(rowRefresh, "REFRESH_ITEM_COUNT");
    m_TicketRefresh.COST_ITEM_TKEY = VornaGlobal::GetString(rowRefresh, "COST_ITEM_TKEY");
    m_TicketRefresh.COST_ITEM_COUNT = VornaGlobal::GetDouble(rowRefresh, "COST_ITEM_COUNT");
  }
  if (const json::NodePtr arrChat = VornaGlobal::GetArray(table, "CHATTING")) {
    for (const json::NodePtr& row : arrChat->Elements()) {
      if (!_IsRow(row)) continue;
      const stArenaChatIcon icon = _ReadChatIcon(row);
      // Grouped by league with table order kept inside each group, since GetArenaChatIcon takes
      // the first range that fits.
      m_dicChatIcon[icon.LEAGUE_TYPE].push_back(icon);
    }
  }
}

bool ArenaTemplateManager::GetLeagueType(int32_t nAccountLevel, stArenaLeague& league) const {
  for (const stArenaLeague& row : m_listLeague) {
    // With ranges 1 to 50 and 50 to 100, level 50 belongs to whichever row stands first in the
    // table.
    if (row.MIN_ACCOUNT_LEVEL <= nAccountLevel && nAccountLevel <= row.MAX_ACCOUNT_LEVEL) {
      league = row;
      return true;
    }
  }
  // The caller's old value is overwritten on failure too. The default row carries LEAGUE_TYPE_1,
  // so only the returned false tells it from a real first league.
  league = {};
  return false;
}

bool ArenaTemplateManager::GetLeagueType(eArenaLeagueType eLeague, stArenaLeague& league) const {
  for (const stArenaLeague& row : m_listLeague) {
    if (row.LEAGUE_TYPE == eLeague) {
      league = row;
      return true;
    }
  }
  league = {};
  return false;
}

// The type of the second argument picks the overload: int64_t means an exact rank, double a rank
// fraction. A plain int converts equally well to both and does not compile, so callers must pass
// one of the two types.
bool ArenaTemplateManager::GetRankingReward(int32_t nLeague, int64_t lRanking, stArenaRankingReward& reward) const {
  for (const stArenaRankingReward& row : m_listRankingReward) {
    // Each row stands for one rank, not a range, so a rank without its own row finds nothing here.
    if (row.ARENA_REWARD_TYPE == eArenaReward::RANKING && row.RANKING == lRanking && row.LEAGUE_TYPE == nLeague) {
      reward = row;
      return true;
    }
  }
  reward = {};
  return false;
}

bool ArenaTemplateManager::GetRankingReward(int32_t nLeague, double dRankFraction, stArenaRankingReward& reward) const {
  // The bounds are floats, and 0.1 as a float is slightly above 0.1 as a double. Without this cast
  // a fraction of 0.1 would fall just short of a MIN_PER of 0.1.
  const auto fFraction = static_cast<float>(dRankFraction);
  const stArenaRankingReward* pFound = nullptr;
  // The scan does not stop at a match, so a later row replaces an earlier one. With ranges 0 to
  // 0.1 and 0.1 to 0.3, a fraction of 0.1 gets the second row.
  for (const stArenaRankingReward& row : m_listRankingReward) {
    if (row.ARENA_REWARD_TYPE == eArenaReward::PER && row.LEAGUE_TYPE == nLeague && row.MIN_PER <= fFraction &&
        fFraction <= row.MAX_PER)
      pFound = &row;
  }
  reward = pFound ? *pFound : stArenaRankingReward{};
  return pFound != nullptr;
}

// Test REWARD_PACKAGE for emptiness, as stArenaEnd does, to see whether there is a reward;
// REWARD_TYPE is 0 in the default row and may also be 0 in a real one.
stArenaReward ArenaTemplateManager::GetRewardResultData(int32_t nResult) const {
  const auto it = m_dicJoinReward.find(nResult);
  return it != m_dicJoinReward.end() ? it->second : stArenaReward{};
}

stArenaChatIcon ArenaTemplateManager::GetArenaChatIcon(int32_t nLeague, int64_t lScore) const {
  const auto it = m_dicChatIcon.find(nLeague);
  if (it == m_dicChatIcon.end()) return {};
  // Scores in a gap between two ranges match neither and end in the same empty icon as a league
  // without rows.
  for (const stArenaChatIcon& row : it->second) {
    if (row.MIN_SCORE <= lScore && lScore <= row.MAX_SCORE) return row;
  }
  return {};
}

double ArenaIncreaseHPPer() {
  // Made on first use, so the factor is read from the table even before the title makes it.
  return ArenaTemplateManager::Instance()->PUBLIC_DATA().INCREASE_HP_PER;
}
