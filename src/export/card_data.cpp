#include "export/card_data.h"

#include <cstdio>
#include <cstdlib>

#include "core/card_date.h"
#include "core/typed_time.h"
#include "host/cp437.h"
#include "host/text.h"

namespace card_export {

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::size_t kDateWidth = 9;
constexpr std::size_t kGrandTotal = timecard::kDayCount;
// The card holds a midnight arrival so, apart from the 00:00 of a field left empty.
constexpr std::string_view kMidnight = "0:00";
// From the period's Friday (day 13) to its first day and its last.
constexpr std::int32_t kFridayToFirstDay = -12;
constexpr std::int32_t kFridayToLastDay = 1;

std::string Text(std::string_view cp437) { return host::cp437::ToUtf8(host::TrimBlanks(cp437)); }

// Minutes of an hh:mm text as ReadCardTime gives it ("-2:30" is below zero).
long MinutesOf(const std::string& clock) {
  const bool negative = !clock.empty() && clock[0] == '-';
  const std::size_t colon = clock.find(':');
  if (colon == std::string::npos) return 0;
  const long hours = std::labs(std::atol(clock.substr(0, colon).c_str()));
  const long minutes = hours * 60 + std::atol(clock.substr(colon + 1).c_str());
  return negative ? -minutes : minutes;
}

Amount AmountOf(std::string_view slot) {
  const long minutes = MinutesOf(core::ReadCardTime(std::string(host::TrimBlanks(slot))));
  return minutes == 0 ? Amount{} : Amount{minutes};
}

std::string ClockTime(std::string_view slot) {
  const std::string_view text = host::TrimBlanks(slot);
  if (text == kMidnight) return "00:00";
  const std::string clock = core::ReadCardTime(std::string(text));
  return clock == "00:00" ? std::string() : clock;
}

std::string IsoDateOf(std::string_view cardDate, std::int32_t daysLater = 0) {
  const std::optional<core::CalendarDate> date = core::ReadCardDate(cardDate);
  return date ? core::IsoDate(core::AddDays(*date, daysLater)) : std::string();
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
  const std::string cardDate = dateAt >= dates.size() ? "" : dates.substr(dateAt, kDateWidth);
  CardRow row;
  row.date = IsoDateOf(cardDate);
  row.weekday = kWeekdays[(d - 1) % kWeekdays.size()];
  row.in = ClockTime(sheet.slots[timecard::TimeIn(day)]);
  row.lunchOut = ClockTime(sheet.slots[timecard::LunchOut(day)]);
  row.lunchIn = ClockTime(sheet.slots[timecard::LunchIn(day)]);
  row.out = ClockTime(sheet.slots[timecard::TimeOut(day)]);
  if (!row.out.empty()) {
    const bool pastMidnight = !row.in.empty() && MinutesOf(row.out) < MinutesOf(row.in);
    row.outDate = IsoDateOf(cardDate, pastMidnight ? 1 : 0);
  }
  row.regularTypedByHand = sheet.manualRegular[d] == 1;
  for (std::size_t i = 0; i + 1 < kHourNames.size(); ++i) {
    row.hours[i] = AmountOf(sheet.slots[static_cast<std::size_t>(timecard::Regular(day)) + i]);
  }
  row.hours.back() = AmountOf(DayTotal(sheet, d - 1));
  return row;
}

}  // namespace

std::string Amount::Clock() const {
  if (!minutes) return {};
  const long whole = std::labs(*minutes);
  char text[32];
  std::snprintf(text, sizeof text, "%s%02ld:%02ld", *minutes < 0 ? "-" : "", whole / 60,
                whole % 60);
  return text;
}

std::optional<long> Amount::Centihours() const {
  if (!minutes) return std::nullopt;
  const long centihours = (std::labs(*minutes) * 100 + 30) / 60;
  return *minutes < 0 ? -centihours : centihours;
}

std::string Amount::DecimalHours() const {
  const std::optional<long> centihours = Centihours();
  if (!centihours) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%s%ld.%02ld", *centihours < 0 ? "-" : "",
                std::labs(*centihours) / 100, std::labs(*centihours) % 100);
  return text;
}

CardData CardDataOf(const std::string& employeeName, const std::string& department,
                    const timecard::Sheet& sheet) {
  CardData data;
  data.employee = Text(employeeName);
  data.department = Text(department);
  const std::string& friday = sheet.slots[timecard::kPeriodDate];
  data.periodFirstDay = IsoDateOf(friday, kFridayToFirstDay);
  data.periodLastDay = IsoDateOf(friday, kFridayToLastDay);
  data.periodFriday = IsoDateOf(friday);
  for (int day = 1; day <= timecard::kDayCount; ++day) data.days.push_back(DayRow(sheet, day));
  for (std::size_t i = 0; i + 1 < kHourNames.size(); ++i) {
    data.totals.hours[i] =
        AmountOf(sheet.slots[static_cast<std::size_t>(timecard::kRegularTotal) + i]);
  }
  data.totals.hours.back() = AmountOf(DayTotal(sheet, kGrandTotal));
  return data;
}

}  // namespace card_export
