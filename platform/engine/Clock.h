#pragma once
// Where "now" comes from. The engine advances the clock by each frame's real duration, so a test
// that steps the engine steps UTC now as well and never has to sleep.

#include <cstdint>

namespace engine {

// Ticks: 100 ns since 0001-01-01 00:00 UTC.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

int64_t SystemUtcNowTicks();

class IClock {
 public:
  virtual ~IClock() = default;
  virtual int64_t UtcNowTicks() const = 0;
  virtual void Advance(double dSeconds) = 0;
};

// UTC now = a start instant plus every second the engine was stepped by.
class SteppedClock final : public IClock {
 public:
  explicit SteppedClock(int64_t lStartTicks) : m_lTicks(lStartTicks) {}
  int64_t UtcNowTicks() const override { return m_lTicks; }
  void Advance(double dSeconds) override;
  void Set(int64_t lTicks) { m_lTicks = lTicks; }

 private:
  int64_t m_lTicks;
  double m_dRemainder = 0;  // sub-tick parts, so many small steps add up exactly
};

// The machine's wall clock; stepping does not move it.
class SystemClock final : public IClock {
 public:
  int64_t UtcNowTicks() const override { return SystemUtcNowTicks(); }
  void Advance(double) override {}
};

}  // namespace engine
