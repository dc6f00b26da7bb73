/*
 * Stores and loads one episode's counters through a single field schema, shared by the JSON form,
 * the save row and the parser.
 */
#include "modes/WraithInstanceData.h"

#include "data/RecordFields.h"

const RecordSchema<WraithInstanceData>& WraithInstanceData::FIELDS() {
  using Record = WraithInstanceData;
  // The fields stand in the order of the save row after its leading user id, which
  // WraithInstanceManager::ReadRowRecord steps over by starting at column 1.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>({IdField<Record>(), IntField<Record, &Record::m_nEpisode, &Record::EPISODE>("EPISODE"),
                            IntField<Record, &Record::m_nInitCount, &Record::INIT_COUNT>("INIT_COUNT"),
                            IntField<Record, &Record::m_nJoinCount, &Record::JOIN_COUNT>("JOIN_COUNT")})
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
