#include "cardfile/recovery_card.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "core/message_window.h"
#include "host/cp437.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/file_stamp.h"
#include "host/running_copies.h"
#include "host/text.h"

namespace cardfile {

namespace {

namespace fs = std::filesystem;

constexpr int kDiscardKey = 'D';
constexpr int kClicked = 0;
constexpr std::string_view kLaterKeptStem = "HrSlat.R";
constexpr std::string_view kLaterTwinStem = "HrSlat.N";
// A twin holds three short lines.
constexpr std::size_t kTwinLimit = 16384;
// Names made from a long real path keep its end and a hash of the whole,
// well inside the file system's 255 bytes.
constexpr std::size_t kLongestDirectoryKey = 160;

// A directory that holds kept cards, and what their names start with there:
// nothing beside the settings; in the state directory, the name made from
// the settings directory's real path.
struct Place {
  std::string directory;  // a DOS name ending in a separator
  std::string prefix;
};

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

// The part of a full name after its directory.
std::string_view BaseName(std::string_view name) {
  const std::size_t separator = name.find_last_of("\\/");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

// HrSlat.Rec's twin is HrSlat.Nam, HrSlat.R02's HrSlat.N02.
std::string TwinOf(const std::string& keptCard) {
  if (keptCard.ends_with(kRecoveryFileName)) {
    return keptCard.substr(0, keptCard.size() - std::string_view(kRecoveryFileName).size()) +
           kRecoveryTwinName;
  }
  const std::size_t stem = keptCard.rfind(kLaterKeptStem);
  return keptCard.substr(0, stem) + std::string(kLaterTwinStem) +
         keptCard.substr(stem + kLaterKeptStem.size());
}

// A file's name as the system names it, for the end's line.
std::string SystemName(const std::string& dosName) {
  try {
    return host::dos_files::ToUnixPath(dosName).string();
  } catch (const host::Failure&) {
    return dosName;
  }
}

// The real path of the settings directory as one file name: every byte but
// letters, digits, '-' and '_' as %XX, so that no two directories share it.
std::string DirectoryKey(const fs::path& configDir) {
  std::error_code ignored;
  const fs::path absolute = fs::absolute(configDir, ignored);
  const std::string real = fs::weakly_canonical(absolute, ignored).string();
  std::string key;
  for (unsigned char c : real) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || host::IsDigit(static_cast<char>(c)) ||
        c == '-' || c == '_') {
      key += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      key += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  if (key.size() > kLongestDirectoryKey) {
    char hash[17];
    const auto written = std::to_chars(hash, hash + sizeof hash, host::HashOfBytes(real), 16);
    key = key.substr(key.size() - kLongestDirectoryKey) + "-" + std::string(hash, written.ptr);
  }
  return key;
}

Place BesideSettings(const fs::path& configDir) { return {configDir.string() + "/", ""}; }

std::optional<Place> InStateDirectory(const host::Environment& environment,
                                      const fs::path& configDir) {
  const std::optional<fs::path> dir = host::KeptCardsDirectory(environment);
  if (!dir) return std::nullopt;
  return Place{dir->string() + "/", DirectoryKey(configDir) + "."};
}

// The kept cards of one place, newest first, as full names.
std::vector<std::string> KeptCardsIn(const Place& place) {
  std::vector<std::pair<int, std::string>> kept;
  try {
    for (const std::string& name : host::dos_files::NamesIn(place.directory)) {
      if (!name.starts_with(place.prefix)) continue;
      if (const int number = KeptNumber(std::string_view(name).substr(place.prefix.size()))) {
        kept.emplace_back(number, place.directory + name);
      }
    }
  } catch (const host::Failure&) {
    // A directory that cannot be listed offers nothing; its cards stay.
  }
  std::ranges::sort(kept, [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> names;
  for (auto& [number, name] : kept) names.push_back(std::move(name));
  return names;
}

// A name no kept card of the place has: after the newest.
std::string NewKeptName(const Place& place) {
  const std::vector<std::string> kept = KeptCardsIn(place);
  const std::string name =
      kept.empty()
          ? kRecoveryFileName
          : LaterKeptName(KeptNumber(BaseName(kept.front()).substr(place.prefix.size())) + 1);
  return place.directory + place.prefix + name;
}

// The twin's three lines: the card file's name as the program held it, the
// same file as an absolute path (the next start may run elsewhere), and its
// stamp when this copy had read or written it.
std::string TwinBytes(const config::Settings& settings) {
  const std::string name(host::TrimBlanks(settings.currentFile));
  const fs::path absolute = fs::absolute(host::dos_files::ToUnixPath(name)).lexically_normal();
  const std::optional<config::CardFileSeen>& seen = settings.currentFileSeen;
  const std::string stamp =
      seen && seen->name == settings.currentFile ? host::StampText(seen->stamp) : "";
  return name + "\r\n" + absolute.string() + "\r\n" + stamp + "\r\n";
}

void RemoveIfThere(const std::string& name) {
  try {
    if (host::dos_files::Exists(name)) host::dos_files::DeleteFile(name);
  } catch (const host::Failure&) {
    // A kept file that cannot be removed is only offered once more.
  }
}

// The twin first: a card without the twin it should have would be saved
// under no name. A card file is named only when the card came from one.
void WriteKeptCard(const std::string& keptCard, const std::string& bytes,
                   const config::Settings& settings) {
  const std::string twin = TwinOf(keptCard);
  if (config::NamesNoFile(settings.currentFile)) {
    RemoveIfThere(twin);
  } else {
    host::dos_files::ReplaceFile(twin, TwinBytes(settings));
  }
  const bool replacing = host::dos_files::Exists(keptCard);
  try {
    host::dos_files::ReplaceFile(keptCard, bytes);
  } catch (const host::Failure&) {
    if (!replacing) RemoveIfThere(twin);
    throw;
  }
}

// Gives the loaded kept card its card file back, as its twin names it: by
// the name it had when that still reaches the file from here, else by its
// absolute path.
void TakeTwin(const std::string& keptCard, config::Settings& settings) {
  std::string bytes;
  try {
    bytes = host::dos_files::ReadFile(TwinOf(keptCard), kTwinLimit);
  } catch (const host::Failure&) {
    return;  // kept with no card file, or by an older copy
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = bytes.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(std::move(line));
  }
  if (lines.size() < 3 || lines[0].empty() || lines[1].empty()) return;
  std::string file = lines[1];
  try {
    std::error_code ignored;
    if (fs::absolute(host::dos_files::ToUnixPath(lines[0]), ignored).lexically_normal() ==
        fs::path(lines[1])) {
      file = lines[0];
    }
  } catch (const host::Failure&) {
    // The absolute path names it all the same.
  }
  settings.currentFile = file;
  if (const std::optional<host::FileStamp> stamp = host::StampFromText(lines[2])) {
    settings.currentFileSeen = config::CardFileSeen{file, *stamp};
  }
}

// The kept card, when it can be read as a card.
std::optional<Card> ReadKeptCard(const std::string& keptCard) {
  try {
    return DecodeCard(host::dos_files::ReadFile(keptCard, kCardFileLimit));
  } catch (const host::Failure&) {
    return std::nullopt;
  }
}

std::string Opening(std::size_t place) {
  return std::string(" HourSlate was ended ") + (place == 0 ? "last time" : "earlier") + " with";
}

// Its place among several kept cards.
std::string Among(std::size_t place, std::size_t count) {
  return " Kept card " + std::to_string(place + 1) + " of " + std::to_string(count) +
         ", newest first";
}

// Answered with Enter, D or anything else; among several kept cards it
// names its place.
int Offer(core::Context& context, const std::string& period, std::size_t place, std::size_t count) {
  const std::string kept = count == 1 ? " It was kept: the period ending " + period + "."
                                      : Among(place, count) + ": the period ending " + period + ".";
  // Only the key named for it discards the card; Esc, Q or a stray click
  // must not lose it.
  return core::ShowMessageLines(
      context,
      {Opening(place), " a card not saved.", kept, "", " Press <ENTER> to load it,",
       " <ESC> to leave it for the next start,", " <D> to discard it."},
      kDiscardKey);
}

// A kept card that cannot be read: said at every start until D removes it.
int OfferDamaged(core::Context& context, const std::string& keptCard, std::size_t place,
                 std::size_t count) {
  const std::string name = host::cp437::ShownFileName(BaseName(keptCard));
  const std::string kept =
      count == 1 ? " It was kept, but it is damaged:" : Among(place, count) + ", is damaged:";
  return core::ShowMessageLines(
      context,
      {Opening(place), " a card not saved.", kept, " " + name + " cannot be read as a card.", "",
       " Press <ESC> to leave it for the next start,", " <D> to remove it."},
      kDiscardKey);
}

// D asks once: Enter discards, Esc goes back to the offer.
bool ConfirmDiscard(core::Context& context, const std::optional<Card>& card) {
  if (!card) {
    return core::AskMessageLines(context, {" Remove the damaged kept card?", "",
                                           " Press <ENTER> to remove it, <ESC> to go back."});
  }
  return core::AskMessageLines(context, {" Discard the kept card of the period ending " +
                                             card->sheet.slots[timecard::kPeriodDate] + "?",
                                         " Its changes are then lost.", "",
                                         " Press <ENTER> to discard it, <ESC> to go back."});
}

}  // namespace

std::vector<std::string> KeptCards(const host::Environment& environment,
                                   const fs::path& configDir) {
  std::vector<std::string> kept = KeptCardsIn(BesideSettings(configDir));
  if (const std::optional<Place> state = InStateDirectory(environment, configDir)) {
    std::ranges::move(KeptCardsIn(*state), std::back_inserter(kept));
  }
  return kept;
}

Keeping KeepCard(const host::Environment& environment, const fs::path& configDir,
                 const config::Settings& settings, const timecard::Sheet& sheet,
                 const std::string& loadedKeptCard) {
  const std::string bytes = EncodeCard(settings.employeeName, settings.department, sheet);
  Keeping keeping;
  const auto refused = [&](const std::string& where, const std::string& why) {
    keeping.why += (keeping.why.empty() ? "" : "; ") + where + ": " + why;
  };
  const auto kept = [&](const std::string& keptCard) {
    try {
      WriteKeptCard(keptCard, bytes, settings);
      keeping.file = SystemName(keptCard);
      return true;
    } catch (const host::Failure& failure) {
      refused(SystemName(keptCard), host::StandardText(failure.code()));
      return false;
    }
  };
  if (!loadedKeptCard.empty() && kept(loadedKeptCard)) return keeping;
  if (kept(NewKeptName(BesideSettings(configDir)))) return keeping;
  try {
    const std::optional<Place> state = InStateDirectory(environment, configDir);
    if (!state) {
      refused("the state directory", "neither XDG_STATE_HOME nor HOME is set");
      return keeping;
    }
    host::MakeKeptCardsDirectory(host::dos_files::ToUnixPath(state->directory));
    kept(NewKeptName(*state));
  } catch (const host::Failure& failure) {
    refused(failure.what(), host::StandardText(failure.code()));
  }
  return keeping;
}

std::string OfferRecoveryCard(core::Context& context, config::Settings& settings,
                              timecard::Sheet& sheet) {
  const std::vector<std::string> kept = KeptCards(context.environment, context.run.configDir);
  for (std::size_t place = 0; place < kept.size(); ++place) {
    const std::string& name = kept[place];
    std::optional<Card> card = ReadKeptCard(name);
    for (;;) {
      const int answer =
          card ? Offer(context, card->sheet.slots[timecard::kPeriodDate], place, kept.size())
               : OfferDamaged(context, name, place, kept.size());
      if (answer == kDiscardKey) {
        if (!ConfirmDiscard(context, card)) continue;
        RemoveRecoveryCard(name);
        break;
      }
      if (!card || (answer != core::kAnsweredEnter && answer != kClicked)) break;
      TakeCard(*card, sheet, settings);
      TakeTwin(name, settings);
      sheet.MarkReplaced();
      sheet.MarkChanged();
      sheet.MarkKeptTyping();
      return name;
    }
  }
  return "";
}

void RemoveRecoveryCard(const std::string& keptCard) {
  RemoveIfThere(keptCard);
  RemoveIfThere(TwinOf(keptCard));
}

}  // namespace cardfile
