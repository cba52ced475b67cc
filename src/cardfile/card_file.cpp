#include "cardfile/card_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cardfile/card_layout.h"
#include "cardfile/written_file.h"
#include "config/name_cut.h"
#include "core/card_date.h"
#include "core/file_name_field.h"
#include "core/left_undone.h"
#include "core/locations.h"
#include "core/message_window.h"
#include "host/card_lock.h"
#include "host/cp437.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/text.h"
#include "timecard/empty_card.h"

namespace cardfile {

namespace {

constexpr int kNameField = 1;

// Asks for the card file's name, typed into the name field or picked from
// the list; "" when the user left it empty. The field starts with `offered`
// as the screen shows it (cut with a mark when the field is narrower), and
// left as it was it stands for `offered` whole. Edited at its cut end, that
// text is only the name's beginning, so it is refused rather than taken for
// a name.
std::string AskForName(core::Context& context, const core::PanelWindow& panel,
                       const std::string& offered) {
  host::Host& host = context.host;
  const std::vector<std::string> listed =
      core::ShowFileList(host, panel.window, host::dos_files::CardFilesNewestFirst());
  for (;;) {
    const std::string shown = core::ShowFileName(host, panel.window, kNameField, offered);
    const bool cut = shown != host::cp437::ShownFileName(offered);
    host.SetCurrentField(panel.window, kNameField);
    host.RedrawWindow(panel.window);
    const core::FileReply reply = core::ReadFileReply(host, panel, kNameField, listed);
    if (reply.picked) return reply.text;
    const std::string_view typed = host::TrimBlanks(reply.text);
    if (!offered.empty() && typed == host::TrimBlanks(shown)) return offered;
    if (!cut || !typed.starts_with(std::string_view(shown).substr(0, shown.size() - 1))) {
      return CardFileName(reply.text);
    }
    core::ShowMessageLines(context,
                           {" The field shows only the first " + std::to_string(shown.size() - 1) +
                                " characters of this name.",
                            " Leave it as offered to use the whole name, or type a name",
                            " of at most " + std::to_string(shown.size()) + " characters.", "",
                            " Press <ESC> or click to continue."});
  }
}

// The current card file, for Save to offer; "" when there is none.
std::string CurrentCardFile(const config::Settings& settings) {
  if (config::NamesNoFile(settings.currentFile)) return "";
  return std::string(host::TrimBlanks(settings.currentFile));
}

bool AsksToReplace(core::Context& context, const std::string& what, const std::string& name) {
  return core::AskMessageLines(context, {what, " " + name, "", " Press <ENTER> to replace it,",
                                         " <ESC> to type another name."});
}

// The card file of the card in memory is written over without a question
// while it still holds this card's period; another file, or a file whose
// name differs from the typed one in case only, when the user says so.
bool MayReplace(core::Context& context, const std::string& typed, const std::string& name,
                const std::string& currentFile, const timecard::Sheet& sheet) {
  if (!host::dos_files::Exists(name)) return true;
  if (name != typed) {
    return AsksToReplace(context, " A file of that name in other letters is there:", name);
  }
  if (!host::dos_files::SameFile(name, currentFile)) {
    return AsksToReplace(context, " A file of that name is already there:", name);
  }
  std::optional<Card> stored;
  try {
    stored = DecodeCard(host::dos_files::ReadFile(name, kCardFileLimit));
  } catch (const host::Failure&) {
    // Unreadable: asked about below, and the write reports what is wrong.
  }
  if (!stored) return AsksToReplace(context, " The file holds no card that can be read:", name);
  if (stored->sheet.slots[timecard::kPeriodDate] != sheet.slots[timecard::kPeriodDate]) {
    return AsksToReplace(context,
                         " The file holds the card of the period ending " +
                             stored->sheet.slots[timecard::kPeriodDate] + ":",
                         name);
  }
  return true;
}

// The card file of the card in memory changed on disk since this copy
// loaded or saved it (a punch from the command line, another program, an
// editor): replacing it loses what was written there, so only when the user
// says so. Nothing when it did not change: then the usual questions are
// asked.
std::optional<bool> MayReplaceChangedFile(core::Context& context, const std::string& name,
                                          const std::string& currentFile,
                                          const config::Settings& settings) {
  const std::optional<config::CardFileSeen>& seen = settings.currentFileSeen;
  if (!seen || seen->name != settings.currentFile ||
      !host::dos_files::SameFile(name, currentFile) ||
      !host::dos_files::ChangedSince(name, seen->stamp)) {
    return std::nullopt;
  }
  return core::AskMessageLines(context, {" " + host::cp437::ShownFileName(name) +
                                             " was changed by another program since you loaded it.",
                                         " Press <ENTER> to replace it, <ESC> to go back."});
}

// What the file is now, to tell later whether a writer came between; nothing
// for a file that cannot be read (nothing of it can be lost).
std::optional<host::FileStamp> StampOf(const std::string& name) {
  host::FileStamp stamp;
  try {
    host::dos_files::ReadFile(name, kCardFileLimit, stamp);
  } catch (const host::Failure&) {
    return std::nullopt;
  }
  return stamp;
}

// Leaving the name empty saves nothing, and says so.
void TellNothingSaved(core::Context& context) {
  core::ShowMessageLines(context,
                         {" Nothing was saved.", "", " Press <ESC> or click to continue."});
}

// A file that opens but holds no card leaves the card in memory alone.
void RefuseDamagedFile(core::Context& context, const std::string& fileName) {
  core::ShowMessageLines(context, {" Not a valid card file:", " " + fileName, "",
                                   " Press <ESC> or click to continue."});
}

// A card of the DOS version made after 1999 names its period by a date that
// was a Friday in the 1900s: it is taken as it stands, and the user told why
// its weekdays look wrong.
void TellWhenNoFriday(core::Context& context, const timecard::Sheet& sheet) {
  const std::string_view periodDate = host::TrimBlanks(sheet.slots[timecard::kPeriodDate]);
  const std::optional<core::CalendarDate> friday = core::ReadCardDate(periodDate);
  if (!friday || core::IsFriday(*friday)) return;
  core::ShowMessageLines(
      context, {" This card names its period by " + std::string(periodDate) + ", which is a",
                " " + core::WeekdayOf(*friday) + ", not a Friday: the DOS version counted",
                " the years from 2000 on as years of the 1900s.",
                " The card is loaded as it stands. Its days keep their",
                " places from Sunday; exports and the report give each", " date its own weekday.",
                "", " Press <ESC> or click to continue."});
}

}  // namespace

void TakeCard(Card& card, timecard::Sheet& sheet, config::Settings& settings) {
  // The printout's lines have room for the fields' widths only.
  settings.employeeName = card.employeeName.substr(0, config::kNameWidth);
  settings.department = card.department.substr(0, config::kDepartmentWidth);
  for (int slot = kFirstStoredSlot; slot <= kLastStoredSlot; ++slot) {
    sheet.slots[slot] = std::move(card.sheet.slots[slot]);
  }
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    sheet.manualRegular[day] = card.sheet.manualRegular[day];
  }
}

