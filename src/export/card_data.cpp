#include "export/card_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/card_date.h"
#include "core/time_arithmetic.h"
#include "host/cp437.h"
#include "host/local_time.h"
#include "host/text.h"
#include "timecard/card_figures.h"

namespace card_export {

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::size_t kDateWidth = 9;
constexpr std::size_t kGrandTotal = timecard::kDayCount;
// From the period's Friday (day 13) to its first day and its last.
constexpr std::int32_t kFridayToFirstDay = -12;
constexpr std::int32_t kFridayToLastDay = 1;

std::string Text(std::string_view cp437) { return host::cp437::ToUtf8(host::TrimBlanks(cp437)); }

Amount AmountOf(std::string_view text) {
  const int minutes = core::TextToMinutes(text);
  return minutes == 0 ? Amount{} : Amount{minutes};
}

// A clock time of the day: none for zero, unless it is a midnight start.
std::string ClockTime(const timecard::Sheet& sheet, int slot) {
  const std::string& text = sheet.slots[static_cast<std::size_t>(slot)];
  if (timecard::IsMidnightStart(text, slot)) return "00:00";
  const int minutes = core::TextToMinutes(text);
  return minutes == 0 ? std::string() : core::MinutesToClock(minutes);
}

std::string IsoDateOf(const std::optional<core::CalendarDate>& date, std::int32_t daysLater = 0) {
  return date ? core::IsoDate(core::AddDays(*date, daysLater)) : std::string();
}

// Cell `index` of the day totals: day d is d - 1, the grand total 14.
std::string DayTotal(const timecard::Sheet& sheet, std::size_t index) {
  const std::string& totals = sheet.slots[timecard::kDayTotals];
  const std::size_t at = index * timecard::kDayTotalWidth;
  return at >= totals.size() ? std::string() : totals.substr(at, timecard::kDayTotalWidth);
}

// Day d's date, in the century of the period's Friday.
std::optional<core::CalendarDate> DateOfDay(const timecard::Sheet& sheet, std::size_t d,
                                            const std::optional<core::CalendarDate>& friday) {
  const std::string& dates = sheet.slots[timecard::kDayDates];
  const std::size_t dateAt = (d - 1) * kDateWidth;
  const std::string text = dateAt >= dates.size() ? "" : dates.substr(dateAt, kDateWidth);
  return core::ReadCardDate(text, friday);
}

CardRow DayRow(const timecard::Sheet& sheet, int day,
               const std::optional<core::CalendarDate>& friday) {
  const auto d = static_cast<std::size_t>(day);
  const std::optional<core::CalendarDate> date = DateOfDay(sheet, d, friday);
  CardRow row;
  row.date = IsoDateOf(date);
  // A card of the DOS version after 1999 has its days on other weekdays than
  // their places; other programs get the weekday of the date.
  row.weekday = date ? core::WeekdayOf(*date) : kWeekdays[(d - 1) % kWeekdays.size()];
  row.in = ClockTime(sheet, timecard::TimeIn(day));
  row.lunchOut = ClockTime(sheet, timecard::LunchOut(day));
  row.lunchIn = ClockTime(sheet, timecard::LunchIn(day));
  row.out = ClockTime(sheet, timecard::TimeOut(day));
  if (!row.out.empty()) {
    const bool pastMidnight =
        !row.in.empty() && core::TextToMinutes(row.out) < core::TextToMinutes(row.in);
    row.outDate = IsoDateOf(date, pastMidnight ? 1 : 0);
  }
  if (date) {
    const int arrival = row.in.empty() ? 0 : core::TextToMinutes(row.in);
    auto at = [&](const std::string& clock) {
      if (clock.empty()) return std::string();
      int minutes = core::TextToMinutes(clock);
      if (minutes < arrival) minutes += core::kMinutesPerDay;
      return host::LocalTimestamp({date->year, date->month, date->day}, minutes);
    };
    row.inAt = at(row.in);
    row.lunchOutAt = at(row.lunchOut);
    row.lunchInAt = at(row.lunchIn);
    row.outAt = at(row.out);
  }
  row.regularTypedByHand = sheet.manualRegular[d] == 1;
  for (std::size_t i = 0; i + 1 < kHourNames.size(); ++i) {
    row.hours[i] = AmountOf(sheet.slots[static_cast<std::size_t>(timecard::Regular(day)) + i]);
  }
  row.hours.back() = AmountOf(DayTotal(sheet, d - 1));
  return row;
}

}  // namespace

std::string Amount::Clock() const { return minutes ? core::MinutesToClock(*minutes) : ""; }

std::optional<int> Amount::Centihours() const {
  if (!minutes) return std::nullopt;
  const int centihours = (std::abs(*minutes) * 100 + 30) / 60;
  return *minutes < 0 ? -centihours : centihours;
}

std::string Amount::DecimalHours() const {
  const std::optional<int> centihours = Centihours();
  if (!centihours) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%s%d.%02d", *centihours < 0 ? "-" : "",
                std::abs(*centihours) / 100, std::abs(*centihours) % 100);
  return text;
}

CardData CardDataOf(const std::string& employeeName, const std::string& department,
                    const timecard::Sheet& sheet) {
  CardData data;
  data.employee = Text(employeeName);
  data.department = Text(department);
  const std::optional<core::CalendarDate> friday =
      core::ReadCardDate(sheet.slots[timecard::kPeriodDate]);
  data.periodFirstDay = IsoDateOf(friday, kFridayToFirstDay);
  data.periodLastDay = IsoDateOf(friday, kFridayToLastDay);
  data.periodFriday = IsoDateOf(friday);
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    data.days.push_back(DayRow(sheet, day, friday));
  }
  for (std::size_t i = 0; i + 1 < kHourNames.size(); ++i) {
    data.totals.hours[i] =
        AmountOf(sheet.slots[static_cast<std::size_t>(timecard::kRegularTotal) + i]);
  }
  data.totals.hours.back() = AmountOf(DayTotal(sheet, kGrandTotal));
  data.totals.regularTypedByHand =
      std::any_of(data.days.begin(), data.days.end(),
                  [](const CardRow& day) { return day.regularTypedByHand; });
  return data;
}

}  // namespace card_export
