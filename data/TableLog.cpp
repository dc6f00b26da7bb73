/*
 * Writes table errors to the engine log in one shape and turns a table's text into its root
 * object, reporting through that same line why a text was refused.
 */
#include "data/TableLog.h"

#include <string>

#include "platform/engine/Log.h"

void LogTableError(std::string_view strTable, std::string_view strKey, std::string_view strProblem) {
  std::string strLine = "Data table ";
  strLine.append(strTable.empty() ? std::string_view("?") : strTable);
  if (!strKey.empty()) strLine.append(", key ").append(strKey);
  strLine.append(": ").append(strProblem);
  engine::Log(strLine);
}

json::NodePtr ParseTableRoot(const std::string& strText, std::string_view strTable) {
  if (strText.empty()) return nullptr;
  json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok()) {
    LogTableError(strTable, {}, "not JSON (" + parsed.m_strError + "); nothing read");
    return nullptr;
  }
  if (!parsed.m_Node->IsObject()) {
    LogTableError(strTable, {}, "root is not an object; nothing read");
    return nullptr;
  }
  // A member of a local is not moved implicitly on return, hence the explicit move.
  return std::move(parsed.m_Node);
}
