/*
 * Reads the arguments against the tables of actions and options, and lays out the usage text from
 * the same tables. Parse goes through the arguments once, sorting them into operands, the action
 * and options with their values. It checks the operand count and whether the action takes the
 * options only at the end, since the action may come last. What is wrong is said on standard error
 * where it is found, so a caller of Parse has only the status to return. UsageText sets the usage
 * lines with FittedLine and the list of help with HelpList.
 */
#include "shell/command_line_grammar.h"

#include <algorithm>

#include "host/wrap_at_words.h"
#include "timeclock/command_failure.h"

namespace shell {

namespace {

constexpr std::string_view kOptionMark = "--";
constexpr std::string_view kEndOfOptions = "--";
// One less than 80, so that a full line leaves the last column free.
constexpr std::size_t kWidth = 79;
constexpr std::string_view kUsageHead = "Usage: ";

// True for "--" alone as well; "-" and words with a single dash are operands.
bool IsOptionWord(std::string_view word) { return word.starts_with(kOptionMark); }

// Matches whole names only, so "--exp" finds nothing. The pointer leads into the table, which must
// outlive it. The &table[0] only names the type and is not evaluated, so an empty table does no
// harm.
template <typename Table>
auto Find(const Table& table, std::string_view name) -> decltype(&table[0]) {
  for (const auto& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

bool Takes(const Action& action, std::string_view option) {
  return std::any_of(action.options.begin(), action.options.end(),
                     [&](const TakenOption& taken) { return taken.name == option; });
}

// The pieces of a usage line one after the other, after the head's column,
// broken before a piece that would pass the width; a further line begins
// with `indent` blanks.
std::string FittedLine(const std::vector<std::string>& pieces, std::size_t indent) {
  std::string text;
  // The head itself, or blanks of its width, is put in front by UsageText, but its seven columns
  // are counted here.
  std::size_t column = kUsageHead.size();
  for (const std::string& piece : pieces) {
    // A break is made only once the line has passed the indent, as it would gain no room before
    // that. The 1 is the blank before the piece: at column 70 a piece of 8 ends at 79 and fits,
    // while one of 9 goes to the next line.
    if (column > indent && column + 1 + piece.size() > kWidth) {
      text += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (!text.empty()) {
      text += " ";
      ++column;
    }
    text += piece;
    column += piece.size();
  }
  return text + "\n";
}

std::string Synopsis(const Action& action, std::span<const Option> options) {
  std::vector<std::string> pieces = {"hrslat", std::string(action.name)};
  if (!action.operands.empty()) pieces.push_back(action.operands);
  for (const TakenOption& taken : action.options) {
    const Option* option = Find(options, taken.name);
    // The action's own wording goes first, then the option's placeholder; a flag has neither and
    // shows as "[--empty]".
    const std::string shown =
        taken.shown.empty() && option ? std::string(option->value) : taken.shown;
    pieces.push_back("[" + std::string(taken.name) + (shown.empty() ? "" : " " + shown) + "]");
  }
  // A further line stands under the action's first word after its name.
  return FittedLine(pieces, kUsageHead.size() + pieces[0].size() + 1 + pieces[1].size() + 1);
}

// Gives the option its value: the one joined to its name ("--name=VALUE"),
// else the next argument (taken, whatever it is); a flag takes none. False
// when a value is missing or not wanted, or the option was given before.
bool GiveValue(const Option& option, const std::optional<std::string>& joined,
               const std::vector<std::string>& arguments, std::size_t& at, CommandLine& line) {
  const bool flag = option.value.empty();
  // Giving an option twice fails even with the same value. A flag fails with anything joined,
  // "--empty=" included, because `joined` then holds an empty string.
  bool given = !line.Value(option.name) && !(flag && joined);
  std::string value;
  if (joined) {
    value = *joined;
  } else if (!flag && at + 1 < arguments.size()) {
    // Moves Parse's own index on, so that the value is not read again as an argument: in `--format
    // --help` the second word is the format's name.
    value = arguments[++at];
  } else if (!flag) {
    given = false;
  }
  // Recorded even when refused, since Parse reads on and answers for the whole line at its end.
  // The name kept is the table's, not the argument's.
  line.values.emplace_back(option.name, std::move(value));
  return given;
}

struct HelpEntry {
  std::string term;
  std::string help;
};

std::string HelpList(const std::vector<HelpEntry>& entries) {
  std::size_t widest = 0;
  for (const HelpEntry& entry : entries) widest = std::max(widest, entry.term.size());
  // Two blanks stand before the term and two after the widest one: with a widest term of 20 the
  // help begins after 24 columns and has 55 left. The widest term must stay well under 75, since
  // the subtraction from kWidth is unsigned.
  const std::size_t column = 2 + widest + 2;
  std::string text;
  for (const HelpEntry& entry : entries) {
    const std::vector<std::string> lines = host::WrapAtWords(entry.help, kWidth - column);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The term stands beside the first line of its help and blanks beside the others. An entry
      // whose help wraps to no line at all is left out, term included.
      const std::string term = i == 0 ? entry.term : "";
      text += "  " + term + std::string(column - 2 - term.size(), ' ') + lines[i] + "\n";
    }
  }
  return text;
}

}  // namespace

std::optional<std::string> CommandLine::Value(std::string_view option) const {
  // The first match is the only one in a line that Parse has passed, as it refuses an option given
  // twice.
  for (const auto& [name, value] : values) {
    if (name == option) return value;
  }
  return std::nullopt;
}

int WrongUse(const std::string& line) {
  timeclock::Say(line);
  return kMisused;
}

int Misused(std::string_view action) {
  // With an action the line reads "wrong arguments for --punch (try hrslat --help)".
  const std::string of = action.empty() ? "" : " for " + std::string(action);
  return WrongUse("wrong arguments" + of + " (try hrslat --help)");
}

bool IsCommandLine(const std::vector<std::string>& arguments) {
  return std::any_of(arguments.begin(), arguments.end(),
                     [](const std::string& argument) { return IsOptionWord(argument); });
}

std::optional<Parsed> Parse(std::span<const Action> actions, std::span<const Option> options,
                            const std::vector<std::string>& arguments) {
  const Action* action = nullptr;
  CommandLine line;
  // Remembered and not answered at once, so that an unknown option further on is still named in
  // its own message.
  bool misused = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || !IsOptionWord(argument)) {
      line.operands.push_back(argument);
      continue;
    }
    // This word passes IsOptionWord too, so it must be caught before the lookup, which would call
    // it an unknown option.
    if (argument == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    // Only the first '=' parts name and value: "--from=a=b" gives "a=b", and "--from=" an empty
    // value, which is not a missing one. Without a '=' the name is the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string_view name = std::string_view(argument).substr(0, equals);
    const std::optional<std::string> joined =
        equals == std::string::npos ? std::nullopt
                                    : std::optional<std::string>(argument.substr(equals + 1));
    if (const Action* named = Find(actions, name)) {
      // A second action ends the reading, even when it is the same one again.
      if (action != nullptr) {
        Misused("");
        return std::nullopt;
      }
      action = named;
      line.action = named->name;
      // An action takes no joined value, so "--help=x" is misuse.
      misused = misused || joined.has_value();
    } else if (const Option* option = Find(options, name)) {
      // GiveValue must stand before the ||. The other way round it would be skipped once something
      // was wrong, and the option's value would be taken for an operand.
      misused = !GiveValue(*option, joined, arguments, i, line) || misused;
    } else {
      WrongUse("unknown option " + std::string(name) + " (try hrslat --help)");
      return std::nullopt;
    }
  }
  const auto takenByAction = [&](const auto& given) { return Takes(*action, given.first); };
  // The null test has to come before the counts and the lambda, which all read through `action`.
  if (misused || action == nullptr || line.operands.size() < action->fewest ||
      line.operands.size() > action->most ||
      !std::all_of(line.values.begin(), line.values.end(), takenByAction)) {
    Misused(action == nullptr ? "" : action->name);
    return std::nullopt;
  }
  return Parsed{action, std::move(line)};
}

std::string UsageText(std::span<const Action> actions, std::span<const Option> options,
                      const std::string& start, const std::string& about) {
  std::vector<std::string> synopses = {FittedLine({"hrslat", start}, kUsageHead.size())};
  std::vector<std::string> bare;  // the actions that take nothing
  std::vector<HelpEntry> entries;
  for (const Action& action : actions) {
    if (action.operands.empty() && action.options.empty()) {
      // The bar belongs to the name after it, so the pieces join as "hrslat --help | --version"
      // and a broken line begins with the bar.
      bare.push_back(std::string(bare.empty() ? "" : "| ") + std::string(action.name));
    } else {
      synopses.push_back(Synopsis(action, options));
    }
    entries.push_back(
        {std::string(action.name) + (action.operands.empty() ? "" : " " + action.operands),
         action.help});
  }
  // Added after the loop, so this line comes last wherever those actions stand in the table.
  if (!bare.empty()) {
    bare.insert(bare.begin(), "hrslat");
    synopses.push_back(FittedLine(bare, kUsageHead.size()));
  }
  for (const Option& option : options) {
    entries.push_back(
        {std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value)),
         option.help});
  }
  std::string text;
  for (std::size_t i = 0; i < synopses.size(); ++i) {
    text += (i == 0 ? std::string(kUsageHead) : std::string(kUsageHead.size(), ' ')) + synopses[i];
  }
  text += "\n";
  for (const std::string& line : host::WrapAtWords(about, kWidth)) text += line + "\n";
  return text + "\n" + HelpList(entries) + "\n" +
         "Options go in any order, as --name VALUE or --name=VALUE; -- ends them.\n";
}

}  // namespace shell
