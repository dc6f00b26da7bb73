/*
 * Reads, caches and writes the leaderboards. GetRanking and GetMyRanking send requests whose
 * callbacks parse the rows into the cache of their board; GetCompleteRanking and
 * GetCompleteMyRanking then read that cache and send nothing. The callbacks capture m_pCaches and
 * not the manager. One lock guards the map of caches, while the rows in a cache are guarded by
 * that cache's LOCK(), which must be held while they are used. The Send methods write to the
 * database directly, and the tower ones also patch the cached own row.
 */
#include "social/RankingSystemManager.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "data/BaseInstanceData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/cloud/Database.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Log.h"
#include "server/ClientNetworkManager.h"

namespace {

// After a tower write without a cached own row, the row is read back once the write has landed.
constexpr float kTowerReadBackSeconds = 2.5f;
// The width of the seconds part of a tower score. _GetStageTimeString pads to it and
// DecodeTowerScore cuts it off, so a new width would make stored rows read as other floors.
constexpr size_t kTowerSecondsDigits = 10;

// Rows come from other players' devices: a member that is missing reads as its default, one of
// another kind spoils the row.
bool ReadRowText(const json::NodePtr& node, std::string_view strKey, std::string& strValue) {
  const json::Node* pValue = node->Find(strKey);
  strValue.clear();
  if (!pValue || pValue->IsNull()) return true;
  if (!pValue->IsString()) return false;
  strValue = pValue->AsString();
  return true;
}

// bInteger: the score reads as a whole number (toward zero, saturating).
bool ReadRowNumber(const json::NodePtr& node, std::string_view strKey, bool bInteger, double& dValue) {
  const json::Node* pValue = node->Find(strKey);
  dValue = 0;
  if (!pValue || pValue->IsNull()) return true;
  // Infinity and NaN are refused along with the wrong kinds, so an accepted score is finite and
  // can be compared.
  if (!pValue->IsNumber() || !std::isfinite(pValue->AsDouble())) return false;
  dValue = bInteger ? pValue->AsInt() : pValue->AsDouble();
  return true;
}

// "DATA" is a JSON text the screens read the level and portrait from.
bool ReadRowData(const json::NodePtr& node, std::string& strData) {
  // Empty text passes as the default. Other text has to parse here, so that a broken one drops the
  // row before a screen reads it.
  return ReadRowText(node, "DATA", strData) && (strData.empty() || json::Parse(strData).Ok());
}

json::NodePtr ParseRowObject(const std::string& strJson) {
  // JSON text that holds something other than an object, such as "[1]" or "5", gives a null
  // pointer, so callers need only one test.
  json::NodePtr node = json::Parse(strJson).m_Node;
  return node && node->IsObject() ? node : nullptr;
}

// A user or guild id as the board keys it: a 64-bit integer in plain decimal.
bool IsDecimalID(std::string_view strID) {
  const std::string_view strDigits = strID.substr(strID.starts_with('-') ? 1 : 0);
  if (strDigits.empty() || strDigits[0] < '0' || strDigits[0] > '9') return false;
  // Allows one spelling per number: "0" passes, while "007" and "-0" are refused.
  if (strDigits[0] == '0' && strID.size() > 1) return false;
  int64_t lID = 0;
  const auto [pEnd, error] = std::from_chars(strID.data(), strID.data() + strID.size(), lID);
  // The whole text must be used up: "12a" stops at the letter, and a number beyond 64 bits reports
  // a range error.
  return error == std::errc() && pEnd == strID.data() + strID.size();
}

// The weekly rows shared by the stage and combat boards.
bool ParseWeekRow(const std::string& strID, const std::string& strJson, std::string_view strScoreKey, bool bInteger,
                  stRankingTotalCombatData& row) {
  const json::NodePtr node = ParseRowObject(strJson);
  if (!node || !IsDecimalID(strID)) return false;
  row.USER_ID = strID;
  // A false result can leave the row half filled, so it may be stored only after true.
  return ReadRowText(node, "NICK", row.NICK_NAME) && ReadRowNumber(node, strScoreKey, bInteger, row.SCORE) &&
         ReadRowData(node, row.USER_DATA);
}

// The week's segment is "year_week", the year always the server clock's current one.
std::string WeekSegment(int32_t nSeason) {
  return std::to_string(VornaTimeManager::Instance()->NOW().Year()) + "_" + std::to_string(nSeason);
}

// The tower has one fixed season whatever nSeason says. The other boards go by week: season 12
// during 2025 gives "2025_12".
std::string SeasonSegment(eRankingType eType, int32_t nSeason) {
  return eType == eRankingType::MAX_WRAITH_TOWER ? std::to_string(RankingSystemManager::WRAITH_TOWER_SEASON)
                                                 : WeekSegment(nSeason);
}

cloud::DatabaseReference Board(eRankingType eType) {
  return VornaGlobal::GetFirebaseCommunityRoot().Child("COMMUNITY").Child("RANKING").Child(GetRankingTypeName(eType));
}

cloud::DatabaseReference TowerRow(const std::string& strUserID) {
  return Board(eRankingType::MAX_WRAITH_TOWER)
      .Child(std::to_string(RankingSystemManager::WRAITH_TOWER_SEASON))
      .Child(strUserID);
}

// The player's weekly row: "NICK", the score, "DATA", one value each, other keys untouched.
void SendWeekRow(eRankingType eType, const char* szScoreKey, const std::string& strUserID,
                 const std::string& strNickName, double dScore, const std::string& strData) {
  // The week is read at the moment of the call, so a score sent just after the season number
  // changes lands on the new week's board.
  const cloud::DatabaseReference row = Board(eType).Child(WeekSegment(VornaGlobal::GetVornaSeason())).Child(strUserID);
  row.Child("NICK").SetValueAsync(strNickName);
  row.Child(szScoreKey).SetValueAsync(dScore);
  row.Child("DATA").SetValueAsync(strData);
}

}  // namespace

