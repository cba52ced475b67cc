// What --import reads, on any bytes: the card's JSON or Timewarrior's export
// as named or as its shape shows, and a tracker's intervals as the days of a
// card.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "export/imported_data.h"
#include "require.h"
#include "timeclock/tracked_days.h"

namespace {

constexpr long long kFourHours = 4 * 60 * 60;

// Looks at shape, not range: 29:99 would pass. The length is tested first so that the indexing
// stays inside the text.
bool IsClock(const std::string& text) {
  return text.size() == 5 && text[2] == ':' && text[0] >= '0' && text[0] <= '2';
}

}  // namespace

// libFuzzer calls this once, before the first input. Fixing the zone keeps local times, and so a
// kept finding, independent of the machine's own setting.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("TZ", "Europe/Berlin", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::optional<card_export::ImportSource> named :
       {std::optional<card_export::ImportSource>(), std::optional(card_export::ImportSource::kCard),
        std::optional(card_export::ImportSource::kTimewarrior)}) {
    // Fresh for each reading: a reason left by an earlier refusal would break the check below on a
    // later success.
    std::string why;
    const std::optional<card_export::ImportedData> read =
        card_export::ReadImportedData(bytes, named, why);
    // Holds when exactly one of data and reason is there; data with a reason fails, and so does
    // neither.
    fuzz::Require(read.has_value() != !why.empty(), "a refusal, and only a refusal, says why");
    if (!read || read->source != card_export::ImportSource::kTimewarrior) continue;
    std::vector<card_export::TrackedInterval> finished;
    for (const card_export::TrackedInterval& interval : read->intervals) {
      // An interval without an end is left out, so TrackedDays gets finished ones only.
      if (interval.end) finished.push_back(interval);
    }
    for (const timeclock::TrackedDay& day : timeclock::TrackedDays(finished, kFourHours)) {
      fuzz::Require(day.gaps >= 0 && day.worked >= 0, "a day has no negative gaps or hours");
      fuzz::Require(IsClock(day.in) && IsClock(day.out), "a day's In and Out are clock times");
      fuzz::Require((day.gaps == 0) == day.lunchOut.empty(), "a day of one interval has no lunch");
    }
  }
  return 0;
}
