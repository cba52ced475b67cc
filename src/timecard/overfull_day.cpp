/*
 * Finds the first day whose figures exceed a whole day, and words the message that names it.
 */
#include "timecard/overfull_day.h"

#include "timecard/day_name.h"

namespace timecard {

int OverfullDay(const CardFigures& figures) {
  return figures.FirstDay([](const DayFigures& day) { return day.AboveWholeDay(); });
}

std::string OverfullDayText(const Sheet& sheet, int day) {
  return DayName(sheet, day) + " comes to more than 24 hours";
}

}  // namespace timecard
