#pragma once
// The quizzes ("QUIZ_TEMPLATE"): each quiz's dates, screen and question list, and the lists of
// questions with the reward mailed for a right answer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseTemplateManager.h"
#include "data/OrderedDictionary.h"

class QuizTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  int64_t START_DATE_TICKS() const { return m_lStartDateTicks; }
  // The end date is included whole.
  int64_t END_DATE_TICKS() const { return m_lEndDateTicks; }
  const std::string& QUIZ_INFO_KEY() const { return m_strQuizInfoKey; }
  const std::string& PREFAB_NAME() const { return m_strPrefabName; }
  const std::string& ICON_NAME() const { return m_strIconName; }

 private:
  int64_t m_lStartDateTicks = 0;
  int64_t m_lEndDateTicks = 0;
  std::string m_strQuizInfoKey;
  std::string m_strPrefabName;
  std::string m_strIconName;
};

struct stQuizInfoData {
  int32_t QUIZ_INDEX = 0;  // position in its list
  std::string QUESTION;
  int32_t CORRECT = 0;
  int32_t REWARD_TYPE = 0;  // ePostRewardType: 0 item, 1 tomb
  std::string REWARD_TKEY;
  double REWARD_COUNT = 0;
  std::string POST_TITLE;
  std::string POST_DESC;
  void Parse(int32_t nIndex, const json::NodePtr& nodeData);
};

struct QuizInfoData {
  std::vector<stQuizInfoData> LIST_QUIZ_INFO;
  // The question at that list position; false, with a zeroed question, past either end.
  bool GetQuizInfoData(int32_t nIndex, stQuizInfoData& question) const {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= LIST_QUIZ_INFO.size()) {
      question = stQuizInfoData{};
      return false;
    }
    question = LIST_QUIZ_INFO[static_cast<size_t>(nIndex)];
    return true;
  }
  int32_t GetTotalQuizCount() const { return static_cast<int32_t>(LIST_QUIZ_INFO.size()); }
};

class QuizTemplateManager : public BaseTemplateManager<QuizTemplateManager, QuizTemplateData> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  // Null for "" and unknown keys.
  const QuizInfoData* GetQuizInfoData(std::string_view strKey) const;
  // The first quiz in table order whose window holds the server clock's now; null when none does.
  const QuizTemplateData* GetCurrentQuizTemplateData() const;

 private:
  OrderedDictionary<std::unique_ptr<QuizInfoData>> m_dicQuizInfoData;
};
