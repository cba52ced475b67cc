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
  // Puts a directory first on PATH until the test ends.
  void PutFirstOnPath(const std::filesystem::path& bin);

  // The keys, for short.
  void Press(Kind kind, int value = 0) { screen->Press(kind, value); }
  void Type(const std::string& text) { screen->Type(text); }
  void Times(int count, Kind kind) {
    for (int i = 0; i < count; ++i) Press(kind);
  }

  // Quit with a card that has changes: the question, answered with Enter.
  void QuitDroppingTheCard();

  // The line of `text` that holds `part`; "" when none does.
  static std::string LineWith(const std::string& text, const std::string& part);

  testing_support::TempDir dir;
  testing_support::TestClock clock;
  // What the program is given of its environment: a runtime directory of its
  // own, nothing else.
  host::Environment environment;
  testing_support::MemoryScreen* screen = nullptr;  // owned by host
  std::unique_ptr<host::TerminalHost> host;

 private:
  std::filesystem::path previousDirectory_;
  std::map<std::string, std::optional<std::string>> previousEnvironment_;
};

}  // namespace screen_testing
