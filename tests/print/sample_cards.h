#pragma once
// Cards of the period whose Friday is 19-Jan-90 (Sunday 7 to Saturday 20
// January 1990), filled as New and Calculate leave them.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "timecard/sheet.h"

namespace testing_support {

inline bool IsWorkingDay(int day) { return day % 7 != 1 && day % 7 != 0; }

// A card just made by New with the default times 08:00, 12:00, 13:00, 17:00.
inline timecard::Sheet NewCard() {
  timecard::Sheet sheet;
  sheet.slots[timecard::kPeriodDate] = "19-Jan-90";
  for (int date = 7; date <= 20; ++date) {
    char text[10];
    std::snprintf(text, sizeof text, "%02d-Jan-90", date);
    sheet.slots[timecard::kDayDates] += text;
  }
  sheet.MarkReplaced();
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    if (!IsWorkingDay(day)) continue;
    sheet.slots[timecard::TimeIn(day)] = "08:00";
    sheet.slots[timecard::LunchOut(day)] = "12:00";
    sheet.slots[timecard::LunchIn(day)] = "13:00";
    sheet.slots[timecard::TimeOut(day)] = "17:00";
  }
  return sheet;
}

// The same card after Calculate without daily overtime: every day slot in
// hh:mm form, eight regular hours a working day, the totals right-aligned.
inline timecard::Sheet CalculatedCard() {
  timecard::Sheet sheet = NewCard();
  sheet.slots[timecard::kDayTotals].clear();
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    for (int slot = timecard::TimeIn(day); slot <= timecard::Holiday(day); ++slot) {
      if (sheet.slots[slot].empty()) sheet.slots[slot] = "00:00";
    }
    if (IsWorkingDay(day)) sheet.slots[timecard::Regular(day)] = "08:00";
    sheet.slots[timecard::kDayTotals] += IsWorkingDay(day) ? " 08:00" : " 00:00";
  }
  sheet.slots[timecard::kDayTotals] += " 80:00";
  sheet.slots[timecard::kRegularTotal] = " 80:00";
  for (int slot = timecard::kOvertimeTotal; slot <= timecard::kHolidayTotal; ++slot) {
    sheet.slots[slot] = " 00:00";
  }
  return sheet;
}

// A page in tests/print/golden, checked by hand against the page as drawn.
inline std::string GoldenPage(const std::string& name) {
  std::ifstream in(std::string(HRSLAT_SOURCE_DIR) + "/tests/print/golden/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
