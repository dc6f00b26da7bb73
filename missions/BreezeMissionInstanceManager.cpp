/*
 * Keeps three sets of data per competition key: its state, the users' records and its ranking. The
 * Apply... methods take a server section, pick out its lists and hand them to the Parse... or
 * Set... methods, where a "NEW" list replaces the whole set and a "CHANGE" list updates or
 * appends. The dictionaries are vectors of pairs searched from the front, which keeps arrival
 * order. Lookups in the users' records take m_lockBreezeMission; states and rankings have no lock
 * of their own.
 */
#include "missions/BreezeMissionInstanceManager.h"

#include <algorithm>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "missions/BreezeMissionTemplateManager.h"
#include "server/MissionProgressReport.h"

namespace {

// Null stands for both a missing value and one of the wrong type, so callers need a single test.
json::NodePtr BreezeArray(const json::NodePtr& value) { return value && value->IsArray() ? value : nullptr; }

json::NodePtr BreezeMember(const json::NodePtr& section, std::string_view strKey) {
  return section && section->IsObject() ? BreezeArray(section->Get(std::string(strKey))) : nullptr;
}

// An empty key gives null without asking the template manager.
const BreezeMissionTemplateData* BreezeTemplate(std::string_view strKey) {
  return strKey.empty() ? nullptr : BreezeMissionTemplateManager::Instance()->GetMissionTemplateData(strKey);
}

// Linear search that returns a pointer to the stored value, const when the dictionary is const, or
// null. The pointer leads into the vector itself, so it holds only until an entry is added or
// removed.
template <class TMap, class TKey>
auto* BreezeFind(TMap& dic, const TKey& strKey) {
  const auto it = std::find_if(dic.begin(), dic.end(), [&](const auto& entry) { return entry.first == strKey; });
  return it == dic.end() ? nullptr : &it->second;
}

}  // namespace

// ---- BreezeMissionCalcInfo ----

void BreezeMissionCalcInfo::BREEZE_MISSION_TKEY(std::string strKey) {
  // The lookup must come before the move below, which leaves strKey with unspecified contents.
  // This is the only place the pointer is bound; TEMPLATE_DATA() does not look again.
  m_pTemplateData = BreezeTemplate(strKey);
  m_strTKey = std::move(strKey);
  MODIFIER(true);
}

json::NodePtr BreezeMissionCalcInfo::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  // These are the names Parse reads, so the two must be changed together.
  dic->Set("ID", json::Node::MakeString(UNIQUE_ID_STRING()));
  dic->Set("TKEY", json::Node::MakeString(m_strTKey));
  dic->Set("STATE", json::Node::MakeInt(static_cast<int32_t>(m_eState)));
  dic->Set("START_TICKS", json::Node::MakeInt(m_lCalcStartTicks));
  dic->Set("NEXT_TICKS", json::Node::MakeInt(m_lCalcNextTicks));
  dic->Set("END_TICKS", json::Node::MakeInt(m_lCalcEndTicks));
  dic->Set("TOTAL_USER", json::Node::MakeInt(m_lTotalUserCount));
  return dic;
}

bool BreezeMissionCalcInfo::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  // Each field is assigned from the node, so a change record is taken as a whole record and not
  // merged with the old one. Apart from the id, the values go through the setters, which mark the
  // record as modified.
  m_UniqueID = VornaGlobal::GetLong(nodeData, "ID");
  BREEZE_MISSION_TKEY(VornaGlobal::GetString(nodeData, "TKEY"));
  STATE(static_cast<eBreezeMissionState>(VornaGlobal::GetInteger(nodeData, "STATE")));
  CALC_START_TICKS(VornaGlobal::GetLong(nodeData, "START_TICKS"));
  CALC_NEXT_TICKS(VornaGlobal::GetLong(nodeData, "NEXT_TICKS"));
  CALC_END_TICKS(VornaGlobal::GetLong(nodeData, "END_TICKS"));
  TOTAL_USER_COUNT(VornaGlobal::GetLong(nodeData, "TOTAL_USER"));
  return true;
}

// ---- BreezeMissionInstanceData ----

