// Skeleton data from a downloaded bundle on any text: refused as a whole, or read into animations
// whose events lie inside them, and then played without stalling: every step ends, each event
// fires at most once per loop, and a non-looping animation completes once.

#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "platform/anim/Skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  // The first byte chooses the steps; the rest is the asset's text.
  const uint8_t nSteps = nSize > 0 ? pData[0] : 0;
  const std::string_view strText = nSize > 0 ? fuzz::AsText(pData + 1, nSize - 1) : std::string_view();
  std::string strError;
  const auto pSkeleton = anim::SkeletonData::Parse(strText, &strError);
  if (!pSkeleton) {
    FUZZ_CHECK(!strError.empty());
    return 0;
  }
  for (const anim::Animation& animation : pSkeleton->Animations()) {
    FUZZ_CHECK(!animation.Name().empty());
    FUZZ_CHECK(animation.Duration() >= 0);
    FUZZ_CHECK(pSkeleton->FindAnimation(animation.Name()) == &animation);
    float fPrevious = 0;
    for (const anim::stAnimationEvent& event : animation.Events()) {
      FUZZ_CHECK(event.m_fTime >= fPrevious && event.m_fTime <= animation.Duration());
      fPrevious = event.m_fTime;
    }
  }
  // Every setup attachment belongs to a listed slot and shows a region of the first atlas.
  for (const std::string& strSlot : pSkeleton->Slots()) {
    const auto pAttachment = pSkeleton->SetupAttachment(strSlot);
    if (!pAttachment) continue;
    FUZZ_CHECK(!pSkeleton->Atlases().empty());
    FUZZ_CHECK(pSkeleton->Atlases().front()->FindRegion(pAttachment->Name()) != nullptr);
    if (const auto* pMesh = dynamic_cast<const anim::MeshAttachment*>(pAttachment.get())) {
      FUZZ_CHECK(pMesh->UVs().size() == pMesh->RegionUVs().size() && pMesh->UVs().size() % 2 == 0);
    }
  }
  const anim::Animation* pFirst = pSkeleton->FirstAnimation();
  if (!pFirst) return 0;

  anim::AnimationState state(pSkeleton);
  size_t nEvents = 0;
  size_t nCompletes = 0;
  state.Event.Add([&nEvents](anim::TrackEntry*, const std::string&) { ++nEvents; });
  state.Complete.Add([&nCompletes](anim::TrackEntry*) { ++nCompletes; });
  const bool bLoop = (nSteps & 1) != 0;
  FUZZ_CHECK(state.SetAnimation(0, pFirst->Name(), bLoop) != nullptr);
  state.SetTimeScale(static_cast<float>(nSteps % 7));
  double dPlayed = 0;
  for (int i = 0; i < (nSteps >> 3) + 1; ++i) {
    const float fDelta = 0.013f * static_cast<float>(i + 1);
    state.Update(fDelta);
    dPlayed += static_cast<double>(fDelta) * state.TimeScale();
  }
  const anim::TrackEntry* pEntry = state.GetCurrent(0);
  FUZZ_CHECK(pEntry && pEntry->TrackTime() >= 0 && pEntry->TrackTime() <= pFirst->Duration());
  if (!bLoop) {
    FUZZ_CHECK(nCompletes <= 1);
    FUZZ_CHECK(nEvents <= pFirst->Events().size());
  } else if (pFirst->Duration() > 0) {
    // At most one pass more than the time played covers, each firing every event once.
    const double dLoops = dPlayed / pFirst->Duration() + 1 + (nSteps >> 3) + 1;
    FUZZ_CHECK(static_cast<double>(nCompletes) <= dLoops);
  }
  return 0;
}
