/*
 * Turns a character's sheet, its item and skill tables and its team's table into the values that
 * battle and screens read. Adding or removing a table only sets refresh flags; the next derived
 * value rebuilds the sums and has the character refresh its team. GetCalcFactorData and
 * GetCalcSimulationFactorData choose a _Calc method, which in most cases builds a context of team,
 * additional table and mode for a formula shared by both sides. Hit points are kept as a fraction
 * of the maximum, so _ChangeHP derives the maximum first. The export methods add this character's
 * sums to another table.
 */
#include "data/CharacterFactorTable.h"

#include <algorithm>
#include <cmath>

#include "core/VornaGlobal.h"
#include "data/CalcStatSource.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemTypes.h"

namespace {

// Whole percentages are applied with single-precision 0.01 widened to double, as the data was tuned.
constexpr double kPercent = static_cast<double>(0.01f);

// Each unit of attack speed takes a fifth off the cool-down, in the single precision it was tuned in.
constexpr double kCooltimePerSpeed = static_cast<double>(-0.2f);
// Rates that are chances cannot pass this.
constexpr double kMaxChancePer = 80;
// Factors for the logarithm of HP in _HP. An HP of 1,000,000 has the logarithm 6 and becomes 6000
// in a raid, 6000 times the arena factor in the arena and 3,000,000 in BATTLE_SOUL.
constexpr double kRaidHPScale = 1000;
constexpr double kArenaHPScale = 1000;
constexpr double kBattleSoulHPScale = 500000;

// Halves to even, at VornaGlobal::NUMBER_PLACE decimals.
double RoundPlace(double dValue) {
  // Ten to the power of the number of places, which the assertion keeps in step: 1.23456 becomes
  // 1235 thousandths and so 1.235.
  constexpr double dScale = 1000.0;
  static_assert(VornaGlobal::NUMBER_PLACE == 3);
  return std::nearbyint(dValue * dScale) / dScale;
}

// A null team table stands for no team and counts as 0, so the formulas can add it without asking.
double TeamValue(const FactorTable* pTeam, eStatType eStat) { return pTeam ? pTeam->GetFactorData(eStat) : 0.0; }

// Takes the other table's item and skill sum only, not its sheet. The pointer is not const because
// reading that sum may rebuild it.
double AdditionalValue(CharacterFactorTable* pAdditional, eStatType eStat) {
  return pAdditional ? pAdditional->GetItemAndSkillFactorData(eStat) : 0.0;
}

// A non-positive or non-finite HP has no logarithm; it scales to 0, as if the hero had none.
double ScaledLog10(double dValue) { return dValue > 0 && std::isfinite(dValue) ? std::log10(dValue) : 0.0; }

// A time to fill or empty the mana pool: no regain or use means the pool never moves, which the
// boards show as 0 rather than an endless time.
double PoolTime(double dMax, double dRate) {
  // A missing sheet row gives a rate of 0, which must be caught before the division. Otherwise a
  // pool of 101 at a rate of 4 gives 25.25.
  if (dRate == 0 || !std::isfinite(dRate) || !std::isfinite(dMax)) return 0.0;
  const double dTime = RoundPlace(dMax / dRate);
  // Two finite numbers can still overflow when the rate is tiny, hence the second test.
  return std::isfinite(dTime) ? dTime : 0.0;
}

// The last guard before a value leaves the table for a team total, a summary or a store.
double Finite(double dValue) { return std::isfinite(dValue) ? dValue : 0.0; }

double Cooltime(double dAttackSpeed) {
  // Speed 1 gives 0.8 and speed 1.2 gives 0.76. From speed 5 on nothing positive is left, and the
  // cool-down is 0.
  const double dCooltime = 1 + dAttackSpeed * kCooltimePerSpeed;
  return dCooltime > 0 ? RoundPlace(dCooltime) : 0.0;
}

}  // namespace

// The flag gates IncreaseCurrentHP. Clone passes false, so its copies gain no HP that way.
CharacterFactorTable::CharacterFactorTable(bool bTargetCharacterUpdate)
    : m_bTargetCharacterUpdate(bTargetCharacterUpdate) {}

// ---- item and skill tables ----

void CharacterFactorTable::_Put(TableList& list, const std::string& strKey, std::shared_ptr<FactorTable> pTable) {
  // An entry with the same key is replaced where it stands, so a key occurs once in a list and a
  // table filed again is not counted twice. A null table is kept as an entry and passed over when
  // the sums are built.
  for (auto& [strEntryKey, pEntry] : list) {
    if (strEntryKey == strKey) {
      pEntry = std::move(pTable);
      return;
    }
  }
  list.emplace_back(strKey, std::move(pTable));
}

bool CharacterFactorTable::_RemoveContaining(TableList& list, std::string_view strText) {
  // The text may stand anywhere in the key, so "SET_1" also removes "SET_10", and an empty text
  // matches each entry. The answer tells the caller whether a rebuild is needed.
  return std::erase_if(list, [strText](const auto& entry) { return entry.first.find(strText) != std::string::npos; }) >
         0;
}

void CharacterFactorTable::AddItemFactorTable(const std::string& strKey, std::shared_ptr<FactorTable> pTable) {
  _Put(m_listItemFactorTable, strKey, std::move(pTable));
  // Both flags are needed: the first rebuilds this table's own item sum, the second has the
  // character refresh its team stats, to which ExportTeamStat contributes. Nothing is summed here,
  // so a series of changes costs one rebuild at the next read.
  m_bRefreshItemFactor = true;
  m_bRefreshTeamStat = true;
}

void CharacterFactorTable::RemoveItemFactorTable(std::string_view strKey) {
  std::erase_if(m_listItemFactorTable, [strKey](const auto& entry) { return entry.first == strKey; });
  // Set even when the key was not filed, which costs a rebuild but changes no value.
  m_bRefreshItemFactor = true;
  m_bRefreshTeamStat = true;
}

void CharacterFactorTable::RemoveItemFactorTablePrefix(std::string_view strText) {
  // Without a match the sums still hold, so no rebuild is asked for.
  if (!_RemoveContaining(m_listItemFactorTable, strText)) return;
  m_bRefreshItemFactor = true;
  m_bRefreshTeamStat = true;
}