void BreezeMissionInstanceData::BREEZE_MISSION_TEMPLATE_KEY(std::string strKey) {
  // Looked up before strKey is moved from. A null result is not final, since
  // BREEZE_MISSION_TEMPLATE_DATA() tries again.
  m_pTemplateData = BreezeTemplate(strKey);
  m_strTemplateKey = std::move(strKey);
  MODIFIER(true);
}

const BreezeMissionTemplateData* BreezeMissionInstanceData::BREEZE_MISSION_TEMPLATE_DATA() const {
  // The pointer is mutable so that this const getter can fill it in. A record that arrived before
  // its template could be found is thus resolved on a later call.
  if (!m_pTemplateData) m_pTemplateData = BreezeTemplate(m_strTemplateKey);
  return m_pTemplateData;
}

bool BreezeMissionInstanceData::AddMissionValue(eMissionConditionType eType, const stMissionCallbackData& cbData) {
  const BreezeMissionTemplateData* pTemplate = BREEZE_MISSION_TEMPLATE_DATA();
  const MissionConditionData* pCondition = pTemplate ? pTemplate->CONDITION_DATA() : nullptr;
  // An unresolved template, a template without a condition and an event of another type all leave
  // the value alone and return false.
  if (!pCondition || pCondition->CONDITION_TYPE() != eType) return false;
  // The count is added to the running value: 5 with a COUNT of 3 becomes 8. STATE is not touched.
  VALUE(m_dValue + cbData.COUNT);
  return true;
}

json::NodePtr BreezeMissionInstanceData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  // Text keeps all digits of a 64-bit id, even for JSON readers that hold numbers as doubles,
  // which are exact only up to 2^53.
  dic->Set("USER_ID", json::Node::MakeString(std::to_string(m_lTargetUserID)));
  dic->Set("TKEY", json::Node::MakeString(m_strTemplateKey));
  dic->Set("VALUE", json::Node::MakeDouble(m_dValue));
  dic->Set("STATE", json::Node::MakeInt(static_cast<int32_t>(m_eState)));
  return dic;
}

bool BreezeMissionInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  TARGET_USER_ID(VornaGlobal::GetLong(nodeData, "USER_ID"));
  BREEZE_MISSION_TEMPLATE_KEY(VornaGlobal::GetString(nodeData, "TKEY"));
  const double dValue = VornaGlobal::GetDouble(nodeData, "VALUE");
  // A number that CheckDouble rejects is stored as 0, so it cannot spread into the later sums of
  // AddMissionValue.
  VALUE(VornaGlobal::CheckDouble(dValue) ? dValue : 0);
  // The setters for STATE, PER and RANKING do not mark the record; those called above already
  // have.
  STATE(static_cast<eBreezeMissionInstanceState>(VornaGlobal::GetInteger(nodeData, "STATE")));
  PER(VornaGlobal::GetFloat(nodeData, "PER"));
  RANKING(VornaGlobal::GetLong(nodeData, "RANKING"));
  return true;
}

// ---- stBreezeRankingData ----

bool stBreezeRankingData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  USER_ID = VornaGlobal::GetLong(nodeData, "USER_ID");
  RANKING = VornaGlobal::GetLong(nodeData, "RANKING");
  const double dValue = VornaGlobal::GetDouble(nodeData, "VALUE");
  // Same rule as for a user's record: a rejected number counts as 0.
  VALUE = VornaGlobal::CheckDouble(dValue) ? dValue : 0;
  PORTRAIT = VornaGlobal::GetString(nodeData, "PORTRAIT");
  ACCOUNT_LEVEL = VornaGlobal::GetInteger(nodeData, "A_L");
  NICK_NAME = VornaGlobal::GetString(nodeData, "NICKNAME");
  GUILD_NAME = VornaGlobal::GetString(nodeData, "GUILD_NAME");
  return true;
}

std::string stBreezeRankingData::ToString() const {
  json::NodePtr dic = json::Node::MakeObject();
  // Only these three fields are written, so Parse cannot rebuild the portrait, level or names from
  // this text.
  dic->Set("USER_ID", json::Node::MakeString(std::to_string(USER_ID)));
  dic->Set("RANKING", json::Node::MakeInt(RANKING));
  dic->Set("VALUE", json::Node::MakeDouble(VALUE));
  return dic->ToString();
}

