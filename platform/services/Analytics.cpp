/*
 * Records each call in memory first and then as a line of text through Append, so the in-memory
 * record is kept even when the file cannot be written. Names and values pass through OneLine
 * before they are joined into a line.
 */
#include "platform/services/Analytics.h"

#include <cstdio>
#include <filesystem>

#include "platform/engine/Log.h"

namespace services {

namespace {

// One entry per line: a value with a line break would otherwise look like two calls.
std::string OneLine(const std::string& strText) {
  std::string strLine;
  strLine.reserve(strText.size());
  for (const char c : strText) {
    // A "\r\n" pair becomes one visible mark: the newline turns into a backslash and an n, and the
    // carriage return is dropped.
    if (c == '\n') {
      strLine += "\\n";
    } else if (c != '\r') {
      strLine += c;
    }
  }
  return strLine;
}

}  // namespace

void LocalAnalytics::SetUserProperty(const std::string& strName, const std::string& strValue) {
  m_dicProperties[strName] = strValue;
  Append("property " + OneLine(strName) + " = " + OneLine(strValue));
}

void LocalAnalytics::LogEvent(const std::string& strName) {
  m_listEvents.push_back({strName, std::nullopt});
  Append("event " + OneLine(strName));
}

void LocalAnalytics::LogEvent(const std::string& strName, const std::string& strParameter, int64_t lValue) {
  m_listEvents.push_back({strName, std::make_pair(strParameter, lValue)});
  Append("event " + OneLine(strName) + " " + OneLine(strParameter) + " = " + std::to_string(lValue));
}

void LocalAnalytics::Append(const std::string& strLine) const {
  if (m_strLogPath.empty()) return;
  const std::string strEntry = strLine + "\n";
  // With an error code a file system error does not throw; a folder that could not be made shows
  // as a failed open below.
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(m_strLogPath).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::FILE* pFile = std::fopen(m_strLogPath.c_str(), "ab");
  const bool bWritten = pFile && std::fwrite(strEntry.data(), 1, strEntry.size(), pFile) == strEntry.size();
  // Buffered bytes may be written only at close, so a failed close counts as a failed append; null
  // marks it.
  if (pFile && std::fclose(pFile) != 0) pFile = nullptr;
  if (!bWritten || !pFile) engine::Log("[analytics] cannot append to " + m_strLogPath);
}

}  // namespace services
