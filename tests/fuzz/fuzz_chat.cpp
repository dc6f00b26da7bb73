// The chat's readers of outside input, on any input (banned words split at newlines, NUL, a text,
// NUL, a child key, NUL, JSON): the filter, a chat line another device wrote and a chat standing
// the community server sent. Never a crash; an unmasked text comes back as it was, a masked one
// keeps its length in characters, and what reads writes back to what it read.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/SlangFilter.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "social/ChatInfoInstanceData.h"
#include "social/ChatMessageManager.h"

namespace {

void FuzzFilter(std::string_view strWords, std::string_view strText) {
  SlangFilter filter;
  while (!strWords.empty()) {
    const size_t nCut = strWords.find('\n');
    filter.AddSlang(strWords.substr(0, nCut));
    if (nCut == std::string_view::npos) break;
    strWords.remove_prefix(nCut + 1);
  }
  std::string strFiltered;
  if (filter.Filter(strText, strFiltered)) {
    FUZZ_CHECK(strFiltered.find('*') != std::string::npos);
    FUZZ_CHECK(text::Utf8Decode(strFiltered).size() == text::Utf8Decode(strText).size());
  } else {
    FUZZ_CHECK(strFiltered == strText);
  }
}

void FuzzRecords(const std::string& strKey, std::string_view strJson) {
  const json::NodePtr value = json::Parse(strJson).m_Node;
  stChatMessageData line;
  if (stChatMessageData::ReadLine(strKey, value, line)) {
    FUZZ_CHECK(line.TICKS >= 0 && std::to_string(line.TICKS).size() <= strKey.size());
    stChatMessageData again;
    FUZZ_CHECK(stChatMessageData::ReadLine(strKey, line.ToLineRecord(), again));
    FUZZ_CHECK(again.SENDER == line.SENDER && again.USER_ID == line.USER_ID && again.SCORE == line.SCORE);
  }
  ChatInfoInstanceData info;
  if (info.Parse(value)) {
    ChatInfoInstanceData copy;
    FUZZ_CHECK(copy.Parse(info.ToDictionary()));
    FUZZ_CHECK(copy.ToDictionary()->ToString() == info.ToDictionary()->ToString());
  } else {
    FUZZ_CHECK(!value || !value->IsObject());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::vector<std::string_view> listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 4);
  FuzzFilter(listParts[0], listParts[1]);
  FuzzRecords(std::string(listParts[2]), listParts[3]);
  return 0;
}
