#include "platform/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace text {

namespace {

constexpr int kGeneralDigits = 15;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view str) {
  while (!str.empty() && IsSpace(str.front())) str.remove_prefix(1);
  while (!str.empty() && IsSpace(str.back())) str.remove_suffix(1);
  return str;
}

// A '+' is allowed in front but std::from_chars does not take it; "+-1" must still fail.
bool StripPlus(std::string_view& str) {
  if (str.empty() || str.front() != '+') return true;
  str.remove_prefix(1);
  return !str.empty() && str.front() != '-' && str.front() != '+';
}

}  // namespace

std::string FormatGeneral(double dValue) {
  if (std::isnan(dValue)) return "NaN";
  if (std::isinf(dValue)) return dValue > 0 ? "Infinity" : "-Infinity";
  if (dValue == 0) return "0";

  // to_chars rounds correctly to 15 significant digits and is locale independent;
  // its exponent already accounts for a carry such as 9.99...e14 -> 1e15.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), dValue, std::chars_format::scientific, kGeneralDigits - 1);
  const std::string_view sci(buffer, static_cast<size_t>(result.ptr - buffer));

  const bool bNegative = sci.front() == '-';
  const size_t nE = sci.find('e');
  std::string strDigits;
  strDigits.reserve(kGeneralDigits);
  for (size_t i = bNegative ? 1 : 0; i < nE; ++i) {
    if (sci[i] != '.') strDigits.push_back(sci[i]);
  }
  while (strDigits.size() > 1 && strDigits.back() == '0') strDigits.pop_back();
  int nExponent = 0;
  std::from_chars(sci.data() + nE + (sci[nE + 1] == '+' ? 2 : 1), sci.data() + sci.size(), nExponent);

  std::string strOut;
  strOut.reserve(24);
  if (bNegative) strOut.push_back('-');
  if (nExponent >= kGeneralDigits || nExponent <= -5) {
    strOut.push_back(strDigits[0]);
    if (strDigits.size() > 1) {
      strOut.push_back('.');
      strOut.append(strDigits, 1);
    }
    strOut.push_back('E');
    strOut.push_back(nExponent < 0 ? '-' : '+');
    const int nAbs = nExponent < 0 ? -nExponent : nExponent;
    if (nAbs < 10) strOut.push_back('0');
    strOut.append(std::to_string(nAbs));
  } else if (nExponent >= 0) {
    const size_t nIntDigits = static_cast<size_t>(nExponent) + 1;
    if (strDigits.size() <= nIntDigits) {
      strOut.append(strDigits);
      strOut.append(nIntDigits - strDigits.size(), '0');
    } else {
      strOut.append(strDigits, 0, nIntDigits);
      strOut.push_back('.');
      strOut.append(strDigits, nIntDigits);
    }
  } else {
    strOut.append("0.");
    strOut.append(static_cast<size_t>(-nExponent - 1), '0');
    strOut.append(strDigits);
  }
  return strOut;
}

bool TryParseDouble(std::string_view strText, double& dValue) {
  std::string_view str = Trim(strText);
  if (!StripPlus(str) || str.empty()) return false;
  double dParsed = 0;
  const auto result = std::from_chars(str.data(), str.data() + str.size(), dParsed, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != str.data() + str.size()) return false;
  dValue = dParsed;
  return true;
}

bool TryParseLong(std::string_view strText, int64_t& lValue) {
  std::string_view str = Trim(strText);
  if (!StripPlus(str) || str.empty()) return false;
  int64_t lParsed = 0;
  const auto result = std::from_chars(str.data(), str.data() + str.size(), lParsed, 10);
  if (result.ec != std::errc() || result.ptr != str.data() + str.size()) return false;
  lValue = lParsed;
  return true;
}

}  // namespace text
