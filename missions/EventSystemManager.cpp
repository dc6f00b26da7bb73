/*
 * Keeps the live events and tells which of them hold at a moment and are still unpaid. ReadData
 * files an event in m_listEvent and in one of the two window lists, all sharing one object, so
 * adding and removing must keep the lists in step. GetCurrentValidEvent picks by window and
 * completion date; CompleteEvent records the day and may queue a delivery, which CompleteDelivery
 * drops once stored. Completion dates are kept by key apart from the events, so replacing or
 * clearing an event does not make a paid one payable again.
 */
#include "missions/EventSystemManager.h"

#include <algorithm>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"

void EventSystemData::Parse(std::string strKey, const json::NodePtr& nodeData) {
  KEY = std::move(strKey);
  EVENT_TYPE = static_cast<eEventSystemDataType>(VornaGlobal::GetInteger(nodeData, "EVENT_TYPE"));
  MULTIPLE = VornaGlobal::GetFloat(nodeData, "MULTIPLE");
  SALE_PER = VornaGlobal::GetFloat(nodeData, "SALE_PER");
  ITEM_TKEY = VornaGlobal::GetString(nodeData, "ITEM_TKEY");
  ITEM_COUNT = VornaGlobal::GetDouble(nodeData, "ITEM_COUNT");
  POSTBOX_TITLE = VornaGlobal::GetString(nodeData, "POSTBOX_TITLE");
  POSTBOX_DESC = VornaGlobal::GetString(nodeData, "POSTBOX_DESC");
  // Date and time of day are added up below. Without a date the sum is the time alone: 10:30 gives
  // 378,000,000,000 ticks.
  const int64_t lStartDate = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "START_DATE"));
  const int64_t lEndDate = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "END_DATE"));
  // A window whose ticks would not fit is no window: it never holds a time.
  if (__builtin_add_overflow(lStartDate, VornaGlobal::StringTimeToTicks(VornaGlobal::GetString(nodeData, "START_TIME")),
                             &START_TICKS) ||
      __builtin_add_overflow(lEndDate, VornaGlobal::StringTimeToTicks(VornaGlobal::GetString(nodeData, "END_TIME")),
                             &END_TICKS)) {
    // No time is both at least 1 and at most 0, so the window test fails for every value.
    START_TICKS = 1;
    END_TICKS = 0;
  }
  HAVE_DATE = lStartDate != 0 && lEndDate != 0;
}

void EventSystemManager::ReadData(const std::string& strKey, const std::string& strJsonData) {
  if (strJsonData.empty()) return;
  const json::stParseResult parsed = json::Parse(strJsonData);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return;
  ReadData(strKey, parsed.m_Node);
}

void EventSystemManager::ReadData(const std::string& strKey, const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return;
  // The old event leaves all three lists first, because its new form may belong in the other
  // window list. Input that is no object has returned above and leaves the old event in place.
  RemoveData(strKey);
  auto pEvent = std::make_shared<EventSystemData>();
  pEvent->Parse(strKey, nodeData);
  (pEvent->HAVE_DATE ? m_listDateEvent : m_listTimeEvent).push_back(pEvent);
  // The move comes last; moving earlier would leave an empty pointer for the window list.
  m_listEvent.push_back(std::move(pEvent));
}

void EventSystemManager::RemoveData(const std::string& strKey) {
  // ReadData keeps keys unique, so removing the first match in each list is enough.
  for (auto* pList : {&m_listEvent, &m_listDateEvent, &m_listTimeEvent}) {
    const auto it =
        std::find_if(pList->begin(), pList->end(), [&](const auto& pEvent) { return pEvent->KEY == strKey; });
    if (it != pList->end()) pList->erase(it);
  }
}

void EventSystemManager::ClearData() {
  m_listEvent.clear();
  m_listDateEvent.clear();
  m_listTimeEvent.clear();
}

void EventSystemManager::ReadCompleteEvent(const std::string& strKey, int64_t lTicks) {
  // emplace leaves an existing entry alone, so a date read late does not overwrite one that
  // CompleteEvent has set.
  if (!strKey.empty()) m_dicCompleteDate.emplace(strKey, lTicks);
}

bool EventSystemManager::IsCompleteEvent(const std::string& strKey, bool bHaveDate) const {
  if (strKey.empty()) return false;
  const auto it = m_dicCompleteDate.find(strKey);
  if (it == m_dicCompleteDate.end()) return false;
  // For a dated event any entry means paid for good. A daily one is paid only while its entry is
  // not older than today, so yesterday's entry opens it again.
  return bHaveDate || it->second >= VornaTimeManager::Instance()->TODAY_DATE_TICKS();
}

void EventSystemManager::CompleteEvent(const std::string& strKey, bool bHaveDate, bool bDeliver) {
  if (strKey.empty()) return;
  const int64_t lToday = VornaTimeManager::Instance()->TODAY_DATE_TICKS();
  // Overwrites the old date, unlike ReadCompleteEvent, because a daily event needs the newer day
  // each time it is paid.
  m_dicCompleteDate[strKey] = lToday;
  if (bDeliver) m_dicDeliveryData[strKey] = {strKey, bHaveDate, lToday};
}

void EventSystemManager::CompleteDelivery(const std::string& strKey, int64_t lTicks) {
  const auto it = m_dicDeliveryData.find(strKey);
  // If the event was paid again on day 2 while day 1's delivery was being written, the entry now
  // carries day 2, does not match and stays queued.
  if (it != m_dicDeliveryData.end() && it->second.LAST_REQUEST_TICKS == lTicks) m_dicDeliveryData.erase(it);
}

std::vector<const EventSystemData*> EventSystemManager::GetCurrentValidEvent(int64_t lCurrentTicks) const {
  std::vector<const EventSystemData*> listValid;
  for (const auto& pEvent : m_listDateEvent) {
    if (pEvent->START_TICKS <= lCurrentTicks && lCurrentTicks <= pEvent->END_TICKS &&
        !IsCompleteEvent(pEvent->KEY, true)) {
      listValid.push_back(pEvent.get());
    }
  }
  // The time of day to the minute, seconds dropped.
  const DateTime now(lCurrentTicks);
  // With the seconds gone, a window that ends at 18:00 still holds at 18:00:59.
  const int64_t lTimeOfDay =
      now.Hour() * DateTime::kTicksPerHour + static_cast<int64_t>(now.Minute()) * DateTime::kTicksPerMinute;
  for (const auto& pEvent : m_listTimeEvent) {
    if (pEvent->START_TICKS <= lTimeOfDay && lTimeOfDay <= pEvent->END_TICKS && !IsCompleteEvent(pEvent->KEY, false)) {
      listValid.push_back(pEvent.get());
    }
  }
  // The pointers are borrowed from the lists and are good only until their event is removed,
  // replaced or cleared.
  return listValid;
}
