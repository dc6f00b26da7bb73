#pragma once
// Where tombs are found ("TOMB_FIND_TEMPLATE"): for the find key a stage carries, which stages
// find a tomb and from which find group.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/BaseTemplateManager.h"

// One finding rule: the multiples of MULTIPLE find a tomb of one of the rule's groups.
class FindTombDetailData {
 public:
  int32_t MULTIPLE = 0;
  int32_t MAX_CLEAR_STAGE = 0;
  // Find group -> rate, in the order the rows name them.
  std::vector<std::pair<int32_t, int32_t>> DIC_SEARCH_GROUP;
  int32_t TOTAL_RATE = 0;

  // False (nothing added) when the group is in the rule already.
  bool AddSearchGroup(int32_t nGroup, int32_t nRate);
};

class FindTombTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::vector<std::shared_ptr<FindTombDetailData>>& LIST_DETAIL_DATA() const { return m_listDetailData; }

  FindTombDetailData* _GetFindTombDetailData(int32_t nMultiple, int32_t nMaxClearStage) const;
  bool _AddFindTombDetailData(std::shared_ptr<FindTombDetailData> pDetailData);
  // At most one rule: the last one (in file order) whose MAX_CLEAR_STAGE is below nClearStage.
  std::vector<std::shared_ptr<FindTombDetailData>> GetFindTombDetailData(int32_t nClearStage) const;

 private:
  std::vector<std::shared_ptr<FindTombDetailData>> m_listDetailData;
};

class FindTombTemplateManager : public BaseTemplateManager<FindTombTemplateManager, FindTombTemplateData> {
 public:
  using DetailList = std::vector<std::shared_ptr<FindTombDetailData>>;

  void InitData() override;

  // The rule list of a find key for a highest cleared stage; null when no template has the key.
  std::optional<DetailList> GetFindTombDetailData(std::string_view strKey, int32_t nMaxClearStage) const;
  // The find group a stage of the key finds (the first group of the first rule whose non-zero
  // MULTIPLE divides the stage), 0 for none. No draw: the level plays no part.
  int32_t GetFindRandomTombTemplateKey(std::string_view strFindKey, int32_t nAccountLevel, int32_t nCurrentStage) const;

  // Whether the rule the highest cleared stage chooses finds at the stage: its MULTIPLE is 0 or
  // divides the stage. False for an unknown key or no rule.
  bool IsCurrentStageFindTomb(std::string_view strKey, int32_t nMaxClearStage, int32_t nCurrentStage) const;
  // A group of the rule the highest cleared stage chooses, drawn by rate; 0 when there is no rule
  // or its non-zero MULTIPLE does not divide the stage.
  int32_t GetRandomGroup(std::string_view strKey, int32_t nMaxClearStage, int32_t nCurrentStage) const;

  // A draw in [nMin, nMax) (nMin when the range is empty).
  using RandomNext = std::function<int32_t(int32_t nMin, int32_t nMax)>;
  // Replaces the manager's own generator; null restores a freshly seeded one.
  static void SetRandom(RandomNext fnNext);

  void _LoadFindTombTemplate(const std::string& textAsset) { _LoadGroupDictionary(textAsset); }

 private:
  // The single rule GetFindTombDetailData gives; null when none.
  const FindTombDetailData* _ChosenRule(std::string_view strKey, int32_t nMaxClearStage) const;

  static RandomNext s_Random;
};
