/*
 * Casts a warp that ends several campaign stages at once, doing all its work inside InitSkill. The
 * range of the draw is summed from the skill, its owner, the owner's dependency skills and the
 * team; _Jump then runs once per drawn stage, tallying that stage's monsters and sending its stage
 * end. Answers arrive in OnReceivedStageEnd, which compares the account level with the one _Jump
 * noted. The warps of a cast share one kill tally, which goes out after the last warp and is
 * emptied by ClearSkill.
 */
#include "stage/GodGJumpSkill.h"

#include <cmath>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/FactorTable.h"
#include "data/StatType.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/GamePlayData.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

// Each bound is taken to the nearest whole number, halves to even, before it is added.
int32_t Whole(double dValue) { return static_cast<int32_t>(std::nearbyint(dValue)); }

int32_t AccountLevel() {
  const UserData* pUser = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pUser ? pUser->GetAccountLevel() : 0;
}

int64_t ServerTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

json::NodePtr RewardList(const json::NodePtr& dicBody) {
  if (!dicBody || !dicBody->IsObject()) return nullptr;
  json::NodePtr value = dicBody->Get(GetPacketBodyTypeName(ePacketBodyType::ARRAY_DATA_1));
  return value && value->IsArray() ? value : nullptr;
}

}  // namespace

void RegisterGodGJumpSkill() { SkillObjectRegistry::Register<GodGJumpSkill>(SkillManager::GOD_G_JUMP_SKILL); }

void GodGJumpSkill::InitSkill() {
  BaseSkill::InitSkill();
  int32_t nMin = 0;
  int32_t nMax = 0;
  // Rounding happens per source, not on the sum: two sources of 1.4 give 1 + 1 = 2, while their
  // sum of 2.8 would round to 3.
  auto add = [&nMin, &nMax](double dMin, double dMax) {
    nMin += Whole(dMin);
    nMax += Whole(dMax);
  };
  if (m_pSkillData && m_pSkillTemplate) {
    if (const FactorTable* pOwn = m_pSkillData->GetFactorTable(m_pSkillTemplate->KEY())) {
      add(pOwn->GetFactorData(eStatType::CONTENT_WARP_MIN), pOwn->GetFactorData(eStatType::CONTENT_WARP_MAX));
    }
  }
  if (m_pOwner) {
    const CharacterFactorTable& table = m_pOwner->CHARACTER_FACTOR();
    add(table.GetCharacterFactorData(eStatType::CONTENT_WARP_MIN),
        table.GetCharacterFactorData(eStatType::CONTENT_WARP_MAX));
    for (const GameCharacterSkillData& dependency : m_pOwner->LIST_DEPENDENCY_SKILL()) {
      if (!dependency.m_SkillInstanceData || dependency.IsDependencyStartSkill()) continue;
      for (const auto& [strKey, pTable] : dependency.DIC_TEMPLATE_FACTOR_TABLE()) {
        if (pTable)
          add(pTable->GetFactorData(eStatType::CONTENT_WARP_MIN), pTable->GetFactorData(eStatType::CONTENT_WARP_MAX));
      }
    }
  }
  if (const FactorTable* pTeam = CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1)) {
    add(pTeam->GetFactorData(eStatType::CONTENT_WARP_MIN), pTeam->GetFactorData(eStatType::CONTENT_WARP_MAX));
  }
  // Drawn even when the bounds are crossed: the draw then gives the lower bound.
  m_nJumpStage = VornaGlobal::IntRandom(nMin, nMax + 1);
  // A draw of 0 is handled apart because it cannot divide. A draw of 3 gives 10,000,000 / 3 =
  // 3,333,333, doubled to 6,666,666: the remainder is dropped before the doubling.
  m_lSplitJumpTime = m_nJumpStage == 0 ? kJumpTicks * 2 : (kJumpTicks / m_nJumpStage) * 2;
  m_lJumpStartTicks = ServerTicks();
  if (IGameManagerLinks* pLinks = GameManagerLinks::Get()) pLinks->RunWarpEffect();
  // _Jump lowers this counter before it can return early, so the loop ends even when there is no
  // stage to send.
  m_nLeftStage = m_nJumpStage;
  while (m_nLeftStage > 0) _Jump();
  GamePlayData playData;
  for (const auto& [strKey, nCount] : m_dicMonsterKillCount) playData.AddKillMonster(strKey, nCount);
  if (!playData.IsEmpty()) ClientNetworkManager::Instance()->SendPlayData(playData.ToDictionary(), {});
}

