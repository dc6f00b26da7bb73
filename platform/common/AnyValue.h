#pragma once
// A loosely typed value as cloud listeners hand them over: text, whole numbers of either width,
// floats, doubles, booleans, or nothing.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

using AnyValue = std::variant<std::monostate, std::string, int64_t, int32_t, float, double, bool>;
using AnyDictionary = std::map<std::string, AnyValue, std::less<>>;
