/*
 * Playback is just a start stamp and a length: Play records the real-time clock, and Time and
 * Update measure against it.
 */
#include "platform/video/VideoPlayer.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace video {

void VideoPlayer::SetClip(std::string strName, double dLengthSeconds) {
  m_strClip = std::move(strName);
  // A negative or NaN length becomes 0, so that clip ends at the first Update after Play.
  m_dLength = dLengthSeconds > 0 ? dLengthSeconds : 0;
  m_bPlaying = false;
}

void VideoPlayer::Play() {
  if (m_bPlaying || m_strClip.empty() || !IsActiveAndEnabled()) return;
  m_bPlaying = true;
  m_dStart = engine::World().RealTimeSinceStartup();
}

double VideoPlayer::Time() const {
  if (!m_bPlaying) return 0;
  const double dElapsed = engine::World().RealTimeSinceStartup() - m_dStart;
  // Before Update notices the end, 2.3 s into a 2 s clip still reads 2.
  return dElapsed < m_dLength ? dElapsed : m_dLength;
}

void VideoPlayer::SetVisible(bool bVisible) {
  if (engine::GameObject* pObject = GetGameObject()) pObject->SetActive(bVisible);
}

bool VideoPlayer::IsVisible() const {
  const engine::GameObject* pObject = GetGameObject();
  return pObject && pObject->ActiveInHierarchy();
}

void VideoPlayer::Update() {
  if (!m_bPlaying || engine::World().RealTimeSinceStartup() < m_dStart + m_dLength) return;
  // Cleared before the event so a handler can call Play again at once.
  m_bPlaying = false;
  m_OnClipEnd.Invoke(this);
}

}  // namespace video
