/*
 * Runs a gauge that alternates between charging and draining. A routine calls UpdateDarkSpell once
 * a frame; UseDarkSpell switches a full gauge to USE, and the update that brings it to 0 switches
 * it back to CHARGE. Capacity and rates are read from the dark mage's stat table at each use
 * rather than stored, so a stat change takes effect at the next read.
 */
#include "battle/DarkSpellManager.h"

#include <algorithm>

#include "battle/BattleHost.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "data/ItemTypes.h"
#include "platform/engine/Engine.h"

void DarkSpellManager::InitData() { StartRoutine(_Update()); }

engine::Routine DarkSpellManager::_Update() {
  while (true) {
    UpdateDarkSpell(engine::World().SmoothDeltaTime());
    co_await engine::NextFrame{};
  }
}

void DarkSpellManager::UpdateDarkSpell(double dDeltaTime) {
  // The switch holds the whole gauge: while it is off nothing charges, and a running cast neither
  // drains nor ends.
  if (!m_bEnableRPS) return;
  if (m_DarkSpellStatus == eDarkSpellStatus::USE) {
    // Rates are per second: a drain of 20 over a 0.05 second frame takes 1, so a gauge of 100
    // lasts about 5 seconds.
    DecreaseDarkSpell(DARKSPELL_CONSUME() * dDeltaTime);
    // Clamped at 0, so every cast ends, also one with no drain at all.
    if (m_CurrentDarkSpell == 0) EndDarkSpell();
  } else if (m_bToolMode) {
    // Tool mode refills at once, so the next cast is ready one update after the last one ended.
    m_CurrentDarkSpell = DARKSPELL_MAX();
  } else {
    IncreaseDarkSpell(DARKSPELL_RPS() * dDeltaTime);
  }
}

GameCharacter* DarkSpellManager::DARK_MAGE_CHARACTER() {
  CharacterManager* pManager = CharacterManager::Instance();
  // The manager is asked about the cached pointer before it is dereferenced, since the character
  // may already be gone; the order of these tests matters.
  if (!m_DarkMageCharacter || !pManager->HasCharacter(m_DarkMageCharacter) ||
      m_DarkMageCharacter->DESTROY_CHARACTER()) {
    m_DarkMageCharacter = pManager->GetDarkMageCharacter(eTeamType::TEAM_1);
  }
  return m_DarkMageCharacter;
}

double DarkSpellManager::_CalcValue(eCalcStatType eType) {
  GameCharacter* pDarkMage = DARK_MAGE_CHARACTER();
  return pDarkMage ? pDarkMage->CHARACTER_FACTOR().GetCalcFactorData(eType, true) : 0;
}

double DarkSpellManager::_CalcSimulationValue(eCalcStatType eType, eItemStorageType eStorageType) {
  GameCharacter* pDarkMage = DARK_MAGE_CHARACTER();
  return pDarkMage ? pDarkMage->CHARACTER_FACTOR().GetCalcSimulationFactorData(eType, eStorageType, true) : 0;
}

double DarkSpellManager::DARKSPELL_MAX() { return _CalcValue(eCalcStatType::DARKSPELL_MAX); }
double DarkSpellManager::DARKSPELL_RPS() { return _CalcValue(eCalcStatType::DARKSPELL_RPS); }
double DarkSpellManager::DARKSPELL_CONSUME() { return _CalcValue(eCalcStatType::DARKSPELL_CONSUME); }

double DarkSpellManager::GetSimulationDarkSpellMax(eItemStorageType eStorageType) {
  return _CalcSimulationValue(eCalcStatType::DARKSPELL_MAX, eStorageType);
}
double DarkSpellManager::GetSimulationDarkSpellRPS(eItemStorageType eStorageType) {
  return _CalcSimulationValue(eCalcStatType::DARKSPELL_RPS, eStorageType);
}
double DarkSpellManager::GetSimulationDarkSpellConsume(eItemStorageType eStorageType) {
  return _CalcSimulationValue(eCalcStatType::DARKSPELL_CONSUME, eStorageType);
}

bool DarkSpellManager::UseDarkSpell(const std::string& strSkillKey) {
  // Full means at or above the current maximum. IncreaseDarkSpell clamps to exactly that value (98
  // + 5 with a maximum of 100 gives 100), so the comparison can be met.
  if (m_DarkSpellStatus == eDarkSpellStatus::USE || m_CurrentDarkSpell < DARKSPELL_MAX()) return false;
  m_DarkSpellStatus = eDarkSpellStatus::USE;
  // An empty key still starts the cast but records no use.
  if (!strSkillKey.empty()) battle_host::AddSkillUse(strSkillKey);
  return true;
}

void DarkSpellManager::EndDarkSpell() {
  m_CurrentDarkSpell = 0;
  m_DarkSpellStatus = eDarkSpellStatus::CHARGE;
}

// Fills the gauge without changing the status, so a cast in progress goes on from full.
void DarkSpellManager::InitDarkSpell() { m_CurrentDarkSpell = DARKSPELL_MAX(); }

void DarkSpellManager::IncreaseDarkSpell(double dAmount) {
  m_CurrentDarkSpell = std::min(m_CurrentDarkSpell + dAmount, DARKSPELL_MAX());
}

void DarkSpellManager::DecreaseDarkSpell(double dAmount) {
  m_CurrentDarkSpell = m_CurrentDarkSpell - dAmount;
  // Stores an exact 0, which UpdateDarkSpell relies on when it compares with ==.
  if (m_CurrentDarkSpell <= 0) m_CurrentDarkSpell = 0;
}
