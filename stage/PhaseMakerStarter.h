#pragma once
// The start-up of the phase editing tool's scene: makes the managers the tool edits with, fills
// the AI table, waits until every manager has loaded its tables, then marks the tool as running.
// The game never places it, so nothing of the game sees these flags set.

#include "core/CacheObject.h"
#include "platform/engine/Object.h"

class PhaseMakerStarter : public CacheObject {
 public:
  // The battlefield's bands and the spawn trigger line, set in the tool scene.
  engine::Handle<engine::Transform> m_FlyTransform;
  engine::Handle<engine::Transform> m_TopTransform;
  engine::Handle<engine::Transform> m_CenterTransform;
  engine::Handle<engine::Transform> m_BottomTransform;
  engine::Handle<engine::Transform> m_SpawnTriggerTransform;

  engine::Transform* FLY_TRANSFORM() const { return m_FlyTransform.Get(); }
  engine::Transform* TOP_TRANSFORM() const { return m_TopTransform.Get(); }
  engine::Transform* CENTER_TRANSFORM() const { return m_CenterTransform.Get(); }
  engine::Transform* BOTTOM_TRANSFORM() const { return m_BottomTransform.Get(); }
  engine::Transform* SPAWN_TRIGGER_TRANSFORM() const { return m_SpawnTriggerTransform.Get(); }

  // The tool's own flags, apart from the combat test scene's.
  static bool TOOL_START();
  static bool INIT_DATA();

  engine::Routine _Start();

 protected:
  void Start() override { StartRoutine(_Start()); }
  void OnApplicationQuit() override;
};