// ---- BreezeMissionInstanceManager ----

void BreezeMissionInstanceManager::ParseStateNew(const json::NodePtr& listState) {
  // Cleared before the list is checked, so a direct call with something that is not an array
  // empties the states. ParseMissionNew does the reverse and keeps its records. Pointers handed
  // out by GetBreezeMissionCalcInfo end here.
  m_dicCalcInfo.clear();
  if (!BreezeArray(listState)) return;
  for (const json::NodePtr& state : listState->Elements()) {
    auto pInfo = std::make_unique<BreezeMissionCalcInfo>();
    if (!pInfo->Parse(state)) continue;
    // A key listed twice keeps its first record.
    if (BreezeFind(m_dicCalcInfo, pInfo->BREEZE_MISSION_TKEY())) continue;
    // The dictionary needs its own copy of the key, because the getter returns a reference into
    // the record that is moved on the next line.
    std::string strKey = pInfo->BREEZE_MISSION_TKEY();
    m_dicCalcInfo.emplace_back(std::move(strKey), std::move(pInfo));
  }
}

void BreezeMissionInstanceManager::ParseStateChange(const json::NodePtr& listState) {
  if (!BreezeArray(listState)) return;
  for (const json::NodePtr& state : listState->Elements()) {
    if (!state || !state->IsObject()) continue;
    const std::string strKey = VornaGlobal::GetString(state, "TKEY");
    // A known competition is parsed in place, so it keeps its position and pointers to it stay
    // valid.
    if (auto* ppInfo = BreezeFind(m_dicCalcInfo, strKey)) {
      (void)(*ppInfo)->Parse(state);
      continue;
    }
    auto pInfo = std::make_unique<BreezeMissionCalcInfo>();
    (void)pInfo->Parse(state);
    // An unknown key is appended at the end, so a change can also introduce a competition.
    m_dicCalcInfo.emplace_back(strKey, std::move(pInfo));
  }
}

void BreezeMissionInstanceManager::ParseStateDelete(const json::NodePtr& listKey) {
  if (!BreezeArray(listKey)) return;
  for (const json::NodePtr& key : listKey->Elements()) {
    if (!key || !key->IsString() || key->StringView().empty()) continue;
    // A key that is not held is simply ignored. Erasing destroys the record and with it any
    // pointer handed out earlier.
    std::erase_if(m_dicCalcInfo, [&](const auto& entry) { return entry.first == key->StringView(); });
  }
}

void BreezeMissionInstanceManager::ParseMissionNew(const json::NodePtr& listMission) {
  if (!BreezeArray(listMission)) return;
  {
    std::lock_guard lock(m_lockBreezeMission);
    // Frees the records of all competitions, so pointers from GetMissionTargets and
    // GetMissionTarget end here.
    m_dicBreezeMission.clear();
  }
  // Refills through the update path. A user listed twice for one competition therefore ends with
  // the later row, whereas ParseStateNew keeps the first.
  ParseMissionChange(listMission);
}

void BreezeMissionInstanceManager::ParseMissionChange(const json::NodePtr& listMission) {
  if (!BreezeArray(listMission)) return;
  for (const json::NodePtr& mission : listMission->Elements()) {
    if (!mission || !mission->IsObject()) continue;
    const std::string strKey = VornaGlobal::GetString(mission, "TKEY");
    // GetMissionTargets answers null for an empty key, so a record stored under one could not be
    // fetched through it.
    if (strKey.empty()) continue;
    UserMissionMap* pTargets = nullptr;
    {
      std::lock_guard lock(m_lockBreezeMission);
      pTargets = &_MakeTargets(strKey);
    }
    const int64_t lUserID = VornaGlobal::GetLong(mission, "USER_ID");
    // Parsed in place, so a pointer to this user's record stays valid across updates.
    if (auto* ppData = BreezeFind(*pTargets, lUserID)) {
      (void)(*ppData)->Parse(mission);
      continue;
    }
    auto pData = std::make_unique<BreezeMissionInstanceData>();
    (void)pData->Parse(mission);
    pTargets->emplace_back(lUserID, std::move(pData));
  }
}

