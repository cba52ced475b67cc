/*
 * Holds the two tables that define the command line, the options and the actions, and takes one
 * command line from its arguments to an exit status. RunCommandLineOption gives both tables to
 * Parse and calls the handler in the row that Parse found. Usage makes the help text from the same
 * tables, so a change to a row reaches the grammar and the help together. The tables are joined by
 * option names alone: an action's row lists the names it takes, and the option's own row says
 * whether it wants a value.
 */
#include "shell/command_line.h"

#include <limits>
#include <string_view>

#include "core/version.h"
#include "export/card_outlet.h"
#include "host/dos_files.h"
#include "shell/command_line_actions.h"
#include "shell/command_line_grammar.h"
#include "shell/command_line_settings.h"
#include "timeclock/command_failure.h"

namespace shell {

namespace {

using card_export::FormatText;
using card_export::FormatUse;
using card_export::ListFormats;
using card_export::ListStyle;

// Parse refuses more operands than `most`; no count passes this one, so --report takes as many
// paths as it is given.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

// Goes into a TakenOption's `shown`, which the usage line prints in place of the option's own
// FORMAT.
std::string Choice(FormatUse use) {
  return ListFormats(FormatText::kName, ListStyle::kChoice, use);
}
// For the running text of the help. A caller that names no use gets the formats of a card; those
// of a report must be asked for with kReport.
std::string Sentence(FormatText text, FormatUse use = FormatUse::kCard) {
  return ListFormats(text, ListStyle::kSentence, use);
}

// Declared ahead because the row of --help needs its address, while its body needs Usage, which
// reads the rows.
int Help(const CommandLine&, host::Clock&, const host::Environment&);

// The parameters are there only to fit the type of Action::run; what the write returns is the exit
// status.
int Version(const CommandLine&, host::Clock&, const host::Environment&) {
  return timeclock::WriteOutput(std::string("HourSlate ") + core::kVersionText + "\n", "",
                                "the version");
}

const std::vector<Option>& Options() {
  // Built at the first call, because the help of --format is put together from the list of
  // formats. An empty second field marks a flag, which GiveValue then allows no value. The 240 in
  // the help of --gap is written by hand and has to follow kShiftGapMinutes in ImportCommand.
  static const std::vector<Option> options = {
      {kAtOption, "'YYYY-MM-DD HH:MM'",
       "the local time of a forgotten punch, punched as at that time"},
      {kEmptyOption, "", "leaves the days of a new card blank, without the default times"},
      {kFormatOption, "FORMAT",
       "the format of --export, whatever OUT is named: " + Sentence(FormatText::kName) +
           "; of --report: " + Sentence(FormatText::kName, FormatUse::kReport) + ", " +
           std::string(card_export::DefaultFormat(FormatUse::kReport).name) +
           " when none is named"},
      {kFromOption, "SOURCE",
       "what --import reads: hrslat-card (the JSON of --export) or timewarrior (timew export); "
       "else as the data's shape shows"},
      {kGapOption, "MINUTES",
       "the shortest gap between two of Timewarrior's intervals that parts two shifts; 240 "
       "when none is named"},
      {kReplaceOption, "", "replaces a file of CARD's name rather than refusing it"},
      {kSettingsOption, "DIR",
       "the overtime rules, default times, name and department of the settings in DIR (else in "
       "$HRSLAT_DIR, else beside the card; "
       "else no overtime)"},
      {kYearOption, "YYYY", "keeps the report to the periods whose Friday is in that year"},
  };
  return options;
}

// Every action: a row here and its handler.
const std::vector<Action>& Actions() {
  // Static because Parsed::action points into this vector after Parse has returned. A row that
  // leaves out the operands, counts and options, as --help does, takes nothing, and any operand is
  // then misuse. An option named in a row must have its row in Options too, or Parse calls it
  // unknown. The usage lists the actions in this order.
  static const std::vector<Action> actions = {
      {.name = "--new",
       .operands = "FRIDAY CARD",
       .fewest = 2,
       .most = 2,
       .options = {{kEmptyOption}, {kReplaceOption}, {kSettingsOption}},
       .help = "makes the card file CARD as New does, for the period whose second week ends on "
               "FRIDAY (YYYY-MM-DD or dd-Mon-yy)",
       .run = NewCommand},
      {.name = "--calculate",
       .operands = "CARD",
       .fewest = 1,
       .most = 1,
       .options = {{kSettingsOption}},
       .help = "calculates the card file CARD as F9 does and saves it",
       .run = CalculateCommand},
      {.name = "--import",
       .operands = "FILE CARD",
       .fewest = 2,
       .most = 2,
       .options = {{kFromOption, "hrslat-card|timewarrior"},
                   {kGapOption},
                   {kEmptyOption},
                   {kSettingsOption}},
       .help = "fills the days of the card file CARD (made as --new makes it when it is not there) "
               "from the card's JSON or Timewarrior's export in FILE, calculated as F9 does",
       .run = ImportCommand},
      {.name = "--export",
       .operands = "CARD OUT|-",
       .fewest = 2,
       .most = 2,
       .options = {{kFormatOption, Choice(FormatUse::kCard)}, {kSettingsOption}},
       .help = "writes the card file CARD, calculated as F9 does, as the printed page or as "
               "data, as OUT's extension says (" +
               Sentence(FormatText::kExtension) + "); OUT - is standard output",
       .run = ExportCommand},
      {.name = "--punch",
       .operands = "KIND CARD",
       .fewest = 2,
       .most = 2,
       .options = {{kAtOption}, {kSettingsOption}},
       .help = "stamps the time now (or --at's) into that day's KIND field (in, lunch-out, "
               "lunch-in or out) of the card file CARD and saves it calculated",
       .run = PunchCommand},
      {.name = "--report",
       .operands = "PATH...",
       .fewest = 1,
       .most = kAny,
       .options = {{kFormatOption, Choice(FormatUse::kReport)}, {kYearOption}, {kSettingsOption}},
       .help = "the periods of the card files and directories PATH, with each year's sums",
       .run = ReportCommand},
      {.name = "--help", .help = "shows this text", .run = Help},
      {.name = "--version", .help = "shows the version", .run = Version},
  };
  return actions;
}

std::string Usage() {
  // The last line is added after UsageText has wrapped the rest, so it must fit the width as it
  // stands.
  return UsageText(Actions(), Options(), "[DIRECTORY]",
                   "Keeps one employee's two-week time card in a terminal. DIRECTORY holds the "
                   "settings file HrSlat.Cfg and, if you want screens of your own, hrslat.pdt; "
                   "without it, $HRSLAT_DIR names the directory. The actions need no terminal.") +
         "See hrslat(1) for the keys of each screen and the files.\n";
}

int Help(const CommandLine&, host::Clock&, const host::Environment&) {
  return timeclock::WriteOutput(Usage(), "", "the help");
}

}  // namespace

std::optional<int> RunCommandLineOption(const std::vector<std::string>& arguments,
                                        host::Clock& clock, const host::Environment& environment) {
  // One word beginning with "--" in any place is enough: `hrslat cards` starts the program, while
  // `hrslat cards --help` is parsed, and refused because --help takes no operand.
  if (!IsCommandLine(arguments)) return std::nullopt;
  const std::optional<Parsed> parsed = Parse(Actions(), Options(), arguments);
  // Parse has said its line on standard error by now, so only the status is left to give.
  if (!parsed) return kMisused;
  return parsed->action->run(parsed->line, clock, environment);
}

std::vector<std::string> StartArguments(const std::vector<std::string>& arguments,
                                        const host::Environment& environment) {
  if (!arguments.empty()) return arguments;
  const std::optional<std::string> dir = DirectoryOfEnvironment(environment);
  // An empty settingsDir counts as none, and the empty list then goes back as it came.
  return dir ? std::vector<std::string>{*dir} : arguments;
}

}  // namespace shell
