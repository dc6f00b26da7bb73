#pragma once
// A video player that keeps the state and timing the game reads; nothing is drawn headless. A
// clip plays for its length of real time, unaffected by the game's time scale, then raises the
// end-of-clip event. Hiding the player (deactivating its object) stops it.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace video {

class VideoPlayer : public engine::Component {
 public:
  using ClipEvent = engine::MulticastDelegate<void(VideoPlayer*)>;

  // Setting a clip stops the one playing.
  void SetClip(std::string strName, double dLengthSeconds);
  const std::string& ClipName() const { return m_strClip; }
  double Length() const { return m_dLength; }

  // From the start of the clip; does nothing without a clip, while hidden, or while playing.
  void Play();
  void Stop() { m_bPlaying = false; }
  bool IsPlaying() const { return m_bPlaying; }
  // Real seconds since Play, up to the clip's length; 0 when stopped.
  double Time() const;

  void SetVisible(bool bVisible);
  bool IsVisible() const;

  // Raised once when a playing clip reaches its end (not on Stop).
  ClipEvent& OnClipEnd() { return m_OnClipEnd; }

 protected:
  void Update() override;
  void OnDisable() override { m_bPlaying = false; }

 private:
  std::string m_strClip;
  double m_dLength = 0;
  bool m_bPlaying = false;
  double m_dStart = 0;
  ClipEvent m_OnClipEnd;
};

}  // namespace video
