/*
 * Reads the chat rules from one table file into a single settings record and a list of block
 * ranges, and answers queries from them. Loading walks the sheets one after another and stops at
 * the first that is no array, keeping what was read before it. Until it has run, no nickname
 * counts as a game master's and the block list is empty.
 */
#include "social/ChatInfoManager.h"

#include <algorithm>
#include <cstdint>

#include "core/VornaGlobal.h"
#include "data/TableLog.h"
#include "data/TableRows.h"

namespace {
constexpr const char* kChatInfo = "CHAT_INFO";
constexpr const char* kBlock = "BLOCK";
}  // namespace

void ChatInfoManager::InitData() {
  LoadDataFile(kChatInfo, DataFileLoaderFunc::Bind(this, &ChatInfoManager::_LoadChatInfo));
}

void ChatInfoManager::_LoadChatInfo(const std::string& strText) {
  const json::NodePtr root = ParseTableRoot(strText, kChatInfo);
  if (!root) return;
  bool bInfoRead = false;
  for (const auto& member : root->Members()) {
    // Named references, not bindings: the row visitors capture them.
    const std::string& strSheet = member.first;
    const json::NodePtr& sheet = member.second;
    if (!sheet->IsArray()) {
      LogTableError(kChatInfo, strSheet, "not an array; the sheets after it are not read");
      return;
    }
    if (strSheet == kChatInfo) {
      for (const json::NodePtr& row : sheet->Elements()) {
        // Only the first row that is an object sets the rules; later rows are passed over.
        if (bInfoRead || !row->IsObject()) continue;
        bInfoRead = true;
        m_chatInfoData.MAX_REPORT_COUNT = VornaGlobal::GetInteger(row, "MAX_REPORT_COUNT");
        m_chatInfoData.RETRY_REPORT_HOUR = VornaGlobal::GetInteger(row, "RETRY_REPORT_HOUR");
        m_chatInfoData.MAX_BLOCK_COUNT = VornaGlobal::GetInteger(row, "MAX_BLOCK_COUNT");
        m_chatInfoData.GM_ADD_REPORT_COUNT = VornaGlobal::GetInteger(row, "GM_ADD_REPORT_COUNT");
        if (const json::NodePtr arrGM = VornaGlobal::GetArray(row, "GM")) {
          // The list becomes present even when the array is empty; entries that are no text are
          // skipped.
          auto& listGM = m_chatInfoData.LIST_GM.emplace();
          for (const json::NodePtr& name : arrGM->Elements()) {
            if (name->IsString()) listGM.push_back(name->AsString());
          }
        }
      }
    } else if (strSheet == kBlock) {
      ForEachRow(sheet, [&](const json::NodePtr& row) {
        m_listBlockInfo.push_back({VornaGlobal::GetInteger(row, "START_BLOCK_NUM"),
                                   VornaGlobal::GetInteger(row, "END_BLOCK_NUM"),
                                   VornaGlobal::GetInteger(row, "BLOCK_MINUTE")});
      });
    }
  }
}

bool ChatInfoManager::IsGM(std::string_view strNickName) const {
  const auto& listGM = m_chatInfoData.LIST_GM;
  // With no list loaded nobody is a game master; the match is exact, letter case included.
  return listGM && std::find(listGM->begin(), listGM->end(), strNickName) != listGM->end();
}

int32_t ChatInfoManager::GetBlockMinute(const std::vector<stChatBlockInfo>& listBlockInfo, int32_t nPrevBlockCount,
                                        int32_t nNextBlockCount) {
  if (nPrevBlockCount >= nNextBlockCount) return 0;
  // 64-bit sums, clamped: the rows are game data and may hold any numbers.
  int64_t lMinute = 0;
  // With rows 1-2 of 10 minutes and 3-5 of 30, going from 2 to 3 adds 10 for count 2 and 30 for
  // count 3, giving 40. The 64-bit counter lets the loop end even when nNextBlockCount is
  // INT32_MAX.
  for (int64_t n = nPrevBlockCount; n <= nNextBlockCount; ++n) {
    auto it = std::find_if(listBlockInfo.begin(), listBlockInfo.end(), [n](const stChatBlockInfo& row) {
      return row.START_BLOCK_NUM <= n && n <= row.END_BLOCK_NUM;
    });
    if (it != listBlockInfo.end()) lMinute += it->BLOCK_MINUTE;
    lMinute = std::clamp<int64_t>(lMinute, INT32_MIN, INT32_MAX);
  }
  return static_cast<int32_t>(lMinute);
}
