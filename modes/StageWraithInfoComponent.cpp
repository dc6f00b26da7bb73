#include "modes/StageWraithInfoComponent.h"

#include "data/RecordFields.h"

const RecordSchema<StageWraithInfoComponent>& StageWraithInfoComponent::FIELDS() {
  using Record = StageWraithInfoComponent;
  using Field = RecordField<Record>;
  static const RecordSchema<Record> s_schema({
      Field(
          "INIT_COUNT", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nInitCount); },
          [](Record& record, FieldValue value) {
            record.INIT_COUNT(static_cast<int32_t>(record_fields::AsLong(value)));
          },
          int64_t{0}),
      Field(
          "JOIN_COUNT", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nJoinCount); },
          [](Record& record, FieldValue value) {
            record.JOIN_COUNT(static_cast<int32_t>(record_fields::AsLong(value)));
          },
          int64_t{0}),
  });
  return s_schema;
}

json::NodePtr StageWraithInfoComponent::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

AnyDictionary StageWraithInfoComponent::ToNewDictionary() const { return FIELDS().WriteMap(*this); }

bool StageWraithInfoComponent::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}
