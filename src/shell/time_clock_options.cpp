/*
 * Turns --punch and --report into a request for the time clock and hands back the exit status.
 * RunTimeClockOption picks the handler by the first argument; the handler sorts the other words
 * with Split, checks them, reads the settings and then runs the command. Wrong words end in
 * Misused with status 2 before the settings are read, while a failure to read the settings ends
 * the handler with that failure's own status.
 */
#include "shell/time_clock_options.h"

#include <charconv>

#include "export/card_outlet.h"
#include "host/dos_files.h"
#include "shell/command_line_settings.h"
#include "shell/start_up.h"
#include "timecard/card_figures.h"
#include "timeclock/punch_command.h"
#include "timeclock/report_command.h"

namespace shell {

namespace {

constexpr int kMisused = 2;

int Misused(const std::string& option) {
  host::dos_files::WriteStandardError("hrslat: wrong arguments for " + option +
                                      " (try hrslat --help)\n");
  return kMisused;
}

// The words after the option, with the value of each "--name VALUE" pair
// taken out; nothing when a name lacks its value or is not one of `names`.
struct Words {
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, std::string>> values;

  // Null when the name was not given. The pointer leads into `values`, so it holds only while this
  // Words lives and `values` does not grow.
  const std::string* Value(const std::string& name) const {
    for (const auto& [key, value] : values) {
      if (key == name) return &value;
    }
    return nullptr;
  }
};

std::optional<Words> Split(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& names) {
  Words words;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // Searching back from position 0 tests the start of the word only; a word with a single dash
    // counts as plain.
    if (word.rfind("--", 0) != 0) {
      words.plain.push_back(word);
      continue;
    }
    bool known = false;
    for (const std::string& name : names) known = known || name == word;
    // A name given twice is refused too, so Value never has to choose between two.
    if (!known || i + 1 == arguments.size() || words.Value(word) != nullptr) return std::nullopt;
    // The word after a name is its value whatever it looks like, and ++i keeps it out of `plain`:
    // --report A --year 2024 leaves A in `plain` and the pair --year, 2024 in `values`.
    words.values.emplace_back(word, arguments[++i]);
  }
  return words;
}

// The settings the command line names, or the status of a failure to read them.
std::optional<int> ReadSettings(const Words& words, NamedSettings& named) {
  const std::string* given = words.Value("--settings");
  return ReadNamedSettings(given ? std::optional<std::string>(*given) : std::nullopt, named);
}

int Punch(const std::vector<std::string>& arguments, host::Clock& clock) {
  const std::optional<Words> words = Split(arguments, {"--settings"});
  if (!words || words->plain.size() != 2) return Misused(arguments[0]);
  const std::optional<timeclock::PunchKind> kind = timeclock::PunchNamed(words->plain[0]);
  if (!kind) return Misused(arguments[0]);
  NamedSettings named;
  if (const std::optional<int> failed = ReadSettings(*words, named)) return *failed;
  const std::string configDir = named.dir.empty() ? "" : ConfigDirFromArgument(named.dir);
  // The mailbox name is the constant StartUp uses to name the mailbox of a running program.
  return timeclock::RunPunch(
      {*kind, words->plain[1], kInstanceMailboxName, configDir, named.settings}, clock);
}

std::optional<int> YearNamed(const std::string& text) {
  int year = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  // The number must take up the whole text and the text must be four characters long, so 24 and
  // 202x both name no year.
  if (error != std::errc() || end != text.data() + text.size() || text.size() != 4) {
    return std::nullopt;
  }
  return year;
}

int Report(const std::vector<std::string>& arguments) {
  const std::optional<Words> words = Split(arguments, {"--format", "--year", "--settings"});
  if (!words || words->plain.empty()) return Misused(arguments[0]);
  timeclock::ReportRequest request;
  request.names = words->plain;
  // Without --format or --year the request keeps its default for that member; a value that is
  // given but not understood is misuse, not a fallback to the default.
  if (const std::string* format = words->Value("--format")) {
    request.format = card_export::FormatNamed(*format, card_export::FormatUse::kReport);
    if (!request.format) return Misused(arguments[0]);
  }
  if (const std::string* year = words->Value("--year")) {
    request.year = YearNamed(*year);
    if (!request.year) return Misused(arguments[0]);
  }
  NamedSettings named;
  if (const std::optional<int> failed = ReadSettings(*words, named)) return *failed;
  request.rules = timecard::RulesOf(named.settings);
  return timeclock::RunReport(request);
}

}  // namespace

std::optional<int> RunTimeClockOption(const std::vector<std::string>& arguments,
                                      host::Clock& clock) {
  // Punch and Report read arguments[0] without a check of their own, so an empty list has to end
  // here.
  if (arguments.empty()) return std::nullopt;
  if (arguments[0] == "--punch") return Punch(arguments, clock);
  if (arguments[0] == "--report") return Report(arguments);
  return std::nullopt;
}

}  // namespace shell
