/*
 * Keeps secrets in a sorted map and, in the file-backed form, mirrors that map to disk. The file
 * is read once, on construction; lookups then use memory alone. Each change that alters the file
 * store is built on a copy and written out whole, and the copy replaces the live map only after
 * the write succeeds.
 */
#include "platform/device/CredentialStore.h"

#include <utility>

#include "platform/device/Files.h"
#include "platform/text/Base64.h"

namespace device {

std::optional<std::string> MemoryCredentialStore::Get(std::string_view key) {
  const auto it = m_dicSecrets.find(key);
  if (it == m_dicSecrets.end()) return std::nullopt;
  return it->second;
}

bool MemoryCredentialStore::Set(std::string_view key, std::string_view secret) {
  m_dicSecrets.insert_or_assign(std::string(key), std::string(secret));
  return true;
}

bool MemoryCredentialStore::Remove(std::string_view key) {
  const auto it = m_dicSecrets.find(key);
  if (it != m_dicSecrets.end()) m_dicSecrets.erase(it);
  return true;
}

// A file that cannot be read leaves the store empty, and construction still succeeds.
FileCredentialStore::FileCredentialStore(std::string strPath) : m_strPath(std::move(strPath)) {
  if (const auto strText = ReadText(m_strPath)) m_dicSecrets = Parse(*strText);
}

std::map<std::string, std::string, std::less<>> FileCredentialStore::Parse(std::string_view strText) {
  std::map<std::string, std::string, std::less<>> dicSecrets;
  while (!strText.empty()) {
    const size_t nEnd = strText.find('\n');
    const std::string_view strLine = strText.substr(0, nEnd);
    // A last line without a newline is still parsed, since the substr above takes the rest; the
    // empty view then ends the loop.
    strText = nEnd == std::string_view::npos ? std::string_view() : strText.substr(nEnd + 1);
    const size_t nSpace = strLine.find(' ');
    if (nSpace == std::string_view::npos) continue;
    std::string strKey;
    std::string strSecret;
    if (!text::Base64Decode(strLine.substr(0, nSpace), strKey) || strKey.empty()) continue;
    if (!text::Base64Decode(strLine.substr(nSpace + 1), strSecret)) continue;
    // When a key appears twice, the later line wins.
    dicSecrets.insert_or_assign(std::move(strKey), std::move(strSecret));
  }
  return dicSecrets;
}

bool FileCredentialStore::Write(const std::map<std::string, std::string, std::less<>>& dicSecrets) const {
  std::string strText;
  for (const auto& [strKey, strSecret] : dicSecrets) {
    // Parse splits on the first space and on newlines, so both parts are encoded to let keys and
    // secrets hold either character.
    strText += text::Base64Encode(strKey) + " " + text::Base64Encode(strSecret) + "\n";
  }
  return WriteTextPrivate(m_strPath, strText);
}

bool FileCredentialStore::Set(std::string_view key, std::string_view secret) {
  auto dicNext = m_dicSecrets;
  dicNext.insert_or_assign(std::string(key), std::string(secret));
  // Returning here leaves m_dicSecrets untouched, so memory still matches the state before the
  // call.
  if (!Write(dicNext)) return false;
  m_dicSecrets = std::move(dicNext);
  return true;
}

bool FileCredentialStore::Remove(std::string_view key) {
  // An absent key counts as removed and costs no write.
  if (m_dicSecrets.find(key) == m_dicSecrets.end()) return true;
  auto dicNext = m_dicSecrets;
  dicNext.erase(dicNext.find(key));
  if (!Write(dicNext)) return false;
  m_dicSecrets = std::move(dicNext);
  return true;
}

}  // namespace device
