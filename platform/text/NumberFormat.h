#pragma once
// Number texts under the invariant culture: '.' decimal point, independent of the process locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// General form with at most 15 significant digits: "500", "1.5", "0.0001", "1E+15", "1E-05".
// Scientific when the decimal exponent is >= 15 or <= -5; the exponent always has a sign and at
// least two digits; trailing zeros are dropped. -0 gives "0". Non-finite: "NaN", "Infinity", "-Infinity".
std::string FormatGeneral(double dValue);

// The digits of the standard formats are the value's first nSignificant significant digits (15 for
// a double, 7 for a float), rounded from there half away from zero. A result that rounds to zero
// is written without a minus sign. Non-finite values give "NaN", "Infinity", "-Infinity".
//
// "F<n>": fixed point with n decimals, no group separators ("1234.50").
std::string FormatFixed(double dValue, int nDecimals, int nSignificant = 15);
// "N<n>": fixed point with n decimals and ',' between groups of three digits ("1,234.50").
std::string FormatNumber(double dValue, int nDecimals, int nSignificant = 15);
// "E<n>": one digit, n decimals, 'E', the exponent's sign and at least three digits ("1.235E+004").
std::string FormatScientific(double dValue, int nDecimals, int nSignificant = 15);
// "0.##" with n '#': at most n decimals, trailing zeros and a bare point dropped ("1.5", "1023").
std::string FormatMaxDecimals(double dValue, int nMaxDecimals, int nSignificant = 15);

// The whole text as std::from_chars reads it (general format, no '+', no whitespace), to the
// nearest double. A value below a double's range reads as zero of its sign, one up to
// FormatGeneral's text of the largest double ("1.79769313486232E+308") as that double; a larger
// one fails. On failure dValue is left as it was.
bool ReadDecimal(std::string_view strNumber, double& dValue);

// Strict: the whole text (surrounding whitespace allowed) must be one number. Accepts an optional
// sign, a fraction and an exponent, plus the non-finite spellings std::from_chars knows ("inf",
// "infinity", "nan"), so FormatGeneral's output always reads back. Out of double's range as
// ReadDecimal. On failure dValue is left as it was.
bool TryParseDouble(std::string_view strText, double& dValue);

// Optional sign, decimal digits only, surrounding whitespace allowed; overflow fails.
// On failure lValue is left as it was.
bool TryParseLong(std::string_view strText, int64_t& lValue);

}  // namespace text
