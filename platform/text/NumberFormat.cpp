/*
 * Writes doubles as decimal text and reads numbers back, on top of std::to_chars and
 * std::from_chars. The fixed, grouped and scientific formats take a limited number of significant
 * digits from ToDecimal and round those again in RoundDigits, while FormatGeneral lays out its own
 * digits. The TryParse functions trim the text, drop one plus sign and then need the whole rest to
 * be a number. ReadDecimal asks ClassifyOutOfRange what to do with a number that a double cannot
 * hold.
 */
#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace text {

namespace {

// Also the exponent from which FormatGeneral turns to scientific form: at exponent 14 the integer
// part has exactly 15 digits, all of them computed.
constexpr int kGeneralDigits = 15;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view str) {
  while (!str.empty() && IsSpace(str.front())) str.remove_prefix(1);
  while (!str.empty() && IsSpace(str.back())) str.remove_suffix(1);
  return str;
}

// A '+' is allowed in front but std::from_chars does not take it; "+-1" must still fail.
bool StripPlus(std::string_view& str) {
  // An empty text passes here, so the callers test for that themselves; a lone "+" fails below.
  if (str.empty() || str.front() != '+') return true;
  str.remove_prefix(1);
  return !str.empty() && str.front() != '-' && str.front() != '+';
}

// A finite value as decimal digits: value = 0.d1d2d3... x 10^m_nPointPos, no leading zero digit
// (zero is the empty digit string).
struct stDecimal {
  // 1234.5 is held as "12345" with point position 4, and 0.05 as "5" with point position -1.
  bool m_bNegative = false;
  std::string m_strDigits;
  int m_nPointPos = 0;
};

stDecimal ToDecimal(double dValue, int nSignificant) {
  stDecimal dec;
  dec.m_bNegative = std::signbit(dValue);
  if (dValue == 0) return dec;
  // Seventeen significant digits are enough to tell any two doubles apart, and the text stays well
  // within the buffer.
  nSignificant = nSignificant < 1 ? 1 : (nSignificant > 17 ? 17 : nSignificant);
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(dValue), std::chars_format::scientific,
                                    nSignificant - 1);
  const std::string_view sci(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t nE = sci.find('e');
  for (size_t i = 0; i < nE; ++i) {
    if (sci[i] != '.') dec.m_strDigits.push_back(sci[i]);
  }
  while (!dec.m_strDigits.empty() && dec.m_strDigits.back() == '0') dec.m_strDigits.pop_back();
  int nExponent = 0;
  // std::from_chars refuses a '+', so that sign is skipped, while a '-' is left for it to read.
  std::from_chars(sci.data() + nE + (sci[nE + 1] == '+' ? 2 : 1), sci.data() + sci.size(), nExponent);
  dec.m_nPointPos = nExponent + 1;
  return dec;
}

// Keeps the first nKeep digits, rounding half away from zero; a carry may add a digit in front.
void RoundDigits(stDecimal& dec, int nKeep) {
  if (nKeep >= static_cast<int>(dec.m_strDigits.size())) return;
  // The rounding place lies before a zero that precedes the first digit, so the value is under
  // half a unit there. 0.004 to one decimal has point position -2 and keeps -1 digits, which gives
  // zero.
  if (nKeep < 0) {
    dec.m_strDigits.clear();
    return;
  }
  const bool bUp = dec.m_strDigits[static_cast<size_t>(nKeep)] >= '5';
  dec.m_strDigits.resize(static_cast<size_t>(nKeep));
  // A run of nines turns to zeros until a digit can take the carry. 99.96 to one decimal keeps
  // three digits of "9996": all become '0', a '1' goes in front and the point position rises from
  // 2 to 3, giving 100.0. With nKeep 0 the loop does not run and the '1' is the whole result, as
  // for 0.6 to no decimals.
  if (bUp) {
    int i = nKeep - 1;
    for (; i >= 0; --i) {
      char& c = dec.m_strDigits[static_cast<size_t>(i)];
      if (c != '9') {
        ++c;
        break;
      }
      c = '0';
    }
    if (i < 0) {
      dec.m_strDigits.insert(dec.m_strDigits.begin(), '1');
      ++dec.m_nPointPos;
    }
  }
  while (!dec.m_strDigits.empty() && dec.m_strDigits.back() == '0') dec.m_strDigits.pop_back();
}

// Positions outside the stored digits read as '0', which gives back the dropped trailing zeros and
// the zeros between the point and the first digit of a small value.
char DigitAt(const stDecimal& dec, int nIndex) {
  return nIndex >= 0 && nIndex < static_cast<int>(dec.m_strDigits.size()) ? dec.m_strDigits[static_cast<size_t>(nIndex)]
                                                                          : '0';
}

