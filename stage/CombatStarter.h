#pragma once
// Fixed anchor points of a battle layout (the team's and the monsters'), and the start-up of the
// stand-alone combat test scene.

#include "core/CacheObject.h"
#include "data/CharacterTypes.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class PositionEvent : public CacheObject {
 public:
  engine::Handle<engine::Transform> m_DarkMagePosition;
  engine::Handle<engine::Transform> m_PetPosition;
  engine::Handle<engine::Transform> m_TopCenterPosition;
  engine::Handle<engine::Transform> m_TopLeftPosition;
  engine::Handle<engine::Transform> m_TopRightPosition;
  engine::Handle<engine::Transform> m_BottomLeftPosition;
  engine::Handle<engine::Transform> m_BottomRightPosition;
  engine::Handle<engine::Transform> m_TargetPosition;

  engine::Transform* DARK_MAGE_POSITION() const { return m_DarkMagePosition.Get(); }
  engine::Transform* PET_POSITION() const { return m_PetPosition.Get(); }
  engine::Transform* TOP_CENTER_POSITION() const { return m_TopCenterPosition.Get(); }
  engine::Transform* TOP_LEFT_POSITION() const { return m_TopLeftPosition.Get(); }
  engine::Transform* TOP_RIGHT_POSITION() const { return m_TopRightPosition.Get(); }
  engine::Transform* BOTTOM_LEFT_POSITION() const { return m_BottomLeftPosition.Get(); }
  engine::Transform* BOTTOM_RIGHT_POSITION() const { return m_BottomRightPosition.Get(); }
  engine::Transform* TARGET_POSITION() const { return m_TargetPosition.Get(); }

  // The point of the character's place in the team layout; null for any other character.
  engine::Transform* GetPosition(eCharacterType charType) const;
};

class MonPositionEvent : public CacheObject {
 public:
  engine::Handle<engine::Transform> m_TopCenterPosition;
  engine::Handle<engine::Transform> m_TopLeftPosition;
  engine::Handle<engine::Transform> m_TopRightPosition;
  engine::Handle<engine::Transform> m_BottomLeftPosition;
  engine::Handle<engine::Transform> m_BottomRightPosition;

  engine::Transform* TOP_CENTER_POSITION() const { return m_TopCenterPosition.Get(); }
  engine::Transform* TOP_LEFT_POSITION() const { return m_TopLeftPosition.Get(); }
  engine::Transform* TOP_RIGHT_POSITION() const { return m_TopRightPosition.Get(); }
  engine::Transform* BOTTOM_LEFT_POSITION() const { return m_BottomLeftPosition.Get(); }
  engine::Transform* BOTTOM_RIGHT_POSITION() const { return m_BottomRightPosition.Get(); }
};

// Makes the battle's managers in their order, fills the AI table, waits until no manager has a
// load pending, then marks the tool start and puts the dark spell's gauge in tool mode.
class CombatStarter : public CacheObject {
 public:
  engine::Vector3 m_ShortSelf;
  engine::Vector3 m_LongSelf;
  engine::Vector3 m_ShortEnemy;
  engine::Vector3 m_LongEnemy;
  engine::Handle<engine::GameObject> m_SelfObject;
  engine::Handle<engine::GameObject> m_EnemyObject;

  engine::Vector3 SHORT_SELF() const { return m_ShortSelf; }
  engine::Vector3 LONG_SELF() const { return m_LongSelf; }
  engine::Vector3 SHORT_ENEMY() const { return m_ShortEnemy; }
  engine::Vector3 LONG_ENEMY() const { return m_LongEnemy; }
  engine::GameObject* SELF_OBJECT() const { return m_SelfObject.Get(); }
  engine::GameObject* ENEMY_OBJECT() const { return m_EnemyObject.Get(); }

  static bool TOOL_START();
  static void TOOL_START(bool bStart);

  engine::Routine _Start();

 protected:
  void Start() override { StartRoutine(_Start()); }
  void OnApplicationQuit() override { TOOL_START(false); }
};
