/*
 * The start routine touches the managers, fills the AI table, then yields frame by frame until
 * their data is complete. Only then does it raise two file-local flags, read through the static
 * getters, and the global RUN_TOOL.
 */
#include "stage/PhaseMakerStarter.h"

#include "battle/AI_Factory.h"
#include "battle/BoardManager.h"
#include "battle/CharacterManager.h"
#include "battle/ObserverManager.h"
#include "battle/SkillManager.h"
#include "core/PoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/UserManager.h"
#include "platform/engine/Engine.h"
#include "server/ClientNetworkManager.h"
#include "stage/BackgroundTemplateManager.h"
#include "stage/GameManager.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageManager.h"

namespace {

bool s_bToolStart = false;
bool s_bInitData = false;
// The hook lowers RUN_TOOL along with the two local flags, so a reset leaves none of the three
// raised.
const engine::ResetHook s_resetFlags([] {
  s_bToolStart = false;
  s_bInitData = false;
  VornaGlobal::RUN_TOOL = false;
});

}  // namespace

bool PhaseMakerStarter::TOOL_START() { return s_bToolStart; }
bool PhaseMakerStarter::INIT_DATA() { return s_bInitData; }

engine::Routine PhaseMakerStarter::_Start() {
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
  PhaseTemplateManager::Instance();
  BackgroundTemplateManager::Instance();
  AI_Factory::InitDelegate();
  while (!ManagerController::IsInitDataComplete()) co_await engine::NextFrame{};
  // No co_await stands between these assignments, so code run on later frames sees the flags
  // change together, with loading already done.
  s_bToolStart = true;
  s_bInitData = true;
  VornaGlobal::RUN_TOOL = true;
}

void PhaseMakerStarter::OnApplicationQuit() {
  s_bToolStart = false;
  s_bInitData = false;
}
