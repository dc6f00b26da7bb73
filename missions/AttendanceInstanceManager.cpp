/*
 * Keeps a user's attendance records and works out what today's check-in pays and whether it is
 * still open. Each record is bound to a calendar template, and the template's type decides how the
 * stored value is read: as day bits for MONTH, as a count for PERIOD. The last check-in date
 * decides whether month bits still apply, so value and date belong together and change together in
 * SetAttend. The manager owns the records by unique id; stored JSON, stored rows, answers and new
 * calendars all end in the same AddInstanceData, which refuses a second record with the same id.
 */
#include "missions/AttendanceInstanceManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/VornaTimeManager.h"
#include "data/RecordFields.h"
#include "platform/common/DateTime.h"

namespace {

// Bit (day - 1), day 1 for anything lower; days past the mask's width have no bit.
int64_t DayBit(int32_t nDay) {
  // Day 1 gives 1 and day 5 gives 16. The limit of 63 keeps the sign bit unused: day 63 is the
  // last with a bit, and day 64 gives 0, which marks nothing and tests as not done.
  const int32_t nShift = std::max(0, nDay - 1);
  return nShift < 63 ? int64_t{1} << nShift : 0;
}

// The year is compared too, so marks from the same month a year ago do not count as this month's.
bool SameMonth(const DateTime& first, const DateTime& second) {
  return first.Year() == second.Year() && first.Month() == second.Month();
}

}  // namespace

// The key text is kept even when no calendar is found, so saving the record writes the same key
// back. Unlike the value and date setters, neither this nor its counterpart below marks the
// record.
void AttendanceInstanceData::ATTEND_TEMPLATE_KEY(std::string strKey) {
  m_strTemplateKey = std::move(strKey);
  m_pTemplate = AttendanceTemplateManager::Instance()->GetTemplateData(m_strTemplateKey);
}

void AttendanceInstanceData::ATTEND_TEMPLATE_DATA(const AttendanceTemplateData* pTemplate) {
  m_pTemplate = pTemplate;
  m_strTemplateKey = pTemplate ? pTemplate->KEY() : std::string();
}

int64_t AttendanceInstanceData::MONTH_MARKS() const {
  // A date of 0 means no check-in yet, so there is no month to compare.
  if (m_lLastAttendDate <= 0) return 0;
  return SameMonth(DateTime(m_lLastAttendDate), VornaTimeManager::Instance()->NOW()) ? m_lAttendValue : 0;
}

bool AttendanceInstanceData::TodayRewardData(stAttendanceReward& reward) const {
  // Cleared first, so a caller that gets false from the checks below holds an empty reward, not
  // one from an earlier call.
  reward = stAttendanceReward{};
  const AttendanceRewardData* pTable = m_pTemplate ? m_pTemplate->REWARD_DATA_TEMPLATE() : nullptr;
  if (!pTable) return false;
  if (m_pTemplate->ATTENDANCE_TYPE() == eAttendanceType::MONTH)
    return pTable->GetRewardData(VornaTimeManager::Instance()->NOW().Day(), reward);
  // The count of past check-ins points at the next row, and rows are numbered from 1: after 3
  // check-ins row 4 pays. When the count equals the number of rows, nothing is left to pay.
  if (m_lAttendValue < 0 || m_lAttendValue >= pTable->GetRewardCount()) return false;
  return pTable->GetRewardData(static_cast<int32_t>(m_lAttendValue + 1), reward);
}

// Tests the marks of the current month only, so a day ticked last month reads as not done. A
// period calendar has no days and gets false.
bool AttendanceInstanceData::IsDayComplete(int32_t nDay) const {
  if (!m_pTemplate || m_pTemplate->ATTENDANCE_TYPE() != eAttendanceType::MONTH) return false;
  return (MONTH_MARKS() & DayBit(nDay)) != 0;
}

