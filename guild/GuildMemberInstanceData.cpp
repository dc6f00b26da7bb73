/*
 * Reads and writes one user's membership record and decides which attendance and chest actions are
 * allowed now. Daily values count only when their stored day equals TodayTicks. The chest checks
 * first run _ResetDaily, and SelectChest, TouchChest and RefreshChest each repeat their check
 * before changing a count and starting a cool-down. Limits come from GuildTemplateManager, with
 * additions for touches and openings from the level row the caller passes.
 */
#include "guild/GuildMemberInstanceData.h"

#include <algorithm>
#include <limits>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/RewardPackageManager.h"
#include "platform/common/DateTime.h"

namespace {

constexpr int32_t kOfferedWeapons = 5;

int64_t NowTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

// Now plus a cool-down of the rules; a damaged table value (negative, not a number, past the
// clock's range) gives no cool-down or the furthest instant rather than a wrapped one.
int64_t CoolDownEnd(double dMinutes) {
  const int64_t lNow = NowTicks();
  // Written as a negated comparison so that NaN, for which every comparison is false, ends here as
  // well.
  if (!(dMinutes > 0)) return lNow;
  // The product is taken in floating point, so fractions of a minute count: 1.5 minutes become
  // 900,000,000 ticks.
  const double dTicks = dMinutes * static_cast<double>(DateTime::kTicksPerMinute);
  const int64_t lMax = std::numeric_limits<int64_t>::max();
  // Tested before the cast, because converting a double beyond the int64_t range is undefined, as
  // is overflow in the sum.
  if (dTicks >= static_cast<double>(lMax - lNow)) return lMax;
  return lNow + static_cast<int64_t>(dTicks);
}

int64_t TodayTicks() { return VornaTimeManager::Instance()->TODAY_DATE_TICKS(); }

}  // namespace

// ---- Attendance ----

void GuildMemberAttendData::Parse(const json::NodePtr& dicObject) {
  if (!dicObject || !dicObject->IsObject()) return;
  m_nAttend_1 = VornaGlobal::GetInteger(dicObject, "A_1");
  m_nAttend_2 = VornaGlobal::GetInteger(dicObject, "A_2");
  m_nAttend_3 = VornaGlobal::GetInteger(dicObject, "A_3");
  m_lLastAttendDateTicks = VornaGlobal::GetLong(dicObject, "A_DATE");
}

// Uses the keys that Parse reads; a key renamed in one must be renamed in the other.
json::NodePtr GuildMemberAttendData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("A_1", json::Node::MakeInt(m_nAttend_1));
  dic->Set("A_2", json::Node::MakeInt(m_nAttend_2));
  dic->Set("A_3", json::Node::MakeInt(m_nAttend_3));
  dic->Set("A_DATE", json::Node::MakeInt(m_lLastAttendDateTicks));
  return dic;
}

// A pointer lets callers tell a type that has no mark (null) from a mark that is still 0.
const int32_t* GuildMemberAttendData::_Mark(eGuildFunctionType eType) const {
  switch (eType) {
    case eGuildFunctionType::ATTEND_1:
      return &m_nAttend_1;
    case eGuildFunctionType::ATTEND_2:
      return &m_nAttend_2;
    case eGuildFunctionType::ATTEND_3:
      return &m_nAttend_3;
    default:
      return nullptr;
  }
}

bool GuildMemberAttendData::ValidAttendCheck(eGuildFunctionType eType) const {
  const int32_t* pMark = _Mark(eType);
  if (!pMark) return false;
  const GuildFunctionData* pRow = GuildTemplateManager::Instance()->GetGuildFunctionData(eType);
  // Without a row there is nothing to attend: the request would be refused as well.
  if (!pRow) return false;
  const int64_t lToday = TodayTicks();
  // One bound above 0 is enough to set a window, so a start of 0 with a later end runs from
  // midnight.
  if (pRow->START_TIME_TICKS > 0 || pRow->END_TIME_TICKS > 0) {
    // Cutting to whole seconds keeps the last second open: with an end of 12:00:00, a clock at
    // 12:00:00.7 still passes and 12:00:01 does not.
    const int64_t lTimeOfDay = (NowTicks() - lToday) / DateTime::kTicksPerSecond * DateTime::kTicksPerSecond;
    if (lTimeOfDay < pRow->START_TIME_TICKS || lTimeOfDay > pRow->END_TIME_TICKS) return false;
  }
  // All three marks share one date. A mark of 1 from yesterday does not block, and neither does a
  // 0 stored with today's date.
  return m_lLastAttendDateTicks != lToday || *pMark == 0;
}

