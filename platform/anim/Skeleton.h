#pragma once
// Skeletal animation stand-in: skeleton data (animations with durations and timed events, skins,
// slots) read from a bundle asset, an animation state with one playing entry per track, and the two
// components that drive it from the frame loop: the world skeleton (game time) and the UI skeleton
// graphic (game or real time). Nothing is drawn; the state and its callbacks are what callers read.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/SkeletonAttachments.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace assets {
class AssetBundle;
}

namespace anim {

struct stAnimationEvent {
  std::string m_strName;
  float m_fTime = 0;
};

class Animation {
 public:
  Animation(std::string strName, float fDuration, std::vector<stAnimationEvent> listEvents);
  const std::string& Name() const { return m_strName; }
  float Duration() const { return m_fDuration; }
  // In time order; events of equal time keep the order they were listed in.
  const std::vector<stAnimationEvent>& Events() const { return m_listEvents; }

 private:
  std::string m_strName;
  float m_fDuration = 0;
  std::vector<stAnimationEvent> m_listEvents;
};

class SkeletonData {
 public:
  // The asset's JSON text:
  // {"animations":[{"name":"Idle","duration":1.0,"events":[{"name":"Combo","time":0.3}]}],
  //  "skins":["default"],"slots":["body"],"bones":["Root","Center"],
  //  "atlas":[{"name":"a","regions":[{"name":"sword","u":0,"v":0,"u2":0.5,"v2":0.5,"width":64,"height":32}]}],
  //  "attachments":{"body":{"type":"mesh","region":"sword","uvs":[0,0,1,1]}}}
  // An attachment is "region" or "mesh" (of a region of the first atlas) and belongs to a listed
  // slot; refused as well: an atlas or region without a name, a bad attachment.
  // Null, with the reason in strError, for text that is not such an object, an animation without
  // a name, a duplicate animation name, a negative or non-finite duration, or an event time
  // outside [0, duration].
  static std::shared_ptr<SkeletonData> Parse(std::string_view strText, std::string* pError = nullptr);

  const Animation* FindAnimation(std::string_view strName) const;
  const Animation* FirstAnimation() const { return m_listAnimation.empty() ? nullptr : &m_listAnimation.front(); }
  const std::vector<Animation>& Animations() const { return m_listAnimation; }
  bool HasSkin(std::string_view strName) const;
  const std::vector<std::string>& Skins() const { return m_listSkin; }
  const std::vector<std::string>& Slots() const { return m_listSlot; }
  // The bone names a character template makes as named child nodes.
  const std::vector<std::string>& Bones() const { return m_listBone; }
  const std::vector<std::shared_ptr<Atlas>>& Atlases() const { return m_listAtlas; }
  // The setup attachment of a slot; null for none.
  std::shared_ptr<Attachment> SetupAttachment(std::string_view strSlot) const;

 private:
  std::vector<Animation> m_listAnimation;
  std::vector<std::string> m_listSkin;
  std::vector<std::string> m_listSlot;
  std::vector<std::string> m_listBone;
  std::vector<std::shared_ptr<Atlas>> m_listAtlas;
  std::vector<std::pair<std::string, std::shared_ptr<Attachment>>> m_listSetupAttachment;
};

// Reads a skeleton data asset (a text asset of the bundle). Null, with a device-log line naming
// the bundle and asset, when the bundle has no such asset or its text is malformed.
std::shared_ptr<SkeletonData> LoadSkeletonData(assets::AssetBundle& bundle, std::string_view strAsset);

class TrackEntry {
 public:
  TrackEntry(const Animation* pAnimation, bool bLoop) : m_pAnimation(pAnimation), m_bLoop(bLoop) {}
  const Animation* GetAnimation() const { return m_pAnimation; }
  const std::string& AnimationName() const { return m_pAnimation->Name(); }
  float Duration() const { return m_pAnimation->Duration(); }
  bool Loop() const { return m_bLoop; }
  // Time into the current loop; setting it rewinds (or skips) the events to that time.
  float TrackTime() const { return m_fTrackTime; }
  void SetTrackTime(float fTime);
  // The animation has reached its end at least once.
  bool IsComplete() const { return m_bComplete; }

