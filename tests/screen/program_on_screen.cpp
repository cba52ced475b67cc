/*
 * Plays a scripted session against the program. A test queues keys, clicks and checks on `screen`;
 * Run then hands the host, the clock and the environment to shell::RunProgram, which works through
 * that queue, so whatever a helper queues must come before Run. The constructor moves the process
 * into the test's directory and the destructor undoes that. The panel helpers work from the
 * built-in panel definitions, not from what is drawn, so they can be called before the program has
 * started.
 */
#include "screen/program_on_screen.h"

#include <stdlib.h>

#include <sstream>

#include "host/panels/builtin_panel_library.h"
#include "host/panels/panel_form.h"
#include "shell/start_up.h"
#include "support/default_settings.h"

namespace screen_testing {

ProgramOnScreen::ProgramOnScreen() : previousDirectory_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir.path());
  // A runtime directory of its own: the one-copy lock of this test's program
  // is no other test's.
  const std::filesystem::path runtime = dir.path() / ".runtime";
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  // Set before NewRun, which builds the host from `environment`.
  environment.runtimeDir = runtime.string();
  NewRun();
}

ProgramOnScreen::~ProgramOnScreen() {
  // The host goes while the test's directory and variables are still in place.
  host.reset();
  for (const auto& [name, value] : previousEnvironment_) {
    // An empty optional marks a variable that did not exist, which is removed rather than set to
    // "".
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  std::filesystem::current_path(previousDirectory_);
}

void ProgramOnScreen::NewRun() {
  host.reset();  // gives the one-copy name back first
  auto owned = std::make_unique<testing_support::MemoryScreen>();
  // The plain pointer is taken before the move empties `owned`. Input queued on the earlier screen
  // is gone with it, so queue after NewRun.
  screen = owned.get();
  host = std::make_unique<host::TerminalHost>(std::move(owned), environment);
}

int ProgramOnScreen::Run() { return Run({dir.Text()}); }

int ProgramOnScreen::Run(const std::vector<std::string>& arguments) {
  try {
    const int status = shell::RunProgram(*host, clock, environment, arguments);
    EXPECT_EQ(screen->unread(), 0u) << "the program ended before the test's last input or check";
    return status;
  } catch (const testing_support::InputRanOut& ran) {
    ADD_FAILURE() << ran.what();
    // Stands for a run that never returned a status.
    return -1;
  }
}

void ProgramOnScreen::QuitDroppingTheCard() {
  Type("q");
  screen->Then([&] {
    EXPECT_NE(screen->Text().find("changes that are not"), std::string::npos) << screen->Text();
  });
  Press(Kind::kEnter);
}

namespace {

const host::panels::Panel& BuiltinPanel(const std::string& name) {
  static const host::panels::PanelLibrary library = host::BuiltinPanelLibrary();
  return library.at(name);
}

}  // namespace

int ProgramOnScreen::FieldLabelled(const std::string& panel, const std::string& label) {
  const host::panels::Panel& shown = BuiltinPanel(panel);
  for (const host::panels::FieldDefinition& field : shown.fields) {
    if (field.text.find(label) != std::string::npos) return field.number;
  }
  // The nearest field after the label on the label's row.
  const host::panels::FieldDefinition* found = nullptr;
  for (std::size_t row = 0; row < shown.picture.size(); ++row) {
    const std::size_t at = shown.picture[row].find(label);
    if (at == std::string::npos) continue;
    for (const host::panels::FieldDefinition& field : shown.fields) {
      // "Arrival" found at column 3 is 7 long, so only fields from column 10 on qualify, and the
      // leftmost wins.
      if (field.row == static_cast<int>(row) && field.col >= static_cast<int>(at + label.size()) &&
          (found == nullptr || field.col < found->col)) {
        found = &field;
      }
    }
  }
  if (found == nullptr) ADD_FAILURE() << "no field labelled " << label << " in " << panel;
  return found == nullptr ? 0 : found->number;
}

// A panel at row 4, column 17 with a field at row 2, column 5 gives the cell (7, 23).
std::pair<int, int> ProgramOnScreen::FieldCell(const std::string& panel, int field) {
  const host::panels::Panel& shown = BuiltinPanel(panel);
  const host::panels::FieldDefinition* definition = shown.Field(field);
  if (definition == nullptr) {
    ADD_FAILURE() << "no field " << field << " in " << panel;
    return {0, 0};
  }
  // Inside the frame, one cell in from the window's corner.
  return {shown.row + 1 + definition->row, shown.col + 1 + definition->col};
}

// A form of its own takes each key as it is queued, and its cursor tells when to stop. `from` must
// therefore match where the program's cursor will be.
void ProgramOnScreen::MoveTo(const std::string& panel, int field, Kind key, int from) {
  host::panels::Form form(BuiltinPanel(panel));
  if (from != 0) form.SetCurrent(from);
  for (int presses = 0; form.current() != field; ++presses) {
    // Ends the loop for a key that cycles without meeting the field; the 256 presses made by then
    // stay queued.
    if (presses > 255) {
      ADD_FAILURE() << "the key never reaches field " << field << " in " << panel;
      return;
    }
    form.Handle(Key{key});
    Press(key);
  }
}

void ProgramOnScreen::Configure() {
  dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
}

void ProgramOnScreen::SetEnvironment(const std::string& name, const std::string& value) {
  // Only the first call for a name saves the old value; a second would save the test's own.
  if (!previousEnvironment_.contains(name)) {
    const char* previous = ::getenv(name.c_str());
    previousEnvironment_[name] =
        previous ? std::optional<std::string>(previous) : std::optional<std::string>();
  }
  ::setenv(name.c_str(), value.c_str(), 1);
}

void ProgramOnScreen::PutFirstOnPath(const std::filesystem::path& bin) {
  // The process's PATH is read but not changed, so a second call replaces the first directory
  // instead of adding to it.
  const char* path = ::getenv("PATH");
  environment.path = bin.string() + ":" + (path ? path : "/usr/bin:/bin");
}

std::string ProgramOnScreen::LineWith(const std::string& text, const std::string& part) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The topmost match wins when several lines hold `part`.
    if (line.find(part) != std::string::npos) return line;
  }
  return "";
}

}  // namespace screen_testing
