#pragma once
// The one registry every balance calculation runs through: the combat, reward and tomb sets, the
// typed entry points that fill a calculation record, and the combat set's size table.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"
#include "data/BaseFormula.h"
#include "data/FormulaTypes.h"

class FormulaManager : public BaseManager<FormulaManager> {
 public:
  using FormulaFactory = std::function<std::unique_ptr<BaseFormula>()>;

  // Lets a feature folder supply its own form of a set (the battle's combat set, the tombs' set);
  // takes effect for managers made afterwards. A null factory restores the data model's own form.
  static void SetFormulaFactory(eFormulaType eType, FormulaFactory factory);

  void InitData() override;

  BaseFormula* GetFormula(eFormulaType eType) const;
  // 1001 combat; 2001-2010 reward; 3001-3015 tomb; anything else none.
  BaseFormula* _GetTargetFormula(eFormulaCalcType eCalcType) const;
  void RefreshDataSet();

  // The battle's per-hit entry.
  bool GetCalcData(stFormulaReturnValue& outResult, eFormulaCalcType eCalcType, GameCharacter* pSelf,
                   const CharacterTemplateData* pTemplate, GameCharacterSkillData* pSkillData,
                   const SkillTemplate* pSkillTemplate, GameCharacter* pTarget);

  bool GetTombTime(stFormulaReturnValue& outResult, const TombTemplateData* pTomb, GameCharacter* pPillager,
                   int32_t nAccountLevel, FactorTable* pTeamTable);
  bool GetTombRate(stFormulaReturnValue& outResult, const TombTemplateData* pTomb, int32_t nAccountLevel);
  bool GetTombRate_Lower(stFormulaReturnValue& outResult, const TombTemplateData* pTomb, int32_t nAccountLevel);
  bool GetTombRate_Upper(stFormulaReturnValue& outResult, const TombTemplateData* pTomb, int32_t nAccountLevel);
  bool GetTomb_TimeCutCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb, int32_t nAccountLevel);
  bool GetTomb_ReinforceCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb, int32_t nAccountLevel);
  bool GetTombWeaponD_RewardCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                  GameCharacter* pPillager, int32_t nTombRank, int32_t nLevel, FactorTable* pTeamTable);
  bool GetTombWeaponC_RewardCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                  GameCharacter* pPillager, int32_t nTombRank, int32_t nLevel, FactorTable* pTeamTable);
  bool GetTombWeaponB_RewardCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                  GameCharacter* pPillager, int32_t nTombRank, int32_t nLevel, FactorTable* pTeamTable);
  bool GetTombWeaponA_RewardCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                  GameCharacter* pPillager, int32_t nTombRank, int32_t nLevel, FactorTable* pTeamTable);
  bool GetTombWeaponS_RewardCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                  GameCharacter* pPillager, int32_t nTombRank, int32_t nLevel, FactorTable* pTeamTable);
  bool GetTombWeaponSS_RewardCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                   GameCharacter* pPillager, int32_t nTombRank, int32_t nLevel,
                                   FactorTable* pTeamTable);
  bool GetTombWeaponSSS_RewardCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                    GameCharacter* pPillager, int32_t nTombRank, int32_t nLevel,
                                    FactorTable* pTeamTable);
  bool GetTombBone_RewardCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb, GameCharacter* pPillager,
                               int32_t nTombRank, int32_t nLevel, FactorTable* pTeamTable);
  bool GetTombPetBone_RewardCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                  GameCharacter* pPillager, int32_t nTombRank, int32_t nLevel, FactorTable* pTeamTable);

  bool GetMonsterGold(stFormulaReturnValue& outResult, const CharacterTemplateData* pMonster,
                      const StageTemplateData* pStage, int32_t nCurrentStage);
  bool GetMimicUnrefinedStone(stFormulaReturnValue& outResult, const CharacterTemplateData* pMonster,
                              const StageTemplateData* pStage, int32_t nCurrentStage);
  // strShopGoldType is the shop gold type's name ("GOLD_7" pays 7 mimics); "NONE", a name without
  // a number and a number of 0 answer false without asking the set.
  bool GetBuyGold(stFormulaReturnValue& outResult, std::string_view strShopGoldType, const StageTemplateData* pStage,
                  int32_t nCurrentStage);
  bool GetOffLineStage(stFormulaReturnValue& outResult, const UserData* pUser);
  bool GetOffLineGold(stFormulaReturnValue& outResult, double dLimitStage, double dStartStage, double dRepeatCount);
  bool GetOffLineTomb(stFormulaReturnValue& outResult, double dLimitStage, double dStartStage, const UserData* pUser);
  bool GetOffLineChest(stFormulaReturnValue& outResult, double dLimitStage, double dStartStage);
  bool GetOffLineUnRefinedStone(stFormulaReturnValue& outResult, double dLimitStage, double dStartStage);
  bool GetOffLineEvent(stFormulaReturnValue& outResult, double dLimitStage);

  // Reads "COMBAT_FORMULA_TABLE" and hands its size rows to the combat set.
  void _CombatFormulaTable(const std::string& textAsset);

 private:
  bool _Calc(const stFormulaCalcData& calcData, eFormulaCalcType eCalcType, stFormulaReturnValue& outResult);
  bool _TombCount(stFormulaReturnValue& outResult, eFormulaCalcType eCalcType, const TombTemplateData* pTomb,
                  GameCharacter* pPillager, int32_t nTombRank, int32_t nLevel, FactorTable* pTeamTable);
  bool _TombLevel(stFormulaReturnValue& outResult, eFormulaCalcType eCalcType, const TombTemplateData* pTomb,
                  int32_t nAccountLevel);

  static std::map<eFormulaType, FormulaFactory>& _Factories();

  std::map<eFormulaType, std::unique_ptr<BaseFormula>> m_dicFormula;
};
