#pragma once
// Sound sources keep the state and timing the game reads; nothing is heard headless. Playback
// runs in real time, unaffected by the game's time scale.

#include <memory>

#include "platform/assets/Assets.h"
#include "platform/engine/Component.h"

namespace audio {

class AudioSource : public engine::Component {
 public:
  std::shared_ptr<assets::AudioClip> m_clip;
  bool m_bLoop = false;
  bool m_bPlayOnAwake = false;

  // The volume as set; the output clamps it to 0..1.
  float Volume() const { return m_fVolume; }
  void SetVolume(float fVolume) { m_fVolume = fVolume; }
  float EffectiveVolume() const { return m_fVolume < 0 ? 0 : (m_fVolume > 1 ? 1 : m_fVolume); }

  void Play() { PlayDelayed(0); }
  void PlayDelayed(float fDelay);
  void Stop() { m_bPlaying = false; }
  // True from Play until the clip has played out (a looping source plays until stopped).
  bool IsPlaying() const;
  // When the sound itself starts, after any delay.
  double StartTime() const { return m_dStart; }

 protected:
  void Awake() override {
    if (m_bPlayOnAwake) Play();
  }
  void OnDisable() override { m_bPlaying = false; }

 private:
  float m_fVolume = 1;
  bool m_bPlaying = false;
  double m_dStart = 0;
};

}  // namespace audio
