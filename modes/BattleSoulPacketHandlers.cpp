/*
 * Answers the battle-soul requests: starting or restarting a run, fighting its stages, healing
 * heroes, buying horns and re-rolling the opponent. In the handlers, Check reads the user and
 * fills a plan or refuses, and Apply then makes the changes from that plan without testing again.
 * The four requests that need an opponent also send a body to the community side; their
 * ApplyAnswer runs on its answer, finds the run anew from the request and stores the opponent. The
 * run's stage number picks the ladder row, which sets the opponent's level window and the rewards.
 */
#include "modes/BattleSoulPacketHandlers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/RewardPackageManager.h"
#include "growth/TeamInstanceManager.h"
#include "modes/BattleSoulInstanceManager.h"
#include "modes/BattleSoulTemplateManager.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"
#include "server/VirtualServerCommunity.h"
#include "social/ArenaInstanceData.h"

namespace {

using Body = ePacketBodyType;
using Msg = ePacketMessageType;
using StageList = BattleSoulTemplateManager::StageList;

// The ladder's episode and act, as the missions count a clear.
constexpr int32_t kBattleSoulEpisode = 4000;
constexpr int32_t kBattleSoulAct = 1;

BattleSoulInstanceManager* Runs(BaseDataBase& user) { return user.GetManager<BattleSoulInstanceManager>(); }

// Null both for a missing template and for a stage list key that names no ladder.
const StageList* LadderOf(const BattleSoulTemplateData* pTemplate) {
  return pTemplate ? BattleSoulTemplateManager::Instance()->GetBattleSoulStageTemplateData(
                         pTemplate->BATTLE_SOUL_STAGE_LIST_KEY())
                   : nullptr;
}

// A run whose template left the data file has no rules to follow, and is refused like no run.
ePacketResult CheckRun(const BattleSoulInstanceData* pRun) {
  return pRun && pRun->TEMPLATE_DATA() ? ePacketResult::SUCCESS : ePacketResult::INVALID_BATTLE_SOUL;
}

// The ladder row of a stage: 83 without a ladder, 84 for a stage it does not have.
ePacketResult CheckStage(const BattleSoulTemplateData* pTemplate, int64_t lStage,
                         const BattleSoulStageTemplateData*& pRow) {
  // Cleared first, so a refusal never leaves the caller with the row of an earlier call.
  pRow = nullptr;
  const StageList* pLadder = LadderOf(pTemplate);
  if (!pLadder) return ePacketResult::INVALID_BATTLE_SOUL;
  // Stages count from 1 and the list from 0. On a ladder of 10 rows, stage 1 reads index 0, stage
  // 10 reads index 9, and stage 11 is refused.
  if (lStage < 1 || lStage > static_cast<int64_t>(pLadder->size())) return ePacketResult::MAX_BATTLE_SOUL_STAGE;
  pRow = (*pLadder)[static_cast<size_t>(lStage - 1)].get();
  return ePacketResult::SUCCESS;
}

// Null when the user has no run manager or holds no run of that id; CheckRun turns both into a
// refusal.
BattleSoulInstanceData* RunOfRequest(const stPacketRequest& request) {
  const BattleSoulInstanceManager* pRuns = Runs(request.m_User);
  return pRuns ? pRuns->GetInstanceData(request.m_Data.GetLong(Body::LONG_DATA_1)) : nullptr;
}

// A user without an item manager counts as holding nothing, so only a cost of 0 or less can then
// be met.
double Held(const BaseDataBase& user, const std::string& strKey) {
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(strKey) : 0;
}

// A cost equal to the stock is payable.
ePacketResult CheckCost(const BaseDataBase& user, const std::string& strKey, double dCount) {
  // With 5 in stock, a cost of 5 passes and a cost of 6 is refused. A cost of 0 passes with an
  // empty stock, and Pay then takes nothing.
  return dCount > Held(user, strKey) ? ePacketResult::NOT_ENOUGH_ITEM : ePacketResult::SUCCESS;
}

// An empty key or a count of 0 or less means there is nothing to take, so such a cost leaves no
// item change behind.
void Pay(ServerGrants& grants, const std::string& strKey, double dCount, const std::string& strReason) {
  if (!strKey.empty() && dCount > 0) grants._DecreaseItemCount(strKey, dCount, strReason);
}

std::string TypeName(const stPacketRequest& request) { return GetPacketMessageTypeName(request.m_eType); }

// Opens the sections in the order listed. Handlers list sections they may leave unchanged too,
// such as the missions.
void EditSections(PacketChangeSet& changes, std::initializer_list<Body> listSection) {
  for (const Body eSection : listSection) changes.Edit(eSection);
}

// The run goes out with the answer, changed by this request.
BattleSoulInstanceData& TouchRun(PacketChangeSet& changes, BattleSoulInstanceData& run) {
  changes.Touch(Body::BATTLE_SOUL_UPDATE, run);
  return run;
}

// {"ID": the run's id as text, "MESSAGE": the asking type, "MIN", "MAX"}: the opponent window is
// the account level widened by the row, unclamped.
json::NodePtr EnemyRequestBody(const stPacketRequest& request, const BattleSoulInstanceData& run,
                               const BattleSoulStageTemplateData& row) {
  // For an account of level 50 and a row of 5 down and 3 up, the window is 45 to 53. At level 3
  // the same row gives a minimum of -2, which is sent as it is.
  const int64_t lLevel = request.m_User.GetAccountLevel();
  json::NodePtr body = json::Node::MakeObject();
  body->Set("ID", json::Node::MakeString(run.UNIQUE_ID_STRING()));
  body->Set("MESSAGE", json::Node::MakeInt(static_cast<int64_t>(request.m_eType)));
  body->Set("MIN", json::Node::MakeInt(lLevel - row.RELATIVE_DECREASE_LEVEL()));
  body->Set("MAX", json::Node::MakeInt(lLevel + row.RELATIVE_INCREASE_LEVEL()));
  return body;
}

// The run a request of the type asked an opponent for: the run of the default template for the
// plain request, of the request's key for a start, of the request's id otherwise.
BattleSoulInstanceData* AskingRun(const stPacketRequest& request) {
  BattleSoulInstanceManager* pRuns = Runs(request.m_User);
  if (!pRuns) return nullptr;
  switch (request.m_eType) {
    case Msg::GET_BATTLE_SOUL_ENEMY:
      return pRuns->GetInstanceData(BattleSoulTemplateManager::Instance()->GetDefaultTemplateData());
    case Msg::BATTLE_SOUL_INIT:
      // On a first start the run does not exist yet while Check looks here, and null is the sign
      // of that. By the time the answer comes, Apply has added the run, and the same key finds it.
      return pRuns->GetInstanceData(std::string_view(request.m_Data.GetString(Body::STRING_DATA_1)));
    default:
      return pRuns->GetInstanceData(request.m_Data.GetLong(Body::LONG_DATA_1));
  }
}

// An answer is this request's only when it echoes the asking type and the run it was sent for;
// anything else is answered as unreadable and applies nothing. A refusal applies nothing either,
// and reaches the screen with its own code, echo or not.
bool EchoesRequest(const stPacketRequest& request, const json::NodePtr& body) {
  // Letting a refusal through as a match is what keeps its own result code; a false here would
  // replace it with the unreadable answer.
  if (!IsPacketSuccess(VirtualServerCommunity::ResultOf(body))) return true;
  const json::Node* pMessage = body ? body->Find("MESSAGE") : nullptr;
  // The type sent as "MESSAGE" must come back as a number. This keeps an answer to a re-roll, for
  // example, from being applied as the answer to a clear of the same run.
  if (!pMessage || !pMessage->IsNumber() || pMessage->AsLong() != static_cast<int64_t>(request.m_eType)) return false;
  const json::Node* pID = body->Find("ID");
  // The id is sent as text but may come back as text or as a number, so both are accepted; any
  // other kind is no echo.
  if (!pID || !(pID->IsNumber() || pID->IsString())) return false;
  const BattleSoulInstanceData* pRun = AskingRun(request);
  // The run is looked up again now, so an answer for a run that has gone in the meantime does not
  // match.
  return pRun && VornaGlobal::GetLong(body, "ID") == pRun->UNIQUE_ID();
}

// The completions test the result for null and leave the run as it is when no opponent came.
json::NodePtr AnsweredEnemy(const json::NodePtr& body) { return VornaGlobal::GetObject(body, "ENEMY_INFO"); }

// The completions' answer: the records in their order, the opponent, and the result, 0 too.
void WriteEnemyAnswer(const stCommunityAnswer& answer, const json::NodePtr& dicEnemy, PacketChangeSet& changes) {
  // The opponent is written even when it is null, so the client's answer has the same shape with
  // and without one.
  VirtualServerBodyMaker::SetDictionaryData1(changes.EXTRA(), dicEnemy);
  // A result already in the answer's body is left to stand; it is added only when the body has
  // none.
  if (!answer.m_Body->Has(GetPacketBodyTypeName(Body::PACKET_RESULT)))
    VirtualServerBodyMaker::SetResult(changes.EXTRA(), answer.m_eResult);
}

// The keys a fight may report: the player's heroes, or the current opponent's characters and pet.
std::set<std::string> OwnKeys(const BaseDataBase& user) {
  // Stays empty without a character manager, and ReportedHP then drops every entry of the report.
  std::set<std::string> setKeys;
  if (const auto* pCharacters = user.GetManager<CharacterInstanceManager>()) {
    for (const CharacterInstanceData* pCharacter : pCharacters->GetDeathKnightList())
      setKeys.insert(pCharacter->TEMPLATE_KEY());
  }
  return setKeys;
}

// The opponent is held as a JSON profile, so each call parses it into a fresh object that belongs
// to the caller. Changes to that object do not reach the run.
std::unique_ptr<ArenaInstanceData> EnemyProfile(const BattleSoulInstanceData& run) {
  auto pProfile = std::make_unique<ArenaInstanceData>();
  (void)pProfile->Parse(run.DIC_LAST_ENEMY_INFO());
  return pProfile;
}

std::set<std::string> EnemyKeys(const BattleSoulInstanceData& run) {
  // Kept in a local for the whole function, because the loop and strPet below refer into the
  // profile.
  const std::unique_ptr<ArenaInstanceData> pProfile = EnemyProfile(run);
  std::set<std::string> setKeys;
  for (const auto& [strKey, pCharacter] : pProfile->DIC_ARENA_CHARACTER_DATA()) setKeys.insert(strKey);
  // The pet is held apart from the characters, so its key is added by itself; a profile without a
  // pet has an empty key, which must not become an allowed one.
  const std::string& strPet = pProfile->PET_DATA().CHAR_TEMPLATE_KEY();
  if (!strPet.empty()) setKeys.insert(strPet);
  return setKeys;
}

// Only characters count: an opponent with nothing but a pet, or a run whose first opponent has not
// arrived, gives false.
bool HasEnemyCharacter(const BattleSoulInstanceData& run) {
  return !EnemyProfile(run)->DIC_ARENA_CHARACTER_DATA().Empty();
}

// What the client reported, kept to the allowed keys and finite numbers, each held to [0, 1].
json::NodePtr ReportedHP(const json::NodePtr& dicReport, const std::set<std::string>& setAllowed) {
  json::NodePtr dicHP = json::Node::MakeObject();
  // A missing report gives an empty object rather than null, and merging that changes no entry.
  if (!dicReport || !dicReport->IsObject()) return dicHP;
  for (const auto& [strKey, value] : dicReport->Members()) {
    // Unknown keys are dropped rather than refused, so one stray entry does not cost the player
    // the rest of the report.
    if (!value || !value->IsNumber() || !setAllowed.contains(strKey)) continue;
    const double dValue = value->AsDouble();
    // The finite test has to come before the clamp, which cannot bring NaN into the range. A
    // reported 1.3 is kept as 1.0 and -0.2 as 0.0, which means dead.
    if (std::isfinite(dValue)) dicHP->Set(strKey, json::Node::MakeDouble(std::clamp(dValue, 0.0, 1.0)));
  }
  return dicHP;
}

// Dead heroes and members whose character is gone leave team 400.
void PruneTeam(PacketChangeSet& changes, const BattleSoulInstanceData& run) {
  // Reads the rest HP held by the run, so callers merge the fight's report first; otherwise heroes
  // who died in this fight would stay in the team.
  auto* pTeams = changes.Edit<TeamInstanceManager>(Body::TEAM_UPDATE);
  TeamInstanceData* pTeam =
      pTeams ? pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL) : nullptr;
  if (!pTeam) return;
  const auto* pCharacters = changes.USER().GetManager<CharacterInstanceManager>();
  // Members to remove are gathered first, because removing them inside the loop would change the
  // list being walked.
  std::vector<int64_t> listLeave;
  for (const int64_t lMember : pTeam->LIST_CHARACTER()) {
    const CharacterInstanceData* pCharacter = pCharacters ? pCharacters->GetCharacter(lMember) : nullptr;
    // A hero without an entry is at full HP, so a search that ends at end() must not count as
    // dead.
    const auto it = pCharacter ? run.DIC_REST_HP().find(pCharacter->TEMPLATE_KEY()) : run.DIC_REST_HP().end();
    // An entry of 0 sends the hero out; 0.4 or no entry keeps the hero in. A member id that leads
    // to no character goes as well.
    if (!pCharacter || (it != run.DIC_REST_HP().end() && it->second <= 0)) listLeave.push_back(lMember);
  }
  for (const int64_t lMember : listLeave) pTeam->RemoveCharacter(lMember);
}

