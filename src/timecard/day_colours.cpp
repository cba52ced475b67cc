/*
 * Turns a day's figures into the attributes of its regular and overtime fields; the whole-card
 * pass figures the card once and colours each day from that result.
 */
#include "timecard/day_colours.h"

#include "core/typed_time.h"

namespace timecard {

bool WorthALook(const Sheet& sheet, int day, const DayFigures& figures) {
  return !sheet.manualRegular[static_cast<std::size_t>(day)] &&
         (core::IsOverlongDay(figures.worked) || figures.notCounted || figures.impossibleLunch);
}

void ShowDayColours(host::Host& host, host::HostHandle window, const Sheet& sheet, int day,
                    const DayFigures& figures) {
  const bool manualRegular = sheet.manualRegular[static_cast<std::size_t>(day)];
  const bool worthALook = WorthALook(sheet, day, figures);
  // Overtime takes the warning over from the regular field, so at most one of the two shows it; a
  // day typed by hand gets none.
  const bool inOvertime = !manualRegular && figures.overtime > 0;
  int regular = kComputed;
  if (manualRegular) {
    regular = kManualRegular;
  } else if (worthALook && !inOvertime) {
    regular = kOverlong;
  }
  // Both fields are set on every call, so a mended day loses its earlier warning.
  host.SetFieldAttr(window, Regular(day), regular);
  host.SetFieldAttr(window, Overtime(day), worthALook && inOvertime ? kOverlong : kPlainHours);
}

void ShowCardColours(host::Host& host, host::HostHandle window, const Sheet& sheet,
                     const OvertimeRules& rules) {
  const CardFigures figures = FigureCard(sheet, rules);
  for (int d = 1; d <= kDayCount; ++d) {
    ShowDayColours(host, window, sheet, d, figures.days[static_cast<std::size_t>(d)]);
  }
}

}  // namespace timecard
