/*
 * Reads guild raid records from JSON nodes into member fields and writes them back under the same
 * short keys. A raid's record holds its own values plus a table of user rows keyed by user id.
 * Parsing merges incoming rows into that table, while both writers go through one routine that
 * puts out a few rows at most, so a written record can carry fewer rows than the table holds.
 * Clear counts per raid index and a member's own join counters are separate records with their own
 * parse and write pair.
 */
#include "guild/GuildRaidInstanceData.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "core/VornaGlobal.h"

namespace {

// Caps the rows in both written forms, the simple one and the full one.
constexpr size_t kWrittenRaidUsers = 3;

}  // namespace

// A null or non-object node leaves the fields untouched, so ParseToInstance then returns a default
// row.
void stRaidUserInfo::Parse(const json::NodePtr& dicObject) {
  if (!dicObject || !dicObject->IsObject()) return;
  USER_ID = VornaGlobal::GetLong(dicObject, "USER_ID");
  // The community server keeps the share as a 32-bit float.
  TOTAL_DAMAGE_PER = VornaGlobal::GetFloat(dicObject, "T_D_P");
  TOTAL_JOIN_COUNT = VornaGlobal::GetInteger(dicObject, "T_J_C");
  TOTAL_MISSION_VALUE = VornaGlobal::GetDouble(dicObject, "T_M_V");
}

stRaidUserInfo stRaidUserInfo::ParseToInstance(const json::NodePtr& dicObject) {
  stRaidUserInfo info;
  info.Parse(dicObject);
  return info;
}

json::NodePtr stRaidUserInfo::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  // The id goes out as text, which keeps all 64 bits even for a reader that holds numbers as
  // doubles, exact only up to 2^53.
  dic->Set("USER_ID", json::Node::MakeString(std::to_string(USER_ID)));
  dic->Set("T_D_P", json::Node::MakeDouble(TOTAL_DAMAGE_PER));
  dic->Set("T_J_C", json::Node::MakeInt(TOTAL_JOIN_COUNT));
  dic->Set("T_M_V", json::Node::MakeDouble(TOTAL_MISSION_VALUE));
  return dic;
}

bool GuildRaidInstanceData::Parse(const json::NodePtr& dicObject) {
  if (!dicObject || !dicObject->IsObject()) return false;
  using VG = VornaGlobal;
  UNIQUE_ID(VG::GetLong(dicObject, "ID"));
  m_nGuildRaidIndex = VG::GetInteger(dicObject, "INDEX");
  m_fRestHP = VG::GetFloat(dicObject, "REST_HP");
  m_RaidStatus = static_cast<eGuildRaidStatus>(VG::GetInteger(dicObject, "STATUS"));
  m_lStartTicks = VG::GetLong(dicObject, "START_TICKS");
  m_lEndTicks = VG::GetLong(dicObject, "END_TICKS");
  m_lMissionData = VG::GetString(dicObject, "M_D");
  m_dMissionValue = VG::GetDouble(dicObject, "M_V");
  m_nTotalMemberCount = VG::GetInteger(dicObject, "MEMBER_COUNT");
  m_nTotalJoinCount = VG::GetInteger(dicObject, "JOIN_COUNT");
  m_bRaidEnd = VG::GetBool(dicObject, "END");
  // Without a RAID_USERS array the rows already held stay as they are, though the fields above are
  // overwritten.
  if (const json::NodePtr arrUsers = VG::GetArray(dicObject, "RAID_USERS")) ParseRaidUsers(arrUsers);
  return true;
}

// Merges by user id and removes nothing. With rows 7 and 9 held, an array of 9 and 12 leaves 7 as
// it was, replaces 9 whole and adds 12. If an id occurs twice in the array, the later element
// wins.
void GuildRaidInstanceData::ParseRaidUsers(const json::NodePtr& arrUsers) {
  if (!arrUsers || !arrUsers->IsArray()) return;
  for (const json::NodePtr& element : arrUsers->Elements()) {
    if (!element || !element->IsObject()) continue;
    const stRaidUserInfo info = stRaidUserInfo::ParseToInstance(element);
    if (stRaidUserInfo* pRow = m_dicRaidUserInfo.Find(info.USER_ID)) {
      *pRow = info;
    } else {
      m_dicRaidUserInfo.Add(info.USER_ID, info);
    }
  }
}

// On a miss info is reset to a default row, so the caller's earlier contents never survive the
// call.
bool GuildRaidInstanceData::GetRaidUser(int64_t lUserID, stRaidUserInfo& info) const {
  const stRaidUserInfo* pRow = m_dicRaidUserInfo.Find(lUserID);
  info = pRow ? *pRow : stRaidUserInfo{};
  return pRow != nullptr;
}

json::NodePtr GuildRaidInstanceData::ToDictionary() const { return _ToDictionary(false); }