// Draws the package nCount times and pays its item and tomb entries, each listed.
void PayPackage(ServerGrants& grants, BaseDataBase& user, const std::string& strPackage, int32_t nCount,
                const std::vector<std::string>& listHave, const json::NodePtr& arrReward) {
  // An empty key and a key without a package both pay nothing, so a row may leave its clear or
  // bonus package blank.
  ItemPackageTemplate* pPackage =
      strPackage.empty() ? nullptr : RewardPackageManager::Instance()->GetItemPackageTemplate(strPackage);
  if (!pPackage) return;
  for (const stItemPackageInstance& drawn :
       pPackage->GetPackageInstance(nCount, user.GetAccountLevel(), &listHave, 1)) {
    // Entries of other kinds are passed over: they are neither paid nor listed in arrReward.
    if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_ITEM) {
      grants._CalcItemPackage(drawn, arrReward, &listHave, true, false);
    } else if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
      grants._CalcTombPackage(drawn, arrReward, true, false);
    }
  }
}

// The body asking for an opponent for the run's current stage; 83/84 without a row for it.
ePacketResult AskForCurrentStage(const stPacketRequest& request, const BattleSoulInstanceData& run,
                                 json::NodePtr& body) {
  // The body is filled only on success; on a refusal the caller's body stays as it was.
  const BattleSoulStageTemplateData* pRow = nullptr;
  const ePacketResult eResult = CheckStage(run.TEMPLATE_DATA(), run.STAGE_NUMBER(), pRow);
  if (IsPacketSuccess(eResult)) body = EnemyRequestBody(request, run, *pRow);
  return eResult;
}

