#pragma once
// The card as data for other programs: each day's times and hours and the
// period's totals, in UTF-8, every hour amount in hh:mm and in decimal hours.

#include <array>
#include <string>
#include <vector>

#include "timecard/sheet.h"

namespace card_export {

struct Hours {
  std::string clock;  // hh:mm, "00:00" for none
  long centihours;    // hundredths of an hour, as the card's arithmetic counts them
};

// The amounts of a row, in this order.
inline constexpr std::array<const char*, 6> kHourNames = {"regular", "overtime", "vacation",
                                                          "sick",    "holiday",  "day total"};

struct CardRow {
  std::string date;  // as the card holds it, dd-Mon-yy
  std::string weekday;
  std::string in;
  std::string lunchOut;
  std::string lunchIn;
  std::string out;
  std::array<Hours, kHourNames.size()> hours;
};

struct CardData {
  std::string employee;
  std::string department;
  std::string periodEnd;      // the period's Friday, as the card names the period
  std::vector<CardRow> days;  // the fourteen days, Sunday first
  CardRow totals;             // the hours only
};

// The card's texts are code page 437 bytes; every text here is UTF-8.
CardData CardDataOf(const std::string& employeeName, const std::string& department,
                    const timecard::Sheet& sheet);

// Decimal hours with two places: 8.33 for 833 centihours.
std::string DecimalHours(long centihours);

}  // namespace card_export
