/*
 * Keeps a battlefield's characters and effects in lanes and derives every drawing order from one
 * fixed number per lane. Awake registers the component as the main or the arena battlefield and
 * looks up the layer id, so it has to run before Set or the member SetEffectLayer functions stamp
 * that id on renderers. Set moves a character and passes its renderers through LaneOrder, which
 * keeps its parts stacked. The effect functions instead flatten all active renderers under a node
 * to a single order beside the lane.
 */
#include "battle/SpawnArea.h"

#include <algorithm>
#include <vector>

#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderers.h"

namespace {

constexpr const char* kCharacterLayer = "Character";

engine::Handle<SpawnArea> s_Instance;
engine::Handle<SpawnArea> s_ArenaInstance;
const engine::ResetHook s_resetInstances([] {
  s_Instance.Reset();
  s_ArenaInstance.Reset();
});

// A null node gives an empty list. Inactive objects and disabled renderers are left out, so they
// keep the layer and order they already had.
std::vector<render::Renderer*> ActiveRenderers(const engine::Transform* pNode) {
  std::vector<render::Renderer*> listRenderer;
  if (pNode) pNode->GetGameObject()->GetComponentsInChildren(listRenderer, false);
  std::erase_if(listRenderer, [](const render::Renderer* p) { return !p->Enabled(); });
  return listRenderer;
}

void ApplyOrder(const engine::Transform* pTarget, int nLayerID, int nOrder) {
  if (!pTarget) return;
  for (render::Renderer* pRenderer : ActiveRenderers(pTarget)) {
    pRenderer->SetSortingLayerID(nLayerID);
    pRenderer->SetSortingOrder(nOrder);
  }
}

}  // namespace

SpawnArea* SpawnArea::Instance() { return s_Instance.Get(); }
SpawnArea* SpawnArea::ArenaInstance() { return s_ArenaInstance.Get(); }

void SpawnArea::Awake() {
  (m_bArena ? s_ArenaInstance : s_Instance) = this;
  m_nLayerID = render::SortingLayer::NameToID(kCharacterLayer);
}

void SpawnArea::OnDestroy() {
  // Each handle is compared first, so a battlefield that a newer one has already replaced does not
  // unregister its successor.
  if (s_Instance.Get() == this) s_Instance.Reset();
  if (s_ArenaInstance.Get() == this) s_ArenaInstance.Reset();
}

engine::Transform* SpawnArea::GetAreaTransform(ePhaseAreaType areaType) const {
  switch (areaType) {
    case ePhaseAreaType::FLY_AREA:
      return m_FlyAreaTransform.Get();
    case ePhaseAreaType::PET_FLY_AREA:
      return m_PetFlyAreaTransform.Get();
    case ePhaseAreaType::TOP_AREA:
      return m_TopAreaTransform.Get();
    case ePhaseAreaType::CENTER_AREA:
      return m_CenterAreaTransform.Get();
    case ePhaseAreaType::BOTTOM_AREA:
      return m_BottomAreaTransform.Get();
    case ePhaseAreaType::BETWEEN_TOP_CENTER_AREA:
      return m_BetweenTopCenterAreaTransform.Get();
    case ePhaseAreaType::BETWEEN_CENTER_BOTTOM_AREA:
      return m_BetweenCenterBottomAreaTransform.Get();
    case ePhaseAreaType::PET_BOTTOM_AREA:
      return m_PetBottomAreaTransform.Get();
  }
  return nullptr;
}

// From TOP_AREA to BOTTOM_AREA the five lanes step by 100, which leaves room between neighbours
// for a character's parts, offsets and effects.
int SpawnArea::GetAreaSortingOrder(ePhaseAreaType areaType) {
  switch (areaType) {
    case ePhaseAreaType::FLY_AREA:
      return 30;
    case ePhaseAreaType::PET_FLY_AREA:
      return 41;
    case ePhaseAreaType::TOP_AREA:
      return 50;
    case ePhaseAreaType::CENTER_AREA:
      return 250;
    case ePhaseAreaType::BOTTOM_AREA:
      return 450;
    case ePhaseAreaType::BETWEEN_TOP_CENTER_AREA:
      return 150;
    case ePhaseAreaType::BETWEEN_CENTER_BOTTOM_AREA:
      return 350;
    case ePhaseAreaType::PET_BOTTOM_AREA:
      return 500;
  }
  return 0;
}

