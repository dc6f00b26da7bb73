#pragma once
// A particle effect stand-in: a duration, looping, a playback time that advances with game time
// while playing, and Simulate to advance it (and the effects under it) by a given step, which is
// how effects are played at real time while the game runs slower or is paused.

#include "platform/engine/Component.h"

namespace render {

class ParticleSystem : public engine::Component {
 public:
  float Duration() const { return m_fDuration; }
  void SetDuration(float fSeconds) { m_fDuration = fSeconds < 0 ? 0 : fSeconds; }
  bool Loop() const { return m_bLoop; }
  void SetLoop(bool bLoop) { m_bLoop = bLoop; }
  // Advanced by game time in the frame loop while playing.
  bool IsPlaying() const { return m_bPlaying; }
  void Play() { m_bPlaying = true; }
  void Stop() { m_bPlaying = false; }
  // Seconds into the effect; a looping effect wraps at its duration, another stops there.
  float Time() const { return m_fTime; }

  // Advances by fDelta (bRestart from 0 first); bWithChildren also the systems under it.
  void Simulate(float fDelta, bool bWithChildren, bool bRestart = false);

 protected:
  void Update() override;

 private:
  void _Advance(float fDelta);

  float m_fDuration = 1;
  bool m_bLoop = false;
  bool m_bPlaying = false;
  float m_fTime = 0;
};

}  // namespace render
