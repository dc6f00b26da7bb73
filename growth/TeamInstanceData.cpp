/*
 * Maps team kinds to their member cap and name, and implements the stored team record. Every
 * change to the members or the preset ends in MODIFIER(true), the mark that the record differs
 * from what was stored. AddCharacter is the one place ids enter the list, so JSON text, cloning
 * and schema reads all drop id 0 alike. The FIELDS table drives ToDictionary, Parse and
 * GetSaveQuery, so a field added there reaches all three.
 */
#include "growth/TeamInstanceData.h"

#include <algorithm>

#include "core/VornaGlobal.h"
#include "data/CharacterInstanceManager.h"
#include "data/RecordFields.h"

// The bounds are tested in rising order, so each line only has to name its upper end. RAID_3 is
// 502: it fails the tests for 400 and 500 and stops at 600 with the raid cap. Numbers without an
// enumerator get a cap too; 300 or a negative one counts as below 400.
int32_t GetTeamMaxCharacter(eTeamInstanceType eType) {
  const int32_t nType = static_cast<int32_t>(eType);
  if (nType < 400) return VornaGlobal::MAX_CHARACTER;
  if (nType < 500) return VornaGlobal::MAX_BATTLE_SOUL_CHARACTER;
  if (nType < 600) return VornaGlobal::MAX_RAID_CHARACTER;
  if (nType < 700) return VornaGlobal::MAX_WRAITH_CHARACTER;
  if (nType < 1000) return VornaGlobal::MAX_DAILY_DUNGEON_CHARACTER;
  return VornaGlobal::MAX_ARENA_CHARACTER;
}

std::string GetTeamInstanceTypeName(eTeamInstanceType eType) {
  using T = eTeamInstanceType;
  switch (eType) {
    case T::E_TEAM_INSTANCE_TYPE_1:
      return "E_TEAM_INSTANCE_TYPE_1";
    case T::E_TEAM_INSTANCE_TYPE_2:
      return "E_TEAM_INSTANCE_TYPE_2";
    case T::E_TEAM_INSTANCE_TYPE_3:
      return "E_TEAM_INSTANCE_TYPE_3";
    case T::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL:
      return "E_TEAM_INSTANCE_TYPE_BATTLE_SOUL";
    case T::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER:
      return "E_TEAM_INSTANCE_TYPE_WRAITH_TOWER";
    case T::E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON:
      return "E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON";
    case T::E_TEAM_INSTANCE_TYPE_ARENA_1:
      return "E_TEAM_INSTANCE_TYPE_ARENA_1";
    // The numbered wraith and raid kinds land here as well and get their names from the ranges
    // below.
    default:
      break;
  }
  // The numbered wraith and raid kinds follow their first one.
  const int32_t nType = static_cast<int32_t>(eType);
  // Enumerator numbers start at 1 while the values start at 100, hence the 99: 100 gives WRAITH_1
  // and 115 gives WRAITH_16. The raid line works the same way, 504 - 499 giving RAID_5. A new
  // numbered kind needs its range widened here, or its name comes out as plain digits, as 116 does
  // now.
  if (nType >= 100 && nType <= 115) return "E_TEAM_INSTANCE_TYPE_WRAITH_" + std::to_string(nType - 99);
  if (nType >= 500 && nType <= 504) return "E_TEAM_INSTANCE_TYPE_RAID_" + std::to_string(nType - 499);
  return std::to_string(nType);
}

void TeamInstanceData::SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType eType) {
  m_SelectEquipStorageType = IsEquipPreset(eType) ? eType : eItemStorageType::EQUIP_1;
  MODIFIER(true);
}

bool TeamInstanceData::RemoveCharacter(int64_t lCharacterUniqueID) {
  MODIFIER(true);
  const auto it = std::find(m_listCharacter.begin(), m_listCharacter.end(), lCharacterUniqueID);
  if (it == m_listCharacter.end()) return false;
  // One occurrence goes and the rest keep their battle order. With members 5, 8, 5, removing 5
  // leaves 8, 5, and HasCharacter(5) still answers true.
  m_listCharacter.erase(it);
  return true;
}

bool TeamInstanceData::HasCharacter(int64_t lCharacterUniqueID) const {
  return std::find(m_listCharacter.begin(), m_listCharacter.end(), lCharacterUniqueID) != m_listCharacter.end();
}

void TeamInstanceData::ClearCharacter() {
  m_listCharacter.clear();
  MODIFIER(true);
}

