#include "timeclock/punch_command.h"

#include <optional>

#include "cardfile/card_layout.h"
#include "core/time_arithmetic.h"
#include "host/dos_files.h"
#include "timecard/card_figures.h"
#include "timecard/day_name.h"
#include "timeclock/command_failure.h"
#include "timeclock/copy_locks.h"

namespace timeclock {

namespace {

// "In 08:03 on Mo 14-Dec-26 (was 08:00); day 07:57, card 79:57"
std::string PunchLine(PunchKind kind, const Punched& punched, const timecard::Sheet& card,
                      const timecard::CardFigures& figures) {
  int cardTotal = 0;
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    cardTotal += figures.days[static_cast<std::size_t>(d)].Total();
  }
  return PunchLabel(kind) + " " + punched.now + " on " + DayName(card, punched.day) + " (was " +
         (punched.was.empty() ? "empty" : punched.was) + "); day " +
         core::MinutesToClock(figures.days[static_cast<std::size_t>(punched.day)].Total()) +
         ", card " + core::MinutesToClock(cardTotal) + "\n";
}

}  // namespace

int RunPunch(const PunchRequest& request, host::Clock& clock) {
  const std::string& name = request.cardFile;
  // Held from before the card is read until it is saved, so that no punch of
  // the card, from whatever session, writes over another.
  PunchLock lock;
  if (const std::optional<std::string> refused = lock.Take(name, clock)) {
    return Refuse(*refused + "; nothing punched");
  }
  std::string bytes;
  try {
    bytes = host::dos_files::ReadFileNamedExactly(name, cardfile::kCardFileLimit);
  } catch (const host::Failure& failure) {
    return Refuse(name + ": cannot be read: " + Reason(failure, name));
  }
  std::optional<cardfile::Card> card = cardfile::DecodeCard(bytes);
  if (!card) return Refuse(name + ": not a valid card file");
  const PunchOutcome outcome =
      PunchCard(card->sheet, request.kind, clock.Now(), request.settings.defaultOut);
  if (!outcome.punched) return Refuse(name + ": " + outcome.refusal);
  // Looked at just before the card is replaced; the line gives the punch so
  // that it can be typed into the copy that runs.
  if (const std::optional<std::string> running =
          CopyThatMayHoldTheCard(request.mailboxName, name, request.configDir)) {
    return Refuse(*running + "; nothing punched: type " + PunchLabel(request.kind) + " " +
                  outcome.punched->now + " into " +
                  timecard::DayInFull(card->sheet, outcome.punched->day) + " in the running copy");
  }
  const timecard::CardFigures figures =
      timecard::FigureCard(card->sheet, timecard::RulesOf(request.settings));
  try {
    host::dos_files::ReplaceFileNamedExactly(
        name, cardfile::EncodeCard(card->employeeName, card->department, figures.card));
  } catch (const host::Failure& failure) {
    return Refuse(name + ": cannot be written: " + Reason(failure, name));
  }
  host::dos_files::WriteConsole(PunchLine(request.kind, *outcome.punched, card->sheet, figures));
  return 0;
}

}  // namespace timeclock
