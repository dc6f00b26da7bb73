/*
 * Converts an exchange counter between memory and its store, file-row and client forms, all driven
 * by one field table. The store and row forms carry the last exchange as an instant, the client
 * form as elapsed ticks. ToClientDictionary and ParseFromServer are the two ends of that
 * conversion and have to change together.
 */
#include "shop/ExchangeInstanceData.h"

#include "core/VornaTimeManager.h"
#include "data/RecordFields.h"

// Built on the first call and shared afterwards. The field setters write the members directly,
// past the setters that mark the record, so both parse methods call MODIFIER themselves.
// Reordering the entries would shift the row's columns.
const RecordSchema<ExchangeInstanceData>& ExchangeInstanceData::FIELDS() {
  using Record = ExchangeInstanceData;
  using Field = RecordField<Record>;
  // The file row's columns are the store members in their order.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "ADD_KEY", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strAddKey; },
                  [](Record& record, FieldValue value) { record.m_strAddKey = record_fields::AsText(value); },
                  std::string()),
              Field(
                  "EXCHANGE_COUNT", eFieldKind::NUMBER,
                  [](const Record& record) -> FieldValue { return record.m_dExchangeCount; },
                  [](Record& record, FieldValue value) { record.m_dExchangeCount = record_fields::AsDouble(value); },
                  0.0),
              Field(
                  "LAST_EXCHANGE_TICKS", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_lLastExchangeTicks; },
                  [](Record& record, FieldValue value) { record.m_lLastExchangeTicks = record_fields::AsLong(value); },
                  int64_t{0}),
          })
          .RowLikeStore();
  return s_schema;
}

// The user id goes in ahead of the fields, which is why ExchangeInstanceManager::ReadRowRecord
// starts at column 1.
stDBStatement ExchangeInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr ExchangeInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

bool ExchangeInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  MODIFIER(true);
  return true;
}

json::NodePtr ExchangeInstanceData::ToClientDictionary() const {
  json::NodePtr node = ToDictionary();
  // Without the test for 0, a pair never exchanged would be sent with the whole clock value as its
  // elapsed time.
  const int64_t lElapsed =
      m_lLastExchangeTicks != 0
          ? record_fields::TicksBetween(VornaTimeManager::Instance()->CURRENT_TICKS(), m_lLastExchangeTicks)
          : 0;
  node->Set("LAST_EXCHANGE_TICKS", json::Node::MakeInt(lElapsed));
  return node;
}

void ExchangeInstanceData::ParseFromServer(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return;
  FIELDS().ReadObject(*this, nodeData, eRecordForm::CLIENT);
  // ReadObject has just left the elapsed ticks in this member, so the conversion must come after
  // it and run once. If the server sent 300 (now 1000, last exchange 700) and the client's clock
  // reads 5000, the member becomes 4700.
  m_lLastExchangeTicks =
      record_fields::TicksBetween(VornaTimeManager::Instance()->CURRENT_TICKS(), m_lLastExchangeTicks);
  MODIFIER(true);
}
