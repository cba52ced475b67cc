#include "timecard/period_card.h"

#include "core/time_arithmetic.h"

namespace timecard {

namespace {

// The first working day of each week's Monday to Friday run: days 2 and 9.
constexpr int kFirstWeekMonday = 2;
constexpr int kSecondWeekMonday = 9;
constexpr int kWorkingDays = 5;

void FillWorkingDays(Sheet& sheet, int firstDay, const config::Settings& settings) {
  for (int d = firstDay; d < firstDay + kWorkingDays; ++d) {
    sheet.slots[TimeIn(d)] = settings.defaultIn;
    sheet.slots[LunchOut(d)] = settings.defaultLunchOut;
    sheet.slots[LunchIn(d)] = settings.defaultLunchIn;
    sheet.slots[TimeOut(d)] = settings.defaultOut;
  }
}

}  // namespace

void FillPeriodCard(Sheet& sheet, std::int32_t friday, const config::Settings& settings) {
  for (int slot = kDayDates; slot < kSlotCount; ++slot) sheet.slots[slot].clear();
  sheet.slots[kPeriodDate] = core::FormatDayNumber(friday);
  FillWorkingDays(sheet, kFirstWeekMonday, settings);
  FillWorkingDays(sheet, kSecondWeekMonday, settings);
  sheet.manualRegular.fill(false);
  // The Friday is the 13th day: the card runs from the Sunday twelve days
  // before it to the Saturday after it.
  const std::int32_t base = friday - 13;
  for (int d = 1; d <= kDayCount; ++d) sheet.slots[kDayDates] += core::FormatDayNumber(base + d);
}

}  // namespace timecard
