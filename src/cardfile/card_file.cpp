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
#include "core/locations.h"
#include "core/message_window.h"
#include "host/cp437.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/text.h"
#include "timecard/empty_card.h"

namespace cardfile {

namespace {

constexpr int kNameField = 1;
// The card files of the current directory to pick from, newest first, in
// panels that have these fields.
constexpr int kFirstListField = 2;
constexpr int kLastListField = 9;

// Fills the list fields and returns the names they stand for, in field
// order: a pick opens the file by its own name, whatever the screen shows.
std::vector<std::string> ShowCardFiles(host::Host& host, host::HostHandle window) {
  std::vector<std::string> listed = host::dos_files::CardFilesNewestFirst();
  const std::size_t places = kLastListField - kFirstListField + 1;
  if (listed.size() > places) listed.resize(places);
  for (int field = kFirstListField; field <= kLastListField; ++field) {
    host.ClearField(window, field);
    const std::size_t place = static_cast<std::size_t>(field - kFirstListField);
    if (place < listed.size()) {
      host.WriteField(window, field, host::cp437::ShownFileName(listed[place]));
    }
  }
  return listed;
}

// The listed name a reply picks: a list field's code. The text of the name
// field is a typed name whatever its first byte.
std::optional<std::string> Picked(host::Host& host, host::HostHandle window,
                                  const std::vector<std::string>& listed,
                                  const std::string& reply) {
  if (reply.size() != 1 || reply == host.ReadField(window, kNameField)) return std::nullopt;
  const int code = static_cast<unsigned char>(reply[0]);
  if (code < kFirstListField || code > kLastListField) return std::nullopt;
  const std::size_t place = static_cast<std::size_t>(code - kFirstListField);
  return place < listed.size() ? listed[place] : "";
}

// Asks for the card file's name, typed into the name field (which starts
// with `shown`) or picked from the list; "" when the user left it empty.
std::string AskForName(host::Host& host, const core::PanelWindow& panel, const std::string& shown) {
  const std::vector<std::string> listed = ShowCardFiles(host, panel.window);
  host.ClearField(panel.window, kNameField);
  if (!shown.empty()) host.WriteField(panel.window, kNameField, shown);
  host.SetCurrentField(panel.window, kNameField);
  host.RedrawWindow(panel.window);
  for (;;) {
    const std::string reply = host.ReadKeyboard(panel.keyboard);
    std::optional<std::string> picked = Picked(host, panel.window, listed, reply);
    if (!picked) return CardFileName(reply);
    // An empty place of the list picks nothing.
    if (!picked->empty()) return *picked;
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
  // letter); left as offered, it stands for the file itself.
  std::string standsFor = currentFile;
  std::string shown = host::cp437::ShownFileName(standsFor);
  for (;;) {
    std::string typed = AskForName(context.host, panel, shown);
    if (typed.empty()) {
      TellNothingSaved(context);
      return;
    }
    if (typed == shown) typed = standsFor;
    // The settings or a kept card saved over would load as garbage.
    if (LandsOnProgramFile(host::dos_files::ToUnixPath(typed))) {
      core::ShowMessageLines(context, {" Save never replaces one of HourSlate's own files:",
                                       " " + typed, "", " Press <ESC> or click to continue."});
      standsFor = typed;
      shown = host::cp437::ShownFileName(typed);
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
    if (!MayReplace(context, typed, name, currentFile, sheet)) {
      standsFor = typed;
      shown = host::cp437::ShownFileName(typed);
      continue;
    }
    const std::string bytes = EncodeCard(settings.employeeName, settings.department, sheet);
    // The file is replaced whole or not at all; only a written file becomes
    // the current one.
    if (core::Guarded(context.trap, core::location::kSaveWrite, [&] {
          host::dos_files::ReplaceFile(name, bytes);
        }) == core::StepOutcome::kDone) {
      settings.currentFile = name;
      sheet.MarkSaved();
    }
    return;
  }
}

void LoadSheet(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
               timecard::Sheet& sheet) {
  context.run.errorContext = "Load";
  for (;;) {
    context.run.recoveryNote = core::RecoveryNote::kNone;
    const std::string name = AskForName(context.host, panel, "");
    if (name.empty()) return;
    std::string bytes;
    core::Guarded(context.trap, core::location::kLoadOpen,
                  [&] { bytes = host::dos_files::ReadFile(name, kCardFileLimit); });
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
    return;
  }
}

}  // namespace cardfile
