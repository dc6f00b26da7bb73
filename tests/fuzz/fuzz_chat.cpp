// The chat's readers of outside input: banned words from the data table and the typed texts they
// filter (words split at newlines, NUL, the text). Never a crash; an unmasked text comes back as
// it was, and a masked one keeps its length in characters.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/SlangFilter.h"
#include "platform/text/Utf8.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::vector<std::string_view> listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  FuzzFilter(listParts[0], listParts[1]);
  return 0;
}