// The target keeps its own id and its own members; a caller that wants an exact copy of the list
// clears the target first. Members 1, 2 cloned onto a target holding 9 give 9, 1, 2.
void TeamInstanceData::CloneData(TeamInstanceData* pTarget) {
  if (!pTarget) return;
  pTarget->TEAM_INSTANCE_TYPE(m_TeamInstanceType);
  pTarget->SELECT_EQUIP_INSTANCE_TYPE(m_SelectEquipStorageType);
  // Copied first: the target may be this record.
  const std::vector<int64_t> listMember = m_listCharacter;
  // Walking m_listCharacter itself would break when the target is this record, because push_back
  // can move the storage under the loop.
  for (const int64_t lMember : listMember) pTarget->AddCharacter(lMember);
  pTarget->MODIFIER(true);
  MODIFIER(true);
}

std::vector<CharacterInstanceData*> TeamInstanceData::GetCharacterList(
    const CharacterInstanceManager* pCharacters) const {
  std::vector<CharacterInstanceData*> listCharacter;
  if (!pCharacters) return listCharacter;
  for (const int64_t lMember : m_listCharacter) {
    // Skipping a member closes the gap, so the result can be shorter than CHARACTER_COUNT and an
    // index in it need not match the index in m_listCharacter.
    if (CharacterInstanceData* pCharacter = pCharacters->GetCharacter(lMember)) listCharacter.push_back(pCharacter);
  }
  return listCharacter;
}

// Elements that are not numbers are skipped one by one without giving up the rest: [7, 0, "x", 9]
// adds 7 and 9. The present members stay, so the text is meant for a record whose list is still
// empty.
void TeamInstanceData::ParseCharacterList(const std::string& strText) {
  const json::NodePtr arrMember = json::Parse(strText).m_Node;
  if (!arrMember || !arrMember->IsArray()) return;
  for (const json::NodePtr& member : arrMember->Elements()) {
    if (member && member->IsNumber()) AddCharacter(member->AsLong());
  }
}

void TeamInstanceData::AddCharacter(int64_t lCharacterUniqueID) {
  if (lCharacterUniqueID != 0) m_listCharacter.push_back(lCharacterUniqueID);
  // Outside the condition, so an ignored id 0 marks the record too.
  MODIFIER(true);
}

const RecordSchema<TeamInstanceData>& TeamInstanceData::FIELDS() {
  using Record = TeamInstanceData;
  using Field = RecordField<Record>;
  // Built on the first call and shared by all teams from then on. The order of the fields matters
  // to the row form: TeamInstanceManager::ReadRowRecord picks id, kind, preset and members by
  // column index.
  static const RecordSchema<Record> s_schema({
      IdField<Record>(),
      Field(
          "TYPE", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_TeamInstanceType); },
          [](Record& record, FieldValue value) {
            // The number is cast without a range check, so an unknown kind is kept as it came;
            // callers that care test it afterwards.
            record.TEAM_INSTANCE_TYPE(static_cast<eTeamInstanceType>(record_fields::AsLong(value)));
          },
          int64_t{0})
          .Row(eFieldKind::INT),
      Field(
          "EQUIP", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_SelectEquipStorageType); },
          [](Record& record, FieldValue value) {
            // Goes through the setter rather than the member, so a number that is no preset turns
            // into EQUIP_1 on reading.
            record.SELECT_EQUIP_INSTANCE_TYPE(static_cast<eItemStorageType>(record_fields::AsLong(value)));
          },
          int64_t{0})
          .Row(eFieldKind::INT),
      // Read members replace the list; id 0 is dropped as AddCharacter drops it.
      Field(
          "CHAR_LIST", eFieldKind::LONG_LIST, [](const Record& record) -> FieldValue { return record.m_listCharacter; },
          [](Record& record, FieldValue value) {
            // AddCharacter only appends, so without this a second read into the same record would
            // pile the new members onto the old.
            record.m_listCharacter.clear();
            for (const int64_t lMember : record_fields::AsList(value)) record.AddCharacter(lMember);
          },
          std::vector<int64_t>())
          .Row(eFieldKind::LONG_LIST),
  });
  return s_schema;
}

json::NodePtr TeamInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool TeamInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  MODIFIER(true);
  // True whatever the node held; a caller that must know whether the content is usable looks at
  // the fields afterwards, as the team update request does.
  return true;
}

stDBStatement TeamInstanceData::GetSaveQuery(int64_t lUserID) const {
  // The user id is handed over apart from the table because the record does not hold it; it takes
  // the column ahead of the fields.
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}
