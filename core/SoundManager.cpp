/*
 * Plays one looping piece of music, cross-faded on change, and any number of effect sounds from
 * pooled sources. InitData starts two routines: one loads the sound bundle, which templates and
 * clips come from, and the other regularly takes back finished sources and drops idle clips. Music
 * goes from PlayBGM through _StartBGM to the _ChangeBGM fade, with m_bChangeBGM sending requests
 * made meanwhile to a queue. Effects go from PlayEffectSound into m_dicPlayEffectSound, and their
 * sources return to m_stackPoolSource once finished.
 */
#include "core/SoundManager.h"

#include <algorithm>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"

namespace {
int64_t NowTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }
}  // namespace

void SoundManager::RegisterBGMTemplates() {
  for (const char* pName : {"Pf_BGM_Lobby", "Pf_BGM_Prologue", "Pf_BGM_Stage_1"}) {
    // Dropping the first three characters gives the clip's name: "Pf_BGM_Lobby" loads "BGM_Lobby".
    const std::string strName = pName;
    // A bundle holds one asset per name, so the clip cannot share the template's name.
    assets::AssetRegistry::RegisterTemplate(strName, [strClip = strName.substr(3)](engine::GameObject& root) {
      auto* pSource = root.AddComponent<audio::AudioSource>();
      if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(ASSET_BUNDLE_SOUND)) {
        pSource->m_clip = pBundle->LoadAudioClip(strClip);
      }
    });
  }
}

void SoundManager::InitData() {
  RegisterBGMTemplates();

  device::IPreferences& prefs = platform::Services::Prefs();
  bool bSave = false;
  if (prefs.HasKey(PREF_BGM_VOLUME)) {
    m_fBGMVolume = prefs.GetFloat(PREF_BGM_VOLUME, 1.f);
  } else {
    m_fBGMVolume = 1.f;
    bSave = true;
  }
  if (prefs.HasKey(PREF_EFFECT_VOLUME)) {
    m_fEffectVolume = prefs.GetFloat(PREF_EFFECT_VOLUME, 1.f);
  } else {
    m_fEffectVolume = 1.f;
    bSave = true;
  }
  if (bSave) Save();

  // Counted before the routine starts, so IsInitDataComplete stays false for this manager until
  // _LoadSoundBundle takes the count back.
  LOAD_COUNT(LOAD_COUNT() + 1);
  StartRoutine(_LoadSoundBundle());
  StartRoutine(_UpdateSound());
}

void SoundManager::BGM_VOLUME(float fVolume) {
  if (m_fBGMVolume == fVolume) return;
  m_fBGMVolume = fVolume;
  // During a change the fade owns both volumes and picks the new value up on its next frame.
  if (m_bChangeBGM) return;
  if (audio::AudioSource* pBGM = m_BGM.Get()) pBGM->SetVolume(fVolume);
}

// Sounds already playing keep the volume they started with.
void SoundManager::EFFECT_VOLUME(float fVolume) { m_fEffectVolume = fVolume; }

// Volume setters change only the members; nothing reaches the preferences until this runs.
void SoundManager::Save() {
  device::IPreferences& prefs = platform::Services::Prefs();
  prefs.SetFloat(PREF_BGM_VOLUME, m_fBGMVolume);
  prefs.SetFloat(PREF_EFFECT_VOLUME, m_fEffectVolume);
  prefs.Save();
}

// ---- Music ----

void SoundManager::PlayBGM(const std::string& strName) {
  // Requests before the bundle is there are dropped: the state machine asks again on its next state.
  if (strName.empty() || strName == m_currentBGMName || !m_bInit) return;
  // m_currentBGMName already names the music being faded in, so only a request for a different
  // piece gets here.
  if (m_bChangeBGM) {
    m_listNextBGM.push_back(strName);
    return;
  }
  _StartBGM(strName);
}

void SoundManager::_StartBGM(const std::string& strName) {
  engine::Prefab* pPrefab = GetBGMSource(strName);
  // Returns before m_currentBGMName changes, so music whose template is missing can be requested
  // again.
  if (!pPrefab) return;
  engine::GameObject* pCopy = engine::Instantiate(*pPrefab, VornaGlobal::GetDummyTransform());
  _PlayBGMSound(strName, pCopy->GetComponentInChildren<audio::AudioSource>(true));
}

void SoundManager::_PlayBGMSound(const std::string& strName, audio::AudioSource* pSource) {
  if (strName.empty() || !pSource) return;
  m_ChangeBGM = pSource;
  // The new music starts silent and runs through the delay in _ChangeBGM, so it is already under
  // way when it becomes audible.
  pSource->SetVolume(0);
  pSource->m_bLoop = true;
  pSource->Play();
  m_currentBGMName = strName;
  // Set before the routine starts, so a request from here on is queued and cannot start a second
  // fade over the same two handles.
  m_bChangeBGM = true;
  StartRoutine(_ChangeBGM());
}