// Not the opposite of ValidAttendCheck: outside the window an unmarked member gets false from
// both.
bool GuildMemberAttendData::IsCompleteAttend(eGuildFunctionType eType) const {
  const int32_t* pMark = _Mark(eType);
  return pMark && m_lLastAttendDateTicks == TodayTicks() && *pMark == 1;
}

void GuildMemberAttendData::Reset() {
  m_nAttend_1 = 0;
  m_nAttend_2 = 0;
  m_nAttend_3 = 0;
  m_lLastAttendDateTicks = 0;
}

// ---- Weapon chests ----

void GuildMemberChestData::Parse(const json::NodePtr& dicObject) {
  if (!dicObject || !dicObject->IsObject()) return;
  using VG = VornaGlobal;
  m_nDailyTouchCount = VG::GetInteger(dicObject, "D_T_C");
  m_nDailyOpenCount = VG::GetInteger(dicObject, "D_O_C");
  m_nDailyRefreshCount = VG::GetInteger(dicObject, "D_R_C");
  m_lDailyChestDateTicks = VG::GetLong(dicObject, "D_C_TICKS");
  m_lEndRefreshTicks = VG::GetLong(dicObject, "REFRESH_TICKS");
  m_lEndSelectTicks = VG::GetLong(dicObject, "S_TICKS");
  m_lEndTouchTicks = VG::GetLong(dicObject, "T_TICKS");
  // Cleared before the lookup, so an object without "ITEM_LIST" leaves no weapons on offer.
  m_listItem.clear();
  if (const json::NodePtr arrItem = VG::GetArray(dicObject, "ITEM_LIST")) {
    for (const json::NodePtr& element : arrItem->Elements()) {
      // Entries that are not numbers are skipped; order and duplicates are kept.
      if (element && element->IsNumber()) m_listItem.push_back(element->AsInt());
    }
  }
}

json::NodePtr GuildMemberChestData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("D_T_C", json::Node::MakeInt(m_nDailyTouchCount));
  dic->Set("D_O_C", json::Node::MakeInt(m_nDailyOpenCount));
  dic->Set("D_R_C", json::Node::MakeInt(m_nDailyRefreshCount));
  dic->Set("D_C_TICKS", json::Node::MakeInt(m_lDailyChestDateTicks));
  dic->Set("REFRESH_TICKS", json::Node::MakeInt(m_lEndRefreshTicks));
  dic->Set("S_TICKS", json::Node::MakeInt(m_lEndSelectTicks));
  dic->Set("T_TICKS", json::Node::MakeInt(m_lEndTouchTicks));
  json::NodePtr arrItem = json::Node::MakeArray();
  for (const int32_t nIndex : m_listItem) arrItem->Add(json::Node::MakeInt(nIndex));
  dic->Set("ITEM_LIST", arrItem);
  return dic;
}

// Any stored day other than today, earlier or later, zeroes the counts. The cool-down ends are
// left alone, so a wait begun before midnight runs on into the new day. This write is why the
// checks are not const.
void GuildMemberChestData::_ResetDaily() {
  const int64_t lToday = TodayTicks();
  if (m_lDailyChestDateTicks == lToday) return;
  m_lDailyChestDateTicks = lToday;
  m_nDailyTouchCount = 0;
  m_nDailyOpenCount = 0;
  m_nDailyRefreshCount = 0;
}

bool GuildMemberChestData::IsValidRefresh(bool bForceTime) {
  _ResetDaily();
  const GuildChestPublicData& rules = GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA();
  // bForceTime skips the cool-down but not the daily limit: with a limit of 3, a count of 2 passes
  // and a count of 3 is refused even when forced.
  return m_nDailyRefreshCount < rules.DAILY_REFRESH_COUNT && (bForceTime || NowTicks() >= m_lEndRefreshTicks);
}

bool GuildMemberChestData::IsValidSupport(const GuildTemplateData* pLevel) {
  _ResetDaily();
  const GuildChestPublicData& rules = GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA();
  // A level row raises the limit and null adds nothing: 5 from the rules and 2 from the level
  // allow touches while the count is below 7.
  const int32_t nLimit = rules.DAILY_TOUCH_COUNT + (pLevel ? pLevel->ADD_DAILY_TOUCH_COUNT : 0);
  return m_nDailyTouchCount < nLimit && NowTicks() >= m_lEndTouchTicks;
}

