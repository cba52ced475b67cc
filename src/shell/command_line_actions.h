#pragma once
// The handlers of the command-line actions that work on card files: each
// turns what its command line gives into the request of its command
// (timeclock/) and runs it.

#include <string_view>

#include "host/clock.h"
#include "host/environment.h"
#include "shell/command_line_grammar.h"

namespace shell {

inline constexpr std::string_view kAtOption = "--at";
inline constexpr std::string_view kEmptyOption = "--empty";
inline constexpr std::string_view kFormatOption = "--format";
inline constexpr std::string_view kFromOption = "--from";
inline constexpr std::string_view kGapOption = "--gap";
inline constexpr std::string_view kReplaceOption = "--replace";
inline constexpr std::string_view kSettingsOption = "--settings";
inline constexpr std::string_view kYearOption = "--year";

// --calculate CARD
int CalculateCommand(const CommandLine& line, host::Clock& clock,
                     const host::Environment& environment);
// --export CARD OUT|-
int ExportCommand(const CommandLine& line, host::Clock& clock,
                  const host::Environment& environment);
// --import FILE CARD
int ImportCommand(const CommandLine& line, host::Clock& clock,
                  const host::Environment& environment);
// --new FRIDAY CARD
int NewCommand(const CommandLine& line, host::Clock& clock, const host::Environment& environment);
// --punch KIND CARD
int PunchCommand(const CommandLine& line, host::Clock& clock, const host::Environment& environment);
// --report PATH...
int ReportCommand(const CommandLine& line, host::Clock& clock,
                  const host::Environment& environment);

}  // namespace shell
