#include "missions/DailyPassInstanceData.h"

#include <utility>

#include "data/RecordFields.h"
#include "missions/DailyPassTemplateManager.h"

void DailyPassInstanceData::TEMPLATE_KEY(std::string strKey) {
  m_strTemplateKey = std::move(strKey);
  m_pTemplate = DailyPassTemplateManager::Instance()->GetTemplateData(m_strTemplateKey);
}

const RecordSchema<DailyPassInstanceData>& DailyPassInstanceData::FIELDS() {
  using Record = DailyPassInstanceData;
  using Field = RecordField<Record>;
  static const RecordSchema<Record> s_schema({
      IdField<Record>(),
      Field(
          "TEMPLATE", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strTemplateKey; },
          [](Record& record, FieldValue value) { record.TEMPLATE_KEY(record_fields::AsText(value)); }, std::string()),
      Field(
          "LAST_RECEIVE_DATE_TICKS", eFieldKind::LONG,
          [](const Record& record) -> FieldValue { return record.m_lLastReceiveDateTicks; },
          [](Record& record, FieldValue value) { record.LAST_RECEIVE_DATE_TICKS(record_fields::AsLong(value)); },
          int64_t{0}),
      Field(
          "START_DATE_TICKS", eFieldKind::LONG,
          [](const Record& record) -> FieldValue { return record.m_lStartDateTicks; },
          [](Record& record, FieldValue value) { record.START_DATE_TICKS(record_fields::AsLong(value)); }, int64_t{0}),
      Field(
          "RECEIVE_COUNT", eFieldKind::INT,
          [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nReceiveCount); },
          [](Record& record, FieldValue value) {
            record.RECEIVE_COUNT(static_cast<int32_t>(record_fields::AsLong(value)));
          },
          int64_t{0}),
  });
  return s_schema;
}

json::NodePtr DailyPassInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool DailyPassInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}
