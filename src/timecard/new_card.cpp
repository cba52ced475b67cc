#include "timecard/new_card.h"

#include <string_view>

#include "core/locations.h"
#include "core/time_arithmetic.h"

namespace timecard {

namespace {

// Two letters per weekday, ordered by the days left until Friday.
constexpr std::string_view kDaysToFriday = "FrThWeTuMoSuSa";

// The first working day of each week's Monday to Friday run: days 2 and 9.
constexpr int kFirstWeekMonday = 2;
constexpr int kSecondWeekMonday = 9;
constexpr int kWorkingDays = 5;

std::int32_t ComingFriday(std::int32_t today) {
  std::string twoLetters = core::WeekdayName(today).substr(0, 2);
  return today + static_cast<std::int32_t>(kDaysToFriday.find(twoLetters) / 2);
}

void FillWorkingDays(Sheet& sheet, int firstDay, const config::Settings& settings) {
  for (int d = firstDay; d < firstDay + kWorkingDays; ++d) {
    sheet.slots[TimeIn(d)] = settings.defaultIn;
    sheet.slots[LunchOut(d)] = settings.defaultLunchOut;
    sheet.slots[LunchIn(d)] = settings.defaultLunchIn;
    sheet.slots[TimeOut(d)] = settings.defaultOut;
  }
}

}  // namespace

void NewCard(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
             Sheet& sheet) {
  host::Host& host = context.host;
  context.run.errorContext = "New";
  const host::Date date = context.clock.Today();
  const std::int32_t first = ComingFriday(core::DayNumber(date.month, date.day, date.year));
  const std::int32_t second = first + 7;
  host.WriteField(panel.window, 1, core::FormatDayNumber(first));
  host.WriteField(panel.window, 2, core::FormatDayNumber(second));

  std::string reply = host.ReadKeyboard(panel.keyboard);
  if (reply.empty() || reply[0] == 0) return;
  const std::int32_t chosen = reply[0] == 1 ? first : second;

  for (int slot = kDayDates; slot < kSlotCount; ++slot) sheet.slots[slot].clear();
  sheet.slots[kPeriodDate] = core::FormatDayNumber(chosen);
  FillWorkingDays(sheet, kFirstWeekMonday, settings);
  FillWorkingDays(sheet, kSecondWeekMonday, settings);
  for (int d = 1; d <= kDayCount; ++d) sheet.manualRegular[d] = 0;
  // The chosen Friday is the 13th day: the card runs from the Sunday twelve
  // days before it to the Saturday after it.
  const std::int32_t base = chosen - 13;
  for (int d = 1; d <= kDayCount; ++d) sheet.slots[kDayDates] += core::FormatDayNumber(base + d);
  sheet.MarkReplaced();

  // A loaded card brought its own name and department; a new one goes back to
  // the configured ones.
  core::Guarded(context.trap, core::location::kNewCardConfigRead, [&] {
    const config::Settings configured = config::ReadStoredSettings(context.run.configDir);
    settings.employeeName = configured.employeeName;
    settings.department = configured.department;
  });
}

}  // namespace timecard
