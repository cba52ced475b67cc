#pragma once
// The one grammar of the command-line actions: one action (--export ...),
// the options it takes and its operands, in any order; an option's value as
// "--name VALUE" or "--name=VALUE"; "--" ends the options, so that what
// follows is an operand whatever it looks like. The usage text is made from
// the same tables, so an action is a row and its handler.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/clock.h"
#include "host/environment.h"

namespace shell {

inline constexpr int kMisused = 2;

// What one command line asks for: the operands in their order and the value
// of each option given ("" for a flag).
struct CommandLine {
  std::string_view action;  // its name, "--export"
  std::vector<std::string> operands;
  std::vector<std::pair<std::string_view, std::string>> values;

  // The value given for the option; nothing when it was not given.
  std::optional<std::string> Value(std::string_view option) const;
};

struct Option {
  std::string_view name;   // "--format"
  std::string_view value;  // how the list of options names its value, "FORMAT"; "" for a flag
  std::string help;
};

// An option as one action takes it.
struct TakenOption {
  std::string_view name;
  std::string shown = "";  // its value as the action's usage line shows it; "" for the option's
};

struct Action {
  std::string_view name;      // "--export"
  std::string operands = "";  // as the usage shows them, "CARD OUT|-"; "" for none
  std::size_t fewest = 0;
  std::size_t most = 0;
  std::vector<TakenOption> options = {};
  std::string help;
  int (*run)(const CommandLine& line, host::Clock& clock, const host::Environment& environment);
};

// Says the line as every command does (timeclock::Say); kMisused.
int WrongUse(const std::string& line);

// One line on standard error that the action (or, with "", the command line)
// was given wrong arguments; kMisused.
int Misused(std::string_view action);

// Whether the arguments are a command line of actions rather than the
// program's start: one of them begins with "--".
bool IsCommandLine(const std::vector<std::string>& arguments);

// The action the arguments ask for, with what they give it; nothing, after
// one line on standard error, when they are no command line of `actions`.
struct Parsed {
  const Action* action;
  CommandLine line;
};
std::optional<Parsed> Parse(std::span<const Action> actions, std::span<const Option> options,
                            const std::vector<std::string>& arguments);

// The usage lines, the program's own start (`start`, "[DIRECTORY]") first,
// then each action's ("hrslat --export CARD OUT|- [--format NAME|...]
// ..."), those that take nothing together on one line; then the paragraph
// `about`; then each action and each option with its help; then how options
// are given. Fitted to 80 columns.
std::string UsageText(std::span<const Action> actions, std::span<const Option> options,
                      const std::string& start, const std::string& about);

}  // namespace shell
