#include "timecard/worksheet.h"

#include <array>
#include <string>

#include "core/message_window.h"
#include "core/number_text.h"
#include "core/time_arithmetic.h"
#include "host/text.h"
#include "timecard/calculate.h"

namespace timecard {

namespace {

// Display attributes of a regular-hours field.
constexpr int kTypedByHand = 4;
constexpr int kComputed = 0x0E;

// WriteField covers only as much of a field as its text is long; the rest
// must not keep what the old card or the user's typing left there.
void Show(host::Host& host, host::HostHandle window, int field, const std::string& text) {
  host.ClearField(window, field);
  host.WriteField(window, field, text);
}

void Refill(host::Host& host, host::HostHandle window, const Sheet& sheet) {
  for (int n = kPeriodDate; n <= kDayTotals; ++n) Show(host, window, n, sheet.slots[n]);
  // The colours follow the new card, not the one shown before it.
  for (int d = 1; d <= kDayCount; ++d) {
    host.SetFieldAttr(window, Regular(d), sheet.manualRegular[d] == 1 ? kTypedByHand : kComputed);
  }
}

// What the field shows now decides whether the day's regular hours are typed
// by hand or computed.
void MarkRegular(host::Host& host, host::HostHandle window, int field, Sheet& sheet) {
  const bool typed = core::TextToNumber(core::ClockToDecimal(host.ReadField(window, field))) != 0;
  float& mark = sheet.manualRegular[field / 9];
  if (mark != (typed ? 1 : 0)) sheet.MarkChanged();
  mark = typed ? 1 : 0;
  host.SetFieldAttr(window, field, typed ? kTypedByHand : kComputed);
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

// Tidies the accepted field and moves on to the next one, from the last day
// field or the leave button back to day 1's arrival: never into the fields
// above the days nor onto the totals, which take no typing. Only the day
// fields hold times; a total or a button keeps its text.
void AcceptField(host::Host& host, host::HostHandle window, int field) {
  if (IsDayField(field)) host.WriteField(window, field, NormalizeTimeField(host, window, field));
  int next = field % kLeaveButton + 1;
  if (next < TimeIn(1) || (next > Holiday(kDayCount) && next <= kDayTotals)) next = TimeIn(1);
  host.SetFieldState(window, kAcceptButton, host::kNotSelected);
  host.SetCurrentField(window, next);
  host.RedrawWindow(window);
}

}  // namespace

bool HoldsUncountedTyping(host::Host& host, host::HostHandle window, const Sheet& sheet) {
  if (!ShowsTheCard(sheet)) return false;
  for (int field = TimeIn(1); field <= Holiday(kDayCount); ++field) {
    if (CountedText(host.ReadField(window, field)) != CountedText(sheet.slots[field])) return true;
  }
  return false;
}

Sheet ShownCard(host::Host& host, host::HostHandle window, const Sheet& sheet) {
  Sheet shown = sheet;
  if (!ShowsTheCard(sheet)) return shown;
  for (int field = TimeIn(1); field <= Holiday(kDayCount); ++field) {
    shown.slots[field] = CountedText(host.ReadField(window, field));
  }
  return shown;
}

std::string NormalizeTimeField(host::Host& host, host::HostHandle window, int field) {
  return core::NormalizedTime(host.ReadField(window, field));
}

void WorksheetEntry(core::Context& context, const core::PanelWindow& worksheet,
                    const config::Settings& settings, Sheet& sheet) {
  host::Host& host = context.host;
  const host::HostHandle window = worksheet.window;
  context.run.errorContext = "Input";
  host.SetKeyboardMode(worksheet.keyboard, 8);
  if (sheet.Is(kSheetEmpty)) {
    core::ShowMessageLines(context,
                           {"Hourslate is empty", "", "Select <L>oad or <N>ew from main menu.", "",
                            "Press <ESC> or click mouse"});
    return;
  }
  if (sheet.Is(kSheetReplaced)) {
    sheet.MarkShown();
    Refill(host, window, sheet);
  }
  Show(host, window, 1, std::string(host::TrimBlanks(settings.employeeName)));
  Show(host, window, 2, std::string(host::TrimBlanks(settings.department)));
  host.SetCurrentField(window, TimeIn(1));

  for (;;) {
    host.ReadKeyboard(worksheet.keyboard);
    if (host.GetFieldState(window, kLeaveButton) == host::kSelected) {
      host.SetFieldState(window, kLeaveButton, host::kNotSelected);
      host.RedrawWindow(window);
      if (HoldsUncountedTyping(host, window, sheet) && AsksToCalculate(context)) {
        Calculate(host, worksheet, sheet, settings.DailyOvertime());
      }
      return;
    }
    if (host.GetFieldState(window, kCalculateButton) == host::kSelected) {
      Calculate(host, worksheet, sheet, settings.DailyOvertime());
      continue;
    }
    const int field = host::CursorField(host, window);
    const bool accepted = host.GetFieldState(window, kAcceptButton) == host::kSelected;
    // The host reports a change to a field before the accept that follows it,
    // so an accept alone is Enter walking past: it must not take the hours
    // calculated last as typed by hand.
    if (IsRegular(field) && !accepted) MarkRegular(host, window, field, sheet);
    // Every accept is taken here, wherever the cursor is, so that it never
    // stays pending for the next field.
    if (accepted) AcceptField(host, window, field);
  }
}

}  // namespace timecard
