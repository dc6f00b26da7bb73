/*
 * PlayDelayed records a start time on the real-time clock, and IsPlaying derives its answer from
 * that, so no per-frame update is needed.
 */
#include "platform/audio/Audio.h"

#include "platform/engine/Engine.h"

namespace audio {

void AudioSource::PlayDelayed(float fDelay) {
  if (!IsActiveAndEnabled()) return;
  m_bPlaying = true;
  m_dStart = engine::World().RealTimeSinceStartup() + (fDelay > 0 ? fDelay : 0);
}

bool AudioSource::IsPlaying() const {
  if (!m_bPlaying) return false;
  if (m_bLoop || !m_clip) return m_bLoop;
  return engine::World().RealTimeSinceStartup() < m_dStart + m_clip->Length();
}

}  // namespace audio
