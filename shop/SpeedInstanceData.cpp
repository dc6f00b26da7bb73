/*
 * Holds the time left in one speed bank and keeps it between 0 and the int64_t maximum on every
 * path that writes it. The tick methods and the stored REST field clamp, while a client report
 * with a negative rest is refused outright. One field table serves both the saved row and the
 * stored JSON, so a new column belongs there.
 */
#include "shop/SpeedInstanceData.h"

#include <limits>

#include "data/RecordFields.h"

void SpeedInstanceData::IncreaseTicks(int64_t lTicks) {
  int64_t lSum = 0;
  if (__builtin_add_overflow(m_lRestTicks, lTicks, &lSum)) lSum = lTicks > 0 ? std::numeric_limits<int64_t>::max() : 0;
  // A negative amount is allowed and stops at zero: a rest of 100 increased by -150 gives -50,
  // stored as 0.
  m_lRestTicks = lSum < 0 ? 0 : lSum;
  MODIFIER(true);
}

void SpeedInstanceData::DecreaseTicks(int64_t lTicks) {
  if (lTicks == 0) return;
  int64_t lRest = 0;
  // Taking away a negative amount adds time, so this can overflow upwards and then stays at the
  // maximum.
  if (__builtin_sub_overflow(m_lRestTicks, lTicks, &lRest))
    lRest = lTicks > 0 ? 0 : std::numeric_limits<int64_t>::max();
  m_lRestTicks = lRest < 0 ? 0 : lRest;
  MODIFIER(true);
}

const RecordSchema<SpeedInstanceData>& SpeedInstanceData::FIELDS() {
  using Record = SpeedInstanceData;
  using Field = RecordField<Record>;
  // Built on the first call and shared by all records afterwards.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "SPEED_TKEY", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strSpeedInfoTKey; },
                  [](Record& record, FieldValue value) { record.m_strSpeedInfoTKey = record_fields::AsText(value); },
                  std::string()),
              Field(
                  "REST", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_lRestTicks; },
                  [](Record& record, FieldValue value) {
                    // A stored negative rest is no time at all.
                    const int64_t lRest = record_fields::AsLong(value);
                    record.m_lRestTicks = lRest < 0 ? 0 : lRest;
                  },
                  int64_t{0}),
          })
          .RowLikeStore();
  return s_schema;
}

stDBStatement SpeedInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr SpeedInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

json::NodePtr SpeedInstanceData::ToClientToServer() const {
  json::NodePtr dicRest = json::Node::MakeObject();
  dicRest->Set("REST", json::Node::MakeInt(m_lRestTicks));
  return dicRest;
}

bool SpeedInstanceData::ParseClientData(const json::NodePtr& nodeData) {
  const json::NodePtr rest = nodeData && nodeData->IsObject() ? nodeData->Get("REST") : nullptr;
  // All checks come before the first write, which is what leaves the bank untouched when a report
  // is refused.
  if (!rest || !rest->IsInt() || rest->AsLong() < 0) return false;
  m_lRestTicks = rest->AsLong();
  MODIFIER(false);
  FRESH_DATA(true);
  return true;
}

bool SpeedInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}