// What the two completions share: the echo check, and the run and the opponent of the answer.
struct stEnemyAnswer {
  [[nodiscard]] static bool MatchesAnswer(const stPacketRequest& request, const json::NodePtr& body) {
    return EchoesRequest(request, body);
  }
  // Either member may be null, and the ApplyAnswer methods check both before they touch the run.
  struct stAnswerPlan {
    BattleSoulInstanceData* m_pRun = nullptr;
    json::NodePtr m_dicEnemy;
  };
  // Never refuses: an answer without an opponent still has to reach the client, so the gaps are
  // left in the plan for ApplyAnswer to handle.
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    plan.m_pRun = AskingRun(answer.m_Request);
    plan.m_dicEnemy = AnsweredEnemy(answer.m_Body);
    return ePacketResult::SUCCESS;
  }
};

// _GetBattleSoulEnemyBackEnd, the completion of the plain request, a start and a clear: the
// answered opponent becomes the run's.
struct stEnemyArrival : stEnemyAnswer {
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    EditSections(changes, {Body::BATTLE_SOUL_UPDATE, Body::ITEM_UPDATE, Body::MISSION_UPDATE, Body::TEAM_UPDATE});
    // The run is touched only when there is an opponent to store. The setter replaces the old
    // opponent and marks the record.
    if (plan.m_pRun && plan.m_dicEnemy) TouchRun(changes, *plan.m_pRun).DIC_LAST_ENEMY_INFO(plan.m_dicEnemy);
    WriteEnemyAnswer(answer, plan.m_dicEnemy, changes);
  }
};

