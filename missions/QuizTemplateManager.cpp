/*
 * Loads the quiz table and finds the quiz running now. One file holds both parts: the member named
 * QUIZ_TEMPLATE lists the quizzes, and every other array member is a question list filed under its
 * own name. A quiz points to its questions by the key it read from QUIZ_INFO_TKEY, which
 * GetQuizInfoData resolves.
 */
#include "missions/QuizTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/TableLog.h"
#include "platform/common/DateTime.h"

void QuizTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_lStartDateTicks = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "START_DATE"));
  // One day is added so that the last day counts in full: an end date of the 10th at 00:00 is kept
  // as the 11th at 00:00.
  m_lEndDateTicks =
      VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "END_DATE")) + DateTime::kTicksPerDay;
  m_strQuizInfoKey = VornaGlobal::GetString(nodeData, VornaString::QUIZ_INFO_TKEY);
  m_strPrefabName = VornaGlobal::GetString(nodeData, "PREFAB");
  m_strIconName = VornaGlobal::GetString(nodeData, "ICON_PREFAB");
}

void stQuizInfoData::Parse(int32_t nIndex, const json::NodePtr& nodeData) {
  QUIZ_INDEX = nIndex;
  QUESTION = VornaGlobal::GetString(nodeData, "QUESTION");
  CORRECT = VornaGlobal::GetInteger(nodeData, "CORRECT");
  REWARD_TYPE = VornaGlobal::GetInteger(nodeData, "REWARD_TYPE");
  REWARD_TKEY = VornaGlobal::GetString(nodeData, "REWARD_TKEY");
  REWARD_COUNT = VornaGlobal::GetDouble(nodeData, "REWARD_COUNT");
  POST_TITLE = VornaGlobal::GetString(nodeData, "POST_TITLE");
  POST_DESC = VornaGlobal::GetString(nodeData, "POST_DESC");
}

void QuizTemplateManager::InitData() {
  LoadDataFile(VornaString::QUIZ_TEMPLATE, DataFileLoaderFunc::Bind(this, &QuizTemplateManager::_LoadTextAsset));
}

void QuizTemplateManager::_LoadTextAsset(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, VornaString::QUIZ_TEMPLATE);
  // Text that gives no root leaves the tables as they were.
  if (!root) return;
  for (const auto& [strName, node] : root->Members()) {
    if (strName == VornaString::QUIZ_TEMPLATE) {
      if (!node->IsObject()) continue;
      for (const auto& [strKey, row] : node->Members()) {
        if (!row->IsObject()) {
          LogTableError(VornaString::QUIZ_TEMPLATE, strKey, "a quiz that is not an object was skipped");
          continue;
        }
        AddTemplateData(strKey, row);
      }
      continue;
    }
    // The first list of a name wins; a later one with the same name is ignored, as are members
    // that are not arrays.
    if (!node->IsArray() || m_dicQuizInfoData.Contains(strName)) continue;
    auto pInfo = std::make_unique<QuizInfoData>();
    for (size_t i = 0; i < node->Size(); ++i) {
      const json::NodePtr question = node->At(i);
      if (!question->IsObject()) continue;
      // The index is the place in the source array, skipped entries included: with a non-object in
      // the middle of three, the two questions kept have indexes 0 and 2 but sit at positions 0
      // and 1.
      pInfo->LIST_QUIZ_INFO.emplace_back().Parse(static_cast<int32_t>(i), question);
    }
    m_dicQuizInfoData.Add(strName, std::move(pInfo));
  }
}

const QuizInfoData* QuizTemplateManager::GetQuizInfoData(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppData = m_dicQuizInfoData.Find(strKey);
  // The manager keeps ownership; callers get a plain pointer, null for an unknown key.
  return ppData ? ppData->get() : nullptr;
}

const QuizTemplateData* QuizTemplateManager::GetCurrentQuizTemplateData() const {
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  for (const auto& entry : DIC_TEMPLATE_DATA()) {
    const QuizTemplateData* pQuiz = entry.second.get();
    // Both ends are inclusive, and when periods overlap the first quiz in table order is returned.
    if (pQuiz->START_DATE_TICKS() <= lNow && lNow <= pQuiz->END_DATE_TICKS()) return pQuiz;
  }
  return nullptr;
}
