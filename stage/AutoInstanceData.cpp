/*
 * Maps a subscription record to and from its stored forms through one field table: the JSON object
 * and the database row are both written from the same three entries, so the two cannot drift
 * apart.
 */
#include "stage/AutoInstanceData.h"

#include "data/RecordFields.h"

const RecordSchema<AutoInstanceData>& AutoInstanceData::FIELDS() {
  using Record = AutoInstanceData;
  using Field = RecordField<Record>;
  // Built on the first call, then shared. END_TIME and AUTO_TYPE are read back through the public
  // setters, so loading them also marks the record as modified.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "END_TIME", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_EndTicks; },
                  [](Record& record, FieldValue value) { record.END_TICKS(record_fields::AsLong(value)); }, int64_t{0}),
              Field(
                  "AUTO_TYPE", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_InstanceType); },
                  [](Record& record, FieldValue value) {
                    record.AUTO_INSTANCE_TYPE(static_cast<eAutoInstanceType>(record_fields::AsLong(value)));
                  },
                  int64_t{0}),
          })
          .RowLikeStore();
  return s_schema;
}

stDBStatement AutoInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr AutoInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

// Reports success whatever the node held; nothing from ReadObject is passed on.
bool AutoInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}
