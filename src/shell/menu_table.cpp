/*
 * Ties each code the menu can reply with to an operation and the conditions it runs under. The
 * main loop looks up the entry, settles the questions about a changed card and uncalculated typing
 * that the entry calls for, opens its window and only then calls the function, under the entry's
 * trap location. The functions therefore ask nothing about dropping the card themselves. Several
 * share `run.keptCard`: New and Load forget the name, while Save and Quit also remove the file.
 * Quit alone answers `kEnd`, which stops the menu loop.
 */
#include "shell/menu_table.h"

#include <array>
#include <memory>

#include "cardfile/card_file.h"
#include "cardfile/recovery_card.h"
#include "config/config_editor.h"
#include "core/locations.h"
#include "export/export_card.h"
#include "host/printer.h"
#include "print/print_sheet.h"
#include "timecard/new_card.h"
#include "timecard/worksheet.h"

namespace shell {

namespace {

using core::PanelWindow;

AfterChoice Input(MenuRun& run, const PanelWindow& worksheet) {
  timecard::WorksheetEntry(run.context, worksheet, run.settings, run.sheet);
  return AfterChoice::kBackToMenu;
}

// The printer object lives for one print only and is released on return, also when a failure
// passes through. The window is ignored because a `kNone` entry is handed an empty one.
AfterChoice Print(MenuRun& run, const PanelWindow&) {
  std::unique_ptr<host::Printer> printer =
      host::FirstParallelPrinter(run.context.clock, run.context.environment);
  print::PrintSheet(run.context, *printer, run.settings, run.sheet);
  return AfterChoice::kBackToMenu;
}

// New and Load come after the question whether to drop the card; a kept
// card dropped that way stays for the next start all the same.
AfterChoice New(MenuRun& run, const PanelWindow& dialog) {
  // Only the name is forgotten. If it stayed, a later Save or Quit would remove the file of a card
  // that is no longer the one in memory.
  run.keptCard.clear();
  timecard::NewCard(run.context, dialog, run.settings, run.sheet);
  return AfterChoice::kBackToMenu;
}

AfterChoice Save(MenuRun& run, const PanelWindow& dialog) {
  cardfile::SaveSheet(run.context, dialog, run.settings, run.sheet);
  // `SaveSheet` hands back no result here, so the changed flag tells whether the card reached a
  // file. While it is still set the kept file stays, as it may be the only copy on disk.
  if (!run.keptCard.empty() && !run.sheet.Is(timecard::kSheetChanged)) {
    cardfile::RemoveRecoveryCard(run.keptCard);
    run.keptCard.clear();
  }
  return AfterChoice::kBackToMenu;
}

AfterChoice Load(MenuRun& run, const PanelWindow& dialog) {
  // Cleared before the dialog, so the loaded card is never taken for the kept one.
  run.keptCard.clear();
  cardfile::LoadSheet(run.context, dialog, run.settings, run.sheet);
  return AfterChoice::kBackToMenu;
}

AfterChoice Configure(MenuRun& run, const PanelWindow& dialog) {
  config::EditSettings(run.context, dialog, run.settings);
  return AfterChoice::kBackToMenu;
}

AfterChoice Export(MenuRun& run, const PanelWindow& dialog) {
  card_export::ExportCard(run.context, dialog, run.settings, run.sheet);
  return AfterChoice::kBackToMenu;
}

AfterChoice Acknowledgement(MenuRun& run, const PanelWindow& dialog) {
  // The reply is discarded: whatever ends the read leads back to the menu, and the caller frees
  // the window.
  run.context.host.ReadKeyboard(dialog.keyboard);
  return AfterChoice::kBackToMenu;
}

// Freeing the program's own window ends the program. A kept card that was
// loaded has been asked about by now; one that was not stays for the next start.
AfterChoice Quit(MenuRun& run, const PanelWindow&) {
  // This has to precede `FreeObject`, which ends the program.
  if (!run.keptCard.empty()) cardfile::RemoveRecoveryCard(run.keptCard);
  run.context.host.FreeObject(run.screens.ownWindow);
  return AfterChoice::kEnd;
}

namespace location = core::location;
using enum MenuWindow;
using enum timecard::FiguresUse;

// A `kDialog` row needs both title and panel, since the main loop passes them on; a `kNone` row
// may leave them null. The location also selects the error trap's recovery: under `kSave` or
// `kExport` an otherwise unhandled failure is reported and the menu returns, where other places
// may end the program.
constexpr std::array kEntries{
    MenuEntry{.code = 1,
              .hotkey = 'I',
              .title = "Input",
              .panel = "worksht",
              .window = kWorksheet,
              .location = location::kInput,
              .dropsCard = false,
              .figures = kCardStays,
              .run = Input},
    MenuEntry{.code = 2,
              .hotkey = 'P',
              .title = nullptr,
              .panel = nullptr,
              .window = kNone,
              .location = location::kPrint,
              .dropsCard = false,
              .figures = kCalculated,
              .run = Print},
    MenuEntry{.code = 3,
              .hotkey = 'N',
              .title = "New",
              .panel = "new",
              .window = kDialog,
              .location = location::kNewCard,
              .dropsCard = true,
              .figures = kCardStays,
              .run = New},
    MenuEntry{.code = 4,
              .hotkey = 'S',
              .title = "Save",
              .panel = "Filename",
              .window = kDialog,
              .location = location::kSave,
              .dropsCard = false,
              .figures = kAsTyped,
              .run = Save},
    MenuEntry{.code = 5,
              .hotkey = 'L',
              .title = "Load",
              .panel = "Filename",
              .window = kDialog,
              .location = location::kLoad,
              .dropsCard = true,
              .figures = kCardStays,
              .run = Load},
    MenuEntry{.code = kQuitCode,
              .hotkey = 'Q',
              .title = nullptr,
              .panel = nullptr,
              .window = kNone,
              .location = location::kMainMenu,
              .dropsCard = true,
              .figures = kCardStays,
              .run = Quit},
    MenuEntry{.code = 7,
              .hotkey = 'C',
              .title = "Configure",
              .panel = "config",
              .window = kDialog,
              .location = location::kConfigEditor,
              .dropsCard = false,
              .figures = kCardStays,
              .run = Configure},
    MenuEntry{.code = 9,
              .hotkey = 'A',
              .title = "Acknowlegement",
              .panel = "ack",
              .window = kDialog,
              .location = location::kMainMenu,
              .dropsCard = false,
              .figures = kCardStays,
              .run = Acknowledgement},
    MenuEntry{.code = 10,
              .hotkey = 'E',
              .title = "Export",
              .panel = "export",
              .window = kDialog,
              .location = location::kExport,
              .dropsCard = false,
              .figures = kCalculated,
              .run = Export},
};

}  // namespace

std::span<const MenuEntry> MenuEntries() { return kEntries; }

// Code 10 matches the last row and returns it, although the Quit row was noted on the way. Code 8
// has no row, so the loop runs out and Quit is returned.
const MenuEntry& MenuEntryFor(int code) {
  const MenuEntry* quit = nullptr;
  for (const MenuEntry& entry : kEntries) {
    if (entry.code == code) return entry;
    if (entry.code == kQuitCode) quit = &entry;
  }
  // Valid only while the table keeps a row with `kQuitCode`; without one, an unknown code would
  // dereference null.
  return *quit;
}

}  // namespace shell
