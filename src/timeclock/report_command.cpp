/*
 * Expands each name into card files, reads and decodes them one at a time, and collects a row for
 * each card. A file that fails is reported and skipped, and the status remembers it while the rest
 * go on. The rows are sorted, filtered by year and summed only at the end, by ReportOf.
 */
#include "timeclock/report_command.h"

#include <set>

#include "host/dos_files.h"
#include "timeclock/command_failure.h"
#include "timeclock/report.h"

namespace timeclock {

namespace {

// The card files a name stands for: a directory's card files, or the file.
std::vector<std::string> FilesOf(const std::string& name, int& status) {
  try {
    // No list means the name is no directory, so it falls through to be taken as a file itself.
    if (std::optional<std::vector<std::string>> files = host::dos_files::CardFilesIn(name)) {
      return std::move(*files);
    }
  } catch (const host::Failure& failure) {
    status = Refuse(name + ": cannot be read: " + Reason(failure, name) + "; skipped");
    return {};
  }
  return {name};
}

}  // namespace

int RunReport(const ReportRequest& request) {
  int status = 0;
  std::vector<card_export::ReportRow> rows;
  // A file named again, in a directory named or by another name, is counted once.
  std::set<host::dos_files::FileIdentity> counted;
  for (const std::string& name : request.names) {
    for (const std::string& file : FilesOf(name, status)) {
      // A file without an identity is not skipped here but goes on to the read. The identity is
      // noted before reading, so a bad file named twice is reported once.
      if (const std::optional<host::dos_files::FileIdentity> identity =
              host::dos_files::IdentityNamedExactly(file);
          identity && !counted.insert(*identity).second) {
        continue;
      }
      std::string bytes;
      try {
        bytes = host::dos_files::ReadFileNamedExactly(file, cardfile::kCardFileLimit);
      } catch (const host::Failure& failure) {
        status = Refuse(CardNotRead(failure, file) + "; skipped");
        continue;
      }
      std::optional<cardfile::Card> card = cardfile::DecodeCard(bytes);
      if (!card) {
        status = Refuse(file + ": not a card file; skipped");
        continue;
      }
      card_export::ReportRow row = ReportRowOf({file, std::move(*card)}, request.rules);
      if (!row.overfull.empty()) {
        // The row is still kept and shown; ReportOf passes over it when summing.
        status = Refuse(file + ": the card is not calculated: " + row.overfull +
                        "; left out of the sums");
      }
      rows.push_back(std::move(row));
    }
  }
  const int written = WriteOutput(request.format->report(ReportOf(std::move(rows), request.year)),
                                  "", "the report");
  // A failed write outranks the status of skipped files.
  return written != 0 ? written : status;
}

}  // namespace timeclock
