#pragma once
// hrslat --report: the year at a glance from card files and directories.

#include <optional>
#include <string>
#include <vector>

#include "export/card_outlet.h"
#include "timecard/card_figures.h"

namespace timeclock {

struct ReportRequest {
  const card_export::ExportFormat* format =
      &card_export::DefaultFormat(card_export::FormatUse::kReport);  // one that holds a report
  std::optional<int> year;
  std::vector<std::string> names;  // card files, and directories whose *.SAV files count
  timecard::OvertimeRules rules;
};

// Writes the report on standard output. The exit status is 1 when a name
// could not be read or a file is no card (each named on standard error and
// skipped), else 0.
int RunReport(const ReportRequest& request);

}  // namespace timeclock
