#include "cardfile/card_file.h"

#include <optional>
#include <utility>

#include "cardfile/card_layout.h"
#include "core/locations.h"
#include "core/message_window.h"
#include "host/dos_files.h"

namespace cardfile {

namespace {

constexpr int kNameField = 1;

// Asks for the card file's name and makes it the current file; false when the
// user left it empty.
bool AskForName(host::Host& host, const core::PanelWindow& panel, std::string& currentFile) {
  host.ClearField(panel.window, kNameField);
  host.SetCurrentField(panel.window, kNameField);
  host.RedrawWindow(panel.window);
  currentFile = CardFileName(host.ReadKeyboard(panel.keyboard));
  return !currentFile.empty();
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
  if (!AskForName(context.host, panel, settings.currentFile)) return;
  const std::string bytes = EncodeCard(settings.employeeName, settings.department, sheet);
  // The file is replaced whole or not at all; a failure is reported and the
  // card stays in memory for another try.
  core::Guarded(context.trap, core::location::kSaveWrite, [&] {
    host::dos_files::ReplaceFile(settings.currentFile, bytes);
    sheet.MarkSaved();
  });
}

void LoadSheet(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
               timecard::Sheet& sheet) {
  context.run.errorContext = "Load";
  for (;;) {
    context.run.recoveryNote = core::RecoveryNote::kNone;
    if (!AskForName(context.host, panel, settings.currentFile)) return;
    std::string bytes;
    core::Guarded(context.trap, core::location::kLoadOpen,
                  [&] { bytes = host::dos_files::ReadFile(settings.currentFile, kCardFileLimit); });
    if (context.run.recoveryNote == core::RecoveryNote::kCardFileNotOpened) continue;
    // The whole file is checked before anything in memory changes.
    std::optional<Card> card = DecodeCard(bytes);
    if (!card) {
      RefuseDamagedFile(context, settings.currentFile);
      continue;
    }
    TakeCard(*card, sheet, settings);
    sheet.MarkReplaced();
    return;
  }
}

}  // namespace cardfile