// A null answer does not tell a key that is not filed from one filed with a null table.
const FactorTable* CharacterFactorTable::GetItemFactorTable(std::string_view strKey) const {
  for (const auto& [strEntryKey, pEntry] : m_listItemFactorTable) {
    if (strEntryKey == strKey) return pEntry.get();
  }
  return nullptr;
}

void CharacterFactorTable::AddSkillFactorTable(const std::string& strKey, std::shared_ptr<FactorTable> pTable) {
  _Put(m_listSkillFactorTable, strKey, std::move(pTable));
  // The item sum stays as it is; _RefreshTotalFactor rebuilds the skill sum and joins the two
  // again.
  m_bRefreshSkillFactor = true;
  m_bRefreshTeamStat = true;
}

void CharacterFactorTable::RemoveSkillFactorTable(std::string_view strKey) {
  // Taking off a skill that is not there leaves the sums and the team untouched.
  if (std::erase_if(m_listSkillFactorTable, [strKey](const auto& entry) { return entry.first == strKey; }) == 0) return;
  m_bRefreshSkillFactor = true;
  m_bRefreshTeamStat = true;
}

void CharacterFactorTable::RemoveSkillFactorTablePrefix(std::string_view strText) {
  if (!_RemoveContaining(m_listSkillFactorTable, strText)) return;
  m_bRefreshSkillFactor = true;
  m_bRefreshTeamStat = true;
}

bool CharacterFactorTable::HasSkillFactorTable(std::string_view strKey) const {
  // An empty key does not count as held, even if a table was filed under it.
  return !strKey.empty() && GetSkillFactorTable(strKey) != nullptr;
}

FactorTable* CharacterFactorTable::GetSkillFactorTable(std::string_view strKey) const {
  for (const auto& [strEntryKey, pEntry] : m_listSkillFactorTable) {
    if (strEntryKey == strKey) return pEntry.get();
  }
  return nullptr;
}

void CharacterFactorTable::ClearFactorTable() {
  m_pCharFactorTable.reset();
  m_listItemFactorTable.clear();
  m_listSkillFactorTable.clear();
}

// ---- reads ----

double CharacterFactorTable::GetCharacterFactorData(eStatType eStat) const {
  // The sheet value grown to the character's present level, enhance and rank. The last argument is
  // the super level, which ExportTeamStat passes as 0 too.
  return m_pCharFactorTable ? m_pCharFactorTable->GetSheetStatData(eStat, m_nLevel, m_nEnhance, m_nRank, 0) : 0.0;
}

// This and the next three reads take a number of CHAR_SHEET as it stands, not grown by level.
// Without a table or that sheet they answer 0, so a formula built on 1 + coefficient gets the base
// 1, which no bonus can grow.
double CharacterFactorTable::GetSeedFactorData(eStatType eStat) const {
  const BaseStatSheet* pSheet = m_pCharFactorTable ? m_pCharFactorTable->GetSheet(FactorTable::CHAR_SHEET) : nullptr;
  return pSheet ? pSheet->GetSeedStat(eStat) : 0.0;
}

float CharacterFactorTable::GetStatPerFactorData(eStatType eStat) const {
  const BaseStatSheet* pSheet = m_pCharFactorTable ? m_pCharFactorTable->GetSheet(FactorTable::CHAR_SHEET) : nullptr;
  return pSheet ? pSheet->GetStatPer(eStat) : 0.f;
}

float CharacterFactorTable::GetEnhanceStatPerFactorData(eStatType eStat) const {
  const BaseStatSheet* pSheet = m_pCharFactorTable ? m_pCharFactorTable->GetSheet(FactorTable::CHAR_SHEET) : nullptr;
  return pSheet ? pSheet->GetEnhanceStatPer(eStat) : 0.f;
}

float CharacterFactorTable::GetRankStatPerFactorData(eStatType eStat) const {
  const BaseStatSheet* pSheet = m_pCharFactorTable ? m_pCharFactorTable->GetSheet(FactorTable::CHAR_SHEET) : nullptr;
  return pSheet ? pSheet->GetRankStatPer(eStat) : 0.f;
}

double CharacterFactorTable::GetItemAndSkillFactorData(eStatType eStat) {
  // Refreshing on read is what lets the add and remove methods only set flags, and it is why this
  // getter is not const.
  _RefreshTotalFactor();
  return m_ItemAndSkillTotalFactorTable.GetFactorData(eStat);
}

void CharacterFactorTable::_RefreshTotalFactor() {
  // With both parts current the combined table is current too, so frequent reads cost no summing.
  if (!m_bRefreshItemFactor && !m_bRefreshSkillFactor) return;
  if (m_bRefreshItemFactor) {
    // The sum must start from nothing, because the loop folds in each filed table again, the
    // unchanged ones included.
    m_ItemTotalFactorTable.Clear();
    for (const auto& [strKey, pTable] : m_listItemFactorTable) {
      if (pTable) m_ItemTotalFactorTable.CopyFactorData(*pTable);
    }
    m_bRefreshItemFactor = false;
  }
  if (m_bRefreshSkillFactor) {
    m_SkillTotalFactorTable.Clear();
    for (const auto& [strKey, pTable] : m_listSkillFactorTable) {
      if (pTable) m_SkillTotalFactorTable.CopyFactorData(*pTable);
    }
    // The character's buffs are part of the skill sum and are read only in this rebuild, so a buff
    // change reaches the values once the skill flag is set.
    if (m_pTargetCharacter) {
      if (const std::shared_ptr<FactorTable> pBuff = m_pTargetCharacter->GetBuffFactorTable()) {
        m_SkillTotalFactorTable.CopyFactorData(*pBuff);
      }
    }
    m_bRefreshSkillFactor = false;
  }
  // Runs when either part was rebuilt, since the combined table does not know which share came
  // from where. Fixed values take the place of the item sum alone; the skill sum is added in both
  // cases.
  m_ItemAndSkillTotalFactorTable.Clear();
  m_ItemAndSkillTotalFactorTable.CopyFactorData(m_bFixedValues ? m_FixedFactorTable : m_ItemTotalFactorTable);
  m_ItemAndSkillTotalFactorTable.CopyFactorData(m_SkillTotalFactorTable);
}

