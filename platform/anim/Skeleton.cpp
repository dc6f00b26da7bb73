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

bool ReadTime(const json::NodePtr& node, float& fOut) {
  if (!node) {
    fOut = 0;
    return true;
  }
  if (!node->IsNumber()) return false;
  const double dValue = node->AsDouble();
  if (!std::isfinite(dValue) || dValue < 0 || dValue > 1e9) return false;
  fOut = static_cast<float>(dValue);
  return true;
}

}  // namespace

Animation::Animation(std::string strName, float fDuration, std::vector<stAnimationEvent> listEvents)
    : m_strName(std::move(strName)), m_fDuration(fDuration), m_listEvents(std::move(listEvents)) {
  std::stable_sort(m_listEvents.begin(), m_listEvents.end(),
                   [](const stAnimationEvent& a, const stAnimationEvent& b) { return a.m_fTime < b.m_fTime; });
}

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
  return pData;
}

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
  std::shared_ptr<SkeletonData> pData = SkeletonData::Parse(pText->m_strText, &strError);
  if (!pData) engine::Log("Skeleton data " + std::string(strAsset) + " of bundle " + bundle.Name() + ": " + strError);
  return pData;
}

// ---- Track entry and state ----

void TrackEntry::SetTrackTime(float fTime) {
  m_fTrackTime = std::clamp(fTime, 0.f, Duration());
  m_nNextEvent = 0;
  const auto& listEvents = m_pAnimation->Events();
  // Events at exactly the new time have not fired yet: a rewind to 0 replays the first ones.
  while (m_nNextEvent < listEvents.size() && listEvents[m_nNextEvent].m_fTime < m_fTrackTime) ++m_nNextEvent;
  m_bEnded = false;
}

TrackEntry* AnimationState::SetAnimation(int nTrack, std::string_view strName, bool bLoop) {
  if (nTrack != 0 || !m_pData) return nullptr;
  const Animation* pAnimation = m_pData->FindAnimation(strName);
  if (!pAnimation) return nullptr;
  m_pCurrent = std::make_unique<TrackEntry>(pAnimation, bLoop);
  TrackEntry* pEntry = m_pCurrent.get();
  Start.Invoke(pEntry);
  // A listener may have replaced the entry meanwhile.
  return m_pCurrent.get();
}

TrackEntry* AnimationState::GetCurrent(int nTrack) const { return nTrack == 0 ? m_pCurrent.get() : nullptr; }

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
    const float fTarget = pEntry->m_fTrackTime + fRemaining;
    const bool bReachesEnd = fTarget >= fDuration;
    const float fUntil = bReachesEnd ? fDuration : fTarget;
    while (pEntry->m_nNextEvent < listEvents.size() && listEvents[pEntry->m_nNextEvent].m_fTime <= fUntil) {
      const stAnimationEvent& event = listEvents[pEntry->m_nNextEvent++];
      Event.Invoke(pEntry, event.m_strName);
      if (m_pCurrent.get() != pEntry) return;  // a listener switched the animation
    }
    if (!bReachesEnd) {
      pEntry->m_fTrackTime = fTarget;
      return;
    }
    fRemaining = fTarget - fDuration;
    pEntry->m_fTrackTime = fDuration;
    pEntry->m_bComplete = true;
    Complete.Invoke(pEntry);
    if (m_pCurrent.get() != pEntry) return;
    if (!pEntry->m_bLoop) {
      pEntry->m_bEnded = true;
      return;
    }
    pEntry->m_fTrackTime = 0;
    pEntry->m_nNextEvent = 0;
    if (fDuration <= 0 || fRemaining <= 0) return;  // one loop per step for an empty animation
  }
}

// ---- Components ----

void SkeletonComponent::SetSkeletonData(std::shared_ptr<SkeletonData> pData) {
  m_pData = std::move(pData);
  m_pState = m_pData ? std::make_unique<AnimationState>(m_pData) : nullptr;
  m_strSkin = (m_pData && !m_pData->Skins().empty()) ? m_pData->Skins().front() : std::string();
}

bool SkeletonComponent::SetSkin(std::string_view strName) {
  if (!m_pData || !m_pData->HasSkin(strName)) return false;
  m_strSkin = std::string(strName);
  return true;
}

void SkeletonComponent::SetSlotsToSetupPose() { m_fAlpha = 1; }

void SkeletonComponent::Advance(float fDelta) {
  if (m_pState) m_pState->Update(fDelta);
}

void SkeletonAnimation::SetAnimationName(std::string_view strName) {
  if (strName == m_strAnimationName) return;
  AnimationState* pState = GetAnimationState();
  if (!pState || !pState->Data()->FindAnimation(strName)) return;
  m_strAnimationName = std::string(strName);
  pState->SetAnimation(0, strName, m_bLoop);
}

void SkeletonAnimation::Update() { Advance(engine::World().DeltaTime()); }

void SkeletonGraphic::Update() {
  Advance(m_bUnscaledTime ? engine::World().UnscaledDeltaTime() : engine::World().DeltaTime());
}

}  // namespace anim
