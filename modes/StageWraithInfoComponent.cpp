/*
 * Writes and reads the two wraith-stage counters through one shared schema, so the JSON object,
 * the map form and the parser all take their member names from FIELDS().
 */
#include "modes/StageWraithInfoComponent.h"

#include "data/RecordFields.h"

const RecordSchema<StageWraithInfoComponent>& StageWraithInfoComponent::FIELDS() {
  using Record = StageWraithInfoComponent;
  static const RecordSchema<Record> s_schema(
      {IntField<Record, &Record::m_nInitCount, &Record::INIT_COUNT>("INIT_COUNT"),
       IntField<Record, &Record::m_nJoinCount, &Record::JOIN_COUNT>("JOIN_COUNT")});
  return s_schema;
}

json::NodePtr StageWraithInfoComponent::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

AnyDictionary StageWraithInfoComponent::ToNewDictionary() const { return FIELDS().WriteMap(*this); }

// Reports success whatever the node held, since the outcome of the read is not looked at.
bool StageWraithInfoComponent::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}
