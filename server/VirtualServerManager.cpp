#include "server/VirtualServerManager.h"

#include "core/StateManager.h"

VirtualServerManager::~VirtualServerManager() {
  // The pending save runs on the state machine's object and would resume into this server.
  if (StateManager* pHost = m_SaveHost.Get()) pHost->StopRoutine(m_SaveRoutine);
}

void VirtualServerManager::CloseCommunitySocket() { m_CommunityState = eCommunityState::NONE; }

bool VirtualServerManager::SaveRequest(float fDelay) {
  if (!m_Database || !m_bLoadComplete || m_bSaveWait || IsSavePending() || m_Database->DUPLICATE_LOGIN()) return false;
  StateManager* pHost = StateManager::Instance();
  if (!pHost) return false;
  m_bSavePending = true;
  m_SaveHost = pHost;
  m_SaveRoutine = pHost->StartRoutine(_DelaySave(fDelay));
  return true;
}

engine::Routine VirtualServerManager::_DelaySave(float fDelay) {
  co_await engine::WaitRealSeconds{fDelay};
  m_bSavePending = false;
  // A login elsewhere seen meanwhile keeps this copy from overwriting the newer one.
  if (m_Database && !m_Database->DUPLICATE_LOGIN()) m_Database->Save();
}