// ---- GET_BATTLE_SOUL_ENEMY: an opponent for the default template's run ----
struct stGetBattleSoulEnemy : stEnemyArrival {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    // Nothing is changed before the answer arrives, so a request that gets no opponent leaves the
    // run as it was.
    const BattleSoulInstanceData* pRun = AskingRun(request);
    const ePacketResult eResult = CheckRun(pRun);
    return IsPacketSuccess(eResult) ? AskForCurrentStage(request, *pRun, body) : eResult;
  }
};

// ---- BATTLE_SOUL_INIT: the first start (free) or a return to stage 1 (paid) ----
struct stBattleSoulInit : stEnemyArrival {
  struct stPlan {
    const BattleSoulTemplateData* m_pTemplate = nullptr;
    BattleSoulInstanceData* m_pRun = nullptr;
    const BattleSoulStageTemplateData* m_pRow = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    // Apply uses the manager without a test when it adds the first run, so its absence has to be
    // refused here.
    if (!Runs(request.m_User)) return ePacketResult::INVALID_BATTLE_SOUL;
    const std::string strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    plan.m_pTemplate = BattleSoulTemplateManager::Instance()->GetBattleSoulTemplateData(strKey);
    if (!plan.m_pTemplate) return ePacketResult::INVALID_BATTLE_SOUL;
    plan.m_pRun = AskingRun(request);
    // The key can match a run that has lost its own template link; it is refused instead of being
    // treated as a first start.
    if (plan.m_pRun && !plan.m_pRun->TEMPLATE_DATA()) return ePacketResult::INVALID_BATTLE_SOUL;
    // Stage 1 is looked up whatever stage the run has reached, since both paths begin there and
    // the opponent request needs its row.
    const ePacketResult eResult = CheckStage(plan.m_pTemplate, 1, plan.m_pRow);
    if (!IsPacketSuccess(eResult)) return eResult;
    // No run yet means a first start, which costs nothing; the return cost below is asked only of
    // a player who already has one.
    if (!plan.m_pRun) return ePacketResult::SUCCESS;
    return CheckCost(request.m_User, plan.m_pTemplate->RETURN_ITEM_TKEY(), plan.m_pTemplate->RETURN_ITEM_COUNT());
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes,
                    stCommunityStep& step) {
    EditSections(changes, {Body::BATTLE_SOUL_UPDATE, Body::ITEM_UPDATE, Body::MISSION_UPDATE});
    const BattleSoulTemplateData& battleSoul = *plan.m_pTemplate;
    BattleSoulInstanceData* pRun = plan.m_pRun;
    if (pRun) {
      ServerGrants grants(changes);
      const std::string strReason = "Battle Soul Init " + battleSoul.KEY();
      Pay(grants, battleSoul.RETURN_ITEM_TKEY(), battleSoul.RETURN_ITEM_COUNT(), strReason);
      // A return to stage 1 also takes the whole stock of revive items, not a price: a player
      // holding 3 loses 3. With none held, Pay does nothing.
      Pay(grants, battleSoul.REVIVE_ITEM_TKEY(), Held(request.m_User, battleSoul.REVIVE_ITEM_TKEY()), strReason);
    } else {
      auto* pRuns = changes.Edit<BattleSoulInstanceManager>(Body::BATTLE_SOUL_UPDATE);
      // The manager owns the new run from here on, and pRun only points to it.
      pRun = pRuns->AddInstanceData(BattleSoulInstanceManager::CreateInstanceData(&battleSoul));
    }
    // Runs for a new run too, which puts both paths in the same state: stage 1, counters 0, no
    // opponent, full HP. The stage now agrees with the row planned in Check.
    TouchRun(changes, *pRun).InitBattleSoul();
    // Built last, because it carries the run's id, and on a first start the run has been made only
    // just above.
    step.m_Body = EnemyRequestBody(request, *pRun, *plan.m_pRow);
  }
};

