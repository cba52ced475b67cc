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

AfterChoice Print(MenuRun& run, const PanelWindow&) {
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(run.context.clock);
  print::PrintSheet(run.context, *printer, run.settings, run.sheet);
  return AfterChoice::kBackToMenu;
}

// New and Load come after the question whether to drop the card; a kept
// card dropped that way stays for the next start all the same.
AfterChoice New(MenuRun& run, const PanelWindow& dialog) {
  run.keptCard.clear();
  timecard::NewCard(run.context, dialog, run.settings, run.sheet);
  return AfterChoice::kBackToMenu;
}

AfterChoice Save(MenuRun& run, const PanelWindow& dialog) {
  cardfile::SaveSheet(run.context, dialog, run.settings, run.sheet);
  if (!run.keptCard.empty() && !run.sheet.Is(timecard::kSheetChanged)) {
    cardfile::RemoveRecoveryCard(run.keptCard);
    run.keptCard.clear();
  }
  return AfterChoice::kBackToMenu;
}

AfterChoice Load(MenuRun& run, const PanelWindow& dialog) {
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
  run.context.host.ReadKeyboard(dialog.keyboard);
  return AfterChoice::kBackToMenu;
}

// Freeing the program's own window ends the program. A kept card that was
// loaded has been asked about by now; one that was not stays for the next start.
AfterChoice Quit(MenuRun& run, const PanelWindow&) {
  if (!run.keptCard.empty()) cardfile::RemoveRecoveryCard(run.keptCard);
  run.context.host.FreeObject(run.screens.ownWindow);
  return AfterChoice::kEnd;
}

namespace location = core::location;
using enum MenuWindow;
using enum timecard::FiguresUse;

constexpr std::array kEntries{
    MenuEntry{1, 'I', "Input", "worksht", kWorksheet, location::kInput, false, kCardStays, Input},
    MenuEntry{2, 'P', nullptr, nullptr, kNone, location::kPrint, false, kCalculated, Print},
    MenuEntry{3, 'N', "New", "new", kDialog, location::kNewCard, true, kCardStays, New},
    MenuEntry{4, 'S', "Save", "Filename", kDialog, location::kSave, false, kAsTyped, Save},
    MenuEntry{5, 'L', "Load", "Filename", kDialog, location::kLoad, true, kCardStays, Load},
    MenuEntry{kQuitCode, 'Q', nullptr, nullptr, kNone, location::kMainMenu, true, kCardStays, Quit},
    MenuEntry{7, 'C', "Configure", "config", kDialog, location::kConfigEditor, false, kCardStays,
              Configure},
    MenuEntry{9, 'A', "Acknowlegement", "ack", kDialog, location::kMainMenu, false, kCardStays,
              Acknowledgement},
    MenuEntry{10, 'E', "Export", "export", kDialog, location::kExport, false, kCalculated, Export},
};

}  // namespace

std::span<const MenuEntry> MenuEntries() { return kEntries; }

const MenuEntry& MenuEntryFor(int code) {
  const MenuEntry* quit = nullptr;
  for (const MenuEntry& entry : kEntries) {
    if (entry.code == code) return entry;
    if (entry.code == kQuitCode) quit = &entry;
  }
  return *quit;
}

}  // namespace shell
