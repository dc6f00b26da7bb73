// The change notices a shared cloud database sends its listeners, on any payload (anyone holding
// the database's password may notify on the channel): a payload is taken only as a version and a
// path of valid keys in its one written form, and what is taken is written back to itself.

#include <string>

#include "FuzzSupport.h"
#include "platform/cloud/PgStore.h"
#include "platform/cloud/Tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string_view strPayload = fuzz::AsText(pData, nSize);
  cloud::detail::stChangeNotice notice;
  if (!cloud::detail::ReadChangeNotice(strPayload, notice)) return 0;
  FUZZ_CHECK(notice.m_nVersion > 0);
  for (const std::string& strKey : notice.m_listSegments) FUZZ_CHECK(cloud::detail::IsValidKey(strKey));
  const std::string strPath = cloud::detail::JoinPath(notice.m_listSegments, notice.m_listSegments.size());
  FUZZ_CHECK(cloud::detail::ChangeNoticeText(notice.m_nVersion, strPath) == strPayload);
  return 0;
}
