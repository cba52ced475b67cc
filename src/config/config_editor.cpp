#include "config/config_editor.h"

#include <array>
#include <functional>

#include "core/locations.h"
#include "core/message_window.h"
#include "core/time_arithmetic.h"
#include "host/dos_files.h"
#include "host/failure.h"

namespace config {

namespace {

constexpr const char* kBackupFileName = "Old.Cfg";

// Fields of the "config" panel.
constexpr int kNameField = 1;
constexpr int kDepartmentField = 2;
constexpr int kOvertimeField = 3;
constexpr int kFirstTimeField = 4;  // defaultIn, defaultOut, defaultLunchOut, defaultLunchIn
constexpr int kLastTimeField = 7;
constexpr int kSaveButton = 8;
constexpr int kLeaveButton = 9;
constexpr int kEnterButton = 10;

constexpr char kSaveCode = 9;  // first byte of the reply that saves
constexpr int kKeyboardMode = 8;
constexpr int kEnterAnswer = 13;

// The fields whose texts the user may change, and what the panel held of them
// when the editor opened, so that leaving can tell whether anything changed.
constexpr std::array<int, 6> kTextFields = {kNameField, kDepartmentField, 4, 5, 6, 7};
struct PanelValues {
  std::array<std::string, kTextFields.size()> texts;
  int overtimeState = 0;

