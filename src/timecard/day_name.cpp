/*
 * Names a day by its place's weekday and its slice of the run-together dates.
 */
#include "timecard/day_name.h"

#include "host/text.h"

namespace timecard {

namespace {

const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

}  // namespace

std::string_view DayDate(const Sheet& sheet, int day) {
  const std::string_view dates = sheet.slots[kDayDates];
  // Day 3 starts at character 18; a text too short for the day gives an empty date, where substr
  // would throw.
  const std::size_t at = static_cast<std::size_t>(9 * (day - 1));
  return at < dates.size() ? dates.substr(at, 9) : "";
}

std::string_view WeekdayOfPlace(int day) { return kDayNames[(day - 1) % 7]; }

std::string DayName(const Sheet& sheet, int day) {
  return std::string(WeekdayOfPlace(day)) + " " +
         std::string(host::TrimBlanks(DayDate(sheet, day)));
}

}  // namespace timecard
