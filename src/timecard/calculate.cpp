/*
 * Recalculates the time card shown on the worksheet panel. Calculate copies the card, fills the
 * copy's day slots from the panel through CountedText and ReadDayField, and lets FigureCard work
 * out the figures before it changes the caller's sheet and the panel. Until then `sheet` stays as
 * it was, because each field is judged against the slot text the card holds for it.
 */
#include "timecard/calculate.h"

#include <string>
#include <utility>

#include "host/text.h"
#include "timecard/day_colours.h"

namespace timecard {

namespace {

// One mark before the reading, one for each of the 14 days, one after the figures and one after
// the writing back make 17; another step with a mark needs a higher number.
constexpr int kProgressMarks = 17;
const std::string kProgressMark = "\xB1";

// Typed overtime counts only where the day's regular hours are typed too.
bool TakesTypedOvertime(const Sheet& sheet, int field) {
  // Nine fields make a day: field 13 gives 17 / 9 = 1 and field 14 gives 18 / 9 = 2.
  const int day = (field + 4) / 9;
  return field != Overtime(day) || sheet.manualRegular[static_cast<std::size_t>(day)];
}

const std::string kOvertimeRefusal =
    "Overtime comes from the clock times here: type those, or Regular hours first";

void WriteSlot(host::Host& host, host::HostHandle window, const std::string& text, int slot) {
  const std::string shown = ShownText(text, slot);
  if (shown.empty()) {
    host.ClearField(window, slot);
  } else {
    host.WriteField(window, slot, shown);
  }
}

// Step one for day d: its slots in `read` as the fields count.
void ReadWorksheetDay(host::Host& host, host::HostHandle window, const Sheet& sheet, Sheet& read,
                      int d) {
  for (int field = TimeIn(d); field <= Holiday(d); ++field) {
    // The comparison uses `sheet`, not the half-filled `read`, so the order in which the fields
    // are read does not matter.
    read.slots[field] = CountedText(host.ReadField(window, field), sheet, field);
  }
}

}  // namespace

core::TimeReading ReadDayField(const std::string& fieldText, const Sheet& sheet, int field) {
  const std::string& slot = sheet.slots[static_cast<std::size_t>(field)];
  // An untouched field is answered from the slot, not from what it shows: a midnight start is
  // shown as 00:00 but goes on as the card's own spelling of it.
  if (host::TrimBlanks(fieldText) == host::TrimBlanks(ShownText(slot, field))) {
    return {TidiedSlot(slot, field), ""};
  }
  core::TimeReading reading = core::ReadTypedTime(fieldText, ColumnOf(field));
  // An emptied field types no hours: the calculation fills it again.
  if (!TakesTypedOvertime(sheet, field) && !reading.IsNoTime()) return {"", kOvertimeRefusal};
  return reading;
}

std::string CountedText(const std::string& fieldText, const Sheet& sheet, int field) {
  const core::TimeReading reading = ReadDayField(fieldText, sheet, field);
  const std::string& slot = sheet.slots[static_cast<std::size_t>(field)];
  // The clock of a refused overtime is empty, so taking it would wipe the slot.
  return reading.Refused() ? TidiedSlot(slot, field) : reading.clock;
}

Sheet ReadWorksheetCard(host::Host& host, host::HostHandle window, const Sheet& sheet) {
  Sheet read = sheet;
  for (int d = 1; d <= kDayCount; ++d) ReadWorksheetDay(host, window, sheet, read, d);
  return read;
}

CardFigures Calculate(host::Host& host, const core::PanelWindow& worksheet, Sheet& sheet,
                      const OvertimeRules& rules) {
  const host::HostHandle window = worksheet.window;
  host::HostHandle progress = host.NewWindow("Calculating", 2, kProgressMarks);
  host.WriteWindow(progress, "Please Wait...\r\n");
  host.ManagerC2(progress);
  host.MoveWindow(progress, 10, 30);
  host.WindowE2(progress, 5);
  host.ShowWindow(progress);
  host.RedrawWindow(progress);
  host.WriteWindow(progress, kProgressMark);

  Sheet read = sheet;
  for (int d = 1; d <= kDayCount; ++d) {
    host.WriteWindow(progress, kProgressMark);
    ReadWorksheetDay(host, window, sheet, read, d);
  }
  CardFigures figures = FigureCard(std::move(read), rules);
  host.WriteWindow(progress, kProgressMark);

  // Only the day slots, the totals and the day totals are taken over; the sheet's other slots stay
  // untouched. Each slot is stored before it is written, so the panel shows what the card now
  // holds.
  for (int n = TimeIn(1); n <= kDayTotals; ++n) {
    sheet.slots[n] = figures.card.slots[n];
    WriteSlot(host, window, sheet.slots[n], n);
  }
  for (int d = 1; d <= kDayCount; ++d) {
    ShowDayColours(host, window, sheet, d, figures.days[static_cast<std::size_t>(d)]);
  }
  host.WriteWindow(progress, kProgressMark);
  sheet.MarkChanged();

  host.SetFieldState(window, kCalculateButton, host::kNotSelected);
  host.SetCurrentField(window, TimeIn(1));
  host.RedrawWindow(window);
  // The progress window was made here and is freed here; an early return added above would have to
  // free it as well.
  host.FreeObject(progress);
  host.ClearObject(worksheet.keyboard);
  return figures;
}

}  // namespace timecard
