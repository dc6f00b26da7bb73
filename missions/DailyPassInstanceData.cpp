/*
 * Works out a pass's end, status and day number from its start ticks and its template's day count,
 * and describes the record's fields for storage. The template pointer is derived from the stored
 * key, so both must change together through the TEMPLATE_KEY setter. DailyComplete writes the last
 * receive date that DailyAvailable compares with today's, which is how a payment closes the day.
 */
#include "missions/DailyPassInstanceData.h"

#include <limits>
#include <utility>

#include "core/VornaTimeManager.h"
#include "data/RecordFields.h"
#include "missions/DailyPassTemplateManager.h"
#include "platform/common/DateTime.h"

// The lookup uses the member because the argument has been moved from. The pointer is borrowed
// from the manager and is not owned by the pass.
void DailyPassInstanceData::TEMPLATE_KEY(std::string strKey) {
  m_strTemplateKey = std::move(strKey);
  m_pTemplate = DailyPassTemplateManager::Instance()->GetTemplateData(m_strTemplateKey);
}

int64_t DailyPassInstanceData::END_DATE_TICKS() const {
  // A table's negative day count is a pass of no days.
  const int64_t lDays = m_pTemplate && m_pTemplate->DAYS() > 0 ? m_pTemplate->DAYS() : 0;
  int64_t lEnd = 0;
  // Past the clock's range the pass runs to its last tick rather than wrapping into an ended one.
  if (__builtin_mul_overflow(lDays, DateTime::kTicksPerDay, &lEnd) ||
      __builtin_add_overflow(m_lStartDateTicks, lEnd, &lEnd)) {
    return std::numeric_limits<int64_t>::max();
  }
  return lEnd;
}

eDailyPassStatus DailyPassInstanceData::DailyAvailable() const {
  if (!m_pTemplate) return eDailyPassStatus::END;
  const VornaTimeManager* pTime = VornaTimeManager::Instance();
  const bool bDaily = m_pTemplate->DAILY_DATA();
  const int64_t lReference = bDaily ? pTime->TODAY_DATE_TICKS() : pTime->CURRENT_TICKS();
  // Tested before the end, so a daily pass paid today reports TODAY_COMPLETE whatever its end. The
  // end itself is exclusive: a reference equal to END_DATE_TICKS is END.
  if (lReference == m_lLastReceiveDateTicks) return eDailyPassStatus::TODAY_COMPLETE;
  return lReference < END_DATE_TICKS() ? eDailyPassStatus::AVAILABLE : eDailyPassStatus::END;
}

int32_t DailyPassInstanceData::GetCurrentDay() const {
  int64_t lSpan = 0;
  if (__builtin_sub_overflow(VornaTimeManager::Instance()->TODAY_DATE_TICKS(), m_lStartDateTicks, &lSpan)) {
    // Only a start far in the past overflows upwards; a start far ahead is no day yet.
    return m_lStartDateTicks < 0 ? std::numeric_limits<int32_t>::max() : 0;
  }
  // The division truncates toward zero. A start two days back gives 2 and so day 3; a start later
  // today gives a negative part of a day, which becomes 0 and so day 1; a start one full day ahead
  // gives -1 and returns 0.
  const int64_t lDays = lSpan / DateTime::kTicksPerDay;
  if (lDays < 0) return 0;
  // The test includes the maximum itself because 1 is still to be added: 2147483647 plus 1 would
  // not fit the result.
  return lDays >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                      : static_cast<int32_t>(lDays + 1);
}

void DailyPassInstanceData::DailyComplete() {
  LAST_RECEIVE_DATE_TICKS(VornaTimeManager::Instance()->TODAY_DATE_TICKS());
  // The count stops at its maximum, as signed overflow is undefined; the receive date above moves
  // on regardless.
  if (m_nReceiveCount < std::numeric_limits<int32_t>::max()) RECEIVE_COUNT(m_nReceiveCount + 1);
}

// The schema is built on the first call and then shared by all records. GetSaveQuery, ToDictionary
// and Parse all go through it, so a field added or renamed here changes all three, stored data
// included.
const RecordSchema<DailyPassInstanceData>& DailyPassInstanceData::FIELDS() {
  using Record = DailyPassInstanceData;
  using Field = RecordField<Record>;
  // Values are read back through the setters. For "TEMPLATE" this is essential: writing the string
  // member directly would leave the template pointer null, and the loaded pass would report END.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {IdField<Record>(),
           Field(
               "TEMPLATE", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strTemplateKey; },
               [](Record& record, FieldValue value) { record.TEMPLATE_KEY(record_fields::AsText(value)); },
               std::string()),
           Field(
               "LAST_RECEIVE_DATE_TICKS", eFieldKind::LONG,
               [](const Record& record) -> FieldValue { return record.m_lLastReceiveDateTicks; },
               [](Record& record, FieldValue value) { record.LAST_RECEIVE_DATE_TICKS(record_fields::AsLong(value)); },
               int64_t{0}),
           Field(
               "START_DATE_TICKS", eFieldKind::LONG,
               [](const Record& record) -> FieldValue { return record.m_lStartDateTicks; },
               [](Record& record, FieldValue value) { record.START_DATE_TICKS(record_fields::AsLong(value)); },
               int64_t{0}),
           IntField<Record, &Record::m_nReceiveCount, &Record::RECEIVE_COUNT>("RECEIVE_COUNT")})
          .RowLikeStore();
  return s_schema;
}

stDBStatement DailyPassInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr DailyPassInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

// Returns true whatever the node held, so the result tells a caller nothing about absent fields.
bool DailyPassInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  return true;
}
