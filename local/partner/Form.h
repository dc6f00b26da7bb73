#pragma once
// Reading the partner service's posts: form bodies and percent-encoded texts.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace partner {

// Undoes %XX escapes; with bPlusIsSpace (form encoding) '+' reads as a space. nullopt on a
// broken escape.
std::optional<std::string> PercentDecode(std::string_view strText, bool bPlusIsSpace);

// "a=1&b=2" into its fields in order; nullopt when a name or value cannot be decoded.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseForm(std::string_view strBody);

// The value of the first field of that name, or nullopt.
std::optional<std::string> FormField(const std::vector<std::pair<std::string, std::string>>& listFields,
                                     std::string_view strName);

}  // namespace partner
