#include "timeclock/punch.h"

#include <array>

#include "core/card_date.h"
#include "core/time_arithmetic.h"
#include "core/typed_time.h"
#include "host/text.h"
#include "timecard/card_reading.h"
#include "timecard/day_name.h"

namespace timeclock {

namespace {

using timecard::kDayCount;

constexpr int kNoon = 12 * 60;

struct PunchName {
  PunchKind kind;
  const char* word;
  const char* label;
  int (*field)(int day);
};

constexpr std::array<PunchName, 4> kPunches = {{
    {PunchKind::kIn, "in", "In", timecard::TimeIn},
    {PunchKind::kLunchOut, "lunch-out", "Lunch out", timecard::LunchOut},
    {PunchKind::kLunchIn, "lunch-in", "Lunch in", timecard::LunchIn},
    {PunchKind::kOut, "out", "Out", timecard::TimeOut},
}};

const PunchName& NameOf(PunchKind kind) {
  for (const PunchName& name : kPunches) {
    if (name.kind == kind) return name;
  }
  return kPunches[0];
}

// The slot's text as the card holds it, without blanks around it; "" when
// it holds no time.
std::string ShownTime(const timecard::Sheet& card, int slot) {
  const std::string& text = card.slots[static_cast<std::size_t>(slot)];
  return timecard::ReadSlot(text, slot).Given() ? std::string(host::TrimBlanks(text)) : "";
}

// The card's day that is `date`: 1 to 14; 15 for the day after the card; 0
// for any other.
int DayOf(const timecard::Sheet& card, const core::CalendarDate& date) {
  const std::string today = core::FormatDate(date.month, date.day, date.year);
  for (int d = 1; d <= kDayCount; ++d) {
    if (timecard::DayDate(card, d) == today) return d;
  }
  const std::optional<core::CalendarDate> friday =
      core::ReadCardDate(card.slots[timecard::kPeriodDate]);
  const std::optional<core::CalendarDate> last =
      core::ReadCardDate(timecard::DayDate(card, kDayCount), friday);
  if (!last) return 0;
  return core::AddDays(*last, 1) == date ? kDayCount + 1 : 0;
}

bool SameTime(const timecard::CardTime& time, const timecard::CardTime& other) {
  return time.Given() && other.Given() && time.minutes == other.minutes;
}

// The day an Out or a lunch punch goes to: the day before, for a night shift
// still open. An In of today's that is still ahead (New's plan on a working
// day) starts no shift this punch can belong to.
int ArrivalDay(const timecard::CardReading& read, int today, int minutes,
               const std::string& defaultOut) {
  const int before = today - 1;
  if (minutes >= kNoon || before < 1) return today;
  if (today <= kDayCount) {
    const timecard::CardTime& in = read.days[static_cast<std::size_t>(today)].In();
    if (in.Given() && in.minutes <= minutes) return today;
  }
  const timecard::CardDay& previous = read.days[static_cast<std::size_t>(before)];
  if (!previous.In().Given()) return today;
  const timecard::CardTime& out = previous.Out();
  return !out.Given() || SameTime(out, timecard::ReadSlot(defaultOut, timecard::TimeOut(before)))
             ? before
             : today;
}

// A Lunch in before the Lunch out of a day that has not run past midnight.
std::string LunchInRefusal(const timecard::Sheet& card, const timecard::CardReading& read, int day,
                           int minutes) {
  const timecard::CardDay& times = read.days[static_cast<std::size_t>(day)];
  if (times.In().Given() && times.In().minutes > minutes)
    return "";  // past midnight: a night shift
  if (!times.LunchOut().Given()) {
    return "no lunch-out on " + ShortDayName(card, day) + "; punch lunch-out first";
  }
  if (times.LunchOut().minutes <= minutes) return "";
  return "lunch-in at " + core::MinutesToClock(minutes) + " comes before the lunch-out " +
         ShownTime(card, timecard::LunchOut(day)) + " on " + ShortDayName(card, day);
}

}  // namespace

std::optional<PunchKind> PunchNamed(std::string_view word) {
  for (const PunchName& name : kPunches) {
    if (word == name.word) return name.kind;
  }
  return std::nullopt;
}

std::string PunchLabel(PunchKind kind) { return NameOf(kind).label; }

std::string ShortDayName(const timecard::Sheet& card, int day) {
  return std::string(timecard::WeekdayOfPlace(day).substr(0, 2)) + " " +
         std::string(timecard::DayDate(card, day));
}

PunchOutcome PunchCard(timecard::Sheet& card, PunchKind kind, const host::Moment& now,
                       const std::string& defaultOut) {
  const int today = DayOf(card, {now.date.year, now.date.month, now.date.day});
  const int minutes = now.time.hour * 60 + now.time.minute;
  const timecard::CardReading read = timecard::ReadCard(card);
  int day = today;
  if (kind != PunchKind::kIn && today != 0) day = ArrivalDay(read, today, minutes, defaultOut);
  if (day < 1 || day > kDayCount) {
    return {std::nullopt, "today (" +
                              core::FormatDate(now.date.month, now.date.day, now.date.year) +
                              ") is outside the card's period, " +
                              std::string(host::TrimBlanks(timecard::DayDate(card, 1))) + " to " +
                              std::string(host::TrimBlanks(timecard::DayDate(card, kDayCount)))};
  }
  if (kind == PunchKind::kLunchIn) {
    std::string refusal = LunchInRefusal(card, read, day, minutes);
    if (!refusal.empty()) return {std::nullopt, std::move(refusal)};
  }
  const int field = NameOf(kind).field(day);
  Punched punched{day, field, ShownTime(card, field), core::MinutesToClock(minutes)};
  // Stamped as the worksheet reads the time typed: a midnight Out ends the day.
  card.slots[field] = core::ReadTypedTime(punched.now, timecard::ColumnOf(field)).clock;
  return {std::move(punched), ""};
}

}  // namespace timeclock
