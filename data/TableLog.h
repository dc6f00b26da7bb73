#pragma once
// One format for the data errors that table loaders report and then step over, so a damaged
// table costs its damaged rows and never the start-up.

#include <string_view>

// "Data table <table>, key <key>: <problem>"; an unknown table shows as "?".
void LogTableError(std::string_view strTable, std::string_view strKey, std::string_view strProblem);
