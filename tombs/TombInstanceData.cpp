#include "tombs/TombInstanceData.h"

#include "data/RecordFields.h"

const RecordSchema<TombInstanceData>& TombInstanceData::FIELDS() {
  using Record = TombInstanceData;
  using Field = RecordField<Record>;
  // The file row holds columns this record does not keep yet (the reinforce and time-cut counts,
  // the reward item keys): they are written as nothing done and nothing drawn.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "TOMB_TKEY", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_TombTKey; },
                  [](Record& record, FieldValue value) { record.TOMB_TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string())
                  .Row(eFieldKind::TEXT),
              Field(
                  "TARGET_PILLAGER", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_targetPillager; },
                  [](Record& record, FieldValue value) { record.TARGET_PILLAGER(record_fields::AsText(value)); },
                  std::string())
                  .Row(eFieldKind::TEXT),
              Field(
                  "ACCOUNT_LEVEL", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nAccountLevel); },
                  [](Record& record, FieldValue value) {
                    record.ACCOUNT_LEVEL(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{0})
                  .Row(eFieldKind::INT),
              Field(
                  "END_TIME", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_lEndTimeTicks; },
                  [](Record& record, FieldValue value) { record.END_TIME_TICKS(record_fields::AsLong(value)); },
                  int64_t{0})
                  .Row(eFieldKind::LONG),
              Field(
                  "START_TIME", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_lStartTimeTicks; },
                  [](Record& record, FieldValue value) { record.START_TIME_TICKS(record_fields::AsLong(value)); },
                  int64_t{0})
                  .Row(eFieldKind::LONG),
              Field(
                  "REINFORCE_COUNT", eFieldKind::NONE, [](const Record&) -> FieldValue { return int64_t{0}; }, nullptr,
                  int64_t{0})
                  .Row(eFieldKind::INT),
              Field(
                  "TIME_CUT_COUNT", eFieldKind::NONE, [](const Record&) -> FieldValue { return int64_t{0}; }, nullptr,
                  int64_t{0})
                  .Row(eFieldKind::INT),
              Field(
                  "ITEM_TKEY", eFieldKind::NONE, [](const Record&) -> FieldValue { return std::string(); }, nullptr,
                  std::string())
                  .Row(eFieldKind::TEXT),
          })
          .Order(eRecordForm::ROW, {"ID", "TOMB_TKEY", "END_TIME", "REINFORCE_COUNT", "TIME_CUT_COUNT",
                                    "TARGET_PILLAGER", "ACCOUNT_LEVEL", "START_TIME", "ITEM_TKEY"});
  return s_schema;
}

stDBStatement TombInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr TombInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool TombInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}
