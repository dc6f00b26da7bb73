#pragma once
// The game's one clock. It is set from the account server's time answers and runs on by each
// frame's real duration, so changing the device's date does nothing to the game. It knows when it
// can no longer be trusted (120 s of clock time without an accepted answer).

#include <cstdint>
#include <functional>
#include <string>

#include "core/ManagerBase.h"
#include "platform/common/DateTime.h"

class VornaTimeManager : public BaseManager<VornaTimeManager> {
 public:
  static constexpr int64_t EpochOffsetTicks = 621'355'968'000'000'000;
  static constexpr int64_t kValidTicks = 1'200'000'000;            // 120 s
  static constexpr int64_t kMinimumAnswerTicks = 864'000'000'000;  // one day

  void InitData() override;

  int64_t CURRENT_TICKS() const { return m_lTimeTicks; }
  DateTime NOW() const { return DateTime(m_lTimeTicks); }
  int64_t TODAY_DATE_TICKS() const { return NOW().Date().Ticks(); }
  bool INIT_TIME() const { return m_bInitTime; }
  void INIT_TIME(bool bInit) { m_bInitTime = bInit; }
  int64_t LAST_REQUEST_TICKS() const { return m_lLastRequestTicks; }
  void LAST_REQUEST_TICKS(int64_t lTicks) { m_lLastRequestTicks = lTicks; }

  bool IsValidTime() const;
  void VornaTimeRefresh();
  // The server argument is not used: the address comes from the networking settings.
  void GetOnlineTimeAsync(const std::string& strServer, std::function<void(int64_t)> callback);
  void _RefreshTime(int64_t lTicks);

  static int64_t ToSpanTicks(int64_t lTicks);
  static int64_t FromSpanTicks(int64_t lValue);

 private:
  engine::Routine _GetServerTime(std::function<void(int64_t)> callback);
  void _UpdateTime();

  int64_t m_lTimeTicks = 0;
  double m_fElapsedTime = 0;
  bool m_bInitTime = false;
  int64_t m_lLastRequestTicks = 0;
};