 private:
  friend class AnimationState;
  const Animation* m_pAnimation;
  bool m_bLoop;
  float m_fTrackTime = 0;
  size_t m_nNextEvent = 0;
  bool m_bComplete = false;
  bool m_bEnded = false;  // a non-looping entry that completed no longer advances
};

class AnimationState {
 public:
  using EntryCallback = engine::Delegate<void(TrackEntry*)>;
  using EventCallback = engine::Delegate<void(TrackEntry*, const std::string&)>;

  explicit AnimationState(std::shared_ptr<SkeletonData> pData) : m_pData(std::move(pData)) {}

  // Replaces the track's entry (only track 0 exists) and raises Start at once. Null, changing
  // nothing, for a name the data does not hold or another track.
  TrackEntry* SetAnimation(int nTrack, std::string_view strName, bool bLoop);
  TrackEntry* GetCurrent(int nTrack) const;
  void ClearTrack(int nTrack);

  float TimeScale() const { return m_fTimeScale; }
  void SetTimeScale(float fScale) { m_fTimeScale = fScale; }

  // Advances the entry by fDelta × time scale: every event whose time is passed fires in order,
  // then Complete at the end of the animation; a looping entry starts over and fires again.
  void Update(float fDelta);

  const std::shared_ptr<SkeletonData>& Data() const { return m_pData; }

  engine::MulticastDelegate<void(TrackEntry*)> Start;
  engine::MulticastDelegate<void(TrackEntry*)> Complete;
  engine::MulticastDelegate<void(TrackEntry*, const std::string&)> Event;

 private:
  std::shared_ptr<SkeletonData> m_pData;
  std::unique_ptr<TrackEntry> m_pCurrent;
  float m_fTimeScale = 1;
};

// The part both skeleton components share.
class SkeletonComponent : public engine::Component {
 public:
  // A new animation state over the data (null clears it: the state is then not ready).
  void SetSkeletonData(std::shared_ptr<SkeletonData> pData);
  const std::shared_ptr<SkeletonData>& GetSkeletonData() const { return m_pData; }
  // Null until skeleton data is set.
  AnimationState* GetAnimationState() const { return m_pState.get(); }
  bool IsValid() const { return m_pState != nullptr; }

  // False, keeping the skin, for a name the data does not hold.
  bool SetSkin(std::string_view strName);
  const std::string& Skin() const { return m_strSkin; }
  // Slots back to their setup attachments and colours: the alpha goes back to 1.
  void SetSlotsToSetupPose();
  // Null for a name the data has no slot of.
  Slot* FindSlot(std::string_view strName);
  float Alpha() const { return m_fAlpha; }
  void SetAlpha(float fAlpha) { m_fAlpha = fAlpha; }

 protected:
  void Advance(float fDelta);

 private:
  std::shared_ptr<SkeletonData> m_pData;
  std::unique_ptr<AnimationState> m_pState;
  std::string m_strSkin;
  float m_fAlpha = 1;
  std::vector<Slot> m_listSlot;
};

// The world skeleton: advances with game time. Setting the name it already plays changes nothing.
class SkeletonAnimation : public SkeletonComponent {
 public:
  const std::string& AnimationName() const { return m_strAnimationName; }
  // A different name plays that animation on track 0 with the stored loop flag; the name is kept
  // only when the data holds it.
  void SetAnimationName(std::string_view strName);
  bool Loop() const { return m_bLoop; }
  void SetLoop(bool bLoop) { m_bLoop = bLoop; }

 protected:
  void Update() override;

 private:
  std::string m_strAnimationName;
  bool m_bLoop = false;
};

// The UI skeleton graphic: advances with game time, or with real time when unscaled.
class SkeletonGraphic : public SkeletonComponent {
 public:
  bool UnscaledTime() const { return m_bUnscaledTime; }
  void SetUnscaledTime(bool bUnscaled) { m_bUnscaledTime = bUnscaled; }

 protected:
  void Update() override;

 private:
  bool m_bUnscaledTime = false;
};

}  // namespace anim
