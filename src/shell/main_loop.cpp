#include "shell/main_loop.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <string>

#include "cardfile/card_file.h"
#include "cardfile/recovery_card.h"
#include "config/config_editor.h"
#include "config/settings.h"
#include "core/locations.h"
#include "core/message_window.h"
#include "core/version.h"
#include "export/export_card.h"
#include "host/failure.h"
#include "host/printer.h"
#include "print/print_sheet.h"
#include "shell/menu_choice.h"
#include "timecard/new_card.h"
#include "timecard/sheet.h"
#include "timecard/worksheet.h"

namespace shell {

namespace {

constexpr std::chrono::milliseconds kStartPanelTime{2000};
struct Screens {
  host::HostHandle panel = 0;
  host::HostHandle ownWindow = 0;
  host::HostHandle menuWindow = 0;
  host::HostHandle menuKeyboard = 0;
  core::PanelWindow worksheet;
  bool menuShownBefore = false;
  bool worksheetShownBefore = false;
};

// Shows the menu with the current card file and returns the user's choice.
int ReadMenuChoice(host::Host& host, Screens& screens, config::Settings& settings) {
  if (!screens.menuShownBefore) {
    host.ApplyPanel(screens.panel, screens.menuWindow, "menu", screens.menuWindow,
                    screens.menuKeyboard);
    host.SetWindowTitle(screens.menuWindow,
                        std::string("DESQview Hourslate  ") + core::kVersionText);
    screens.menuShownBefore = true;
  } else {
    host.ShowWindow(screens.menuWindow);
  }
  host.ManagerC2(screens.menuWindow);
  if (settings.currentFile.find_first_not_of(' ') == std::string::npos) {
    settings.currentFile = kNoFileText;
  }
  host.WriteField(screens.menuWindow, 8, CurrentFileDisplay(settings.currentFile));
  host.SetCurrentField(screens.menuWindow, 1);
  host.RedrawWindow(screens.menuWindow);
  host.ManagerC4(screens.menuWindow, 1, 0, 0);
  host.ClearObject(screens.menuKeyboard);
  int code = MenuCode(host.ReadKeyboard(screens.menuKeyboard));
  host.HideWindow(screens.menuWindow);
  host.ManagerCA(screens.menuWindow);
  return code;
}

// A dialog: a fresh window with its panel applied, freed when the operation returns.
template <typename Operation>
void RunDialog(core::Context& context, Screens& screens, const char* title, const char* panelName,
               int location, Operation operation) {
  host::Host& host = context.host;
  core::PanelWindow dialog;
  dialog.window = host.NewWindow(title, 1, 7);
  host.ApplyPanel(screens.panel, dialog.window, panelName, dialog.window, dialog.keyboard);
  core::Guarded(context.trap, location, [&] { operation(dialog); });
  host.FreeObject(dialog.window);
}

void RunWorksheet(core::Context& context, Screens& screens, const config::Settings& settings,
                  timecard::Sheet& sheet) {
  host::Host& host = context.host;
  core::PanelWindow& worksheet = screens.worksheet;
  if (!screens.worksheetShownBefore) {
    host.ApplyPanel(screens.panel, worksheet.window, "worksht", worksheet.window,
                    worksheet.keyboard);
    screens.worksheetShownBefore = true;
  } else {
    host.ShowWindow(worksheet.window);
    host.RedrawWindow(worksheet.window);
  }
  host.ManagerC0(worksheet.window);
  core::Guarded(context.trap, core::location::kInput,
                [&] { timecard::WorksheetEntry(context, worksheet, settings, sheet); });
  host.HideWindow(worksheet.window);
  host.ManagerCA(worksheet.window);
}

void RunPrint(core::Context& context, const config::Settings& settings,
              const timecard::Sheet& sheet) {
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(context.clock);
  core::Guarded(context.trap, core::location::kPrint,
                [&] { print::PrintSheet(context, *printer, settings, sheet); });
}

// The card holds changes no card file has, or the worksheet holds typing
// not yet calculated.
bool CardChanged(host::Host& host, const Screens& screens, const timecard::Sheet& sheet) {
  return sheet.Is(timecard::kSheetChanged) ||
         timecard::HoldsUncountedTyping(host, screens.worksheet.window, sheet);
}

// Quit, New and Load drop the card: a changed one only when the user says so.
bool MayDropCard(core::Context& context, const Screens& screens, const timecard::Sheet& sheet) {
  if (!CardChanged(context.host, screens, sheet)) return true;
  return core::AskMessageLines(context,
                               {" The card has changes that are not", " saved to a file.", "",
                                " Press <ENTER> to go on without them,", " <ESC> to go back."});
}

// The program is being ended by a signal (the terminal closed, a logout,
// Ctrl-C or Ctrl-\ at the keyboard): a changed card is kept, as the worksheet
// shows it, for the next start.
bool EndedFromOutside(const host::ProgramEnd& end) {
  for (int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
    if (end.status == 128 + signal) return true;
  }
  return false;
}

void KeepChangedCard(core::Context& context, const Screens& screens,
                     const config::Settings& settings, const timecard::Sheet& sheet) {
  if (!CardChanged(context.host, screens, sheet)) return;
  try {
    cardfile::WriteRecoveryCard(context.run.configDir, settings,
                                timecard::ShownCard(context.host, screens.worksheet.window, sheet));
  } catch (const host::Failure&) {
    // The program is ending and no one is left to tell; the card files the
    // user saved are untouched.
  }
}

void RunMenu(core::Context& context, Screens& screens, config::Settings& settings,
             timecard::Sheet& sheet) {
  host::Host& host = context.host;
  for (;;) {
    const int choice = ReadMenuChoice(host, screens, settings);
    const bool dropsCard = choice == kMenuNew || choice == kMenuLoad || MenuQuits(choice);
    if (dropsCard && !MayDropCard(context, screens, sheet)) continue;
    switch (choice) {
      case kMenuInput:
        RunWorksheet(context, screens, settings, sheet);
        break;
      case kMenuPrint:
        RunPrint(context, settings, sheet);
        break;
      case kMenuNew:
        RunDialog(context, screens, "New", "new", core::location::kNewCard,
                  [&](const core::PanelWindow& dialog) {
                    timecard::NewCard(context, dialog, settings, sheet);
                  });
        break;
      case kMenuSave:
        RunDialog(context, screens, "Save", "Filename", core::location::kSave,
                  [&](const core::PanelWindow& dialog) {
                    cardfile::SaveSheet(context, dialog, settings, sheet);
                  });
        break;
      case kMenuLoad:
        RunDialog(context, screens, "Load", "Filename", core::location::kLoad,
                  [&](const core::PanelWindow& dialog) {
                    cardfile::LoadSheet(context, dialog, settings, sheet);
                  });
        break;
      case kMenuConfigure:
        RunDialog(context, screens, "Configure", "config", core::location::kConfigEditor,
                  [&](const core::PanelWindow& dialog) {
                    config::EditSettings(context, dialog, settings);
                  });
        break;
      case kMenuExport:
        RunDialog(context, screens, "Export", "Filename", core::location::kExport,
                  [&](const core::PanelWindow& dialog) {
                    card_export::ExportCard(context, dialog, settings, sheet);
                  });
        break;
      case kMenuAcknowledgement:
        RunDialog(context, screens, "Acknowlegement", "ack", core::location::kMainMenu,
                  [&](const core::PanelWindow& dialog) { host.ReadKeyboard(dialog.keyboard); });
        break;
      default:
        cardfile::RemoveRecoveryCard(context.run.configDir);
        host.FreeObject(screens.ownWindow);
        return;
    }
  }
}

}  // namespace

void RunMainLoop(core::Context& context) {
  host::Host& host = context.host;
  context.run.errorContext = "Main";
  Screens screens;
  screens.ownWindow = host.MyWindow();
  screens.menuWindow = host.NewWindow("Menu", 1, 1);
  screens.worksheet.window = host.NewWindow("Input", 1, 7);

  config::Settings settings;
  config::ReadSettings(context, settings);
  timecard::Sheet sheet;

  screens.panel = host.NewPanel();
  host.OpenPanelFile(screens.panel, context.run.configDir + "hrslat.pdt");
  host::HostHandle unusedWindow = 0;
  host::HostHandle unusedKeyboard = 0;
  host.ApplyPanel(screens.panel, screens.ownWindow, "start", unusedWindow, unusedKeyboard);
  context.clock.Pause(kStartPanelTime);
  host.HideWindow(screens.ownWindow);
  host.RedrawWindow(screens.ownWindow);

  cardfile::OfferRecoveryCard(context, settings, sheet);
  try {
    RunMenu(context, screens, settings, sheet);
  } catch (const host::ProgramEnd& end) {
    if (EndedFromOutside(end)) KeepChangedCard(context, screens, settings, sheet);
    throw;
  }
}

}  // namespace shell
