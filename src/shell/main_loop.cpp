#include "shell/main_loop.h"

#include <chrono>
#include <string>

#include "cardfile/card_file.h"
#include "config/config_editor.h"
#include "config/settings.h"
#include "host/clock.h"
#include "print/print_sheet.h"
#include "shell/error_trap.h"
#include "shell/locations.h"
#include "shell/menu_choice.h"
#include "shell/program_wide.h"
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
  host::HostHandle inputWindow = 0;
  host::HostHandle worksheetKeyboard = 0;
  bool menuShownBefore = false;
  bool worksheetShownBefore = false;
};

// Shows the menu with the current card file and returns the user's choice.
int ReadMenuChoice(host::Host& host, Screens& screens, config::Settings& settings) {
  if (!screens.menuShownBefore) {
    host.ApplyPanel(screens.panel, screens.menuWindow, "menu", screens.menuWindow,
                    screens.menuKeyboard);
    host.SetWindowTitle(screens.menuWindow, std::string("DESQview Hourslate  ") + kVersionText);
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
void RunDialog(host::Host& host, Screens& screens, const char* title, const char* panelName,
               int location, Operation operation) {
  host::HostHandle window = host.NewWindow(title, 1, 7);
  host::HostHandle keyboard = 0;
  host.ApplyPanel(screens.panel, window, panelName, window, keyboard);
  Guarded(host, location, [&] { operation(window, keyboard); });
  host.FreeObject(window);
}

void RunWorksheet(host::Host& host, Screens& screens, config::Settings& settings,
                  timecard::Sheet& sheet) {
  if (!screens.worksheetShownBefore) {
    host.ApplyPanel(screens.panel, screens.inputWindow, "worksht", screens.inputWindow,
                    screens.worksheetKeyboard);
    screens.worksheetShownBefore = true;
  } else {
    host.ShowWindow(screens.inputWindow);
    host.RedrawWindow(screens.inputWindow);
  }
  host.ManagerC0(screens.inputWindow);
  Guarded(host, location::kInput, [&] {
    timecard::WorksheetEntry(host, screens.inputWindow, settings.employeeName, settings.department,
                             screens.worksheetKeyboard, settings.flags, sheet);
  });
  host.HideWindow(screens.inputWindow);
  host.ManagerCA(screens.inputWindow);
}

}  // namespace

void RunMainLoop(host::Host& host) {
  ErrorContext = "Main";
  Screens screens;
  screens.ownWindow = host.MyWindow();
  screens.menuWindow = host.NewWindow("Menu", 1, 1);
  screens.inputWindow = host.NewWindow("Input", 1, 7);

  config::Settings settings;
  config::ReadSettings(host, ConfigDir, settings);
  timecard::Sheet sheet;

  screens.panel = host.NewPanel();
  host.OpenPanelFile(screens.panel, ConfigDir + "hrslat.pdt");
  host::HostHandle unusedWindow = 0;
  host::HostHandle unusedKeyboard = 0;
  host.ApplyPanel(screens.panel, screens.ownWindow, "start", unusedWindow, unusedKeyboard);
  host::clock::Pause(kStartPanelTime);
  host.HideWindow(screens.ownWindow);
  host.RedrawWindow(screens.ownWindow);

  for (;;) {
    switch (ReadMenuChoice(host, screens, settings)) {
      case kMenuInput:
        RunWorksheet(host, screens, settings, sheet);
        break;
      case kMenuPrint:
        Guarded(host, location::kPrint, [&] {
          print::PrintSheet(host, settings.employeeName, settings.department, sheet,
                            settings.flags);
        });
        break;
      case kMenuNew:
        RunDialog(host, screens, "New", "new", location::kNewCard, [&](auto window, auto keyboard) {
          timecard::NewCard(host, window, keyboard, sheet, settings.employeeName,
                            settings.department, settings.defaultIn, settings.defaultLunchOut,
                            settings.defaultLunchIn, settings.defaultOut, settings.flags);
        });
        break;
      case kMenuSave:
        RunDialog(host, screens, "Save", "Filename", location::kSave,
                  [&](auto window, auto keyboard) {
                    cardfile::SaveSheet(host, settings.currentFile, sheet, settings.employeeName,
                                        settings.department, window, keyboard);
                  });
        break;
      case kMenuLoad:
        RunDialog(host, screens, "Load", "Filename", location::kLoad,
                  [&](auto window, auto keyboard) {
                    cardfile::LoadSheet(host, settings.currentFile, sheet, settings.employeeName,
                                        settings.department, window, keyboard, settings.flags);
                  });
        break;
      case kMenuConfigure:
        RunDialog(host, screens, "Configure", "config", location::kConfigEditor,
                  [&](auto window, auto keyboard) {
                    config::EditSettings(host, window, keyboard, settings.employeeName,
                                         settings.department, settings.defaultIn,
                                         settings.defaultOut, settings.defaultLunchOut,
                                         settings.defaultLunchIn, settings.flags);
                  });
        break;
      case kMenuAcknowledgement:
        RunDialog(host, screens, "Acknowlegement", "ack", location::kMainMenu,
                  [&](auto, auto keyboard) { host.ReadKeyboard(keyboard); });
        break;
      default:
        host.FreeObject(screens.ownWindow);
        return;
    }
  }
}

}  // namespace shell
