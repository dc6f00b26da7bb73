#pragma once
// Every change of a record's client flag (MODIFIER) on this thread while a log is open, with the
// flag as it was and the record's end, so that whoever opened the log can name the records flagged
// since any moment without walking every record a user holds. Logs nest: each open log hears every
// change until it closes.

#include <cstddef>
#include <cstdint>
#include <vector>

class BaseInstanceData;

class InstanceChangeLog {
 public:
  struct stEvent {
    // Never read once m_bGone was noted for it: the memory may hold another record by then.
    BaseInstanceData* m_pData = nullptr;
    // The flag before the change; a record that ends counts as unflagged from then on.
    bool m_bWasModified = false;
    bool m_bGone = false;
  };

  // Opens the log on this thread.
  InstanceChangeLog();
  ~InstanceChangeLog() { Close(); }
  InstanceChangeLog(const InstanceChangeLog&) = delete;
  InstanceChangeLog& operator=(const InstanceChangeLog&) = delete;

  // Stops listening; the events stay. Closing twice changes nothing.
  void Close();
  const std::vector<stEvent>& EVENTS() const { return m_listEvent; }

  // For BaseInstanceData only.
  static bool IsAnyOpen() { return s_pOpen != nullptr; }
  static void Note(BaseInstanceData& data, bool bWasModified, bool bGone);

 private:
  // constinit spares every flag change the check for a first use on the thread.
  static constinit thread_local InstanceChangeLog* s_pOpen;
  InstanceChangeLog* m_pOuter = nullptr;
  bool m_bOpen = false;
  std::vector<stEvent> m_listEvent;
};