// ---- BATTLE_SOUL_STAGE_START: the stage exists and has someone to fight; nothing changes ----
struct stBattleSoulStageStart {
  struct stPlan {};
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    (void)plan;
    const BattleSoulInstanceData* pRun = RunOfRequest(request);
    ePacketResult eResult = CheckRun(pRun);
    if (!IsPacketSuccess(eResult)) return eResult;
    const BattleSoulStageTemplateData* pRow = nullptr;
    // After the last stage is cleared the stage number lies one past the ladder, so this is where
    // a further start is refused.
    eResult = CheckStage(pRun->TEMPLATE_DATA(), pRun->STAGE_NUMBER(), pRow);
    if (!IsPacketSuccess(eResult)) return eResult;
    // Guards against a fight with nobody: a run just started has no opponent until the answer to
    // its request has been applied.
    return HasEnemyCharacter(*pRun) ? ePacketResult::SUCCESS : ePacketResult::INVALID_BATTLE_SOUL;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    (void)plan;
    EditSections(changes, {Body::MISSION_UPDATE, Body::BATTLE_SOUL_UPDATE});
  }
};

// ---- BATTLE_SOUL_STAGE_FAIL: both sides keep the damage; the dead leave team 400 ----
struct stBattleSoulStageFail {
  struct stPlan {
    BattleSoulInstanceData* m_pRun = nullptr;
  };
  // The stage and the opponent are not examined here: a report for a run without an opponent
  // simply has no enemy keys to match.
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pRun = RunOfRequest(request);
    return CheckRun(plan.m_pRun);
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    EditSections(changes, {Body::MISSION_UPDATE, Body::BATTLE_SOUL_UPDATE, Body::TEAM_UPDATE});
    BattleSoulInstanceData& run = TouchRun(changes, *plan.m_pRun);
    // Merges without clearing, so heroes the report leaves out keep their damage. With A at 0.5
    // and B at 0 held, a report of A at 0.2 leaves A at 0.2 and B at 0.
    run.SetRestHP(ReportedHP(request.m_Data.GetDictionary(Body::TO_DICTIONARY_1), OwnKeys(request.m_User)), false);
    // The allowed keys come from the opponent the run holds now, so values for any other
    // opponent's characters fall away.
    run.SetRestEnemyHP(ReportedHP(request.m_Data.GetDictionary(Body::TO_DICTIONARY_2), EnemyKeys(run)), false);
    // Must follow the merge of the heroes' HP, which decides who is dead.
    PruneTeam(changes, run);
  }
};

