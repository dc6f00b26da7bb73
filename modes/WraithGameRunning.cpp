/*
 * Runs one tower floor by overriding the campaign run's hooks for start, hero set-up and end. The
 * stage record's current stage picks the floor row, which names the featured hero and a buff
 * sheet. _MakeCharacterRefresh hangs that sheet on the hero as a skill table under kStageSkill,
 * and CharacterBuffRelease takes off the table under the same key. Next records the result, asks
 * for the result screen, ends the game and then releases the buff.
 */
#include "modes/WraithGameRunning.h"

#include <memory>
#include <string>

#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/StatSheetTable.h"
#include "modes/WraithTowerTemplateManager.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/StageInstanceData.h"
#include "stage/StageManager.h"

namespace {

// The featured hero's key and the buff sheet of the run's floor; no sheet without a floor row or
// with a sheet key the table lacks.
struct stFloorBuff {
  std::string m_strFeatured;
  const BaseStatSheet* m_pSheet = nullptr;
};

stFloorBuff FloorBuff(const StageInstanceData* pRecord) {
  stFloorBuff buff;
  // Without a stage record the lookup falls back to floor 1, so the buff is that floor's.
  const int32_t nFloor = pRecord ? pRecord->CURRENT_STAGE() : 1;
  const WraithTowerTemplateData* pRow = WraithTowerTemplateManager::Instance()->GetWraithTowerTemplateData(nFloor);
  if (!pRow) return buff;
  buff.m_strFeatured = pRow->CHARACTER_TKEY;
  buff.m_pSheet = StatSheetTable::HasInstance() ? StatSheetTable::Instance()->GetStatSheet(pRow->BUFF) : nullptr;
  return buff;
}

// The live character of a placed observer, when it has a stat table.
GameCharacter* BuffTarget(Observer_Component* pObserver) {
  GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
  return pCharacter && pCharacter->CHARACTER_FACTOR().CHAR_FACTOR_TABLE() ? pCharacter : nullptr;
}

bool IsFeatured(const GameCharacter& character, const stFloorBuff& buff) {
  const CharacterTemplateData* pTemplate = character.CHARACTER_TEMPLATE();
  return pTemplate && pTemplate->KEY() == buff.m_strFeatured;
}

}  // namespace

void WraithGameRunning::InitGame() {
  m_bMimicCheck = false;
  m_bBoneMimicCheck = false;
  m_bEventCheck = false;
  m_bJumpCheck = false;
  m_listTransitionData.push_back(stTransitionData{0, false});
  // The queued entry and this flag are in place before the routine starts, so its first step
  // already finds them.
  bUpdateTransition = true;
  m_TransitionRoutine = VornaGlobal::StartRoutine(_UpdateTransition());
}

int32_t WraithGameRunning::GetTeamType() const {
  const StageTemplateData* pStage = STAGE_TEMPLATE_DATA();
  return pStage ? pStage->TEAM_INSTANCE_TYPE() : 0;
}

void WraithGameRunning::_MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter) {
  const stFloorBuff buff = FloorBuff(STAGE_INSTANCE_DATA());
  for (Observer_Component* pObserver : listMakeCharacter) {
    GameCharacter* pCharacter = BuffTarget(pObserver);
    if (!pCharacter) continue;
    // With a sheet, the featured hero gets the buff table and other heroes lose whatever stood
    // under kStageSkill. Without a sheet neither branch runs and the tables stay as they are; the
    // level rule below still applies.
    if (buff.m_pSheet && IsFeatured(*pCharacter, buff)) {
      auto pTable = std::make_shared<FactorTable>();
      pTable->AddSheet(kStageSkill, buff.m_pSheet);
      pTable->InitData();
      pCharacter->CHARACTER_FACTOR().AddSkillFactorTable(kStageSkill, pTable);
    } else if (buff.m_pSheet) {
      pCharacter->CHARACTER_FACTOR().RemoveSkillFactorTable(kStageSkill);
    }
    // Enhance and rank stay the owned hero's; only the level is the tower's.
    pCharacter->FORCE_LEVEL_ONE(true);
    // Comes after the table and the level are set, so the refresh sees both.
    pCharacter->Refresh(0);
  }
}

// Looks the floor row up again instead of remembering who was buffed, so it relies on the stage
// record still showing the floor the heroes were set up for.
void WraithGameRunning::CharacterBuffRelease(const std::vector<Observer_Component*>& listObserver) {
  if (RUNNING_TYPE() != eGameRunningType::WRAITH_RUNNING) return;
  const stFloorBuff buff = FloorBuff(STAGE_INSTANCE_DATA());
  if (!buff.m_pSheet) return;
  for (Observer_Component* pObserver : listObserver) {
    GameCharacter* pCharacter = BuffTarget(pObserver);
    if (pCharacter && IsFeatured(*pCharacter, buff)) pCharacter->CHARACTER_FACTOR().RemoveSkillFactorTable(kStageSkill);
  }
}

void WraithGameRunning::Next(bool bComplete, int32_t nClearStage, float fDelayTime, const json::NodePtr& dicResult) {
  (void)fDelayTime;
  (void)dicResult;
  m_ClearStageNumber = nClearStage;
  m_bClear = bComplete;
  if (UIManager::HasInstance()) {
    const StageTemplateData* pStage = STAGE_TEMPLATE_DATA();
    UIManager::Instance()->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Wraith_Tower_Result,
        [pStage, bComplete, nClearStage](eUIType, eUIType, engine::GameObject* pMade) {
          // The links are fetched when the screen is made, not when it is asked for, and the
          // binding is skipped if either is absent. pStage is captured as a plain pointer, so the
          // template must still be alive then.
          IGameManagerLinks* pLinks = GameManagerLinks::Get();
          if (pMade && pLinks) pLinks->BindWraithTowerResult(*pMade, pStage, bComplete, nClearStage);
        },
        false);
  }
  GAME_END(true);
  std::vector<Observer_Component*> listPlaced;
  // Collects only the entries that still test as set, as the plain pointers CharacterBuffRelease
  // takes.
  for (const auto& hero : m_listCameraCheckObserver) {
    if (hero) listPlaced.push_back(hero.Get());
  }
  CharacterBuffRelease(listPlaced);
}

void RegisterWraithGameRunning() {
  GameManager::Instance()->RegisterGameRunningSource(
      eGameRunningType::WRAITH_RUNNING,
      [](BaseInstanceData*) -> std::unique_ptr<BaseGameRunning> { return std::make_unique<WraithGameRunning>(); });
}