// The names serve as path segments in Board, so changing one would send reads and writes to a
// different place in the database.
const char* GetRankingTypeName(eRankingType eType) {
  switch (eType) {
    case eRankingType::MAX_STAGE:
      return "MAX_STAGE";
    case eRankingType::GUILD:
      return "GUILD";
    case eRankingType::TOTAL_COMBAT:
      return "TOTAL_COMBAT";
    case eRankingType::MAX_WRAITH_TOWER:
      return "MAX_WRAITH_TOWER";
  }
  // Reached only by a value outside the enum.
  return "";
}

// ---- caches ----

bool IRankingSystemData::GetMyRankingScore(int32_t nSeason, double& dScore) const {
  RankingRow row;
  dScore = 0;
  if (!GetMyRankingData(nSeason, row)) return false;
  std::visit(
      [&dScore](const auto& myRow) {
        // The test has to be made at compile time: std::monostate has no SCORE, so a plain if
        // would not compile. For an empty variant the score stays 0.
        if constexpr (!std::is_same_v<std::decay_t<decltype(myRow)>, std::monostate>) dScore = myRow.SCORE;
      },
      row);
  return true;
}

template <class TRow>
bool RankingSystemDataOf<TRow>::ValidRankingData(int32_t nSeason) const {
  auto it = m_dicRequestTime.find(nSeason);
  // The age counts from the time noted for the request, not from the arrival of the rows. A season
  // without a noted time is not valid, and one exactly at the limit still is.
  return it != m_dicRequestTime.end() && it->second + m_lRefreshSecond >= VornaTimeManager::Instance()->CURRENT_TICKS();
}

template <class TRow>
bool RankingSystemDataOf<TRow>::RefreshMyRankingData(int32_t nSeason, double dScore) {
  auto it = m_dicMyRankingData.find(nSeason);
  if (it == m_dicMyRankingData.end()) return false;
  // The cached score only goes up: with 50 cached, a 40 changes nothing. The result is still true,
  // because it tells whether an own row is cached and not whether it changed.
  if (dScore > it->second.SCORE) it->second.SCORE = dScore;
  return true;
}

template <class TRow>
RankingList RankingSystemDataOf<TRow>::GetRankingData(int32_t nSeason) const {
  auto it = m_dicRankingData.find(nSeason);
  if (it == m_dicRankingData.end()) return {};
  // Hands out the shared list and not a copy of its rows; AddRankingData copies a list that is
  // still held elsewhere before it adds to it.
  return RankingRows<TRow>(it->second);
}

template <class TRow>
bool RankingSystemDataOf<TRow>::GetMyRankingData(int32_t nSeason, RankingRow& row) const {
  row = {};
  // A row type that RankingRow cannot hold has no own row to give: this branch drops out at
  // compile time and the result is false.
  if constexpr (std::is_constructible_v<RankingRow, TRow>) {
    auto it = m_dicMyRankingData.find(nSeason);
    if (it == m_dicMyRankingData.end()) return false;
    row = it->second;
    return true;
  }
  return false;
}