bool AttendanceInstanceData::IsCurrentComplete() const {
  // SetAttend stores the start of the server day as given by TODAY_DATE_TICKS, so an equal value
  // means checked in today. A stored date later than today also closes the day. This holds even
  // for a record without a calendar.
  if (m_lLastAttendDate >= VornaTimeManager::Instance()->TODAY_DATE_TICKS()) return true;
  if (!m_pTemplate) return false;
  if (m_pTemplate->ATTENDANCE_TYPE() == eAttendanceType::PERIOD) return m_lAttendValue >= m_pTemplate->GetRewardCount();
  return IsDayComplete(VornaTimeManager::Instance()->NOW().Day());
}

bool AttendanceInstanceData::IsHide() const {
  return m_pTemplate && m_pTemplate->HIDE_OPTION() == eAttendHideOption::DATE_OR_COMPLETE_HIDE &&
         m_lAttendValue >= m_pTemplate->GetRewardCount();
}

// Does not look for an earlier check-in today: on a period calendar a second call counts again, so
// the caller has to rule that out with IsCurrentComplete. For a month calendar the value must be
// written before the date, since MONTH_MARKS judges the old marks by the old date. With days 1 to
// 3 of March marked (value 7), a check-in on 2 April stores 2; with the date moved first, it would
// store 7 and keep March's marks.
bool AttendanceInstanceData::SetAttend(int32_t nDay) {
  if (!m_pTemplate) return false;
  if (m_pTemplate->ATTENDANCE_TYPE() == eAttendanceType::MONTH) {
    // Marks of an earlier month are gone before today's is set.
    ATTEND_VALUE(MONTH_MARKS() | DayBit(nDay));
  } else if (m_lAttendValue < std::numeric_limits<int64_t>::max()) {
    // At the largest int64_t the count stays put instead of overflowing, while the date below
    // still moves.
    ATTEND_VALUE(m_lAttendValue + 1);
  }
  LAST_ATTEND_DATE(VornaTimeManager::Instance()->TODAY_DATE_TICKS());
  return true;
}

const RecordSchema<AttendanceInstanceData>& AttendanceInstanceData::FIELDS() {
  using Record = AttendanceInstanceData;
  using Field = RecordField<Record>;
  // Built on the first call and shared by all records. Reading goes through the public setters, so
  // TKEY also binds the calendar, and VALUE and DATE mark the record. The ROW order must match the
  // columns of the stored row, because GetSaveQuery and ReadRowRecord both depend on it.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "TKEY", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_strTemplateKey; },
                  [](Record& record, FieldValue value) { record.ATTEND_TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "VALUE", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_lAttendValue; },
                  [](Record& record, FieldValue value) { record.ATTEND_VALUE(record_fields::AsLong(value)); },
                  int64_t{0}),
              Field(
                  "DATE", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_lLastAttendDate; },
                  [](Record& record, FieldValue value) { record.LAST_ATTEND_DATE(record_fields::AsLong(value)); },
                  int64_t{0}),
          })
          .RowLikeStore()
          .Order(eRecordForm::ROW, {"ID", "VALUE", "TKEY", "DATE"});
  return s_schema;
}

json::NodePtr AttendanceInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

stDBStatement AttendanceInstanceData::GetSaveQuery(int64_t lUserID) const {
  // The user id is not a field of the record, so it is passed separately as the leading value of
  // the row.
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

bool AttendanceInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  // Every read marks the record, also one that had nothing to set.
  MODIFIER(true);
  return true;
}

AttendanceInstanceData* AttendanceInstanceManager::AddInstanceData(std::unique_ptr<AttendanceInstanceData> pData) {
  if (!pData) return nullptr;
  // The id and the raw pointer are taken before the move, after which pData can no longer be used
  // for either.
  const int64_t lUniqueID = pData->UNIQUE_ID();
  AttendanceInstanceData* pAdded = pData.get();
  return m_dicAttendanceInstanceData.Add(lUniqueID, std::move(pData)) ? pAdded : nullptr;
}

AttendanceInstanceData* AttendanceInstanceManager::AddInstanceData(const AttendanceTemplateData* pTemplate) {
  if (!pTemplate) return nullptr;
  auto pData = std::make_unique<AttendanceInstanceData>();
  pData->ATTEND_TEMPLATE_DATA(pTemplate);
  // Marked by hand because binding the calendar does not do it.
  pData->MODIFIER(true);
  return AddInstanceData(std::move(pData));
}

