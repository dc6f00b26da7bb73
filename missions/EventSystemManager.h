#pragma once
// The live events the operators write to the community database ("PUSH"/"EVENT"): their windows
// and rewards, which of them this player was paid and when, and the payments still to be written
// back. Dated events pay once; events with a daily time window pay once a day.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/json/Json.h"
#include "server/ServerLifecycleLinks.h"

class EventSystemData {
 public:
  std::string KEY;
  eEventSystemDataType EVENT_TYPE = eEventSystemDataType::NONE;
  float MULTIPLE = 0;
  float SALE_PER = 0;
  std::string ITEM_TKEY;
  double ITEM_COUNT = 0;
  std::string POSTBOX_TITLE;
  std::string POSTBOX_DESC;
  // Date ticks (0 without a date) plus the time of day.
  int64_t START_TICKS = 0;
  int64_t END_TICKS = 0;
  // Both dates were given: the window is absolute; otherwise it is a time of every day.
  bool HAVE_DATE = false;

  void Parse(std::string strKey, const json::NodePtr& nodeData);
};

// One payment to be written back: the event and the day it was paid on.
struct stEventDeliveryData {
  std::string KEY;
  bool HAVE_DATE = false;
  int64_t LAST_REQUEST_TICKS = 0;
};

class EventSystemManager : public BaseManager<EventSystemManager> {
 public:
  // Text that is empty or no JSON object is ignored; an event of the same key is replaced.
  void ReadData(const std::string& strKey, const std::string& strJsonData);
  void ReadData(const std::string& strKey, const json::NodePtr& nodeData);
  void RemoveData(const std::string& strKey);
  // The events go; completion dates and pending deliveries stay.
  void ClearData();
  // The first date read for a key stays.
  void ReadCompleteEvent(const std::string& strKey, int64_t lTicks);
  bool IsCompleteEvent(const std::string& strKey, bool bHaveDate) const;
  // Today's date as the key's completion, with a delivery queued when asked.
  void CompleteEvent(const std::string& strKey, bool bHaveDate, bool bDeliver);
  // The dated events whose window holds now, then the daily ones whose window holds now's hour
  // and minute, each not complete, in list order.
  std::vector<const EventSystemData*> GetCurrentValidEvent(int64_t lCurrentTicks) const;

  // Event key order, as the map keeps it.
  const std::map<std::string, stEventDeliveryData>& DIC_DELIVERY_DATA() const { return m_dicDeliveryData; }
  void CompleteDelivery() { m_dicDeliveryData.clear(); }
  // The delivery of the key was stored: dropped unless a later completion replaced it.
  void CompleteDelivery(const std::string& strKey, int64_t lTicks);
  const std::vector<std::shared_ptr<EventSystemData>>& LIST_EVENT() const { return m_listEvent; }

 private:
  std::vector<std::shared_ptr<EventSystemData>> m_listEvent;
  std::vector<std::shared_ptr<EventSystemData>> m_listDateEvent;
  std::vector<std::shared_ptr<EventSystemData>> m_listTimeEvent;
  std::map<std::string, int64_t> m_dicCompleteDate;
  std::map<std::string, stEventDeliveryData> m_dicDeliveryData;
};
