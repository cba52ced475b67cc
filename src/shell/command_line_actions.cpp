#include "shell/command_line_actions.h"

#include <charconv>
#include <optional>
#include <string>

#include "export/card_outlet.h"
#include "export/export_target.h"
#include "host/dos_files.h"
#include "host/paper_size.h"
#include "shell/command_line_settings.h"
#include "shell/start_up.h"
#include "timecard/card_figures.h"
#include "timeclock/command_failure.h"
#include "timeclock/export_command.h"
#include "timeclock/punch_command.h"
#include "timeclock/report_command.h"

namespace shell {

namespace {

constexpr std::string_view kStandardOutput = "-";

using card_export::FormatText;
using card_export::ListFormats;
using card_export::ListStyle;

// The settings the command line names, else those in the cards' directory,
// or the status of a failure to read them.
std::optional<int> ReadSettings(const CommandLine& line, const host::Environment& environment,
                                const std::optional<std::string>& cardDirectory,
                                NamedSettings& named) {
  return ReadNamedSettings(line.Value(kSettingsOption), environment, cardDirectory, named);
}

std::optional<int> YearNamed(const std::string& text) {
  int year = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (error != std::errc() || end != text.data() + text.size() || text.size() != 4) {
    return std::nullopt;
  }
  return year;
}

}  // namespace

int ExportCommand(const CommandLine& line, host::Clock& clock,
                  const host::Environment& environment) {
  const std::string& cardName = line.operands[0];
  const bool toStandardOutput = line.operands[1] == kStandardOutput;
  const std::optional<std::string> formatName = line.Value(kFormatOption);
  const card_export::ExportFormat* named =
      formatName ? card_export::FormatNamed(*formatName) : nullptr;
  // A name without a dot takes the extension of the format it will hold.
  const std::string outName = toStandardOutput
                                  ? line.operands[1]
                                  : card_export::ExportFileNameAsGiven(line.operands[1], named);
  const card_export::ExportFormat* format = formatName         ? named
                                            : toStandardOutput ? nullptr
                                                               : card_export::FormatOf(outName);
  if (!format) {
    const std::string names = ListFormats(FormatText::kName, ListStyle::kSentence);
    if (formatName)
      return WrongUse(std::string(kFormatOption) + " " + *formatName + ": not " + names);
    if (toStandardOutput) return WrongUse("standard output needs --format " + names);
    return WrongUse(outName + ": the name must end in " +
                    ListFormats(FormatText::kExtension, ListStyle::kSentence));
  }
  if (toStandardOutput && format->binary && host::dos_files::StandardOutputIsTerminal()) {
    return WrongUse("a " + std::string(format->label) +
                    " is not written to a terminal (send it to a file or a pipe)");
  }
  if (!toStandardOutput && host::dos_files::SameFileNamedExactly(cardName, outName)) {
    return WrongUse(outName + ": is the card file itself (name another output)");
  }
  if (const card_export::ExportTarget target = toStandardOutput
                                                   ? card_export::ExportTarget::kFree
                                                   : card_export::ExportTargetOf(outName);
      target != card_export::ExportTarget::kFree) {
    return WrongUse(outName + ": is " + std::string(card_export::RefusedTargetText(target)) +
                    ", which an export never replaces (name another output)");
  }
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
  return timeclock::RunExport(
      {cardName, toStandardOutput ? "" : outName, format, rules, clock.Now(), paper.size});
}

int PunchCommand(const CommandLine& line, host::Clock& clock,
                 const host::Environment& environment) {
  const std::optional<timeclock::PunchKind> kind = timeclock::PunchNamed(line.operands[0]);
  if (!kind) return Misused(line.action);
  NamedSettings named;
  if (const std::optional<int> failed =
          ReadSettings(line, environment, DirectoryOfCard(line.operands[1]), named)) {
    return *failed;
  }
  const std::filesystem::path configDir =
      named.dir.empty() ? std::filesystem::path() : ConfigDirFromArgument(named.dir);
  return timeclock::RunPunch(
      {*kind, line.operands[1], kInstanceMailboxName, configDir, named.settings}, clock,
      environment);
}

int ReportCommand(const CommandLine& line, host::Clock&, const host::Environment& environment) {
  timeclock::ReportRequest request;
  request.names = line.operands;
  if (const std::optional<std::string> format = line.Value(kFormatOption)) {
    request.format = card_export::FormatNamed(*format, card_export::FormatUse::kReport);
    if (!request.format) return Misused(line.action);
  }
  if (const std::optional<std::string> year = line.Value(kYearOption)) {
    request.year = YearNamed(*year);
    if (!request.year) return Misused(line.action);
  }
  NamedSettings named;
  if (const std::optional<int> failed =
          ReadSettings(line, environment, DirectoryOfCards(request.names), named)) {
    return *failed;
  }
  request.rules = timecard::RulesOf(named.settings);
  return timeclock::RunReport(request);
}

}  // namespace shell
