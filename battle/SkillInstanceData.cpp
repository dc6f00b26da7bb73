/*
 * Stores one learned skill through a single field table: the dictionary form, the parse and the
 * save statement all go through FIELDS(). The static skill record is a cached pointer that follows
 * the key. Setting either one updates the other, and the getter repeats the lookup while the cache
 * is null.
 */
#include "battle/SkillInstanceData.h"

#include "battle/SkillManager.h"
#include "data/InstanceTypes.h"
#include "data/RecordFields.h"

const RecordSchema<SkillInstanceData>& SkillInstanceData::FIELDS() {
  using Record = SkillInstanceData;
  using Field = RecordField<Record>;
  // Built on the first call and shared by all records. The setters for key and level use the
  // member functions instead of the raw fields, so reading a record also looks up its static skill
  // and marks it modified.
  static const RecordSchema<Record> s_schema({
      IdField<Record>(),
      Field(
          "TARGET_CHARACTER", eFieldKind::LONG,
          [](const Record& record) -> FieldValue { return record.m_TargetCharacterID; },
          [](Record& record, FieldValue value) { record.m_TargetCharacterID = record_fields::AsLong(value); },
          int64_t{0})
          .Row(eFieldKind::LONG),
      Field(
          "SKILL_DATA", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_SkillDataKey; },
          [](Record& record, FieldValue value) { record.SKILL_DATA_KEY(record_fields::AsText(value)); }, std::string())
          .Row(eFieldKind::TEXT),
      Field(
          "LEVEL", eFieldKind::INT_TEXT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nSkillLevel); },
          [](Record& record, FieldValue value) {
            record.SKILL_LEVEL(static_cast<int32_t>(record_fields::AsLong(value)));
          },
          int64_t{0})
          .Row(eFieldKind::INT),
  });
  return s_schema;
}

json::NodePtr SkillInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool SkillInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  MODIFIER(true);
  return true;
}

stDBStatement SkillInstanceData::GetSaveQuery(int64_t lUserID) const {
  // The user id is no field of the record, so it is passed beside the schema's own columns.
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

void SkillInstanceData::SKILL_DATA_KEY(std::string strKey) {
  m_SkillDataKey = std::move(strKey);
  // Cleared before the lookup: with no SkillManager yet, the old key's record would otherwise stay
  // cached and SKILL_DATA() would not look again.
  m_SkillData = nullptr;
  if (!m_SkillDataKey.empty() && SkillManager::HasInstance())
    m_SkillData = SkillManager::Instance()->GetSkillData(m_SkillDataKey);
}

const SkillData* SkillInstanceData::SKILL_DATA() const {
  if (!m_SkillData && !m_SkillDataKey.empty() && SkillManager::HasInstance())
    m_SkillData = SkillManager::Instance()->GetSkillData(m_SkillDataKey);
  return m_SkillData;
}

void SkillInstanceData::SKILL_DATA(const SkillData* pSkillData) {
  m_SkillData = pSkillData;
  m_SkillDataKey = pSkillData ? pSkillData->KEY() : std::string();
}
