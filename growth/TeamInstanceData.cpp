#include "growth/TeamInstanceData.h"

#include "data/RecordFields.h"

void TeamInstanceData::SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType eType) {
  m_SelectEquipStorageType = eType == eItemStorageType::INVENTORY ? eItemStorageType::EQUIP_1 : eType;
  MODIFIER(true);
}

void TeamInstanceData::AddCharacter(int64_t lCharacterUniqueID) {
  if (lCharacterUniqueID != 0) m_listCharacter.push_back(lCharacterUniqueID);
  MODIFIER(true);
}

const RecordSchema<TeamInstanceData>& TeamInstanceData::FIELDS() {
  using Record = TeamInstanceData;
  using Field = RecordField<Record>;
  static const RecordSchema<Record> s_schema({
      IdField<Record>(),
      Field(
          "TYPE", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_TeamInstanceType); },
          [](Record& record, FieldValue value) {
            record.TEAM_INSTANCE_TYPE(static_cast<eTeamInstanceType>(record_fields::AsLong(value)));
          },
          int64_t{0}),
      Field(
          "EQUIP", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_SelectEquipStorageType); },
          [](Record& record, FieldValue value) {
            record.SELECT_EQUIP_INSTANCE_TYPE(static_cast<eItemStorageType>(record_fields::AsLong(value)));
          },
          int64_t{0}),
      // Read members replace the list; id 0 is dropped as AddCharacter drops it.
      Field(
          "CHAR_LIST", eFieldKind::LONG_LIST, [](const Record& record) -> FieldValue { return record.m_listCharacter; },
          [](Record& record, FieldValue value) {
            record.m_listCharacter.clear();
            for (const int64_t lMember : record_fields::AsList(value)) record.AddCharacter(lMember);
          },
          std::vector<int64_t>()),
  });
  return s_schema;
}

json::NodePtr TeamInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool TeamInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  MODIFIER(true);
  return true;
}
