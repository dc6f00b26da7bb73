/*
 * Tracks how far one mission has climbed its template's steps and converts the record to and from
 * its stored forms. Key and template pointer are set together, and the current step is found from
 * the normal and the special level each time it is needed. FIELDS describes the columns once for
 * ToDictionary, Parse and GetSaveQuery, so a change there reaches both the object and the row
 * form. Its writers go through the setters, so values that are read obey the same rules as values
 * set in play.
 */
#include "missions/MissionInstanceData.h"

#include <utility>

#include "data/RecordFields.h"
#include "platform/engine/Log.h"
#include "platform/text/NumberFormat.h"

void MissionInstanceData::MISSION_TEMPLATE_KEY(std::string strKey) {
  m_strMissionTemplateKey = std::move(strKey);
  // Looks up by the member because strKey has been moved from. The lookup happens only here, so
  // the mission templates must be loaded before a key is set or a record is parsed; otherwise the
  // pointer stays null and IsMax reports the mission as finished.
  m_pTemplateData = MissionTemplateManager::Instance()->GetMissionTemplateData(m_strMissionTemplateKey);
}

void MissionInstanceData::MISSION_TEMPLATE(const MissionTemplateData* pTemplate) {
  m_pTemplateData = pTemplate;
  m_strMissionTemplateKey = pTemplate ? pTemplate->KEY() : std::string();
}

void MissionInstanceData::IncreaseMissionLevel() {
  if (!m_pTemplateData) return;
  stMissionTemplateData step;
  // The template decides from both levels which kind of step the record stands on, and one call
  // moves at most one of them. At NONE no setter runs, so the record is not marked as changed.
  switch (m_pTemplateData->GetMissionTemplateData(m_nMissionLevel, m_nMissionSpecialLevel, step)) {
    case eMissionTemplateSpecialType::NORMAL:
      MISSION_LEVEL(m_nMissionLevel + 1);
      break;
    case eMissionTemplateSpecialType::SPECIAL:
      MISSION_SPECIAL_LEVEL(m_nMissionSpecialLevel + 1);
      break;
    case eMissionTemplateSpecialType::NONE:
      break;
  }
}

bool MissionInstanceData::IsMax() const {
  if (!m_pTemplateData) return true;
  // Both ladders must be passed. With maximums of 10 and 5, level 11 with special level 5 is not
  // finished, while level 11 with special level 6 is.
  if (m_nMissionLevel <= m_pTemplateData->MAX_LEVEL()) return false;
  return m_nMissionSpecialLevel > m_pTemplateData->MAX_SPECIAL_LEVEL();
}

const MissionConditionData* MissionInstanceData::GetCurrentCondition() const {
  // Every item change asks this of every mission: the step is looked at, not copied.
  const stMissionTemplateData* pStep =
      m_pTemplateData ? m_pTemplateData->FindMissionTemplateData(m_nMissionLevel, m_nMissionSpecialLevel) : nullptr;
  return pStep ? MissionTemplateManager::Instance()->GetMissionConditionData(pStep->MISSION_CONDITION_KEY) : nullptr;
}

// The schema is built at the first call and shared by all records afterwards; the language makes
// that first build run once even when threads race for it.
const RecordSchema<MissionInstanceData>& MissionInstanceData::FIELDS() {
  using Record = MissionInstanceData;
  using Field = RecordField<Record>;
  // The file row keeps the store form's members, the set first as the table has it.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "KEY", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strMissionTemplateKey; },
                  [](Record& record, FieldValue value) { record.MISSION_TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "LEVEL", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nMissionLevel); },
                  [](Record& record, FieldValue value) {
                    // The 64-bit value is narrowed to 32 bits, and the setter marks the record.
                    record.MISSION_LEVEL(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{1}),
              Field(
                  "SPECIAL_LEVEL", eFieldKind::INT,
                  [](const Record& record) -> FieldValue {
                    return static_cast<int64_t>(record.m_nMissionSpecialLevel);
                  },
                  [](Record& record, FieldValue value) {
                    // The setter lifts low values, so a stored 0 or -3 becomes 1.
                    record.MISSION_SPECIAL_LEVEL(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{1}),
              Field(
                  "TYPE", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_eMissionType); },
                  [](Record& record, FieldValue value) {
                    // The cast checks nothing, so a number without an enumerator is kept. Unlike
                    // the level setters, this one does not mark the record.
                    record.MISSION_TYPE(static_cast<eMissionInfoType>(record_fields::AsLong(value)));
                  },
                  int64_t{0}),
              Field(
                  "VALUE", eFieldKind::COUNT_GENERAL,
                  [](const Record& record) -> FieldValue { return record.m_dMissionValue; },
                  [](Record& record, FieldValue value) { record.MISSION_VALUE(record_fields::AsDouble(value)); }, 0.0),
          })
          .RowLikeStore()
          .Order(eRecordForm::ROW, {"ID", "TYPE", "LEVEL", "SPECIAL_LEVEL", "KEY", "VALUE"});
  return s_schema;
}

stDBStatement MissionInstanceData::GetSaveQuery(int64_t lUserID) const {
  // The user id is no field of the record, so it is passed beside the schema's own columns.
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr MissionInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool MissionInstanceData::Parse(const json::NodePtr& nodeData) {
  // Refused before a field is touched, so the record keeps what it had.
  if (!nodeData || !nodeData->IsObject()) return false;
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  // The value is kept as text; one that reads as no number counts from 0 again, which is said.
  if (const json::NodePtr value = nodeData->Get("VALUE")) {
    // Serves only the test below and is then dropped, since ReadObject has already set the mission
    // value. The number 12 and the text "12.5" pass, "abc" is logged, and a missing VALUE is not
    // reported.
    double dValue = 0;
    if (!value->IsNumber() && !(value->IsString() && text::TryParseDouble(value->AsString(), dValue))) {
      engine::Log("MISSION_DATA " + UNIQUE_ID_STRING() + ": the stored VALUE is no number; it counts from 0");
    }
  }
  // Marks the record after each successful read, even when the values are the same as before.
  MODIFIER(true);
  return true;
}