void CharacterFactorTable::_RefreshTeamStat() {
  // The character does the work for its team. ExportTeamStat brings its own sums up to date
  // without calling this method, so collecting from this table does not lead back here. With no
  // character bound the flag is simply dropped.
  if (!m_bRefreshTeamStat) return;
  if (m_pTargetCharacter) m_pTargetCharacter->RefreshTeamStat();
  m_bRefreshTeamStat = false;
}

// ---- HP ----

void CharacterFactorTable::InitHP(double dFraction) {
  // A fraction, not points, with 1 as full: at 0.5 a maximum of 200 means 100 HP, and 150 once the
  // maximum rises to 300.
  m_dCurrentHPPer = dFraction;
  // Undoes the STATE_DIE that _ChangeHP may have set, and comes before RefreshDelegate so that the
  // call finds the new state in place.
  if (m_pTargetCharacter) m_pTargetCharacter->OBJECT_STATE(eBaseObjectState::STATE_NORMAL);
  RefreshDelegate();
}

void CharacterFactorTable::IncreaseCurrentHP(double dAmount) {
  // Only gains are gated; DecreaseCurrentHP works whatever the flag says.
  if (!m_bTargetCharacterUpdate) return;
  _ChangeHP(dAmount);
}

void CharacterFactorTable::DecreaseCurrentHP(double dAmount) { _ChangeHP(-dAmount); }

void CharacterFactorTable::_ChangeHP(double dAmount) {
  // Maximum HP first: reading it may rebuild the team table, which re-clamps this fraction.
  _RefreshTotalFactor();
  // _CalcStatHP is called directly below, past the refreshes that _CalcFactorData makes, so they
  // are done here.
  _RefreshTeamStat();
  const double dMaxHP = _CalcStatHP(true, nullptr);
  // Works in points and goes back to a fraction: a maximum of 200 at 0.5 with a change of -30
  // gives 70 and stores 0.35. Rounding removes the error left by the earlier division, so repeated
  // hits do not pile it up.
  double dHP = RoundPlace(dMaxHP * m_dCurrentHPPer) + dAmount;
  if (dHP <= 0) dHP = 0;
  if (dHP > dMaxHP) dHP = dMaxHP;
  // An exact comparison is enough because the clamp above assigns 0 itself. A maximum of 0 ends
  // here as well.
  if (dHP == 0) {
    if (m_pTargetCharacter) m_pTargetCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
    m_dCurrentHPPer = 0;
  } else {
    m_dCurrentHPPer = dMaxHP == 0 ? 0.0 : dHP / dMaxHP;
  }
  RefreshDelegate();
}

// ---- derived values ----

CharacterFactorTable::eCalcModeType CharacterFactorTable::_GetCalcMode() const {
  const CharacterTemplateData* pTemplate = m_pTargetCharacter ? m_pTargetCharacter->CHARACTER_TEMPLATE() : nullptr;
  // Only heroes get a mode; characters of other types and a table without a character keep plain
  // HP and take no mode bonuses.
  if (!pTemplate || !IsHeroType(pTemplate->CHARACTER_TYPE())) return eCalcModeType::NONE;
  // Asked before the team type, so a running raid wins over an arena or BATTLE_SOUL side.
  if (CalcStatSource::IsRaidRunning()) return eCalcModeType::RAID;
  switch (m_pTargetCharacter->TEAM_TYPE()) {
    case eTeamType::ARENA_SELF:
    case eTeamType::ARENA_ENEMY:
      return eCalcModeType::ARENA;
    case eTeamType::BATTLE_SOUL_SELF:
    case eTeamType::BATTLE_SOUL_ENEMY:
      return eCalcModeType::BATTLE_SOUL;
    default:
      return eCalcModeType::NONE;
  }
}

CharacterFactorTable::stCalcContext CharacterFactorTable::_LiveContext(bool bTeamStat,
                                                                       CharacterFactorTable* pAdditional) {
  stCalcContext context;
  // Null means that team stats were not asked for or that no character is bound; the formulas then
  // count 0. The context is made anew for each value and only borrows its pointers, so it must not
  // be kept.
  context.TEAM = bTeamStat && m_pTargetCharacter ? m_pTargetCharacter->GetTeamStat() : nullptr;
  context.ADDITIONAL = pAdditional;
  context.MODE = _GetCalcMode();
  return context;
}

CharacterFactorTable::stCalcContext CharacterFactorTable::_SimulationContext(bool bTeamStat,
                                                                             eItemStorageType eStorageType,
                                                                             CharacterFactorTable* pAdditional) {
  // Handed on with each request. One simulated COMBAT builds three contexts, for damage, attack
  // speed and HP, and so may ask for the same team three times in a row.
  constexpr double kSimulationCacheSeconds = 5;
  stCalcContext context;
  // Without a bound character there is no side to simulate: the value goes without team stats.
  context.TEAM = bTeamStat && m_pTargetCharacter
                     ? m_pTargetCharacter->GetTeamStatSimulation(eStorageType, kSimulationCacheSeconds)
                     : nullptr;
  context.ADDITIONAL = pAdditional;
  // The mode follows the character's present side, not the storage type being simulated.
  context.MODE = _GetCalcMode();
  return context;
}

// Percentages act as an exponent on 1 + coefficient, not as a factor. A sheet value of 1000, a
// coefficient of 1 and 100 % each from the character's own tables and from the team give about
// 1000 * 2^2 = 4000; 0 % leaves the 1000.
double CharacterFactorTable::_GrownStat(const stCalcContext& context, eStatType eBase, eStatType ePer,
                                        eStatType ePvpPer, eStatType eRaidPer, eStatType eTeamPer,
                                        eStatType ePvpTeamPer, eStatType eRaidTeamPer) {
  const double dSheet = GetCharacterFactorData(eBase);
  double dPercent = GetItemAndSkillFactorData(ePer);
  // The mode bonuses join the same exponent, so they compound with the ordinary ones. BATTLE_SOUL
  // adds none.
  if (context.MODE == eCalcModeType::ARENA) dPercent += GetItemAndSkillFactorData(ePvpPer);
  if (context.MODE == eCalcModeType::RAID) dPercent += GetItemAndSkillFactorData(eRaidPer);
  if (context.TEAM) {
    dPercent += context.TEAM->GetFactorData(eTeamPer);
    if (context.MODE == eCalcModeType::ARENA) dPercent += context.TEAM->GetFactorData(ePvpTeamPer);
    if (context.MODE == eCalcModeType::RAID) dPercent += context.TEAM->GetFactorData(eRaidTeamPer);
  }
  // The additional table contributes its ordinary percentage alone; its PVP and RAID bonuses do
  // not count.
  dPercent += AdditionalValue(context.ADDITIONAL, ePer);
  // Added in single precision and widened afterwards; adding in double would shift the last digits
  // of the HP and damage values.
  const float fBase = 1.f + GetStatPerFactorData(eBase);
  return dSheet * std::pow(static_cast<double>(fBase), dPercent * kPercent);
}

