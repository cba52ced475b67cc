/*
 * Turns a parsed command line into the request of its command and returns that command's exit
 * status. A handler first checks the operands and option values that need it, then reads the
 * settings through ReadSettings, then fills the request, so misuse is answered before any settings
 * are looked for. ExportCommand departs from this by handing over a function that reads the
 * settings. The operands are indexed without a check, which relies on Parse having held their
 * number to the action's `fewest` and `most`.
 */
#include "shell/command_line_actions.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/card_date.h"
#include "core/time_arithmetic.h"
#include "export/card_outlet.h"
#include "export/export_target.h"
#include "host/dos_files.h"
#include "host/paper_size.h"
#include "host/text.h"
#include "shell/command_line_settings.h"
#include "shell/start_up.h"
#include "timecard/card_figures.h"
#include "timeclock/calculate_command.h"
#include "timeclock/command_failure.h"
#include "timeclock/export_command.h"
#include "timeclock/import_command.h"
#include "timeclock/new_command.h"
#include "timeclock/punch_command.h"
#include "timeclock/report_command.h"

namespace shell {

namespace {

// A single dash does not begin with "--", so Parse leaves it among the operands.
constexpr std::string_view kStandardOutput = "-";

using card_export::FormatText;
using card_export::ListFormats;
using card_export::ListStyle;

// The settings the command line names, else those in the cards' directory,
// or the status of a failure to read them.
std::optional<int> ReadSettings(const CommandLine& line, const host::Environment& environment,
                                const std::optional<std::string>& cardDirectory,
                                NamedSettings& named) {
  // Nothing returned means that `named` is filled; a value is the exit status for the handler to
  // return at once.
  return ReadNamedSettings(line.Value(kSettingsOption), environment, cardDirectory, named);
}

std::optional<int> YearNamed(const std::string& text) {
  int year = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  // The number must use up the whole text and the text must be four characters long: "24" and
  // "20245" give nothing, and so does "202x", where the reading stops at the x.
  if (error != std::errc() || end != text.data() + text.size() || text.size() != 4) {
    return std::nullopt;
  }
  return year;
}

// The settings' directory as a command that writes the card names it to the
// locks of a running copy; empty for none.
std::filesystem::path ConfigDirOf(const NamedSettings& named) {
  // No directory stays an empty path and is not put through ConfigDirFromArgument, which is for a
  // name that was given.
  return named.dir.empty() ? std::filesystem::path() : ConfigDirFromArgument(named.dir);
}

// Two digits as a number; -1 for anything else.
int TwoDigits(std::string_view text) {
  // The text must hold at least two characters, since both are read unchecked; MomentNamed sees to
  // that by testing the whole length first. "07" gives 7.
  if (!host::IsDigit(text[0]) || !host::IsDigit(text[1])) return -1;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

// 'YYYY-MM-DD HH:MM', a local time; nothing for any other text.
std::optional<host::Moment> MomentNamed(const std::string& text) {
  constexpr std::size_t kDateLength = 10;
  // Ten characters of date, a blank and five of time make 16. In "2024-03-01 07:45" the blank
  // stands at index 10 and the colon at 13. The length is tested first because the two indexed
  // reads depend on it.
  if (text.size() != kDateLength + 6 || text[kDateLength] != ' ' || text[kDateLength + 3] != ':') {
    return std::nullopt;
  }
  const std::optional<core::CalendarDate> date = core::ReadIsoDate(text.substr(0, kDateLength));
  const std::string_view time = std::string_view(text).substr(kDateLength + 1);
  const int hour = TwoDigits(time.substr(0, 2));
  const int minute = TwoDigits(time.substr(3, 2));
  // The -1 of TwoDigits fails the test for less than 0, so "7a:00" ends here, as does "24:00".
  if (!date || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return host::Moment{{date->year, date->month, date->day}, {hour, minute}};
}

// A Friday as ISO 8601 or as the card writes it, of a year the card's two
// digits hold: its day number.
std::optional<std::int32_t> FridayNamed(const std::string& text) {
  std::optional<core::CalendarDate> date = core::ReadIsoDate(text);
  if (!date) date = core::ReadCardDate(text);
  // A valid date on another weekday is refused, not moved to the nearest Friday.
  if (!date || !core::IsFriday(*date)) return std::nullopt;
  // DayNumber takes the month first and the year last, unlike the year, month, day of the Moment
  // above.
  return core::DayNumber(date->month, date->day, date->year);
}

}  // namespace

int CalculateCommand(const CommandLine& line, host::Clock& clock,
                     const host::Environment& environment) {
  const std::string& cardName = line.operands[0];
  NamedSettings named;
  if (const std::optional<int> failed =
          ReadSettings(line, environment, DirectoryOfCard(cardName), named)) {
    return *failed;
  }
  // Only the overtime rules go into this request, where import, new and punch pass the settings
  // whole.
  return timeclock::RunCalculate(
      {cardName, kInstanceMailboxName, ConfigDirOf(named), timecard::RulesOf(named.settings)},
      clock, environment);
}

int ImportCommand(const CommandLine& line, host::Clock& clock,
                  const host::Environment& environment) {
  // Stays empty without --from, and the import then goes by the shape of the data.
  std::optional<card_export::ImportSource> source;
  if (const std::optional<std::string> from = line.Value(kFromOption)) {
    source = card_export::ImportSourceNamed(*from);
    if (!source) return Misused(line.action);
  }
  constexpr long long kSecondsPerMinute = 60;
  constexpr long long kShiftGapMinutes = 4 * 60;
  // Without --gap this stays 240, and the request, which counts in seconds, gets 240 * 60 = 14400.
  long long gapMinutes = kShiftGapMinutes;
  if (const std::optional<std::string> gap = line.Value(kGapOption)) {
    const auto [end, error] = std::from_chars(gap->data(), gap->data() + gap->size(), gapMinutes);
    // Both ends of the range are allowed. "90m" is refused because the reading stops before the m,
    // and a number too large for the type because from_chars reports an error.
    if (error != std::errc() || end != gap->data() + gap->size() || gapMinutes < 1 ||
        gapMinutes > core::kMinutesPerDay) {
      return WrongUse(std::string(kGapOption) + " " + *gap + ": not a number of minutes, 1 to " +
                      std::to_string(core::kMinutesPerDay));
    }
  }
  // The card is the second operand here, and the settings are looked for beside it, not beside
  // FILE.
  const std::string& cardName = line.operands[1];
  NamedSettings named;
  if (const std::optional<int> failed =
          ReadSettings(line, environment, DirectoryOfCard(cardName), named)) {
    return *failed;
  }
  // --empty is a flag, whose value is "" when given, so its presence is asked for and not its
  // text.
  return timeclock::RunImport(
      {line.operands[0], cardName, kInstanceMailboxName, ConfigDirOf(named), source,
       gapMinutes * kSecondsPerMinute, named.settings, line.Value(kEmptyOption).has_value()},
      clock, environment);
}

int NewCommand(const CommandLine& line, host::Clock& clock, const host::Environment& environment) {
  // FRIDAY comes first and CARD second, so a command line with the two swapped normally stops
  // here, before any file is touched.
  const std::optional<std::int32_t> friday = FridayNamed(line.operands[0]);
  if (!friday) {
    return WrongUse(line.operands[0] +
                    ": not a Friday (YYYY-MM-DD or dd-Mon-yy, of the years 1970 to 2069)");
  }
  const std::string& cardName = line.operands[1];
  NamedSettings named;
  if (const std::optional<int> failed =
          ReadSettings(line, environment, DirectoryOfCard(cardName), named)) {
    return *failed;
  }
  return timeclock::RunNew(
      {*friday, cardName, kInstanceMailboxName, ConfigDirOf(named), named.settings,
       line.Value(kEmptyOption).has_value(), line.Value(kReplaceOption).has_value()},
      clock, environment);
}

int ExportCommand(const CommandLine& line, host::Clock& clock,
                  const host::Environment& environment) {
  const std::string& cardName = line.operands[0];
  const bool toStandardOutput = line.operands[1] == kStandardOutput;
  const std::optional<std::string> formatName = line.Value(kFormatOption);
  // Null both when --format is absent and when its name is unknown; formatName tells the two apart
  // further down.
  const card_export::ExportFormat* named =
      formatName ? card_export::FormatNamed(*formatName) : nullptr;
  // A name without a dot takes the extension of the format it will hold.
  const std::string outName = toStandardOutput
                                  ? line.operands[1]
                                  : card_export::ExportFileNameAsGiven(line.operands[1], named);
  // --format goes before the extension, and an unknown name there is not made good by a known
  // extension. Standard output has no name to judge by, so without --format it has no format.
  const card_export::ExportFormat* format = formatName         ? named
                                            : toStandardOutput ? nullptr
                                                               : card_export::FormatOf(outName);
  // A null format has three causes, told apart in this order so that the message fits the
  // argument: an unknown name after --format, standard output without --format, or an extension
  // that names no format.
  if (!format) {
    const std::string names = ListFormats(FormatText::kName, ListStyle::kSentence);
    if (formatName)
      return WrongUse(std::string(kFormatOption) + " " + *formatName + ": not " + names);
    if (toStandardOutput) return WrongUse("standard output needs --format " + names);
    return WrongUse(outName + ": the name must end in " +
                    ListFormats(FormatText::kExtension, ListStyle::kSentence));
  }
  // Only a binary format is kept off a terminal; a text format may be shown there, and either may
  // go into a pipe.
  if (toStandardOutput && format->binary && host::dos_files::StandardOutputIsTerminal()) {
    return WrongUse("a " + std::string(format->label) +
                    " is not written to a terminal (send it to a file or a pipe)");
  }
  // Writing there would replace the card with its own export. Standard output is left out, as it
  // has no file to compare.
  if (!toStandardOutput && host::dos_files::SameFileNamedExactly(cardName, outName)) {
    return WrongUse(outName + ": is the card file itself (name another output)");
  }
  // Standard output counts as free, so only a named file is judged, and by outName, the name that
  // will really be written.
  if (const card_export::ExportTarget target = toStandardOutput
                                                   ? card_export::ExportTarget::kFree
                                                   : card_export::ExportTargetOf(outName);
      target != card_export::ExportTarget::kFree) {
    return WrongUse(outName + ": is " + std::string(card_export::RefusedTargetText(target)) +
                    ", which an export never replaces (name another output)");
  }
  // Passed to RunExport as a function instead of being read here. It holds references to `line`,
  // `environment` and `cardName`, so it must not be kept beyond this call. A failure to read comes
  // back as nothing, without the status that ReadSettings gave.
  const auto rules = [&]() -> std::optional<timecard::OvertimeRules> {
    NamedSettings named;
    if (ReadSettings(line, environment, DirectoryOfCard(cardName), named)) return std::nullopt;
    return timecard::RulesOf(named.settings);
  };
  // Only a page looks for its paper; a name passed over is said first.
  const host::PaperChoice paper =
      card_export::OnPaper(*format) ? host::PreferredPaper(environment) : host::PaperChoice{};
  for (const std::string& unknown : paper.unknownNames) {
    timeclock::Say(unknown + "; the PDF is on " + host::PaperName(paper.size));
  }
  // From here on an empty name stands for standard output, not the dash. The request carries a
  // moment read now, where the commands that write a card get the clock itself.
  return timeclock::RunExport(
      {cardName, toStandardOutput ? "" : outName, format, rules, clock.Now(), paper.size});
}

int PunchCommand(const CommandLine& line, host::Clock& clock,
                 const host::Environment& environment) {
  const std::optional<timeclock::PunchKind> kind = timeclock::PunchNamed(line.operands[0]);
  if (!kind) return Misused(line.action);
  // Stays empty without --at, and the punch is then stamped with the time now.
  std::optional<host::Moment> at;
  if (const std::optional<std::string> given = line.Value(kAtOption)) {
    at = MomentNamed(*given);
    if (!at) return WrongUse(std::string(kAtOption) + " " + *given + ": not 'YYYY-MM-DD HH:MM'");
  }
  NamedSettings named;
  if (const std::optional<int> failed =
          ReadSettings(line, environment, DirectoryOfCard(line.operands[1]), named)) {
    return *failed;
  }
  return timeclock::RunPunch(
      {*kind, line.operands[1], kInstanceMailboxName, ConfigDirOf(named), named.settings, at},
      clock, environment);
}

int ReportCommand(const CommandLine& line, host::Clock&, const host::Environment& environment) {
  timeclock::ReportRequest request;
  request.names = line.operands;
  if (const std::optional<std::string> format = line.Value(kFormatOption)) {
    // Looked up among the formats of a report, so one that only --export knows is misuse here.
    request.format = card_export::FormatNamed(*format, card_export::FormatUse::kReport);
    if (!request.format) return Misused(line.action);
  }
  if (const std::optional<std::string> year = line.Value(kYearOption)) {
    request.year = YearNamed(*year);
    if (!request.year) return Misused(line.action);
  }
  // DirectoryOfCards gives nothing when the paths lie in different directories. Only --settings or
  // $HRSLAT_DIR can then name the settings; without either the report still runs, with no overtime
  // rule.
  NamedSettings named;
  if (const std::optional<int> failed =
          ReadSettings(line, environment, DirectoryOfCards(request.names), named)) {
    return *failed;
  }
  request.rules = timecard::RulesOf(named.settings);
  return timeclock::RunReport(request);
}

}  // namespace shell
