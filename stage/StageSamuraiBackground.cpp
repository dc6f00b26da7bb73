// The campaign's side of the samurai's stage-skill backdrop.

#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "stage/GameRunning.h"

namespace {

constexpr const char* kSamuraiStageSkill = "DSMR_S_1";

// A team samurai on the field owning its stage skill; an active skill ahead of it that is not
// owned leaves the answer at no.
bool TeamSamuraiOwnsStageSkill(int32_t nTeamType) {
  const UserData* pUser = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const auto* pTeams = pUser ? pUser->GetManager<TeamInstanceManager>() : nullptr;
  const auto* pCharacters = pUser ? pUser->GetManager<CharacterInstanceManager>() : nullptr;
  const TeamInstanceData* pTeam = pTeams ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(nTeamType)) : nullptr;
  // A break anywhere in the chain from user to team to field counts as not owned, so
  // SetSamuraiBackground then changes nothing.
  if (!pTeam || !pCharacters || !CharacterManager::HasInstance()) return false;
  for (const int64_t lMember : pTeam->LIST_CHARACTER()) {
    const CharacterInstanceData* pRecord = pCharacters->GetCharacter(lMember);
    const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
    if (!pTemplate || pTemplate->CHARACTER_TYPE() != eCharacterType::DARK_SAMURAI) continue;
    GameCharacter* pSamurai = CharacterManager::Instance()->GetGameCharacter(pRecord);
    if (!pSamurai) continue;
    for (const GameCharacterSkillData& skill : pSamurai->LIST_ACTIVE_SKILL()) {
      // This ends the search of the whole team, not just of this samurai: with an owned first
      // skill, a second without instance data and the stage skill third, the answer is no at the
      // second.
      if (!skill.m_SkillInstanceData) return false;
      if (skill.m_SkillInstanceData->SKILL_DATA_KEY() == kSamuraiStageSkill) return true;
    }
  }
  return false;
}

}  // namespace

void NormalGameRunning::ShowSamuraiBackground() {
  // Shown means both objects exist; with just one of them a new build still starts. The run flag
  // covers the time while a build is waiting, so two calls in a row start one routine.
  const bool bShown = m_SamuraiBackground.BACKGROUND && m_SamuraiBackground.MOON;
  if (bShown || m_bBackgroundRun) return;
  // Set before the routine starts, because the routine clears it at its end. Set afterwards, it
  // could stay true after a build that finished at once and block later ones.
  m_bBackgroundRun = true;
  m_SamuraiBackgroundRoutine = VornaGlobal::StartRoutine(_MakeSamuraiBackground());
}

engine::Routine NormalGameRunning::_MakeSamuraiBackground() {
  CameraController* pCamera = CameraController::Instance();
  co_await SamuraiSkillBackground::Show(pCamera ? pCamera->BACKGROUND_ACTOR_TRANSFORM() : nullptr,
                                        &m_SamuraiBackground);
  m_bBackgroundRun = false;
}

void NormalGameRunning::HideSamuraiBackground() {
  GameObjectPoolManager* pPool = GameObjectPoolManager::HasInstance() ? GameObjectPoolManager::Instance() : nullptr;
  // Both handles are emptied even when there is no pool to take the objects back, so the next show
  // builds a new pair.
  for (auto* pObject : {&m_SamuraiBackground.BACKGROUND, &m_SamuraiBackground.MOON}) {
    if (*pObject && pPool) pPool->ReleasePoolData(pObject->Get());
    pObject->Reset();
  }
  m_SamuraiBackground.SHOWN = false;
}

void NormalGameRunning::SetSamuraiBackground(bool bEnabled) {
  if (!TeamSamuraiOwnsStageSkill(GetTeamType())) return;
  // The flag runs opposite to the backdrop: true takes it away, false brings it up.
  if (bEnabled) {
    HideSamuraiBackground();
  } else {
    ShowSamuraiBackground();
  }
}
