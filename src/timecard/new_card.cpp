#include "timecard/new_card.h"

#include <string_view>

#include "config/settings.h"
#include "core/locations.h"
#include "core/time_arithmetic.h"
#include "timecard/period_card.h"

namespace timecard {

namespace {

// Two letters per weekday, ordered by the days left until Friday.
constexpr std::string_view kDaysToFriday = "FrThWeTuMoSuSa";

// The panel's choices. The period that has just ended is offered only where
// the panel has a field for it; without one, its code picks the second Friday.
constexpr int kFirstChoice = 1;
constexpr int kSecondChoice = 2;
constexpr int kEndedChoice = 3;

std::int32_t ComingFriday(std::int32_t today) {
  std::string twoLetters = core::WeekdayName(today).substr(0, 2);
  return today + static_cast<std::int32_t>(kDaysToFriday.find(twoLetters) / 2);
}

}  // namespace

void NewCard(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
             Sheet& sheet) {
  host::Host& host = context.host;
  context.run.errorContext = "New";
  const host::Date date = context.clock.Today();
  const std::int32_t first = ComingFriday(core::DayNumber(date.month, date.day, date.year));
  const std::int32_t second = first + 7;
  // The day after a period ends is when most cards are filled in.
  const std::int32_t ended = first - 7;
  host.WriteField(panel.window, kFirstChoice, core::FormatDayNumber(first));
  host.WriteField(panel.window, kSecondChoice, core::FormatDayNumber(second));
  host.WriteField(panel.window, kEndedChoice, core::FormatDayNumber(ended));
  const bool endedOffered = !host.ReadField(panel.window, kEndedChoice).empty();

  std::string reply = host.ReadKeyboard(panel.keyboard);
  if (reply.empty() || reply[0] == 0) return;
  std::int32_t chosen = second;
  if (reply[0] == kFirstChoice) chosen = first;
  if (reply[0] == kEndedChoice && endedOffered) chosen = ended;

  FillPeriodCard(sheet, chosen, settings);
  sheet.MarkReplaced();
  sheet.MarkChanged();
  // The new card belongs to no file until it is saved.
  settings.currentFile.clear();

  // A loaded card brought its own name and department; a new one goes back to
  // the configured ones.
  core::Guarded(context.trap, core::location::kNewCardConfigRead, [&] {
    const config::Settings configured = config::ReadStoredSettings(context.run.configDir);
    settings.employeeName = configured.employeeName;
    settings.department = configured.department;
  });
}

}  // namespace timecard