// ---- BATTLE_SOUL_STAGE_COMPLETE: the clear, its rewards, then the next opponent ----
struct stBattleSoulStageComplete : stEnemyArrival {
  struct stPlan {
    BattleSoulInstanceData* m_pRun = nullptr;
    const BattleSoulStageTemplateData* m_pRow = nullptr;
    // The row of the next stage; null after the last.
    const BattleSoulStageTemplateData* m_pNextRow = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pRun = RunOfRequest(request);
    ePacketResult eResult = CheckRun(plan.m_pRun);
    if (!IsPacketSuccess(eResult)) return eResult;
    // The checks use the run's own stage; the request has no say in which stage is cleared or
    // which rewards are paid.
    const BattleSoulInstanceData& run = *plan.m_pRun;
    eResult = CheckStage(run.TEMPLATE_DATA(), run.STAGE_NUMBER(), plan.m_pRow);
    if (!IsPacketSuccess(eResult)) return eResult;
    if (!HasEnemyCharacter(run)) return ePacketResult::INVALID_BATTLE_SOUL;
    // Having no next stage is no refusal here, only the sign that this clear is the last. On a
    // ladder of 10, stage 9 finds row 10, and stage 10 asks for 11 and gets null. The sum is made
    // in 64 bits, so it cannot overflow.
    if (!IsPacketSuccess(CheckStage(run.TEMPLATE_DATA(), int64_t{run.STAGE_NUMBER()} + 1, plan.m_pNextRow)))
      plan.m_pNextRow = nullptr;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes,
                    stCommunityStep& step) {
    EditSections(changes, {Body::MISSION_UPDATE, Body::BATTLE_SOUL_UPDATE, Body::TEAM_UPDATE, Body::ITEM_UPDATE});
    BattleSoulInstanceData& run = TouchRun(changes, *plan.m_pRun);
    // The number of the stage just cleared is kept, because the run moves on below while the
    // mission count still needs it.
    const int32_t nStage = run.STAGE_NUMBER();
    run.SetRestHP(ReportedHP(request.m_Data.GetDictionary(Body::TO_DICTIONARY_1), OwnKeys(request.m_User)), false);
    // The next opponent must start at full HP; old entries would otherwise apply to any character
    // both opponents have.
    run.ClearRestEnemyHP();
    // Has to come before the stage moves on, because the snapshot is filed under the current
    // stage: clearing stage 5 writes "S_5". It also needs the beaten opponent, which the answer
    // will replace later.
    run.SetCurrentEnemyClearData();
    // Moves on after the last stage too, to 11 on a ladder of 10. Later starts and clears are then
    // refused as past the end, until a return to stage 1.
    run.STAGE_NUMBER(nStage + 1);
    PruneTeam(changes, run);

    // Taken once, before any reward is paid, so the clear and the bonus package are drawn against
    // the same list of characters.
    std::vector<std::string> listHave;
    if (auto* pCharacters = request.m_User.GetManager<CharacterInstanceManager>())
      listHave = pCharacters->GetHaveCharacterTemplateList();
    ServerGrants grants(changes);
    json::NodePtr arrReward = json::Node::MakeArray();
    // The row of the cleared stage, found in Check before the number went up; the next stage's row
    // serves only the opponent request.
    const BattleSoulStageTemplateData& row = *plan.m_pRow;
    PayPackage(grants, request.m_User, row.CLEAR_PACKAGE(), row.CLEAR_PACKAGE_COUNT(), listHave, arrReward);
    PayPackage(grants, request.m_User, row.BONUS_PACKAGE(), row.BONUS_PACKAGE_COUNT(), listHave, arrReward);
    // Without a registered mission counter the clear still stands and pays; it is just not
    // counted.
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get())
      pMissions->ApplyBattleSoulClear(changes, kBattleSoulEpisode, kBattleSoulAct, nStage, 1);

    // Both packages have written into the one array by now, clear rewards before bonus rewards.
    step.m_Reward = std::move(arrReward);
    if (plan.m_pNextRow) {
      // Uses the next stage's row, so the level window already fits the fight to come.
      step.m_Body = EnemyRequestBody(request, run, *plan.m_pNextRow);
    } else {
      // The last stage: no opponent follows, and the beaten one stays the run's.
      step.m_bSend = false;
    }
  }
};

// ---- BATTLE_SOUL_CHARACTER_RECOVERY / _REVIVE: one hero back at full HP for its item ----
template <bool bRevive>
struct stBattleSoulHeal {
  struct stPlan {
    BattleSoulInstanceData* m_pRun = nullptr;
  };
  // One type serves both requests: the flag picks the item, its count and the reason text, while
  // the rest of the handling is shared.
  static const std::string& ItemKey(const BattleSoulTemplateData& battleSoul) {
    return bRevive ? battleSoul.REVIVE_ITEM_TKEY() : battleSoul.RECOVERY_ITEM_TKEY();
  }
  static double ItemCount(const BattleSoulTemplateData& battleSoul) {
    return bRevive ? battleSoul.REVIVE_ITEM_COUNT() : battleSoul.RECOVERY_ITEM_COUNT();
  }
  // Leaves the stage and the opponent out of account, so healing also works while the run waits
  // for an opponent.
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pRun = RunOfRequest(request);
    const ePacketResult eResult = CheckRun(plan.m_pRun);
    if (!IsPacketSuccess(eResult)) return eResult;
    const BattleSoulTemplateData& battleSoul = *plan.m_pRun->TEMPLATE_DATA();
    return CheckCost(request.m_User, ItemKey(battleSoul), ItemCount(battleSoul));
  }
  // The hero's HP is not looked at: a hero without an entry pays as well.
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    EditSections(changes, {Body::MISSION_UPDATE, Body::BATTLE_SOUL_UPDATE, Body::ITEM_UPDATE});
    const std::string strCharKey = request.m_Data.GetString(Body::STRING_DATA_1);
    const BattleSoulTemplateData& battleSoul = *plan.m_pRun->TEMPLATE_DATA();
    ServerGrants grants(changes);
    Pay(grants, ItemKey(battleSoul), ItemCount(battleSoul),
        TypeName(request) + (bRevive ? " BattleSoulRevive " : " BattleSoulRecovery ") + strCharKey);
    BattleSoulInstanceData& run = TouchRun(changes, *plan.m_pRun);
    // Full HP is stored as no entry at all, so removing the entry is the healing. The hero is not
    // put back into the team here.
    run.DIC_REST_HP().erase(strCharKey);
    // Editing the map through its accessor marks nothing, unlike the SetRestHP methods, so the run
    // has to be marked by hand.
    run.MODIFIER(true);
  }
};

