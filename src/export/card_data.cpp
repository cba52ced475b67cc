/*
 * Reads a card's worksheet into plain data that the CSV and JSON writers share. CardDataOf reads
 * the period's Friday first, since the period's dates and the century of each day's date depend on
 * it, then lets ReadCard interpret the sheet once and builds a row per day from that reading.
 * Anything the card does not give becomes an empty text or an empty Amount, so the writers need no
 * knowledge of the sheet.
 */
#include "export/card_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/card_date.h"
#include "core/time_arithmetic.h"
#include "host/cp437.h"
#include "host/local_time.h"
#include "host/text.h"
#include "timecard/card_reading.h"
#include "timecard/day_name.h"

namespace card_export {

namespace {

std::string Text(std::string_view cp437) { return host::cp437::ToUtf8(host::TrimBlanks(cp437)); }

Amount AmountOf(const timecard::CardTime& time) {
  return time.Given() ? Amount{time.minutes} : Amount{};
}

// A clock time of the day: hh:mm, "" for none; a midnight start is minute 0.
std::string ClockText(const timecard::CardTime& time) {
  return time.Given() ? core::MinutesToClock(time.minutes) : std::string();
}

std::string IsoDateOf(const std::optional<core::CalendarDate>& date, std::int32_t daysLater = 0) {
  return date ? core::IsoDate(core::AddDays(*date, daysLater)) : std::string();
}

CardRow DayRow(const timecard::Sheet& sheet, const timecard::CardDay& read, int day,
               const std::optional<core::CalendarDate>& friday) {
  // In the century of the period's Friday.
  const std::optional<core::CalendarDate> date =
      core::ReadCardDate(timecard::DayDate(sheet, day), friday);
  CardRow row;
  row.date = IsoDateOf(date);
  // A card of the DOS version after 1999 has its days on other weekdays than
  // their places; other programs get the weekday of the date.
  row.weekday = date ? core::WeekdayOf(*date) : std::string(timecard::WeekdayOfPlace(day));
  row.in = ClockText(read.In());
  row.lunchOut = ClockText(read.LunchOut());
  row.lunchIn = ClockText(read.LunchIn());
  row.out = ClockText(read.Out());
  const int arrival = read.In().minutes;
  if (read.Out().Given()) {
    // In at 22:00 (1320) and out at 06:00 (360) is past midnight, so outDate is the next day.
    // Equal times stay on the same date, and so does an out without an arrival.
    const bool pastMidnight = read.In().Given() && read.Out().minutes < arrival;
    row.outDate = IsoDateOf(date, pastMidnight ? 1 : 0);
  }
  // Without a readable date no instant can be formed: the four stay empty while the hh:mm texts
  // above are still filled.
  if (date) {
    auto at = [&](const timecard::CardTime& clock) {
      if (!clock.Given()) return std::string();
      // Minutes count from the start of the row's date: 06:00 after an arrival at 22:00 becomes
      // 360 + 1440 = 1800, which is 06:00 on the next day.
      const int minutes =
          clock.minutes < arrival ? clock.minutes + core::kMinutesPerDay : clock.minutes;
      return host::LocalTimestamp({date->year, date->month, date->day}, minutes);
    };
    row.inAt = at(read.In());
    row.lunchOutAt = at(read.LunchOut());
    row.lunchInAt = at(read.LunchIn());
    row.outAt = at(read.Out());
  }
  row.manualRegular = read.manualRegular;
  // Must keep the order of kHourNames, because the writers pair names and amounts by index.
  row.hours = {AmountOf(read.Regular()), AmountOf(read.Overtime()), AmountOf(read.Vacation()),
               AmountOf(read.Sick()),    AmountOf(read.Holiday()),  AmountOf(read.total)};
  return row;
}

}  // namespace

std::string Amount::Clock() const { return minutes ? core::MinutesToClock(*minutes) : ""; }

std::optional<int> Amount::Centihours() const {
  if (!minutes) return std::nullopt;
  // Adding 30, half the divisor, rounds to the nearest: 484 minutes give 48430 / 60 = 807. The
  // sign is taken off first and put back after, so -150 gives -250, the mirror of 150.
  const int centihours = (std::abs(*minutes) * 100 + 30) / 60;
  return *minutes < 0 ? -centihours : centihours;
}

std::string Amount::DecimalHours() const {
  const std::optional<int> centihours = Centihours();
  if (!centihours) return {};
  char text[32];
  // The sign is printed apart because the whole part may be zero: -30 minutes are -50 hundredths,
  // and -50 / 100 alone would lose the minus and show "0.50".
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
  data.periodFirstDay = IsoDateOf(friday, core::kPeriodFirstDayFromFriday);
  data.periodLastDay = IsoDateOf(friday, core::kPeriodLastDayFromFriday);
  data.periodFriday = IsoDateOf(friday);
  const timecard::CardReading reading = timecard::ReadCard(sheet);
  // The reading's days are indexed by day number from 1, so element 0 is not used here.
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    data.days.push_back(DayRow(sheet, reading.days[static_cast<std::size_t>(day)], day, friday));
  }
  for (std::size_t i = 0; i < kHourNames.size(); ++i)
    data.totals.hours[i] = AmountOf(reading.totals[i]);
  data.totals.manualRegular = std::any_of(data.days.begin(), data.days.end(),
                                          [](const CardRow& day) { return day.manualRegular; });
  return data;
}

}  // namespace card_export