// Needs an opening left today, a finished cool-down and an index still on offer; an empty offer
// refuses every index.
bool GuildMemberChestData::IsValidSelect(int32_t nWeaponIndex, const GuildTemplateData* pLevel) {
  _ResetDaily();
  const GuildChestPublicData& rules = GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA();
  const int32_t nLimit = rules.DAILY_OPEN_COUNT + (pLevel ? pLevel->ADD_DAILY_OPEN_COUNT : 0);
  return m_nDailyOpenCount < nLimit && NowTicks() >= m_lEndSelectTicks &&
         std::find(m_listItem.begin(), m_listItem.end(), nWeaponIndex) != m_listItem.end();
}

bool GuildMemberChestData::SelectChest(int32_t nWeaponIndex, const GuildTemplateData* pLevel) {
  if (!IsValidSelect(nWeaponIndex, pLevel)) return false;
  // The check above guarantees a match, without which erasing end() would be undefined. Only the
  // first match goes: choosing 4 from 4, 9, 4 leaves 9, 4.
  m_listItem.erase(std::find(m_listItem.begin(), m_listItem.end(), nWeaponIndex));
  ++m_nDailyOpenCount;
  m_lEndSelectTicks = CoolDownEnd(GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA().SELECT_MINUTE);
  return true;
}

// A refusal changes neither count nor cool-down, apart from the daily reset made by the check.
bool GuildMemberChestData::TouchChest(const GuildTemplateData* pLevel) {
  if (!IsValidSupport(pLevel)) return false;
  ++m_nDailyTouchCount;
  m_lEndTouchTicks = CoolDownEnd(GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA().TOUCH_MINUTE);
  return true;
}

bool GuildMemberChestData::RefreshChest(bool bForceTime) {
  if (!IsValidRefresh(bForceTime)) return false;
  RefreshItemList();
  ++m_nDailyRefreshCount;
  // A forced refresh starts a new cool-down too, replacing whatever was left of the old one.
  m_lEndRefreshTicks = CoolDownEnd(GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA().REFRESH_MINUTE);
  return true;
}

void GuildMemberChestData::RefreshItemList() {
  m_listItem.clear();
  const std::string& strPackage = GuildTemplateManager::Instance()->CHEST_PUBLIC_DATA().ITEM_LIST_PACKAGE_TKEY;
  ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(strPackage);
  // The old offer is already gone here, so without the package the list stays empty.
  if (!pPackage) return;
  // One round of draws: a round count of 0 draws nothing at all.
  for (const stItemPackageInfo* pInfo : pPackage->GetPackage(kOfferedWeapons, 1, nullptr)) {
    // Null draws are skipped, so fewer than kOfferedWeapons entries may result.
    if (pInfo) m_listItem.push_back(pInfo->INDEX);
  }
}

// ---- Member ----

bool GuildMemberInstanceData::Parse(const json::NodePtr& dicObject) {
  if (!dicObject || !dicObject->IsObject()) return false;
  using VG = VornaGlobal;
  // The id is overwritten as well. GuildInstanceManager finds the record by this same "ID" before
  // parsing, which keeps table key and record id equal.
  UNIQUE_ID(VG::GetLong(dicObject, "ID"));
  LAST_REQUEST_TICKS(VG::GetLong(dicObject, "LAST_REQUEST_TICKS"));
  LAST_LEAVE_TICKS(VG::GetLong(dicObject, "LAST_LEAVE_TICKS"));
  m_MemberStatus = static_cast<eGuildMemberStatus>(VG::GetInteger(dicObject, "STATUS"));
  m_lGuildID = VG::GetLong(dicObject, "GUILD_ID");
  m_lHonor = VG::GetLong(dicObject, "HONOR");
  WEEK_GUILD_POINT(VG::GetLong(dicObject, "W_G_P"));
  WEEK_GUILD_POINT_SEASON(VG::GetInteger(dicObject, "W_G_P_S"));
  // Guarded here, while the attendance and chest parts make the same test inside their own Parse.
  if (const json::NodePtr dicAccount = VG::GetObject(dicObject, "ACCOUNT_DATA")) m_AccountData.Parse(dicAccount);
  m_AttendData.Parse(VG::GetObject(dicObject, "ATTEND_DATA"));
  m_ChestData.Parse(VG::GetObject(dicObject, "CHEST_DATA"));
  m_RaidData.Parse(VG::GetObject(dicObject, "RAID_DATA"));
  return true;
}

