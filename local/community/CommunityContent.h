#pragma once
// The community server's one reader of the packed content the game gets: {Base64 of the zlib of
// a table key: Base64 of the zlib of the table's JSON text}, on the platform's JSON, Base64 and
// zlib (local/ links only platform/). Each feature names the tables it reads and reads their rows
// with the tolerant readers below. It never touches the game's managers: in-process the server
// runs on a thread of its own.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace community {

// The texts of the wanted tables the packed content holds, by key; tables it lacks are absent,
// and a value that does not unpack is skipped. False (with the reason) when the content is not a
// JSON object.
bool ReadPackedTables(std::string_view strGameData, const std::vector<std::string>& listWanted,
                      std::map<std::string, std::string, std::less<>>& dicTable, std::string& strError);
// One packed text (Base64 of zlib) as text, "" when it does not unpack.
std::string UnpackContentText(std::string_view strPacked);

// Readers of a row's field that tolerate any kind of value: text and numbers read as text, and a
// number's text as the number; anything else, or a missing field, reads as "" or 0. Numbers out of
// range are held at the nearest end (a table may say 1e99).
std::string RowText(const json::NodePtr& row, const char* pKey);
double RowNumber(const json::NodePtr& row, const char* pKey);
int64_t RowWhole(const json::NodePtr& row, const char* pKey);
int32_t RowInt(const json::NodePtr& row, const char* pKey);

}  // namespace community
