#include "shell/main_loop.h"

#include <chrono>
#include <string>

#include "cardfile/recovery_card.h"
#include "config/settings.h"
#include "core/message_window.h"
#include "core/version.h"
#include "host/cp437.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "shell/menu_choice.h"
#include "shell/menu_panel.h"
#include "shell/menu_table.h"
#include "timecard/sheet.h"
#include "timecard/worksheet.h"

namespace shell {

namespace {

constexpr std::chrono::milliseconds kStartPanelTime{2000};

// A directory copied from the DOS version brings its panel library, which
// only the DOS multitasker reads: it stays as it is, and every start says so
// until the user moves it away.
void TellOfDosPanelFile(core::Context& context, const std::string& panelFile) {
  core::ShowMessageLines(
      context, {" The panel library",
                " " + host::cp437::ShownFileName(host::dos_files::ToUnixPath(panelFile).string()),
                " is the DOS version's. HourSlate leaves it alone", " and shows its own screens.",
                " Rename or remove the file to stop this message.", "",
                " Press <ESC> or click to continue."});
}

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
  if (config::NamesNoFile(settings.currentFile)) {
    settings.currentFile = kNoFileText;
  }
  host.WriteField(screens.menuWindow, menu_panel::kCurrentFileField,
                  CurrentFileDisplay(settings.currentFile));
  host.SetCurrentField(screens.menuWindow, menu_panel::kFirstChoiceField);
  host.RedrawWindow(screens.menuWindow);
  host.ManagerC4(screens.menuWindow, 1, 0, 0);
  host.ClearObject(screens.menuKeyboard);
  int code = MenuCode(host.ReadKeyboard(screens.menuKeyboard));
  host.HideWindow(screens.menuWindow);
  host.ManagerCA(screens.menuWindow);
  return code;
}

// The worksheet's panel is applied the first time; later the hidden window
// comes back with what the user left in it.
const core::PanelWindow& OpenWorksheet(host::Host& host, Screens& screens) {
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
  return worksheet;
}

// Runs the entry's operation in its window under its trap location.
AfterChoice RunEntry(MenuRun& run, const MenuEntry& entry) {
  host::Host& host = run.context.host;
  AfterChoice after = AfterChoice::kBackToMenu;
  const auto guarded = [&](const core::PanelWindow& window) {
    core::Guarded(run.context.trap, entry.location, [&] { after = entry.run(run, window); });
  };
  switch (entry.window) {
    case MenuWindow::kNone:
      guarded(core::PanelWindow{});
      break;
    case MenuWindow::kWorksheet:
      guarded(OpenWorksheet(host, run.screens));
      host.HideWindow(run.screens.worksheet.window);
      host.ManagerCA(run.screens.worksheet.window);
      break;
    case MenuWindow::kDialog: {
      core::PanelWindow dialog;
      dialog.window = host.NewWindow(entry.title, 1, 7);
      host.ApplyPanel(run.screens.panel, dialog.window, entry.panel, dialog.window,
                      dialog.keyboard);
      guarded(dialog);
      host.FreeObject(dialog.window);
      break;
    }
  }
  return after;
}

// The card holds changes no card file has, or the worksheet holds typing
// not yet calculated.
bool CardChanged(host::Host& host, const Screens& screens, const config::Settings& settings,
                 const timecard::Sheet& sheet) {
  return sheet.Is(timecard::kSheetChanged) ||
         timecard::HoldsUncountedTyping(host, screens.worksheet.window, settings, sheet);
}

// An operation that drops the card: a changed one only when the user says so.
bool MayDropCard(core::Context& context, const Screens& screens, const config::Settings& settings,
                 const timecard::Sheet& sheet) {
  if (!CardChanged(context.host, screens, settings, sheet)) return true;
  return core::AskMessageLines(context,
                               {" The card has changes that are not", " saved to a file.", "",
                                " Press <ENTER> to go on without them,", " <ESC> to go back."});
}

// A kept card left for later is never written over: only the one loaded
// at this start, which the card in memory still is. What became of the card,
// for the end's last line; "" when it was not changed.
std::string KeepChangedCard(const MenuRun& run) {
  core::Context& context = run.context;
  if (!CardChanged(context.host, run.screens, run.settings, run.sheet)) return "";
  const cardfile::Keeping keeping = cardfile::KeepCard(
      context.environment, context.run.configDir, run.settings,
      timecard::ShownCard(context.host, run.screens.worksheet.window, run.sheet), run.keptCard);
  if (keeping.file.empty()) return "the changed card could not be kept: " + keeping.why;
  return "a changed card is kept in " + keeping.file + " for the next start, which offers it" +
         (keeping.why.empty() ? "" : " (" + keeping.why + ")");
}

void RunMenu(MenuRun& run) {
  for (;;) {
    const MenuEntry& entry =
        MenuEntryFor(ReadMenuChoice(run.context.host, run.screens, run.settings));
    if (entry.dropsCard && !MayDropCard(run.context, run.screens, run.settings, run.sheet))
      continue;
    if (!timecard::CalculateBeforeUse(run.context, run.screens.worksheet, run.settings, run.sheet,
                                      entry.figures)) {
      continue;
    }
    if (RunEntry(run, entry) == AfterChoice::kEnd) return;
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
  const std::string panelFile = host::dos_files::NameIn(context.run.configDir, "hrslat.pdt");
  const int panelFileFound = host.OpenPanelFile(screens.panel, panelFile);
  host::HostHandle unusedWindow = 0;
  host::HostHandle startKeyboard = 0;
  host.ApplyPanel(screens.panel, screens.ownWindow, "start", unusedWindow, startKeyboard);
  context.clock.Pause(kStartPanelTime);
  // The start panel takes no keys: typed there, they would answer the
  // questions that follow (the kept card's offer, D then Enter) unseen.
  host.ClearObject(startKeyboard);
  host.HideWindow(screens.ownWindow);
  host.RedrawWindow(screens.ownWindow);
  if (panelFileFound == host::kDosPanelFile) TellOfDosPanelFile(context, panelFile);

  MenuRun run{context, screens, settings, sheet,
              cardfile::OfferRecoveryCard(context, settings, sheet)};
  try {
    RunMenu(run);
  } catch (host::ProgramEnd& end) {
    // Every end but Quit (which asks first) keeps a changed card, as the
    // worksheet shows it, for the next start: a signal from outside (the
    // terminal closed, a logout, Ctrl-C or Ctrl-\ at the keyboard) and the
    // report of an unexpected error alike.
    if (end.status != 0) end.cardFate = KeepChangedCard(run);
    throw;
  }
}

}  // namespace shell
