#pragma once
// The whole program in-process: shell::RunProgram on a TerminalHost that
// draws on a screen in memory, in a fresh directory that is both the
// configuration directory and the current one, with today's date fixed.
// Input is queued on `screen` before Run; what it showed is read after.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/version.h"
#include "host/clock.h"
#include "host/environment.h"
#include "host/terminal/terminal_host.h"
#include "support/memory_screen.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"

namespace screen_testing {

using Key = host::panels::Key;
using Kind = host::panels::Key::Kind;

inline const std::string kMenuTitle = std::string("DESQview Hourslate  ") + core::kVersionText;

class ProgramOnScreen : public testing::Test {
 protected:
  ProgramOnScreen();
  ~ProgramOnScreen() override;

  // A new copy of the program, on a new screen; files stay.
  void NewRun();
  // Runs the program on the directory (or the arguments given) until it
  // ends; its exit status. Input running out, or left unread, fails the test.
  int Run();
  int Run(const std::vector<std::string>& arguments);
  // A directory with the default configuration: the program starts at its menu.
  void Configure();
  // Sets a variable of this process's environment until the test ends: what
  // the programs it starts (the print queue) see. The program's own is
  // `environment`.
  void SetEnvironment(const std::string& name, const std::string& value);
  // Puts a directory first on the PATH the program is given.
  void PutFirstOnPath(const std::filesystem::path& bin);

  // The keys, for short.
  void Press(Kind kind, int value = 0) { screen->Press(kind, value); }
  void Type(const std::string& text) { screen->Type(text); }
  void Times(int count, Kind kind) {
    for (int i = 0; i < count; ++i) Press(kind);
  }

  // A field of a built-in panel by its number or its label, so that a test
  // acts on the field rather than counting the keys or cells to it: a row
  // added to the panel moves the field, not the test. The label is the text
  // before the field on its row ("Arrival") or the field's own ("Save").
  static int FieldLabelled(const std::string& panel, const std::string& label);
  // The screen cell of a field's first character.
  static std::pair<int, int> FieldCell(const std::string& panel, int field);
  // Presses `key` (Tab, Shift-Tab, an arrow) until the cursor, on `from`
  // (0: the field the panel opens on), is on `field`, as the panel's input
  // rules move it.
  void MoveTo(const std::string& panel, int field, Kind key = Kind::kTab, int from = 0);
  // A click on the field: the cursor goes there, an option switches, a
  // button is pressed.
  void ClickField(const std::string& panel, int field) {
    const auto [row, col] = FieldCell(panel, field);
    screen->Click(row, col);
  }

  // Quit with a card that has changes: the question, answered with Enter.
  void QuitDroppingTheCard();

  // The line of `text` that holds `part`; "" when none does.
  static std::string LineWith(const std::string& text, const std::string& part);

  testing_support::TempDir dir;
  testing_support::TestClock clock;
  // What the program is given of its environment: a runtime directory of its
  // own, and a PATH where a test puts one.
  host::Environment environment;
  testing_support::MemoryScreen* screen = nullptr;  // owned by host
  std::unique_ptr<host::TerminalHost> host;

 private:
  std::filesystem::path previousDirectory_;
  std::map<std::string, std::optional<std::string>> previousEnvironment_;
};

}  // namespace screen_testing
