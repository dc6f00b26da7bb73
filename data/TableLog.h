#pragma once
// One format for the data errors that table loaders report and then step over, so a damaged
// table costs its damaged rows and never the start-up.

#include <string>
#include <string_view>

#include "platform/json/Json.h"

// "Data table <table>, key <key>: <problem>"; an unknown table shows as "?".
void LogTableError(std::string_view strTable, std::string_view strKey, std::string_view strProblem);

// The root object of a table's text; null for an empty table (nothing to read) and, with a logged
// error, for text that is not JSON or whose root is not an object.
json::NodePtr ParseTableRoot(const std::string& strText, std::string_view strTable);
