#pragma once
// The card as data for other programs: each day's times and hours and the
// period's totals, in UTF-8, dates in ISO 8601. Nothing is never a zero:
// a clock time or amount the card leaves empty (or holds as 00:00) is absent,
// and a midnight arrival (held as 0:00) is "00:00".

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "timecard/sheet.h"

namespace card_export {

// An amount of hours in whole minutes; nothing for none.
struct Amount {
  std::optional<int> minutes;

  std::string Clock() const;         // hh:mm (hhh:mm from 100 hours); "" for none
  std::string DecimalHours() const;  // two places, rounded half up: 8:04 is "8.07"; "" for none
  std::optional<int> Centihours() const;  // the same in hundredths of an hour

  bool operator==(const Amount&) const = default;
};

// The amounts of a row, in this order.
inline constexpr std::array<const char*, 6> kHourNames = {"regular", "overtime", "vacation",
                                                          "sick",    "holiday",  "day total"};

struct CardRow {
  std::string date;     // ISO 8601; "" for the totals or a date the card does not hold
  std::string weekday;  // "Sunday" ...; "" for the totals
  // hh:mm; "" for none, "00:00" for midnight.
  std::string in;
  std::string lunchOut;
  std::string lunchIn;
  std::string out;
  // The date the leaving time falls on: the day after `date` when it is
  // earlier than the arrival (a shift past midnight); "" without a leaving time.
  std::string outDate;
  // Each clock time as the instant it was, ISO 8601 with the local UTC offset
  // ("2026-12-22T22:00:00+01:00"): a time earlier than the arrival on the next
  // day, 24:00 as the next day's 00:00; "" for none.
  std::string inAt;
  std::string lunchOutAt;
  std::string lunchInAt;
  std::string outAt;
  // The day's regular hours were typed by hand; of the totals: any day's were.
  bool manualRegular = false;
  std::array<Amount, kHourNames.size()> hours;
};

struct CardData {
  std::string employee;
  std::string department;
  // ISO 8601; "" when the card's period date is no date.
  std::string periodFirstDay;  // the Sunday
  std::string periodLastDay;   // the Saturday
  std::string periodFriday;    // the date the card names its period by
  std::vector<CardRow> days;   // the fourteen days, Sunday first
  CardRow totals;              // the hours only
};

// The card's texts are code page 437 bytes; every text here is UTF-8.
CardData CardDataOf(const std::string& employeeName, const std::string& department,
                    const timecard::Sheet& sheet);

}  // namespace card_export
