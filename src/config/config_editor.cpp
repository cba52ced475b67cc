#include "config/config_editor.h"

#include <array>
#include <functional>

#include "config/settings.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "shell/error_trap.h"
#include "shell/locations.h"
#include "shell/program_wide.h"
#include "timecard/time_arithmetic.h"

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

// The caller's fields the editor fills and changes.
struct EditedFields {
  std::string& employeeName;
  std::string& department;
  std::array<std::string*, 4> times;  // in the order of fields 4 to 7
  std::int16_t& flags;
};

void TakeDailyOvertime(std::int16_t& flags, std::int16_t from) {
  flags = static_cast<std::int16_t>((flags & ~kDailyOvertime) | (from & kDailyOvertime));
}

void TakeTexts(EditedFields& fields, const Settings& from) {
  fields.employeeName = from.employeeName;
  fields.department = from.department;
  *fields.times[0] = from.defaultIn;
  *fields.times[1] = from.defaultOut;
  *fields.times[2] = from.defaultLunchOut;
  *fields.times[3] = from.defaultLunchIn;
}

std::string SettingsFile() { return shell::ConfigDir + kSettingsFileName; }

// Reads the file into `stored` and fills the panel. False when the file could
// not be read and the trap went on without it.
bool Open(host::Host& host, host::HostHandle window, host::HostHandle keyboard,
          EditedFields& fields, Settings& stored) {
  shell::ErrorContext = "Config";
  host.SetFieldState(window, kLeaveButton, host::kNotSelected);
  if (shell::Guarded(host, shell::location::kConfigEditorRead, [&] {
        stored = DecodeSettings(host::dos_files::ReadFile(SettingsFile(), kPayloadSize));
      }) != shell::StepOutcome::kDone) {
    return false;
  }
  TakeTexts(fields, stored);
  // SheetEmpty and SheetReplaced describe this run's card, not the file.
  TakeDailyOvertime(fields.flags, stored.flags);

  host.SetFieldState(window, kOvertimeField,
                     (fields.flags & kDailyOvertime) != 0 ? host::kOptionOn : host::kNotSelected);
  for (int field = kFirstTimeField; field <= kLastTimeField; ++field) {
    host.WriteField(window, field, *fields.times[field - kFirstTimeField]);
  }
  host.RedrawWindow(window);
  host.SetKeyboardMode(keyboard, kKeyboardMode);
  host.WriteField(window, kNameField, fields.employeeName);
  host.WriteField(window, kDepartmentField, fields.department);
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
    host.WriteField(
        window, field,
        timecard::DecimalToClock(timecard::ClockToDecimal(host.ReadField(window, field))));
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

void Save(host::Host& host, host::HostHandle window, const Settings& stored, EditedFields& fields) {
  host.SetFieldState(window, kSaveButton, host::kNotSelected);
  Settings edited;
  edited.flags =
      static_cast<std::int16_t>(host.GetFieldState(window, kOvertimeField) == host::kNotSelected
                                    ? stored.flags & ~kDailyOvertime
                                    : stored.flags | kDailyOvertime);
  TakeDailyOvertime(fields.flags, edited.flags);

  // The old file becomes the backup by a copy rather than a rename, so that
  // "HrSlat.Cfg" holds the old settings until the new ones are safely written.
  const std::string backupFile = shell::ConfigDir + kBackupFileName;
  IgnoringFailure([&] { host::dos_files::DeleteFile(backupFile); });
  IgnoringFailure(
      [&] { host::dos_files::ReplaceFile(backupFile, host::dos_files::ReadFile(SettingsFile())); });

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
  TakeTexts(fields, DecodeSettings(bytes));

  shell::Guarded(host, shell::location::kConfigEditorWrite,
                 [&] { host::dos_files::ReplaceFile(SettingsFile(), bytes); });
}

}  // namespace

void EditSettings(host::Host& host, host::HostHandle window, host::HostHandle keyboard,
                  std::string& employeeName, std::string& department, std::string& defaultIn,
                  std::string& defaultOut, std::string& defaultLunchOut,
                  std::string& defaultLunchIn, std::int16_t& flags) {
  EditedFields fields{employeeName,
                      department,
                      {&defaultIn, &defaultOut, &defaultLunchOut, &defaultLunchIn},
                      flags};
  Settings stored;
  if (!Open(host, window, keyboard, fields, stored)) return;
  if (ReadUntilSaveOrLeave(host, window, keyboard)) Save(host, window, stored, fields);
}

}  // namespace config