template <class TRow>
void RankingSystemDataOf<TRow>::AddRankingData(int32_t nSeason, const std::string& strID, const std::string& strJson) {
  if (nSeason == 0) return;
  std::shared_ptr<std::vector<TRow>>& pList = m_dicRankingData[nSeason];
  // The list is made before the id and the row are checked, so a season whose rows are all refused
  // reads as an empty ranking and not as a missing one.
  if (!pList) pList = std::make_shared<std::vector<TRow>>();
  if (strID.empty()) return;
  TRow row;
  if (!_ParseTopRow(strID, strJson, row)) return;
  // A list someone holds stays as it was handed out.
  if (pList.use_count() > 1) pList = std::make_shared<std::vector<TRow>>(*pList);
  pList->push_back(std::move(row));
}

template <class TRow>
void RankingSystemDataOf<TRow>::AddMyRankingData(int32_t nSeason, const std::string& strID,
                                                 const std::string& strJson) {
  if (nSeason == 0) return;
  TRow row;
  // A row that does not parse leaves the own row cached earlier in place.
  if (_ParseMyRow(strID, strJson, row)) m_dicMyRankingData[nSeason] = std::move(row);
}

template <class TRow>
void RankingSystemDataOf<TRow>::ClearRankingData(int32_t nSeason) {
  // Takes the own row along with the list, so GetCompleteMyRanking finds none for this season
  // until another own row is added. Without its request time the season also stops being valid.
  m_dicRankingData.erase(nSeason);
  m_dicMyRankingData.erase(nSeason);
  m_dicRequestTime.erase(nSeason);
}

template <class TRow>
void RankingSystemDataOf<TRow>::RestartRankingData(int32_t nSeason) {
  // Puts a new list in place and does not empty the old one, so whoever still holds the old list
  // keeps its rows. The own row and the request time stay.
  m_dicRankingData[nSeason] = std::make_shared<std::vector<TRow>>();
}

// The template bodies are in this .cpp, so a row type used from elsewhere needs its line here, or
// its methods will be missing when linking.
template class RankingSystemDataOf<stRankingTotalCombatData>;
template class RankingSystemDataOf<stRankingWraithTowerData>;
template class RankingSystemDataOf<stGuildRankingData>;

std::string ReadRankingPortrait(std::string_view strUserData) {
  const json::NodePtr data = json::Parse(strUserData).m_Node;
  // Text that is not an object, and a PORTRAIT that is missing or not a string, both end in "".
  // The text {"PORTRAIT":"p1"} gives "p1".
  const json::Node* pPortrait = data && data->IsObject() ? data->Find("PORTRAIT") : nullptr;
  return pPortrait && pPortrait->IsString() ? pPortrait->AsString() : std::string();
}

bool RankingSystemMaxStageData::RefreshMyRankingData(int32_t nSeason, double dScore) {
  auto it = m_dicMyRankingData.find(nSeason);
  if (it == m_dicMyRankingData.end()) return false;
  // Stage scores are cached as whole numbers, unlike in the general version: over a cached 41, a
  // 41.6 is stored as 42, while a 41.4 passes the comparison but is stored as 41 again.
  if (dScore > it->second.SCORE) it->second.SCORE = std::nearbyint(dScore);
  return true;
}

bool RankingSystemMaxStageData::ParseRow(const std::string& strID, const std::string& strJson,
                                         stRankingTotalCombatData& row) {
  // The stage score is cut to a whole number on reading; the combat score below keeps its
  // fraction.
  return ParseWeekRow(strID, strJson, "STAGE_SCORE", true, row);
}

bool RankingSystemTotalCombatData::ParseRow(const std::string& strID, const std::string& strJson,
                                            stRankingTotalCombatData& row) {
  return ParseWeekRow(strID, strJson, "COMBAT_SCORE", false, row);
}

// The pointer leads into the map, so the caller must hold this cache's LOCK() from before the call
// until it is done with the row.
stRankingWraithTowerData* RankingSystemWraithTowerData::_FindMyRow(int32_t nSeason) {
  auto it = m_dicMyRankingData.find(nSeason);
  return it == m_dicMyRankingData.end() ? nullptr : &it->second;
}

