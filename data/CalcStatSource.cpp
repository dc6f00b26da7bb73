#include "data/CalcStatSource.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace {

std::function<bool()>& RaidRunningSource() {
  static std::function<bool()> s_fnSource;
  return s_fnSource;
}

std::function<double()>& ArenaIncreaseHPPerSource() {
  static std::function<double()> s_fnSource;
  return s_fnSource;
}

const engine::ResetHook s_ResetHook([] {
  RaidRunningSource() = nullptr;
  ArenaIncreaseHPPerSource() = nullptr;
});

}  // namespace

void CalcStatSource::SetRaidRunningSource(std::function<bool()> fnSource) { RaidRunningSource() = std::move(fnSource); }

void CalcStatSource::SetArenaIncreaseHPPerSource(std::function<double()> fnSource) {
  ArenaIncreaseHPPerSource() = std::move(fnSource);
}

bool CalcStatSource::IsRaidRunning() { return RaidRunningSource() && RaidRunningSource()(); }

double CalcStatSource::GetArenaIncreaseHPPer() {
  return ArenaIncreaseHPPerSource() ? ArenaIncreaseHPPerSource()() : 0.0;
}
