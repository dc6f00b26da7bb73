#pragma once
// The row loop every table loader shares: a table's root holds sheets, each sheet an array of
// rows, each row an object. A sheet that is not an array has no rows; a row that is not an object
// is stepped over, and reported against the table when a problem text is given (a null row is an
// empty line and never reported).

#include <string_view>

#include "data/TableLog.h"
#include "platform/json/Json.h"

// fnRow(row) for every object row of sheet, in order.
template <class F>
void ForEachRow(const json::NodePtr& sheet, F&& fnRow, std::string_view strTable = {}, std::string_view strSheet = {},
                std::string_view strSkipProblem = {}) {
  if (!sheet || !sheet->IsArray()) return;
  for (const json::NodePtr& row : sheet->Elements()) {
    if (!row || !row->IsObject()) {
      if (row && !row->IsNull() && !strSkipProblem.empty()) LogTableError(strTable, strSheet, strSkipProblem);
      continue;
    }
    fnRow(row);
  }
}

// fnRow(sheet name, row) for every object row of every array sheet of root, in order.
template <class F>
void ForEachSheetRow(const json::NodePtr& root, F&& fnRow, std::string_view strTable = {},
                     std::string_view strSkipProblem = {}) {
  if (!root) return;
  for (const auto& member : root->Members()) {
    const auto& strSheet = member.first;
    ForEachRow(
        member.second, [&](const json::NodePtr& row) { fnRow(strSheet, row); }, strTable, strSheet, strSkipProblem);
  }
}
