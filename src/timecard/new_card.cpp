#include "timecard/new_card.h"

#include <string_view>

#include "config/settings.h"
#include "host/clock.h"
#include "host/dos_files.h"
#include "shell/error_trap.h"
#include "shell/locations.h"
#include "shell/program_wide.h"
#include "timecard/time_arithmetic.h"

namespace timecard {

namespace {

// Two letters per weekday, ordered by the days left until Friday.
constexpr std::string_view kDaysToFriday = "FrThWeTuMoSuSa";

// The first working day of each week's Monday to Friday run: days 2 and 9.
constexpr int kFirstWeekMonday = 2;
constexpr int kSecondWeekMonday = 9;
constexpr int kWorkingDays = 5;

std::int32_t ComingFriday(std::int32_t today) {
  std::string twoLetters = WeekdayName(today).substr(0, 2);
  return today + static_cast<std::int32_t>(kDaysToFriday.find(twoLetters) / 2);
}

void FillWorkingDays(Sheet& sheet, int firstDay, const std::string& defaultIn,
                     const std::string& defaultLunchOut, const std::string& defaultLunchIn,
                     const std::string& defaultOut) {
  for (int d = firstDay; d < firstDay + kWorkingDays; ++d) {
    sheet.slots[TimeIn(d)] = defaultIn;
    sheet.slots[LunchOut(d)] = defaultLunchOut;
    sheet.slots[LunchIn(d)] = defaultLunchIn;
    sheet.slots[TimeOut(d)] = defaultOut;
  }
}

}  // namespace

void NewCard(host::Host& host, host::HostHandle window, host::HostHandle keyboard, Sheet& sheet,
             std::string& employeeName, std::string& department, const std::string& defaultIn,
             const std::string& defaultLunchOut, const std::string& defaultLunchIn,
             const std::string& defaultOut, std::int16_t& flags) {
  shell::ErrorContext = "New";
  host::clock::Date date = host::clock::Today();
  const std::int32_t first = ComingFriday(DayNumber(date.month, date.day, date.year));
  const std::int32_t second = first + 7;
  host.WriteField(window, 1, FormatDayNumber(first));
  host.WriteField(window, 2, FormatDayNumber(second));

  std::string reply = host.ReadKeyboard(keyboard);
  if (reply.empty() || reply[0] == 0) return;
  const std::int32_t chosen = reply[0] == 1 ? first : second;

  for (int slot = kDayDates; slot < kSlotCount; ++slot) sheet.slots[slot].clear();
  sheet.slots[kPeriodDate] = FormatDayNumber(chosen);
  FillWorkingDays(sheet, kFirstWeekMonday, defaultIn, defaultLunchOut, defaultLunchIn, defaultOut);
  FillWorkingDays(sheet, kSecondWeekMonday, defaultIn, defaultLunchOut, defaultLunchIn, defaultOut);
  for (int d = 1; d <= kDayCount; ++d) sheet.manualRegular[d] = 0;
  // The chosen Friday is the 13th day: the card runs from the Sunday twelve
  // days before it to the Saturday after it.
  const std::int32_t base = chosen - 13;
  for (int d = 1; d <= kDayCount; ++d) sheet.slots[kDayDates] += FormatDayNumber(base + d);
  flags = static_cast<std::int16_t>((flags | config::kSheetReplaced) & ~config::kSheetEmpty);

  // A loaded card brought its own name and department; a new one goes back to
  // the configured ones.
  shell::Guarded(host, shell::location::kNewCardConfigRead, [&] {
    config::Settings configured = config::DecodeSettings(host::dos_files::ReadFile(
        shell::ConfigDir + config::kSettingsFileName, config::kPayloadSize));
    employeeName = configured.employeeName;
    department = configured.department;
  });
}

}  // namespace timecard