// ---- BATTLE_SOUL_HORN_BUY: horns, up to the template's limit per run ----
struct stBattleSoulHornBuy {
  struct stPlan {
    BattleSoulInstanceData* m_pRun = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const BattleSoulInstanceManager* pRuns = Runs(request.m_User);
    // This request names the run by its template key, where most of the others send the run's id.
    plan.m_pRun =
        pRuns ? pRuns->GetInstanceData(std::string_view(request.m_Data.GetString(Body::STRING_DATA_1))) : nullptr;
    const ePacketResult eResult = CheckRun(plan.m_pRun);
    if (!IsPacketSuccess(eResult)) return eResult;
    const BattleSoulTemplateData& battleSoul = *plan.m_pRun->TEMPLATE_DATA();
    // The run's counter is held against the template's limit of the same name. With a limit of 3,
    // counts 0, 1 and 2 may still buy, and 3 is refused before the cost is looked at.
    if (plan.m_pRun->BUY_COUNT() >= battleSoul.BUY_COUNT()) return ePacketResult::MAX_BATTLE_SOUL_HORN_BUY;
    return CheckCost(request.m_User, battleSoul.COST_TKEY(), battleSoul.COST_COUNT());
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    EditSections(changes, {Body::MISSION_UPDATE, Body::BATTLE_SOUL_UPDATE, Body::ITEM_UPDATE});
    const BattleSoulTemplateData& battleSoul = *plan.m_pRun->TEMPLATE_DATA();
    ServerGrants grants(changes);
    Pay(grants, battleSoul.COST_TKEY(), battleSoul.COST_COUNT(),
        "BattleSoulHornBuy[" + TypeName(request) + "]: " + battleSoul.KEY());
    grants._IncreaseItemCount(battleSoul.REWARD_TKEY(), battleSoul.REWARD_COUNT(), "");
    BattleSoulInstanceData& run = TouchRun(changes, *plan.m_pRun);
    // The count goes up by one for each purchase, however many horns REWARD_COUNT gives. A return
    // to stage 1 sets it back to 0.
    run.BUY_COUNT(run.BUY_COUNT() + 1);
  }
};

// ---- BATTLE_SOUL_ENEMY_REFRESH: a candidate opponent, counted when it arrives ----
struct stBattleSoulEnemyRefresh : stEnemyAnswer {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    const BattleSoulInstanceData* pRun = RunOfRequest(request);
    const ePacketResult eResult = CheckRun(pRun);
    if (!IsPacketSuccess(eResult)) return eResult;
    // Tested before the limit, so a missing ladder is reported as such even when the re-rolls are
    // used up.
    if (!LadderOf(pRun->TEMPLATE_DATA())) return ePacketResult::INVALID_BATTLE_SOUL;
    // Only the limit is tested here; the counter moves when an opponent arrives. With a limit of
    // 5, a run at 4 may ask once more.
    if (pRun->REFRESH_COUNT() >= pRun->TEMPLATE_DATA()->REFRESH_COUNT()) return ePacketResult::MAX_BATTLE_SOUL_REFRESH;
    return AskForCurrentStage(request, *pRun, body);
  }
  // _GetBattleSoulEnemyRefreshBackEnd: the candidate waits for the player; the run's opponent stays.
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    EditSections(changes, {Body::BATTLE_SOUL_UPDATE, Body::ITEM_UPDATE, Body::MISSION_UPDATE, Body::TEAM_UPDATE});
    // Also runs when the answer held no opponent, and then clears a candidate left from an earlier
    // re-roll.
    if (BattleSoulInstanceManager* pRuns = Runs(changes.USER())) pRuns->DIC_ENEMY_DUMMY(plan.m_dicEnemy);
    if (plan.m_pRun && plan.m_dicEnemy) {
      // Counted only now, so an answer without an opponent costs the player no re-roll.
      BattleSoulInstanceData& run = TouchRun(changes, *plan.m_pRun);
      run.REFRESH_COUNT(run.REFRESH_COUNT() + 1);
    }
    WriteEnemyAnswer(answer, plan.m_dicEnemy, changes);
  }
};

// ---- BATTLE_SOUL_ENEMY_REFRESH_APPLY: the candidate becomes the opponent, at full HP ----
struct stBattleSoulEnemyRefreshApply {
  struct stPlan {
    BattleSoulInstanceData* m_pRun = nullptr;
    json::NodePtr m_dicEnemy;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pRun = RunOfRequest(request);
    const ePacketResult eResult = CheckRun(plan.m_pRun);
    if (!IsPacketSuccess(eResult)) return eResult;
    // The manager needs no test: CheckRun has passed, and the run could only have been found
    // through it.
    plan.m_dicEnemy = Runs(request.m_User)->DIC_ENEMY_DUMMY();
    // Without a waiting candidate there is nothing to accept, and the request is refused as if
    // there were no run.
    return plan.m_dicEnemy ? ePacketResult::SUCCESS : ePacketResult::INVALID_BATTLE_SOUL;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    EditSections(changes, {Body::BATTLE_SOUL_UPDATE});
    BattleSoulInstanceData& run = TouchRun(changes, *plan.m_pRun);
    run.DIC_LAST_ENEMY_INFO(plan.m_dicEnemy);
    // The entries belong to the old opponent and are keyed by character, so a character in both
    // line-ups would otherwise begin the fight damaged.
    run.ClearRestEnemyHP();
  }
};

