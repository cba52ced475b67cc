#pragma once
// hrslat --export: a card file calculated as F9 does, written in one of the
// card's formats to a file or to standard output. What cannot be asked (no
// format, a PDF for a terminal, the card as its own output) the command line
// has refused before.

#include <functional>
#include <optional>
#include <string>

#include "export/card_outlet.h"
#include "host/clock.h"
#include "timecard/card_figures.h"

namespace timeclock {

struct ExportRequest {
  std::string cardFile;                     // as named on the command line
  std::string output;                       // the file, named exactly; "" for standard output
  const card_export::ExportFormat* format;  // one that holds a card
  // The overtime rules, asked for once the card is read, so that a card that
  // cannot be read is the one thing said; nothing, after their one line on
  // standard error, when they cannot be had.
  std::function<std::optional<timecard::OvertimeRules>()> rules;
  host::Moment made;      // the PDF names it
  host::PaperSize paper;  // the PDF's page is laid out on it
};

// The exit status: 0 when written (standard error says when the figures the
// card holds differ from the calculation); 1, with one line on standard
// error, when the card cannot be read or the export cannot be written.
int RunExport(const ExportRequest& request);

}  // namespace timeclock
