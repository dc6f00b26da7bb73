#pragma once
// The colour markup game texts and log lines carry ("<color=green>…</color>", "<color=#FF8800>")
// for a terminal: as its colour codes, or dropped for plain text (a log file, a pipe).

#include <string>
#include <string_view>

namespace text {

// Every <color=…> and </color> tag of strLine replaced: by the ANSI colour it names (a colour
// name or #RRGGBB / #RRGGBBAA) and by the colour around it when bColours, else by nothing. Other
// text, other tags and a tag that names no colour stay as they are. What stands between
// <noparse> and the next </noparse> (or the line's end) is text, never a tag; the two marks go.
std::string TerminalText(std::string_view strLine, bool bColours);

}  // namespace text
