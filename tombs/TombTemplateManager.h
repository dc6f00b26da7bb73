#pragma once
// The tomb kinds ("TOMB_TEMPLATE") and the global tomb values ("TOMB_PUBLIC"): capacity and
// limits, reward items per grade, formula rows, the automatic manager's price and reward seeds.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseTemplateManager.h"

enum class eTombPublicDataType : int32_t {
  REWARD_WEAPON_D = 0,
  REWARD_WEAPON_C = 1,
  REWARD_WEAPON_B = 2,
  REWARD_WEAPON_A = 3,
  REWARD_WEAPON_S = 4,
  REWARD_WEAPON_SS = 5,
  REWARD_WEAPON_SSS = 6,
  L_PER = 7,
  TOMB_TIME_CUT_COST_PER = 8,
  TOMB_REINFORCE_COST_PER = 9,
  MAX_TIME_CUT = 10,
  MAX_REINFORCE = 11,
  MAX_TOMB_COUNT = 12,
  MAX_TOMB_COUNT_MAX = 13,
  MAX_TOMB_COUNT_ADD = 14,
  MAX_TOMB_COUNT_ADD_COST_TKEY = 15,
  MAX_TOMB_COUNT_ADD_COST_COUNT = 16,
};

enum class eTombFormulaType : int32_t {
  PILLAGE_TIME = 0,
  DECREASE_TIME_COST = 1,
  ENHANCE_REWARD = 2,
  FIND_RATE = 3,
};

// Exact names, case included; false for any other text.
bool TryParseTombPublicDataType(std::string_view strName, eTombPublicDataType& eType);
bool TryParseTombFormulaType(std::string_view strName, eTombFormulaType& eType);

struct stTombFormulaData {
  eTombFormulaType TOMB_FORMULA_TYPE = eTombFormulaType::PILLAGE_TIME;
  double MULTIPLE = 0;
  double CORRECTION_6 = 0, CORRECTION_5 = 0, CORRECTION_4 = 0, CORRECTION_3 = 0, CORRECTION_2 = 0, CORRECTION_1 = 0;
  double SEED_6 = 0, SEED_5 = 0, SEED_4 = 0, SEED_3 = 0, SEED_2 = 0, SEED_1 = 0;

  // SEED_n / CORRECTION_n of rank group n (1..6); 0 for any other group.
  double GetSeed(int32_t nRankGroup) const;
  double GetCorrection(int32_t nRankGroup) const;
};

struct stTombRewardSeed {
  static constexpr int32_t RANK_COUNT = 7;  // weapon grades D..SSS

  int32_t RANK = 0;
  double D = 0, C = 0, B = 0, A = 0, S = 0, SS = 0, SSS = 0;
  double BONE = 0;
  double PET_BONE = 0;
  double SELL = 0;

  // Whether grade nIndex (0 = D .. 6 = SSS) pays at all.
  bool IsValid(int32_t nIndex) const;
};

struct TombManagerOpenData {
  std::string OPEN_CONDITION_DESC;
  std::string OPEN_CONDITION_KEY;
  std::string BUY_COST_TKEY;
  double BUY_COST_COUNT = 0;
};

// The contents of "TOMB_PUBLIC"; LoadData takes one sheet (name, array of rows).
class TombPublicData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  // 0, 0 or "" when the type has no value of that kind.
  int32_t GetPublicDataInt(eTombPublicDataType eType) const;
  double GetPublicDataDouble(eTombPublicDataType eType) const;
  std::string GetPublicDataString(eTombPublicDataType eType) const;
  // False with an all-zero record when absent.
  bool GetFormulaData(eTombFormulaType eType, stTombFormulaData& outData) const;
  bool GetRewardSeed(std::string_view strRewardSeedKey, int32_t nRank, stTombRewardSeed& outData) const;
  const TombManagerOpenData& MANAGER_OPEN_DATA() const { return m_OpenData; }

 private:
  void _LoadPublic(const json::NodePtr& row);
  void _LoadFormula(const json::NodePtr& row);
  void _LoadOpenData(const json::NodePtr& row);
  void _LoadRewardSeed(const std::string& strSheet, const json::NodePtr& row);

  std::map<eTombPublicDataType, std::string> m_dicTombPublicDataString;
  std::map<eTombPublicDataType, int32_t> m_dicTombPublicDataInt;
  std::map<eTombPublicDataType, double> m_dicTombPublicDataDouble;
  std::map<std::string, std::map<int32_t, stTombRewardSeed>, std::less<>> m_dicTombRewardSeed;
  std::map<eTombFormulaType, stTombFormulaData> m_dicFormulaData;
  TombManagerOpenData m_OpenData;
};

class TombTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  int32_t GROUP() const { return m_nGroup; }  // find group; 0 = never found by a search
  int32_t RANK() const { return m_nRank; }
  int32_t RANK_GROUP() const { return m_nRankGroup; }
  double TIME_MINUTE() const { return m_dTimeMinute; }  // 0 = computed by the tomb formula
  // The find weight of the last draw over the kind's group.
  double RATE() const { return m_dRate; }
  void RATE(double dRate) { m_dRate = dRate; }
  const std::string& NAME() const { return m_strName; }
  const std::string& DESC() const { return m_strDesc; }
  const std::string& BACK_GROUND_WORK_IMAGE() const { return m_strBackGroundWorkImage; }
  const std::string& BACK_GROUND_WAIT_IMAGE() const { return m_strBackGroundWaitImage; }
  const std::string& REWARD_SEED() const { return m_strRewardSeed; }
  const std::string& ICON() const { return m_strIcon; }
  const std::string& REQUIRE_TIME_CUT_ITEM_TKEY() const { return m_strRequireTimeCutItemTKey; }
  const std::string& REQUIRE_TOMB_REINFORCE_ITEM_TKEY() const { return m_strRequireTombReinforceItemTKey; }
  double REQUIRE_TIME_CUT_ITEM_COUNT() const { return m_dRequireTimeCutItemCount; }
  double REQUIRE_TOMB_REINFORCE_ITEM_COUNT() const { return m_dRequireTombReinforceItemCount; }

 private:
  int32_t m_nGroup = 0;
  int32_t m_nRank = 0;
  int32_t m_nRankGroup = 0;
  double m_dTimeMinute = 0;
  double m_dRate = 0;
  std::string m_strName;
  std::string m_strDesc;
  std::string m_strBackGroundWorkImage;
  std::string m_strBackGroundWaitImage;
  std::string m_strRewardSeed;
  std::string m_strIcon;
  std::string m_strRequireTimeCutItemTKey;
  std::string m_strRequireTombReinforceItemTKey;
  double m_dRequireTimeCutItemCount = 0;
  double m_dRequireTombReinforceItemCount = 0;
};

class TombTemplateManager : public BaseTemplateManager<TombTemplateManager, TombTemplateData> {
 public:
  void InitData() override;

  // The kinds of a find group in load order; null when no kind has that group.
  const std::vector<TombTemplateData*>* GetTemplateGroupList(int32_t nGroup) const;
  // A kind of the find group drawn by its find weight at the account level (each kind's RATE is
  // rewritten by the draw); null for an empty or absent group.
  TombTemplateData* GetTemplateGroupRandom(int32_t nAccountLevel, int32_t nGroup) const;
  // nGroup for 1..6, else 0.
  static int32_t GetTombRankGroup(int32_t nGroup) { return nGroup >= 1 && nGroup <= 6 ? nGroup : 0; }
  // Never null: without "TOMB_PUBLIC" an empty one, every value 0, so the tomb rules need no check.
  const TombPublicData* GetTombPublicData() const;

  void _LoadTombPublic(const std::string& textAsset);
  void _LoadTombTemplate(const std::string& textAsset) { _LoadDefaultDictionary(textAsset); }

 protected:
  void _AddTemplateData(const std::string& strKey, TombTemplateData* pData) override;

 private:
  std::map<int32_t, std::vector<TombTemplateData*>> m_dicGroupList;
  std::unique_ptr<TombPublicData> m_TombPublicData;
};
