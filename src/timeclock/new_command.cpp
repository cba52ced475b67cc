/*
 * Builds a blank or pre-filled card in memory and hands it to RunCardWrite as an edit that ignores
 * any card passed in. The edit either refuses with a reason or returns the finished card with the
 * line to report.
 */
#include "timeclock/new_command.h"

#include "core/text.h"
#include "core/time_arithmetic.h"
#include "host/dos_files.h"
#include "timecard/period_card.h"
#include "timeclock/card_write.h"

namespace timeclock {

int RunNew(const NewRequest& request, host::Clock& clock, const host::Environment& environment) {
  const CardWrite write{request.cardFile,   request.mailboxName, request.configDir,
                        CardRead::kNotRead, "nothing made",      "the card is saved"};
  return RunCardWrite(write, clock, environment, [&](std::optional<cardfile::Card>) -> CardEdit {
    // With `replace` set the name is not looked up at all.
    if (!request.replace && host::dos_files::IdentityNamedExactly(request.cardFile)) {
      return {std::nullopt, "is there already; nothing made (--replace replaces it)"};
    }
    config::Settings times = request.settings;
    if (request.empty)
      times.defaultIn = times.defaultLunchOut = times.defaultLunchIn = times.defaultOut = "";
    // As the settings file holds them, also when there is none.
    cardfile::Card card{core::FitWidth(request.settings.employeeName, config::kNameWidth),
                        core::FitWidth(request.settings.department, config::kDepartmentWidth),
                        {}};
    timecard::FillPeriodCard(card.sheet, request.friday, times);
    // Fourteen days in all: the period's Sunday is 12 days before its second Friday, its last
    // Saturday one day after.
    return {std::move(card), "",
            "New card of " + core::FormatDayNumber(request.friday - 12) + " to " +
                core::FormatDayNumber(request.friday + 1) + "\n"};
  });
}

}  // namespace timeclock
