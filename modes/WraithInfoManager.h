#pragma once
// The wraith area's rules ("WRAITH_INFO"): entries per day, the price of each reset, the grade tab
// names and one row per wraith episode with the hero it needs.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/json/Json.h"

enum class eEpisodeType : int32_t;

// The settings rows' TYPE names; a row of any other TYPE is skipped.
enum class eWraithPublicInfoType : int32_t {
  MAX_JOIN_COUNT = 0,
  INIT_COST_ITEM_TKEY = 1,
  INIT_COST_ITEM_COUNT = 2,
  GRADE_1 = 3,
  GRADE_2 = 4,
  GRADE_3 = 5,
  GRADE_4 = 6,
  GRADE_5 = 7,
  GRADE_6 = 8,
};

struct WraithInfo {
  int32_t EPISODE_TYPE = 0;  // eEpisodeType, 1000-1009
  std::string TITLE;
  std::string DESC1;
  std::string DESC2;
  std::string BUFF;
  std::string DEBUFF;
  std::string CHAR_TKEY;
};

class WraithInfoManager : public BaseManager<WraithInfoManager> {
 public:
  static constexpr int32_t kGradeCount = 6;

  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  const WraithInfo* GetWraithInfo(int32_t nEpisode) const;
  const WraithInfo* GetWraithInfo(eEpisodeType eEpisode) const;
  // "" for a grade the table names no text for.
  std::string GetGradeString(int32_t nGrade) const;

  int32_t MAX_JOIN_COUNT() const { return m_nMaxJoinCount; }
  int32_t MAX_INIT_COUNT() const { return static_cast<int32_t>(m_arrInitItemCostCount.size()); }
  const std::string& INIT_ITEM_COST_TKEY() const { return m_strInitItemCostTKey; }
  // Element n: the price of a reset after n resets that day.
  const std::vector<double>& ARR_INIT_ITEM_COST_COUNT() const { return m_arrInitItemCostCount; }

 private:
  void _LoadPublic(const json::NodePtr& row);

  int32_t m_nMaxJoinCount = 0;
  std::string m_strInitItemCostTKey;
  std::vector<double> m_arrInitItemCostCount;
  std::map<int32_t, std::string> m_dicGradeString;
  std::map<int32_t, WraithInfo> m_dicWraithInfo;
};