// Splits the packed score: "370001000000" has twelve digits, the last ten are the seconds, and the
// floor is 37. Text of ten digits or fewer has no floor part and fails with floor 0.
bool RankingSystemWraithTowerData::DecodeTowerScore(std::string_view strScore, int64_t& lFloor) {
  lFloor = 0;
  if (strScore.size() <= kTowerSecondsDigits) return false;
  // Checks the seconds as well, which are not parsed below, and refuses a minus sign, which
  // from_chars would accept.
  for (const char c : strScore) {
    if (c < '0' || c > '9') return false;
  }
  const std::string_view strFloor = strScore.substr(0, strScore.size() - kTowerSecondsDigits);
  const auto [pEnd, error] = std::from_chars(strFloor.data(), strFloor.data() + strFloor.size(), lFloor);
  return error == std::errc() && pEnd == strFloor.data() + strFloor.size();
}

bool RankingSystemWraithTowerData::ParseRow(const std::string& strID, const std::string& strJson, bool bMine,
                                            stRankingWraithTowerData& row) {
  row = {};
  row.USER_ID = strID;
  if (!IsDecimalID(strID)) return false;
  const json::NodePtr node = json::Parse(strJson).m_Node;
  // The own row of a player who has written none is kept, empty, at floor 0.
  if (bMine && node && node->IsNull()) return true;
  if (!node || !node->IsObject()) return false;
  if (!ReadRowText(node, "NICK", row.NICK_NAME) || !ReadRowText(node, "GUILD_NAME", row.GUILD_NAME) ||
      !ReadRowData(node, row.USER_DATA))
    return false;
  // The score is a whole number; its decimal text carries the floor before ten digits of seconds.
  const json::Node* pScore = node->Find("STAGE_SCORE");
  std::string strScore;
  if (pScore && !pScore->IsNull()) {
    // Negative and fractional scores spoil the row even when it is the player's own, because their
    // text could not be split into floor and seconds.
    if (!pScore->IsInt() || pScore->AsLong() < 0) return false;
    strScore = std::to_string(pScore->AsLong());
  }
  int64_t lFloor = 0;
  // A score too short to hold a floor drops another player's row but keeps the own one: with a
  // score of 500 the own row stays, with its names and data, at floor 0.
  if (!DecodeTowerScore(strScore, lFloor)) return bMine;
  row.SCORE = static_cast<double>(lFloor);
  return true;
}

bool GuildRankingSystemData::ParseRow(const std::string& strID, const std::string& strJson, stGuildRankingData& row) {
  const json::NodePtr node = ParseRowObject(strJson);
  if (!node || !IsDecimalID(strID)) return false;
  row.GUILD_ID = strID;
  const json::Node* pExp = node->Find("EXP");
  // An EXP of another kind refuses the guild, while a missing one counts as 0.
  if (pExp && !pExp->IsNull() && !pExp->IsNumber()) return false;
  row.SCORE = pExp ? static_cast<double>(pExp->AsLong()) : 0;
  // The whole object is kept, so guild fields other than EXP stay available without being parsed
  // here.
  row.GUILD_DATA = node;
  return true;
}

// ---- manager ----

void RankingSystemManager::InitData() { RequestMyRanking(); }

// Null until an answer has come in for this board, because only the callbacks build caches,
// through GetOrMake. Callers must test it.
IRankingSystemData* RankingSystemManager::GetRankingSystemData(eRankingType eType) { return m_pCaches->Find(eType); }

IRankingSystemData* RankingSystemManager::stCaches::Find(eRankingType eType) {
  // Covers the lookup only. The data sits behind a unique_ptr, so it does not move when other
  // boards are added to the map, but its rows need its own LOCK().
  std::lock_guard<std::mutex> lock(m_Lock);
  auto it = m_dicRankingData.find(eType);
  return it == m_dicRankingData.end() ? nullptr : it->second.get();
}

IRankingSystemData& RankingSystemManager::stCaches::GetOrMake(eRankingType eType) {
  std::lock_guard<std::mutex> lock(m_Lock);
  // A new type gets an empty pointer here, which is filled under the same lock, so two callers
  // cannot build two caches for one board.
  std::unique_ptr<IRankingSystemData>& pData = m_dicRankingData[eType];
  if (!pData) {
    switch (eType) {
      case eRankingType::MAX_WRAITH_TOWER:
        pData = std::make_unique<RankingSystemWraithTowerData>();
        break;
      case eRankingType::TOTAL_COMBAT:
        pData = std::make_unique<RankingSystemTotalCombatData>();
        break;
      case eRankingType::GUILD:
        pData = std::make_unique<GuildRankingSystemData>();
        break;
      case eRankingType::MAX_STAGE:
        pData = std::make_unique<RankingSystemMaxStageData>();
        break;
    }
  }
  return *pData;
}