json::NodePtr GuildRaidInstanceData::ToSimpleDictionary() const { return _ToDictionary(true); }

json::NodePtr GuildRaidInstanceData::_ToDictionary(bool bTopDamage) const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", json::Node::MakeString(UNIQUE_ID_STRING()));
  dic->Set("INDEX", json::Node::MakeInt(m_nGuildRaidIndex));
  dic->Set("REST_HP", json::Node::MakeDouble(m_fRestHP));
  dic->Set("STATUS", json::Node::MakeInt(static_cast<int32_t>(m_RaidStatus)));
  dic->Set("START_TICKS", json::Node::MakeInt(m_lStartTicks));
  dic->Set("END_TICKS", json::Node::MakeInt(m_lEndTicks));
  dic->Set("M_D", json::Node::MakeString(m_lMissionData));
  dic->Set("M_V", json::Node::MakeDouble(m_dMissionValue));
  dic->Set("END", json::Node::MakeBool(m_bRaidEnd));
  dic->Set("MEMBER_COUNT", json::Node::MakeInt(static_cast<int64_t>(m_dicRaidUserInfo.Size())));
  dic->Set("JOIN_COUNT", json::Node::MakeInt(m_nTotalJoinCount));
  // The pointers refer to rows inside the table, so it must not change before they are written
  // below.
  std::vector<const stRaidUserInfo*> listRow;
  for (const auto& [lUserID, info] : m_dicRaidUserInfo) listRow.push_back(&info);
  if (bTopDamage) {
    // Highest share first, ties in table order: shares 10, 40, 25, 40 are written as 40, 40, 25
    // and the 10 is cut. Without bTopDamage the first three in table order are written.
    std::stable_sort(listRow.begin(), listRow.end(), [](const stRaidUserInfo* pA, const stRaidUserInfo* pB) {
      return pA->TOTAL_DAMAGE_PER > pB->TOTAL_DAMAGE_PER;
    });
  }
  if (listRow.size() > kWrittenRaidUsers) listRow.resize(kWrittenRaidUsers);
  if (!listRow.empty()) {
    json::NodePtr arrUsers = json::Node::MakeArray();
    for (const stRaidUserInfo* pRow : listRow) arrUsers->Add(pRow->ToDictionary());
    dic->Set("RAID_USERS", arrUsers);
  }
  return dic;
}

// Unlike the raid's user rows, the counts are replaced: the old ones go first, so an object
// without C_C leaves none.
void GuildRaidClearData::Parse(const json::NodePtr& dicObject) {
  m_dicClearCount.clear();
  const json::NodePtr dicCount = VornaGlobal::GetObject(dicObject, "C_C");
  if (!dicCount) return;
  for (const auto& [strKey, value] : dicCount->Members()) {
    int32_t nIndex = 0;
    const char* pEnd = strKey.data() + strKey.size();
    const auto [pRead, error] = std::from_chars(strKey.data(), pEnd, nIndex);
    // The whole key must be a number that fits 32 bits: "12" is kept, while "12a" stops early,
    // "99999999999" overflows, and both are skipped.
    if (error != std::errc() || pRead != pEnd || strKey.empty()) continue;
    m_dicClearCount[nIndex] = value ? value->AsInt() : 0;
  }
}

json::NodePtr GuildRaidClearData::ToDictionary() const {
  json::NodePtr dicCount = json::Node::MakeObject();
  for (const auto& [nIndex, nCount] : m_dicClearCount)
    dicCount->Set(std::to_string(nIndex), json::Node::MakeInt(nCount));
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("C_C", dicCount);
  return dic;
}

// Looks up with find, so asking about a raid never cleared gives 0 without adding an entry.
int32_t GuildRaidClearData::GetClearRaid(int32_t nRaidIndex) const {
  const auto it = m_dicClearCount.find(nRaidIndex);
  return it == m_dicClearCount.end() ? 0 : it->second;
}

// A missing index starts at 0: adding 2 and then 1 to a new index gives 3.
void GuildRaidClearData::AddClearRaid(int32_t nRaidIndex, int32_t nCount) { m_dicClearCount[nRaidIndex] += nCount; }

void GuildMemberRaidData::Parse(const json::NodePtr& dicObject) {
  if (!dicObject || !dicObject->IsObject()) return;
  m_lRaidDateTicks = VornaGlobal::GetLong(dicObject, "DATE");
  m_nJoinCount = VornaGlobal::GetInteger(dicObject, "J_C");
  m_nTotalJoinCount = VornaGlobal::GetInteger(dicObject, "T_J_C");
}

json::NodePtr GuildMemberRaidData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("DATE", json::Node::MakeInt(m_lRaidDateTicks));
  dic->Set("J_C", json::Node::MakeInt(m_nJoinCount));
  dic->Set("T_J_C", json::Node::MakeInt(m_nTotalJoinCount));
  return dic;
}
