// Number texts: the strict readers of the invariant form, the writers of the standard formats, and
// the JSON reader's numbers checked against the standard library's exact reading.

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "platform/json/Json.h"
#include "platform/text/NumberFormat.h"

namespace {

// JSON's number grammar, written out here on its own so the reader is checked against it.
bool IsJsonNumber(std::string_view str) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t nStart = i;
    while (i < str.size() && str[i] >= '0' && str[i] <= '9') ++i;
    return i - nStart;
  };
  if (i < str.size() && str[i] == '-') ++i;
  if (i < str.size() && str[i] == '0') {
    ++i;
  } else if (i >= str.size() || str[i] < '1' || str[i] > '9' || digits() == 0) {
    return false;
  }
  if (i < str.size() && str[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < str.size() && (str[i] == 'e' || str[i] == 'E')) {
    ++i;
    if (i < str.size() && (str[i] == '+' || str[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == str.size();
}

void CheckJsonNumber(std::string_view strText) {
  const json::stParseResult parsed = json::Parse(strText);
  // JSON's whitespace may surround the document.
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!strText.empty() && isSpace(strText.front())) strText.remove_prefix(1);
  while (!strText.empty() && isSpace(strText.back())) strText.remove_suffix(1);
  if (!IsJsonNumber(strText)) {
    FUZZ_CHECK(!parsed.Ok() || !parsed.m_Node->IsNumber());
    return;
  }
  const char* pEnd = strText.data() + strText.size();
  int64_t lExpected = 0;
  const bool bInteger = strText.find_first_of(".eE") == std::string_view::npos &&
                        std::from_chars(strText.data(), pEnd, lExpected).ec == std::errc();
  double dExpected = 0;
  const auto result = std::from_chars(strText.data(), pEnd, dExpected);
  if (!parsed.Ok()) {
    // Refused only beyond a double's range. The reader's grammar scan also refuses a zero
    // written with an exponent beyond that range (0e400), and an integer of 309 digits or more.
    const std::string_view strMantissa = strText.substr(0, strText.find_first_of("eE"));
    const bool bZero = strMantissa.find_first_of("123456789") == std::string_view::npos;
    const size_t nIntDigits = strMantissa.substr(0, strMantissa.find('.')).size() - (strText.front() == '-');
    FUZZ_CHECK(result.ec == std::errc::result_out_of_range || bZero || nIntDigits >= 309);
    return;
  }
  const json::Node& node = *parsed.m_Node;
  if (bInteger) {
    FUZZ_CHECK(node.IsInt());
    FUZZ_CHECK(node.AsLong() == lExpected);
    return;
  }
  FUZZ_CHECK(node.IsDouble());
  const double dValue = node.AsDouble();
  FUZZ_CHECK(std::isfinite(dValue));
  if (result.ec == std::errc()) {
    FUZZ_CHECK(dValue == dExpected);
  } else {
    // Below the range reads as zero, just beyond the largest double as the largest double.
    FUZZ_CHECK(dValue == 0 || std::fabs(dValue) == std::numeric_limits<double>::max());
  }
  FUZZ_CHECK(std::signbit(dValue) == (strText.front() == '-'));
  // What the writer makes of it reads back.
  FUZZ_CHECK(json::Parse(node.ToString()).Ok());
}

void CheckFormats(double dValue) {
  const std::string strGeneral = text::FormatGeneral(dValue);
  double dRead = 0;
  FUZZ_CHECK(text::TryParseDouble(strGeneral, dRead));
  if (std::isfinite(dValue)) {
    // Fifteen significant digits: within half a unit of the fifteenth digit.
    FUZZ_CHECK(std::isfinite(dRead) || std::fabs(dValue) > 1.7976931348623e308);
    if (std::isfinite(dRead) && dValue != 0) FUZZ_CHECK(std::fabs(dRead - dValue) <= std::fabs(dValue) * 1e-14);
    FUZZ_CHECK(json::Parse(strGeneral).Ok());
  }
  for (int n : {0, 2, 7, 20}) {
    (void)text::FormatFixed(dValue, n);
    (void)text::FormatNumber(dValue, n, 7);
    (void)text::FormatScientific(dValue, n);
    (void)text::FormatMaxDecimals(dValue, n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string_view strText = fuzz::AsText(pData, nSize);
  double dValue = 0;
  if (text::TryParseDouble(strText, dValue)) CheckFormats(dValue);
  int64_t lValue = 0;
  if (text::TryParseLong(strText, lValue)) {
    double dAsDouble = 0;
    FUZZ_CHECK(text::TryParseDouble(strText, dAsDouble));
    FUZZ_CHECK(dAsDouble == static_cast<double>(lValue));
  }
  if (nSize >= sizeof(double)) {
    double dBits = 0;
    std::memcpy(&dBits, pData, sizeof dBits);
    CheckFormats(dBits);
  }
  CheckJsonNumber(strText);
  return 0;
}