const char* NonFinite(double dValue) {
  if (std::isnan(dValue)) return "NaN";
  if (std::isinf(dValue)) return dValue > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

// Fixed point; nMinDecimals of the nMaxDecimals are always written, the rest only when not zero.
std::string FormatPoint(double dValue, int nMinDecimals, int nMaxDecimals, bool bGroup, int nSignificant) {
  if (const char* pText = NonFinite(dValue)) return pText;
  nMaxDecimals = nMaxDecimals < 0 ? 0 : nMaxDecimals;
  nMinDecimals = nMinDecimals < 0 ? 0 : (nMinDecimals > nMaxDecimals ? nMaxDecimals : nMinDecimals);
  stDecimal dec = ToDecimal(dValue, nSignificant);
  // The point position counts the digits left of the point, so adding the decimals gives the
  // digits to keep. It must run before the layout below, because a carry can move the point.
  RoundDigits(dec, dec.m_nPointPos + nMaxDecimals);

  std::string strOut;
  // Tested after rounding, so -0.04 to one decimal has no digits left and is written "0.0".
  if (dec.m_bNegative && !dec.m_strDigits.empty()) strOut.push_back('-');
  const int nIntDigits = dec.m_nPointPos > 0 ? dec.m_nPointPos : 1;
  const int nFirst = dec.m_nPointPos > 0 ? 0 : dec.m_nPointPos - 1;  // index of the first integer digit
  for (int i = 0; i < nIntDigits; ++i) {
    // A comma goes in wherever the digits still to write are a multiple of three: 1234567 gets one
    // with six left and one with three left.
    if (bGroup && i > 0 && (nIntDigits - i) % 3 == 0) strOut.push_back(',');
    strOut.push_back(DigitAt(dec, nFirst + i));
  }
  int nDecimals = nMaxDecimals;
  while (nDecimals > nMinDecimals && DigitAt(dec, dec.m_nPointPos + nDecimals - 1) == '0') --nDecimals;
  if (nDecimals > 0) {
    strOut.push_back('.');
    for (int i = 0; i < nDecimals; ++i) strOut.push_back(DigitAt(dec, dec.m_nPointPos + i));
  }
  return strOut;
}

// FormatGeneral's text of the largest double, itself a little beyond that double. The readers
// take what lies between as that double, so whatever we write reads back.
constexpr std::string_view kLargestWrittenDigits = "179769313486232";  // x 10^308

enum class eOutOfRange { Small, Largest, Large };

// Where a number that a double cannot hold lies: below the smallest subnormal (about 1e-324), up to
// the writer's largest text, or beyond. The text is one std::from_chars has read whole
// (-?digits, a point, digits, an exponent) and is not zero.
eOutOfRange ClassifyOutOfRange(std::string_view strNumber) {
  // Works on the text, since no double holds the value. It finds the power of ten of the first
  // significant digit, adds the written exponent, and compares digits only when that power does
  // not settle the case.
  size_t i = strNumber.front() == '-' ? 1 : 0;
  const auto isDigit = [&](size_t n) { return n < strNumber.size() && strNumber[n] >= '0' && strNumber[n] <= '9'; };
  // The significant digits and the power of ten of the first of them.
  std::string strDigits;
  int64_t lLead = 0;
  int64_t lIntDigits = 0;
  for (; isDigit(i); ++i, ++lIntDigits) {
    if (strDigits.empty() && strNumber[i] == '0') continue;
    // Holds minus the count of digits before this one until the integer length is known. For
    // "00123" it is -2, and adding 5 - 1 afterwards gives 2, the power of the '1'.
    if (strDigits.empty()) lLead = -lIntDigits;
    if (strDigits.size() <= kLargestWrittenDigits.size()) strDigits.push_back(strNumber[i]);
  }
  if (!strDigits.empty()) lLead += lIntDigits - 1;
  if (i < strNumber.size() && strNumber[i] == '.') {
    ++i;
    for (int64_t lPos = 1; isDigit(i); ++i, ++lPos) {
      if (strDigits.empty() && strNumber[i] == '0') continue;
      // The first decimal stands for 10^-1, so in "0.001" the '1' at position 3 has power -3.
      if (strDigits.empty()) lLead = -lPos;
      if (strDigits.size() <= kLargestWrittenDigits.size()) strDigits.push_back(strNumber[i]);
    }
  }
  int64_t lExponent = 0;
  if (i < strNumber.size() && (strNumber[i] == 'e' || strNumber[i] == 'E')) {
    ++i;
    const bool bNegative = i < strNumber.size() && strNumber[i] == '-';
    if (i < strNumber.size() && (strNumber[i] == '-' || strNumber[i] == '+')) ++i;
    constexpr int64_t kCap = int64_t{1} << 40;  // far beyond any double, far from overflowing
    for (; isDigit(i); ++i) lExponent = std::min(lExponent * 10 + (strNumber[i] - '0'), kCap);
    if (bNegative) lExponent = -lExponent;
  }
  const int64_t lPower = lLead + lExponent;
  // The caller passes only numbers outside a double's range, so a negative power means too small,
  // never merely below one.
  if (lPower < 0) return eOutOfRange::Small;
  if (lPower > 308) return eOutOfRange::Large;
  // Digits kept to one more than the writer's: a longer text with the same start is larger.
  while (!strDigits.empty() && strDigits.back() == '0') strDigits.pop_back();
  // Both strings start at the same power of ten, so comparing them as text orders them by value:
  // "18" is above the limit although it is shorter.
  return strDigits <= kLargestWrittenDigits ? eOutOfRange::Largest : eOutOfRange::Large;
}

}  // namespace

