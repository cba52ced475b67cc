#include "timecard/day_colours.h"

#include "core/typed_time.h"

namespace timecard {

void ShowDayColours(host::Host& host, host::HostHandle window, const Sheet& sheet, int day,
                    const DayAmounts& amounts) {
  const bool typedByHand = sheet.manualRegular[day] == 1;
  // Regular hours typed by hand count instead of the clock times.
  const bool overlong = !typedByHand && core::IsOverlongDay(amounts.worked);
  const bool inOvertime = amounts.overtime > 0;
  int regular = kComputed;
  if (typedByHand) {
    regular = kTypedByHand;
  } else if (overlong && !inOvertime) {
    regular = kOverlong;
  }
  host.SetFieldAttr(window, Regular(day), regular);
  host.SetFieldAttr(window, Overtime(day), overlong && inOvertime ? kOverlong : kPlainHours);
}

void ShowCardColours(host::Host& host, host::HostHandle window, const Sheet& sheet,
                     bool dailyOvertime) {
  // The calculation writes its results into the slots; the card keeps its own.
  Sheet worked = sheet;
  for (int d = 1; d <= kDayCount; ++d) {
    ShowDayColours(host, window, sheet, d,
                   CalculateDay(worked, d, sheet.manualRegular[d] == 1, dailyOvertime));
  }
}

}  // namespace timecard
