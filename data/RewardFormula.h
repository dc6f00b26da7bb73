#pragma once
// The reward calculations: monster and shop gold, stone-mimic stones, and what time away from the
// game earns. None rounds its result; callers round where they need whole amounts.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/RegisteredInterface.h"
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

// What the reward calculations read of the battle, stage, growth, tomb and event subsystems. The
// game registers one source through RewardFormula::Sources; without one, and for what a source
// leaves out, each input reads as absent, which drops only the step that needs it.
class IRewardFormulaSource {
 public:
  virtual ~IRewardFormulaSource() = default;
  // The player's side stat table (TEAM_1), or null.
  virtual FactorTable* GetPlayerTeamStat() const { return nullptr; }
  // The kind of a live character's template; nothing when the source cannot tell.
  virtual std::optional<eCharacterType> GetCharacterType(const GameCharacter* /*pCharacter*/) const {
    return std::nullopt;
  }
  // The stage's reward records in the stage's order.
  virtual std::vector<const RewardPackageTemplate*> GetStageRewardPackages(const StageTemplateData* /*pStage*/) const {
    return {};
  }
  // The counted members of the player's campaign team, skipping those without a record, a level
  // or a live character.
  virtual std::vector<stOffLineMemberStat> GetCampaignMembers(const UserData& /*user*/) const { return {}; }
  // The current stage of the player's campaign progress; 0 counts as 1. Nothing: the user's own
  // campaign progress records answer.
  virtual std::optional<int32_t> GetCurrentCampaignStage(const UserData& /*user*/) const { return std::nullopt; }
  // An offline setting (LIMIT_CUT_BASE 0, LIMIT_CUT_SEED 1, LIMIT_CUT_PER 2); 0 when absent.
  virtual double GetOffLineDataDouble(int32_t /*nType*/) const { return 0; }
  // The tomb-find multiple of the campaign stage's find key at a highest cleared stage; false
  // when the key names no find template or it has no row.
  virtual bool GetFindTombMultiple(int32_t /*nMaxClearStage*/, int32_t& /*nMultiple*/) const { return false; }
  virtual bool GetRebirthRule(stRebirthRewardRule& /*outRule*/) const { return false; }
  // The drop event running now; false when there is none.
  virtual bool GetCurrentGameEvent(stOffLineEventData& /*outEvent*/) const { return false; }
};

class RewardFormula : public BaseFormula {
 public:
  using Sources = RegisteredInterface<IRewardFormulaSource>;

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
