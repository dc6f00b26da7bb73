/*
 * Keeps the date of the last daily reset, saves and restores it, and works out when the next one
 * is due. A derived manager asks _InitTimeCheck whether the stored date still holds and, if not,
 * stores _ResetBoundary as the new one.
 */
#include "modes/DailyResetInstanceManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "platform/common/DateTime.h"

json::NodePtr DailyResetInstanceManager::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("INIT_DATE", json::Node::MakeInt(m_lInitDate));
  return node;
}

bool DailyResetInstanceManager::Parse(const json::NodePtr& nodeData) {
  if (!nodeData) return false;
  INIT_DATE(VornaGlobal::GetLong(nodeData, "INIT_DATE"));
  return true;
}

stDBStatement DailyResetInstanceManager::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  statement.QUERY = "INSERT OR REPLACE INTO " + GetInstanceManagerTypeName(MANAGER_TYPE()) + " VALUES (?,?)";
  // The order matters: ReadManager expects the date at index 1, after the user id.
  statement.PARAMS.emplace_back(lUserID);
  statement.PARAMS.emplace_back(m_lInitDate);
  return statement;
}

void DailyResetInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  // A row too short to hold a date gives 0, which _InitTimeCheck takes as a reset being due.
  m_lInitDate = listRow.size() > 1 ? VornaGlobal::GetLong(listRow[1]) : 0;
}

bool DailyResetInstanceManager::_InitTimeCheck() const {
  if (m_lInitDate == 0) return false;
  int64_t lDayAfter = 0;
  // A date so late that a day after it leaves the clock's range is not yet a day old.
  if (__builtin_add_overflow(m_lInitDate, DateTime::kTicksPerDay, &lDayAfter)) return true;
  // Exactly one day after the stored date still counts as current; the reset falls due one tick
  // later.
  return lDayAfter >= VornaTimeManager::Instance()->CURRENT_TICKS();
}

int64_t DailyResetInstanceManager::_ResetBoundary() {
  const VornaTimeManager* pTime = VornaTimeManager::Instance();
  // If INIT_HOUR were 5, a call at 03:00 on the 10th would give 05:00 on the 9th, and one at 06:00
  // would give 05:00 on the 10th.
  const int64_t lBoundary = pTime->TODAY_DATE_TICKS() + VornaGlobal::INIT_HOUR * DateTime::kTicksPerHour;
  return pTime->CURRENT_TICKS() >= lBoundary ? lBoundary : lBoundary - DateTime::kTicksPerDay;
}