void BreezeMissionInstanceManager::ApplyStateSection(const json::NodePtr& section) {
  if (!section || !section->IsObject()) return;
  // A full list replaces everything, so what rides beside it is stale.
  if (const json::NodePtr listNew = BreezeMember(section, "NEW")) {
    ParseStateNew(listNew);
    return;
  }
  // Changes go first, so a key in both lists ends up deleted. A missing list arrives as null and
  // its reader returns at once. An empty "NEW" array does not get this far: it counts as a full
  // list and clears the states.
  ParseStateChange(BreezeMember(section, "CHANGE"));
  ParseStateDelete(BreezeMember(section, "DELETE"));
}

void BreezeMissionInstanceManager::ApplyMissionSection(const json::NodePtr& section) {
  if (!section || !section->IsObject()) return;
  // There is no "DELETE" here: a user's record goes away only when a "NEW" list replaces them all.
  if (const json::NodePtr listNew = BreezeMember(section, "NEW")) {
    ParseMissionNew(listNew);
    return;
  }
  ParseMissionChange(BreezeMember(section, "CHANGE"));
}

void BreezeMissionInstanceManager::ApplyRankingSection(const json::NodePtr& section) {
  if (!section || !section->IsObject()) return;
  // A missing "RANKING" is passed on as null, which still empties the stored ranking of that key.
  SetRankingData(VornaGlobal::GetString(section, "TKEY"), BreezeMember(section, "RANKING"));
}

void BreezeMissionInstanceManager::SetRankingData(const std::string& strKey, const json::NodePtr& listRanking) {
  RankingMap* pRanking = BreezeFind(m_dicRankingData, strKey);
  // Unlike the mission maps, rankings sit in the vector by value. Adding a key may move the
  // others, so a pointer from GetRankingData must not be kept across this call.
  if (!pRanking) pRanking = &m_dicRankingData.emplace_back(strKey, RankingMap{}).second;
  pRanking->clear();
  // Stamped before the list is checked. With the clock at 1,000,000,000 the ranking expires at
  // 1,300,000,000; a reply without a usable list gets a stamp too, but IsValidRankingData rejects
  // it for being empty.
  const int64_t lValidTicks = VornaTimeManager::Instance()->CURRENT_TICKS() + kRankingValidTicks;
  if (int64_t* pTicks = BreezeFind(m_dicRankingValidTicks, strKey)) {
    *pTicks = lValidTicks;
  } else {
    m_dicRankingValidTicks.emplace_back(strKey, lValidTicks);
  }
  if (!BreezeArray(listRanking)) return;
  for (const json::NodePtr& row : listRanking->Elements()) {
    stBreezeRankingData data;
    // User id 0 is treated as no user, as in HasInstanceData.
    if (!data.Parse(row) || data.USER_ID == 0) continue;
    // A user listed twice keeps the first row.
    if (BreezeFind(*pRanking, data.USER_ID)) continue;
    // Naming data twice is fine: moving the struct merely copies its integer USER_ID, so the key
    // is right.
    pRanking->emplace_back(data.USER_ID, std::move(data));
  }
}

bool BreezeMissionInstanceManager::IsValidRankingData(std::string_view strKey) const {
  const int64_t* pTicks = BreezeFind(m_dicRankingValidTicks, strKey);
  // The expiry tick itself is already too late, and a key that never received a ranking has no
  // stamp at all.
  if (!pTicks || VornaTimeManager::Instance()->CURRENT_TICKS() >= *pTicks) return false;
  const RankingMap* pRanking = GetRankingData(strKey);
  return pRanking && !pRanking->empty();
}

const BreezeMissionInstanceManager::RankingMap* BreezeMissionInstanceManager::GetRankingData(
    std::string_view strKey) const {
  // Freshness is not checked here: an expired ranking is still returned, so ask IsValidRankingData
  // first when age matters.
  return BreezeFind(m_dicRankingData, strKey);
}

