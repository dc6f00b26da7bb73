/*
 * Ties component events to SoundManager's effect sounds. The button and toggle components
 * subscribe in OnEnable and unsubscribe in OnDisable, so they sound only while enabled; the other
 * two play on being enabled.
 */
#include "core/SoundComponents.h"

#include "core/SoundManager.h"
#include "core/ui/UIManager.h"
#include "platform/ui/Selectable.h"

// ---- PlayButtonSound ----

void PlayButtonSound::PlaySound() { SoundManager::Instance()->PlayEffectSound(m_ButtonSoundName, m_fDelayTime); }

void PlayButtonSound::OnEnable() {
  ui::Button* pButton = GetComponent<ui::Button>();
  if (!pButton) return;
  m_Button = pButton;
  // Kept in a member because OnDisable must hand Remove the same delegate that was added here.
  m_ClickAction = engine::Action::Bind(this, &PlayButtonSound::PlaySound);
  pButton->OnClick().Add(m_ClickAction);
}

void PlayButtonSound::OnDisable() {
  if (ui::Button* pButton = m_Button.Get()) pButton->OnClick().Remove(m_ClickAction);
  m_Button.Reset();
}

// ---- PlayToggleSound ----

void PlayToggleSound::PlaySound(bool bEnable) {
  if (bEnable) SoundManager::Instance()->PlayEffectSound(m_ButtonSoundName, m_fDelayTime);
}

void PlayToggleSound::OnEnable() {
  ui::Toggle* pToggle = GetComponent<ui::Toggle>();
  if (!pToggle) return;
  m_Toggle = pToggle;
  m_ValueChangedAction = engine::Delegate<void(bool)>::Bind(this, &PlayToggleSound::PlaySound);
  pToggle->OnValueChanged().Add(m_ValueChangedAction);
}

void PlayToggleSound::OnDisable() {
  if (ui::Toggle* pToggle = m_Toggle.Get()) pToggle->OnValueChanged().Remove(m_ValueChangedAction);
  m_Toggle.Reset();
}

// ---- PlayUISound ----

void PlayUISound::OnEnable() {
  if (!m_SoundName.empty()) SoundManager::Instance()->PlayEffectSound(m_SoundName, m_fDelayTime);
}

// ---- PlayEffectSound ----

void PlayEffectSound::StartSound() {
  // Without a screen manager no stacked screen can be open; asking must not make one.
  if (UIManager::HasInstance() && UIManager::Instance()->IsOpenStackUI()) return;
  _Play();
}

// Skips the stacked-screen test only. A StartSound stopped by that test leaves m_bEnd false, so
// this call can still play the sound.
void PlayEffectSound::StartArenaSound() { _Play(); }

// m_bEnd allows one sound until OnDisable clears it. It is set only after the request is made, so
// a call while combat sound is off does not use up the turn.
void PlayEffectSound::_Play() {
  if (m_bEnd || m_SoundName.empty() || SoundManager::Instance()->COMBAT_SOUND_OFF()) return;
  SoundManager::Instance()->PlayEffectSound(m_SoundName, m_fDelayTime);
  m_bEnd = true;
}