json::NodePtr GuildMemberInstanceData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", json::Node::MakeInt(UNIQUE_ID()));
  dic->Set("LAST_REQUEST_TICKS", json::Node::MakeInt(m_lLastRequestTicks));
  dic->Set("LAST_LEAVE_TICKS", json::Node::MakeInt(m_lLastLeaveTicks));
  // Written as its number, SUB_MASTER as 100 for instance, which Parse casts back.
  dic->Set("STATUS", json::Node::MakeInt(static_cast<int32_t>(m_MemberStatus)));
  dic->Set("GUILD_ID", json::Node::MakeInt(m_lGuildID));
  dic->Set("HONOR", json::Node::MakeInt(m_lHonor));
  dic->Set("W_G_P", json::Node::MakeInt(m_lWeekGuildPoint));
  dic->Set("W_G_P_S", json::Node::MakeInt(m_nWeekGuildPointSeason));
  dic->Set("ACCOUNT_DATA", m_AccountData.ToDictionary());
  dic->Set("ATTEND_DATA", m_AttendData.ToDictionary());
  dic->Set("CHEST_DATA", m_ChestData.ToDictionary());
  return dic;
}

// The result is never null: a node that is not an object gives a record with default values, and
// _ReadMember dereferences the result without a test.
std::shared_ptr<GuildMemberInstanceData> GuildMemberInstanceData::CreateInstanceData(const json::NodePtr& node) {
  auto pMember = std::make_shared<GuildMemberInstanceData>();
  (void)pMember->Parse(node && node->IsObject() ? node : nullptr);
  return pMember;
}

// Tests for what is not membership, so a status number outside the enum also counts as a member.
bool GuildMemberInstanceData::HasGuild() const {
  return m_MemberStatus != eGuildMemberStatus::NONE && m_MemberStatus != eGuildMemberStatus::REQUEST;
}

// A REQUEST status with guild id 0 is not an open request.
bool GuildMemberInstanceData::HasRequest() const {
  return m_MemberStatus == eGuildMemberStatus::REQUEST && m_lGuildID != 0;
}

// The stored points stay as they are: points saved under season 12 read as 0 once the current
// season is 13.
int64_t GuildMemberInstanceData::GetWeekGuildPoint() const {
  return m_nWeekGuildPointSeason == VornaGlobal::GetVornaSeason() ? m_lWeekGuildPoint : 0;
}

// Honor, weekly points, chest data and the last leave time are kept; LAST_LEAVE_TICKS is set
// separately.
void GuildMemberInstanceData::ResetStatus() {
  m_lGuildID = 0;
  m_MemberStatus = eGuildMemberStatus::NONE;
  m_AttendData.Reset();
  m_RaidData.Reset();
  MODIFIER(true);
}

// Changes guild and status together and calls MODIFIER(true), which the plain GUILD_ID and
// MEMBER_STATUS setters do not.
void GuildMemberInstanceData::SetGuildMember(int64_t lGuildID, eGuildMemberStatus eStatus) {
  m_lGuildID = lGuildID;
  m_MemberStatus = eStatus;
  MODIFIER(true);
}

// The record has one guild id, so a new request replaces an earlier one, and would replace a
// membership too.
void GuildMemberInstanceData::AddJoinRequestGuild(int64_t lGuildID) {
  SetGuildMember(lGuildID, eGuildMemberStatus::REQUEST);
}

// Parse uses this setter as well, so reading a record also calls MODIFIER(true).
void GuildMemberInstanceData::LAST_REQUEST_TICKS(int64_t lTicks) {
  m_lLastRequestTicks = lTicks;
  MODIFIER(true);
}

void GuildMemberInstanceData::LAST_LEAVE_TICKS(int64_t lTicks) {
  m_lLastLeaveTicks = lTicks;
  MODIFIER(true);
}

// GetWeekGuildPoint returns these points only when WEEK_GUILD_POINT_SEASON matches the current
// season, so the two belong together.
void GuildMemberInstanceData::WEEK_GUILD_POINT(int64_t lPoint) {
  m_lWeekGuildPoint = lPoint;
  MODIFIER(true);
}

void GuildMemberInstanceData::WEEK_GUILD_POINT_SEASON(int32_t nSeason) {
  m_nWeekGuildPointSeason = nSeason;
  MODIFIER(true);
}
