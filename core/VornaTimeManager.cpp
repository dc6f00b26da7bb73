/*
 * Keeps a tick count running between time answers. InitData asks for the first answer and
 * registers the frame update, which adds the frame's duration and asks again about every 30
 * seconds. Answers travel from _GetServerTime through a callback to _RefreshTime, where -1 stands
 * for a failed request.
 */
#include "core/VornaTimeManager.h"

#include <cstdio>

#include "core/NetworkingSettings.h"
#include "platform/Services.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/Http.h"
#include "platform/text/NumberFormat.h"

void VornaTimeManager::InitData() {
  INIT_TIME(false);
  GetOnlineTimeAsync("", [this](int64_t lTicks) { _RefreshTime(lTicks); });
  AddUpdateAction(engine::Action::Bind(this, &VornaTimeManager::_UpdateTime));
}

bool VornaTimeManager::IsValidTime() const {
  if (!platform::Services::Device().IsInternetReachable()) return false;
  // Zero means that no answer has been accepted yet. After that the age is measured on this clock
  // itself: exactly 120 s after an answer is still valid, one tick more is not.
  if (m_lLastRequestTicks == 0) return false;
  return m_lLastRequestTicks + kValidTicks >= m_lTimeTicks;
}

void VornaTimeManager::VornaTimeRefresh() {
  GetOnlineTimeAsync("", [this](int64_t lTicks) { _RefreshTime(lTicks); });
}

void VornaTimeManager::GetOnlineTimeAsync(const std::string& /*strServer*/, std::function<void(int64_t)> callback) {
  StartRoutine(_GetServerTime(std::move(callback)));
}

engine::Routine VornaTimeManager::_GetServerTime(std::function<void(int64_t)> callback) {
  const INetworkingSettings* pSettings = INetworkingSettings::Current();
  if (!pSettings || pSettings->ServerAddr().empty()) {
    // No account server is configured: the embedded game takes the device's UTC clock as the
    // server's answer, through the same answer path.
    callback(engine::World().UtcNowTicks());
    co_return;
  }
  const std::string strUrl = pSettings->ServerAddr() + ":" + std::to_string(pSettings->ServerPort()) + "/get-time";
  std::shared_ptr<net::HttpRequest> request =
      platform::Services::Http().Get(strUrl, {{"Content-Type", "application/text"}});
  if (!request) {
    callback(-1);
    co_return;
  }
  co_await request;
  const std::string& strBody = request->Text();
  int64_t lTicks = 0;
  if (strBody.empty() || !text::TryParseLong(strBody, lTicks)) {
    callback(-1);
    co_return;
  }
  callback(lTicks);
}

void VornaTimeManager::_RefreshTime(int64_t lTicks) {
  // A rejected answer leaves the clock, its flag and the last answer's time as they were. The
  // clock runs on, and IsValidTime turns false by itself if no good answer follows.
  if (lTicks == -1 || lTicks < kMinimumAnswerTicks) {
    engine::Log("REFRESH_TIME_ERROR");
    return;
  }
  INIT_TIME(true);
  LAST_REQUEST_TICKS(lTicks);
  m_lTimeTicks = lTicks;
}

void VornaTimeManager::_UpdateTime() {
  const float fDelta = engine::World().UnscaledDeltaTime();
  if (fDelta >= 10.f) {
    // A stall or time in the background is not added: the next answer bridges it.
    m_fElapsedTime = 0;
    VornaTimeRefresh();
    char arrBuffer[64];
    std::snprintf(arrBuffer, sizeof(arrBuffer), "Error Add Time -- %.0f", static_cast<double>(fDelta));
    engine::Log(arrBuffer);
    return;
  }
  // One tick is 100 ns, so a frame of 0.5 s adds 5,000,000.
  m_lTimeTicks += static_cast<int64_t>(static_cast<double>(fDelta) * 10'000'000.0);
  m_fElapsedTime += fDelta;
  if (m_fElapsedTime >= 30) {
    m_fElapsedTime = 0;
    VornaTimeRefresh();
  }
}

// Gives whole steps of 100 s since the Unix epoch: the offset plus 2,500,000,000 ticks becomes 2.
// A value not above the offset is taken as already converted and returned unchanged.
int64_t VornaTimeManager::ToSpanTicks(int64_t lTicks) {
  if (lTicks <= EpochOffsetTicks) return lTicks;
  const int64_t lSince = lTicks - EpochOffsetTicks;
  if (lSince <= 999'999'999) return 0;
  return lSince / 1'000'000'000;
}

// The reverse, except that the remainder is lost: 2 becomes the offset plus 2,000,000,000 ticks. A
// value above the offset is taken as ticks already.
int64_t VornaTimeManager::FromSpanTicks(int64_t lValue) {
  if (lValue > EpochOffsetTicks) return lValue;
  return EpochOffsetTicks + lValue * 1'000'000'000;
}
