/*
 * Turns skeleton JSON into checked data and plays its animations against the frame clock,
 * reporting progress through callbacks. LoadSkeletonData fetches the text, and Parse either builds
 * a complete SkeletonData or gives a reason for refusing it. A component wraps that shared data in
 * an AnimationState, whose one track entry points at an Animation inside the data. Each frame a
 * component's Update hands its delta time through Advance to AnimationState::Update, which moves
 * the entry and fires Event and Complete. Listeners run in the middle of that step and may replace
 * or clear the entry, so the current entry is looked up again after each callback.
 */
#include "platform/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace anim {

namespace {

bool ReadNameList(const json::NodePtr& node, std::vector<std::string>& listOut, std::string& strError,
                  const char* pWhat) {
  // A missing list is fine and leaves listOut empty; only a present but malformed one is an error.
  if (!node) return true;
  if (!node->IsArray()) {
    strError = std::string(pWhat) + " is not a list";
    return false;
  }
  for (const json::NodePtr& item : node->Elements()) {
    if (!item || !item->IsString() || item->StringView().empty()) {
      strError = std::string(pWhat) + " lists an entry that is not a name";
      return false;
    }
    listOut.push_back(item->AsString());
  }
  return true;
}

// A missing time counts as 0, so an animation without a duration has zero length and can hold
// events only at time 0.
bool ReadTime(const json::NodePtr& node, float& fOut) {
  if (!node) {
    fOut = 0;
    return true;
  }
  if (!node->IsNumber()) return false;
  const double dValue = node->AsDouble();
  // The upper bound also keeps the narrowing to float in range.
  if (!std::isfinite(dValue) || dValue < 0 || dValue > 1e9) return false;
  fOut = static_cast<float>(dValue);
  return true;
}

}  // namespace

Animation::Animation(std::string strName, float fDuration, std::vector<stAnimationEvent> listEvents)
    : m_strName(std::move(strName)), m_fDuration(fDuration), m_listEvents(std::move(listEvents)) {
  // SetTrackTime and Update walk the events with an index that only moves forward, so they must be
  // sorted by time. Events listed at 0.5, 0.2, 0.5 become 0.2 and then the two at 0.5 in their
  // listed order.
  std::stable_sort(m_listEvents.begin(), m_listEvents.end(),
                   [](const stAnimationEvent& a, const stAnimationEvent& b) { return a.m_fTime < b.m_fTime; });
}

