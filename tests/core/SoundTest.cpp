/*
 * Checks SoundManager and the components that play through it by moving the engine's clock and
 * looking at the audio sources that result. Start supplies a manager whose bundle has loaded, Run
 * advances time in frames of 0.25 s, and the static helpers find music copies and pooled effect
 * sources under the shared host object. Many expected values follow from that frame length, since
 * fades, queue changes and source upkeep advance only in a frame. Bundle, manifest and stored
 * preferences have to be in place before the first SoundManager::Instance call of a test that
 * depends on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "core/SoundComponents.h"
#include "core/SoundManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Selectable.h"
#include "support/CoreFixture.h"

namespace {

using assets::eAssetType;

constexpr const char* kLobby = "Pf_BGM_Lobby";
constexpr const char* kPrologue = "Pf_BGM_Prologue";
constexpr const char* kStage = "Pf_BGM_Stage_1";
// Listed in the bundle, but its template carries no sound source.
constexpr const char* kSilent = "Pf_BGM_Test_NoSource";
// Two frames long, so a sound started without delay is over well within the one-second runs below.
constexpr float kEffectLength = 0.5f;

class SoundTest : public CoreFixture {
 protected:
  // The empty builder yields an object with no audio source. The fixtures derived from this one
  // inherit the function, so the registration is repeated for each suite under the same name.
  static void SetUpTestSuite() {
    assets::AssetRegistry::RegisterTemplate(kSilent, [](engine::GameObject&) {});
  }

  // Kept apart from Start so that tests can hold back the manifest or leave the bundle out. Music
  // clips last 120 s, far longer than any change a test waits for.
  static void AddSoundBundle() {
    assets::AssetBundleManager::AddBundle("sound", {{kLobby, eAssetType::Template},
                                                    {kPrologue, eAssetType::Template},
                                                    {kStage, eAssetType::Template},
                                                    {kSilent, eAssetType::Template},
                                                    {"BGM_Lobby", eAssetType::AudioClip, 120},
                                                    {"BGM_Prologue", eAssetType::AudioClip, 120},
                                                    {"BGM_Stage_1", eAssetType::AudioClip, 120},
                                                    {"click", eAssetType::AudioClip, kEffectLength},
                                                    {"hit", eAssetType::AudioClip, kEffectLength}});
  }

  // A manager whose bundle has finished loading.
  SoundManager* Start() {
    assets::AssetBundleManager::SetManifest({"sound"});
    AddSoundBundle();
    SoundManager* pSound = SoundManager::Instance();
    // The limit of ten frames turns a load that never finishes into a failed check below instead
    // of an endless loop.
    for (int i = 0; i < 10 && pSound->LOAD_COUNT() > 0; ++i) world.Tick(0.25);
    EXPECT_EQ(pSound->LOAD_COUNT(), 0);
    return pSound;
  }

  // Frames of 0.25 s: longer than the upkeep's 0.1 s round, so every frame is an upkeep round.
  void Run(double dSeconds) {
    // A duration that is not a multiple of 0.25 is rounded up to the next frame. Since 0.25 is
    // exact in binary the sum does not drift: Run(3.5) is exactly 14 frames.
    for (double d = 0; d < dSeconds; d += 0.25) world.Tick(0.25);
  }

  // Music copies live under the host object, oldest first.
  static std::vector<audio::AudioSource*> MusicSources() {
    std::vector<audio::AudioSource*> list;
    for (engine::Transform* pChild : VornaGlobal::GetDummyTransform()->Children()) {
      engine::GameObject* pObject = pChild->GetGameObject();
      // The holder of the effect sources sits under the same parent and is skipped because its
      // name lacks the suffix. Copies already marked for destruction are left out as well, so the
      // lists show only live music.
      if (pObject->IsDestroying() || !pObject->Name().ends_with("(Clone)")) continue;
      if (auto* pSource = pObject->GetComponent<audio::AudioSource>()) list.push_back(pSource);
    }
    return list;
  }
  static std::vector<std::string> MusicNames() {
    std::vector<std::string> list;
    for (audio::AudioSource* pSource : MusicSources()) {
      std::string strName = pSource->GetGameObject()->Name();
      // 7 is the length of "(Clone)", which MusicSources has already made sure is there.
      list.push_back(strName.substr(0, strName.size() - 7));
    }
    return list;
  }
  static audio::AudioSource* Music(const std::string& strName) {
    audio::AudioSource* pFound = nullptr;
    for (audio::AudioSource* pSource : MusicSources()) {
      // The search runs on to the end, so when two copies share a name the newer one is returned;
      // null means there is none.
      if (pSource->GetGameObject()->Name() == strName + "(Clone)") pFound = pSource;
    }
    return pFound;
  }

  // Looked up without making the holder, so tests can see that nothing made it.
  static std::vector<audio::AudioSource*> EffectSources() {
    std::vector<audio::AudioSource*> list;
    if (engine::Transform* pHolder = VornaGlobal::GetDummyTransform()->Find("EFFECT")) {
      pHolder->GetGameObject()->GetComponents(list);
    }
    return list;
  }
  static int Playing(const std::string& strClip) {
    int nCount = 0;
    for (audio::AudioSource* pSource : EffectSources()) {
      // The clip is tested first because an idle source has none. A delayed sound counts from the
      // moment it is asked for, before it can be heard.
      if (pSource->m_clip && pSource->m_clip->Name() == strClip && pSource->IsPlaying()) ++nCount;
    }
    return nCount;
  }
  // The state in which a source waits in the pool: disabled, its clip let go and its loop flag
  // cleared.
  static bool IsIdle(const audio::AudioSource* pSource) {
    return !pSource->Enabled() && !pSource->m_clip && !pSource->m_bLoop;
  }

  // Ticks of the server clock, 10,000,000 to the second.
  static int64_t ServerTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }
  // Stops in the first frame at or after the given tick, so it may overshoot by part of a frame.
  void RunUntilServer(int64_t lTicks) {
    while (ServerTicks() < lTicks) world.Tick(0.25);
  }

  static device::IPreferences& Prefs() { return platform::Services::Prefs(); }
};

// ---- Preferences ----

struct stVolumeCase {
  // An empty optional means the key is missing from the preferences, which is not the same as a
  // stored 0.
  std::optional<float> m_storedBGM;
  std::optional<float> m_storedEffect;
  float m_fBGM;
  float m_fEffect;
};

class SoundVolumePrefsTest : public SoundTest, public ::testing::WithParamInterface<stVolumeCase> {};

TEST_P(SoundVolumePrefsTest, VolumesAreReadAndMissingKeysWrittenBack) {
  const stVolumeCase& c = GetParam();
  // Has to happen before the first Instance call, as the manager reads its volumes when it is
  // created.
  if (c.m_storedBGM) Prefs().SetFloat("BGM_VOLUME", *c.m_storedBGM);
  if (c.m_storedEffect) Prefs().SetFloat("EFFECT_VOLUME", *c.m_storedEffect);

  SoundManager* pSound = SoundManager::Instance();
  EXPECT_FLOAT_EQ(pSound->BGM_VOLUME(), c.m_fBGM);
  EXPECT_FLOAT_EQ(pSound->EFFECT_VOLUME(), c.m_fEffect);
  // The keys are checked by themselves, because reading a missing key could return a default that
  // hides that nothing was written.
  ASSERT_TRUE(Prefs().HasKey("BGM_VOLUME"));
  ASSERT_TRUE(Prefs().HasKey("EFFECT_VOLUME"));
  EXPECT_FLOAT_EQ(Prefs().GetFloat("BGM_VOLUME"), c.m_fBGM);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("EFFECT_VOLUME"), c.m_fEffect);
}

// All four combinations of stored and missing keys, since each volume must fall back to 1 without
// disturbing the other.
INSTANTIATE_TEST_SUITE_P(SoundPrefs, SoundVolumePrefsTest,
                         ::testing::Values(stVolumeCase{std::nullopt, std::nullopt, 1.f, 1.f},
                                           stVolumeCase{std::nullopt, 0.3f, 1.f, 0.3f},
                                           stVolumeCase{0.2f, std::nullopt, 0.2f, 1.f},
                                           stVolumeCase{0.2f, 0.6f, 0.2f, 0.6f}));

TEST_F(SoundTest, VolumesReachThePreferencesOnlyOnSave) {
  SoundManager* pSound = SoundManager::Instance();
  pSound->BGM_VOLUME(0.3f);
  pSound->EFFECT_VOLUME(0.4f);
  // The 1 was written when the manager found no key; the setters above must leave it alone until
  // Save.
  EXPECT_FLOAT_EQ(Prefs().GetFloat("BGM_VOLUME"), 1.f);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("EFFECT_VOLUME"), 1.f);
  pSound->Save();
  EXPECT_FLOAT_EQ(Prefs().GetFloat("BGM_VOLUME"), 0.3f);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("EFFECT_VOLUME"), 0.4f);
}

// ---- Bundle load ----

TEST_F(SoundTest, LoadWaitsForTheManifestAndDropsMusicAskedForBeforeIt) {
  AddSoundBundle();
  SoundManager* pSound = SoundManager::Instance();
  // The bundle is available but no manifest names it yet, so the load stays pending however much
  // time passes.
  EXPECT_EQ(pSound->LOAD_COUNT(), 1);
  Run(2);
  EXPECT_EQ(pSound->LOAD_COUNT(), 1);
  EXPECT_FALSE(ManagerController::IsInitDataComplete());
  // Asked for while the load is pending, this request is lost and not queued, as the empty list
  // after the load shows.
  pSound->PlayBGM(kLobby);

  assets::AssetBundleManager::SetManifest({"sound"});
  Run(0.5);
  EXPECT_EQ(pSound->LOAD_COUNT(), 0);
  EXPECT_TRUE(ManagerController::IsInitDataComplete());
  // The manager holds exactly one reference to the bundle.
  EXPECT_EQ(assets::AssetBundleManager::GetLoadedBundle("sound")->RefCount(), 1);
  // Longer than a whole music change, so a request that had been kept somewhere would have started
  // by now.
  Run(4);
  EXPECT_TRUE(MusicSources().empty());

  pSound->PlayBGM(kLobby);
  EXPECT_EQ(MusicNames(), std::vector<std::string>{kLobby});
}

TEST_F(SoundTest, WithoutTheBundleEverythingStaysSilent) {
  // The manifest promises a bundle that was never added, so the load fails.
  assets::AssetBundleManager::SetManifest({"sound"});
  SoundManager* pSound = SoundManager::Instance();
  Run(0.5);
  // A failed load must still bring the count to 0, or whatever waits for the managers to be ready
  // would wait for ever.
  EXPECT_EQ(pSound->LOAD_COUNT(), 0);

  pSound->PlayBGM(kLobby);
  pSound->PlayEffectSound("click", 0);
  EXPECT_EQ(pSound->GetBGMSource(kLobby), nullptr);
  EXPECT_EQ(pSound->GetAudioClip("click"), nullptr);
  Run(4);
  EXPECT_TRUE(MusicSources().empty());
  EXPECT_TRUE(EffectSources().empty());
}

// ---- Music ----

TEST_F(SoundTest, MusicRequestsThatChangeNothingAreIgnored) {
  SoundManager* pSound = Start();
  pSound->PlayBGM(kLobby);
  // A change takes 3.5 s from request to end, so after 4 s the music is settled and no change is
  // running.
  Run(4);
  audio::AudioSource* pLobby = Music(kLobby);
  ASSERT_NE(pLobby, nullptr);
  EXPECT_TRUE(pLobby->IsPlaying());
  EXPECT_TRUE(pLobby->m_bLoop);

  // An empty name (states without music) keeps the current one playing.
  pSound->PlayBGM("");
  pSound->PlayBGM(kLobby);
  pSound->PlayBGM("Pf_BGM_Not_In_Bundle");
  Run(4);
  // Neither a second copy of the current music nor a gap: the same source plays on through all
  // three requests.
  EXPECT_EQ(MusicNames(), std::vector<std::string>{kLobby});
  EXPECT_TRUE(pLobby->IsPlaying());
}

TEST_F(SoundTest, TemplateWithoutSourceStartsNoChange) {
  SoundManager* pSound = Start();
  pSound->PlayBGM(kSilent);
  // No change is running, so the next request starts at once instead of waiting in the queue.
  pSound->PlayBGM(kLobby);
  audio::AudioSource* pLobby = Music(kLobby);
  ASSERT_NE(pLobby, nullptr);
  EXPECT_TRUE(pLobby->IsPlaying());
  // The new copy plays from the first moment but silently, until the opening wait is over.
  EXPECT_FLOAT_EQ(pLobby->Volume(), 0.f);
}

class SoundFadeTest : public SoundTest, public ::testing::WithParamInterface<float> {};

// With 0.25 s frames: the change waits 0.5 s; the frame that ends the wait counts its own 0.25 s,
// so the fade's elapsed time is the time since the request minus 0.25 s. It ends at 3 s of fade
// and the change is over in the frame after.
TEST_P(SoundFadeTest, CrossFadeEndsAtTheMusicVolumeAndStaysThere) {
  const float fVolume = GetParam();
  SoundManager* pSound = Start();
  // Set before any music plays, so both the first fade and the cross-fade aim at this volume.
  pSound->BGM_VOLUME(fVolume);
  pSound->PlayBGM(kLobby);
  Run(4);
  audio::AudioSource* pOldSource = Music(kLobby);
  ASSERT_NE(pOldSource, nullptr);
  EXPECT_FLOAT_EQ(pOldSource->Volume(), fVolume);
  // The source is destroyed during the test; a handle can still be asked about that afterwards, a
  // plain pointer could not.
  const engine::Handle<audio::AudioSource> old(pOldSource);
  // Holding the clip keeps the object readable after its source is gone, so its unloading can be
  // checked.
  const std::shared_ptr<assets::AudioClip> oldClip = pOldSource->m_clip;

  pSound->PlayBGM(kStage);
  audio::AudioSource* pNew = Music(kStage);
  ASSERT_NE(pNew, nullptr);
  EXPECT_TRUE(pNew->IsPlaying());
  EXPECT_TRUE(pNew->m_bLoop);
  Run(0.25);  // still in the opening wait
  EXPECT_FLOAT_EQ(pNew->Volume(), 0.f);
  EXPECT_FLOAT_EQ(old->Volume(), fVolume);

  // One second since the request, less 0.25, is 0.75 s of the 1.5 s crossing.
  Run(0.75);  // 0.75 s into the fade: half way
  // What one music loses the other gains, so the audible total stays at the music volume
  // throughout the crossing.
  EXPECT_NEAR(old->EffectiveVolume() + pNew->EffectiveVolume(), fVolume, 1e-6);
  EXPECT_NEAR(pNew->EffectiveVolume(), fVolume / 2, 1e-6);

  Run(0.75);  // 1.5 s into the fade: done, and it holds through the last frame at 3 s
  // Covers 1.75 s to 3.5 s after the request. Each round checks before it advances, so the last
  // check falls at 3.25 s, the final frame of the fade.
  for (int nFrame = 0; nFrame < 7; ++nFrame) {
    EXPECT_FLOAT_EQ(old->EffectiveVolume(), 0.f) << nFrame;
    EXPECT_FLOAT_EQ(pNew->Volume(), fVolume) << nFrame;
    Run(0.25);
  }
  // The frame after the last one ends the change.
  EXPECT_TRUE(old.IsDestroyed());
  // The old music's clip is unloaded together with its source, because the new music uses a
  // different one.
  EXPECT_FALSE(oldClip->IsLoaded());
  EXPECT_EQ(MusicNames(), std::vector<std::string>{kStage});
  Run(2);
  EXPECT_FLOAT_EQ(pNew->Volume(), fVolume);
  EXPECT_TRUE(pNew->IsPlaying());

  pSound->BGM_VOLUME(0.5f);
  EXPECT_FLOAT_EQ(pNew->Volume(), 0.5f);
}

// Volume 0 is included because a muted change still has to run to its end, destroy the old copy
// and leave the new one playing.
INSTANTIATE_TEST_SUITE_P(SoundVolumes, SoundFadeTest, ::testing::Values(0.4f, 0.7f, 1.f, 0.f));

TEST_F(SoundTest, MusicVolumeSetDuringAChangeIsUsedByTheFadeFromTheNextFrame) {
  SoundManager* pSound = Start();
  pSound->PlayBGM(kLobby);
  Run(4);
  audio::AudioSource* pOld = Music(kLobby);
  pSound->PlayBGM(kStage);
  audio::AudioSource* pNew = Music(kStage);
  Run(1);  // half way at volume 1
  ASSERT_FLOAT_EQ(pNew->Volume(), 0.5f);

  pSound->BGM_VOLUME(0.6f);
  // While a change runs, the setter only stores the value; the sources keep theirs until the fade
  // sets them in the next frame.
  EXPECT_FLOAT_EQ(pNew->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(pOld->Volume(), 0.5f);
  // The fade is now at 1.0 s of 1.5 s: 0.6 x 2/3 = 0.4 for the new music and 0.6 x 1/3 = 0.2 for
  // the old.
  Run(0.25);  // two thirds of the way, at the new volume
  EXPECT_NEAR(pNew->Volume(), 0.4f, 1e-6);
  EXPECT_NEAR(pOld->Volume(), 0.2f, 1e-6);
  Run(3);
  EXPECT_FLOAT_EQ(pNew->Volume(), 0.6f);

  // Outside a change a new value applies at once; the same value again does nothing.
  pNew->SetVolume(0.3f);
  pSound->BGM_VOLUME(0.6f);
  // The source was altered behind the manager's back to 0.3; had the setter applied the unchanged
  // 0.6, it would read 0.6 here.
  EXPECT_FLOAT_EQ(pNew->Volume(), 0.3f);
  pSound->BGM_VOLUME(0.9f);
  EXPECT_FLOAT_EQ(pNew->Volume(), 0.9f);
}

TEST_F(SoundTest, MusicAskedForDuringAChangeStartsInTurn) {
  SoundManager* pSound = Start();
  pSound->PlayBGM(kLobby);
  // Leaves the first change in progress, so the requests that follow go into the queue.
  Run(1);
  pSound->PlayBGM(kStage);
  pSound->PlayBGM(kPrologue);
  pSound->PlayBGM(kLobby);  // the music fading in: ignored, not queued
  // Queued names have no copy yet; one is made only when their turn comes.
  EXPECT_EQ(MusicNames(), std::vector<std::string>{kLobby});

  // 1 + 2.5 = 3.5 s since the first request, which is the frame where that change ends.
  Run(2.5);  // the first change is over and the first queued name starts
  EXPECT_EQ(MusicNames(), (std::vector<std::string>{kLobby, kStage}));
  EXPECT_FLOAT_EQ(Music(kStage)->Volume(), 0.f);
  Run(3.5);
  EXPECT_EQ(MusicNames(), (std::vector<std::string>{kStage, kPrologue}));
  Run(3.5);
  EXPECT_EQ(MusicNames(), std::vector<std::string>{kPrologue});
  Run(5);
  // The lobby music does not come back, which shows that the repeated request was dropped and not
  // put at the end of the queue.
  EXPECT_EQ(MusicNames(), std::vector<std::string>{kPrologue});
  EXPECT_FLOAT_EQ(Music(kPrologue)->Volume(), 1.f);
}

TEST_F(SoundTest, QueuedMusicWithoutTemplateLeavesTheRestQueuedUntilTheNextChangeEnds) {
  SoundManager* pSound = Start();
  pSound->PlayBGM(kLobby);
  Run(1);
  // During a change a name is queued without a look at the bundle; that it has no template comes
  // out only when its turn comes.
  pSound->PlayBGM("Pf_BGM_Not_In_Bundle");
  pSound->PlayBGM(kPrologue);
  Run(2.5);
  EXPECT_EQ(MusicNames(), std::vector<std::string>{kLobby});
  Run(5);
  // Taking the missing name started no change, and only the end of a change takes the next name,
  // so the second request stays queued however long the test waits.
  EXPECT_EQ(MusicNames(), std::vector<std::string>{kLobby});

  pSound->PlayBGM(kStage);  // no change running: starts at once
  EXPECT_EQ(MusicNames(), (std::vector<std::string>{kLobby, kStage}));
  Run(3.5);
  // The end of the stage music's change takes up the name left over from before.
  EXPECT_EQ(MusicNames(), (std::vector<std::string>{kStage, kPrologue}));
}

TEST_F(SoundTest, RepeatedQueuedMusicKeepsTheClipItSharesWithTheCopyBefore) {
  SoundManager* pSound = Start();
  pSound->PlayBGM(kLobby);
  Run(4);
  pSound->PlayBGM(kStage);
  pSound->PlayBGM(kPrologue);
  pSound->PlayBGM(kPrologue);  // queued again: the music fading in is still the stage one
  const std::shared_ptr<assets::AudioClip> stageClip = Music(kStage)->m_clip;

  // The first run ends the stage music's fade-in and starts the first queued copy. The second ends
  // that change and starts the other copy, so two of the same music cross-fade.
  Run(3.5);
  Run(3.5);
  EXPECT_EQ(MusicNames(), (std::vector<std::string>{kPrologue, kPrologue}));
  EXPECT_FALSE(stageClip->IsLoaded());
  Run(3.5);
  ASSERT_EQ(MusicNames(), std::vector<std::string>{kPrologue});
  // The older copy is gone, but its clip is the one the remaining copy plays. Unloading it as
  // after an ordinary change would silence the music.
  EXPECT_TRUE(Music(kPrologue)->m_clip->IsLoaded());
}

// ---- Effects ----

TEST_F(SoundTest, DelayedEffectStartsLaterAndItsSourceReturnsOnlyAfterItStopped) {
  SoundManager* pSound = Start();
  pSound->EFFECT_VOLUME(0.25f);
  const double dNow = world.RealTimeSinceStartup();
  pSound->PlayEffectSound("click", 0.3f);
  std::vector<audio::AudioSource*> listSource = EffectSources();
  ASSERT_EQ(listSource.size(), 1u);
  audio::AudioSource* pSource = listSource[0];
  EXPECT_NEAR(pSource->StartTime(), dNow + 0.3, 1e-6);
  EXPECT_FLOAT_EQ(pSource->Volume(), 0.25f);
  // Effects play once; a looping source would never stop and so never return to the pool.
  EXPECT_FALSE(pSource->m_bLoop);

  // Later volume changes leave sounds already started alone.
  pSound->EFFECT_VOLUME(0.8f);
  Run(0.75);  // 0.3 s delay + 0.5 s clip: still playing
  EXPECT_TRUE(pSource->IsPlaying());
  EXPECT_FALSE(IsIdle(pSource));
  EXPECT_FLOAT_EQ(pSource->Volume(), 0.25f);
  // A full second has passed, beyond the 0.3 + 0.5 = 0.8 s the sound needs, so this upkeep round
  // takes the source back.
  Run(0.25);
  EXPECT_TRUE(IsIdle(pSource));

  pSound->PlayEffectSound("hit", 0);
  // Still one source: the idle one is enabled again with a new clip, a new start time and the
  // volume now in force.
  ASSERT_EQ(EffectSources().size(), 1u);
  EXPECT_EQ(pSource->m_clip->Name(), "hit");
  EXPECT_TRUE(pSource->Enabled());
  EXPECT_NEAR(pSource->StartTime(), world.RealTimeSinceStartup(), 1e-9);
  EXPECT_FLOAT_EQ(pSource->Volume(), 0.8f);
}

TEST_F(SoundTest, PoolGrowsToTheMostSoundsAtOnceAndIsReused) {
  SoundManager* pSound = Start();
  // No frame passes between the calls, so none of the sources is idle and each sound needs its
  // own.
  for (int i = 0; i < 3; ++i) pSound->PlayEffectSound("click", 0);
  EXPECT_EQ(Playing("click"), 3);
  Run(1);
  std::vector<audio::AudioSource*> listSource = EffectSources();
  ASSERT_EQ(listSource.size(), 3u);
  for (audio::AudioSource* pSource : listSource) EXPECT_TRUE(IsIdle(pSource));

  pSound->PlayEffectSound("click", 0);
  pSound->PlayEffectSound("hit", 0);
  // Two of the three idle sources are taken and no fourth is added.
  EXPECT_EQ(EffectSources().size(), 3u);
  EXPECT_EQ(Playing("click"), 1);
  EXPECT_EQ(Playing("hit"), 1);
}

struct stSilentEffectCase {
  float m_fEffectVolume;
  const char* m_pName;
};

class SoundSilentEffectTest : public SoundTest, public ::testing::WithParamInterface<stSilentEffectCase> {};

// A muted volume, an empty name and an unknown clip must all be turned away before a source is
// taken, with and without a delay.
TEST_P(SoundSilentEffectTest, TakesNoSource) {
  SoundManager* pSound = Start();
  pSound->EFFECT_VOLUME(GetParam().m_fEffectVolume);
  pSound->PlayEffectSound(GetParam().m_pName, 0);
  pSound->PlayEffectSound(GetParam().m_pName, 0.3f);
  Run(1);
  EXPECT_TRUE(EffectSources().empty());
}

INSTANTIATE_TEST_SUITE_P(SoundSilentEffects, SoundSilentEffectTest,
                         ::testing::Values(stSilentEffectCase{0.f, "click"}, stSilentEffectCase{1.f, ""},
                                           stSilentEffectCase{1.f, "not_in_bundle"}));

TEST_F(SoundTest, ClipsUnusedForAMinuteAreUnloadedAtTheNextCheck) {
  const int64_t kSecond = 10'000'000;
  // Start is not used here, because its loading frames would shift the start of the 60 s rounds
  // that the times below are counted from.
  assets::AssetBundleManager::SetManifest({"sound"});
  AddSoundBundle();
  SoundManager* pSound = SoundManager::Instance();
  // Checks fall in the first upkeep round after every 60 s from here: about 60.25 s and 120.5 s.
  const int64_t lStart = ServerTicks();

  // Played about a second before the first check, so that check must keep the clip.
  RunUntilServer(lStart + 59 * kSecond);
  pSound->PlayEffectSound("click", 0);
  const std::shared_ptr<assets::AudioClip> click = EffectSources().back()->m_clip;
  RunUntilServer(lStart + 62 * kSecond);
  pSound->PlayEffectSound("hit", 0);
  const std::shared_ptr<assets::AudioClip> hit = EffectSources().back()->m_clip;
  // The earlier click has ended and its source was reused, so the last source carries the new
  // clip. The assertion guards against picking up the wrong one.
  ASSERT_EQ(hit->Name(), "hit");

  RunUntilServer(lStart + 120 * kSecond);
  // More than a minute has gone by since the click, but clips are dropped only by a check, and the
  // next one is still half a second away.
  EXPECT_TRUE(click->IsLoaded());
  // At the second check "click" was last played 61 s before, "hit" 59 s before.
  RunUntilServer(lStart + 121 * kSecond);
  EXPECT_FALSE(click->IsLoaded());
  EXPECT_TRUE(hit->IsLoaded());
  // The third check falls at about 180.75 s, some 119 s after "hit" was played.
  RunUntilServer(lStart + 181 * kSecond);
  EXPECT_FALSE(hit->IsLoaded());

  // A dropped clip is loaded again from the bundle when next played.
  pSound->PlayEffectSound("click", 0);
  EXPECT_EQ(Playing("click"), 1);
  // The clip object held since the start is loaded again, so the manager reuses it and does not
  // make another.
  EXPECT_TRUE(click->IsLoaded());
}

// ---- Components ----

class SoundComponentTest : public SoundTest {
 protected:
  void SetUp() override {
    // The base fixture has to be ready first, as Start already runs frames.
    SoundTest::SetUp();
    m_pSound = Start();
  }
  // Built inactive, so the components are set before they are first enabled.
  static engine::GameObject* MakeInactive(const std::string& strName) {
    engine::GameObject* pObject = engine::GameObject::Create(strName);
    pObject->SetActive(false);
    return pObject;
  }
  // The components act when they are enabled, so hiding and showing again stands for a new
  // appearance on screen.
  static void Reappear(engine::GameObject* pObject) {
    pObject->SetActive(false);
    pObject->SetActive(true);
  }

  SoundManager* m_pSound = nullptr;
};

TEST_F(SoundComponentTest, ButtonClickPlaysOnlyWhileEnabled) {
  engine::GameObject* pObject = MakeInactive("Button");
  auto* pButton = pObject->AddComponent<ui::Button>();
  auto* pSound = pObject->AddComponent<PlayButtonSound>();
  pSound->m_ButtonSoundName = "click";
  pSound->m_fDelayTime = 0.25f;
  pObject->SetActive(true);

  const double dNow = world.RealTimeSinceStartup();
  pButton->Click();
  // No frame runs in this test, so sounds already started still count as playing and the totals
  // add up from click to click.
  ASSERT_EQ(Playing("click"), 1);
  EXPECT_NEAR(EffectSources()[0]->StartTime(), dNow + 0.25, 1e-9);

  pSound->SetEnabled(false);
  pButton->Click();
  EXPECT_EQ(Playing("click"), 1);
  pSound->SetEnabled(true);
  // The component has now been enabled twice since it was switched off; a count of 2 after the
  // click below shows that it still listens only once.
  Reappear(pObject);
  pButton->Click();
  EXPECT_EQ(Playing("click"), 2);

  // On an object without a button it has nothing to listen to.
  engine::GameObject* pBare = MakeInactive("Bare");
  pBare->AddComponent<PlayButtonSound>()->m_ButtonSoundName = "click";
  pBare->SetActive(true);
  // Hiding matters as well: there is no button to stop listening to.
  pBare->SetActive(false);
  EXPECT_EQ(Playing("click"), 2);
}

TEST_F(SoundComponentTest, ToggleSwitchedOnPlays) {
  engine::GameObject* pObject = MakeInactive("Toggle");
  auto* pToggle = pObject->AddComponent<ui::Toggle>();
  auto* pSound = pObject->AddComponent<PlayToggleSound>();
  pSound->m_ButtonSoundName = "click";
  pObject->SetActive(true);

  pToggle->SetIsOn(true);
  EXPECT_EQ(Playing("click"), 1);
  pToggle->SetIsOn(false);
  EXPECT_EQ(Playing("click"), 1);
  pSound->SetEnabled(false);
  // Switched on while the component is disabled, so this change must pass unheard.
  pToggle->SetIsOn(true);
  EXPECT_EQ(Playing("click"), 1);
  pSound->SetEnabled(true);
  // The toggle is already on, so it has to go off first for the next call to be a change at all.
  pToggle->SetIsOn(false);
  pToggle->SetIsOn(true);
  EXPECT_EQ(Playing("click"), 2);
}

TEST_F(SoundComponentTest, UISoundPlaysOnEveryAppearance) {
  engine::GameObject* pObject = MakeInactive("Screen");
  pObject->AddComponent<PlayUISound>()->m_SoundName = "click";
  pObject->AddComponent<PlayUISound>();  // no name: silent
  pObject->SetActive(true);
  EXPECT_EQ(Playing("click"), 1);
  Reappear(pObject);
  EXPECT_EQ(Playing("click"), 2);
  // Two appearances with one sound each; the component without a name took no source.
  EXPECT_EQ(EffectSources().size(), 2u);
}

TEST_F(SoundComponentTest, EffectSoundPlaysOncePerAppearance) {
  engine::GameObject* pObject = MakeInactive("Effect");
  auto* pEffect = pObject->AddComponent<PlayEffectSound>();
  pEffect->m_SoundName = "hit";
  pObject->SetActive(true);
  EXPECT_EQ(Playing("hit"), 1);
  // Activation has already played the sound, and either call counts as a repeat within the same
  // appearance.
  pEffect->StartSound();
  pEffect->StartArenaSound();
  EXPECT_EQ(Playing("hit"), 1);

  Reappear(pObject);
  EXPECT_EQ(Playing("hit"), 2);

  // Silenced appearances are not counted as played.
  m_pSound->COMBAT_SOUND_OFF(true);
  // The new appearance would allow one sound again, but combat sounds are off, so neither the
  // activation nor the arena call plays.
  Reappear(pObject);
  pEffect->StartArenaSound();
  EXPECT_EQ(Playing("hit"), 2);
  m_pSound->COMBAT_SOUND_OFF(false);
  // Still the same appearance. It plays because the silenced attempts did not use up its one
  // sound.
  pEffect->StartSound();
  EXPECT_EQ(Playing("hit"), 3);
}

TEST_F(SoundComponentTest, EffectSoundUnderAStackedScreenWaitsForTheArenaCall) {
  engine::GameObject* pScreen = engine::GameObject::Create("Screen");
  UIManager::Instance()->AddStackUI(pScreen, false);
  // The rest of the test means nothing unless a stacked screen is really open, so it stops here if
  // none is.
  ASSERT_TRUE(UIManager::Instance()->IsOpenStackUI());

  engine::GameObject* pObject = MakeInactive("Effect");
  auto* pEffect = pObject->AddComponent<PlayEffectSound>();
  pEffect->m_SoundName = "hit";
  pObject->SetActive(true);
  pEffect->StartSound();
  // Both the activation and the ordinary call are held back by the open screen, and neither marks
  // the sound as played.
  EXPECT_EQ(Playing("hit"), 0);
  pEffect->StartArenaSound();
  EXPECT_EQ(Playing("hit"), 1);
  // The arena call passes over the open screen but keeps to the limit of one sound per appearance.
  pEffect->StartArenaSound();
  EXPECT_EQ(Playing("hit"), 1);
}

}  // namespace
