#include "battle/SkillInstanceData.h"

#include "data/RecordFields.h"

const RecordSchema<SkillInstanceData>& SkillInstanceData::FIELDS() {
  using Record = SkillInstanceData;
  using Field = RecordField<Record>;
  static const RecordSchema<Record> s_schema({
      IdField<Record>(),
      Field(
          "TARGET_CHARACTER", eFieldKind::LONG,
          [](const Record& record) -> FieldValue { return record.m_TargetCharacterID; },
          [](Record& record, FieldValue value) { record.m_TargetCharacterID = record_fields::AsLong(value); },
          int64_t{0}),
      Field(
          "SKILL_DATA", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_SkillDataKey; },
          [](Record& record, FieldValue value) { record.SKILL_DATA_KEY(record_fields::AsText(value)); }, std::string()),
      Field(
          "LEVEL", eFieldKind::INT_TEXT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nSkillLevel); },
          [](Record& record, FieldValue value) {
            record.SKILL_LEVEL(static_cast<int32_t>(record_fields::AsLong(value)));
          },
          int64_t{0}),
  });
  return s_schema;
}

json::NodePtr SkillInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool SkillInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}
