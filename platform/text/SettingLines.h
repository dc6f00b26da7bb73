#pragma once
// The "NAME=value" lines of a settings file: blank lines and lines starting with "#" are skipped,
// and spaces, tabs and carriage returns around a line, its name and its value are dropped.

#include <functional>
#include <string_view>

namespace text {

// fn(name, value) for each setting line, in order. False when a line was no setting or fn
// refused one; the lines after it are read all the same.
bool ForEachSettingLine(std::string_view strText,
                        const std::function<bool(std::string_view strName, std::string_view strValue)>& fn);

}  // namespace text