void RankingSystemManager::RequestMyRanking() {
  const int32_t nWeek = VornaGlobal::GetVornaSeason();
  // The guild board is left out: GetMyRanking has no own row for it and would request the whole
  // ranking.
  GetMyRanking(eRankingType::MAX_STAGE, nWeek);
  GetMyRanking(eRankingType::TOTAL_COMBAT, nWeek);
  GetMyRanking(eRankingType::MAX_WRAITH_TOWER, WRAITH_TOWER_SEASON);
}

int32_t RankingSystemManager::GetMyRanking(eRankingType eType, int32_t nSeason) {
  UserData* pSelf = UserManager::Instance()->GetSelf();
  // 0 means that nothing was requested, here because there is no player yet or the player has no
  // nickname; 1 means that a request was sent.
  if (!pSelf || pSelf->USER_INSTANCE().NICK_NAME().empty()) return 0;
  if (eType == eRankingType::GUILD) {
    _RequestGuildRanking(nSeason);
    return 1;
  }
  // The own row is the one under the player's own user id: a row keyed elsewhere is another
  // player's, whatever nickname it carries.
  const std::string strUserID = std::to_string(pSelf->USER_INSTANCE().USER_ID());
  // Replaces the caller's season, so that the answer is cached under the one _WithMyTowerRow looks
  // for.
  if (eType == eRankingType::MAX_WRAITH_TOWER) nSeason = WRAITH_TOWER_SEASON;
  Board(eType)
      .Child(SeasonSegment(eType, nSeason))
      .Child(strUserID)
      .GetValueAsync([pCaches = m_pCaches, eType, nSeason, strUserID](const cloud::stGetResult& result) {
        _ApplyMyRanking(*pCaches, eType, nSeason, strUserID, result);
      });
  return 1;
}

void RankingSystemManager::_ApplyMyRanking(stCaches& caches, eRankingType eType, int32_t nSeason,
                                           const std::string& strUserID, const cloud::stGetResult& result) {
  // A request that did not complete says nothing about the row, so the cached one stays.
  if (!result.m_bCompleted) return;
  const bool bTower = eType == eRankingType::MAX_WRAITH_TOWER;
  // A weekly board without the player's row has no own row; the tower keeps an empty one.
  if (!bTower && !result.m_Snapshot.Exists()) return;
  IRankingSystemData& data = caches.GetOrMake(eType);
  std::lock_guard<std::mutex> lock(data.LOCK());
  // The text "null" stands for a missing row; ParseRow turns it into the empty own row of the
  // tower.
  data.AddMyRankingData(nSeason, strUserID, result.m_Snapshot.Exists() ? result.m_Snapshot.GetRawJsonValue() : "null");
}

int32_t RankingSystemManager::GetRanking(eRankingType eType, int32_t nSeason) {
  if (IRankingSystemData* pData = GetRankingSystemData(eType)) {
    std::lock_guard<std::mutex> lock(pData->LOCK());
    // 2 tells the caller that the cached rows are recent enough and no request was sent.
    if (pData->ValidRankingData(nSeason)) return 2;
    pData->ClearRankingData(nSeason);
    // Must follow the clearing, which erases the time. It is set before the answer is in, so calls
    // made while waiting return 2 and do not send again.
    pData->SetRequestTime(nSeason, VornaTimeManager::Instance()->CURRENT_TICKS());
  }
  if (eType == eRankingType::GUILD) {
    _RequestGuildRanking(nSeason);
    return 1;
  }
  const bool bTower = eType == eRankingType::MAX_WRAITH_TOWER;
  // The query orders by ascending score, so the best rows are the last ones and LimitToLast keeps
  // those.
  Board(eType)
      .Child(SeasonSegment(eType, nSeason))
      .OrderByChild(eType == eRankingType::TOTAL_COMBAT ? "COMBAT_SCORE" : "STAGE_SCORE")
      .LimitToLast(bTower ? m_nWraithTowerMaxCount : m_nMaxCount)
      .GetValueAsync([pCaches = m_pCaches, eType, nSeason](const cloud::stGetResult& result) {
        _ApplyTopRanking(*pCaches, eType, nSeason, result);
      });
  return 1;
}