bool ReadDecimal(std::string_view strNumber, double& dValue) {
  if (strNumber.empty()) return false;
  const char* pEnd = strNumber.data() + strNumber.size();
  double dParsed = 0;
  const auto result = std::from_chars(strNumber.data(), pEnd, dParsed, std::chars_format::general);
  // from_chars stops at the first character it cannot use, so "12x" fails here. An out-of-range
  // number also has its end reported, so it passes this test and is sorted out below.
  if (result.ptr != pEnd) return false;
  if (result.ec == std::errc()) {
    dValue = dParsed;
    return true;
  }
  if (result.ec != std::errc::result_out_of_range) return false;
  const bool bNegative = strNumber.front() == '-';
  switch (ClassifyOutOfRange(strNumber)) {
    case eOutOfRange::Small:
      dValue = bNegative ? -0.0 : 0.0;
      return true;
    case eOutOfRange::Largest:
      dValue = bNegative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
      return true;
    case eOutOfRange::Large:
      break;
  }
  return false;
}

std::string FormatFixed(double dValue, int nDecimals, int nSignificant) {
  // Equal minimum and maximum make every decimal appear, even when zero.
  return FormatPoint(dValue, nDecimals, nDecimals, false, nSignificant);
}

std::string FormatNumber(double dValue, int nDecimals, int nSignificant) {
  return FormatPoint(dValue, nDecimals, nDecimals, true, nSignificant);
}

std::string FormatMaxDecimals(double dValue, int nMaxDecimals, int nSignificant) {
  return FormatPoint(dValue, 0, nMaxDecimals, false, nSignificant);
}

std::string FormatScientific(double dValue, int nDecimals, int nSignificant) {
  if (const char* pText = NonFinite(dValue)) return pText;
  nDecimals = nDecimals < 0 ? 0 : nDecimals;
  stDecimal dec = ToDecimal(dValue, nSignificant);
  // One digit stands before the point, hence the extra one. 9.996 with two decimals rounds up to
  // "1" with point position 2 and is written "1.00E+001".
  RoundDigits(dec, nDecimals + 1);
  std::string strOut;
  if (dec.m_bNegative && !dec.m_strDigits.empty()) strOut.push_back('-');
  strOut.push_back(DigitAt(dec, 0));
  if (nDecimals > 0) {
    strOut.push_back('.');
    for (int i = 1; i <= nDecimals; ++i) strOut.push_back(DigitAt(dec, i));
  }
  // Zero has no digits and point position 0, which would otherwise give exponent -1.
  const int nExponent = dec.m_strDigits.empty() ? 0 : dec.m_nPointPos - 1;
  strOut.push_back('E');
  strOut.push_back(nExponent < 0 ? '-' : '+');
  const std::string strExponent = std::to_string(nExponent < 0 ? -nExponent : nExponent);
  if (strExponent.size() < 3) strOut.append(3 - strExponent.size(), '0');
  strOut.append(strExponent);
  return strOut;
}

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
  // The exponent picks one of three layouts: scientific, a value of at least one, or a fraction
  // below one.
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
    // 500 has the single digit "5" and exponent 2, so two zeros fill its three integer digits.
    // 12.5 has "125" and exponent 1, so it is split after the second digit.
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
    // 0.0001 has exponent -4, so three zeros come between the point and its digit.
    strOut.append(static_cast<size_t>(-nExponent - 1), '0');
    strOut.append(strDigits);
  }
  return strOut;
}

bool TryParseDouble(std::string_view strText, double& dValue) {
  std::string_view str = Trim(strText);
  if (!StripPlus(str) || str.empty()) return false;
  return ReadDecimal(str, dValue);
}

bool TryParseLong(std::string_view strText, int64_t& lValue) {
  std::string_view str = Trim(strText);
  if (!StripPlus(str) || str.empty()) return false;
  int64_t lParsed = 0;
  const auto result = std::from_chars(str.data(), str.data() + str.size(), lParsed, 10);
  // Overflow shows in the error code and leftover text such as the "x" of "12x" in the end
  // pointer, so both are tested before lValue is written.
  if (result.ec != std::errc() || result.ptr != str.data() + str.size()) return false;
  lValue = lParsed;
  return true;
}

}  // namespace text
