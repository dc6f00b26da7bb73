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

// Strict: the whole text (surrounding whitespace allowed) must be one number. Accepts an optional
// sign, a fraction and an exponent, plus the non-finite spellings std::from_chars knows ("inf",
// "infinity", "nan"), so FormatGeneral's output always reads back. A value out of double's range
// fails. On failure dValue is left as it was.
bool TryParseDouble(std::string_view strText, double& dValue);

// Optional sign, decimal digits only, surrounding whitespace allowed; overflow fails.
// On failure lValue is left as it was.
bool TryParseLong(std::string_view strText, int64_t& lValue);

}  // namespace text