// The results are guarded here and not only in GetCalcFactorData, because _ChangeHP calls
// _CalcStatHP directly and would otherwise store a fraction of an infinite or undefined maximum.
double CharacterFactorTable::_HP(const stCalcContext& context) {
  const double dHP =
      _GrownStat(context, eStatType::HP, eStatType::HP_PER, eStatType::PVP_HP_PER, eStatType::RAID_HP_PER,
                 eStatType::TEAM_HP_PER, eStatType::PVP_TEAM_HP_PER, eStatType::RAID_TEAM_HP_PER);
  // Heroes' HP in the modes against strong bosses and other players' teams is compressed, so
  // fights last.
  switch (context.MODE) {
    case eCalcModeType::RAID:
      return Finite(ScaledLog10(dHP) * kRaidHPScale);
    case eCalcModeType::ARENA:
      // An HP of 1 or less, a missing table or a negative factor would leave a hero with no or
      // negative hit points, so every hero keeps at least 1.
      return std::max(
          1.0, Finite(CalcStatSource::GetArenaIncreaseHPPer() * (ScaledLog10(std::max(dHP, 1.0)) * kArenaHPScale)));
    case eCalcModeType::BATTLE_SOUL:
      return Finite(ScaledLog10(dHP) * kBattleSoulHPScale);
    case eCalcModeType::NONE:
      break;
  }
  return Finite(dHP);
}

double CharacterFactorTable::_AttackSpeed(const stCalcContext& context) {
  double dBase = GetCharacterFactorData(eStatType::ATTACK_SPEED);
  // A sheet without the row reads as 0, which would make DPS 0 for a character without bonuses, so
  // 1 stands in as the base speed.
  if (dBase == 0) dBase = 1;
  // Percentages add to the speed: 10 % of speed 1.2 is 1.3, not 1.32.
  return dBase + (GetItemAndSkillFactorData(eStatType::ATTACK_SPEED_PER) +
                  TeamValue(context.TEAM, eStatType::TEAM_ATTACK_SPEED_PER) +
                  AdditionalValue(context.ADDITIONAL, eStatType::ATTACK_SPEED_PER)) *
                     kPercent;
}

double CharacterFactorTable::_MoveSpeed(const stCalcContext& context) {
  const double dBase = GetCharacterFactorData(eStatType::MOVE_SPEED);
  const double dPercent = GetItemAndSkillFactorData(eStatType::MOVE_SPEED_PER) +
                          TeamValue(context.TEAM, eStatType::TEAM_MOVE_SPEED_PER) +
                          AdditionalValue(context.ADDITIONAL, eStatType::MOVE_SPEED_PER);
  // Unlike attack speed, the percentage multiplies the base: 4 with 25 % gives 5, and a base of 0
  // stays 0.
  return dBase + dBase * dPercent * kPercent;
}

double CharacterFactorTable::_FlatPercent(const stCalcContext& context, eStatType eStat, eStatType eTeamStat) {
  // All four parts are points on one scale: 5 + 10 + 3 + 0 gives 18. No limit is set here; the
  // callers cap the critical rate, while accuracy and evade have no cap.
  return GetCharacterFactorData(eStat) + GetItemAndSkillFactorData(eStat) + TeamValue(context.TEAM, eTeamStat) +
         AdditionalValue(context.ADDITIONAL, eStat);
}

double CharacterFactorTable::_CriticalDamage(const stCalcContext& context) {
  // The plain sum of _FlatPercent with the mode's bonuses on top. In the arena, 150 from the
  // sheet, 20 from the character's own tables and 30 of PVP bonus give 200.
  double dValue = GetCharacterFactorData(eStatType::CRITICAL_DAMAGE_PER) +
                  GetItemAndSkillFactorData(eStatType::CRITICAL_DAMAGE_PER);
  if (context.MODE == eCalcModeType::ARENA) dValue += GetItemAndSkillFactorData(eStatType::PVP_CRITICAL_DAMAGE_PER);
  if (context.MODE == eCalcModeType::RAID) dValue += GetItemAndSkillFactorData(eStatType::RAID_CRITICAL_DAMAGE_PER);
  if (context.TEAM) {
    dValue += context.TEAM->GetFactorData(eStatType::TEAM_CRITICAL_DAMAGE_PER);
    if (context.MODE == eCalcModeType::ARENA)
      dValue += context.TEAM->GetFactorData(eStatType::PVP_TEAM_CRITICAL_DAMAGE_PER);
    if (context.MODE == eCalcModeType::RAID)
      dValue += context.TEAM->GetFactorData(eStatType::RAID_TEAM_CRITICAL_DAMAGE_PER);
  }
  return dValue + AdditionalValue(context.ADDITIONAL, eStatType::CRITICAL_DAMAGE_PER);
}

double CharacterFactorTable::_DarkSpellMax(const stCalcContext& context, bool bDoubleBase) {
  // Team and additional table are asked for the same stat as the character's own tables; HP, by
  // contrast, has a team stat of its own.
  const double dPercent = GetItemAndSkillFactorData(eStatType::DARKSPELL_MAX_PER) +
                          TeamValue(context.TEAM, eStatType::DARKSPELL_MAX_PER) +
                          AdditionalValue(context.ADDITIONAL, eStatType::DARKSPELL_MAX_PER);
  const float fStatPer = GetStatPerFactorData(eStatType::DARKSPELL_MAX);
  // The live side adds in single precision, the simulated side in double. For a coefficient of 0.1
  // the bases are about 1.10000002 and 1.10000000, so the two capacities may differ in their last
  // digits and should not be compared for equality.
  const double dBase = bDoubleBase ? 1.0 + static_cast<double>(fStatPer) : static_cast<double>(1.f + fStatPer);
  // The growth is added to the capacity, where HP and damage are multiplied by it: a sheet
  // value of 100 without bonuses holds 101.
  return GetCharacterFactorData(eStatType::DARKSPELL_MAX) + std::pow(dBase, dPercent * kPercent);
}

