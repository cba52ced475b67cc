#pragma once
// The program's entry and its one exit path.

#include <cstdint>
#include <string>

#include "host/clock.h"
#include "host/host.h"

namespace shell {

inline constexpr const char* kInstanceMailboxName = "Quilbex";
inline constexpr std::uint16_t kRequiredHostVersion = 0x0201;

// ConfigDir from the command tail: trimmed of blanks, a backslash appended
// unless it ends in one, spelled as typed.
std::string ConfigDirFromTail(const std::string& commandTail);

// Runs the program on `commandTail` (the arguments joined by single spaces)
// and returns the exit status: 0 after a normal end, non-zero after a refusal,
// the usage message or an error report.
int RunProgram(host::Host& host, host::Clock& clock, const std::string& commandTail);

// Ends the program: unwinds to RunProgram, which gives the host back; does
// not return.
[[noreturn]] void ExitProgram(int status);

}  // namespace shell
