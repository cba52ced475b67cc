#include "timeclock/punch_command.h"

#include <optional>

#include "cardfile/card_layout.h"
#include "core/time_arithmetic.h"
#include "host/card_lock.h"
#include "host/dos_files.h"
#include "timecard/card_figures.h"
#include "timecard/day_name.h"
#include "timecard/overfull_day.h"
#include "timeclock/command_failure.h"
#include "timeclock/copy_locks.h"

namespace timeclock {

namespace {

// "In 08:03 on Mo 14-Dec-26 (was 08:00); day 07:57, card 79:57", and on a day
// whose regular hours are typed by hand a word that the punch changed none of
// its figures.
std::string PunchLine(PunchKind kind, const Punched& punched, const timecard::Sheet& card,
                      const timecard::CardFigures& figures) {
  int cardTotal = 0;
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    cardTotal += figures.days[static_cast<std::size_t>(d)].Total();
  }
  const bool typed = card.manualRegular[static_cast<std::size_t>(punched.day)];
  return PunchLabel(kind) + " " + punched.now + " on " +
         timeclock::ShortDayName(card, punched.day) + " (was " +
         (punched.was.empty() ? "empty" : punched.was) + "); day " +
         core::MinutesToClock(figures.days[static_cast<std::size_t>(punched.day)].Total()) +
         (typed ? " as typed by hand (its figures stay as typed)" : "") + ", card " +
         core::MinutesToClock(cardTotal) + "\n";
}

}  // namespace

int RunPunch(const PunchRequest& request, host::Clock& clock,
             const host::Environment& environment) {
  const std::string& name = request.cardFile;
  // Held from before the card is read until it is saved, so that no punch of
  // the card, from whatever session, writes over another.
  host::CardLock lock;
  if (const std::optional<host::CardLock::Refusal> refused = lock.Take(name, clock)) {
    return Refuse(refused->line + "; nothing punched");
  }
  std::string bytes;
  try {
    bytes = host::dos_files::ReadFileNamedExactly(name, cardfile::kCardFileLimit);
  } catch (const host::Failure& failure) {
    return Refuse(CardNotRead(failure, name));
  }
  std::optional<cardfile::Card> card = cardfile::DecodeCard(bytes);
  if (!card) return Refuse(name + ": not a valid card file");
  const PunchOutcome outcome =
      PunchCard(card->sheet, request.kind, clock.Now(), request.settings.defaultOut);
  if (!outcome.punched) return Refuse(name + ": " + outcome.refusal);
  const timecard::CardFigures figures =
      timecard::FigureCard(card->sheet, timecard::RulesOf(request.settings));
  if (const int overfull = timecard::OverfullDay(figures)) {
    const Punched& punched = *outcome.punched;
    return Refuse(
        name + ": the card is not calculated: " + timecard::OverfullDayText(card->sheet, overfull) +
        "; nothing punched (" + PunchLabel(request.kind) + " " + punched.now + " into " +
        timecard::DayName(card->sheet, punched.day) + ")");
  }
  // Looked at just before the card is replaced; the line gives the punch so
  // that it can be typed into the copy that runs.
  if (const std::optional<std::string> running =
          CopyThatMayHoldTheCard(environment, request.mailboxName, name, request.configDir)) {
    return Refuse(*running + "; nothing punched: type " + PunchLabel(request.kind) + " " +
                  outcome.punched->now + " into " +
                  timecard::DayName(card->sheet, outcome.punched->day) + " in the running copy");
  }
  host::dos_files::Replaced replaced;
  try {
    replaced = host::dos_files::ReplaceFileNamedExactly(
        name, cardfile::EncodeCard(card->employeeName, card->department, figures.card));
  } catch (const host::Failure& failure) {
    return Refuse(name + ": cannot be written: " + Reason(failure, name));
  }
  // In place, the punch is saved whatever failed after: one line says all
  // that did not go well.
  const std::string saved = name + ": the punch is saved";
  const std::string undone = LeftUndone(replaced);
  const int written = WriteOutput(PunchLine(request.kind, *outcome.punched, card->sheet, figures),
                                  undone.empty() ? saved : saved + "; " + undone, "its line");
  if (written != 0 || undone.empty()) return written;
  return DoneBut(saved, undone);
}

}  // namespace timeclock
