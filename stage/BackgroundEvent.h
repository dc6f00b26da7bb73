#pragma once
// The two components of a background: the tile root (BackgroundEvent), which knows its parallax
// layers and how wide it is, and the parallax layer (BackgroundMoveEvent), which follows the
// battle camera at a fraction of its speed after every frame's updates.

#include <vector>

#include "core/RegisteredInterface.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

namespace render {
class Camera;
}

class BackgroundEvent : public engine::Component {
 public:
  // The object whose sprite decides whether the tile is still in view.
  engine::GameObject* CULLING_CHECK_OBJECT() const { return m_CullingCheckObject.Get(); }
  void CULLING_CHECK_OBJECT(engine::GameObject* pObject) { m_CullingCheckObject = pObject; }
  // Templates of the parallax layers that belong to this background.
  const std::vector<engine::Prefab*>& ARR_PREFAB_BACK_GROUND() const { return m_arrPrefabBackground; }
  void AddPrefabBackground(engine::Prefab* pPrefab) {
    if (pPrefab) m_arrPrefabBackground.push_back(pPrefab);
  }
  // The tile's width in world units: the culling sprite's width times the culling object's world
  // scale, measured once. 0 (and measured again next time) without a sprite to measure, so the
  // next tile then lands on this one.
  float GAP();

 private:
  std::vector<engine::Prefab*> m_arrPrefabBackground;
  engine::Handle<engine::GameObject> m_CullingCheckObject;
  float m_Gap = -1;
};

// Where the battle camera is; the battle camera registers itself. Without one, layers stay put.
class IBattleCameraPosition {
 public:
  virtual ~IBattleCameraPosition() = default;
  virtual bool GetBattleCameraPosition(engine::Vector3& vPosition) const = 0;
  // The arena battlefield's camera; false while there is none.
  virtual bool GetArenaCameraPosition(engine::Vector3& vPosition) const {
    (void)vPosition;
    return false;
  }
};

class BackgroundMoveEvent : public engine::Component {
 public:
  using BattleCamera = RegisteredInterface<IBattleCameraPosition>;

  static constexpr float kDefaultMoveOffsetPer = 0.9f;

  // The layer moves only while this is set.
  bool UPDATE_MOVE_EVENT() const { return m_bUpdate; }
  void UPDATE_MOVE_EVENT(bool bUpdate) { m_bUpdate = bUpdate; }
  // The layer follows the arena camera instead of the battle camera.
  bool ARENA_CAMERA() const { return m_bArenaCamera; }
  void ARENA_CAMERA(bool bArena) { m_bArenaCamera = bArena; }
  float MOVE_OFFSET_PER() const { return m_MoveOffsetPer; }
  void MOVE_OFFSET_PER(float fPer) { m_MoveOffsetPer = fPer; }

  // From now on the layer moves relative to where it and the camera are.
  void Reset();

 protected:
  void LateUpdate() override;

 private:
  float m_MoveOffsetPer = kDefaultMoveOffsetPer;
  bool _CameraPosition(engine::Vector3& vPosition) const;

  bool m_bUpdate = false;
  bool m_bArenaCamera = false;
  engine::Vector3 m_BackPosition;
  engine::Vector3 m_cameraPrevPosition;
};

// The tiles of a background, first to last: once the first has left the camera's view (its
// culling sprite enlarged 1.5 times), it moves behind the last. Nothing without a camera.
void RecycleBackgroundTile(std::vector<engine::Handle<engine::GameObject>>& listTile, const render::Camera* pCamera);

// A running mode's background from the object pool: nTiles tiles of the template, the first at fX
// and each next one its GAP further on, and the first tile's moving pieces at fX, joining the lists.
void LayBackground(engine::Prefab& tile, float fX, int nTiles,
                   std::vector<engine::Handle<engine::GameObject>>& listTile,
                   std::vector<engine::Handle<engine::GameObject>>& listLayer);
// Every tile and moving piece goes back to the object pool; both lists are emptied.
void ReleaseBackground(std::vector<engine::Handle<engine::GameObject>>& listTile,
                       std::vector<engine::Handle<engine::GameObject>>& listLayer);
// The moving pieces start again from their places and move.
void StartBackgroundLayers(const std::vector<engine::Handle<engine::GameObject>>& listLayer);
