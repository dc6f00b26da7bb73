#include "stage/StageInstanceData.h"

#include "data/RecordFields.h"

const RecordSchema<StageInstanceData>& StageInstanceData::FIELDS() {
  using Record = StageInstanceData;
  using Field = RecordField<Record>;
  static const RecordSchema<Record> s_schema({
      IdField<Record>(),
      Field(
          "EPISODE", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nEpisodeID); },
          [](Record& record, FieldValue value) {
            record.m_nEpisodeID = static_cast<int32_t>(record_fields::AsLong(value));
          },
          int64_t{0}),
      Field(
          "ACT", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nActID); },
          [](Record& record, FieldValue value) {
            record.m_nActID = static_cast<int32_t>(record_fields::AsLong(value));
          },
          int64_t{0}),
      Field(
          "STAGE", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nCurrentStage); },
          [](Record& record, FieldValue value) {
            record.m_nCurrentStage = static_cast<int32_t>(record_fields::AsLong(value));
          },
          int64_t{0}),
      Field(
          "CLEAR_COUNT", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nClearCount); },
          [](Record& record, FieldValue value) {
            record.m_nClearCount = static_cast<int32_t>(record_fields::AsLong(value));
          },
          int64_t{0}),
      Field(
          "START_TIME", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_StartTicks; },
          [](Record& record, FieldValue value) { record.m_StartTicks = record_fields::AsLong(value); }, int64_t{0}),
      Field("COMPONENT", eFieldKind::COMPONENTS, nullptr, nullptr, FieldValue()),
  });
  return s_schema;
}

json::NodePtr StageInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool StageInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  MODIFIER(true);
  FIELDS().ReadComponents(*this, nodeData);
  return true;
}
