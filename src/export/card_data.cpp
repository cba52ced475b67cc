#include "export/card_data.h"

#include <cmath>
#include <cstdio>

#include "core/number_text.h"
#include "core/time_arithmetic.h"
#include "host/cp437.h"
#include "host/text.h"

namespace card_export {

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::size_t kDateWidth = 9;
constexpr std::size_t kGrandTotal = timecard::kDayCount;

std::string Text(std::string_view cp437) { return host::cp437::ToUtf8(host::TrimBlanks(cp437)); }

// An amount through the card's own conversions, as the printout shows it.
Hours HoursOf(const std::string& slot) {
  const std::string decimal = core::ClockToDecimal(std::string(host::TrimBlanks(slot)));
  return {core::DecimalToClock(decimal), std::lround(core::TextToNumber(decimal) * 100)};
}

// Cell `index` of the day totals: day d is d - 1, the grand total 14.
std::string DayTotal(const timecard::Sheet& sheet, std::size_t index) {
  const std::string& totals = sheet.slots[timecard::kDayTotals];
  const std::size_t at = index * timecard::kDayTotalWidth;
  return at >= totals.size() ? std::string() : totals.substr(at, timecard::kDayTotalWidth);
}

CardRow DayRow(const timecard::Sheet& sheet, int day) {
  const auto d = static_cast<std::size_t>(day);
  const std::string& dates = sheet.slots[timecard::kDayDates];
  const std::size_t dateAt = (d - 1) * kDateWidth;
  CardRow row;
  row.date = Text(dateAt >= dates.size() ? std::string() : dates.substr(dateAt, kDateWidth));
  row.weekday = kWeekdays[(d - 1) % kWeekdays.size()];
  row.in = Text(sheet.slots[timecard::TimeIn(day)]);
  row.lunchOut = Text(sheet.slots[timecard::LunchOut(day)]);
  row.lunchIn = Text(sheet.slots[timecard::LunchIn(day)]);
  row.out = Text(sheet.slots[timecard::TimeOut(day)]);
  for (std::size_t i = 0; i + 1 < kHourNames.size(); ++i) {
    row.hours[i] = HoursOf(sheet.slots[static_cast<std::size_t>(timecard::Regular(day)) + i]);
  }
  row.hours.back() = HoursOf(DayTotal(sheet, d - 1));
  return row;
}

}  // namespace

CardData CardDataOf(const std::string& employeeName, const std::string& department,
                    const timecard::Sheet& sheet) {
  CardData data;
  data.employee = Text(employeeName);
  data.department = Text(department);
  data.periodEnd = Text(sheet.slots[timecard::kPeriodDate]);
  for (int day = 1; day <= timecard::kDayCount; ++day) data.days.push_back(DayRow(sheet, day));
  for (std::size_t i = 0; i + 1 < kHourNames.size(); ++i) {
    data.totals.hours[i] =
        HoursOf(sheet.slots[static_cast<std::size_t>(timecard::kRegularTotal) + i]);
  }
  data.totals.hours.back() = HoursOf(DayTotal(sheet, kGrandTotal));
  return data;
}

std::string DecimalHours(long centihours) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%ld.%02ld", centihours < 0 ? "-" : "",
                std::labs(centihours) / 100, std::labs(centihours) % 100);
  return text;
}

}  // namespace card_export
