/*
 * Keeps a user's quiz records and converts them between memory, store text, database rows and
 * answers. One field table drives every form, and its readers go through the record's setters, so
 * reading a key also binds the quiz template and reading any of the quiz fields marks the record.
 * Records are filed by id, while the game asks by quiz key, which is a walk over the dictionary.
 * The quiz table has to be loaded before records are read, because the binding happens only when
 * the key is set.
 */
#include "missions/QuizInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"

// The key is kept even when the table has no such quiz, so it is written back unchanged while
// QUIZ_TEMPLATE_DATA() is null. Setting the text without the lookup would leave the pointer on the
// previous quiz.
void QuizInstanceData::QUIZ_TEMPLATE_DATA_KEY(std::string strKey) {
  m_strQuizKey = std::move(strKey);
  m_pQuiz = QuizTemplateManager::Instance()->GetTemplateData(m_strQuizKey);
  MODIFIER(true);
}

const RecordSchema<QuizInstanceData>& QuizInstanceData::FIELDS() {
  using Record = QuizInstanceData;
  using Field = RecordField<Record>;
  // Built once and shared by all records. The ROW order at the end fixes the column order for both
  // writing and reading, so it must change together with the database table.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "PROCESS_COUNT", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return int64_t{record.m_nProcessCount}; },
                  [](Record& record, FieldValue value) {
                    // Values travel as 64-bit integers and are narrowed to the member's 32 bits
                    // here.
                    record.PROCESS_COUNT(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{0}),
              Field(
                  "LAST_QUIZ_INDEX", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return int64_t{record.m_nLastQuizIndex}; },
                  [](Record& record, FieldValue value) {
                    record.LAST_QUIZ_INDEX(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{0}),
              Field(
                  "LAST_DATE", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_lLastQuizDateTicks; },
                  [](Record& record, FieldValue value) { record.LAST_QUIZ_DATE_TICKS(record_fields::AsLong(value)); },
                  int64_t{0}),
              Field(
                  "QUIZ_TKEY", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strQuizKey; },
                  [](Record& record, FieldValue value) { record.QUIZ_TEMPLATE_DATA_KEY(record_fields::AsText(value)); },
                  std::string()),
          })
          .RowLikeStore()
          .Order(eRecordForm::ROW, {"ID", "PROCESS_COUNT", "LAST_QUIZ_INDEX", "LAST_DATE", "QUIZ_TKEY"});
  return s_schema;
}

json::NodePtr QuizInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

stDBStatement QuizInstanceData::GetSaveQuery(int64_t lUserID) const {
  // The user id is bound ahead of the record's own columns, which is why ReadRowRecord skips the
  // first one.
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

bool QuizInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  const bool bRead = FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  // Marked whatever the read returned; ReadData clears the fresh flag afterwards for records that
  // came from the store.
  MODIFIER(true);
  return bRead;
}

std::unique_ptr<QuizInstanceData> QuizInstanceManager::CreateInstanceData(const QuizTemplateData* pQuiz) {
  if (!pQuiz) return nullptr;
  auto pData = std::make_unique<QuizInstanceData>();
  pData->QUIZ_TEMPLATE_DATA_KEY(pQuiz->KEY());
  return pData;
}

std::unique_ptr<QuizInstanceData> QuizInstanceManager::CreateInstanceData(int64_t lUniqueID,
                                                                          const QuizTemplateData* pQuiz) {
  if (!pQuiz) return nullptr;
  // For a caller that already has an id; the overload above lets the record take a new one.
  auto pData = std::make_unique<QuizInstanceData>(lUniqueID);
  pData->QUIZ_TEMPLATE_DATA_KEY(pQuiz->KEY());
  return pData;
}

QuizInstanceData* QuizInstanceManager::AddInstanceData(std::unique_ptr<QuizInstanceData> pData) {
  if (!pData) return nullptr;
  // Id and pointer are read before the move. If the id is held, the new record is destroyed and
  // the earlier one stays.
  const int64_t lUniqueID = pData->UNIQUE_ID();
  QuizInstanceData* pAdded = pData.get();
  return m_dicQuizInstanceData.Add(lUniqueID, std::move(pData)) ? pAdded : nullptr;
}

QuizInstanceData* QuizInstanceManager::AddInstanceData(const QuizTemplateData* pQuiz) {
  if (!pQuiz) return nullptr;
  // Looking up the key first keeps one record per quiz: a second call for the same quiz returns
  // the first call's record with its progress intact. The overload taking a finished record checks
  // only the id.
  if (QuizInstanceData* pHeld = GetInstanceData(std::string_view(pQuiz->KEY()))) return pHeld;
  return AddInstanceData(CreateInstanceData(pQuiz));
}

QuizInstanceData* QuizInstanceManager::GetInstanceData(std::string_view strQuizKey) const {
  for (const auto& [lUniqueID, pData] : m_dicQuizInstanceData) {
    if (pData->QUIZ_TEMPLATE_DATA_KEY() == strQuizKey) return pData.get();
  }
  return nullptr;
}

QuizInstanceData* QuizInstanceManager::ReadData(const std::string& strJsonData) {
  auto pData = std::make_unique<QuizInstanceData>(0);
  // Text that cannot be read adds nothing, and ReadStoreRecord then reports false.
  if (!pData->Parse(strJsonData)) return nullptr;
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

BaseInstanceData* QuizInstanceManager::GetAnswerRecord(int64_t lUniqueID) const { return GetInstanceData(lUniqueID); }

BaseInstanceData* QuizInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<QuizInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // The parse can overwrite the id, and the add files by it, so the answer's id is settled between
  // the two.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

bool QuizInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  // A temporary record reads the columns and is rendered to store text, so rows and stored text
  // are filed by the same code.
  QuizInstanceData data(0);
  return QuizInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}
