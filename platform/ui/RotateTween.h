#pragma once
// A rotation tween stand-in: turns its object about z from a start angle to an end angle over a
// duration with an easing, stepped on the engine clock. The end angle can be read and changed and
// the tween rebuilt from its start, so a wheel can be sent to a different slice on every spin.

#include <functional>

#include "platform/engine/Component.h"

namespace ui {

enum class eTweenEase { LINEAR = 0, OUT_CUBIC = 1 };

class RotateTween : public engine::Component {
 public:
  float FromAngle() const { return m_fFrom; }
  void SetFromAngle(float fDegrees) { m_fFrom = fDegrees; }
  float EndAngle() const { return m_fEnd; }
  void SetEndAngle(float fDegrees) { m_fEnd = fDegrees; }
  float Duration() const { return m_fDuration; }
  void SetDuration(float fSeconds) { m_fDuration = fSeconds < 0 ? 0 : fSeconds; }
  eTweenEase Ease() const { return m_eEase; }
  void SetEase(eTweenEase eEase) { m_eEase = eEase; }
  // Called once each time a play reaches its end angle.
  void SetOnComplete(std::function<void()> fnComplete) { m_fnComplete = std::move(fnComplete); }

  // Puts the object back at the start angle and plays towards the current end angle.
  void Restart();
  bool Playing() const { return m_bPlaying; }
  // The angle the object shows now.
  float CurrentAngle() const { return m_fCurrent; }

  // Advances a play by dSeconds; the frame loop calls it with the frame's delta.
  void Step(double dSeconds);

 protected:
  void Update() override;

 private:
  void Apply(float fDegrees);

  float m_fFrom = 0;
  float m_fEnd = 0;
  float m_fDuration = 1;
  eTweenEase m_eEase = eTweenEase::OUT_CUBIC;
  std::function<void()> m_fnComplete;
  bool m_bPlaying = false;
  double m_dElapsed = 0;
  float m_fCurrent = 0;
};

}  // namespace ui
