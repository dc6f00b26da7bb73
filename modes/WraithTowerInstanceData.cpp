/*
 * Stores and loads the tower's sequential-start count through one field schema that the JSON form,
 * the save row and the parser share.
 */
#include "modes/WraithTowerInstanceData.h"

#include "data/RecordFields.h"

const RecordSchema<WraithTowerInstanceData>& WraithTowerInstanceData::FIELDS() {
  using Record = WraithTowerInstanceData;
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {IdField<Record>(), IntField<Record, &Record::m_nEpisode, &Record::EPISODE>("EPISODE"),
           IntField<Record, &Record::m_nSequentialCount, &Record::SEQUENTIAL_COUNT>("SEQUENTIAL_COUNT")})
          .RowLikeStore();
  return s_schema;
}

stDBStatement WraithTowerInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr WraithTowerInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool WraithTowerInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  // Set after the read, whatever the node held, so a record parsed from damaged data is marked
  // too.
  MODIFIER(true);
  return true;
}