double CharacterFactorTable::_DarkSpellRate(const stCalcContext& context, eStatType eBase, eStatType ePer) {
  const double dPercent =
      GetItemAndSkillFactorData(ePer) + TeamValue(context.TEAM, ePer) + AdditionalValue(context.ADDITIONAL, ePer);
  // Linear, not a power: a rate of 10 with 20 % gives 12, and a rate of 0 stays 0 whatever the
  // bonus.
  return GetCharacterFactorData(eBase) * (dPercent * kPercent + 1);
}

double CharacterFactorTable::_MimicEncounter(const stCalcContext& context) {
  // The character's own item and skill encounter bonus counts only through its team table.
  const double dValue = GetCharacterFactorData(eStatType::MIMIC_ENCOUNTER_RATE) +
                        TeamValue(context.TEAM, eStatType::MIMIC_ENCOUNTER_RATE_PER) +
                        AdditionalValue(context.ADDITIONAL, eStatType::MIMIC_ENCOUNTER_RATE_PER);
  // A sheet rate of 5 with 90 from the team makes 95 and is cut to 80.
  return std::min(dValue, kMaxChancePer);
}

double CharacterFactorTable::GetCalcFactorData(eCalcStatType eType, bool bTeamStat, CharacterFactorTable* pAdditional) {
  // Applied in one place for each kind of value, so an overflow in any formula reaches the caller
  // as 0.
  return Finite(_CalcFactorData(eType, bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcFactorData(eCalcStatType eType, bool bTeamStat, CharacterFactorTable* pAdditional) {
  // Both refreshes come before the switch, because the _Calc methods do not ask for them. Reading
  // the item and skill sum would refresh that part by itself, but _LiveContext takes the team
  // table as it finds it.
  _RefreshTotalFactor();
  _RefreshTeamStat();
  switch (eType) {
    case eCalcStatType::COMBAT:
      return _CalcCombat(bTeamStat, pAdditional);
    case eCalcStatType::HP:
      return _CalcStatHP(bTeamStat, pAdditional);
    case eCalcStatType::DAMAGE:
      return _CalcStatDamage(bTeamStat, pAdditional);
    case eCalcStatType::DPS:
      return _CalcDPS(bTeamStat, pAdditional);
    case eCalcStatType::ATTACK_COOLTIME:
      return _CalcAttackCooltime(bTeamStat, pAdditional);
    case eCalcStatType::ATTACK_SPEED:
      return _CalcAttackSpeed(bTeamStat, pAdditional);
    case eCalcStatType::MOVE_SPEED:
      return _CalcMoveSpeed(bTeamStat, pAdditional);
    case eCalcStatType::ACCURACY_PER:
      return _CalcAccuracy(bTeamStat, pAdditional);
    case eCalcStatType::EVADE_PER:
      return _CalcEvade(bTeamStat, pAdditional);
    case eCalcStatType::CRITICAL_RATE_PER:
      return _CalcCriticalRate(bTeamStat, pAdditional);
    case eCalcStatType::CRITICAL_DAMAGE_PER:
      return _CalcCriticalDamage(bTeamStat, pAdditional);
    case eCalcStatType::DARKSPELL_RPS:
      return _CalcDarkSpellRPS(bTeamStat, pAdditional);
    case eCalcStatType::DARKSPELL_MAX:
      return _CalcDarkSpellMax(bTeamStat, pAdditional);
    case eCalcStatType::DARKSPELL_CONSUME:
      return _CalcDarkSpellConsume(bTeamStat, pAdditional);
    case eCalcStatType::DARKSPELL_RPS_TIME:
      return _CalcDarkSpellRpsTime(bTeamStat, pAdditional);
    case eCalcStatType::DARKSPELL_CONSUME_TIME:
      return _CalcDarkSpellConsumeTime(bTeamStat, pAdditional);
    case eCalcStatType::MIMIC_ENCOUNTER_PER:
      return _CalcMimicEncounter(bTeamStat, pAdditional);
    case eCalcStatType::MIMIC_GOLD_PER:
      return _CalcMimicGoldPer(bTeamStat, pAdditional);
    case eCalcStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER:
      return _CalcMimicRebithStonePer(bTeamStat, pAdditional);
  }
  // Reached only by a number that is none of the enumerators.
  return 0;
}

double CharacterFactorTable::GetCalcSimulationFactorData(eCalcStatType eType, eItemStorageType eStorageType,
                                                         bool bTeamStat, CharacterFactorTable* pAdditional) {
  return Finite(_CalcSimulationFactorData(eType, eStorageType, bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcSimulationFactorData(eCalcStatType eType, eItemStorageType eStorageType,
                                                       bool bTeamStat, CharacterFactorTable* pAdditional) {
  // The same refreshes as on the live side: a simulation replaces the team, not the character's
  // own sums, level or mode.
  _RefreshTotalFactor();
  _RefreshTeamStat();
  // A new kind of value needs a case here and in _CalcFactorData, or one of the two sides answers
  // 0 for it.
  switch (eType) {
    case eCalcStatType::COMBAT:
      return _CalcSimulationCombat(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::HP:
      return _CalcSimulationStatHP(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::DAMAGE:
      return _CalcSimulationStatDamage(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::DPS:
      return _CalcSimulationDPS(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::ATTACK_COOLTIME:
      return _CalcSimulationAttackCooltime(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::ATTACK_SPEED:
      return _CalcSimulationAttackSpeed(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::MOVE_SPEED:
      return _CalcSimulationMoveSpeed(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::ACCURACY_PER:
      return _CalcSimulationAccuracy(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::EVADE_PER:
      return _CalcSimulationEvade(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::CRITICAL_RATE_PER:
      return _CalcSimulationCriticalRate(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::CRITICAL_DAMAGE_PER:
      return _CalcSimulationCriticalDamage(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::DARKSPELL_RPS:
      return _CalcSimulationDarkSpellRPS(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::DARKSPELL_MAX:
      return _CalcSimulationDarkSpellMax(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::DARKSPELL_CONSUME:
      return _CalcSimulationDarkSpellConsume(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::DARKSPELL_RPS_TIME:
      return _CalcSimulationDarkSpellRpsTime(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::DARKSPELL_CONSUME_TIME:
      return _CalcSimulationDarkSpellConsumeTime(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::MIMIC_ENCOUNTER_PER:
      return _CalcSimulationMimicEncounter(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::MIMIC_GOLD_PER:
      return _CalcSimulationMimicGoldPer(bTeamStat, eStorageType, pAdditional);
    case eCalcStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER:
      return _CalcSimulationMimicRebithStonePer(bTeamStat, eStorageType, pAdditional);
  }
  return 0;
}

// ---- live values ----

double CharacterFactorTable::_CalcStatHP(bool bTeamStat, CharacterFactorTable* pAdditional) {
  // The live and the simulated method differ in the context alone; the formula is common, so a
  // change to _HP reaches both.
  return _HP(_LiveContext(bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcStatDamage(bool bTeamStat, CharacterFactorTable* pAdditional) {
  // No mode scaling: the combat formula scales the hit.
  return _GrownStat(_LiveContext(bTeamStat, pAdditional), eStatType::ATTACK, eStatType::ATTACK_PER,
                    eStatType::PVP_ATTACK_PER, eStatType::RAID_ATTACK_PER, eStatType::TEAM_ATTACK_PER,
                    eStatType::PVP_TEAM_ATTACK_PER, eStatType::RAID_TEAM_ATTACK_PER);
}

double CharacterFactorTable::_CalcDPS(bool bTeamStat, CharacterFactorTable* pAdditional) {
  // Built from the speed and not from the cool-down: damage 100 at speed 1.3 gives 130. Rounding
  // comes after the product, so neither factor loses digits first.
  return RoundPlace(_CalcStatDamage(bTeamStat, pAdditional) * _CalcAttackSpeed(bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcAttackSpeed(bool bTeamStat, CharacterFactorTable* pAdditional) {
  return _AttackSpeed(_LiveContext(bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcAttackCooltime(bool bTeamStat, CharacterFactorTable* pAdditional) {
  // Starts from the speed with its bonuses already in: speed 1.3 gives 0.74.
  return Cooltime(_CalcAttackSpeed(bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcAccuracy(bool bTeamStat, CharacterFactorTable* pAdditional) {
  // The team's share is filed under a stat of its own, so both stats have to be named.
  return _FlatPercent(_LiveContext(bTeamStat, pAdditional), eStatType::ACCURACY_PER, eStatType::TEAM_ACCURACY_PER);
}

double CharacterFactorTable::_CalcEvade(bool bTeamStat, CharacterFactorTable* pAdditional) {
  return _FlatPercent(_LiveContext(bTeamStat, pAdditional), eStatType::EVADE_PER, eStatType::TEAM_EVADE_PER);
}

double CharacterFactorTable::_CalcMoveSpeed(bool bTeamStat, CharacterFactorTable* pAdditional) {
  return _MoveSpeed(_LiveContext(bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcCriticalRate(bool bTeamStat, CharacterFactorTable* pAdditional) {
  // The cap applies to the finished sum: 50 + 25 + 15 makes 90 and is cut to 80, so a further
  // bonus changes nothing there.
  return std::min(_FlatPercent(_LiveContext(bTeamStat, pAdditional), eStatType::CRITICAL_RATE_PER,
                               eStatType::TEAM_CRITICAL_RATE_PER),
                  kMaxChancePer);
}

double CharacterFactorTable::_CalcCriticalDamage(bool bTeamStat, CharacterFactorTable* pAdditional) {
  // Not capped like the critical rate, since this is an amount and not a chance.
  return _CriticalDamage(_LiveContext(bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcCombat(bool bTeamStat, CharacterFactorTable* pAdditional) {
  // HP enters as scaled for the mode. A hero with DPS 130 and HP 1,000,000 has 1,000,130 outside
  // the modes but 6130 in a raid, raid bonuses aside.
  return _CalcDPS(bTeamStat, pAdditional) + _CalcStatHP(bTeamStat, pAdditional);
}

// The live mana values belong to the dark mage alone and take no team stats.
double CharacterFactorTable::_CalcDarkSpellMax(bool /*bTeamStat*/, CharacterFactorTable* pAdditional) {
  // The context gets false whatever the caller asked for, so the team table is not even fetched.
  return _DarkSpellMax(_LiveContext(false, pAdditional), false);
}

double CharacterFactorTable::_CalcDarkSpellRPS(bool /*bTeamStat*/, CharacterFactorTable* pAdditional) {
  return _DarkSpellRate(_LiveContext(false, pAdditional), eStatType::DARKSPELL_RPS, eStatType::DARKSPELL_RPS_PER);
}

double CharacterFactorTable::_CalcDarkSpellConsume(bool /*bTeamStat*/, CharacterFactorTable* pAdditional) {
  return _DarkSpellRate(_LiveContext(false, pAdditional), eStatType::DARKSPELL_CONSUME,
                        eStatType::DARKSPELL_CONSUME_PER);
}

double CharacterFactorTable::_CalcDarkSpellRpsTime(bool bTeamStat, CharacterFactorTable* pAdditional) {
  // The flag is passed on, but both methods ignore it, so the time is free of team stats too. A
  // capacity of 101 with a regain of 10 gives 10.1.
  return PoolTime(_CalcDarkSpellMax(bTeamStat, pAdditional), _CalcDarkSpellRPS(bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcDarkSpellConsumeTime(bool bTeamStat, CharacterFactorTable* pAdditional) {
  return PoolTime(_CalcDarkSpellMax(bTeamStat, pAdditional), _CalcDarkSpellConsume(bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcMimicEncounter(bool bTeamStat, CharacterFactorTable* pAdditional) {
  // With bTeamStat false, only the sheet rate and the additional table remain.
  return _MimicEncounter(_LiveContext(bTeamStat, pAdditional));
}

double CharacterFactorTable::_CalcMimicGoldPer(bool /*bTeamStat*/, CharacterFactorTable* /*pAdditional*/) {
  // The item and skill sum alone: no sheet value, no team, no additional table and no cap.
  return GetItemAndSkillFactorData(eStatType::MIMIC_GOLD_PER);
}

double CharacterFactorTable::_CalcMimicRebithStonePer(bool /*bTeamStat*/, CharacterFactorTable* /*pAdditional*/) {
  return GetItemAndSkillFactorData(eStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER);
}

// ---- simulated values ----

double CharacterFactorTable::_CalcSimulationStatHP(bool bTeamStat, eItemStorageType eStorageType,
                                                   CharacterFactorTable* pAdditional) {
  // A character simulated in INVENTORY gets no team bonus on HP. The test is made for HP alone;
  // the other simulated values that use a team hand the storage type on to GetTeamStatSimulation.
  const bool bWithTeam = bTeamStat && eStorageType != eItemStorageType::INVENTORY;
  return _HP(_SimulationContext(bWithTeam, eStorageType, pAdditional));
}

double CharacterFactorTable::_CalcSimulationStatDamage(bool bTeamStat, eItemStorageType eStorageType,
                                                       CharacterFactorTable* pAdditional) {
  // The stats must stay the same as in _CalcStatDamage, or a preview would follow another formula
  // than battle.
  return _GrownStat(_SimulationContext(bTeamStat, eStorageType, pAdditional), eStatType::ATTACK, eStatType::ATTACK_PER,
                    eStatType::PVP_ATTACK_PER, eStatType::RAID_ATTACK_PER, eStatType::TEAM_ATTACK_PER,
                    eStatType::PVP_TEAM_ATTACK_PER, eStatType::RAID_TEAM_ATTACK_PER);
}

double CharacterFactorTable::_CalcSimulationDPS(bool bTeamStat, eItemStorageType eStorageType,
                                                CharacterFactorTable* pAdditional) {
  // Both factors are simulated for the same storage type; a live speed here would mix two
  // different teams in one number.
  return RoundPlace(_CalcSimulationStatDamage(bTeamStat, eStorageType, pAdditional) *
                    _CalcSimulationAttackSpeed(bTeamStat, eStorageType, pAdditional));
}

double CharacterFactorTable::_CalcSimulationAttackSpeed(bool bTeamStat, eItemStorageType eStorageType,
                                                        CharacterFactorTable* pAdditional) {
  return _AttackSpeed(_SimulationContext(bTeamStat, eStorageType, pAdditional));
}

double CharacterFactorTable::_CalcSimulationAttackCooltime(bool bTeamStat, eItemStorageType eStorageType,
                                                           CharacterFactorTable* pAdditional) {
  return Cooltime(_CalcSimulationAttackSpeed(bTeamStat, eStorageType, pAdditional));
}

double CharacterFactorTable::_CalcSimulationAccuracy(bool bTeamStat, eItemStorageType eStorageType,
                                                     CharacterFactorTable* pAdditional) {
  return _FlatPercent(_SimulationContext(bTeamStat, eStorageType, pAdditional), eStatType::ACCURACY_PER,
                      eStatType::TEAM_ACCURACY_PER);
}

double CharacterFactorTable::_CalcSimulationEvade(bool bTeamStat, eItemStorageType eStorageType,
                                                  CharacterFactorTable* pAdditional) {
  return _FlatPercent(_SimulationContext(bTeamStat, eStorageType, pAdditional), eStatType::EVADE_PER,
                      eStatType::TEAM_EVADE_PER);
}

double CharacterFactorTable::_CalcSimulationMoveSpeed(bool bTeamStat, eItemStorageType eStorageType,
                                                      CharacterFactorTable* pAdditional) {
  return _MoveSpeed(_SimulationContext(bTeamStat, eStorageType, pAdditional));
}

double CharacterFactorTable::_CalcSimulationCriticalRate(bool bTeamStat, eItemStorageType eStorageType,
                                                         CharacterFactorTable* pAdditional) {
  // Repeats the cap of the live side, because _FlatPercent sets none.
  return std::min(_FlatPercent(_SimulationContext(bTeamStat, eStorageType, pAdditional), eStatType::CRITICAL_RATE_PER,
                               eStatType::TEAM_CRITICAL_RATE_PER),
                  kMaxChancePer);
}

double CharacterFactorTable::_CalcSimulationCriticalDamage(bool bTeamStat, eItemStorageType eStorageType,
                                                           CharacterFactorTable* pAdditional) {
  return _CriticalDamage(_SimulationContext(bTeamStat, eStorageType, pAdditional));
}

double CharacterFactorTable::_CalcSimulationCombat(bool bTeamStat, eItemStorageType eStorageType,
                                                   CharacterFactorTable* pAdditional) {
  return _CalcSimulationDPS(bTeamStat, eStorageType, pAdditional) +
         _CalcSimulationStatHP(bTeamStat, eStorageType, pAdditional);
}

double CharacterFactorTable::_CalcSimulationDarkSpellMax(bool bTeamStat, eItemStorageType eStorageType,
                                                         CharacterFactorTable* pAdditional) {
  // Unlike the live capacity, this one takes team stats when bTeamStat is set, so the two can
  // differ for the same character.
  return _DarkSpellMax(_SimulationContext(bTeamStat, eStorageType, pAdditional), true);
}

double CharacterFactorTable::_CalcSimulationDarkSpellRPS(bool bTeamStat, eItemStorageType eStorageType,
                                                         CharacterFactorTable* pAdditional) {
  // Counts the simulated team's share of DARKSPELL_RPS_PER, which the live rate leaves out.
  return _DarkSpellRate(_SimulationContext(bTeamStat, eStorageType, pAdditional), eStatType::DARKSPELL_RPS,
                        eStatType::DARKSPELL_RPS_PER);
}

double CharacterFactorTable::_CalcSimulationDarkSpellConsume(bool bTeamStat, eItemStorageType eStorageType,
                                                             CharacterFactorTable* pAdditional) {
  return _DarkSpellRate(_SimulationContext(bTeamStat, eStorageType, pAdditional), eStatType::DARKSPELL_CONSUME,
                        eStatType::DARKSPELL_CONSUME_PER);
}

double CharacterFactorTable::_CalcSimulationDarkSpellRpsTime(bool bTeamStat, eItemStorageType eStorageType,
                                                             CharacterFactorTable* pAdditional) {
  // Capacity and rate get the same flag and storage type, so the quotient describes one team.
  return PoolTime(_CalcSimulationDarkSpellMax(bTeamStat, eStorageType, pAdditional),
                  _CalcSimulationDarkSpellRPS(bTeamStat, eStorageType, pAdditional));
}

double CharacterFactorTable::_CalcSimulationDarkSpellConsumeTime(bool bTeamStat, eItemStorageType eStorageType,
                                                                 CharacterFactorTable* pAdditional) {
  return PoolTime(_CalcSimulationDarkSpellMax(bTeamStat, eStorageType, pAdditional),
                  _CalcSimulationDarkSpellConsume(bTeamStat, eStorageType, pAdditional));
}

double CharacterFactorTable::_CalcSimulationMimicEncounter(bool bTeamStat, eItemStorageType eStorageType,
                                                           CharacterFactorTable* pAdditional) {
  return _MimicEncounter(_SimulationContext(bTeamStat, eStorageType, pAdditional));
}

double CharacterFactorTable::_CalcSimulationMimicGoldPer(bool bTeamStat, eItemStorageType /*eStorageType*/,
                                                         CharacterFactorTable* pAdditional) {
  // The live value has no team share that a simulation could change, so it serves here as well.
  return _CalcMimicGoldPer(bTeamStat, pAdditional);
}

double CharacterFactorTable::_CalcSimulationMimicRebithStonePer(bool bTeamStat, eItemStorageType eStorageType,
                                                                CharacterFactorTable* pAdditional) {
  // Only the team of this context is used. The live counterpart has no such share: 15 from items
  // and skills and 10 from the simulated team give 25 here and 15 there.
  const stCalcContext context = _SimulationContext(bTeamStat, eStorageType, pAdditional);
  return GetItemAndSkillFactorData(eStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER) +
         TeamValue(context.TEAM, eStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER);
}

// ---- team stats ----

void CharacterFactorTable::ExportTeamStat(FactorTable& table) {
  // Must come before the loop: GetFactorData takes no level, so the table has to be set to the
  // present level, enhance and rank first.
  if (m_pCharFactorTable) m_pCharFactorTable->SetChange(m_nLevel, m_nEnhance, m_nRank, 0);
  _RefreshTotalFactor();
  const CharacterTemplateData* pTemplate = m_pTargetCharacter ? m_pTargetCharacter->CHARACTER_TEMPLATE() : nullptr;
  // Heroes, and tables without a character or template, pass on item and skill values only; the
  // other character types add the team stats of their own sheet.
  const bool bOnlyItemAndSkill = !pTemplate || IsHeroType(pTemplate->CHARACTER_TYPE());
  for (int32_t n = TEAM_STAT_FIRST; n <= TEAM_STAT_LAST; ++n) {
    const auto eStat = static_cast<eStatType>(n);
    double dValue = m_ItemAndSkillTotalFactorTable.GetFactorData(eStat);
    if (!bOnlyItemAndSkill && m_pCharFactorTable) dValue += m_pCharFactorTable->GetFactorData(eStat);
    // Adds to what the table already holds, so several characters can export into one: 10 from the
    // first and 5 from the second make 15. A zero would add nothing and is left out.
    if (dValue != 0) table.IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
  }
}

void CharacterFactorTable::ExportExcludeTeamStat(FactorTable& table) {
  // Needed because the lambda reads the combined table directly, past the getter that would
  // refresh it.
  _RefreshTotalFactor();
  const auto Export = [&](eStatType eStat) {
    const double dValue = m_ItemAndSkillTotalFactorTable.GetFactorData(eStat);
    if (dValue != 0) table.IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
  };
  // Stops short of the team stats, which are the business of ExportTeamStat. Sheet values are not
  // exported here at all.
  for (int32_t n = 0; n < TEAM_STAT_FIRST; ++n) Export(static_cast<eStatType>(n));
  // Named one by one because the loop ends before TEAM_STAT_FIRST; a stat that the loop also
  // reached would be counted twice.
  Export(eStatType::PVP_ATTACK_PER);
  Export(eStatType::PVP_HP_PER);
}

void CharacterFactorTable::SetDicStat(const std::map<std::string, double>* pDicStat) {
  // A null map leaves earlier fixed values in force, while a map, even an empty one, replaces them
  // whole.
  if (!pDicStat) return;
  m_FixedFactorTable.Clear();
  for (const auto& [strName, dValue] : *pDicStat) {
    eStatType eStat{};
    // A name that is no stat is passed over without a message, and the remaining entries still
    // count.
    if (TryParseStatType(strName, eStat)) m_FixedFactorTable.IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
  }
  // From now on _RefreshTotalFactor takes the fixed table in place of the item sum when it builds
  // the combined table; skills and buffs still add to it.
  m_bFixedValues = true;
}

std::unique_ptr<CharacterFactorTable> CharacterFactorTable::Clone() const {
  auto pClone = std::make_unique<CharacterFactorTable>(false);
  // The clone refers to the same character, so its buffs, team stats and mode still come from
  // there.
  pClone->m_pTargetCharacter = m_pTargetCharacter;
  pClone->m_nLevel = m_nLevel;
  pClone->m_nEnhance = m_nEnhance;
  pClone->m_nRank = m_nRank;
  // Copied in depth because ExportTeamStat changes the table through SetChange; with a shared one,
  // a level tried on the clone would show in the original.
  if (m_pCharFactorTable) pClone->m_pCharFactorTable = std::shared_ptr<FactorTable>(m_pCharFactorTable->Clone());
  // The lists are copied, the tables in them are shared. Filing or removing an entry in the clone
  // leaves the original alone, but a change inside a shared table shows in both.
  pClone->m_listItemFactorTable = m_listItemFactorTable;
  pClone->m_listSkillFactorTable = m_listSkillFactorTable;
  // The sums are not copied, so the flags make the clone build its own at the first read.
  pClone->m_bRefreshItemFactor = true;
  pClone->m_bRefreshSkillFactor = true;
  pClone->m_bRefreshTeamStat = true;
  return pClone;
}