const BreezeMissionCalcInfo* BreezeMissionInstanceManager::GetBreezeMissionCalcInfo(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppInfo = BreezeFind(m_dicCalcInfo, strKey);
  return ppInfo ? ppInfo->get() : nullptr;
}

std::vector<const BreezeMissionCalcInfo*> BreezeMissionInstanceManager::GetBreezeMissionCalcInfos() const {
  std::vector<const BreezeMissionCalcInfo*> listInfo;
  listInfo.reserve(m_dicCalcInfo.size());
  // The pointers are borrowed and last until ParseStateNew or ParseStateDelete removes the record.
  for (const auto& [strKey, pInfo] : m_dicCalcInfo) listInfo.push_back(pInfo.get());
  return listInfo;
}

BreezeMissionInstanceManager::UserMissionMap* BreezeMissionInstanceManager::GetMissionTargets(std::string_view strKey) {
  if (strKey.empty()) return nullptr;
  std::lock_guard lock(m_lockBreezeMission);
  // Only looks up: asking for an unknown competition returns null and adds nothing, unlike
  // _MakeTargets.
  return _FindTargets(strKey);
}

BreezeMissionInstanceData* BreezeMissionInstanceManager::GetMissionTarget(std::string_view strKey, int64_t lUserID) {
  UserMissionMap* pTargets = GetMissionTargets(strKey);
  auto* ppData = pTargets ? BreezeFind(*pTargets, lUserID) : nullptr;
  return ppData ? ppData->get() : nullptr;
}

std::vector<BreezeMissionInstanceData*> BreezeMissionInstanceManager::GetTargetUserInstanceData(int64_t lUserID) const {
  std::vector<BreezeMissionInstanceData*> listData;
  // Held for the whole walk, since adding a competition could reallocate the vector being
  // iterated.
  std::lock_guard lock(m_lockBreezeMission);
  for (const auto& [strKey, pTargets] : m_dicBreezeMission) {
    if (auto* ppData = BreezeFind(*pTargets, lUserID)) listData.push_back(ppData->get());
  }
  return listData;
}

bool BreezeMissionInstanceManager::HasInstanceData(int64_t lUserID, const BreezeMissionTemplateData* pTemplate) {
  if (lUserID == 0 || !pTemplate) return false;
  std::lock_guard lock(m_lockBreezeMission);
  UserMissionMap* pTargets = _FindTargets(pTemplate->KEY());
  return pTargets && BreezeFind(*pTargets, lUserID);
}

void BreezeMissionInstanceManager::AddInstanceData(int64_t lUserID, const BreezeMissionTemplateData* pTemplate) {
  if (!pTemplate) return;
  // One lock spans the search and the insertion, so two concurrent calls for the same user cannot
  // both add a record.
  std::lock_guard lock(m_lockBreezeMission);
  UserMissionMap& targets = _MakeTargets(pTemplate->KEY());
  // An existing record keeps its value, which makes repeated calls harmless to progress.
  if (BreezeFind(targets, lUserID)) return;
  auto pData = std::make_unique<BreezeMissionInstanceData>();
  pData->TARGET_USER_ID(lUserID);
  pData->BREEZE_MISSION_TEMPLATE_KEY(pTemplate->KEY());
  pData->VALUE(0);
  targets.emplace_back(lUserID, std::move(pData));
}

// Callers hold m_lockBreezeMission. The method is const yet returns a modifiable map, because
// constness does not pass through the unique_ptr.
BreezeMissionInstanceManager::UserMissionMap* BreezeMissionInstanceManager::_FindTargets(
    std::string_view strKey) const {
  const auto* ppTargets = BreezeFind(m_dicBreezeMission, strKey);
  return ppTargets ? ppTargets->get() : nullptr;
}

BreezeMissionInstanceManager::UserMissionMap& BreezeMissionInstanceManager::_MakeTargets(const std::string& strKey) {
  if (UserMissionMap* pTargets = _FindTargets(strKey)) return *pTargets;
  // emplace_back returns the new pair, and the reference handed on is to the map on the heap, so
  // it survives later growth of the vector.
  return *m_dicBreezeMission.emplace_back(strKey, std::make_unique<UserMissionMap>()).second;
}
