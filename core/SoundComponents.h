#pragma once
// Components that give screens and effects their sounds without code: the sound names and delays
// are settings of the templates that carry them.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Object.h"

namespace ui {
class Button;
class Toggle;
}  // namespace ui

// A click of the button on the same object.
class PlayButtonSound : public engine::Component {
 public:
  std::string m_ButtonSoundName;
  float m_fDelayTime = 0;

  void PlaySound();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<ui::Button> m_Button;
  engine::Action m_ClickAction;
};

// The toggle on the same object switched on.
class PlayToggleSound : public engine::Component {
 public:
  std::string m_ButtonSoundName;
  float m_fDelayTime = 0;

  void PlaySound(bool bEnable);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<ui::Toggle> m_Toggle;
  engine::Delegate<void(bool)> m_ValueChangedAction;
};

// A screen element appearing.
class PlayUISound : public engine::Component {
 public:
  std::string m_SoundName;
  float m_fDelayTime = 0;

 protected:
  void OnEnable() override;
};

// A battle or screen effect appearing: one sound per appearance.
class PlayEffectSound : public engine::Component {
 public:
  std::string m_SoundName;
  float m_fDelayTime = 0;

  // Silent while a stacked screen covers the scene.
  void StartSound();
  // For effects the arena screen shows on purpose, although it is itself a stacked screen.
  void StartArenaSound();

 protected:
  void OnEnable() override { StartSound(); }
  void OnDisable() override { m_bEnd = false; }

 private:
  void _Play();

  bool m_bEnd = false;
};