// The first problem found ends the parse and drops everything built so far, so a caller never sees
// half-filled data. pError is written only on failure.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view strText, std::string* pError) {
  std::string strError;
  auto fail = [&](std::string strWhy) -> std::shared_ptr<SkeletonData> {
    if (pError) *pError = std::move(strWhy);
    return nullptr;
  };
  const json::stParseResult result = json::Parse(strText);
  if (!result.Ok()) return fail("not JSON: " + result.m_strError);
  if (!result.m_Node->IsObject()) return fail("not an object");

  auto pData = std::make_shared<SkeletonData>();
  const json::NodePtr arrAnimation = result.m_Node->Get("animations");
  if (arrAnimation && !arrAnimation->IsArray()) return fail("animations is not a list");
  if (arrAnimation) {
    for (const json::NodePtr& item : arrAnimation->Elements()) {
      if (!item || !item->IsObject()) return fail("an animation is not an object");
      const json::NodePtr name = item->Get("name");
      if (!name || !name->IsString() || name->StringView().empty()) return fail("an animation has no name");
      std::string strName = name->AsString();
      // Looks through the animations accepted so far; names must be unique because FindAnimation
      // stops at the first match.
      if (pData->FindAnimation(strName)) return fail("animation " + strName + " listed twice");
      float fDuration = 0;
      if (!ReadTime(item->Get("duration"), fDuration)) return fail("animation " + strName + " has a bad duration");
      std::vector<stAnimationEvent> listEvents;
      if (const json::NodePtr arrEvent = item->Get("events")) {
        if (!arrEvent->IsArray()) return fail("events of " + strName + " is not a list");
        for (const json::NodePtr& ev : arrEvent->Elements()) {
          if (!ev || !ev->IsObject()) return fail("an event of " + strName + " is not an object");
          const json::NodePtr evName = ev->Get("name");
          if (!evName || !evName->IsString()) return fail("an event of " + strName + " has no name");
          stAnimationEvent event{evName->AsString(), 0};
          // fDuration has to be read before the events, since each time is checked against it. An
          // event exactly at the end is allowed: with a duration of 1.0, time 1.0 passes and 1.1
          // is refused.
          if (!ReadTime(ev->Get("time"), event.m_fTime) || event.m_fTime > fDuration) {
            return fail("event " + event.m_strName + " of " + strName + " has a time outside the animation");
          }
          listEvents.push_back(std::move(event));
        }
      }
      pData->m_listAnimation.emplace_back(std::move(strName), fDuration, std::move(listEvents));
    }
  }
  if (!ReadNameList(result.m_Node->Get("skins"), pData->m_listSkin, strError, "skins")) return fail(strError);
  if (!ReadNameList(result.m_Node->Get("slots"), pData->m_listSlot, strError, "slots")) return fail(strError);
  if (!ReadNameList(result.m_Node->Get("bones"), pData->m_listBone, strError, "bones")) return fail(strError);
  if (const json::NodePtr arrAtlas = result.m_Node->Get("atlas")) {
    if (!arrAtlas->IsArray()) return fail("atlas is not a list");
    for (const json::NodePtr& atlasNode : arrAtlas->Elements()) {
      if (!atlasNode || !atlasNode->IsObject()) return fail("an atlas is not an object");
      const json::NodePtr name = atlasNode->Get("name");
      if (!name || !name->IsString()) return fail("an atlas has no name");
      auto pAtlas = std::make_shared<Atlas>(name->AsString());
      if (const json::NodePtr arrRegion = atlasNode->Get("regions")) {
        if (!arrRegion->IsArray()) return fail("regions of an atlas is not a list");
        for (const json::NodePtr& regionNode : arrRegion->Elements()) {
          if (!regionNode || !regionNode->IsObject()) return fail("a region is not an object");
          const json::NodePtr regionName = regionNode->Get("name");
          if (!regionName || !regionName->IsString() || regionName->StringView().empty()) {
            return fail("a region has no name");
          }
          AtlasRegion region;
          region.m_strName = regionName->AsString();
          // Unlike the names, a number that is absent, of another type or not finite does not fail
          // the parse; it takes the default, which for the coordinates spans the whole texture.
          auto number = [&](const char* pKey, float fDefault) {
            const json::NodePtr value = regionNode->Get(pKey);
            const double d = value && value->IsNumber() ? value->AsDouble() : fDefault;
            return std::isfinite(d) ? static_cast<float>(d) : fDefault;
          };
          region.m_fU = number("u", 0);
          region.m_fV = number("v", 0);
          region.m_fU2 = number("u2", 1);
          region.m_fV2 = number("v2", 1);
          region.m_fWidth = number("width", 0);
          region.m_fHeight = number("height", 0);
          pAtlas->AddRegion(std::move(region));
        }
      }
      pData->m_listAtlas.push_back(std::move(pAtlas));
    }
  }
  if (const json::NodePtr dicAttachment = result.m_Node->Get("attachments")) {
    if (!dicAttachment->IsObject()) return fail("attachments is not an object");
    // Slots and atlases must be read by now, as attachments are checked against both. Without an
    // atlas there is no region to find, so any attachment is refused.
    const Atlas* pFirst = pData->m_listAtlas.empty() ? nullptr : pData->m_listAtlas.front().get();
    for (const auto& [strSlot, node] : dicAttachment->Members()) {
      if (std::find(pData->m_listSlot.begin(), pData->m_listSlot.end(), strSlot) == pData->m_listSlot.end()) {
        return fail("attachment of unknown slot " + strSlot);
      }
      if (!node || !node->IsObject()) return fail("attachment of " + strSlot + " is not an object");
      const json::NodePtr type = node->Get("type");
      const json::NodePtr regionName = node->Get("region");
      const AtlasRegion* pRegion =
          pFirst && regionName && regionName->IsString() ? pFirst->FindRegion(regionName->StringView()) : nullptr;
      if (!pRegion) return fail("attachment of " + strSlot + " has no region of the first atlas");
      const std::string_view strType = type && type->IsString() ? type->StringView() : std::string_view();
      if (strType == "region") {
        // At 0.01 units per pixel, a 64 by 32 region becomes a quad of 0.64 by 0.32. The corners
        // stay zero until UpdateOffset runs, hence the call right after.
        auto pRegionAttachment = std::make_shared<RegionAttachment>(pRegion->m_strName, *pRegion, 0.01f);
        pRegionAttachment->UpdateOffset();
        pData->m_listSetupAttachment.emplace_back(strSlot, std::move(pRegionAttachment));
      } else if (strType == "mesh") {
        std::vector<float> listUV;
        if (const json::NodePtr arrUV = node->Get("uvs"); arrUV && arrUV->IsArray()) {
          for (const json::NodePtr& uv : arrUV->Elements()) {
            if (!uv || !uv->IsNumber() || !std::isfinite(uv->AsDouble())) return fail("a bad uv of " + strSlot);
            listUV.push_back(static_cast<float>(uv->AsDouble()));
          }
        }
        auto pMesh = std::make_shared<MeshAttachment>(pRegion->m_strName, std::move(listUV));
        pMesh->SetRegion(*pRegion);
        pData->m_listSetupAttachment.emplace_back(strSlot, std::move(pMesh));
      } else {
        return fail("attachment of " + strSlot + " has an unknown type");
      }
    }
  }
  return pData;
}