// Fades from m_BGM to m_ChangeBGM, then makes the new source the current one and starts the next
// queued piece. Delay and fade use real, unscaled time, so slowing or pausing game time does not
// hold them up.
engine::Routine SoundManager::_ChangeBGM() {
  co_await engine::WaitRealSeconds{kChangeDelaySeconds};

  float fElapsed = 0;
  for (bool bLast = false; !bLast;) {
    fElapsed += engine::World().UnscaledDeltaTime();
    if (fElapsed >= kChangeSeconds) {
      fElapsed = kChangeSeconds;
      bLast = true;
    }
    // The fade is complete at 1.5 s; the rest of the change holds both at their end volumes,
    // so the new music settles at the set volume instead of overshooting it.
    const float fRate = std::min(fElapsed / kFadeSeconds, 1.f);
    // Read again each frame to follow BGM_VOLUME. With volume 0.8 and 0.75 s of the 1.5 s fade
    // gone, fRate is 0.5 and both sources stand at 0.4.
    const float fVolume = m_fBGMVolume;
    if (audio::AudioSource* pOld = m_BGM.Get()) pOld->SetVolume(fVolume - fRate * fVolume);
    if (audio::AudioSource* pNew = m_ChangeBGM.Get()) pNew->SetVolume(fRate * fVolume);
    co_await engine::NextFrame{};
  }

  audio::AudioSource* pNew = m_ChangeBGM.Get();
  if (audio::AudioSource* pOld = m_BGM.Get()) {
    // A queued repeat of the same music shares its clip with the copy now playing.
    if (pOld->m_clip && (!pNew || pNew->m_clip != pOld->m_clip)) pOld->m_clip->UnloadAudioData();
    engine::Destroy(pOld->GetGameObject());
  }
  m_BGM = pNew;
  m_ChangeBGM.Reset();
  // Cleared before the queue is looked at, because _StartBGM sets it again for the next change.
  m_bChangeBGM = false;

  if (m_listNextBGM.empty()) co_return;
  // Copied, since pop_front destroys the string that front refers to.
  const std::string strNext = m_listNextBGM.front();
  m_listNextBGM.pop_front();
  _StartBGM(strNext);
}

engine::Prefab* SoundManager::GetBGMSource(const std::string& strName) {
  if (strName.empty() || !m_SoundBundle) return nullptr;
  return m_SoundBundle->LoadTemplate(strName);
}

std::shared_ptr<assets::AudioClip> SoundManager::GetAudioClip(const std::string& strName) {
  if (strName.empty() || !m_SoundBundle) return nullptr;
  return m_SoundBundle->LoadAudioClip(strName);
}

engine::GameObject* SoundManager::BGM_PARENT_OBJECT() {
  if (engine::GameObject* pObject = m_BGMParentObject.Get()) return pObject;
  engine::GameObject* pObject = engine::GameObject::Create("BGM", VornaGlobal::GetDummyTransform());
  m_BGMParentObject = pObject;
  return pObject;
}

// Made on first need, and again if the handle no longer yields an object. Effect sources are
// components of this one object.
engine::GameObject* SoundManager::EFFECT_PARENT_OBJECT() {
  if (engine::GameObject* pObject = m_EffectParentObject.Get()) return pObject;
  engine::GameObject* pObject = engine::GameObject::Create("EFFECT", VornaGlobal::GetDummyTransform());
  m_EffectParentObject = pObject;
  return pObject;
}

// ---- Effects ----

void SoundManager::PlayEffectSound(const std::string& strName, float fDelay) {
  // At volume 0 nothing is looked up either, so a muted request does not count as a use of the
  // clip.
  if (m_fEffectVolume == 0) return;
  std::shared_ptr<assets::AudioClip> clip = _GetPoolEffectSound(strName);
  if (!clip) return;

  audio::AudioSource* pSource = nullptr;
  // Handles whose source is gone are thrown away until a live one turns up or the stack is empty.
  while (!pSource && !m_stackPoolSource.empty()) {
    pSource = m_stackPoolSource.back().Get();
    m_stackPoolSource.pop_back();
  }
  // The pool grows to the largest number of sounds playing at once and never shrinks.
  if (!pSource) pSource = EFFECT_PARENT_OBJECT()->AddComponent<audio::AudioSource>();
  pSource->m_bPlayOnAwake = false;
  pSource->m_clip = std::move(clip);
  pSource->SetVolume(m_fEffectVolume);
  pSource->SetEnabled(true);
  _AddPlayEffectSound(strName, pSource, fDelay);
}

