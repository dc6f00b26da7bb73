#pragma once
// Music and effect sounds. Music changes by a cross-fade between two sources; effect sounds play
// on pooled sources whose clips are cached by name and dropped after a minute without use. Every
// sound comes from the "sound" bundle; without it (or without a template, clip or source) the
// game is simply silent: nothing here reports an error.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace assets {
class AssetBundle;
class AudioClip;
}  // namespace assets
namespace audio {
class AudioSource;
}
namespace engine {
class Prefab;
}

struct stSoundClipUseTimeCheck {
  std::shared_ptr<assets::AudioClip> AUDIO_CLIP;
  // Server-clock ticks (100 ns) of the last play.
  int64_t LAST_USE_TICKS = 0;
};

class SoundManager : public BaseManager<SoundManager> {
 public:
  static constexpr const char* ASSET_BUNDLE_SOUND = "sound";
  static constexpr const char* PREF_BGM_VOLUME = "BGM_VOLUME";
  static constexpr const char* PREF_EFFECT_VOLUME = "EFFECT_VOLUME";
  static constexpr int64_t kClipUnusedTicks = 600'000'000;  // 60 s
  static constexpr float kUpdateSeconds = 0.1f;
  static constexpr float kChangeDelaySeconds = 0.5f;
  static constexpr float kFadeSeconds = 1.5f;
  static constexpr float kChangeSeconds = 3.f;

  // The music templates the scene states name; each carries one source whose clip is the "sound"
  // bundle's clip named after the template without its "Pf_" prefix.
  static void RegisterBGMTemplates();

  void InitData() override;

  float BGM_VOLUME() const { return m_fBGMVolume; }
  void BGM_VOLUME(float fVolume);
  float EFFECT_VOLUME() const { return m_fEffectVolume; }
  void EFFECT_VOLUME(float fVolume);
  bool COMBAT_SOUND_OFF() const { return m_bCombatSoundOff; }
  void COMBAT_SOUND_OFF(bool bOff) { m_bCombatSoundOff = bOff; }

  // Writes both volumes to the device preferences and flushes them.
  void Save();

  void PlayBGM(const std::string& strName);
  // The music started last.
  const std::string& CURRENT_BGM_NAME() const { return m_currentBGMName; }
  void PlayEffectSound(const std::string& strName, float fDelay);

  engine::Prefab* GetBGMSource(const std::string& strName);
  std::shared_ptr<assets::AudioClip> GetAudioClip(const std::string& strName);

  engine::GameObject* BGM_PARENT_OBJECT();
  engine::GameObject* EFFECT_PARENT_OBJECT();

 private:
  void _StartBGM(const std::string& strName);
  void _PlayBGMSound(const std::string& strName, audio::AudioSource* pSource);
  engine::Routine _ChangeBGM();
  std::shared_ptr<assets::AudioClip> _GetPoolEffectSound(const std::string& strName);
  void _AddPlayEffectSound(const std::string& strName, audio::AudioSource* pSource, float fDelay);
  void _AddPoolEffectSound(audio::AudioSource* pSource);
  void _ReturnFinishedEffectSources();
  void _DropUnusedClips(int64_t lNowTicks, std::vector<std::string>& listRemove);
  engine::Routine _LoadSoundBundle();
  engine::Routine _UpdateSound();

  float m_fBGMVolume = 1;
  float m_fEffectVolume = 1;
  bool m_bInit = false;
  assets::AssetBundle* m_SoundBundle = nullptr;
  engine::Handle<audio::AudioSource> m_BGM;
  engine::Handle<audio::AudioSource> m_ChangeBGM;
  std::string m_currentBGMName;
  bool m_bChangeBGM = false;
  bool m_bCombatSoundOff = false;
  engine::Handle<engine::GameObject> m_BGMParentObject;
  std::deque<std::string> m_listNextBGM;
  std::map<std::string, std::vector<engine::Handle<audio::AudioSource>>, std::less<>> m_dicPlayEffectSound;
  std::map<std::string, stSoundClipUseTimeCheck, std::less<>> m_dicPoolEffectClip;
  std::vector<engine::Handle<audio::AudioSource>> m_stackPoolSource;
  engine::Handle<engine::GameObject> m_EffectParentObject;
  bool bUpdateSound = true;
};
