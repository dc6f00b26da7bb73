/*
 * Keeps one altar's record in two outward forms under a single schema: the store form and file row
 * hold the start instant, the client form holds elapsed ticks. FIELDS drives the writers, the
 * readers and the save row. Memory holds just the start, so elapsed time is worked out from the
 * clock on demand and a received elapsed time is turned back into a start.
 */
#include "buildings/AltarInstanceData.h"

#include <limits>

#include "core/VornaTimeManager.h"
#include "data/RecordFields.h"

namespace {

int64_t NowTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

// Stored and received instants are outside input: a difference that does not fit saturates
// instead of overflowing.
int64_t SaturatingSub(int64_t lLeft, int64_t lRight) {
  int64_t lResult = 0;
  if (!__builtin_sub_overflow(lLeft, lRight, &lResult)) return lResult;
  // Overflow needs operands of opposite sign, so the right one alone tells the direction: 5 minus
  // the lowest int64 gives the maximum, -2 minus the highest gives the minimum.
  return lRight < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

void AltarInstanceData::InitTime() { RUN_TIME(NowTicks()); }

// A start of 0 means none; without this case the whole clock value would count as elapsed. A start
// later than now gives a negative result.
int64_t AltarInstanceData::ElapsedTicks() const { return m_lRunTime == 0 ? 0 : SaturatingSub(NowTicks(), m_lRunTime); }

const RecordSchema<AltarInstanceData>& AltarInstanceData::FIELDS() {
  using Record = AltarInstanceData;
  using Field = RecordField<Record>;
  // "RUN_TIME" is one member with two meanings: the start instant in the store form and the row,
  // the elapsed ticks in the client form; so it has a row for each.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "TKEY", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strAltarTemplateKey; },
                  [](Record& record, FieldValue value) { record.ALTAR_TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string()),
              IntField<Record, &Record::m_nStorageLevel, &Record::STORAGE_LEVEL>("STORAGE_LEVEL"),
              IntField<Record, &Record::m_nMakeLevel, &Record::MAKE_LEVEL>("MAKE_LEVEL"),
              Field(
                  "RUN_TIME", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_lRunTime; },
                  [](Record& record, FieldValue value) { record.RUN_TIME(record_fields::AsLong(value)); }, int64_t{0})
                  .Client(eFieldKind::NONE),
              Field(
                  "RUN_TIME", eFieldKind::NONE,
                  [](const Record& record) -> FieldValue { return record.ElapsedTicks(); },
                  [](Record& record, FieldValue value) {
                    // With the clock at 1000 and 300 received, the start becomes 700, so
                    // ElapsedTicks gives 300 again. A received 0 makes the start now, so an unset
                    // start does not survive a client round trip.
                    record.RUN_TIME(SaturatingSub(NowTicks(), record_fields::AsLong(value)));
                  },
                  int64_t{0})
                  .Client(eFieldKind::LONG),
          })
          .RowLikeStore();
  return s_schema;
}

json::NodePtr AltarInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

json::NodePtr AltarInstanceData::ToClientDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::CLIENT); }

bool AltarInstanceData::Parse(const json::NodePtr& nodeData) {
  // Anything but an object leaves the record untouched and unmarked; past this point it is marked
  // even if the read reports failure.
  if (!nodeData || !nodeData->IsObject()) return false;
  const bool bRead = FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  MODIFIER(true);
  return bRead;
}

bool AltarInstanceData::ParseFromServer(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  const bool bRead = FIELDS().ReadObject(*this, nodeData, eRecordForm::CLIENT);
  MODIFIER(true);
  return bRead;
}

stDBStatement AltarInstanceData::GetSaveQuery(int64_t lUserID) const {
  // The user id goes ahead of the schema's columns, which is why ReadRowRecord begins at column 1.
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}
