#include "timeclock/card_write.h"

#include "cardfile/written_file.h"
#include "core/time_arithmetic.h"
#include "host/card_lock.h"
#include "host/dos_files.h"
#include "timecard/overfull_day.h"
#include "timeclock/command_failure.h"
#include "timeclock/copy_locks.h"

namespace timeclock {

int RunCardWrite(const CardWrite& write, host::Clock& clock, const host::Environment& environment,
                 const CardEditor& edit) {
  const std::string& name = write.cardFile;
  if (cardfile::LandsOnProgramFile(name)) {
    return Refuse(name + ": is one of the program's own files, which no card replaces; " +
                  write.nothingDone);
  }
  // Held from before the card is read until it is saved, so that no command
  // on the card, from whatever session, writes over another's change.
  host::CardLock lock;
  if (const std::optional<host::CardLock::Refusal> refused = lock.Take(name, clock)) {
    return Refuse(refused->line + "; " + write.nothingDone);
  }
  std::optional<cardfile::Card> read;
  if (write.read == CardRead::kMustExist ||
      (write.read == CardRead::kIfThere && host::dos_files::IdentityNamedExactly(name))) {
    std::string bytes;
    try {
      bytes = host::dos_files::ReadFileNamedExactly(name, cardfile::kCardFileLimit);
    } catch (const host::Failure& failure) {
      return Refuse(CardNotRead(failure, name));
    }
    read = cardfile::DecodeCard(bytes);
    if (!read) return Refuse(name + ": not a valid card file");
  }
  const CardEdit edited = edit(std::move(read));
  if (!edited.card) return Refuse(name + ": " + edited.refusal);
  // Looked at just before the card is replaced; the line says what to type
  // into the copy that runs instead.
  if (const std::optional<std::string> running =
          CopyThatMayHoldTheCard(environment, write.mailboxName, name, write.configDir)) {
    return Refuse(
        *running + "; " + write.nothingDone +
        (edited.toType.empty() ? "" : ": type " + edited.toType + " in the running copy"));
  }
  const cardfile::Card& card = *edited.card;
  host::dos_files::Replaced replaced;
  try {
    replaced = host::dos_files::ReplaceFileNamedExactly(
        name, cardfile::EncodeCard(card.employeeName, card.department, card.sheet));
  } catch (const host::Failure& failure) {
    return Refuse(name + ": cannot be written: " + Reason(failure, name));
  }
  if (!edited.notes.empty()) host::dos_files::WriteStandardError(edited.notes);
  // In place, the card is saved whatever failed after: one line says all
  // that did not go well.
  const std::string saved = name + ": " + write.saved;
  const std::string undone = LeftUndone(replaced);
  const int written =
      WriteOutput(edited.line, undone.empty() ? saved : saved + "; " + undone, "its line");
  if (written != 0) return written;
  if (!undone.empty()) return DoneBut(saved, undone);
  return edited.status;
}

Figured FigureOrRefuse(const timecard::Sheet& sheet, const timecard::OvertimeRules& rules) {
  timecard::CardFigures figures = timecard::FigureCard(sheet, rules);
  if (const int overfull = timecard::OverfullDay(figures)) {
    return {std::nullopt,
            "the card is not calculated: " + timecard::OverfullDayText(sheet, overfull)};
  }
  return {std::move(figures), ""};
}

std::string CardTotal(const timecard::CardFigures& figures) {
  int total = 0;
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    total += figures.days[static_cast<std::size_t>(d)].Total();
  }
  return core::MinutesToClock(total);
}

}  // namespace timeclock
