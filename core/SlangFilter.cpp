#include "core/SlangFilter.h"

#include "platform/text/Utf8.h"

SlangFilter::SlangFilter() : m_pRoot(std::make_unique<stNode>()) {}
SlangFilter::~SlangFilter() = default;
SlangFilter::SlangFilter(SlangFilter&&) noexcept = default;
SlangFilter& SlangFilter::operator=(SlangFilter&&) noexcept = default;

void SlangFilter::AddSlang(std::string_view strWord) {
  if (strWord.empty()) return;
  if (!m_pRoot) m_pRoot = std::make_unique<stNode>();
  stNode* pNode = m_pRoot.get();
  for (const char32_t c : text::Utf8Decode(strWord)) {
    std::unique_ptr<stNode>& pChild = pNode->m_dicChild[text::ToUpperInvariant(c)];
    if (!pChild) pChild = std::make_unique<stNode>();
    pNode = pChild.get();
  }
  pNode->m_bEnd = true;
}

bool SlangFilter::Empty() const { return !m_pRoot || m_pRoot->m_dicChild.empty(); }

bool SlangFilter::Filter(std::string_view strText, std::string& strFiltered) const {
  strFiltered.assign(strText);
  if (Empty() || strText.empty()) return false;

  // Upper-casing maps one code point to one, so positions in the upper-cased text are positions
  // in the original.
  std::u32string strChars = text::Utf8Decode(strText);
  std::u32string strUpper = strChars;
  for (char32_t& c : strUpper) c = text::ToUpperInvariant(c);

  bool bFound = false;
  size_t nPos = 0;
  while (nPos < strUpper.size()) {
    const stNode* pNode = m_pRoot.get();
    size_t nMatch = 0;
    for (size_t i = nPos; i < strUpper.size(); ++i) {
      auto it = pNode->m_dicChild.find(strUpper[i]);
      if (it == pNode->m_dicChild.end()) break;
      pNode = it->second.get();
      if (pNode->m_bEnd) nMatch = i - nPos + 1;
    }
    if (nMatch == 0) {
      ++nPos;
      continue;
    }
    for (size_t i = nPos; i < nPos + nMatch; ++i) strChars[i] = U'*';
    nPos += nMatch;
    bFound = true;
  }
  if (bFound) strFiltered = text::Utf8Encode(strChars);
  return bFound;
}
