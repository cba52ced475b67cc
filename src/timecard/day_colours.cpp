/*
 * Picks the display attributes of a day's regular and overtime fields from its figures, and can
 * figure a whole card for its colours alone.
 */
#include "timecard/day_colours.h"

#include "core/typed_time.h"

namespace timecard {

void ShowDayColours(host::Host& host, host::HostHandle window, const Sheet& sheet, int day,
                    const DayFigures& figures) {
  const bool typedByHand = sheet.manualRegular[static_cast<std::size_t>(day)] == 1;
  // Regular hours typed by hand count instead of the clock times.
  const bool worthALook = !typedByHand && (core::IsOverlongDay(figures.worked) ||
                                           figures.notCounted || figures.impossibleLunch);
  // A computed day with overtime carries its warning on the overtime field, one without on the
  // regular field.
  const bool inOvertime = !typedByHand && figures.overtime > 0;
  int regular = kComputed;
  if (typedByHand) {
    regular = kTypedByHand;
  } else if (worthALook && !inOvertime) {
    regular = kOverlong;
  }
  host.SetFieldAttr(window, Regular(day), regular);
  // The plain attribute is written too, so that an earlier warning does not linger.
  host.SetFieldAttr(window, Overtime(day), worthALook && inOvertime ? kOverlong : kPlainHours);
}

void ShowCardColours(host::Host& host, host::HostHandle window, const Sheet& sheet,
                     const OvertimeRules& rules) {
  // FigureCard works on its own copy, so the sheet's slots stay untouched.
  const CardFigures figures = FigureCard(sheet, rules);
  for (int d = 1; d <= kDayCount; ++d) {
    ShowDayColours(host, window, sheet, d, figures.days[static_cast<std::size_t>(d)]);
  }
}

}  // namespace timecard
