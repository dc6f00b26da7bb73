/*
 * Implements one mail record: its setters, its remaining lifetime, and its conversion to and from
 * stored data. A single field schema drives the JSON object, the parser and the save statement, so
 * a field added there reaches all three. The expiry is kept as an absolute tick, while the server
 * may send a remaining time, which ParseFromServer turns into an absolute one.
 */
#include "missions/PostBoxInstanceData.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "data/RecordFields.h"

// Replaces the content and expiry but leaves the sender and the received flag as they were. The
// expiry is a point in time, not a duration. Like the other setters here it raises the modifier
// flag, which the schema's own field writers do not do themselves.
void PostBoxInstanceData::Set(std::string strTitle, std::string strDesc, int32_t nRewardType, std::string strRewardTKey,
                              double dRewardCount, int64_t lDateToDelete) {
  m_strTitle = std::move(strTitle);
  m_strDesc = std::move(strDesc);
  m_nRewardType = nRewardType;
  m_strRewardTKey = std::move(strRewardTKey);
  m_dRewardCount = dRewardCount;
  m_lDateToDelete = lDateToDelete;
  MODIFIER(true);
}

void PostBoxInstanceData::SENDER(std::string strSender) {
  m_strSender = std::move(strSender);
  MODIFIER(true);
}

void PostBoxInstanceData::RECV_COMPLETE(bool bComplete) {
  m_bRecvComplete = bComplete;
  MODIFIER(true);
}

// With an expiry of 500, a clock at 200 gives 300, and a clock at 500 or later gives 0, so the
// result is not negative.
int64_t PostBoxInstanceData::GetRestTicks(int64_t lNowTicks) const {
  // A stored date far in the past must not wrap around into a long rest.
  if (m_lDateToDelete <= lNowTicks) return 0;
  return m_lDateToDelete - lNowTicks;
}

// Each entry ties a stored name to a kind, a reader, a writer and a default. Changing a name
// changes the stored format. The row order is given explicitly and differs from the declaration
// order: DATE comes before RECV.
const RecordSchema<PostBoxInstanceData>& PostBoxInstanceData::FIELDS() {
  using Record = PostBoxInstanceData;
  using Field = RecordField<Record>;
  // Built on the first call and shared by all records afterwards; C++ guarantees that this happens
  // once even with several threads.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "SENDER", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strSender; },
                  [](Record& record, FieldValue value) { record.m_strSender = record_fields::AsText(value); },
                  std::string()),
              Field(
                  "TITLE", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strTitle; },
                  [](Record& record, FieldValue value) { record.m_strTitle = record_fields::AsText(value); },
                  std::string()),
              Field(
                  "DESC", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strDesc; },
                  [](Record& record, FieldValue value) { record.m_strDesc = record_fields::AsText(value); },
                  std::string()),
              Field(
                  "REWARD_TYPE", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nRewardType); },
                  [](Record& record, FieldValue value) {
                    // Narrowed from 64 to 32 bits, so the stored number has to fit an int32_t.
                    record.m_nRewardType = static_cast<int32_t>(record_fields::AsLong(value));
                  },
                  int64_t{0}),
              Field(
                  "REWARD_TKEY", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strRewardTKey; },
                  [](Record& record, FieldValue value) { record.m_strRewardTKey = record_fields::AsText(value); },
                  std::string()),
              Field(
                  "REWARD_COUNT", eFieldKind::NUMBER,
                  [](const Record& record) -> FieldValue { return record.m_dRewardCount; },
                  [](Record& record, FieldValue value) { record.m_dRewardCount = record_fields::AsDouble(value); },
                  0.0),
              Field(
                  "RECV", eFieldKind::INT,
                  [](const Record& record) -> FieldValue {
                    // Written as 1 or 0, though any nonzero number reads as received: a stored 2
                    // becomes true and is written back as 1.
                    return static_cast<int64_t>(record.m_bRecvComplete ? 1 : 0);
                  },
                  [](Record& record, FieldValue value) { record.m_bRecvComplete = record_fields::AsLong(value) != 0; },
                  int64_t{0}),
              Field(
                  "DATE", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_lDateToDelete; },
                  [](Record& record, FieldValue value) { record.m_lDateToDelete = record_fields::AsLong(value); },
                  int64_t{0}),
          })
          .RowLikeStore()
          .Order(eRecordForm::ROW,
                 {"ID", "SENDER", "TITLE", "DESC", "REWARD_TYPE", "REWARD_TKEY", "REWARD_COUNT", "DATE", "RECV"});
  return s_schema;
}

// The user's id is not a field of the mail, so it is passed beside the schema's values.
stDBStatement PostBoxInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

// Writes the same STORE form that Parse reads, so the two must change together.
json::NodePtr PostBoxInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

// Returns true whatever the node holds, so the result does not tell whether any field was present.
bool PostBoxInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}

void PostBoxInstanceData::ParseFromServer(const json::NodePtr& nodeData, int64_t lNowTicks) {
  // Must run first: it may set the expiry from DATE, and a REST_DATE then overrides it. Without a
  // numeric REST_DATE the method stops early and the parsed date stands.
  Parse(nodeData);
  const json::NodePtr rest = nodeData && nodeData->IsObject() ? nodeData->Get("REST_DATE") : nullptr;
  if (!rest || !rest->IsNumber()) return;
  // With the clock at 1000, a rest of 250 gives 1250, and a rest of -50 counts as 0 and gives
  // 1000, already expired. As the rest cannot be negative, the sum can overflow only upwards,
  // which is why the largest tick is the right limit.
  const int64_t lRest = std::max<int64_t>(rest->AsLong(), 0);
  // A rest past the clock's range keeps the mail to the clock's last tick.
  if (__builtin_add_overflow(lNowTicks, lRest, &m_lDateToDelete)) m_lDateToDelete = std::numeric_limits<int64_t>::max();
}