void RankingSystemManager::_ApplyTopRanking(stCaches& caches, eRankingType eType, int32_t nSeason,
                                            const cloud::stGetResult& result) {
  if (!result.m_bCompleted) return;
  IRankingSystemData& data = caches.GetOrMake(eType);
  std::lock_guard<std::mutex> lock(data.LOCK());
  // Starts a new list first, or the rows of a repeated request would be added to those of the one
  // before. A board without rows ends up as an empty list.
  data.RestartRankingData(nSeason);
  // The children come lowest score first, as the query orders them.
  for (const cloud::DataSnapshot& child : result.m_Snapshot.Children()) {
    if (child.Exists()) data.AddRankingData(nSeason, child.Key(), child.GetRawJsonValue());
  }
}

void RankingSystemManager::_RequestGuildRanking(int32_t nSeason) {
  ClientNetworkManager::Instance()->SendGuildRankingAll(
      [pCaches = m_pCaches, nSeason](ePacketMessageType, ePacketResult, const json::NodePtr& body) {
        _ApplyGuildRanking(*pCaches, nSeason, body);
      });
}

// Each element is itself a string of JSON and is parsed a second time. The element
// {"ID":7,"EXP":120} gives the pair "7" and the object's text. Malformed elements are skipped one
// by one, and the order of the rest is kept.
std::vector<std::pair<std::string, std::string>> RankingSystemManager::ReadGuildRanking(const json::NodePtr& body) {
  std::vector<std::pair<std::string, std::string>> listRows;
  const json::NodePtr arrRanking = VornaGlobal::GetArray(body, "GUILD_RANKING");
  if (!arrRanking) return listRows;
  for (const json::NodePtr& item : arrRanking->Elements()) {
    if (!item || !item->IsString()) continue;
    const json::NodePtr guild = ParseRowObject(item->AsString());
    if (!guild) continue;
    const json::Node* pID = guild->Find("ID");
    if (!pID || !pID->IsInt()) continue;
    listRows.emplace_back(std::to_string(pID->AsLong()), guild->ToString());
  }
  return listRows;
}

void RankingSystemManager::_ApplyGuildRanking(stCaches& caches, int32_t nSeason, const json::NodePtr& body) {
  // A failure carries no rows; it changes nothing, like an empty ranking.
  const std::vector<std::pair<std::string, std::string>> listRows = ReadGuildRanking(body);
  // Made before the test for rows, so even an answer without any leaves a cache in which
  // GetRanking can note its request time.
  IRankingSystemData& data = caches.GetOrMake(eRankingType::GUILD);
  if (listRows.empty()) return;
  std::lock_guard<std::mutex> lock(data.LOCK());
  data.RestartRankingData(nSeason);
  for (const auto& [strID, strJson] : listRows) data.AddRankingData(nSeason, strID, strJson);
}

// Returns what is cached now. A board without a cache and a season without a list both give an
// empty result.
RankingList RankingSystemManager::GetCompleteRanking(eRankingType eType, int32_t nSeason) {
  IRankingSystemData* pData = GetRankingSystemData(eType);
  if (!pData) return {};
  std::lock_guard<std::mutex> lock(pData->LOCK());
  return pData->GetRankingData(nSeason);
}

bool RankingSystemManager::GetCompleteMyRanking(eRankingType eType, int32_t nSeason, RankingRow& row) {
  // Reset first, so that a false result cannot leave a row from an earlier call in the caller's
  // variable.
  row = {};
  IRankingSystemData* pData = GetRankingSystemData(eType);
  if (!pData) return false;
  std::lock_guard<std::mutex> lock(pData->LOCK());
  return pData->GetMyRankingData(nSeason, row);
}

void RankingSystemManager::SendStageRanking(const std::string& strUserID, const std::string& strNickName, double dStage,
                                            const std::string& strData) {
  if (strUserID.empty() || strNickName.empty() || dStage == 0) return;
  SendWeekRow(eRankingType::MAX_STAGE, "STAGE_SCORE", strUserID, strNickName, dStage, strData);
}

void RankingSystemManager::SendCombatRanking(const std::string& strUserID, const std::string& strNickName,
                                             double dTotalCombat, const std::string& strData) {
  // Written as a negated comparison so that NaN is refused together with zero and negative values.
  if (strUserID.empty() || strNickName.empty() || !(dTotalCombat > 0)) return;
  SendWeekRow(eRankingType::TOTAL_COMBAT, "COMBAT_SCORE", strUserID, strNickName, dTotalCombat, strData);
}

