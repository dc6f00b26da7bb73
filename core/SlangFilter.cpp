#include "core/SlangFilter.h"

#include <utility>

#include "platform/text/Utf8.h"

namespace ChatFilter {

SlangNode* SlangNode::AddChild(char32_t c) {
  std::unique_ptr<SlangNode>& pChild = m_Hash[c];
  if (!pChild) pChild = std::make_unique<SlangNode>();
  return pChild.get();
}

const SlangNode* SlangNode::FindChild(char32_t c) const {
  auto it = m_Hash.find(c);
  return it == m_Hash.end() ? nullptr : it->second.get();
}

// Works on code points, not bytes, so a masked character is one '*' whatever its UTF-8 length.
class SlangFilter::IMPL {
 public:
  SlangNode& Root() { return m_Root; }
  const SlangNode& Root() const { return m_Root; }

  // The length of the longest banned word the text starts with; 0 when none. The walk goes on past
  // a word end, so a longer word on the same path wins.
  int Match(std::u32string_view strText) const {
    const SlangNode* pNode = &m_Root;
    int nResult = 0;
    for (size_t k = 0; k < strText.size(); ++k) {
      pNode = pNode->FindChild(strText[k]);
      if (pNode == nullptr) break;
      if (pNode->IsLeafNode()) nResult = static_cast<int>(k + 1);
    }
    return nResult;
  }

  static std::u32string Replace(std::u32string strChars, size_t nStart, size_t nCount) {
    for (size_t i = nStart; i < nStart + nCount && i < strChars.size(); ++i) strChars[i] = U'*';
    return strChars;
  }

  // Upper-casing maps one code point to one, so positions in the result are positions in the text.
  static std::u32string ConversionString(std::u32string_view strText) {
    std::u32string strUpper(strText);
    for (char32_t& c : strUpper) c = text::ToUpperInvariant(c);
    return strUpper;
  }

 private:
  SlangNode m_Root;
};

SlangFilter::SlangFilter() : m_IMPL(std::make_unique<IMPL>()) {}
SlangFilter::~SlangFilter() = default;
SlangFilter::SlangFilter(SlangFilter&&) noexcept = default;
SlangFilter& SlangFilter::operator=(SlangFilter&&) noexcept = default;

void SlangFilter::AddSlang(std::string_view strWord) {
  if (strWord.empty()) return;
  if (!m_IMPL) m_IMPL = std::make_unique<IMPL>();
  const std::u32string strUpper = IMPL::ConversionString(text::Utf8Decode(strWord));
  if (strUpper.empty()) return;
  SlangNode* pNode = &m_IMPL->Root();
  for (const char32_t c : strUpper) pNode = pNode->AddChild(c);
  pNode->IsLeafNode(true);
}

bool SlangFilter::Empty() const { return !m_IMPL || !m_IMPL->Root().HasChildren(); }

bool SlangFilter::Filter(std::string_view strText, std::string& strFiltered) const {
  strFiltered.assign(strText);
  if (Empty() || strText.empty()) return false;

  std::u32string strChars = text::Utf8Decode(strText);
  const std::u32string strUpper = IMPL::ConversionString(strChars);
  const std::u32string_view upper(strUpper);

  bool bReplaced = false;
  size_t i = 0;
  while (i < upper.size()) {
    const int nMatch = m_IMPL->Match(upper.substr(i));
    if (nMatch < 1) {
      ++i;
      continue;
    }
    strChars = IMPL::Replace(std::move(strChars), i, static_cast<size_t>(nMatch));
    bReplaced = true;
    i += static_cast<size_t>(nMatch);
  }
  if (bReplaced) strFiltered = text::Utf8Encode(strChars);
  return bReplaced;
}

}  // namespace ChatFilter