void AttendanceInstanceManager::RemoveInstanceData(const AttendanceInstanceData* pData) {
  if (pData) RemoveInstanceData(pData->UNIQUE_ID());
}

void AttendanceInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  // The deletion is noted only if a record was really held under this id, so removing an unknown
  // id leaves no trace.
  if (m_dicAttendanceInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

AttendanceInstanceData* AttendanceInstanceManager::GetInstanceData(const AttendanceTemplateData* pTemplate) const {
  // Without this check a null argument would match the first record whose calendar the table
  // lacks, as its pointer is null too.
  if (!pTemplate) return nullptr;
  for (const auto& [lUniqueID, pData] : m_dicAttendanceInstanceData) {
    if (pData->ATTEND_TEMPLATE_DATA() == pTemplate) return pData.get();
  }
  return nullptr;
}

AttendanceInstanceData* AttendanceInstanceManager::GetInstanceData(int32_t nMonth) const {
  for (const auto& [lUniqueID, pData] : m_dicAttendanceInstanceData) {
    const AttendanceTemplateData* pTemplate = pData->ATTEND_TEMPLATE_DATA();
    if (pTemplate && pTemplate->ATTENDANCE_TYPE() == eAttendanceType::MONTH && pTemplate->MONTH() == nMonth)
      return pData.get();
  }
  return nullptr;
}

// Gives the first match in dictionary order; GetInstanceDatas below collects every record of the
// group.
AttendanceInstanceData* AttendanceInstanceManager::GetInstanceData(eAttendanceGroup eGroup) const {
  for (const auto& [lUniqueID, pData] : m_dicAttendanceInstanceData) {
    const AttendanceTemplateData* pTemplate = pData->ATTEND_TEMPLATE_DATA();
    if (pTemplate && pTemplate->ATTENDANCE_GROUP() == eGroup) return pData.get();
  }
  return nullptr;
}

std::vector<AttendanceInstanceData*> AttendanceInstanceManager::GetInstanceDatas(eAttendanceGroup eGroup) const {
  std::vector<AttendanceInstanceData*> listData;
  for (const auto& [lUniqueID, pData] : m_dicAttendanceInstanceData) {
    const AttendanceTemplateData* pTemplate = pData->ATTEND_TEMPLATE_DATA();
    if (pTemplate && pTemplate->ATTENDANCE_GROUP() == eGroup) listData.push_back(pData.get());
  }
  return listData;
}

AttendanceInstanceData* AttendanceInstanceManager::ReadData(const std::string& strJsonData) {
  auto pData = std::make_unique<AttendanceInstanceData>();
  pData->Parse(strJsonData);
  // Comes after the parse, which marks the record as modified.
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

AttendanceInstanceData* AttendanceInstanceManager::ReadData(int64_t lUniqueID, int64_t lValue,
                                                            const std::string& strKey, int64_t lDate) {
  auto pData = std::make_unique<AttendanceInstanceData>(lUniqueID);
  pData->ATTEND_TEMPLATE_KEY(strKey);
  pData->ATTEND_VALUE(lValue);
  pData->LAST_ATTEND_DATE(lDate);
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

BaseInstanceData* AttendanceInstanceManager::GetAnswerRecord(int64_t lUniqueID) const {
  return GetInstanceData(lUniqueID);
}

BaseInstanceData* AttendanceInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<AttendanceInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // The parsed value can carry an ID of its own and set it on the record, so the id the answer was
  // asked for is applied after the parse.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void AttendanceInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { RemoveInstanceData(lUniqueID); }

// Reads the row into a scratch record, then passes its text form to ReadStoreRecord, so rows and
// stored JSON are added along one path. The 1 skips the user id that leads the row. The result is
// false, with nothing added, when the row cannot be read or its id is already held.
bool AttendanceInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  AttendanceInstanceData data(0);
  return AttendanceInstanceData::FIELDS().ReadRow(data, listRow, 1) && ReadStoreRecord(data.ToString());
}
