#pragma once
// Reports go to the terminal once curses has given it back, and may quote what
// a user's file or command line holds. A terminal would obey a control
// character in them, so those are shown as escapes instead.

#include <string>
#include <string_view>

namespace host::terminal {

// `utf8` with each control character (C0 but the line feed, DEL and C1) as
// \u00XX, and each byte that is not part of a UTF-8 character as \xXX.
std::string ReportText(std::string_view utf8);

}  // namespace host::terminal