void SaveSheet(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
               timecard::Sheet& sheet) {
  context.run.errorContext = "Save";
  if (timecard::RefuseEmptyCard(context, sheet)) return;
  const std::string currentFile = CurrentCardFile(settings);
  // The field shows the name as written (a stand-in where the screen lacks a
  // letter, a mark where it is cut); left as offered, it stands for the file
  // itself.
  std::string offered = currentFile;
  for (;;) {
    const std::string typed = AskForName(context, panel, offered);
    if (typed.empty()) {
      TellNothingSaved(context);
      return;
    }
    // The settings or a kept card saved over would load as garbage.
    if (LandsOnProgramFile(host::dos_files::ToUnixPath(typed))) {
      core::ShowMessageLines(context, {" Save never replaces one of HourSlate's own files:",
                                       " " + typed, "", " Press <ESC> or click to continue."});
      offered = typed;
      continue;
    }
    // A failure is reported and the card stays in memory for another try; a
    // name that cannot take the card is refused before the user is asked.
    if (core::Guarded(context.trap, core::location::kSaveWrite, [&] {
          host::dos_files::CheckReplaceable(typed);
        }) != core::StepOutcome::kDone) {
      return;
    }
    // The name as a file has it: the typed one, or another spelling of it.
    const std::string name = host::dos_files::ExistingSpelling(typed);
    const std::optional<host::FileStamp> asked = StampOf(name);
    const std::optional<bool> replaceChanged =
        MayReplaceChangedFile(context, name, currentFile, settings);
    if (replaceChanged == false) return;
    if (!replaceChanged && !MayReplace(context, typed, name, currentFile, sheet)) {
      offered = typed;
      continue;
    }
    // A punch of the card takes turns with the save; what one wrote while
    // the questions stood is asked about again, never written over unseen.
    // Where no lock file can be made, no punch can run either.
    host::CardLock lock;
    if (const std::optional<host::CardLock::Refusal> busy =
            lock.Take(host::dos_files::ToUnixPath(name), context.clock);
        busy && !busy->noLockFile) {
      core::ShowMessageLines(
          context,
          {" The card was not saved: a punch of", " " + host::cp437::ShownFileName(name),
           " holds its lock. Save again in a moment.", "", " Press <ESC> or click to continue."});
      return;
    }
    if (asked && host::dos_files::ChangedSince(name, *asked)) {
      offered = typed;
      continue;
    }
    const std::string bytes = EncodeCard(settings.employeeName, settings.department, sheet);
    // The file is replaced whole or not at all; only a written file becomes
    // the current one, and once it is in place the card is saved, whatever
    // failed after.
    host::dos_files::Replaced replaced;
    if (core::Guarded(context.trap, core::location::kSaveWrite, [&] {
          replaced = host::dos_files::ReplaceFile(name, bytes);
        }) == core::StepOutcome::kDone) {
      settings.currentFile = name;
      settings.currentFileSeen = config::CardFileSeen{name, replaced.stamp};
      sheet.MarkSaved();
      core::TellLeftUndone(context, {" The card is saved to", " " + name}, replaced);
    }
    return;
  }
}