// For CENTER_AREA at 250 this gives 240 behind and 260 in front.
int SpawnArea::GetEffectAreaSortingOrder(ePhaseAreaType areaType, bool bBackOrder) {
  return GetAreaSortingOrder(areaType) + (bBackOrder ? -kEffectOrderStep : kEffectOrderStep);
}

void SpawnArea::SetEffectLayer(engine::Transform* pTargetTransform, ePhaseAreaType phaseAreaType,
                               bool bBackOrder) const {
  ApplyOrder(pTargetTransform, m_nLayerID, GetEffectAreaSortingOrder(phaseAreaType, bBackOrder));
}

void SpawnArea::SetEffectLayerOf(engine::Transform* pTargetTransform, ePhaseAreaType phaseAreaType, bool bBackOrder) {
  ApplyOrder(pTargetTransform, render::SortingLayer::NameToID(kCharacterLayer),
             GetEffectAreaSortingOrder(phaseAreaType, bBackOrder));
}

void SpawnArea::SetEffectLayer(engine::Transform* pTargetTransform, const GameCharacter* pCharacter,
                               bool bBackOrder) const {
  if (!pCharacter) return;
  SetEffectLayer(pTargetTransform, static_cast<ePhaseAreaType>(pCharacter->PHASE_AREA_TYPE()), bBackOrder);
}

int SpawnArea::LaneOrder(int nOrder, int nLaneOrder, int nOffset) {
  // In lane 250 with offset 0, part order 50 becomes 250 - 50 / 5 = 240. The division drops
  // remainders, so 96 to 99 all land on 250. The clamp keeps low lanes from going negative.
  if (nOrder < 100) return std::max(0, nLaneOrder + nOffset - (100 - nOrder) / 5);
  // Order 100 lands exactly on the lane and 120 in lane 250 becomes 270, so upper parts keep their
  // full spacing.
  return nOrder + nOffset + nLaneOrder - 100;
}

void SpawnArea::Set(GameCharacter* pCharacter, ePhaseAreaType areaType, float fPosX, bool bAttachArea,
                    bool bSetSortingLayer, int nOffset) const {
  if (!pCharacter) return;
  engine::Transform* pNode = pCharacter->SelfTransform();
  if (!pNode) return;
  // Read before the next line overwrites it; the test further down needs the old lane.
  const int32_t nOldArea = pCharacter->PHASE_AREA_TYPE();
  pCharacter->PHASE_AREA_TYPE(static_cast<int32_t>(areaType));
  // The parent has to change before the position is written, because fPosX is local to the parent.
  if (bAttachArea) pNode->SetParent(GetAreaTransform(areaType), false);
  pNode->SetLocalPosition({fPosX, 0, 0});
  if (nOldArea == static_cast<int32_t>(areaType) && !bSetSortingLayer) return;

  const int nLaneOrder = GetAreaSortingOrder(areaType);
  int nLastOrder = 0;
  for (render::Renderer* pRenderer : ActiveRenderers(pNode)) {
    pRenderer->SetSortingLayerID(m_nLayerID);
    nLastOrder = LaneOrder(pRenderer->SortingOrder(), nLaneOrder, nOffset);
    pRenderer->SetSortingOrder(nLastOrder);
  }
  // The aura takes the order of the last renderer visited, not the highest one, and 0 when the
  // character has no active renderer.
  if (auto* pObserver = pNode->GetGameObject()->GetComponent<Observer_Component>()) {
    pObserver->SortingOrderAura(nLastOrder);
  }
}
