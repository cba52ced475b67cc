#include "cardfile/recovery_card.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "core/message_window.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/text.h"

namespace cardfile {

namespace {

constexpr int kDiscardKey = 'D';
constexpr int kClicked = 0;
constexpr std::string_view kLaterKeptStem = "HrSlat.R";

// A kept card's place in the order of keeping: 1 for the first name, N for
// HrSlat.RNN; 0 for any other name.
int KeptNumber(std::string_view name) {
  if (name == kRecoveryFileName) return 1;
  if (!name.starts_with(kLaterKeptStem)) return 0;
  const std::string_view digits = name.substr(kLaterKeptStem.size());
  if (digits.size() < 2 || !std::ranges::all_of(digits, host::IsDigit)) return 0;
  int number = 0;
  // A number too big for an int is some other file's name.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc{}) {
    return 0;
  }
  return number >= 2 ? number : 0;
}

std::string LaterKeptName(int number) {
  return std::string(kLaterKeptStem) + (number < 10 ? "0" : "") + std::to_string(number);
}

// The kept card, when it can be read as a card.
std::optional<Card> ReadKeptCard(const std::string& configDir, const std::string& keptCard) {
  try {
    return DecodeCard(host::dos_files::ReadFile(configDir + keptCard, kCardFileLimit));
  } catch (const host::Failure&) {
    return std::nullopt;
  }
}

// Answered with Enter, D or anything else; among several kept cards it
// names its place.
int Offer(core::Context& context, const std::string& period, std::size_t place, std::size_t count) {
  const std::string kept = count == 1 ? " It was kept: the period ending " + period + "."
                                      : " Kept card " + std::to_string(place + 1) + " of " +
                                            std::to_string(count) +
                                            ", newest first: the period ending " + period + ".";
  // Only the key named for it discards the card; Esc, Q or a stray click
  // must not lose it.
  return core::ShowMessageLines(
      context,
      {std::string(" HourSlate was ended ") + (place == 0 ? "last time" : "earlier") + " with",
       " a card not saved.", kept, "", " Press <ENTER> to load it,",
       " <ESC> to leave it for the next start,", " <D> to discard it."},
      kDiscardKey);
}

}  // namespace

std::vector<std::string> KeptCards(const std::string& configDir) {
  std::vector<std::string> kept;
  try {
    for (std::string& name : host::dos_files::NamesIn(configDir)) {
      if (KeptNumber(name) != 0) kept.push_back(std::move(name));
    }
  } catch (const host::Failure&) {
    // A directory that cannot be listed offers nothing; its cards stay.
  }
  std::ranges::sort(kept, [](const std::string& a, const std::string& b) {
    return KeptNumber(a) > KeptNumber(b);
  });
  return kept;
}

void WriteRecoveryCard(const std::string& configDir, const config::Settings& settings,
                       const timecard::Sheet& sheet, const std::string& loadedKeptCard) {
  std::string name = loadedKeptCard;
  if (name.empty()) {
    const std::vector<std::string> kept = KeptCards(configDir);
    name = kept.empty() ? kRecoveryFileName : LaterKeptName(KeptNumber(kept.front()) + 1);
  }
  // At the program's end a kept card whose directory was not flushed is kept
  // all the same: only a power cut before the next start could lose it.
  host::dos_files::ReplaceFile(configDir + name,
                               EncodeCard(settings.employeeName, settings.department, sheet));
}

std::string OfferRecoveryCard(core::Context& context, config::Settings& settings,
                              timecard::Sheet& sheet) {
  // A kept file that is no card is not offered; it is left as it is.
  std::vector<std::pair<std::string, Card>> offered;
  for (const std::string& name : KeptCards(context.run.configDir)) {
    if (std::optional<Card> card = ReadKeptCard(context.run.configDir, name)) {
      offered.emplace_back(name, std::move(*card));
    }
  }
  for (std::size_t place = 0; place < offered.size(); ++place) {
    auto& [name, card] = offered[place];
    const int answer =
        Offer(context, card.sheet.slots[timecard::kPeriodDate], place, offered.size());
    if (answer == kDiscardKey) {
      RemoveRecoveryCard(context.run.configDir, name);
      continue;
    }
    if (answer != core::kAnsweredEnter && answer != kClicked) continue;
    TakeCard(card, sheet, settings);
    sheet.MarkReplaced();
    sheet.MarkChanged();
    sheet.MarkKeptTyping();
    return name;
  }
  return "";
}

void RemoveRecoveryCard(const std::string& configDir, const std::string& keptCard) {
  try {
    if (host::dos_files::Exists(configDir + keptCard)) {
      host::dos_files::DeleteFile(configDir + keptCard);
    }
  } catch (const host::Failure&) {
    // A kept card that cannot be removed is only offered once more.
  }
}

}  // namespace cardfile
