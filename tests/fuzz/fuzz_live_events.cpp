// Live-event records as operators (or anyone with write access) leave them in the community
// database: any text read as an event, then the events due at any instant. Never a crash, every
// event due is one that was read, and a completed event is not due again that day.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/VornaTimeManager.h"
#include "missions/EventSystemManager.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

// The input is eight bytes of an instant, then up to three event records cut at NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 8) return 0;
  int64_t lTicks = 0;
  std::memcpy(&lTicks, pData, sizeof(lTicks));
  EventSystemManager events;
  int nRecord = 0;
  for (const std::string_view strRecord : fuzz::SplitParts(fuzz::AsText(pData + 8, nSize - 8), 3)) {
    events.ReadData("E" + std::to_string(nRecord++), std::string(strRecord));
  }
  FUZZ_CHECK(events.LIST_EVENT().size() <= 3);
  VornaTimeManager::Instance()->_RefreshTime(lTicks);
  const bool bClockSet = VornaTimeManager::Instance()->CURRENT_TICKS() == lTicks;
  for (const EventSystemData* pEvent : events.GetCurrentValidEvent(lTicks)) {
    FUZZ_CHECK(pEvent != nullptr);
    events.CompleteEvent(pEvent->KEY, pEvent->HAVE_DATE, true);
  }
  FUZZ_CHECK(events.DIC_DELIVERY_DATA().size() <= 3);
  // Completed today on the clock that instant sets, so nothing is due again then.
  if (bClockSet) FUZZ_CHECK(events.GetCurrentValidEvent(lTicks).empty());
  return 0;
}
