/*
 * Turns each report into one line and appends it to the file, opening and closing the file every
 * time; non-fatal reports differ only by their prefix.
 */
#include "platform/services/CrashReporter.h"

#include <cstdio>
#include <filesystem>

#include "platform/engine/Log.h"

namespace services {

void FileCrashReporter::LogNonFatal(const std::string& strMessage) { Append("non-fatal: " + strMessage); }

void FileCrashReporter::Log(const std::string& strLine) { Append(strLine); }

void FileCrashReporter::Append(const std::string& strLine) {
  std::string strEntry;
  strEntry.reserve(strLine.size() + 1);
  for (const char c : strLine) {
    if (c == '\n') {
      strEntry += "\\n";
    } else if (c != '\r') {
      strEntry += c;
    }
  }
  strEntry += '\n';
  // Folder errors are not thrown; they surface when the open fails.
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(m_strPath).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::FILE* pFile = std::fopen(m_strPath.c_str(), "ab");
  const bool bWritten = pFile && std::fwrite(strEntry.data(), 1, strEntry.size(), pFile) == strEntry.size();
  // A close can fail while flushing buffered bytes, so it is treated like a failed write and
  // reported to the engine log.
  if (pFile && std::fclose(pFile) != 0) pFile = nullptr;
  if (!bWritten || !pFile) engine::Log("[crash] cannot append to " + m_strPath);
}

}  // namespace services
