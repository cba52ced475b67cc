#pragma once
// The program's entry and its one exit path.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/environment.h"
#include "host/host.h"

namespace shell {

inline constexpr const char* kInstanceMailboxName = "Quilbex";
inline constexpr std::uint16_t kRequiredHostVersion = 0x0201;

// The configuration directory the program's one argument names, as the
// system names it: trimmed of blanks and found as DOS names are (either
// separator, a drive, a directory of another spelling when none is spelt so);
// empty for a blank argument.
std::filesystem::path ConfigDirFromArgument(const std::string& argument);

// Runs the program on its command-line arguments (the program's name not
// among them) and returns the exit status: 0 after a normal end, non-zero
// after a refusal, the usage message or an error report. One argument is one
// word whatever it holds; two or more are too many.
int RunProgram(host::Host& host, host::Clock& clock, const host::Environment& environment,
               const std::vector<std::string>& arguments);

// A plain line for standard error that says in the system's terms what
// ended the program: "hrslat: " and `what`.
std::string PlainLine(const std::string& what);

// Ends the program: unwinds to RunProgram, which gives the host back and then
// writes `plainLine` (if any) on standard error; does not return.
[[noreturn]] void ExitProgram(int status, const std::string& plainLine = "");

}  // namespace shell
