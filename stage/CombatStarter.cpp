/*
 * Gives each team character its anchor point and starts the stand-alone combat scene. The start
 * routine spreads over frames while manager data loads, and ends by raising a tool flag that lives
 * in this file and is shared through TOOL_START.
 */
#include "stage/CombatStarter.h"

#include "battle/AI_Factory.h"
#include "battle/BoardManager.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/ObserverManager.h"
#include "battle/SkillManager.h"
#include "core/PoolManager.h"
#include "core/ui/UIManager.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/UserManager.h"
#include "platform/engine/Engine.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

bool s_bToolStart = false;
// The flag outlives any one CombatStarter, so the hook, like OnApplicationQuit, puts it back to
// false.
const engine::ResetHook s_resetToolStart([] { s_bToolStart = false; });

}  // namespace

// TARGET_POSITION belongs to no character, so no type leads to it here.
engine::Transform* PositionEvent::GetPosition(eCharacterType charType) const {
  switch (charType) {
    case eCharacterType::DARK_MAGE:
      return DARK_MAGE_POSITION();
    case eCharacterType::RACHEL:
      return TOP_CENTER_POSITION();
    case eCharacterType::RAUL:
      return TOP_LEFT_POSITION();
    case eCharacterType::HARACE:
      return TOP_RIGHT_POSITION();
    case eCharacterType::EMILY:
      return BOTTOM_LEFT_POSITION();
    case eCharacterType::JULIA:
      return BOTTOM_RIGHT_POSITION();
    case eCharacterType::PET_BABY_PHOENIX:
      return PET_POSITION();
    default:
      return nullptr;
  }
}

bool CombatStarter::TOOL_START() { return s_bToolStart; }
void CombatStarter::TOOL_START(bool bStart) { s_bToolStart = bStart; }

engine::Routine CombatStarter::_Start() {
  // The returned pointers are unused: the calls matter because Instance makes a manager that does
  // not exist yet, and the wait below is for their data.
  ObserverManager::Instance();
  CharacterManager::Instance();
  ItemTemplateManager::Instance();
  StageManager::Instance();
  SkillManager::Instance();
  PoolManager::Instance();
  UIManager::Instance();
  UserManager::Instance();
  StatSheetTable::Instance();
  ClientNetworkManager::Instance();
  BoardManager::Instance();
  UIManager::Instance();
  GameManager::Instance();
  AI_Factory::InitDelegate();
  while (!ManagerController::IsInitDataComplete()) co_await engine::NextFrame{};
  // Raised after the wait, so this routine reports the tool start once no manager has a load
  // pending.
  TOOL_START(true);
  // The test scene's gauge regains and drains, and stays full for the tool's casts.
  DarkSpellManager* pDarkSpell = DarkSpellManager::Instance();
  pDarkSpell->ENABLE_RPS(true);
  pDarkSpell->TOOL_MODE(true);
}
