#pragma once
// The reward calculations: monster and shop gold, stone-mimic stones, and what time away from the
// game earns. None rounds its result; callers round where they need whole amounts.

#include <cstdint>
#include <functional>
#include <vector>

#include "data/BaseFormula.h"
#include "data/CharacterTypes.h"

class RewardPackageTemplate;

// One counted member of the campaign team, as the live character's stat table gives it.
struct stOffLineMemberStat {
  int32_t ENHANCE = 0;
  int32_t RANK = 0;
  int32_t LEVEL = 0;
  float ENHANCE_ATTACK_PER = 0;  // enhance and rank stat-per values of ATTACK and HP
  float RANK_ATTACK_PER = 0;
  float ENHANCE_HP_PER = 0;
  float RANK_HP_PER = 0;
  double ATTACK_PER = 0;  // item and skill ATTACK_PER plus the member's side TEAM_ATTACK_PER
  double HP_PER = 0;      // the same for HP_PER and TEAM_HP_PER
};

struct stRebirthRewardRule {
  float m_fSeed = 0;
  float m_fStagePer = 0;
  int32_t m_RewardStageMultiple = 0;
};

struct stOffLineEventData {
  double REWARD_COUNT = 0;
  double PROBABILITY = 0;
  int32_t PROBABILITY_SKIP = 0;
  int32_t STAGE_MIN_COUNT = 0;
  int32_t STAGE_MAX_COUNT = 0;
};

// What the reward calculations read of the battle, stage, growth, tomb and event subsystems. Each
// subsystem fills its part at installation; a part left empty reads as absent, which drops only
// the step that needs it.
struct stRewardFormulaServices {
  // The player's side stat table (TEAM_1), or null.
  std::function<FactorTable*()> GetPlayerTeamStat;
  // The kind of a live character's template.
  std::function<eCharacterType(const GameCharacter*)> GetCharacterType;
  // The stage's reward records in the stage's order.
  std::function<std::vector<const RewardPackageTemplate*>(const StageTemplateData*)> GetStageRewardPackages;
  // The counted members of the player's campaign team, skipping those without a record, a level
  // or a live character.
  std::function<std::vector<stOffLineMemberStat>(const UserData&)> GetCampaignMembers;
  // The current stage of the player's campaign progress; absent or 0 counts as 1. Left empty,
  // the user's own campaign progress records answer.
  std::function<int32_t(const UserData&)> GetCurrentCampaignStage;
  // An offline setting (LIMIT_CUT_BASE 0, LIMIT_CUT_SEED 1, LIMIT_CUT_PER 2); 0 when absent.
  std::function<double(int32_t)> GetOffLineDataDouble;
  // The tomb-find multiple of the campaign stage's find key at a highest cleared stage; false
  // when the key names no find template or it has no row.
  std::function<bool(int32_t nMaxClearStage, int32_t& nMultiple)> GetFindTombMultiple;
  std::function<bool(stRebirthRewardRule&)> GetRebirthRule;
  // The drop event running now; false when there is none.
  std::function<bool(stOffLineEventData&)> GetCurrentGameEvent;
};

class RewardFormula : public BaseFormula {
 public:
  // Installation hook for the subsystems the calculations read.
  static void SetServices(stRewardFormulaServices services) { _Services() = std::move(services); }
  static stRewardFormulaServices& _Services();

  void Init() override;

  static bool _CalcMonsterGold(stFormulaCalcData calcData, stFormulaReturnValue& outResult);
  static bool _CalcBuyGold(stFormulaCalcData calcData, stFormulaReturnValue& outResult);
  static bool _CalcMimicUnrefined(stFormulaCalcData calcData, stFormulaReturnValue& outResult);
  static bool _CalcOffLineStage(stFormulaCalcData calcData, stFormulaReturnValue& outResult);
  static bool _CalcOffLineGold(stFormulaCalcData calcData, stFormulaReturnValue& outResult);
  static bool _CalcOffLineTomb(stFormulaCalcData calcData, stFormulaReturnValue& outResult);
  static bool _CalcOffLineChest(stFormulaCalcData calcData, stFormulaReturnValue& outResult);
  static bool _CalcOffLineUnRefinedStone(stFormulaCalcData calcData, stFormulaReturnValue& outResult);
  static bool _CalcOffLineEvent(stFormulaCalcData calcData, stFormulaReturnValue& outResult);
};
