/*
 * Copies a line up to each '<' and turns the colour tags it recognises into ANSI escapes or into
 * nothing. ColourCode translates a tag's value, and TerminalText keeps the escapes of the open
 * colours on a stack, so that a closing tag can bring back the outer colour. The stack is kept
 * with colours off too, because a closing tag is only dropped when a colour is open.
 */
#include "platform/text/RichText.h"

#include <array>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace text {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kNoParse = "<noparse>";
constexpr std::string_view kNoParseEnd = "</noparse>";

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The escape that switches the terminal to the colour, or nothing for a value that names none.
std::optional<std::string> ColourCode(std::string_view strValue) {
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (strValue.size() >= 2 && (strValue.front() == '"' || strValue.front() == '\'') &&
      strValue.back() == strValue.front()) {
    strValue = strValue.substr(1, strValue.size() - 2);
  }
  if (!strValue.empty() && strValue.front() == '#') {
    const std::string_view strHex = strValue.substr(1);
    if (strHex.size() != 6 && strHex.size() != 8) return std::nullopt;
    // Each pair of hex digits makes one channel, so "#FF8800" gives 255, 136 and 0.
    std::array<int, 3> arrRgb{};
    for (size_t i = 0; i < 3; ++i) {
      const std::optional<int> nHigh = HexDigit(strHex[2 * i]);
      const std::optional<int> nLow = HexDigit(strHex[2 * i + 1]);
      if (!nHigh || !nLow) return std::nullopt;
      arrRgb[i] = *nHigh * 16 + *nLow;
    }
    // The alpha digits do not reach the escape, but a bad one still makes the tag invalid.
    for (size_t i = 6; i < strHex.size(); ++i) {
      if (!HexDigit(strHex[i])) return std::nullopt;
    }
    return "\x1b[38;2;" + std::to_string(arrRgb[0]) + ";" + std::to_string(arrRgb[1]) + ";" +
           std::to_string(arrRgb[2]) + "m";
  }
  // Several names share a code: orange and brown are written with yellow's 33.
  static constexpr std::pair<std::string_view, int> kNames[] = {
      {"black", 30}, {"red", 31},  {"green", 32},  {"yellow", 33}, {"blue", 34},   {"magenta", 35}, {"cyan", 36},
      {"white", 37}, {"grey", 90}, {"gray", 90},   {"orange", 33}, {"purple", 35}, {"brown", 33},   {"lime", 92},
      {"navy", 34},  {"teal", 36}, {"silver", 37}, {"maroon", 31}, {"olive", 33},  {"aqua", 96},    {"fuchsia", 95}};
  std::string strLower;
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes.
  for (const char c : strValue) strLower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const auto& [strName, nCode] : kNames) {
    if (strLower == strName) return "\x1b[" + std::to_string(nCode) + "m";
  }
  return std::nullopt;
}

}  // namespace

std::string TerminalText(std::string_view strLine, bool bColours) {
  std::string strOut;
  strOut.reserve(strLine.size());
  // The colours open around the current point, innermost last; a close goes back to the one
  // before it.
  std::vector<std::string> listOpen;
  size_t nPos = 0;
  while (nPos < strLine.size()) {
    const size_t nTag = strLine.find('<', nPos);
    strOut.append(strLine.substr(nPos, nTag == std::string_view::npos ? std::string_view::npos : nTag - nPos));
    if (nTag == std::string_view::npos) break;
    const std::string_view strRest = strLine.substr(nTag);
    if (strRest.starts_with(kNoParse)) {
      const size_t nEnd = strRest.find(kNoParseEnd, kNoParse.size());
      strOut.append(strRest.substr(kNoParse.size(),
                                   nEnd == std::string_view::npos ? std::string_view::npos : nEnd - kNoParse.size()));
      if (nEnd == std::string_view::npos) break;
      // nEnd counts from the tag, not from the start of the line, so nTag is added back.
      nPos = nTag + nEnd + kNoParseEnd.size();
      continue;
    }
    // With no colour open, the closing tag falls through and is copied as text.
    if (strRest.starts_with(kClose) && !listOpen.empty()) {
      listOpen.pop_back();
      // With blue inside red, the first close writes red's escape again and the second writes the
      // reset.
      if (bColours) strOut.append(listOpen.empty() ? std::string(kReset) : listOpen.back());
      nPos = nTag + kClose.size();
      continue;
    }
    if (strRest.starts_with(kOpen)) {
      const size_t nEnd = strRest.find('>');
      const std::optional<std::string> strCode =
          nEnd == std::string_view::npos ? std::nullopt : ColourCode(strRest.substr(kOpen.size(), nEnd - kOpen.size()));
      if (strCode) {
        listOpen.push_back(*strCode);
        if (bColours) strOut.append(*strCode);
        nPos = nTag + nEnd + 1;
        continue;
      }
    }
    // Only the '<' is copied, so a tag inside an unrecognised one is still found:
    // "<color=x<color=red>" keeps "<color=x" as text and then opens red.
    strOut.push_back('<');
    nPos = nTag + 1;
  }
  // A line that leaves a colour open does not colour what the terminal prints after it.
  if (bColours && !listOpen.empty()) strOut.append(kReset);
  return strOut;
}

}  // namespace text
