#include "timecard/worksheet.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/card_date.h"
#include "core/message_window.h"
#include "core/time_arithmetic.h"
#include "core/time_refusal.h"
#include "core/typed_time.h"
#include "host/text.h"
#include "timecard/calculate.h"
#include "timecard/day_colours.h"
#include "timecard/day_name.h"
#include "timecard/empty_card.h"
#include "timecard/figures_check.h"
#include "timecard/overfull_day.h"

namespace timecard {

namespace {

// WriteField covers only as much of a field as its text is long; the rest
// must not keep what the old card or the user's typing left there.
void Show(host::Host& host, host::HostHandle window, int field, const std::string& text) {
  host.ClearField(window, field);
  host.WriteField(window, field, text);
}

// Zero slots show empty, as after a calculation, so that typing midnight
// over one is taken as typed.
void Refill(host::Host& host, host::HostHandle window, const Sheet& sheet,
            const OvertimeRules& rules) {
  Show(host, window, kPeriodDate, sheet.slots[kPeriodDate]);
  Show(host, window, kDayDates, sheet.slots[kDayDates]);
  for (int n = TimeIn(1); n <= kDayTotals; ++n) Show(host, window, n, ShownText(sheet.slots[n], n));
  // The colours follow the new card, not the one shown before it.
  ShowCardColours(host, window, sheet, rules);
}

const std::string kGoOn = " Press <ESC> or click to continue.";

// Whether the card dates day `day` as `date`.
bool IsDated(const Sheet& sheet, int day, const host::Date& date) {
  const std::optional<core::CalendarDate> dated = core::ReadCardDate(DayDate(sheet, day));
  return dated == core::CalendarDate{date.year, date.month, date.day};
}

// What the field shows now decides whether the day's regular hours are typed
// by hand or computed.
void MarkRegular(core::Context& context, host::HostHandle window, int field, Sheet& sheet) {
  host::Host& host = context.host;
  const bool typed = !ReadDayField(host.ReadField(window, field), sheet, field).IsNoTime();
  const int day = field / 9;
  bool& manualRegular = sheet.manualRegular[static_cast<std::size_t>(day)];
  if (manualRegular != typed) sheet.MarkChanged();
  const int overtime = Overtime(day);
  const core::TimeReading overtimeReading =
      ReadDayField(host.ReadField(window, overtime), sheet, overtime);
  // A day newly typed by hand keeps only the overtime typed for it: the
  // overtime calculated from its clock times no longer counts.
  if (typed && !manualRegular &&
      overtimeReading.clock == TidiedSlot(sheet.slots[overtime], overtime)) {
    host.ClearField(window, overtime);
  }
  // A day handed back to the calculation gets its overtime from it too; the
  // overtime typed for it goes now, and the user is told, rather than at the
  // next F9 without a word.
  if (!typed && manualRegular && !overtimeReading.Refused() && !overtimeReading.IsNoTime()) {
    host.ClearField(window, overtime);
    core::ShowMessageLines(context, {" " + DayName(sheet, day) + " is calculated again:", "",
                                     " its regular hours and overtime come from its clock",
                                     " times, so the overtime typed for it (" +
                                         overtimeReading.clock + ") is dropped.",
                                     "", kGoOn});
    host.RedrawWindow(window);
  }
  manualRegular = typed;
  host.SetFieldAttr(window, field, typed ? kManualRegular : kComputed);
}

// The panel shows the card once the worksheet has been entered since New or
// Load; before that it holds nothing of this card.
bool ShowsTheCard(const Sheet& sheet) {
  return !sheet.Is(kSheetEmpty) && !sheet.Is(kSheetReplaced);
}

// Leaving with typing not calculated: Enter calculates it, anything else
// leaves it on the worksheet, uncounted.
bool AsksToCalculate(core::Context& context) {
  return core::AskMessageLines(
      context, {" The worksheet holds typing that is", " not calculated yet.", "",
                " Press <ENTER> to calculate it,", " <ESC> to leave it uncounted."});
}

bool IsDayField(int field) { return field >= TimeIn(1) && field <= Holiday(kDayCount); }

// Puts a field's reading on the worksheet: the tidied time, or, for a refused
// text, the refusal, with the text kept as typed and the cursor left in it;
// the key that was leaving the field is dropped. False when refused.
bool ShowReading(core::Context& context, const core::PanelWindow& worksheet, int field,
                 const core::TimeReading& reading) {
  host::Host& host = context.host;
  if (!reading.Refused()) {
    host.WriteField(worksheet.window, field, reading.FieldText());
    return true;
  }
  host.ClearObject(worksheet.keyboard);
  host.SetCurrentField(worksheet.window, field);
  core::ShowTimeRefusal(context, reading);
  host.RedrawWindow(worksheet.window);
  return false;
}

// A field the user changed and left, with Tab, an arrow, a click, Enter or F9.
void TakeChange(core::Context& context, const core::PanelWindow& worksheet, int field,
                Sheet& sheet) {
  host::Host& host = context.host;
  const core::TimeReading reading =
      ReadDayField(host.ReadField(worksheet.window, field), sheet, field);
  if (ShowReading(context, worksheet, field, reading) && IsRegular(field)) {
    MarkRegular(context, worksheet.window, field, sheet);
  }
}

// Tidies the accepted field and moves on to the next one, from the last day
// field or the leave button back to day 1's arrival: never into the fields
// above the days nor onto the totals, which take no typing. Only the day
// fields hold times; a total or a button keeps its text. A refused text
// keeps the cursor.
void AcceptField(core::Context& context, const core::PanelWindow& worksheet, int field,
                 const Sheet& sheet) {
  host::Host& host = context.host;
  const host::HostHandle window = worksheet.window;
  host.SetFieldState(window, kAcceptButton, host::kNotSelected);
  if (IsDayField(field) &&
      !ShowReading(context, worksheet, field,
                   ReadDayField(host.ReadField(window, field), sheet, field))) {
    return;
  }
  int next = field % kLeaveButton + 1;
  if (next < TimeIn(1) || (next > Holiday(kDayCount) && next <= kDayTotals)) next = TimeIn(1);
  host.SetCurrentField(window, next);
  host.RedrawWindow(window);
}

// The last hours field of the day that holds hours the user typed: where a
// day above 24 hours is mended.
int LastTypedHoursField(const Sheet& sheet, const DayFigures& day, int d) {
  if (day.holiday != 0) return Holiday(d);
  if (day.sick != 0) return Sick(d);
  if (day.vacation != 0) return Vacation(d);
  if (sheet.manualRegular[static_cast<std::size_t>(d)] && day.overtime != 0) {
    return Overtime(d);
  }
  return Regular(d);
}

// A day of more than 24 hours is mended before anything is calculated.
void RefuseOverfullDay(core::Context& context, const Sheet& sheet, int day) {
  core::ShowMessageLines(context, {" The card is not calculated: mend this day first.", "",
                                   " " + OverfullDayText(sheet, day) + ".", "", kGoOn});
}

// Why a day is worth a look, in the line that names it.
std::string OddDayReason(const DayFigures& day) {
  if (day.notCounted) return " it has a leaving time but no arrival, so it counts nothing.";
  if (day.impossibleLunch) {
    return " its lunch times are incomplete or out of order; it counts as typed.";
  }
  return " it counts " + core::MinutesToClock(day.worked) + " worked, more than " +
         std::to_string(core::kLongestPlainDay / 60) + " hours: 5 typed for 5 pm?";
}

// A day the worksheet shows in the warning colour is calculated and named.
void NoteOddDay(core::Context& context, const Sheet& sheet, const CardFigures& figures) {
  int odd = 1;
  while (odd <= kDayCount && !WorthALook(sheet, odd, figures.days[static_cast<std::size_t>(odd)])) {
    ++odd;
  }
  if (odd > kDayCount) return;
  core::ShowMessageLines(context,
                         {" Calculated. Look at " + DayName(sheet, odd) + ":", "",
                          OddDayReason(figures.days[static_cast<std::size_t>(odd)]), "", kGoOn});
}

// F5 or Ctrl-T: the time now, typed into the clock field under the cursor and
// accepted as if typed by hand. Hours are amounts, not times of day, so any
// other field refuses it.
void PunchField(core::Context& context, const core::PanelWindow& worksheet, int field,
                const Sheet& sheet) {
  host::Host& host = context.host;
  host.SetFieldState(worksheet.window, kPunchButton, host::kNotSelected);
  if (!IsClockField(field)) {
    host.ClearObject(worksheet.keyboard);
    core::ShowMessageLines(context, {" F5 and Ctrl-T put the time now into",
                                     " an In, Lunch out, Lunch in or Out field:",
                                     " move the cursor to one first.", "", kGoOn});
    host.RedrawWindow(worksheet.window);
    return;
  }
  const host::Moment now = context.clock.Now();
  const std::string stamp = core::MinutesToClock(now.time.hour * 60 + now.time.minute);
  Show(host, worksheet.window, field, stamp);
  AcceptField(context, worksheet, field, sheet);
  // Stamping another day's row is allowed (a forgotten punch put in later),
  // but said, since the row under the cursor is easily the wrong one.
  const int day = DayOfSlot(field);
  if (!IsDated(sheet, day, now.date)) {
    core::ShowMessageLines(
        context,
        {" " + stamp + " put into " + DayName(sheet, day) + ", which is not today.", "", kGoOn});
    host.RedrawWindow(worksheet.window);
  }
}

// F9, or Enter to the question on leaving: nothing refused reaches the card,
// so while a field holds a refused text, or a day comes to more hours than a
// day has, the calculation does not run and the cursor goes to that field.
// False then. A day whose clock times look wrong is calculated and named.
bool CalculateCard(core::Context& context, const core::PanelWindow& worksheet,
                   const config::Settings& settings, Sheet& sheet) {
  host::Host& host = context.host;
  const host::HostHandle window = worksheet.window;
  auto refuse = [&](int field) {
    host.SetFieldState(window, kCalculateButton, host::kNotSelected);
    host.ClearObject(worksheet.keyboard);
    host.SetCurrentField(window, field);
  };
  for (int field = TimeIn(1); field <= Holiday(kDayCount); ++field) {
    const core::TimeReading reading = ReadDayField(host.ReadField(window, field), sheet, field);
    if (reading.Refused()) {
      refuse(field);
      core::ShowTimeRefusal(context, reading, " The card is not calculated: mend this time first.");
      host.RedrawWindow(window);
      return false;
    }
  }
  const CardFigures figures = FigureCard(ReadWorksheetCard(host, window, sheet), RulesOf(settings));
  const int overfull = OverfullDay(figures);
  if (overfull != 0) {
    refuse(LastTypedHoursField(sheet, figures.days[static_cast<std::size_t>(overfull)], overfull));
    RefuseOverfullDay(context, sheet, overfull);
    host.RedrawWindow(window);
    return false;
  }
  Calculate(host, worksheet, sheet, RulesOf(settings));
  NoteOddDay(context, sheet, figures);
  return true;
}

// The same for a card the worksheet does not show yet: the figures go into
// the card, and the worksheet shows them when it is next refilled.
bool CalculateUnshownCard(core::Context& context, const config::Settings& settings, Sheet& sheet) {
  CardFigures figures = FigureCard(sheet, RulesOf(settings));
  const int overfull = OverfullDay(figures);
  if (overfull != 0) {
    RefuseOverfullDay(context, sheet, overfull);
    return false;
  }
  sheet = std::move(figures.card);
  sheet.MarkChanged();
  NoteOddDay(context, sheet, figures);
  return true;
}

const char* const kCalculateOrGoBack[] = {" Press <ENTER> to calculate it,",
                                          " <ESC> to go back to the menu."};

}  // namespace

bool HoldsUncountedTyping(host::Host& host, host::HostHandle window,
                          const config::Settings& settings, const Sheet& sheet) {
  if (ShowsTheCard(sheet)) {
    for (int field = TimeIn(1); field <= Holiday(kDayCount); ++field) {
      const core::TimeReading reading = ReadDayField(host.ReadField(window, field), sheet, field);
      if (reading.Refused() || reading.clock != TidiedSlot(sheet.slots[field], field)) return true;
    }
  }
  return sheet.Is(kSheetKeptTyping) && !sheet.Is(kSheetEmpty) &&
         !FiguresAreCalculated(ShownCard(host, window, sheet), RulesOf(settings));
}

Sheet ShownCard(host::Host& host, host::HostHandle window, const Sheet& sheet) {
  if (!ShowsTheCard(sheet)) return sheet;
  return ReadWorksheetCard(host, window, sheet);
}

bool CalculateBeforeUse(core::Context& context, const core::PanelWindow& worksheet,
                        const config::Settings& settings, Sheet& sheet, FiguresUse use) {
  if (use == FiguresUse::kCardStays || sheet.Is(kSheetEmpty)) return true;
  host::Host& host = context.host;
  const bool typing = HoldsUncountedTyping(host, worksheet.window, settings, sheet);
  if (!typing &&
      (use == FiguresUse::kAsTyped ||
       FiguresAreCalculated(ShownCard(host, worksheet.window, sheet), RulesOf(settings)))) {
    return true;
  }
  const bool calculate =
      typing ? core::AskMessageLines(context,
                                     {" The card holds typing that is", " not calculated yet.", "",
                                      kCalculateOrGoBack[0], kCalculateOrGoBack[1]})
             : core::AskMessageLines(context, {" The card is not calculated yet.", "",
                                               kCalculateOrGoBack[0], kCalculateOrGoBack[1]});
  if (!calculate) return false;
  if (ShowsTheCard(sheet)) return CalculateCard(context, worksheet, settings, sheet);
  return CalculateUnshownCard(context, settings, sheet);
}

void WorksheetEntry(core::Context& context, const core::PanelWindow& worksheet,
                    const config::Settings& settings, Sheet& sheet) {
  host::Host& host = context.host;
  const host::HostHandle window = worksheet.window;
  context.run.errorContext = "Input";
  host.SetKeyboardMode(worksheet.keyboard, 8);
  if (RefuseEmptyCard(context, sheet)) return;
  if (sheet.Is(kSheetReplaced)) {
    sheet.MarkShown();
    Refill(host, window, sheet, RulesOf(settings));
  }
  Show(host, window, 1, std::string(host::TrimBlanks(settings.employeeName)));
  Show(host, window, 2, std::string(host::TrimBlanks(settings.department)));
  host.SetCurrentField(window, TimeIn(1));

  for (;;) {
    host.ReadKeyboard(worksheet.keyboard);
    if (host.GetFieldState(window, kLeaveButton) == host::kSelected) {
      host.SetFieldState(window, kLeaveButton, host::kNotSelected);
      host.RedrawWindow(window);
      if (HoldsUncountedTyping(host, window, settings, sheet) && AsksToCalculate(context) &&
          !CalculateCard(context, worksheet, settings, sheet)) {
        continue;
      }
      return;
    }
    if (host.GetFieldState(window, kCalculateButton) == host::kSelected) {
      CalculateCard(context, worksheet, settings, sheet);
      continue;
    }
    const int field = host::CursorField(host, window);
    if (host.GetFieldState(window, kPunchButton) == host::kSelected) {
      PunchField(context, worksheet, field, sheet);
      continue;
    }
    // The host reports a change to a field before the accept that follows it,
    // so an accept alone is Enter walking past: it must not take the hours
    // calculated last as typed by hand. Every accept is taken here, wherever
    // the cursor is, so that it never stays pending for the next field.
    if (host.GetFieldState(window, kAcceptButton) == host::kSelected) {
      AcceptField(context, worksheet, field, sheet);
    } else if (IsDayField(field)) {
      TakeChange(context, worksheet, field, sheet);
    }
  }
}

}  // namespace timecard