// Hands out the shared object, not a copy: components built on the same data show the same
// attachment. Changing it in place changes it for all of them, and SetSlotsToSetupPose does not
// undo that. To alter one skeleton alone, give its Slot a new attachment.
std::shared_ptr<Attachment> SkeletonData::SetupAttachment(std::string_view strSlot) const {
  for (const auto& [strName, pAttachment] : m_listSetupAttachment) {
    if (strName == strSlot) return pAttachment;
  }
  return nullptr;
}

// The pointer leads into the data's own list, so it is valid only while the SkeletonData lives.
// AnimationState holds a shared pointer to the data for that reason.
const Animation* SkeletonData::FindAnimation(std::string_view strName) const {
  for (const Animation& animation : m_listAnimation) {
    if (animation.Name() == strName) return &animation;
  }
  return nullptr;
}

bool SkeletonData::HasSkin(std::string_view strName) const {
  return std::find(m_listSkin.begin(), m_listSkin.end(), strName) != m_listSkin.end();
}

std::shared_ptr<SkeletonData> LoadSkeletonData(assets::AssetBundle& bundle, std::string_view strAsset) {
  const std::shared_ptr<assets::TextAsset> pText = bundle.LoadText(strAsset);
  if (!pText) {
    engine::Log("Skeleton data " + std::string(strAsset) + " not in bundle " + bundle.Name());
    return nullptr;
  }
  std::string strError;
  // Each call parses afresh, so two loads of one asset give separate data; share the result to
  // share it between components.
  std::shared_ptr<SkeletonData> pData = SkeletonData::Parse(pText->m_strText, &strError);
  if (!pData) engine::Log("Skeleton data " + std::string(strAsset) + " of bundle " + bundle.Name() + ": " + strError);
  return pData;
}

// ---- Track entry and state ----

void TrackEntry::SetTrackTime(float fTime) {
  m_fTrackTime = std::clamp(fTime, 0.f, Duration());
  // Counts again from the first event, so the same code serves a jump forward or back. With events
  // at 0.2 and 0.5, moving to 0.5 leaves the index at 1, and the one at 0.5 fires in the next
  // Update.
  m_nNextEvent = 0;
  const auto& listEvents = m_pAnimation->Events();
  // Events at exactly the new time have not fired yet: a rewind to 0 replays the first ones.
  while (m_nNextEvent < listEvents.size() && listEvents[m_nNextEvent].m_fTime < m_fTrackTime) ++m_nNextEvent;
  // An ended entry runs again from here and will raise Complete again; IsComplete stays true from
  // the first time.
  m_bEnded = false;
}

TrackEntry* AnimationState::SetAnimation(int nTrack, std::string_view strName, bool bLoop) {
  if (nTrack != 0 || !m_pData) return nullptr;
  const Animation* pAnimation = m_pData->FindAnimation(strName);
  if (!pAnimation) return nullptr;
  // The old entry is destroyed here, before Start is raised, so pointers to it must not be kept.
  // Setting the name already playing restarts it from 0.
  m_pCurrent = std::make_unique<TrackEntry>(pAnimation, bLoop);
  TrackEntry* pEntry = m_pCurrent.get();
  Start.Invoke(pEntry);
  // A listener may have replaced the entry meanwhile.
  return m_pCurrent.get();
}

TrackEntry* AnimationState::GetCurrent(int nTrack) const { return nTrack == 0 ? m_pCurrent.get() : nullptr; }

// Raises no callback. When a listener calls it during Update, the step stops there.
void AnimationState::ClearTrack(int nTrack) {
  if (nTrack == 0) m_pCurrent.reset();
}

