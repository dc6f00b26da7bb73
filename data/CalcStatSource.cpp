/*
 * Asks Registered::Get() afresh on each call, so a source registered or dropped later counts at
 * once.
 */
#include "data/CalcStatSource.h"

bool CalcStatSource::IsRaidRunning() {
  const ICalcStatSource* pSource = Registered::Get();
  return pSource && pSource->IsRaidRunning();
}

double CalcStatSource::GetArenaIncreaseHPPer() {
  const ICalcStatSource* pSource = Registered::Get();
  return pSource ? pSource->GetArenaIncreaseHPPer() : 0.0;
}