// Finds the clip in the cache or loads it from the bundle, and stamps the time of use that
// _DropUnusedClips goes by. A failed load is not cached, so the next request tries again.
std::shared_ptr<assets::AudioClip> SoundManager::_GetPoolEffectSound(const std::string& strName) {
  if (strName.empty()) return nullptr;
  const int64_t lNowTicks = NowTicks();
  if (auto it = m_dicPoolEffectClip.find(strName); it != m_dicPoolEffectClip.end()) {
    it->second.LAST_USE_TICKS = lNowTicks;
    return it->second.AUDIO_CLIP;
  }
  std::shared_ptr<assets::AudioClip> clip = GetAudioClip(strName);
  if (!clip) return nullptr;
  m_dicPoolEffectClip[strName] = {clip, lNowTicks};
  return clip;
}

void SoundManager::_AddPlayEffectSound(const std::string& strName, audio::AudioSource* pSource, float fDelay) {
  // Listed by name so that _ReturnFinishedEffectSources can find the source later; one name may
  // have several sources playing at once.
  m_dicPlayEffectSound[strName].emplace_back(pSource);
  if (fDelay == 0) {
    pSource->Play();
  } else {
    pSource->PlayDelayed(fDelay);
  }
}

// Lets go of the clip and clears the loop flag, so the next sound to use this source inherits
// neither.
void SoundManager::_AddPoolEffectSound(audio::AudioSource* pSource) {
  pSource->m_clip.reset();
  pSource->m_bLoop = false;
  pSource->SetEnabled(false);
  m_stackPoolSource.emplace_back(pSource);
}

void SoundManager::_ReturnFinishedEffectSources() {
  for (auto& [strName, listSource] : m_dicPlayEffectSound) {
    // The predicate also moves the source to the pool, which works because erase_if tests each
    // element exactly once and the pool is a separate container.
    std::erase_if(listSource, [this](const engine::Handle<audio::AudioSource>& source) {
      audio::AudioSource* pSource = source.Get();
      if (!pSource || pSource->IsPlaying()) return false;
      _AddPoolEffectSound(pSource);
      return true;
    });
  }
}

void SoundManager::_DropUnusedClips(int64_t lNowTicks, std::vector<std::string>& listRemove) {
  listRemove.clear();
  for (auto& [strName, clipUse] : m_dicPoolEffectClip) {
    // A clip used exactly kClipUnusedTicks ago stays. If that limit were 100 and the time 1000, a
    // last use at 900 would be kept and one at 899 dropped.
    if (clipUse.LAST_USE_TICKS >= lNowTicks - kClipUnusedTicks) continue;
    if (clipUse.AUDIO_CLIP) clipUse.AUDIO_CLIP->UnloadAudioData();
    // Names are collected first, as erasing an entry inside the loop would invalidate the iterator
    // it stands on.
    listRemove.push_back(strName);
  }
  for (const std::string& strName : listRemove) m_dicPoolEffectClip.erase(strName);
}

// ---- Routines ----

engine::Routine SoundManager::_LoadSoundBundle() {
  while (!assets::AssetBundleManager::IsManifestLoaded()) co_await engine::NextFrame{};
  std::shared_ptr<assets::AsyncOperation> op =
      assets::AssetBundleManager::LoadAssetAsync(ASSET_BUNDLE_SOUND, ASSET_BUNDLE_SOUND);
  co_await op;
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(ASSET_BUNDLE_SOUND)) {
    // Retained because m_SoundBundle keeps using the bundle long after this load is over.
    pBundle->Retain();
    m_SoundBundle = pBundle;
  }
  // Set even when the bundle did not load, and the count drops too, so start-up is not held up.
  // Playing then finds m_SoundBundle empty and does nothing.
  m_bInit = true;
  LOAD_COUNT(LOAD_COUNT() - 1);
}

// Finished sources are collected after every wait, idle clips only once kClipUnusedTicks have
// passed since the last check. A clip last used half an interval after one check therefore
// survives the next and goes at the one after, idle for about one and a half intervals.
engine::Routine SoundManager::_UpdateSound() {
  int64_t lNextCheckTicks = NowTicks() + kClipUnusedTicks;
  WaitForSecondsRealTimeOptimized wait(kUpdateSeconds);
  std::vector<std::string> listRemove;
  while (bUpdateSound) {
    co_await wait;
    _ReturnFinishedEffectSources();
    const int64_t lNowTicks = NowTicks();
    if (lNowTicks > lNextCheckTicks) {
      _DropUnusedClips(lNowTicks, listRemove);
      lNextCheckTicks = lNowTicks + kClipUnusedTicks;
    }
    wait.RefreshTime();
  }
}
