/*
 * Lists the record's stored fields once in a schema, and sends saving, serialising and parsing
 * through that one list. A field left out of the schema is therefore neither written nor read by
 * these methods.
 */
#include "modes/DailyDungeonInstanceData.h"

#include "data/RecordFields.h"

const RecordSchema<DailyDungeonInstanceData>& DailyDungeonInstanceData::FIELDS() {
  using Record = DailyDungeonInstanceData;
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>({IdField<Record>(), IntField<Record, &Record::m_nEpisode, &Record::EPISODE>("EPISODE"),
                            IntField<Record, &Record::m_nInitCount, &Record::INIT_COUNT>("INIT_COUNT"),
                            IntField<Record, &Record::m_nJoinCount, &Record::JOIN_COUNT>("JOIN_COUNT"),
                            IntField<Record, &Record::m_nLimitClearAct, &Record::LIMIT_CLEAR_ACT>("ACT")})
          .RowLikeStore();
  return s_schema;
}

stDBStatement DailyDungeonInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr DailyDungeonInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool DailyDungeonInstanceData::Parse(const json::NodePtr& nodeData) {
  // Returns true whatever the node held, so the result tells a caller nothing about missing
  // members.
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}