// InitSkill has already sent everything, so the first update can end the skill.
void GodGJumpSkill::UpdateSkill() { END(true); }

void GodGJumpSkill::_Jump() {
  m_lJumpStartTicks = ServerTicks();
  --m_nLeftStage;
  const StageTemplateData* pStage = StageManager::Instance()->GetNormalStage();
  const UserData* pUser = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const StageInstanceManager* pStages = pUser ? pUser->GetManager<StageInstanceManager>() : nullptr;
  const StageInstanceData* pRecord = pStages ? pStages->GetStageInstanceData(pStage) : nullptr;
  if (pStage && pRecord) {
    const PhaseTemplateData* pPhase =
        PhaseTemplateManager::Instance()->GetStagePhaseTemplate(pStage->SPAWN_KEY(), pRecord->CURRENT_STAGE());
    const ObserverManager* pObservers = ObserverManager::Instance();
    for (int32_t nPhase = 0; pPhase && nPhase < pPhase->GetPhaseCount(); ++nPhase) {
      for (const stPhaseInfo& info : pPhase->GetPhase(nPhase)->LIST_PHASE_INFO) {
        stCharacterPrefabData entry;
        // The lookup only decides whether the monster counts; the entry it fills is not used. A
        // key listed three times in the phases adds three kills.
        if (!pObservers->GetPrefabData(info.PREFAB_KEY, entry)) continue;
        if (int32_t* pCount = m_dicMonsterKillCount.Find(info.PREFAB_KEY)) {
          ++*pCount;
        } else {
          m_dicMonsterKillCount.Add(info.PREFAB_KEY, 1);
        }
      }
    }
  }
  if (!pStage) return;
  // Noted before sending, because the level may have risen by the time OnReceivedStageEnd runs and
  // it needs the earlier one to compare with.
  m_nNotedAccountLevel = AccountLevel();
  ClientNetworkManager::Instance()->SendStageEnd(pStage->EPISODE_ID(), pStage->ACT_ID(),
                                                 OnPacketComplete::Bind(this, &GodGJumpSkill::OnReceivedStageEnd));
}

void GodGJumpSkill::OnReceivedStageEnd(ePacketMessageType /*eType*/, ePacketResult /*eResult*/,
                                       const json::NodePtr& dicBody) {
  const int32_t nLevel = AccountLevel();
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  if (pLinks) {
    // An event is reported on the answer that reaches the level: going from 4 to 5 reports 5, and
    // the next answer finds 5 already noted and reports nothing.
    if (m_nNotedAccountLevel <= 4 && nLevel == 5) pLinks->ReportAccountLevel(5);
    if (m_nNotedAccountLevel <= 9 && nLevel == 10) pLinks->ReportAccountLevel(10);
    pLinks->RefreshStageID();
  }
  m_nNotedAccountLevel = nLevel;
  GameManager* pGame = GameManager::Instance();
  pGame->IncreaseConditionValue();
  pGame->AddRewardView(RewardList(dicBody), false, true);
}

void GodGJumpSkill::ClearSkill() {
  // _Jump adds to whatever the tally holds, so counts left over from one cast would be sent again
  // with the next.
  m_dicMonsterKillCount.Clear();
  BaseSkill::ClearSkill();
}
