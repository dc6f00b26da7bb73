#pragma once
// The chat rules ("CHAT_INFO"): report limits, the game masters' nicknames and the block lengths.
// The community server applies them; the client reads the report limits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/json/Json.h"

struct stChatInfoData {
  int32_t MAX_REPORT_COUNT = 0;
  int32_t RETRY_REPORT_HOUR = 0;
  int32_t MAX_BLOCK_COUNT = 0;
  int32_t GM_ADD_REPORT_COUNT = 0;
  std::optional<std::vector<std::string>> LIST_GM;  // absent until a "GM" array was read
};

struct stChatBlockInfo {
  int32_t START_BLOCK_NUM = 0;
  int32_t END_BLOCK_NUM = 0;
  int32_t BLOCK_MINUTE = 0;
};

class ChatInfoManager : public BaseManager<ChatInfoManager> {
 public:
  void InitData() override;
  void _LoadChatInfo(const std::string& strText);

  const stChatInfoData& CHAT_INFO_DATA() const { return m_chatInfoData; }
  const std::vector<stChatBlockInfo>& LIST_BLOCK_INFO() const { return m_listBlockInfo; }
  bool IsGM(std::string_view strNickName) const;
  // The minutes of block for every count after nPrevBlockCount up to nNextBlockCount, both ends
  // included: each count takes the first row covering it, a count no row covers adds nothing.
  // 0 when the count did not grow.
  int32_t GetBlockMinute(int32_t nPrevBlockCount, int32_t nNextBlockCount) const {
    return GetBlockMinute(m_listBlockInfo, nPrevBlockCount, nNextBlockCount);
  }
  static int32_t GetBlockMinute(const std::vector<stChatBlockInfo>& listBlockInfo, int32_t nPrevBlockCount,
                                int32_t nNextBlockCount);

 private:
  stChatInfoData m_chatInfoData;
  std::vector<stChatBlockInfo> m_listBlockInfo;
};
