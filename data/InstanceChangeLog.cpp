#include "data/InstanceChangeLog.h"

constinit thread_local InstanceChangeLog* InstanceChangeLog::s_pOpen = nullptr;

InstanceChangeLog::InstanceChangeLog() : m_pOuter(s_pOpen), m_bOpen(true) { s_pOpen = this; }

void InstanceChangeLog::Close() {
  if (!m_bOpen) return;
  m_bOpen = false;
  // Logs close in any order: unlink this one wherever it sits in the chain.
  for (InstanceChangeLog** ppLink = &s_pOpen; *ppLink; ppLink = &(*ppLink)->m_pOuter) {
    if (*ppLink == this) {
      *ppLink = m_pOuter;
      break;
    }
  }
  m_pOuter = nullptr;
}

void InstanceChangeLog::Note(BaseInstanceData& data, bool bWasModified, bool bGone) {
  for (InstanceChangeLog* pLog = s_pOpen; pLog; pLog = pLog->m_pOuter) {
    pLog->m_listEvent.push_back(stEvent{&data, bWasModified, bGone});
  }
}
