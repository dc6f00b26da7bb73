/*
 * Keeps one user's chat report counters, block time and the users reported with the tick of each
 * report, and converts them to and from JSON. SetReportUser adds an entry and RefreshReportUser
 * later drops those older than the retry time set in ChatInfoManager. Each method here that
 * touches the map of reported users takes m_ReportLock for it.
 */
#include "social/ChatInfoInstanceData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "platform/text/NumberFormat.h"
#include "social/ChatInfoManager.h"

bool ChatInfoInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  UNIQUE_ID(VornaGlobal::GetLong(nodeData, "ID"));
  SEND_REPORT_COUNT(VornaGlobal::GetInteger(nodeData, "SEND_REPORT_COUNT"));
  SEND_INIT_DATE_TICKS(VornaGlobal::GetLong(nodeData, "SEND_INIT_DATE"));
  RECEIVE_INIT_DATE_TICKS(VornaGlobal::GetLong(nodeData, "RECEIVE_INIT_DATE"));
  RECEIVE_REPORT_COUNT(VornaGlobal::GetInteger(nodeData, "RECEIVE_REPORT_COUNT"));
  CHAT_BLOCK_TICKS(VornaGlobal::GetLong(nodeData, "BLOCK_TICKS"));
  // Without a REPORT_USER object the held map stays as it is; with one, even an empty one, it is
  // replaced.
  if (const json::NodePtr dicReport = VornaGlobal::GetObject(nodeData, "REPORT_USER")) {
    std::lock_guard lock(m_ReportLock);
    m_dicReportUser.clear();
    for (const auto& [strUserID, ticks] : dicReport->Members()) {
      int64_t lUserID = 0;
      // A member whose name is not a number is skipped, and a null value is stored as tick 0.
      if (!text::TryParseLong(strUserID, lUserID)) continue;
      m_dicReportUser[lUserID] = ticks ? ticks->AsLong() : 0;
    }
  }
  return true;
}

json::NodePtr ChatInfoInstanceData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", json::Node::MakeString(UNIQUE_ID_STRING()));
  dic->Set("SEND_REPORT_COUNT", json::Node::MakeInt(m_nSendReportCount));
  dic->Set("SEND_INIT_DATE", json::Node::MakeString(std::to_string(m_lSendInitDateTicks)));
  dic->Set("RECEIVE_INIT_DATE", json::Node::MakeString(std::to_string(m_lReceiveInitDateTicks)));
  dic->Set("RECEIVE_REPORT_COUNT", json::Node::MakeInt(m_nReceiveReportCount));
  dic->Set("BLOCK_TICKS", json::Node::MakeString(std::to_string(m_lChatBlockEndTicks)));
  json::NodePtr dicReport = json::Node::MakeObject();
  {
    std::lock_guard lock(m_ReportLock);
    for (const auto& [lUserID, lTicks] : m_dicReportUser)
      dicReport->Set(std::to_string(lUserID), json::Node::MakeInt(lTicks));
  }
  dic->Set("REPORT_USER", dicReport);
  return dic;
}

int32_t ChatInfoInstanceData::GetRestSendReportCount(int32_t nMaxSendReportCount) const {
  // The count holds only for the day it was started on. With a maximum of 5 and 3 sent, 2 are left
  // that day and 5 on any other; 7 sent gives 0, not -2.
  if (m_lSendInitDateTicks != VornaTimeManager::Instance()->TODAY_DATE_TICKS()) return nMaxSendReportCount;
  return std::max(0, nMaxSendReportCount - m_nSendReportCount);
}

bool ChatInfoInstanceData::RefreshReportUser(int64_t lCurrentTicks) {
  const int64_t lRetryTicks =
      static_cast<int64_t>(ChatInfoManager::Instance()->CHAT_INFO_DATA().RETRY_REPORT_HOUR) * kHourTicks;
  std::lock_guard lock(m_ReportLock);
  std::vector<int64_t> listOld;
  for (const auto& [lUserID, lTicks] : m_dicReportUser) {
    // An entry exactly as old as the retry time stays and goes one tick later. Ids are collected
    // first because erasing inside this loop would invalidate its iterator.
    if (lTicks + lRetryTicks < lCurrentTicks) listOld.push_back(lUserID);
  }
  for (const int64_t lUserID : listOld) m_dicReportUser.erase(lUserID);
  return !listOld.empty();
}

std::map<int64_t, int64_t> ChatInfoInstanceData::DIC_REPORT_USER() const {
  // The copy is made under the lock, so callers can walk it without holding the lock.
  std::lock_guard lock(m_ReportLock);
  return m_dicReportUser;
}

void ChatInfoInstanceData::SetReportUser(int64_t lUserID, int64_t lTicks) {
  {
    std::lock_guard lock(m_ReportLock);
    // Reporting the same user again overwrites the tick, which restarts the retry time.
    m_dicReportUser[lUserID] = lTicks;
  }
  MODIFIER(true);
}
