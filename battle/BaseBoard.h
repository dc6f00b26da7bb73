#pragma once
// The floating widgets over battle characters: HP bars, damage and critical numbers, misses. Each
// follows its character's "Board" bone: every step its world point is projected through the
// battlefield's camera and the board layer's camera.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/BaseObject.h"
#include "core/CacheObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

namespace render {
class Camera;
}
namespace ui {
class Scrollbar;
class Image;
class Label;
}  // namespace ui
class GameCharacter;

enum class eBoardType : int32_t {
  BOARD_NONE = 0,
  BOARD_SELF_HP = 1,
  BOARD_ENEMY_HP = 2,
  BOARD_SELF_DAMAGE = 3,
  BOARD_ENEMY_DAMAGE = 4,
  BOARD_SELF_CRITICAL = 5,
  BOARD_ENEMY_CRITICAL = 6,
  BOARD_MISS = 7,
};

class BaseBoard : public CacheObject {
 public:
  // Seconds; 0 lives until cleared.
  float m_DestroyTime = 0;
  // Follows the bone every step; false stays on the world point where it first appeared.
  bool m_AttachBoard = true;
  std::string m_AttachBoneName;
  BaseBoard();

  // Resets everything a pooled board carried (also what DestroyData does here).
  void InitData() override;
  virtual void DestroyData() { InitData(); }
  virtual eBoardType BOARD_TYPE() const { return eBoardType::BOARD_NONE; }
  virtual void SetData(const std::string& strKey, const ObjectArgs& args);
  // One fixed step: ages the board and moves it over its bone when cameras and bone are there.
  virtual void UpdateBoard();
  // The lifetime has passed (strictly).
  bool CheckDestroyTime() const { return m_DestroyTime != 0 && m_DestroyTime < m_ElapsedTime; }

  bool ARENA_BOARD() const { return m_bArenaBoard; }
  void ARENA_BOARD(bool bArena) { m_bArenaBoard = bArena; }
  const std::string& CUSTOM_BONE_NAME() const { return m_CustomBoneName; }
  // A bone tried before the attach bone; the bone is looked up again.
  void CUSTOM_BONE_NAME(std::string strName);
  engine::Transform* ATTACK_BONE();
  void OBSERVER_COMPONENT(BaseObject* pObserver) { m_Observer = pObserver; }
  BaseObject* OBSERVER_COMPONENT() const { return m_Observer.Get(); }
  render::Camera* UI_CAMERA() const { return m_UICamera.Get(); }
  void UI_CAMERA(render::Camera* pCamera);
  // The battlefield's camera (the arena's for an arena board), kept once found.
  render::Camera* WORLD_CAMERA();
  float ELAPSED_TIME() const { return m_ElapsedTime; }
  engine::Vector3 POSITION() const { return m_Position; }

 protected:
  std::string m_CustomBoneName;
  bool m_bRefreshBone = false;
  engine::Handle<BaseObject> m_Observer;
  engine::Handle<render::Camera> m_UICamera;
  engine::Handle<render::Camera> m_WorldCamera;
  engine::Handle<engine::Transform> m_BoardTransform;
  engine::Vector3 m_Position;
  float m_ElapsedTime = 0;
  bool m_bArenaBoard = false;
};

class HPBoard : public BaseBoard {
 public:
  explicit HPBoard(eBoardType eType = eBoardType::BOARD_SELF_HP) : m_BoardType(eType) {}

  engine::Handle<ui::Scrollbar> m_hpScroll;
  // Shown only below full HP.
  std::vector<engine::Handle<ui::Image>> m_arrImage;

  eBoardType BOARD_TYPE() const override { return m_BoardType; }
  // "HP" [GameCharacter*]: follows that character's HP.
  void SetData(const std::string& strKey, const ObjectArgs& args) override;
  void DestroyData() override;
  void _RefreshBoard();
  GameCharacter* SELF_CHARACTER() const { return m_SelfCharacter; }

 private:
  void _StopListening();
  eBoardType m_BoardType;
  GameCharacter* m_SelfCharacter = nullptr;
};

class DamageBoard : public BaseBoard {
 public:
  explicit DamageBoard(eBoardType eType = eBoardType::BOARD_SELF_DAMAGE) : m_BoardType(eType) {}

  engine::Handle<ui::Label> m_DamageLabel;

  eBoardType BOARD_TYPE() const override { return m_BoardType; }
  // "DAMAGE" [double]: the label shows the number.
  void SetData(const std::string& strKey, const ObjectArgs& args) override;

 private:
  eBoardType m_BoardType;
};

class MissBoard : public BaseBoard {
 public:
  eBoardType BOARD_TYPE() const override { return eBoardType::BOARD_MISS; }
};

// The seven board templates of the normal board layer, in the order self HP, enemy HP, self
// damage, self critical, enemy damage, enemy critical, miss. It owns them.
class BoardData : public CacheObject {
 public:
  static constexpr size_t kTemplateCount = 7;

  void SetTemplate(eBoardType eType, std::unique_ptr<engine::Prefab> pTemplate);
  // Null for BOARD_NONE, a type outside the table or a missing template.
  engine::Prefab* GetTemplate(eBoardType eType) const;
  engine::Prefab* SELF_HP_BOARD() const { return GetTemplate(eBoardType::BOARD_SELF_HP); }
  engine::Prefab* ENEMY_HP_BOARD() const { return GetTemplate(eBoardType::BOARD_ENEMY_HP); }
  engine::Prefab* SELF_DAMAGE_BOARD() const { return GetTemplate(eBoardType::BOARD_SELF_DAMAGE); }
  engine::Prefab* SELF_CRITICAL_BOARD() const { return GetTemplate(eBoardType::BOARD_SELF_CRITICAL); }
  engine::Prefab* ENEMY_DAMAGE_BOARD() const { return GetTemplate(eBoardType::BOARD_ENEMY_DAMAGE); }
  engine::Prefab* ENEMY_CRITICAL_BOARD() const { return GetTemplate(eBoardType::BOARD_ENEMY_CRITICAL); }
  engine::Prefab* MISS_BOARD() const { return GetTemplate(eBoardType::BOARD_MISS); }

 private:
  static int _Slot(eBoardType eType);
  std::array<std::unique_ptr<engine::Prefab>, kTemplateCount> m_arrTemplate;
};
