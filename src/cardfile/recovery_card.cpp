#include "cardfile/recovery_card.h"

#include <optional>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "core/message_window.h"
#include "host/dos_files.h"
#include "host/failure.h"

namespace cardfile {

namespace {

std::string RecoveryPath(const std::string& configDir) { return configDir + kRecoveryFileName; }

// The kept card, when one is there and can be read as a card.
std::optional<Card> ReadRecoveryCard(const std::string& configDir) {
  try {
    if (!host::dos_files::Exists(RecoveryPath(configDir))) return std::nullopt;
    return DecodeCard(host::dos_files::ReadFile(RecoveryPath(configDir), kCardFileLimit));
  } catch (const host::Failure&) {
    return std::nullopt;
  }
}

}  // namespace

void WriteRecoveryCard(const std::string& configDir, const config::Settings& settings,
                       const timecard::Sheet& sheet) {
  host::dos_files::ReplaceFile(RecoveryPath(configDir),
                               EncodeCard(settings.employeeName, settings.department, sheet));
}

void OfferRecoveryCard(core::Context& context, config::Settings& settings, timecard::Sheet& sheet) {
  std::optional<Card> card = ReadRecoveryCard(context.run.configDir);
  if (!card) return;
  const std::string period = card->sheet.slots[timecard::kPeriodDate];
  // Only Esc discards it: a stray click must not lose the card.
  if (core::ShowMessageLines(context, {" HourSlate was ended last time with", " a card not saved.",
                                       " It was kept: the period ending " + period + ".", "",
                                       " Press <ENTER> to load it,", " <ESC> to discard it."}) ==
      core::kAnsweredEscape) {
    RemoveRecoveryCard(context.run.configDir);
    return;
  }
  TakeCard(*card, sheet, settings);
  sheet.MarkReplaced();
  sheet.MarkChanged();
}

void RemoveRecoveryCard(const std::string& configDir) {
  try {
    if (host::dos_files::Exists(RecoveryPath(configDir))) {
      host::dos_files::DeleteFile(RecoveryPath(configDir));
    }
  } catch (const host::Failure&) {
    // A kept card that cannot be removed is only offered once more.
  }
}

}  // namespace cardfile
