/*
 * Cuts the text into lines and hands each trimmed name and value to the callback, noting a bad
 * line in a flag instead of stopping.
 */
#include "platform/text/SettingLines.h"

#include <string>

namespace text {

namespace {

std::string_view Trim(std::string_view str) {
  while (!str.empty() && (str.front() == ' ' || str.front() == '\t' || str.front() == '\r')) str.remove_prefix(1);
  while (!str.empty() && (str.back() == ' ' || str.back() == '\t' || str.back() == '\r')) str.remove_suffix(1);
  return str;
}

}  // namespace

bool ForEachSettingLine(std::string_view strText,
                        const std::function<bool(std::string_view strName, std::string_view strValue)>& fn) {
  bool bAllTaken = true;
  while (!strText.empty()) {
    const size_t nEnd = strText.find('\n');
    // Without a newline nEnd is npos and substr takes the rest, so the last line needs none.
    const std::string_view strLine = Trim(strText.substr(0, nEnd));
    strText = nEnd == std::string_view::npos ? std::string_view{} : strText.substr(nEnd + 1);
    if (strLine.empty() || strLine.front() == '#') continue;
    // The first '=' splits the line, so "a=b=c" gives the value "b=c".
    const size_t nEq = strLine.find('=');
    if (nEq == std::string_view::npos || !fn(Trim(strLine.substr(0, nEq)), Trim(strLine.substr(nEq + 1)))) {
      bAllTaken = false;
    }
  }
  return bAllTaken;
}

}  // namespace text
