#include "local/partner/Form.h"

namespace partner {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view strText, bool bPlusIsSpace) {
  std::string strOut;
  strOut.reserve(strText.size());
  for (size_t i = 0; i < strText.size(); ++i) {
    const char c = strText[i];
    if (c == '%') {
      if (i + 2 >= strText.size()) return std::nullopt;
      const int nHigh = HexValue(strText[i + 1]);
      const int nLow = HexValue(strText[i + 2]);
      if (nHigh < 0 || nLow < 0) return std::nullopt;
      strOut.push_back(static_cast<char>(nHigh * 16 + nLow));
      i += 2;
    } else if (c == '+' && bPlusIsSpace) {
      strOut.push_back(' ');
    } else {
      strOut.push_back(c);
    }
  }
  return strOut;
}

std::optional<std::vector<std::pair<std::string, std::string>>> ParseForm(std::string_view strBody) {
  std::vector<std::pair<std::string, std::string>> listFields;
  while (!strBody.empty()) {
    const size_t nAmp = strBody.find('&');
    const std::string_view field = strBody.substr(0, nAmp);
    strBody = nAmp == std::string_view::npos ? std::string_view() : strBody.substr(nAmp + 1);
    if (field.empty()) continue;
    const size_t nEq = field.find('=');
    auto name = PercentDecode(field.substr(0, nEq), true);
    auto value = PercentDecode(nEq == std::string_view::npos ? std::string_view() : field.substr(nEq + 1), true);
    if (!name || !value) return std::nullopt;
    listFields.emplace_back(std::move(*name), std::move(*value));
  }
  return listFields;
}

std::optional<std::string> FormField(const std::vector<std::pair<std::string, std::string>>& listFields,
                                     std::string_view strName) {
  for (const auto& [strKey, strValue] : listFields) {
    if (strKey == strName) return strValue;
  }
  return std::nullopt;
}

}  // namespace partner
