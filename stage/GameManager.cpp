#include "stage/GameManager.h"

bool IsGuildRaidRunning() {
  // Asked on every HP read: a stat read must not make the manager, and without one nothing runs.
  return GameManager::HasInstance() && GameManager::Instance()->GetRunningType() == eGameRunningType::RAID_RUNNING;
}
