/*
 * Keeps one act's progress inside the range its template gives and moves the record to and from
 * its stored forms. The stage operations compute a number, bound it by the linked template and
 * store it through the CURRENT_STAGE setter, which also marks the record. Reading and writing go
 * through the single field table in FIELDS(). The template is found by episode and act, so both
 * ids must be set before it is linked.
 */
#include "stage/StageInstanceData.h"

#include <algorithm>
#include <climits>

#include "data/RecordFields.h"
#include "stage/StageManager.h"

bool StageInstanceData::IS_MAX() const {
  // Without a template there is no last stage to compare with, so the answer is false.
  return m_pTemplateData && m_nCurrentStage == m_pTemplateData->STAGE_LEVEL_MAX();
}

// The id setters do not relink, so call this again after changing either id.
void StageInstanceData::LinkTemplate() { m_pTemplateData = StageManager::Instance()->GetStage(m_nEpisodeID, m_nActID); }

bool StageInstanceData::InitData() {
  LinkTemplate();
  if (!m_pTemplateData) return false;
  CURRENT_STAGE(m_pTemplateData->STAGE_LEVEL_MIN());
  return true;
}

void StageInstanceData::InitStageValue() {
  // Without a template the current number is written back: the stage stays, but the record is
  // still marked.
  CURRENT_STAGE(m_pTemplateData ? m_pTemplateData->STAGE_LEVEL_MIN() : m_nCurrentStage);
}

// Bounds from above only. With a last stage of 100, 150 becomes 100 while -5 stays -5.
int32_t StageInstanceData::_CapAtMax(int32_t nStage) const {
  if (m_pTemplateData && nStage > m_pTemplateData->STAGE_LEVEL_MAX()) return m_pTemplateData->STAGE_LEVEL_MAX();
  return nStage;
}

int32_t StageInstanceData::SetStageValue(int32_t nStage) {
  CURRENT_STAGE(_CapAtMax(nStage));
  return m_nCurrentStage;
}

int32_t StageInstanceData::IncreaseStageValue(int32_t nCount) {
  // Widened so a huge jump caps instead of wrapping.
  const int64_t lStage = static_cast<int64_t>(m_nCurrentStage) + nCount;
  // Brought back into 32-bit range before the narrowing cast: 2147483647 + 1 is 2147483648 here
  // and becomes 2147483647, which the cap then lowers to the act's last stage.
  const int64_t lClamped = std::clamp<int64_t>(lStage, INT32_MIN, INT32_MAX);
  CURRENT_STAGE(_CapAtMax(static_cast<int32_t>(lClamped)));
  return m_nCurrentStage;
}

int32_t StageInstanceData::DecreaseStageValue() {
  // The lowest value stays put, because subtracting one from it would overflow. With a first stage
  // of 1, going back from 1 gives 0, which the next line raises to 1 again.
  int32_t nStage = m_nCurrentStage == INT32_MIN ? INT32_MIN : m_nCurrentStage - 1;
  if (m_pTemplateData && nStage < m_pTemplateData->STAGE_LEVEL_MIN()) nStage = m_pTemplateData->STAGE_LEVEL_MIN();
  CURRENT_STAGE(nStage);
  return m_nCurrentStage;
}

const RecordSchema<StageInstanceData>& StageInstanceData::FIELDS() {
  using Record = StageInstanceData;
  using Field = RecordField<Record>;
  // Built on the first call and shared by every record. The field order is also the column order
  // of the stored row, which StageInstanceManager::ReadRowRecord reads by position, so the two
  // must change together.
  static const RecordSchema<Record> s_schema({
      IdField<Record>(),
      Field(
          "EPISODE", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nEpisodeID); },
          [](Record& record, FieldValue value) {
            record.m_nEpisodeID = static_cast<int32_t>(record_fields::AsLong(value));
          },
          int64_t{0})
          .Row(eFieldKind::INT),
      Field(
          "ACT", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nActID); },
          [](Record& record, FieldValue value) {
            record.m_nActID = static_cast<int32_t>(record_fields::AsLong(value));
          },
          int64_t{0})
          .Row(eFieldKind::INT),
      Field(
          "STAGE", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nCurrentStage); },
          [](Record& record, FieldValue value) {
            record.m_nCurrentStage = static_cast<int32_t>(record_fields::AsLong(value));
          },
          int64_t{0})
          .Row(eFieldKind::INT),
      Field(
          "CLEAR_COUNT", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nClearCount); },
          [](Record& record, FieldValue value) {
            record.m_nClearCount = static_cast<int32_t>(record_fields::AsLong(value));
          },
          int64_t{0})
          .Row(eFieldKind::INT),
      Field(
          "START_TIME", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_StartTicks; },
          [](Record& record, FieldValue value) { record.m_StartTicks = record_fields::AsLong(value); }, int64_t{0})
          .Row(eFieldKind::LONG),
      Field("COMPONENT", eFieldKind::COMPONENTS, nullptr, nullptr, FieldValue()).Row(eFieldKind::COMPONENTS),
  });
  return s_schema;
}

json::NodePtr StageInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool StageInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  // The table's setters write the members directly and mark nothing, so the mark is set here.
  MODIFIER(true);
  // Must follow ReadObject, which fills in the episode and act the lookup uses.
  LinkTemplate();
  FIELDS().ReadComponents(*this, nodeData);
  return true;
}

stDBStatement StageInstanceData::GetSaveQuery(int64_t lUserID) const {
  // The user id goes in front of the table's fields as column 0, so the record's own id is column
  // 1.
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}
