/*
 * Turns one punch into an edit that RunCardWrite applies to an existing card file. The edit stamps
 * the time, calculates the whole card under the settings' rules and returns the calculated sheet
 * with its report line. A refusal from either the punch or the calculation returns no card.
 */
#include "timeclock/punch_command.h"

#include <optional>

#include "core/time_arithmetic.h"
#include "timecard/card_figures.h"
#include "timecard/day_name.h"
#include "timeclock/card_write.h"

namespace timeclock {

namespace {

// "In 08:03 on Mo 14-Dec-26 (was 08:00); day 07:57, card 79:57", and on a day
// whose regular hours are typed by hand a word that the punch changed none of
// its figures.
std::string PunchLine(PunchKind kind, const Punched& punched, const timecard::Sheet& card,
                      const timecard::CardFigures& figures) {
  const bool typed = card.manualRegular[static_cast<std::size_t>(punched.day)];
  return PunchLabel(kind) + " " + punched.now + " on " +
         timeclock::ShortDayName(card, punched.day) + " (was " +
         (punched.was.empty() ? "empty" : punched.was) + "); day " +
         core::MinutesToClock(figures.days[static_cast<std::size_t>(punched.day)].Total()) +
         (typed ? " as typed by hand (its figures stay as typed)" : "") + ", card " +
         CardTotal(figures) + "\n";
}

}  // namespace

int RunPunch(const PunchRequest& request, host::Clock& clock,
             const host::Environment& environment) {
  // Fixed once, before the write begins, so the stamp does not depend on when the edit runs.
  const host::Moment at = request.at ? *request.at : clock.Now();
  const CardWrite write{request.cardFile,     request.mailboxName, request.configDir,
                        CardRead::kMustExist, "nothing punched",   "the punch is saved"};
  return RunCardWrite(
      write, clock, environment, [&](std::optional<cardfile::Card> card) -> CardEdit {
        // The card is used without a check, which relies on kMustExist above. PunchCard stamps
        // this copy in place, so a later refusal simply drops it.
        const PunchOutcome outcome =
            PunchCard(card->sheet, request.kind, at, request.settings.defaultOut);
        if (!outcome.punched) return {std::nullopt, outcome.refusal};
        const Punched& punched = *outcome.punched;
        // Calculated after the stamp, so that the figures and any refusal take the new time into
        // account.
        Figured figured = FigureOrRefuse(card->sheet, timecard::RulesOf(request.settings));
        if (!figured.figures) {
          return {std::nullopt, figured.refusal + "; nothing punched (" + PunchLabel(request.kind) +
                                    " " + punched.now + " into " +
                                    timecard::DayName(card->sheet, punched.day) + ")"};
        }
        const std::string line = PunchLine(request.kind, punched, card->sheet, *figured.figures);
        const std::string toType = PunchLabel(request.kind) + " " + punched.now + " into " +
                                   timecard::DayName(card->sheet, punched.day);
        // Comes last: the line above still reads the figures and the stamped sheet, and this move
        // empties one into the other.
        card->sheet = std::move(figured.figures->card);
        return {.card = std::move(card), .line = line, .toType = toType};
      });
}

}  // namespace timeclock
