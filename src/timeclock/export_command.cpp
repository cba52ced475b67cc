/*
 * Reads a card file, calculates its figures afresh and writes the calculated sheet to a file or to
 * standard output. The card file itself is only read. A failure to read, decode or calculate the
 * card, or to get the rules, ends the run before any export is written. Stored figures that differ
 * from the calculated ones are only reported, and the export goes on.
 */
#include "timeclock/export_command.h"

#include <optional>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "export/card_data.h"
#include "host/dos_files.h"
#include "timecard/overfull_day.h"
#include "timeclock/command_failure.h"

namespace timeclock {

namespace {

// Only the hours decide; other differences between the rows are not reported.
bool SameFigures(const card_export::CardRow& one, const card_export::CardRow& other) {
  return one.hours == other.hours;
}

// Where the figures the card holds differ from the calculation's: the first
// day's date, "the totals", or nothing when they agree.
std::optional<std::string> FirstDifference(const card_export::CardData& stored,
                                           const card_export::CardData& calculated) {
  // Both sides are built by CardDataOf, so index i is the same day in each. The totals are
  // compared last, so "in the totals" means that the hours of every day agreed.
  for (std::size_t i = 0; i < stored.days.size(); ++i) {
    if (!SameFigures(stored.days[i], calculated.days[i])) return "on " + calculated.days[i].date;
  }
  if (!SameFigures(stored.totals, calculated.totals)) return "in the totals";
  return std::nullopt;
}

}  // namespace

int RunExport(const ExportRequest& request) {
  const std::string& cardName = request.cardFile;
  std::string bytes;
  try {
    bytes = host::dos_files::ReadFileNamedExactly(cardName, cardfile::kCardFileLimit);
  } catch (const host::Failure& failure) {
    return Refuse(CardNotRead(failure, cardName));
  }
  std::optional<cardfile::Card> card = cardfile::DecodeCard(bytes);
  if (!card) return Refuse(cardName + ": not a valid card file");
  config::Settings settings;
  timecard::Sheet sheet;
  cardfile::TakeCard(*card, sheet, settings);
  const std::optional<timecard::OvertimeRules> rules = request.rules();
  // Returns without Refuse, which would add a second line to the one `rules` has already written.
  if (!rules) return kRefused;
  // The result goes into figures.card, so `sheet` still holds the stored figures for the
  // comparison below.
  const timecard::CardFigures figures = timecard::FigureCard(sheet, *rules);
  if (const int overfull = timecard::OverfullDay(figures)) {
    return Refuse(cardName + ": the card is not calculated: " +
                  timecard::OverfullDayText(sheet, overfull) + "; nothing exported");
  }
  const timecard::Sheet& calculated = figures.card;
  const std::string& name = settings.employeeName;
  const std::string& department = settings.department;
  if (const std::optional<std::string> where =
          FirstDifference(card_export::CardDataOf(name, department, sheet),
                          card_export::CardDataOf(name, department, calculated))) {
    // Say rather than Refuse: a difference alone leaves the exit status at 0.
    Say(cardName + ": the figures stored differ from the calculation (first " + *where +
        "); the export holds the calculated ones");
  }
  const bool toStandardOutput = request.output.empty();
  host::dos_files::Replaced replaced;
  try {
    // The export is built whole in memory first, so if building it fails the output has not been
    // touched.
    const std::string exported = card_export::ExportBytes(*request.format, name, department,
                                                          calculated, request.made, request.paper);
    if (toStandardOutput) {
      host::dos_files::WriteStandardOutput(exported);
    } else {
      replaced = host::dos_files::ReplaceFileNamedExactly(request.output, exported);
    }
  } catch (const host::Failure& failure) {
    const std::string shown = toStandardOutput ? "standard output" : request.output;
    return Refuse(shown + ": cannot be written: " + Reason(failure, shown));
  }
  // In place, the export is written whatever failed after.
  if (const std::string undone = LeftUndone(replaced); !undone.empty()) {
    return DoneBut(request.output + ": the export is written", undone);
  }
  return 0;
}

}  // namespace timeclock
