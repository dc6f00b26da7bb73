/*
 * Maintains the nickname entries in the database: KEY turns a name into a path segment, Entry
 * builds the reference from it, and Move writes the new name before it releases the old one.
 */
#include "social/NicknameIndex.h"

#include <cstdio>

#include "core/VornaGlobal.h"

std::string NicknameIndex::KEY(const std::string& strNickName) {
  std::string strKey;
  strKey.reserve(strNickName.size());
  for (const char c : strNickName) {
    const auto u = static_cast<unsigned char>(c);
    // '%' is escaped too, or two names could share a key: "a.b" becomes "a%2Eb", while a literal
    // "a%2Eb" becomes "a%252Eb".
    if (u < 0x20 || u == 0x7F || c == '.' || c == '/' || c == '#' || c == '$' || c == '[' || c == ']' || c == '%') {
      char arrHex[4];
      std::snprintf(arrHex, sizeof(arrHex), "%%%02X", u);
      strKey += arrHex;
    } else {
      strKey += c;
    }
  }
  return strKey;
}

cloud::DatabaseReference NicknameIndex::Entry(const std::string& strNickName) {
  return VornaGlobal::GetFirebaseRoot().Child(kNode).Child(KEY(strNickName));
}

void NicknameIndex::Move(const std::string& strOldNickName, const std::string& strNewNickName, int64_t lUserID) {
  if (!strNewNickName.empty()) Entry(strNewNickName).SetValueAsync(lUserID);
  // An unchanged name must stop here, or the removal below would delete the entry just written.
  if (strOldNickName.empty() || strOldNickName == strNewNickName) return;
  const cloud::DatabaseReference old = Entry(strOldNickName);
  old.GetValueAsync([old, lUserID](const cloud::stGetResult& result) {
    if (!result.m_bCompleted) return;
    const json::NodePtr value = result.m_Snapshot.Value();
    if (value && value->IsNumber() && value->AsLong() == lUserID) old.RemoveValueAsync();
  });
}
