#pragma once
// The records every balance calculation passes: which set and which calculation, what it is
// computed from and what it answers. The battle, stage and tomb types are only carried here, so
// they are named without being known.

#include <cstdint>
#include <functional>

class UserData;
class GameCharacter;
class CharacterTemplateData;
class GameCharacterSkillData;
class SkillTemplate;
class TombTemplateData;
class StageTemplateData;
class FactorTable;

enum class eFormulaType : int32_t {
  NONE = 0,
  COMBAT_FORMULA = 1,
  REWARD_FORMULA = 2,
  TOMB_FORMULA = 3,
};

// Ranges are bracketed by marker values that no set registers.
enum class eFormulaCalcType : int32_t {
  NONE = 0,
  COMBAT_START = 1000,
  COMBAT_CALC_DAMAGE = 1001,
  COMBAT_END = 1002,
  REWARD_START = 2000,
  REWARD_CALC_MONSTER_GOLD = 2001,
  REWARD_CALC_BUY_GOLD = 2002,
  REWARD_CALC_MIMIC = 2003,
  REWARD_CALC_OFFLINE_STAGE = 2004,
  REWARD_CALC_OFFLINE_GOLD = 2005,
  REWARD_CALC_OFFLINE_TOMB = 2006,
  REWARD_CALC_OFFLINE_CHEST = 2007,
  REWARD_CALC_OFFLINE_UNREFINED_STONE = 2008,
  REWARD_CALC_OFFLINE_EVENT = 2009,
  REWARD_CALC_MIMIC_UNREFINED_STONE = 2010,
  REWARD_END = 2011,
  TOMB_START = 3000,
  TOMB_CALC_TIME = 3001,
  TOMB_CALC_RATE = 3002,
  TOMB_CALC_RATE_LOWER = 3003,
  TOMB_CALC_RATE_UPPER = 3004,
  TOMB_CALC_TIMECUT_COUNT = 3005,
  TOMB_CALC_REINFORCE_COUNT = 3006,
  TOMB_CALC_WEAPON_D_REWARD_COUNT = 3007,
  TOMB_CALC_WEAPON_C_REWARD_COUNT = 3008,
  TOMB_CALC_WEAPON_B_REWARD_COUNT = 3009,
  TOMB_CALC_WEAPON_A_REWARD_COUNT = 3010,
  TOMB_CALC_WEAPON_S_REWARD_COUNT = 3011,
  TOMB_CALC_WEAPON_SS_REWARD_COUNT = 3012,
  TOMB_CALC_WEAPON_SSS_REWARD_COUNT = 3013,
  TOMB_CALC_BONE_REWARD_COUNT = 3014,
  TOMB_CALC_PET_BONE_REWARD_COUNT = 3015,
  TOMB_END = 3016,
};

enum class eFormulaReturnValueType : int32_t {
  NONE = 0,
  DAMAGE_NORMAL = 1,
  DAMAGE_CRITICAL = 2,
  DAMAGE_EVADE = 3,
};

// The input of one calculation, passed by copy; the pointers are borrowed for the call.
struct stFormulaCalcData {
  const UserData* USER_DATA = nullptr;
  GameCharacter* CALC_SELF_OBJECT = nullptr;
  const CharacterTemplateData* CHARACTER_TEMPLATE_DATA = nullptr;
  GameCharacterSkillData* GC_SKILL_DATA = nullptr;
  const SkillTemplate* SKILL_TEMPLATE = nullptr;
  const TombTemplateData* TOMB_TEMPLATE_DATA = nullptr;
  GameCharacter* CALC_TARGET_OBJECT = nullptr;
  FactorTable* TEAM_FACTOR_TABLE = nullptr;
  int32_t TEMP_INTEGER_1 = 0;
  int32_t TEMP_INTEGER_2 = 0;
  double TEMP_DOUBLE_1 = 0;
  double TEMP_DOUBLE_2 = 0;
  double TEMP_DOUBLE_3 = 0;
  const StageTemplateData* STAGE_TEMPLATE_DATA = nullptr;
};

struct stFormulaReturnValue {
  eFormulaReturnValueType VALUE_TYPE = eFormulaReturnValueType::NONE;
  double VALUE = 0;
};

// True when the calculation applied.
using CalcFormulaDelegate = std::function<bool(stFormulaCalcData, stFormulaReturnValue&)>;
