#pragma once
// The device log: one line per call. Tests and the headless app choose where lines go.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

void Log(std::string_view strLine);
// Replaces the sink; an empty function restores the default (standard error).
void SetLogSink(std::function<void(std::string_view)> fnSink);

}  // namespace engine
