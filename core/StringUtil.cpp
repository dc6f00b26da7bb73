/*
 * Joins text pieces in a ring of reusable buffers made on first use; the reset hook frees them and
 * restarts the ring.
 */
#include "core/StringUtil.h"

#include "platform/engine/Engine.h"

std::array<std::unique_ptr<std::string>, StringUtil::kBuilderCount> StringUtil::s_arrBuilder;
int StringUtil::m_nIndex = 0;

const engine::ResetHook StringUtil::s_resetHook{[] {
  for (auto& pBuilder : s_arrBuilder) pBuilder.reset();
  m_nIndex = 0;
}};

std::string StringUtil::AppendParts(const std::string_view* pParts, size_t nCount) {
  const int nBuilder = m_nIndex;
  m_nIndex = nBuilder + 1;
  if (m_nIndex >= kBuilderCount) m_nIndex = 0;

  std::unique_ptr<std::string>& pBuilder = s_arrBuilder[static_cast<size_t>(nBuilder)];
  if (!pBuilder) pBuilder = std::make_unique<std::string>();
  pBuilder->clear();
  for (size_t i = 0; i < nCount; ++i) {
    if (!pParts[i].empty()) pBuilder->append(pParts[i]);
  }
  // Returns a copy, so the caller's text stays intact when the ring reaches this buffer again.
  return *pBuilder;
}
