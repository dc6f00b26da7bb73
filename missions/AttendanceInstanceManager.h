#pragma once
// One user's attendance calendars: per calendar touched, the days checked in and the server day
// of the last check-in. A month calendar's marks are a bit per day of the month and count only in
// the month of the last check-in; a period calendar counts its check-ins.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "missions/AttendanceTemplateManager.h"

template <class R>
class RecordSchema;

class AttendanceInstanceData : public BaseInstanceData {
 public:
  AttendanceInstanceData() = default;
  explicit AttendanceInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::ATTENDANCE_DATA; }

  // Setting the key binds its calendar (null for a key the table lacks), and the other way round.
  const std::string& ATTEND_TEMPLATE_KEY() const { return m_strTemplateKey; }
  void ATTEND_TEMPLATE_KEY(std::string strKey);
  const AttendanceTemplateData* ATTEND_TEMPLATE_DATA() const { return m_pTemplate; }
  void ATTEND_TEMPLATE_DATA(const AttendanceTemplateData* pTemplate);

  // Both setters mark the record.
  int64_t ATTEND_VALUE() const { return m_lAttendValue; }
  void ATTEND_VALUE(int64_t lValue) {
    m_lAttendValue = lValue;
    MODIFIER(true);
  }
  int64_t LAST_ATTEND_DATE() const { return m_lLastAttendDate; }
  void LAST_ATTEND_DATE(int64_t lTicks) {
    m_lLastAttendDate = lTicks;
    MODIFIER(true);
  }

  // A month calendar's marks of the current month: none when the last check-in was in another
  // month or year (the stored value keeps them until the next check-in clears them).
  int64_t MONTH_MARKS() const;
  // The row the next check-in pays: today's day of the month, or the period's next row.
  bool TodayRewardData(stAttendanceReward& reward) const;
  bool IsDayComplete(int32_t nDay) const;
  // Nothing can be taken today: checked in today, every period row taken, or today's mark set.
  bool IsCurrentComplete() const;
  // A calendar that hides once done has every row taken.
  bool IsHide() const;
  // Today's check-in on the day of the month; false without a calendar.
  bool SetAttend(int32_t nDay);

  static const RecordSchema<AttendanceInstanceData>& FIELDS();
  // {"ID": id text, "TKEY", "VALUE", "DATE"}; the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: user id, id, value, calendar key, last check-in date.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  std::string m_strTemplateKey;
  const AttendanceTemplateData* m_pTemplate = nullptr;
  int64_t m_lAttendValue = 0;
  int64_t m_lLastAttendDate = 0;
};

class AttendanceInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::ATTENDANCE_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::ATTENDANCE_DATA; }
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicAttendanceInstanceData.template ToList<BaseInstanceData>();
  }

  const InstanceDictionary<AttendanceInstanceData>& DIC_ATTENDANCE_INSTANCE_DATA() const {
    return m_dicAttendanceInstanceData;
  }

  // The added record; null for null or an id already held.
  AttendanceInstanceData* AddInstanceData(std::unique_ptr<AttendanceInstanceData> pData);
  // A new record of that calendar, owed to the store and the client; null for no calendar.
  AttendanceInstanceData* AddInstanceData(const AttendanceTemplateData* pTemplate);
  void RemoveInstanceData(const AttendanceInstanceData* pData);
  void RemoveInstanceData(int64_t lUniqueID);

  AttendanceInstanceData* GetInstanceData(int64_t lUniqueID) const {
    return m_dicAttendanceInstanceData.Find(lUniqueID);
  }
  // Records whose calendar the table lacks are skipped by the lookups below.
  AttendanceInstanceData* GetInstanceData(const AttendanceTemplateData* pTemplate) const;
  // The record of a month calendar of that MONTH.
  AttendanceInstanceData* GetInstanceData(int32_t nMonth) const;
  AttendanceInstanceData* GetInstanceData(eAttendanceGroup eGroup) const;
  std::vector<AttendanceInstanceData*> GetInstanceDatas(eAttendanceGroup eGroup) const;

  // A stored record: read, not owed to the store again, added.
  AttendanceInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  AttendanceInstanceData* ReadData(int64_t lUniqueID, int64_t lValue, const std::string& strKey, int64_t lDate);
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

 private:
  InstanceDictionary<AttendanceInstanceData> m_dicAttendanceInstanceData;
};