void LoadSheet(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
               timecard::Sheet& sheet) {
  context.run.errorContext = "Load";
  for (;;) {
    context.run.recoveryNote = core::RecoveryNote::kNone;
    const std::string name = AskForName(context, panel, "");
    if (name.empty()) return;
    std::string bytes;
    host::FileStamp stamp;
    core::Guarded(context.trap, core::location::kLoadOpen,
                  [&] { bytes = host::dos_files::ReadFile(name, kCardFileLimit, stamp); });
    if (context.run.recoveryNote == core::RecoveryNote::kCardFileNotOpened) continue;
    // The whole file is checked before anything in memory changes.
    std::optional<Card> card = DecodeCard(bytes);
    if (!card) {
      RefuseDamagedFile(context, name);
      continue;
    }
    // A hand-edited card file may hold a longer name than the card keeps.
    config::TellWhenNameIsCut(context, card->employeeName);
    TakeCard(*card, sheet, settings);
    sheet.MarkReplaced();
    settings.currentFile = name;
    settings.currentFileSeen = config::CardFileSeen{name, stamp};
    TellWhenNoFriday(context, sheet);
    return;
  }
}

std::optional<std::string> NotACardFile(const host::Failure& failure) {
  const auto* notAFile = dynamic_cast<const host::NotAFile*>(&failure);
  if (notAFile == nullptr) return std::nullopt;
  return "That is not a card file: it is " + notAFile->kind();
}

}  // namespace cardfile