// ---- BATTLE_SOUL_ENEMY_REFRESH_CANCEL: the candidate is dropped ----
struct stBattleSoulEnemyRefreshCancel {
  struct stPlan {};
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    (void)plan;
    // A missing candidate is no error: cancelling with none waiting succeeds and changes nothing.
    return CheckRun(RunOfRequest(request));
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)plan;
    (void)changes;
    // The candidate belongs to the manager and not to the run's record, so no section is opened
    // and the run is not touched. The re-roll stays counted.
    Runs(request.m_User)->DIC_ENEMY_DUMMY(nullptr);
  }
};

// ---- BATTLE_SOUL_REFRESH_RESET: the re-rolls bought back ----
struct stBattleSoulRefreshReset {
  struct stPlan {
    BattleSoulInstanceData* m_pRun = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pRun = RunOfRequest(request);
    const ePacketResult eResult = CheckRun(plan.m_pRun);
    if (!IsPacketSuccess(eResult)) return eResult;
    const BattleSoulTemplateData& battleSoul = *plan.m_pRun->TEMPLATE_DATA();
    // Limits the resets themselves, apart from the re-rolls: with a limit of 2, a run that has
    // reset twice is refused whatever it could pay.
    if (plan.m_pRun->RESET_COUNT() >= battleSoul.RESET_COUNT()) return ePacketResult::MAX_BATTLE_SOUL_REFRESH_RESET;
    return CheckCost(request.m_User, battleSoul.RESET_COST_TKEY(), battleSoul.RESET_COST_COUNT());
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    EditSections(changes, {Body::MISSION_UPDATE, Body::BATTLE_SOUL_UPDATE, Body::ITEM_UPDATE});
    const BattleSoulTemplateData& battleSoul = *plan.m_pRun->TEMPLATE_DATA();
    ServerGrants grants(changes);
    Pay(grants, battleSoul.RESET_COST_TKEY(), battleSoul.RESET_COST_COUNT(),
        TypeName(request) + " Battle Refresh " + battleSoul.KEY());
    BattleSoulInstanceData& run = TouchRun(changes, *plan.m_pRun);
    run.RESET_COUNT(run.RESET_COUNT() + 1);
    // Gives back the full allowance: with 5 re-rolls allowed and 5 used, the count returns to 0
    // and 5 more are open. RESET_COUNT keeps growing until a return to stage 1 clears it.
    run.REFRESH_COUNT(0);
  }
};

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Types that ask for an opponent must be wrapped by MakeCommunityPacketHandler, as they
// supply the answer methods as well; the others need only Check and Apply.
const std::vector<stPacketHandlerEntry>& GetBattleSoulPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_list = {
      {Msg::BATTLE_SOUL_CHARACTER_RECOVERY, MakePacketHandler<stBattleSoulHeal<false>>()},
      {Msg::BATTLE_SOUL_CHARACTER_REVIVE, MakePacketHandler<stBattleSoulHeal<true>>()},
      {Msg::BATTLE_SOUL_INIT, MakeCommunityPacketHandler<stBattleSoulInit>()},
      {Msg::BATTLE_SOUL_STAGE_START, MakePacketHandler<stBattleSoulStageStart>()},
      {Msg::BATTLE_SOUL_STAGE_FAIL, MakePacketHandler<stBattleSoulStageFail>()},
      {Msg::BATTLE_SOUL_STAGE_COMPLETE, MakeCommunityPacketHandler<stBattleSoulStageComplete>()},
      {Msg::BATTLE_SOUL_HORN_BUY, MakePacketHandler<stBattleSoulHornBuy>()},
      {Msg::BATTLE_SOUL_ENEMY_REFRESH, MakeCommunityPacketHandler<stBattleSoulEnemyRefresh>()},
      {Msg::BATTLE_SOUL_ENEMY_REFRESH_APPLY, MakePacketHandler<stBattleSoulEnemyRefreshApply>()},
      {Msg::BATTLE_SOUL_ENEMY_REFRESH_CANCEL, MakePacketHandler<stBattleSoulEnemyRefreshCancel>()},
      {Msg::BATTLE_SOUL_REFRESH_RESET, MakePacketHandler<stBattleSoulRefreshReset>()},
      {Msg::GET_BATTLE_SOUL_ENEMY, MakeCommunityPacketHandler<stGetBattleSoulEnemy>()},
  };
  return s_list;
}
