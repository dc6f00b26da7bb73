/*
 * Runs the ad's load, show and dispose steps, each raising its events before it returns; the
 * loaded and disposed flags decide which steps still act.
 */
#include "platform/services/AudienceAds.h"

#include "platform/engine/Engine.h"

namespace services {

namespace {

const engine::ResetHook s_resetAds([] { AudienceRewardedAd::ResetNetwork(); });

void Raise(const std::function<void()>& fn) {
  if (fn) fn();
}

}  // namespace

void AudienceRewardedAd::LoadAd() {
  if (m_bDisposed) return;
  if (!s_strLoadError.empty()) {
    if (m_fnFailedToLoad) m_fnFailedToLoad(s_strLoadError);
    return;
  }
  m_bLoaded = true;
  Raise(m_fnLoaded);
}

bool AudienceRewardedAd::Show() {
  if (m_bDisposed || !m_bLoaded) return false;
  // Cleared before the events, so a load made from inside a handler survives this call.
  m_bLoaded = false;
  Raise(m_fnImpression);
  Raise(m_fnRewardValidated);
  Raise(m_fnClosed);
  return true;
}

void AudienceRewardedAd::Dispose() {
  if (m_bDisposed) return;
  // Set before the event, so a handler that disposes again returns at once.
  m_bDisposed = true;
  m_bLoaded = false;
  std::function<void()> fnDestroyed = std::move(m_fnActivityDestroyed);
  m_fnActivityDestroyed = nullptr;
  Raise(fnDestroyed);
}

}  // namespace services