// Joins the floor and the seconds left until 2030 into one number, so that a higher floor wins
// and, on equal floors, the earlier player does. Floor 37 with 1,000,000 seconds left gives
// "370001000000"; one second later it gives "370000999999", which ranks lower.
std::string RankingSystemManager::_GetStageTimeString(double dFloor, int64_t lNowTicks) {
  const int64_t lEnd = DateTime::FromDate(2030, 1, 1).Ticks();
  // The negated comparison also catches NaN, and the upper bound keeps the cast to int64_t below
  // within range.
  if (lNowTicks >= lEnd || !(dFloor >= 1) || dFloor >= 1e18) return "";
  const int64_t lSeconds = (lEnd - lNowTicks) / DateTime::kTicksPerSecond;
  // More seconds than ten digits hold (a clock not set yet) would read back as another floor.
  if (lSeconds >= 10'000'000'000) return "";
  std::string strSeconds = std::to_string(lSeconds);
  // Without the zeros the floor could not be found again: floor 37 with 5 seconds left would
  // become "375" and not "370000000005".
  if (strSeconds.size() < kTowerSecondsDigits) strSeconds.insert(0, kTowerSecondsDigits - strSeconds.size(), '0');
  return std::to_string(static_cast<int64_t>(dFloor)) + strSeconds;
}

bool RankingSystemManager::GetStageTimeScore(double dFloor, int64_t lNowTicks, int64_t& lScore) {
  const std::string strScore = _GetStageTimeString(dFloor, lNowTicks);
  lScore = 0;
  if (strScore.empty()) return false;
  const auto [pEnd, error] = std::from_chars(strScore.data(), strScore.data() + strScore.size(), lScore);
  // Fails when the digits exceed 64 bits: floor 1,000,000,000 plus ten digits of seconds makes
  // twenty digits, one more than int64_t can hold.
  return error == std::errc() && pEnd == strScore.data() + strScore.size();
}

void RankingSystemManager::SendWraithTowerRanking(const std::string& strUserID, const std::string& strNickName,
                                                  double dFloor, const std::string& strData) {
  if (strUserID.empty() || strNickName.empty() || !(dFloor >= 1)) return;
  int64_t lScore = 0;
  // The seconds count on the server clock, which the player cannot set. From 2030 on the digits
  // would no longer sort: the row stays as it was.
  if (!GetStageTimeScore(dFloor, VornaTimeManager::Instance()->CURRENT_TICKS(), lScore)) {
    engine::Log("[ranking] the wraith tower row is not written: no tower score fits the server clock's time");
    return;
  }
  std::string strGuildName;
  if (UserData* pSelf = UserManager::Instance()->GetSelf()) {
    if (const BaseInstanceData* pGuild = pSelf->GetMyGuildData())
      strGuildName = VornaGlobal::GetString(pGuild->ToDictionary(), "NAME");
  }
  const cloud::DatabaseReference row = TowerRow(strUserID);
  row.Child("NICK").SetValueAsync(strNickName);
  row.Child("STAGE_SCORE").SetValueAsync(lScore);
  // Written even when it is empty, so that the name of a former guild does not stay on the row of
  // a player who has none now.
  row.Child("GUILD_NAME").SetValueAsync(strGuildName);
  row.Child("DATA").SetValueAsync(strData);

  const bool bCached = _WithMyTowerRow([&](stRankingWraithTowerData& myRow) {
    // The values follow the order of the struct's fields; swapping two text fields there would
    // still compile but mix them up here. The score is the plain floor, as ParseRow decodes it,
    // and not the packed number written above.
    myRow = stRankingWraithTowerData{myRow.USER_ID, strNickName, strGuildName, dFloor, strData};
  });
  if (bCached) return;
  // The lambda captures nothing, because it is destroyed at the end of this statement while its
  // coroutine goes on. That is why the manager is fetched through Instance() after the wait.
  StartRoutine([]() -> engine::Routine {
    WaitForSecondsRealTimeOptimized wait(kTowerReadBackSeconds);
    co_await wait;
    RankingSystemManager::Instance()->GetMyRanking(eRankingType::MAX_WRAITH_TOWER, WRAITH_TOWER_SEASON);
  }());
}

// Tells whether an own row was there to change. fnChange runs under the cache's lock, so it must
// not call a method that takes the lock again: std::mutex is not recursive.
bool RankingSystemManager::_WithMyTowerRow(const std::function<void(stRankingWraithTowerData&)>& fnChange) {
  // dynamic_cast turns a null pointer into null, so a cache that does not exist yet needs no test
  // of its own.
  auto* pTower = dynamic_cast<RankingSystemWraithTowerData*>(GetRankingSystemData(eRankingType::MAX_WRAITH_TOWER));
  if (!pTower) return false;
  std::lock_guard<std::mutex> lock(pTower->LOCK());
  stRankingWraithTowerData* pRow = pTower->_FindMyRow(WRAITH_TOWER_SEASON);
  if (pRow) fnChange(*pRow);
  return pRow != nullptr;
}

void RankingSystemManager::SendWraithTowerNickName(const std::string& strUserID, const std::string& strNickName) {
  if (strUserID.empty() || strNickName.empty()) return;
  TowerRow(strUserID).Child("NICK").SetValueAsync(strNickName);
  // The patched row is the player's own whatever strUserID says, so the id must be the player's.
  // Without a cached row only the database changes.
  _WithMyTowerRow([&](stRankingWraithTowerData& myRow) { myRow.NICK_NAME = strNickName; });
}

void RankingSystemManager::SendWraithTowerUserData(const std::string& strUserID, const std::string& strData) {
  // Empty data is refused, so the row keeps the level and portrait it has.
  if (strUserID.empty() || strData.empty()) return;
  TowerRow(strUserID).Child("DATA").SetValueAsync(strData);
  _WithMyTowerRow([&](stRankingWraithTowerData& myRow) { myRow.USER_DATA = strData; });
}

void RankingSystemManager::SendWraithTowerGuildData(const std::string& strUserID, const std::string& strGuildName) {
  // An empty guild name is let through, unlike an empty nickname or empty data: writing it is what
  // clears the name.
  if (strUserID.empty()) return;
  TowerRow(strUserID).Child("GUILD_NAME").SetValueAsync(strGuildName);
  _WithMyTowerRow([&](stRankingWraithTowerData& myRow) { myRow.GUILD_NAME = strGuildName; });
}

namespace {

// Whether the own tower row's field differs; the two lines name what was missing.
bool DiffersFromMyTowerRow(IRankingSystemData* pData,
                           const std::function<bool(const stRankingWraithTowerData&)>& fnDiffers) {
  // False means "no difference" as well as "nothing to compare with", so a caller gets no sign of
  // a change until the own row is cached.
  auto* pTower = dynamic_cast<RankingSystemWraithTowerData*>(pData);
  if (!pTower) {
    engine::Log(" ------------ RANNKING DATA NULL ------------");
    return false;
  }
  std::lock_guard<std::mutex> lock(pTower->LOCK());
  const stRankingWraithTowerData* pRow = pTower->_FindMyRow(RankingSystemManager::WRAITH_TOWER_SEASON);
  if (!pRow) {
    engine::Log(" ------------ VALID RANNKING DATA NULL ------------");
    return false;
  }
  // The comparison runs while the lock is held, since the row may be changed or erased once it is
  // released.
  return fnDiffers(*pRow);
}

}  // namespace

// Only compares, despite its name: neither the database nor the cache is changed. The same holds
// for the two methods below.
bool RankingSystemManager::ChangeWraithNickname(const std::string& strNickName) {
  return DiffersFromMyTowerRow(GetRankingSystemData(eRankingType::MAX_WRAITH_TOWER),
                               [&](const stRankingWraithTowerData& row) { return row.NICK_NAME != strNickName; });
}

bool RankingSystemManager::ChangeWraithPortrait(const std::string& strPortrait) {
  return DiffersFromMyTowerRow(
      GetRankingSystemData(eRankingType::MAX_WRAITH_TOWER), [&](const stRankingWraithTowerData& row) {
        // Looks only at the portrait inside DATA, so a row whose level alone is out of date does
        // not count as different.
        return VornaGlobal::GetString(json::Parse(row.USER_DATA).m_Node, "PORTRAIT") != strPortrait;
      });
}

// An empty name counts as different when the row still names a guild.
bool RankingSystemManager::ChangeWraithGuildInfo(const std::string& strGuildName) {
  return DiffersFromMyTowerRow(GetRankingSystemData(eRankingType::MAX_WRAITH_TOWER),
                               [&](const stRankingWraithTowerData& row) { return row.GUILD_NAME != strGuildName; });
}
