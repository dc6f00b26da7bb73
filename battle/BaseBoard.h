#pragma once
// The floating boards over battle characters: the HP bars, the damage and critical numbers and
// the miss text. The board manager takes them from its pools, keeps each character's list, moves
// them over their bone at every fixed step and takes them back when their time is over.

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/CacheObject.h"
#include "core/VornaGlobal.h"
#include "platform/engine/Object.h"

class GameCharacter;
class BaseObject;
namespace ui {
class Label;
}

enum class eBoardType : int32_t {
  NONE = 0,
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
  using ObjectArgs = std::vector<std::any>;

  // Runs when the manager hands the board out.
  void InitData() override {}
  // Runs before the board goes back to its pool.
  virtual void DestroyData() {}
  virtual eBoardType BOARD_TYPE() const { return eBoardType::NONE; }
  virtual void SetData(std::string_view /*strKey*/, const ObjectArgs& /*args*/) {}
  // Each fixed step: follows the bone of the character's hub.
  virtual void UpdateBoard();

  // The bone the board follows, looked up again at the next update.
  const std::string& CUSTOM_BONE_NAME() const { return m_strBoneName; }
  void CUSTOM_BONE_NAME(std::string strBone) {
    m_strBoneName = std::move(strBone);
    m_pBone = nullptr;
  }
  // Seconds of game time the board stays; 0 keeps it until it is cleared.
  float DESTROY_TIME() const { return m_fDestroyTime; }
  void DESTROY_TIME(float fSeconds) { m_fDestroyTime = fSeconds; }
  double END_TIME() const { return m_dEndTime; }
  void END_TIME(double dTime) { m_dEndTime = dTime; }
  GameCharacter* CHARACTER() const { return m_pCharacter; }
  void CHARACTER(GameCharacter* pCharacter, BaseObject* pObserver);

 protected:
  std::string m_strBoneName = VornaGlobal::BOARD_BONE;
  GameCharacter* m_pCharacter = nullptr;
  engine::Handle<BaseObject> m_observer;
  engine::Transform* m_pBone = nullptr;
  float m_fDestroyTime = 0;
  double m_dEndTime = 0;
};

// One class for the damage and critical numbers of both sides.
class DamageBoard : public BaseBoard {
 public:
  explicit DamageBoard(eBoardType eType = eBoardType::BOARD_SELF_DAMAGE) : m_BoardType(eType) {}
  eBoardType BOARD_TYPE() const override { return m_BoardType; }
  // "DAMAGE" [double]: the label shows the damage as a big-number text without decimals.
  void SetData(std::string_view strKey, const ObjectArgs& args) override;
  const std::string& DAMAGE_TEXT() const { return m_strDamageText; }

 private:
  eBoardType m_BoardType;
  std::string m_strDamageText;
};

class MissBoard : public BaseBoard {
 public:
  eBoardType BOARD_TYPE() const override { return eBoardType::BOARD_MISS; }
};

// The HP bar of a character: it reads the character's HP fraction at every update.
class HPBoard : public BaseBoard {
 public:
  explicit HPBoard(eBoardType eType = eBoardType::BOARD_SELF_HP) : m_BoardType(eType) {}
  eBoardType BOARD_TYPE() const override { return m_BoardType; }
  // "HP" [GameCharacter*]: the character whose HP the bar shows.
  void SetData(std::string_view strKey, const ObjectArgs& args) override;
  void DestroyData() override { m_pShown = nullptr; }
  void UpdateBoard() override;
  GameCharacter* SHOWN_CHARACTER() const { return m_pShown; }
  double FILL() const { return m_dFill; }
  bool ARENA() const { return m_bArena; }
  void ARENA(bool bArena) { m_bArena = bArena; }

 private:
  eBoardType m_BoardType;
  GameCharacter* m_pShown = nullptr;
  double m_dFill = 1;
  bool m_bArena = false;
};
