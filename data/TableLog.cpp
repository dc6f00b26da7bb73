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
