#include "cardfile/card_file.h"

#include <optional>
#include <utility>

#include "cardfile/card_layout.h"
#include "config/settings.h"
#include "host/dos_files.h"
#include "shell/error_trap.h"
#include "shell/locations.h"
#include "shell/message_window.h"
#include "shell/program_wide.h"

namespace cardfile {

namespace {

constexpr int kNameField = 1;

// Asks for the card file's name and makes it the current file; false when the
// user left it empty.
bool AskForName(host::Host& host, host::HostHandle window, host::HostHandle keyboard,
                std::string& currentFile) {
  host.ClearField(window, kNameField);
  host.SetCurrentField(window, kNameField);
  host.RedrawWindow(window);
  currentFile = CardFileName(host.ReadKeyboard(keyboard));
  return !currentFile.empty();
}

// A file that opens but holds no card leaves the card in memory alone.
void RefuseDamagedFile(host::Host& host, const std::string& fileName) {
  shell::ShowMessageLines(
      host, {" Not a valid card file:", " " + fileName, "", " Press <ESC> or click to continue."});
}

void TakeCard(Card& card, timecard::Sheet& sheet, std::string& employeeName,
              std::string& department) {
  // The printout's lines have room for the fields' widths only.
  employeeName = card.employeeName.substr(0, config::kNameWidth);
  department = card.department.substr(0, config::kDepartmentWidth);
  for (int slot = kFirstStoredSlot; slot <= kLastStoredSlot; ++slot) {
    sheet.slots[slot] = std::move(card.sheet.slots[slot]);
  }
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    sheet.manualRegular[day] = card.sheet.manualRegular[day];
  }
}

}  // namespace

void SaveSheet(host::Host& host, std::string& currentFile, timecard::Sheet& sheet,
               std::string& employeeName, std::string& department, host::HostHandle window,
               host::HostHandle keyboard) {
  shell::ErrorContext = "Save";
  if (!AskForName(host, window, keyboard, currentFile)) return;
  const std::string bytes = EncodeCard(employeeName, department, sheet);
  // The file is replaced whole or not at all; a failure is reported and the
  // card stays in memory for another try.
  shell::Guarded(host, shell::location::kSaveWrite,
                 [&] { host::dos_files::ReplaceFile(currentFile, bytes); });
}

void LoadSheet(host::Host& host, std::string& currentFile, timecard::Sheet& sheet,
               std::string& employeeName, std::string& department, host::HostHandle window,
               host::HostHandle keyboard, std::int16_t& flags) {
  shell::ErrorContext = "Load";
  for (;;) {
    shell::RecoveryNote.clear();
    if (!AskForName(host, window, keyboard, currentFile)) return;
    std::string bytes;
    shell::Guarded(host, shell::location::kLoadOpen,
                   [&] { bytes = host::dos_files::ReadFile(currentFile, kCardFileLimit); });
    if (shell::RecoveryNote == "Load") continue;
    // The whole file is checked before anything in memory changes.
    std::optional<Card> card = DecodeCard(bytes);
    if (!card) {
      RefuseDamagedFile(host, currentFile);
      continue;
    }
    TakeCard(*card, sheet, employeeName, department);
    flags = static_cast<std::int16_t>((flags | config::kSheetReplaced) & ~config::kSheetEmpty);
    return;
  }
}

}  // namespace cardfile
