/*
 * Unpacks the game's packed tables and reads single fields out of their rows. ReadPackedTables
 * unpacks the name and text of an entry through UnpackContentText, which gives "" for whatever it
 * can't decode, so one bad entry costs only itself. The row readers keep no state, and the two
 * integer ones build on RowNumber.
 */
#include "local/community/CommunityContent.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Base64.h"
#include "platform/text/Zlib.h"

namespace community {

std::string UnpackContentText(std::string_view strPacked) {
  std::string strCompressed;
  std::string strText;
  if (!text::Base64Decode(strPacked, strCompressed)) return {};
  // A table is at most a few MiB unpacked; the cap stops a crafted bundle from filling memory.
  if (text::Inflate(strCompressed, strText, size_t{64} << 20) != text::eZlibResult::Ok) return {};
  return strText;
}

bool ReadPackedTables(std::string_view strGameData, const std::vector<std::string>& listWanted,
                      std::map<std::string, std::string, std::less<>>& dicTable, std::string& strError) {
  const json::stParseResult parsed = json::Parse(strGameData);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    strError = "the game data is not a JSON object";
    return false;
  }
  // The names are packed too, so a wanted table can't be looked up directly: names are unpacked
  // and compared one by one. With duplicates, the first that unpacks to some text is kept.
  for (const auto& [strPackedKey, value] : parsed.m_Node->Members()) {
    if (!value || !value->IsString()) continue;
    std::string strKey = UnpackContentText(strPackedKey);
    if (std::find(listWanted.begin(), listWanted.end(), strKey) == listWanted.end() || dicTable.contains(strKey)) {
      continue;
    }
    std::string strText = UnpackContentText(value->StringView());
    if (!strText.empty()) dicTable.emplace(std::move(strKey), std::move(strText));
  }
  return true;
}

std::string RowText(const json::NodePtr& row, const char* pKey) {
  const json::NodePtr value = row && row->IsObject() ? row->Get(pKey) : nullptr;
  return value && (value->IsString() || value->IsNumber()) ? value->AsString() : std::string();
}

double RowNumber(const json::NodePtr& row, const char* pKey) {
  const json::NodePtr value = row && row->IsObject() ? row->Get(pKey) : nullptr;
  const double dValue = value && (value->IsNumber() || value->IsString()) ? value->AsDouble() : 0;
  // NaN must stop here, because std::clamp would let it through to the integer casts below.
  return std::isfinite(dValue) ? dValue : 0;
}

int64_t RowWhole(const json::NodePtr& row, const char* pKey) {
  // 9.0e18 lies just inside the int64_t range, so the cast is defined: 1e99 gives
  // 9000000000000000000, and 2.9 gives 2.
  return static_cast<int64_t>(std::clamp(RowNumber(row, pKey), -9.0e18, 9.0e18));
}

int32_t RowInt(const json::NodePtr& row, const char* pKey) {
  return static_cast<int32_t>(std::clamp(RowNumber(row, pKey), -2147483648.0, 2147483647.0));
}

}  // namespace community
