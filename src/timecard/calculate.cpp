#include "timecard/calculate.h"

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/text.h"
#include "core/time_arithmetic.h"
#include "host/text.h"
#include "timecard/day_colours.h"

namespace timecard {

namespace {

// Amounts are worked in centihours, hundredths of an hour, as 32-bit floats.
constexpr float kDailyLimit = 800;  // 8.00 hours
constexpr float kWholeDay = 2400;   // 24:00
constexpr std::size_t kDayFieldWidth = 5;
constexpr int kProgressMarks = 17;
const std::string kProgressMark = "\xB1";

float Centihours(const std::string& text) {
  return core::ToSingle(core::TextToNumber(core::ClockToDecimal(text)) * 100);
}

std::string ClockText(float centihours) {
  return core::DecimalToClock(core::NumberToText(centihours / 100));
}

using core::RightAligned;

// The time between two clock times; an end before its start (both given) ran
// past midnight.
float Span(float start, float end) {
  return end < start && start != 0 && end != 0 ? end + kWholeDay - start : end - start;
}

}  // namespace

core::TimeColumn ColumnOf(int field) {
  const int column = (field - TimeIn(1)) % 9;
  if (column <= LunchOut(1) - TimeIn(1)) return core::TimeColumn::kClockStart;
  if (column <= TimeOut(1) - TimeIn(1)) return core::TimeColumn::kClockEnd;
  return core::TimeColumn::kHours;
}

core::TimeReading ReadDayField(const std::string& fieldText, const Sheet& sheet, int field) {
  const std::string& slot = sheet.slots[static_cast<std::size_t>(field)];
  const std::string_view shown = host::TrimBlanks(fieldText);
  const bool filledByCard =
      shown == host::TrimBlanks(std::string_view(slot).substr(0, kDayFieldWidth)) ||
      (shown.empty() && core::ReadCardTime(slot) == "00:00");
  if (filledByCard) return {core::ReadCardTime(fieldText), ""};
  return core::ReadTypedTime(fieldText, ColumnOf(field));
}

std::string CountedText(const std::string& fieldText, const Sheet& sheet, int field) {
  const core::TimeReading reading = ReadDayField(fieldText, sheet, field);
  return reading.Refused() ? core::ReadCardTime(sheet.slots[static_cast<std::size_t>(field)])
                           : reading.clock;
}

DayAmounts CalculateDay(Sheet& sheet, int d, bool manualRegular, bool dailyOvertime) {
  const auto& slots = sheet.slots;
  const float arrival = Centihours(slots[TimeIn(d)]);
  const float leaving = Centihours(slots[TimeOut(d)]);
  const float lunchStart = Centihours(slots[LunchOut(d)]);
  const float lunchEnd = Centihours(slots[LunchIn(d)]);

  // A day with no leaving time yet has no worked time.
  float worked = leaving == 0 ? 0 : Span(arrival, leaving);
  const float lunch = Span(lunchStart, lunchEnd);
  // A lunch break as long as the day or longer is not deducted.
  if (std::abs(worked) - std::abs(lunch) > 0 && lunch > 0) worked -= lunch;

  DayAmounts day;
  day.worked = worked;
  if (worked > kDailyLimit && !manualRegular && dailyOvertime) {
    day.overtime = worked - kDailyLimit;
    worked = kDailyLimit;
  }
  if (manualRegular) {
    day.regular = Centihours(slots[Regular(d)]);
  } else {
    day.regular = worked;
    sheet.slots[Regular(d)] = RightAligned(ClockText(worked), kDayFieldWidth);
  }
  sheet.slots[Overtime(d)] = ClockText(day.overtime);
  day.vacation = Centihours(slots[Vacation(d)]);
  day.sick = Centihours(slots[Sick(d)]);
  day.holiday = Centihours(slots[Holiday(d)]);
  return day;
}

void Calculate(host::Host& host, const core::PanelWindow& worksheet, Sheet& sheet,
               bool dailyOvertime) {
  const host::HostHandle window = worksheet.window;
  host::HostHandle progress = host.NewWindow("Calculating", 2, kProgressMarks);
  host.WriteWindow(progress, "Please Wait...\r\n");
  host.ManagerC2(progress);
  host.MoveWindow(progress, 10, 30);
  host.WindowE2(progress, 5);
  host.ShowWindow(progress);
  host.RedrawWindow(progress);

  std::string& dayTotals = sheet.slots[kDayTotals];
  dayTotals.assign((kDayCount + 1) * kDayTotalWidth, ' ');
  DayAmounts sums;
  float grandTotal = 0;
  host.WriteWindow(progress, kProgressMark);

  for (int d = 1; d <= kDayCount; ++d) {
    host.WriteWindow(progress, kProgressMark);
    for (int f = TimeIn(d); f <= Holiday(d); ++f) {
      sheet.slots[f] = CountedText(host.ReadField(window, f), sheet, f);
    }
    const DayAmounts day = CalculateDay(sheet, d, sheet.manualRegular[d] == 1, dailyOvertime);
    ShowDayColours(host, window, sheet, d, day);
    sums.regular += day.regular;
    sums.overtime += day.overtime;
    sums.vacation += day.vacation;
    sums.sick += day.sick;
    sums.holiday += day.holiday;
    const float dayTotal = day.Total();
    grandTotal += dayTotal;
    dayTotals.replace(static_cast<std::size_t>(kDayTotalWidth * (d - 1)), kDayTotalWidth,
                      RightAligned(ClockText(dayTotal), kDayTotalWidth));
  }
  host.WriteWindow(progress, kProgressMark);

  sheet.slots[kRegularTotal] = RightAligned(ClockText(sums.regular), kDayTotalWidth);
  sheet.slots[kOvertimeTotal] = RightAligned(ClockText(sums.overtime), kDayTotalWidth);
  sheet.slots[kVacationTotal] = RightAligned(ClockText(sums.vacation), kDayTotalWidth);
  sheet.slots[kSickTotal] = RightAligned(ClockText(sums.sick), kDayTotalWidth);
  sheet.slots[kHolidayTotal] = RightAligned(ClockText(sums.holiday), kDayTotalWidth);
  dayTotals.replace(static_cast<std::size_t>(kDayTotalWidth * kDayCount), kDayTotalWidth,
                    RightAligned(ClockText(grandTotal), kDayTotalWidth));

  // Zero times and hours show as empty fields.
  for (int n = TimeIn(1); n <= kDayTotals; ++n) {
    if (sheet.slots[n] == "00:00") {
      host.ClearField(window, n);
    } else {
      host.WriteField(window, n, sheet.slots[n]);
    }
  }
  host.WriteWindow(progress, kProgressMark);
  sheet.MarkChanged();

  host.SetFieldState(window, kCalculateButton, host::kNotSelected);
  host.SetCurrentField(window, TimeIn(1));
  host.RedrawWindow(window);
  host.FreeObject(progress);
  host.ClearObject(worksheet.keyboard);
}

}  // namespace timecard