  static PanelValues Of(host::Host& host, host::HostHandle window) {
    PanelValues values;
    for (std::size_t i = 0; i < kTextFields.size(); ++i) {
      values.texts[i] = host.ReadField(window, kTextFields[i]);
    }
    values.overtimeState = host.GetFieldState(window, kOvertimeField);
    return values;
  }
  bool operator==(const PanelValues&) const = default;
};

void TakeDailyOvertime(std::int16_t& flags, std::int16_t from) {
  flags = static_cast<std::int16_t>((flags & ~kDailyOvertime) | (from & kDailyOvertime));
}

// Name, department and the four default times, as `from` holds them.
void TakeTexts(Settings& settings, const Settings& from) {
  settings.employeeName = from.employeeName;
  settings.department = from.department;
  settings.defaultIn = from.defaultIn;
  settings.defaultOut = from.defaultOut;
  settings.defaultLunchOut = from.defaultLunchOut;
  settings.defaultLunchIn = from.defaultLunchIn;
}

// Reads the file and fills the panel. False when the file could not be read
// and the trap reported it.
bool Open(core::Context& context, const core::PanelWindow& panel, Settings& settings) {
  host::Host& host = context.host;
  const host::HostHandle window = panel.window;
  context.run.errorContext = "Config";
  host.SetFieldState(window, kLeaveButton, host::kNotSelected);
  Settings stored;
  if (core::Guarded(context.trap, core::location::kConfigEditorRead, [&] {
        stored = ReadStoredSettings(context.run.configDir);
      }) != core::StepOutcome::kDone) {
    return false;
  }
  TakeTexts(settings, stored);
  TakeDailyOvertime(settings.flags, stored.flags);

  host.SetFieldState(window, kOvertimeField,
                     settings.DailyOvertime() ? host::kOptionOn : host::kNotSelected);
  const std::string* times[] = {&settings.defaultIn, &settings.defaultOut,
                                &settings.defaultLunchOut, &settings.defaultLunchIn};
  for (int field = kFirstTimeField; field <= kLastTimeField; ++field) {
    host.WriteField(window, field, *times[field - kFirstTimeField]);
  }
  host.RedrawWindow(window);
  host.SetKeyboardMode(panel.keyboard, kKeyboardMode);
  host.WriteField(window, kNameField, settings.employeeName);
  host.WriteField(window, kDepartmentField, settings.department);
  host.SetCurrentField(window, kNameField);
  host.ManagerC4(window, 1, 0, 0);
  host.RedrawWindow(window);
  return true;
}

// Enter: a time field is tidied to hh:mm, then the cursor moves on (from the
// last button back to the name).
void Enter(host::Host& host, host::HostHandle window) {
  int field = host::CursorField(host, window);
  if (field >= kFirstTimeField && field <= kLastTimeField) {
    host.WriteField(window, field,
                    core::DecimalToClock(core::ClockToDecimal(host.ReadField(window, field))));
  }
  host.SetFieldState(window, kEnterButton, host::kNotSelected);
  host.SetCurrentField(window, field % 9 + 1);
  host.RedrawWindow(window);
}

// Only the save button replies with the save code, and it is selected when it
// does: a reply that is the text of a field the user left may begin with the
// same byte.
bool SaveChosen(host::Host& host, host::HostHandle window, const std::string& reply) {
  return !reply.empty() && reply[0] == kSaveCode &&
         host.GetFieldState(window, kSaveButton) == host::kOptionOn;
}

// Leaving drops what the user changed; they are asked first. True when they
// let it go.
bool MayDropChanges(core::Context& context, host::HostHandle window, const PanelValues& opened) {
  if (PanelValues::Of(context.host, window) == opened) return true;
  return core::ShowMessageLines(context, {" The settings were changed and not saved.", "",
                                          " Press <Enter> to leave without saving them,",
                                          " <ESC> to go back to them."}) == kEnterAnswer;
}

// Reads the user's actions until they save (true) or leave (false).
bool ReadUntilSaveOrLeave(core::Context& context, const core::PanelWindow& panel,
                          const PanelValues& opened) {
  host::Host& host = context.host;
  const host::HostHandle window = panel.window;
  for (;;) {
    std::string reply = host.ReadKeyboard(panel.keyboard);
    if (SaveChosen(host, window, reply)) return true;
    if (host.GetFieldState(window, kEnterButton) == host::kOptionOn) {
      Enter(host, window);
    } else if (host.GetFieldState(window, kLeaveButton) == host::kOptionOn) {
      host.SetFieldState(window, kLeaveButton, host::kNotSelected);
      if (!MayDropChanges(context, window, opened)) {
        host.RedrawWindow(window);
        continue;
      }
      host.SetCurrentField(window, kNameField);
      return false;
    } else {
      host.RedrawWindow(window);
    }
  }
}

// The backup steps only prepare "Old.Cfg"; saving goes on whether or not they
// succeed (there is no backup to delete before the first save).
void IgnoringFailure(const std::function<void()>& step) {
  try {
    step();
  } catch (const host::Failure&) {
  }
}

void Save(core::Context& context, host::HostHandle window, Settings& settings) {
  host::Host& host = context.host;
  host.SetFieldState(window, kSaveButton, host::kNotSelected);
  Settings edited;
  // Only the option is written: the other bits of the stored word belong to
  // no file the program writes.
  edited.flags =
      host.GetFieldState(window, kOvertimeField) == host::kNotSelected ? 0 : kDailyOvertime;
  TakeDailyOvertime(settings.flags, edited.flags);

  // The old file becomes the backup by a copy rather than a rename, so that
  // "HrSlat.Cfg" holds the old settings until the new ones are safely written.
  const std::string settingsFile = context.run.configDir + kSettingsFileName;
  const std::string backupFile = context.run.configDir + kBackupFileName;
  IgnoringFailure([&] { host::dos_files::DeleteFile(backupFile); });
  IgnoringFailure(
      [&] { host::dos_files::ReplaceFile(backupFile, host::dos_files::ReadFile(settingsFile)); });

  // The stored currentFile is not written back: it stays empty and is
  // written as blanks, as is the marker.
  edited.employeeName = host.ReadField(window, kNameField);
  edited.department = host.ReadField(window, kDepartmentField);
  edited.defaultIn = host.ReadField(window, 4);
  edited.defaultOut = host.ReadField(window, 5);
  edited.defaultLunchOut = host.ReadField(window, 6);
  edited.defaultLunchIn = host.ReadField(window, 7);
  const std::string bytes = EncodeSettings(edited);
  // The caller keeps the values as the file holds them, cut or padded to width.
  TakeTexts(settings, DecodeSettings(bytes));

  core::Guarded(context.trap, core::location::kConfigEditorWrite,
                [&] { host::dos_files::ReplaceFile(settingsFile, bytes); });
}

}  // namespace

void EditSettings(core::Context& context, const core::PanelWindow& panel, Settings& settings) {
  if (!Open(context, panel, settings)) return;
  const PanelValues opened = PanelValues::Of(context.host, panel.window);
  if (ReadUntilSaveOrLeave(context, panel, opened)) Save(context, panel.window, settings);
}

}  // namespace config
