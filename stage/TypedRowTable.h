#pragma once
// The stage's value tables ("GAME_INFO", "OFF_LINE_PUBLIC") list rows under any sheet name, each
// naming its enum slot in "TYPE"; rows of an unknown type belong to newer clients and are passed by.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/VornaGlobal.h"
#include "platform/json/Json.h"

// fnRow(row, nIndex, strType) is called for every object row whose type is arrNames[nIndex]; it
// returns false to end the table's read.
template <size_t N, class TFunc>
void ForEachTypedRow(const json::NodePtr& root, const std::array<std::string_view, N>& arrNames, TFunc fnRow) {
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet->IsArray()) continue;
    for (const json::NodePtr& row : sheet->Elements()) {
      if (!row->IsObject()) continue;
      const std::string strType = VornaGlobal::GetString(row, "TYPE");
      for (size_t nIndex = 0; nIndex < N; ++nIndex) {
        if (arrNames[nIndex] != strType) continue;
        if (!fnRow(row, nIndex, strType)) return;
        break;
      }
    }
  }
}
