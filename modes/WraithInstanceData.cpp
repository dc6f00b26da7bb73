#include "modes/WraithInstanceData.h"

#include "data/RecordFields.h"

const RecordSchema<WraithInstanceData>& WraithInstanceData::FIELDS() {
  using Record = WraithInstanceData;
  using Field = RecordField<Record>;
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "EPISODE", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nEpisode); },
                  [](Record& record, FieldValue value) {
                    record.EPISODE(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{0}),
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
          })
          .RowLikeStore();
  return s_schema;
}

stDBStatement WraithInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr WraithInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool WraithInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  MODIFIER(true);
  return true;
}
