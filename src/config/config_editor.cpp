#include "config/config_editor.h"

#include <functional>

#include "core/locations.h"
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

// Reads the file into `stored` and fills the panel. False when the file could
// not be read and the trap went on without it.
bool Open(core::Context& context, const core::PanelWindow& panel, Settings& settings,
          Settings& stored) {
  host::Host& host = context.host;
  const host::HostHandle window = panel.window;
  context.run.errorContext = "Config";
  host.SetFieldState(window, kLeaveButton, host::kNotSelected);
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

// Reads the user's actions until they save (true) or leave (false).
bool ReadUntilSaveOrLeave(host::Host& host, host::HostHandle window, host::HostHandle keyboard) {
  for (;;) {
    std::string reply = host.ReadKeyboard(keyboard);
    if (!reply.empty() && reply[0] == kSaveCode) return true;
    if (host.GetFieldState(window, kEnterButton) == host::kOptionOn) {
      Enter(host, window);
    } else if (host.GetFieldState(window, kLeaveButton) == host::kOptionOn) {
      host.SetFieldState(window, kLeaveButton, host::kNotSelected);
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

void Save(core::Context& context, host::HostHandle window, const Settings& stored,
          Settings& settings) {
  host::Host& host = context.host;
  host.SetFieldState(window, kSaveButton, host::kNotSelected);
  Settings edited;
  edited.flags =
      static_cast<std::int16_t>(host.GetFieldState(window, kOvertimeField) == host::kNotSelected
                                    ? stored.flags & ~kDailyOvertime
                                    : stored.flags | kDailyOvertime);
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
  Settings stored;
  if (!Open(context, panel, settings, stored)) return;
  if (ReadUntilSaveOrLeave(context.host, panel.window, panel.keyboard)) {
    Save(context, panel.window, stored, settings);
  }
}

}  // namespace config
