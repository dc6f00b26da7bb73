#pragma once
// One pass a player holds: the template it was made from, when it started and which daily
// packages it paid. It ends DAYS days after its start.

#include <cstdint>
#include <string>

#include "data/BaseInstanceData.h"
#include "data/DailyPassStatus.h"

class DailyPassTemplateData;
template <class R>
class RecordSchema;

class DailyPassInstanceData : public BaseInstanceData {
 public:
  DailyPassInstanceData() = default;
  explicit DailyPassInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::DAILY_PASS_DATA; }

  // Setting the key binds its template (null for a key no template has); neither marks the record.
  const std::string& TEMPLATE_KEY() const { return m_strTemplateKey; }
  void TEMPLATE_KEY(std::string strKey);
  const DailyPassTemplateData* DAILY_PASS_TEMPLATE() const { return m_pTemplate; }

  // The three setters mark the record.
  int64_t START_DATE_TICKS() const { return m_lStartDateTicks; }
  void START_DATE_TICKS(int64_t lTicks) {
    m_lStartDateTicks = lTicks;
    MODIFIER(true);
  }
  int64_t LAST_RECEIVE_DATE_TICKS() const { return m_lLastReceiveDateTicks; }
  void LAST_RECEIVE_DATE_TICKS(int64_t lTicks) {
    m_lLastReceiveDateTicks = lTicks;
    MODIFIER(true);
  }
  int32_t RECEIVE_COUNT() const { return m_nReceiveCount; }
  void RECEIVE_COUNT(int32_t nCount) {
    m_nReceiveCount = nCount;
    MODIFIER(true);
  }

  // START_DATE_TICKS plus the template's DAYS days (none without a template), at most the last tick.
  int64_t END_DATE_TICKS() const;
  // A daily pass is judged by today's date, a timed pass by the clock: the day of the last paid
  // package is TODAY_COMPLETE, before the end AVAILABLE, else END. A pass whose template is gone
  // is END whatever its dates.
  eDailyPassStatus DailyAvailable() const;
  // The day of the pass today: whole days from the start to today's date, plus 1 (the start's
  // day is day 1); 0 while the start lies a day or more after today.
  int32_t GetCurrentDay() const;
  // Today's package is paid: the last receive date becomes today's date, one more received.
  void DailyComplete();

  static const RecordSchema<DailyPassInstanceData>& FIELDS();

  // {"ID": id text, "TEMPLATE", "LAST_RECEIVE_DATE_TICKS", "START_DATE_TICKS", "RECEIVE_COUNT"};
  // the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, then the record's columns, every value bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  std::string m_strTemplateKey;
  const DailyPassTemplateData* m_pTemplate = nullptr;
  int64_t m_lStartDateTicks = 0;
  int64_t m_lLastReceiveDateTicks = 0;
  int32_t m_nReceiveCount = 0;
};
