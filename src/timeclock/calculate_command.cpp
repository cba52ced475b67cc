/*
 * Recalculates a card file in place. RunCardWrite locks, reads and replaces the file, and the
 * lambda passed to it supplies the change: it swaps the calculated sheet into the card, or returns
 * no card, which leaves the file as it was.
 */
#include "timeclock/calculate_command.h"

#include "host/text.h"
#include "timeclock/card_write.h"

namespace timeclock {

namespace {

// The grand total the card holds, the last cell of its day totals; "empty"
// for a card never calculated.
std::string StoredTotal(const timecard::Sheet& sheet) {
  const std::string& totals = sheet.slots[timecard::kDayTotals];
  // Fourteen fixed-width cells come before the grand total, so it starts kDayCount widths in. A
  // text that ends before that point counts as empty, because substr throws past the end.
  const std::size_t at = static_cast<std::size_t>(timecard::kDayCount) * timecard::kDayTotalWidth;
  const std::string_view total = at >= totals.size()
                                     ? std::string_view()
                                     : host::TrimBlanks(std::string_view(totals).substr(at));
  return total.empty() ? "empty" : std::string(total);
}

}  // namespace

int RunCalculate(const CalculateRequest& request, host::Clock& clock,
                 const host::Environment& environment) {
  // With kMustExist, RunCardWrite refuses before the edit runs when no card could be decoded, so
  // the edit dereferences `card` without a test.
  const CardWrite write{request.cardFile,     request.mailboxName,  request.configDir,
                        CardRead::kMustExist, "nothing calculated", "the card is saved"};
  return RunCardWrite(
      write, clock, environment, [&](std::optional<cardfile::Card> card) -> CardEdit {
        Figured figured = FigureOrRefuse(card->sheet, request.rules);
        if (!figured.figures) return {std::nullopt, figured.refusal + "; nothing saved"};
        // Built before the sheet is replaced below, as StoredTotal would otherwise read the new
        // total.
        const std::string line =
            "card " + CardTotal(*figured.figures) + ", was " + StoredTotal(card->sheet) + "\n";
        card->sheet = std::move(figured.figures->card);
        return {std::move(card), "", line};
      });
}

}  // namespace timeclock
