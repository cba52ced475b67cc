#include "shell/command_line.h"

#include <array>
#include <span>
#include <string_view>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "config/settings.h"
#include "core/version.h"
#include "export/card_data.h"
#include "export/card_outlet.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "shell/command_line_settings.h"
#include "timecard/card_figures.h"
#include "timeclock/command_failure.h"

namespace shell {

namespace {

constexpr int kFailed = 1;
constexpr int kMisused = 2;

constexpr std::string_view kStandardOutput = "-";

using card_export::FormatText;
using card_export::ListFormats;
using card_export::ListStyle;

// What one command line asks for: the action's operands and the values of
// the options that go with it.
struct Request {
  std::vector<std::string> operands;
  std::optional<std::string> format;
  std::optional<std::string> settingsDir;
};

// An option that gives the action a value: "--format csv".
struct ValueOption {
  std::string_view name;
  std::optional<std::string> Request::*value;
};

constexpr std::array kValueOptions = {
    ValueOption{"--format", &Request::format},
    ValueOption{"--settings", &Request::settingsDir},
};

struct Action {
  std::string_view name;
  std::size_t operands;
  std::span<const std::string_view> valueOptions;  // the value options it takes
  int (*run)(const Request&);
};

int Complain(const std::string& line, int status) {
  host::dos_files::WriteStandardError("hrslat: " + line + "\n");
  return status;
}

std::string Usage() {
  const std::string names = ListFormats(FormatText::kName, ListStyle::kChoice);
  return "Usage: hrslat [DIRECTORY]\n"
         "       hrslat --export CARD OUT|- [--format " +
         names +
         "] [--settings DIR]\n"
         "       hrslat --punch in|lunch-out|lunch-in|out CARD [--settings DIR]\n"
         "       hrslat --report [--format text|csv|json] [--year YYYY] [--settings DIR]\n"
         "                       DIR|CARD...\n"
         "       hrslat --help | --version\n"
         "\n"
         "Keeps one employee's two-week time card in a terminal. DIRECTORY holds the\n"
         "settings file HrSlat.Cfg and, if you want screens of your own, hrslat.pdt;\n"
         "without it, $HRSLAT_DIR names the directory.\n"
         "\n"
         "  --export CARD OUT  writes the card file CARD, calculated as F9 does, as the\n"
         "                     printed page or as data, as OUT's extension says\n"
         "                     (" +
         ListFormats(FormatText::kExtension, ListStyle::kSentence) +
         "); OUT - is standard output\n"
         "  --format FORMAT    the format, whatever OUT is named: " +
         ListFormats(FormatText::kName, ListStyle::kSentence) +
         "\n"
         "  --punch KIND CARD  stamps the time now into today's field of the card file\n"
         "                     and saves it calculated\n"
         "  --report PATH...   the periods of card files and directories, with each\n"
         "                     year's sums\n"
         "  --settings DIR     the overtime rules of the settings in DIR (else in\n"
         "                     $HRSLAT_DIR; without either, no overtime)\n"
         "  --help             shows this text\n"
         "  --version          shows the version\n"
         "\n"
         "See hrslat(1) for the keys of each screen and the files.\n";
}

// The overtime rules of the settings the command line names; a status when
// the settings named cannot be read.
std::optional<int> ReadRules(const Request& request, timecard::OvertimeRules& rules) {
  NamedSettings named;
  if (const std::optional<int> failed = ReadNamedSettings(request.settingsDir, named)) {
    return failed;
  }
  rules = timecard::RulesOf(named.settings);
  return std::nullopt;
}

bool SameFigures(const card_export::CardRow& one, const card_export::CardRow& other) {
  return one.hours == other.hours;
}

// Where the figures the card holds differ from the calculation's: the first
// day's date, "the totals", or nothing when they agree.
std::optional<std::string> FirstDifference(const card_export::CardData& stored,
                                           const card_export::CardData& calculated) {
  for (std::size_t i = 0; i < stored.days.size(); ++i) {
    if (!SameFigures(stored.days[i], calculated.days[i])) return "on " + calculated.days[i].date;
  }
  if (!SameFigures(stored.totals, calculated.totals)) return "in the totals";
  return std::nullopt;
}

int Help(const Request&) {
  host::dos_files::WriteConsole(Usage());
  return 0;
}

int Version(const Request&) {
  host::dos_files::WriteConsole(std::string("HourSlate ") + core::kVersionText + "\n");
  return 0;
}

int Export(const Request& request) {
  const std::string& cardName = request.operands[0];
  const bool toStandardOutput = request.operands[1] == kStandardOutput;
  const card_export::ExportFormat* named =
      request.format ? card_export::FormatNamed(*request.format) : nullptr;
  // A name without a dot takes the extension of the format it will hold.
  const std::string outName = toStandardOutput
                                  ? request.operands[1]
                                  : card_export::ExportFileNameAsGiven(request.operands[1], named);
  const card_export::ExportFormat* format = request.format     ? named
                                            : toStandardOutput ? nullptr
                                                               : card_export::FormatOf(outName);
  if (!format) {
    const std::string names = ListFormats(FormatText::kName, ListStyle::kSentence);
    if (request.format) return Complain("--format " + *request.format + ": not " + names, kMisused);
    if (toStandardOutput) return Complain("standard output needs --format " + names, kMisused);
    return Complain(outName + ": the name must end in " +
                        ListFormats(FormatText::kExtension, ListStyle::kSentence),
                    kMisused);
  }
  if (toStandardOutput && format->binary && host::dos_files::StandardOutputIsTerminal()) {
    return Complain("a " + std::string(format->label) +
                        " is not written to a terminal (send it to a file or a pipe)",
                    kMisused);
  }
  if (!toStandardOutput && host::dos_files::SameFileNamedExactly(cardName, outName)) {
    return Complain(outName + ": is the card file itself (name another output)", kMisused);
  }
  std::string bytes;
  try {
    bytes = host::dos_files::ReadFileNamedExactly(cardName, cardfile::kCardFileLimit);
  } catch (const host::Failure& failure) {
    return Complain(cardName + ": cannot be read: " + timeclock::Reason(failure, cardName),
                    kFailed);
  }
  std::optional<cardfile::Card> card = cardfile::DecodeCard(bytes);
  if (!card) return Complain(cardName + ": not a valid card file", kFailed);
  config::Settings settings;
  timecard::Sheet sheet;
  cardfile::TakeCard(*card, sheet, settings);
  timecard::OvertimeRules rules;
  if (const std::optional<int> failed = ReadRules(request, rules)) return *failed;
  const timecard::Sheet calculated = timecard::FigureCard(sheet, rules).card;
  const std::string& name = settings.employeeName;
  const std::string& department = settings.department;
  if (const std::optional<std::string> where =
          FirstDifference(card_export::CardDataOf(name, department, sheet),
                          card_export::CardDataOf(name, department, calculated))) {
    host::dos_files::WriteStandardError("hrslat: " + cardName +
                                        ": the figures stored differ from the calculation (first " +
                                        *where + "); the export holds the calculated ones\n");
  }
  host::dos_files::Replaced replaced;
  try {
    const std::string exported = card_export::ExportBytes(*format, name, department, calculated);
    if (toStandardOutput) {
      host::dos_files::WriteStandardOutput(exported);
    } else {
      replaced = host::dos_files::ReplaceFileNamedExactly(outName, exported);
    }
  } catch (const host::Failure& failure) {
    const std::string shown = toStandardOutput ? "standard output" : outName;
    return Complain(shown + ": cannot be written: " + timeclock::Reason(failure, shown), kFailed);
  }
  // In place, the export is written whatever failed after.
  if (const std::string undone = timeclock::LeftUndone(replaced); !undone.empty()) {
    return timeclock::DoneBut(outName + ": the export is written", undone);
  }
  return 0;
}

constexpr std::array<std::string_view, 2> kExportOptions = {"--format", "--settings"};

constexpr std::array kActions = {
    Action{"--help", 0, {}, Help},
    Action{"--version", 0, {}, Version},
    Action{"--export", 2, kExportOptions, Export},
};

template <typename Table>
auto Find(const Table& table, std::string_view name) -> decltype(&table[0]) {
  for (const auto& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

bool Takes(const Action& action, std::string_view option) {
  for (std::string_view taken : action.valueOptions) {
    if (taken == option) return true;
  }
  return false;
}

int Misused(const Action* action) {
  const std::string of = action == nullptr ? "" : " for " + std::string(action->name);
  return Complain("wrong arguments" + of + " (try hrslat --help)", kMisused);
}

}  // namespace

std::optional<int> RunCommandLineOption(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].rfind("--", 0) != 0) return std::nullopt;
  // Options in any order: one action, the value options it takes, its operands.
  const Action* action = nullptr;
  Request request;
  std::vector<std::string_view> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument.rfind("--", 0) != 0) {
      request.operands.push_back(argument);
    } else if (const Action* named = Find(kActions, argument)) {
      if (action != nullptr) return Misused(nullptr);
      action = named;
    } else if (const ValueOption* option = Find(kValueOptions, argument)) {
      std::optional<std::string>& value = request.*(option->value);
      if (value || i + 1 == arguments.size()) return Misused(action);
      given.push_back(option->name);
      value = arguments[++i];
    } else {
      return Complain("unknown option " + argument + " (try hrslat --help)", kMisused);
    }
  }
  if (action == nullptr || request.operands.size() != action->operands) return Misused(action);
  for (std::string_view option : given) {
    if (!Takes(*action, option)) return Misused(action);
  }
  return action->run(request);
}

std::vector<std::string> StartArguments(const std::vector<std::string>& arguments) {
  if (!arguments.empty()) return arguments;
  const std::optional<std::string> dir = DirectoryOfEnvironment();
  return dir ? std::vector<std::string>{*dir} : arguments;
}

}  // namespace shell
