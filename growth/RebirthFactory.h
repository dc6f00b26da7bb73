#pragma once
// The rebirth rules ("REBIRTH_FACTORY"): the unrefined-stone yield per cleared stage, the
// rebirth kinds and their costs, the account-level stone bonus and the mailed pet rewards.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/ManagerBase.h"

enum class ePublicRebirthInfo : int32_t {
  DESC_1 = 0,
  DESC_2 = 1,
  MIN_REBIRTH_STAGE = 2,
  SEED = 3,
  STAGE_PER = 4,
  REWARD_STAGE_MULTIPLE = 5,
};

enum class eRebirthType : int32_t {
  NORMAL = 0,
  DOUBLE = 1,
  TRIPLE = 2,
};

struct stRebirthInfo {
  eRebirthType REBIRTH_TYPE = eRebirthType::NORMAL;
  int32_t MULTIPLE = 0;
  double COST_COUNT = 0;
  std::string COST_TKEY;
};

struct stRebirthBuff {
  int32_t ACCOUNT_LEVEL = 0;
  double PER = 0;
};

struct stRebirthPetBuff {
  int32_t STAGE = 0;
  std::string ITEM_KEY;
  std::string POST_TITLE;
  std::string POST_DESC;
};

class RebirthFactory : public BaseManager<RebirthFactory> {
 public:
  void InitData() override;

  const std::string& DESC_1() const { return m_strDesc1; }
  const std::string& DESC_2() const { return m_strDesc2; }
  int32_t MIN_REBIRTH_STAGE() const { return m_nMinRebirthStage; }
  float SEED() const { return m_fSeed; }
  float STAGE_PER() const { return m_fStagePer; }
  int32_t REWARD_STAGE_MULTIPLE() const { return m_RewardStageMultiple; }

  // False with an empty record for a kind without a row.
  bool GetRebirthInfo(eRebirthType eType, stRebirthInfo& outInfo) const;
  // The PER of the highest listed account level not above nAccountLevel; 0 when none.
  double GetRebirthBuff(int32_t nAccountLevel) const;
  // The row of the highest listed stage not above nStage; false with an empty row when none.
  bool GetRebirthPetPackage(int32_t nStage, stRebirthPetBuff& outBuff) const;
  // Whether clearing nStage pays stones: a multiple of REWARD_STAGE_MULTIPLE (with 0, stage 0 only).
  bool IsApplyStage(int32_t nStage) const;
  // The unrefined stones clearing nStage pays: ceil(stage x STAGE_PER + SEED) on a paying stage.
  double GetCurrentStageRebirthCount(int32_t nStage) const;

  void _LoadRebirthFactory(const std::string& textAsset);

 private:
  std::string m_strDesc1;
  std::string m_strDesc2;
  int32_t m_nMinRebirthStage = 0;
  float m_fSeed = 0;
  float m_fStagePer = 0;
  int32_t m_RewardStageMultiple = 0;
  std::map<eRebirthType, stRebirthInfo> m_dicRebirthInfo;
  std::map<int32_t, stRebirthBuff, std::greater<>> m_dicRebirthBuff;
  std::map<int32_t, stRebirthPetBuff, std::greater<>> m_dicRebirthPetBuff;
};
