#pragma once
// The battlefield's lanes: one anchor point per lane and the lane's drawing order, so that
// characters lower on the screen are drawn in front. Runs place every character through it and
// skill effects take their order from it.

#include "battle/PhaseAreaType.h"
#include "core/CacheObject.h"
#include "platform/engine/Object.h"

class GameCharacter;

class SpawnArea : public CacheObject {
 public:
  static constexpr int kEffectOrderStep = 10;

  // bArena: this is the arena's second battlefield (it registers as ArenaInstance).
  explicit SpawnArea(bool bArena = false) : m_bArena(bArena) {}

  engine::Handle<engine::Transform> m_FlyAreaTransform;
  engine::Handle<engine::Transform> m_PetFlyAreaTransform;
  engine::Handle<engine::Transform> m_TopAreaTransform;
  engine::Handle<engine::Transform> m_CenterAreaTransform;
  engine::Handle<engine::Transform> m_BottomAreaTransform;
  engine::Handle<engine::Transform> m_BetweenTopCenterAreaTransform;
  engine::Handle<engine::Transform> m_BetweenCenterBottomAreaTransform;
  engine::Handle<engine::Transform> m_PetBottomAreaTransform;

  // Null while no such battlefield is loaded.
  static SpawnArea* Instance();
  static SpawnArea* ArenaInstance();

  bool ARENA() const { return m_bArena; }
  int LAYER_ID() const { return m_nLayerID; }

  // Null for a lane outside the table (or one whose anchor is gone).
  engine::Transform* GetAreaTransform(ePhaseAreaType areaType) const;
  // 0 for a lane outside the table.
  static int GetAreaSortingOrder(ePhaseAreaType areaType);
  static int GetEffectAreaSortingOrder(ePhaseAreaType areaType, bool bBackOrder);
  // Every active renderer under the node goes onto the character layer just behind or in front of
  // the lane.
  void SetEffectLayer(engine::Transform* pTargetTransform, ePhaseAreaType phaseAreaType, bool bBackOrder) const;
  // The same without a battlefield at hand (the layer is looked up by name).
  static void SetEffectLayerOf(engine::Transform* pTargetTransform, ePhaseAreaType phaseAreaType, bool bBackOrder);
  // The same in the lane the character stands in now.
  void SetEffectLayer(engine::Transform* pTargetTransform, const GameCharacter* pCharacter, bool bBackOrder) const;
  // Places a character at fPosX in a lane: with bAttachArea under the lane's anchor (local
  // coordinates become lane coordinates). Its renderers are re-ordered for the lane when the lane
  // changed or bSetSortingLayer asks for it; nOffset separates characters of one lane.
  void Set(GameCharacter* pCharacter, ePhaseAreaType areaType, float fPosX, bool bAttachArea, bool bSetSortingLayer,
           int nOffset) const;

  // The order a renderer of order nOrder gets in a lane of order nLaneOrder: a character's parts
  // below 100 are compressed five to one under the lane, the rest stack above it.
  static int LaneOrder(int nOrder, int nLaneOrder, int nOffset);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool m_bArena = false;
  int m_nLayerID = 0;
};
