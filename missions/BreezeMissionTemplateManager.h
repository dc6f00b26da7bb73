#pragma once
// The mission competitions ("BREEZE_MISSION_TEMPLATE"): each competition's window, condition and
// reward table, and the reward tables themselves. Scores and payouts belong to the community server.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"
#include "data/BaseTemplateManager.h"
#include "data/OrderedDictionary.h"

class MissionConditionData;

enum class eBreezeReward : int32_t { RANKING = 0, PER = 1, SCORE = 2 };

class BreezeMissionTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  int32_t PRIORITY() const { return m_nPriority; }
  int32_t TYPE() const { return m_nType; }
  const std::string& CONDITION_TKEY() const { return m_strConditionTKey; }
  // Resolved on use and kept once found, so the order of the managers' creation does not matter.
  const MissionConditionData* CONDITION_DATA() const;
  int64_t START_DATE() const { return m_lStartDate; }
  int64_t END_DATE() const { return m_lEndDate; }
  int64_t CALC_START_TICKS() const { return m_lEndDate + 864'000'000'000; }
  int64_t CALC_END_TICKS() const { return m_lEndDate + 882'000'000'000; }
  const std::string& REWARD_TKEY() const { return m_strRewardTKey; }
  const std::string& NAME() const { return m_strName; }
  const std::string& DESC() const { return m_strDesc; }
  const std::string& TITLE() const { return m_strTitle; }

 private:
  int32_t m_nPriority = 0;
  int32_t m_nType = 0;
  std::string m_strConditionTKey;
  mutable const MissionConditionData* m_pConditionData = nullptr;
  int64_t m_lStartDate = 0;
  int64_t m_lEndDate = 0;
  std::string m_strRewardTKey;
  std::string m_strName;
  std::string m_strDesc;
  std::string m_strTitle;
};

struct stBreezeRankingReward {
  eBreezeReward BREEZE_REWARD_TYPE = eBreezeReward::RANKING;
  int32_t RANKING = 0;
  float MIN_PER = 0;
  float MAX_PER = 0;
  int64_t MIN_SCORE = 0;
  int64_t MAX_SCORE = 0;
  std::string REWARD_PACKAGE;
  int32_t REWARD_PACKAGE_COUNT = 0;
  std::string POST_TITLE;
  std::string POST_DESC;
};

class BreezeMissionRewardData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;
  const std::vector<stBreezeRankingReward>& LIST_REWARD() const { return m_listReward; }
  // The first RANKING row of exactly that rank; false and an all-zero row when none matches.
  bool GetRankingReward(int32_t nRank, stBreezeRankingReward& reward) const;
  // The last PER row whose band holds the fraction, compared in single precision like the table's
  // floats (0.15 as a double lies below 0.15f); false and an all-zero row when none matches.
  bool GetRankingReward(float fPer, stBreezeRankingReward& reward) const;

 private:
  std::vector<stBreezeRankingReward> m_listReward;
};

class BreezeMissionTemplateManager : public BaseManager<BreezeMissionTemplateManager> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  // Null for keys the table does not hold.
  const BreezeMissionTemplateData* GetMissionTemplateData(std::string_view strKey) const;
  const BreezeMissionRewardData* GetMissionRewardData(std::string_view strKey) const;
  const OrderedDictionary<std::unique_ptr<BreezeMissionTemplateData>>& DIC_TEMPLATE_DATA() const {
    return m_dicTemplateData;
  }

 private:
  OrderedDictionary<std::unique_ptr<BreezeMissionTemplateData>> m_dicTemplateData;
  OrderedDictionary<std::unique_ptr<BreezeMissionRewardData>> m_dicRewardData;
};
