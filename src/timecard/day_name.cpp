#include "timecard/day_name.h"

#include "host/text.h"

namespace timecard {

namespace {

const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

}  // namespace

std::string DayInFull(const Sheet& sheet, int day) {
  const std::string& dates = sheet.slots[kDayDates];
  const std::size_t at = static_cast<std::size_t>(9 * (day - 1));
  const std::string date = at < dates.size() ? dates.substr(at, 9) : "";
  return std::string(kDayNames[(day - 1) % 7]) + " " + std::string(host::TrimBlanks(date));
}

}  // namespace timecard
