#pragma once
// The wraith tower ("WRAITH_TOWER_TEMPLATE"): the featured character and buff of each floor, the
// sequential-run rules, and how often a won floor pays the floor reward.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"
#include "platform/json/Json.h"

struct WraithTowerTemplateData {
  int32_t INDEX = 1;
  int32_t EPISODE_TYPE = 6000;  // eEpisodeType WRAITH_TOWER
  std::string CHARACTER_TKEY;
  std::string DESC;
  std::string BUFF;
  std::string BUFF_CHARACTER_IMAGE;
  std::string CHARACTER_SYMBOL_IMAGE;
  void LoadData(const json::NodePtr& nodeData);
};

struct WraithTowerPublicData {
  std::string SEQUENTIAL_INIT_TKEY;
  double SEQUENTIAL_INIT_COUNT = 0;
  int32_t SEQUENTIAL_WAIT_TIME = 0;
  int32_t MAX_SEQUENTIAL_COUNT = 0;
  int32_t MAX_REWARD_COUNT = 0;
  double VIEW_ADS_MULTIPLE = 0;
};

struct WraithTowerFindData {
  int32_t MULTIPLE = 0;
  std::string SEARCH_ITEM_TKEY;
};

class WraithTowerTemplateManager : public BaseManager<WraithTowerTemplateManager> {
 public:
  static constexpr int32_t kWraithTowerEpisode = 6000;

  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  int32_t GetCharacterCount() const { return static_cast<int32_t>(m_dicWraithTowerTemplateData.size()); }
  // The featured-character row of a floor: the rows cycle every count - 1 floors.
  const WraithTowerTemplateData* GetWraithTowerTemplateData(int32_t nFloor) const;
  // Null for any episode but the tower's, which is how a tower floor is told from other stages.
  const WraithTowerTemplateData* GetWraithTowerTemplateData(int32_t nEpisode, int32_t nFloor) const;
  // Every MULTIPLE-th floor earns the floor reward; none when MULTIPLE is not above 0.
  bool HaveRewardWraithTower(std::string_view strFindKey, int32_t nFloor) const;

  const WraithTowerPublicData& WRAITH_TOWER_PUBLIC() const { return m_WraithTowerPublicData; }
  const WraithTowerFindData& WRAITH_TOWER_FIND() const { return m_WraithTowerFindData; }

 private:
  std::map<int32_t, WraithTowerTemplateData> m_dicWraithTowerTemplateData;
  WraithTowerPublicData m_WraithTowerPublicData;
  WraithTowerFindData m_WraithTowerFindData;
};
