#pragma once
// The main menu's choices, one row each: the code the menu panel replies
// with, its key, the window the operation runs in, the trap location it runs
// under, whether it drops the card, and the operation.

#include <span>
#include <string>

#include "config/settings_record.h"
#include "core/context.h"
#include "shell/menu_choice.h"
#include "timecard/sheet.h"
#include "timecard/worksheet.h"

namespace shell {

// The screens that live for the whole run.
struct Screens {
  host::HostHandle panel = 0;
  host::HostHandle ownWindow = 0;
  host::HostHandle menuWindow = 0;
  host::HostHandle menuKeyboard = 0;
  core::PanelWindow worksheet;
  bool menuShownBefore = false;
  bool worksheetShownBefore = false;
};

// What the menu's operations work on.
struct MenuRun {
  core::Context& context;
  Screens& screens;
  config::Settings& settings;
  timecard::Sheet& sheet;
  // The full name of the kept card loaded at this start while the card is
  // neither saved nor given up yet ("" otherwise): it stays until then.
  std::string keptCard;
};

enum class MenuWindow {
  kNone,       // the operation needs no window of the menu's
  kWorksheet,  // the worksheet window, made at the start and only hidden between uses
  kDialog,     // a fresh window titled `title` with `panel` applied, freed afterwards
};

enum class AfterChoice { kBackToMenu, kEnd };

struct MenuEntry {
  int code;
  char hotkey;
  const char* title;
  const char* panel;
  MenuWindow window;
  int location;
  // Asks before a changed card is dropped.
  bool dropsCard;
  // What the operation needs of the card's figures; typing not calculated
  // yet is asked about first.
  timecard::FiguresUse figures;
  AfterChoice (*run)(MenuRun& run, const core::PanelWindow& window);
};

std::span<const MenuEntry> MenuEntries();

// The entry of a code; every code without an entry of its own quits.
const MenuEntry& MenuEntryFor(int code);

}  // namespace shell
