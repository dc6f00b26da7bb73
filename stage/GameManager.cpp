#include "stage/GameManager.h"

#include "data/CalcStatSource.h"

void RegisterGameRunningSource() {
  // Asked on every HP read: a stat read must not make the manager, and without one nothing runs.
  CalcStatSource::SetRaidRunningSource([] {
    return GameManager::HasInstance() && GameManager::Instance()->GetRunningType() == eGameRunningType::RAID_RUNNING;
  });
}
