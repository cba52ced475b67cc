#include "cardfile/recovery_card.h"

#include <optional>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "core/message_window.h"
#include "host/dos_files.h"
#include "host/failure.h"

namespace cardfile {

namespace {

constexpr int kDiscardKey = 'D';
constexpr int kClicked = 0;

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

bool OfferRecoveryCard(core::Context& context, config::Settings& settings, timecard::Sheet& sheet) {
  std::optional<Card> card = ReadRecoveryCard(context.run.configDir);
  if (!card) return false;
  const std::string period = card->sheet.slots[timecard::kPeriodDate];
  // Only the key named for it discards the card; Esc, Q or a stray click
  // must not lose it.
  const int answer = core::ShowMessageLines(
      context,
      {" HourSlate was ended last time with", " a card not saved.",
       " It was kept: the period ending " + period + ".", "", " Press <ENTER> to load it,",
       " <ESC> to leave it for the next start,", " <D> to discard it."},
      kDiscardKey);
  if (answer == kDiscardKey) {
    RemoveRecoveryCard(context.run.configDir);
    return false;
  }
  if (answer != core::kAnsweredEnter && answer != kClicked) return false;
  TakeCard(*card, sheet, settings);
  sheet.MarkReplaced();
  sheet.MarkChanged();
  sheet.MarkKeptTyping();
  return true;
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
