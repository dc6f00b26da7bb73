#pragma once
// The dark mage's mana gauge: it fills while the dark mage waits, lets its party buff be cast only
// when full, and drains while the buff lasts; the buff ends when the gauge is empty. Capacity, fill
// and drain are derived stats of the player's dark mage (0 without one).

#include <cstdint>
#include <string>

#include "core/ManagerBase.h"
#include "data/CalcStatType.h"

class GameCharacter;
enum class eItemStorageType : int32_t;

enum class eDarkSpellStatus : int32_t { CHARGE = 0, USE = 1 };

class DarkSpellManager : public BaseManager<DarkSpellManager> {
 public:
  // Starts the per-frame gauge routine.
  void InitData() override;

  // The player's dark mage, looked up again once the cached one is gone or destroyed.
  GameCharacter* DARK_MAGE_CHARACTER();
  double CURRENT_DARKSPELL() const { return m_CurrentDarkSpell; }
  bool ENABLE_RPS() const { return m_bEnableRPS; }
  void ENABLE_RPS(bool bEnable) { m_bEnableRPS = bEnable; }
  bool TOOL_MODE() const { return m_bToolMode; }
  void TOOL_MODE(bool bToolMode) { m_bToolMode = bToolMode; }
  eDarkSpellStatus DARKSPELL_STATUS() const { return m_DarkSpellStatus; }

  double DARKSPELL_MAX();
  double DARKSPELL_RPS();
  double DARKSPELL_CONSUME();
  double GetSimulationDarkSpellMax(eItemStorageType eStorageType);
  double GetSimulationDarkSpellRPS(eItemStorageType eStorageType);
  double GetSimulationDarkSpellConsume(eItemStorageType eStorageType);

  // Starts casting when the gauge is full and not casting; counts one use of the skill in the
  // run's play data. False when refused.
  bool UseDarkSpell(const std::string& strSkillKey);
  void EndDarkSpell();
  void InitDarkSpell();
  void IncreaseDarkSpell(double dAmount);
  void DecreaseDarkSpell(double dAmount);

  // One frame of the gauge, by the smoothed frame time in game seconds.
  void UpdateDarkSpell(double dDeltaTime);

 private:
  engine::Routine _Update();
  double _CalcValue(eCalcStatType eType);
  double _CalcSimulationValue(eCalcStatType eType, eItemStorageType eStorageType);

  GameCharacter* m_DarkMageCharacter = nullptr;
  double m_CurrentDarkSpell = 0;
  bool m_bEnableRPS = false;
  bool m_bToolMode = false;
  eDarkSpellStatus m_DarkSpellStatus = eDarkSpellStatus::CHARGE;
};
