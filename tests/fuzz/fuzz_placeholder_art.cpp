// The window's placeholder art table on any text: read without a crash; a refused table holds
// no entries, and every sprite still gets a colour.

#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/window/PlaceholderArt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string_view strText = fuzz::AsText(pData, nSize);
  window::PlaceholderArt art;
  std::string strError;
  const bool bRead = art.Load(strText, strError);
  FUZZ_CHECK(bRead || (art.Size() == 0 && !strError.empty()));
  const window::stPlaceholder placeholder = art.Find(strText.substr(0, 24));
  FUZZ_CHECK(placeholder.m_color.a >= 0 && placeholder.m_color.a <= 1);
  return 0;
}
