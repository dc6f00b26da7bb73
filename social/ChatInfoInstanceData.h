#pragma once
// One player's chat standing as the community server keeps it: reports sent today, whom the
// player reported and when, reports received and the end of a chat block. A client copy only:
// read from answer sections, never saved or sent back.

#include <cstdint>
#include <map>
#include <mutex>

#include "data/BaseInstanceData.h"

class ChatInfoInstanceData : public BaseInstanceData {
 public:
  // One hour in server-clock ticks.
  static constexpr int64_t kHourTicks = 36'000'000'000;

  ChatInfoInstanceData() : BaseInstanceData(0) {}
  explicit ChatInfoInstanceData(int64_t lUserID) : BaseInstanceData(lUserID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::CHAT_INFO_DATA; }
  using BaseInstanceData::Parse;
  // False for null or a value that is no object, changing nothing. Numbers may come as numbers or
  // decimal text; without "REPORT_USER" the reported users are kept.
  bool Parse(const json::NodePtr& nodeData) override;
  json::NodePtr ToDictionary() const override;

  // Reports the player may still send today: the whole allowance when the count is of another day.
  int32_t GetRestSendReportCount(int32_t nMaxSendReportCount) const;
  // Drops the reports older than the retry window of the chat rules; true when any was dropped.
  bool RefreshReportUser(int64_t lCurrentTicks);

  int32_t SEND_REPORT_COUNT() const { return m_nSendReportCount; }
  void SEND_REPORT_COUNT(int32_t nCount) {
    m_nSendReportCount = nCount;
    MODIFIER(true);
  }
  int64_t SEND_INIT_DATE_TICKS() const { return m_lSendInitDateTicks; }
  void SEND_INIT_DATE_TICKS(int64_t lTicks) {
    m_lSendInitDateTicks = lTicks;
    MODIFIER(true);
  }
  int32_t RECEIVE_REPORT_COUNT() const { return m_nReceiveReportCount; }
  void RECEIVE_REPORT_COUNT(int32_t nCount) {
    m_nReceiveReportCount = nCount;
    MODIFIER(true);
  }
  int64_t RECEIVE_INIT_DATE_TICKS() const { return m_lReceiveInitDateTicks; }
  void RECEIVE_INIT_DATE_TICKS(int64_t lTicks) {
    m_lReceiveInitDateTicks = lTicks;
    MODIFIER(true);
  }
  // When the player's chat block ends; 0 when none was set.
  int64_t CHAT_BLOCK_TICKS() const { return m_lChatBlockEndTicks; }
  void CHAT_BLOCK_TICKS(int64_t lTicks) {
    m_lChatBlockEndTicks = lTicks;
    MODIFIER(true);
  }
  // A copy, taken under the map's lock.
  std::map<int64_t, int64_t> DIC_REPORT_USER() const;
  void SetReportUser(int64_t lUserID, int64_t lTicks);

 private:
  int32_t m_nSendReportCount = 0;
  int64_t m_lSendInitDateTicks = 0;
  int32_t m_nReceiveReportCount = 0;
  int64_t m_lReceiveInitDateTicks = 0;
  int64_t m_lChatBlockEndTicks = 0;
  mutable std::mutex m_ReportLock;
  std::map<int64_t, int64_t> m_dicReportUser;
};
