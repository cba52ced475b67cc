#pragma once
// What --import reads: the card's own JSON (as CardJson writes it) or
// Timewarrior's export (`timew export`: an array of intervals, each with a
// start and, unless it still runs, an end, both UTC as 20261214T070000Z).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/card_date.h"

namespace card_export {

enum class ImportSource { kCard, kTimewarrior };

// "hrslat-card" or "timewarrior"; nothing for any other word.
std::optional<ImportSource> ImportSourceNamed(std::string_view word);

// A day of the card's JSON: texts as the card holds them, "" for none.
struct ImportedDay {
  core::CalendarDate date;
  std::string in;  // hh:mm; "00:00" for a midnight arrival
  std::string lunchOut;
  std::string lunchIn;
  std::string out;
  bool regularTypedByHand = false;
  std::array<std::string, 5> hours;  // regular, overtime, vacation, sick, holiday: hh:mm
};

struct ImportedCard {
  std::string employee;  // UTF-8
  std::string department;
  core::CalendarDate friday;
  std::vector<ImportedDay> days;
};

// One tracked interval, in seconds since 1970-01-01 00:00 UTC.
struct TrackedInterval {
  long long start = 0;
  std::optional<long long> end;  // nothing while it still runs
};

struct ImportedData {
  ImportSource source = ImportSource::kCard;
  ImportedCard card;                       // of the card's JSON
  std::vector<TrackedInterval> intervals;  // of Timewarrior's, in the order given
};

// The data the bytes hold, of the source named or, with none, of the one its
// shape shows; nothing, with why in `why`, when they hold neither.
std::optional<ImportedData> ReadImportedData(std::string_view bytes,
                                             std::optional<ImportSource> named, std::string& why);

}  // namespace card_export
