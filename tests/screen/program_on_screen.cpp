#include "screen/program_on_screen.h"

#include <sstream>

#include "shell/program_wide.h"
#include "shell/start_up.h"
#include "support/default_settings.h"

namespace screen_testing {

ProgramOnScreen::ProgramOnScreen() : previousDirectory_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir.path());
  host::clock::UseTestClock(&clock);
  NewRun();
}

ProgramOnScreen::~ProgramOnScreen() {
  host.reset();
  host::clock::UseTestClock(nullptr);
  std::filesystem::current_path(previousDirectory_);
}

void ProgramOnScreen::NewRun() {
  host.reset();  // gives the one-copy name back first
  shell::ResetProgramWide();
  auto owned = std::make_unique<testing_support::MemoryScreen>();
  screen = owned.get();
  host = std::make_unique<host::TerminalHost>(std::move(owned));
}

int ProgramOnScreen::Run() { return Run(dir.Text()); }

int ProgramOnScreen::Run(const std::string& commandTail) {
  try {
    return shell::RunProgram(*host, commandTail);
  } catch (const testing_support::InputRanOut& ran) {
    ADD_FAILURE() << ran.what();
    return -1;
  }
}

void ProgramOnScreen::Configure() {
  dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
}

std::string ProgramOnScreen::LineWith(const std::string& text, const std::string& part) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(part) != std::string::npos) return line;
  }
  return "";
}

}  // namespace screen_testing
