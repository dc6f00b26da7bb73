#include "modes/WraithTowerInstanceData.h"

#include "data/RecordFields.h"

const RecordSchema<WraithTowerInstanceData>& WraithTowerInstanceData::FIELDS() {
  using Record = WraithTowerInstanceData;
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
                  "SEQUENTIAL_COUNT", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nSequentialCount); },
                  [](Record& record, FieldValue value) {
                    record.SEQUENTIAL_COUNT(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{0}),
          })
          .RowLikeStore();
  return s_schema;
}

stDBStatement WraithTowerInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr WraithTowerInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool WraithTowerInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  MODIFIER(true);
  return true;
}
