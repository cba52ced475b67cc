#pragma once
// A card of the period from Sunday 20 December 2026 to Saturday 2 January 2027
// (Friday 01-Jan-27), calculated with daily overtime, holding what an export
// must tell apart: an empty day, a night shift past midnight, a midnight
// arrival, hours typed by hand, absences, overtime, 8:04 (8.07 hours), and a
// name with umlauts (code page 437) beside a department with a comma.

#include <string>

#include "timecard/sheet.h"

namespace testing_support {

inline const std::string kYearEndName = "J\x81rgen M\x81ller" + std::string(10, ' ');
inline const std::string kYearEndDepartment = "Lager, Nacht" + std::string(9, ' ');

struct YearEndDay {
  const char* in;
  const char* lunchOut;
  const char* lunchIn;
  const char* out;
  const char* regular;
  const char* overtime;
  const char* vacation;
  const char* sick;
  const char* holiday;
  const char* total;
};

inline timecard::Sheet YearEndCard() {
  constexpr const char* kNone = "00:00";
  const YearEndDay days[timecard::kDayCount] = {
      {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, " 00:00"},  // Sun 20 Dec
      {"08:00", "12:00", "13:00", "17:00", "08:00", kNone, kNone, kNone, kNone, " 08:00"},
      {"22:00", "02:00", "02:30", "06:30", "08:00", kNone, kNone, kNone, kNone, " 08:00"},
      {"0:00", "04:00", "04:30", "08:00", "07:30", kNone, kNone, kNone, kNone, " 07:30"},
      {"08:00", kNone, kNone, "12:00", "06:00", kNone, kNone, kNone, kNone, " 06:00"},  // by hand
      {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, "08:00", " 08:00"},      // Fri 25
      {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, " 00:00"},
      {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, " 00:00"},
      {"07:00", "12:00", "12:45", "17:15", "08:00", "01:30", kNone, kNone, kNone, " 09:30"},
      {kNone, kNone, kNone, kNone, kNone, kNone, "08:00", kNone, kNone, " 08:00"},
      {kNone, kNone, kNone, kNone, kNone, kNone, kNone, "08:00", kNone, " 08:00"},
      {"08:00", "12:00", "12:30", "16:34", "08:00", "00:04", kNone, kNone, kNone, " 08:04"},
      {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, "08:00", " 08:00"},  // Fri 1 Jan
      {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, " 00:00"},
  };
  timecard::Sheet sheet;
  sheet.slots[timecard::kPeriodDate] = "01-Jan-27";
  for (int date = 20; date <= 31; ++date)
    sheet.slots[timecard::kDayDates] += std::to_string(date) + "-Dec-26";
  sheet.slots[timecard::kDayDates] += "01-Jan-2702-Jan-27";
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    const YearEndDay& day = days[d - 1];
    const char* texts[] = {day.in,       day.lunchOut, day.lunchIn, day.out,    day.regular,
                           day.overtime, day.vacation, day.sick,    day.holiday};
    for (int column = 0; column < 9; ++column)
      sheet.slots[timecard::TimeIn(d) + column] = texts[column];
    sheet.slots[timecard::kDayTotals] += day.total;
  }
  sheet.manualRegular[5] = true;
  sheet.slots[timecard::kDayTotals] += " 79:04";
  sheet.slots[timecard::kRegularTotal] = " 45:30";
  sheet.slots[timecard::kOvertimeTotal] = " 01:34";
  sheet.slots[timecard::kVacationTotal] = " 08:00";
  sheet.slots[timecard::kSickTotal] = " 08:00";
  sheet.slots[timecard::kHolidayTotal] = " 16:00";
  sheet.MarkReplaced();
  return sheet;
}

}  // namespace testing_support
