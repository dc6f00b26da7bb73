#include "tombs/TombInstanceData.h"

#include "data/RecordFields.h"

const RecordSchema<TombInstanceData>& TombInstanceData::FIELDS() {
  using Record = TombInstanceData;
  using Field = RecordField<Record>;
  static const RecordSchema<Record> s_schema({
      IdField<Record>(),
      Field(
          "TOMB_TKEY", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_TombTKey; },
          [](Record& record, FieldValue value) { record.TOMB_TEMPLATE_KEY(record_fields::AsText(value)); },
          std::string()),
      Field(
          "TARGET_PILLAGER", eFieldKind::TEXT,
          [](const Record& record) -> FieldValue { return record.m_targetPillager; },
          [](Record& record, FieldValue value) { record.TARGET_PILLAGER(record_fields::AsText(value)); },
          std::string()),
      Field(
          "ACCOUNT_LEVEL", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nAccountLevel); },
          [](Record& record, FieldValue value) {
            record.ACCOUNT_LEVEL(static_cast<int32_t>(record_fields::AsLong(value)));
          },
          int64_t{0}),
      Field(
          "END_TIME", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_lEndTimeTicks; },
          [](Record& record, FieldValue value) { record.END_TIME_TICKS(record_fields::AsLong(value)); }, int64_t{0}),
      Field(
          "START_TIME", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_lStartTimeTicks; },
          [](Record& record, FieldValue value) { record.START_TIME_TICKS(record_fields::AsLong(value)); }, int64_t{0}),
  });
  return s_schema;
}

json::NodePtr TombInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool TombInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}
