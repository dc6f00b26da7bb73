#pragma once
// One user's quiz records: per quiz answered, how many right answers so far (the index of the
// next question), the question answered last and the server day of that answer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "missions/QuizTemplateManager.h"

template <class R>
class RecordSchema;

class QuizInstanceData : public BaseInstanceData {
 public:
  QuizInstanceData() = default;
  explicit QuizInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::QUIZ_DATA; }

  // Setting the key binds its quiz (null for a key the table lacks).
  const std::string& QUIZ_TEMPLATE_DATA_KEY() const { return m_strQuizKey; }
  void QUIZ_TEMPLATE_DATA_KEY(std::string strKey);
  const QuizTemplateData* QUIZ_TEMPLATE_DATA() const { return m_pQuiz; }

  // The setters mark the record.
  int32_t PROCESS_COUNT() const { return m_nProcessCount; }
  void PROCESS_COUNT(int32_t nCount) {
    m_nProcessCount = nCount;
    MODIFIER(true);
  }
  int32_t LAST_QUIZ_INDEX() const { return m_nLastQuizIndex; }
  void LAST_QUIZ_INDEX(int32_t nIndex) {
    m_nLastQuizIndex = nIndex;
    MODIFIER(true);
  }
  // 00:00 of the server day of the last answer.
  int64_t LAST_QUIZ_DATE_TICKS() const { return m_lLastQuizDateTicks; }
  void LAST_QUIZ_DATE_TICKS(int64_t lTicks) {
    m_lLastQuizDateTicks = lTicks;
    MODIFIER(true);
  }

  static const RecordSchema<QuizInstanceData>& FIELDS();
  // {"ID": id text, "PROCESS_COUNT", "LAST_QUIZ_INDEX", "LAST_DATE", "QUIZ_TKEY"}; the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: user id, id, process count, last quiz index, last date, quiz key.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  // False for no object or a member of the wrong type.
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  std::string m_strQuizKey;
  const QuizTemplateData* m_pQuiz = nullptr;
  int32_t m_nProcessCount = 0;
  int32_t m_nLastQuizIndex = 0;
  int64_t m_lLastQuizDateTicks = 0;
};

class QuizInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::QUIZ_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::QUIZ_DATA; }
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { (void)RemoveInstanceData(lUniqueID); }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicQuizInstanceData.template ToList<BaseInstanceData>();
  }

  const InstanceDictionary<QuizInstanceData>& DIC_QUIZ_INSTANCE_DATA() const { return m_dicQuizInstanceData; }

  // A new record of the quiz, owed to the store and the client; null for no quiz.
  static std::unique_ptr<QuizInstanceData> CreateInstanceData(const QuizTemplateData* pQuiz);
  static std::unique_ptr<QuizInstanceData> CreateInstanceData(int64_t lUniqueID, const QuizTemplateData* pQuiz);
  // The added record; null for null or an id already held.
  QuizInstanceData* AddInstanceData(std::unique_ptr<QuizInstanceData> pData);
  // The quiz's record, a new one added when it has none; null for no quiz.
  QuizInstanceData* AddInstanceData(const QuizTemplateData* pQuiz);
  QuizInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicQuizInstanceData.Find(lUniqueID); }
  // The first record of that quiz in table order.
  QuizInstanceData* GetInstanceData(std::string_view strQuizKey) const;
  // False when absent. The game never deletes a quiz record, so no deletion is owed to anyone.
  bool RemoveInstanceData(int64_t lUniqueID) { return m_dicQuizInstanceData.Remove(lUniqueID); }

  // A stored record: read, not owed to the store again, added; null for no object.
  QuizInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

 private:
  InstanceDictionary<QuizInstanceData> m_dicQuizInstanceData;
};