void AnimationState::Update(float fDelta) {
  TrackEntry* pEntry = m_pCurrent.get();
  if (!pEntry || pEntry->m_bEnded) return;
  float fRemaining = fDelta * m_fTimeScale;
  if (!(fRemaining >= 0)) return;  // negative or NaN steps do not run animations backwards
  const std::vector<stAnimationEvent>& listEvents = pEntry->m_pAnimation->Events();
  const float fDuration = pEntry->Duration();
  // Bounded so a huge step over a very short looping animation cannot stall the frame.
  for (int nLoop = 0; nLoop < 1000; ++nLoop) {
    // One pass covers the time up to the target or the end, whichever is first. With duration 1.0,
    // track time 0.8 and a step of 0.5, the target is 1.3: events up to 1.0 fire, then Complete,
    // and a looping entry spends the remaining 0.3 from the start, firing an event at exactly 0.3
    // too.
    const float fTarget = pEntry->m_fTrackTime + fRemaining;
    const bool bReachesEnd = fTarget >= fDuration;
    const float fUntil = bReachesEnd ? fDuration : fTarget;
    while (pEntry->m_nNextEvent < listEvents.size() && listEvents[pEntry->m_nNextEvent].m_fTime <= fUntil) {
      // The index moves on before the callback, so a listener that calls SetTrackTime does not
      // have its new index stepped past. TrackTime still reads as it was at the start of the pass.
      const stAnimationEvent& event = listEvents[pEntry->m_nNextEvent++];
      Event.Invoke(pEntry, event.m_strName);
      if (m_pCurrent.get() != pEntry) return;  // a listener switched the animation
    }
    if (!bReachesEnd) {
      pEntry->m_fTrackTime = fTarget;
      return;
    }
    fRemaining = fTarget - fDuration;
    // Time and flag are set before Complete so that listeners see the finished entry.
    pEntry->m_fTrackTime = fDuration;
    pEntry->m_bComplete = true;
    Complete.Invoke(pEntry);
    if (m_pCurrent.get() != pEntry) return;
    if (!pEntry->m_bLoop) {
      // Without this mark a finished entry would raise Complete again on every frame.
      pEntry->m_bEnded = true;
      return;
    }
    pEntry->m_fTrackTime = 0;
    pEntry->m_nNextEvent = 0;
    // A zero duration uses up no time, so the leftover would never shrink and Complete would fire
    // on every pass. When a step lands exactly on the end, events at time 0 wait for the next
    // Update.
    if (fDuration <= 0 || fRemaining <= 0) return;  // one loop per step for an empty animation
  }
}

// ---- Components ----

void SkeletonComponent::SetSkeletonData(std::shared_ptr<SkeletonData> pData) {
  m_pData = std::move(pData);
  // The callbacks belong to the state, so listeners have to subscribe again after the data
  // changes. The new state plays nothing until an animation is set.
  m_pState = m_pData ? std::make_unique<AnimationState>(m_pData) : nullptr;
  m_strSkin = (m_pData && !m_pData->Skins().empty()) ? m_pData->Skins().front() : std::string();
  // Rebuilding the list invalidates Slot pointers obtained earlier from FindSlot.
  m_listSlot.clear();
  if (!m_pData) return;
  for (const std::string& strSlot : m_pData->Slots())
    m_listSlot.emplace_back(strSlot, m_pData->SetupAttachment(strSlot));
}

Slot* SkeletonComponent::FindSlot(std::string_view strName) {
  for (Slot& slot : m_listSlot) {
    if (slot.Name() == strName) return &slot;
  }
  return nullptr;
}

bool SkeletonComponent::SetSkin(std::string_view strName) {
  if (!m_pData || !m_pData->HasSkin(strName)) return false;
  m_strSkin = std::string(strName);
  return true;
}

void SkeletonComponent::SetSlotsToSetupPose() {
  m_fAlpha = 1;
  for (Slot& slot : m_listSlot) slot.SetToSetupPose();
}

void SkeletonComponent::Advance(float fDelta) {
  if (m_pState) m_pState->Update(fDelta);
}

void SkeletonAnimation::SetAnimationName(std::string_view strName) {
  if (strName == m_strAnimationName) return;
  AnimationState* pState = GetAnimationState();
  if (!pState || !pState->Data()->FindAnimation(strName)) return;
  // Stored before the animation starts so that a Start listener reads the new name. The entry
  // copies the loop flag when it is made, so a later SetLoop leaves the playing entry as it is.
  m_strAnimationName = std::string(strName);
  pState->SetAnimation(0, strName, m_bLoop);
}

void SkeletonAnimation::Update() { Advance(engine::World().DeltaTime()); }

void SkeletonGraphic::Update() {
  Advance(m_bUnscaledTime ? engine::World().UnscaledDeltaTime() : engine::World().DeltaTime());
}

}  // namespace anim
