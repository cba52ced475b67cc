#include "config/config_editor.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "config/config_panel.h"
#include "config/name_cut.h"
#include "config/settings.h"
#include "core/left_undone.h"
#include "core/locations.h"
#include "core/message_window.h"
#include "core/time_refusal.h"
#include "core/typed_time.h"
#include "host/cp437.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/text.h"

namespace config {

namespace {

constexpr const char* kBackupFileName = "Old.Cfg";

using namespace config_panel;

constexpr int kFirstTimeField = kTimeFields.front();
constexpr int kLastTimeField = kTimeFields.back();
constexpr int kTimeFieldCount = kTimeFields.size();
// Arrival and the start of lunch start a span; leaving and the end of lunch end one.
constexpr std::array<core::TimeColumn, kTimeFieldCount> kTimeColumns = {
    core::TimeColumn::kClockStart, core::TimeColumn::kClockEnd, core::TimeColumn::kClockStart,
    core::TimeColumn::kClockEnd};

// The option fields and the flag bits they switch.
struct OptionField {
  int field;
  std::int16_t bit;
};
constexpr std::array<OptionField, 2> kOptionFields = {
    {{kOvertimeField, kDailyOvertime}, {kWeeklyOvertimeField, kWeeklyOvertime}}};
constexpr std::int16_t kOptionBits = kDailyOvertime | kWeeklyOvertime;

// A user's own panel library may be older than an option: a field it lacks
// reads as "", and its option stays as stored.
bool PanelHas(host::Host& host, host::HostHandle window, int field) {
  return !host.ReadField(window, field).empty();
}

constexpr char kSaveCode = 9;  // first byte of the reply that saves
constexpr int kKeyboardMode = 8;

// The fields whose texts the user may change, and what the panel held of them
// when the editor opened, so that leaving can tell whether anything changed.
constexpr std::array<int, 6> kTextFields = {kNameField, kDepartmentField, kInField,
                                            kOutField,  kLunchOutField,   kLunchInField};
struct PanelValues {
  std::array<std::string, kTextFields.size()> texts;
  std::array<int, kOptionFields.size()> optionStates{};

  static PanelValues Of(host::Host& host, host::HostHandle window) {
    PanelValues values;
    for (std::size_t i = 0; i < kTextFields.size(); ++i) {
      values.texts[i] = host.ReadField(window, kTextFields[i]);
    }
    for (std::size_t i = 0; i < kOptionFields.size(); ++i) {
      values.optionStates[i] = host.GetFieldState(window, kOptionFields[i].field);
    }
    return values;
  }
  bool operator==(const PanelValues&) const = default;
};

void TakeOptions(std::int16_t& flags, std::int16_t from) {
  flags = static_cast<std::int16_t>((flags & ~kOptionBits) | (from & kOptionBits));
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

// Reads the file and fills the panel; `storedFlags` is the file's flag word.
// False when the file could not be read and the trap reported it.
bool Open(core::Context& context, const core::PanelWindow& panel, Settings& settings,
          std::int16_t& storedFlags) {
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
  TakeOptions(settings.flags, stored.flags);
  storedFlags = stored.flags;

  for (const OptionField& option : kOptionFields) {
    host.SetFieldState(window, option.field,
                       (settings.flags & option.bit) != 0 ? host::kOptionOn : host::kNotSelected);
  }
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

bool IsTimeField(int field) { return field >= kFirstTimeField && field <= kLastTimeField; }

// The four default times. What the editor wrote into a field (the file's
// text, or its tidied text) converts as it always did; only text the user
// typed over it is read as typed, so that a stored "00:00" leaving time does
// not become midnight.
class DefaultTimes {
 public:
  DefaultTimes(host::Host& host, host::HostHandle window) : host_(host), window_(window) {
    for (int field = kFirstTimeField; field <= kLastTimeField; ++field) Wrote(field);
  }

  // The reading of what the user typed into the field, if they typed over it.
  std::optional<core::TimeReading> Typed(int field) const {
    const std::string text = host_.ReadField(window_, field);
    if (text == written_[Index(field)]) return std::nullopt;
    return core::ReadTypedTime(text, kTimeColumns[Index(field)]);
  }
  // What a save stores for the field: the typed reading, or the text as shown.
  std::string Stored(int field) const {
    const std::optional<core::TimeReading> typed = Typed(field);
    return typed ? typed->clock : host_.ReadField(window_, field);
  }
  // Enter: the field tidied to hh:mm.
  void Tidy(int field) {
    const std::optional<core::TimeReading> typed = Typed(field);
    const std::string tidied =
        typed ? typed->clock : core::ReadCardTime(host_.ReadField(window_, field));
    // A tidied text may be shorter than the one typed ("0:00" for "12am"):
    // nothing of the typing may stay behind it.
    host_.ClearField(window_, field);
    host_.WriteField(window_, field, tidied);
    Wrote(field);
  }

 private:
  static std::size_t Index(int field) { return static_cast<std::size_t>(field - kFirstTimeField); }
  void Wrote(int field) { written_[Index(field)] = host_.ReadField(window_, field); }

  host::Host& host_;
  host::HostHandle window_;
  std::array<std::string, kTimeFieldCount> written_;
};

// A time field holding a typed text that is no time, if any.
std::optional<std::pair<int, core::TimeReading>> FirstRefused(const DefaultTimes& times) {
  for (int field = kFirstTimeField; field <= kLastTimeField; ++field) {
    const std::optional<core::TimeReading> typed = times.Typed(field);
    if (typed && typed->Refused()) return std::make_pair(field, *typed);
  }
  return std::nullopt;
}

// A refused time keeps its text and the cursor; the key that was leaving it
// is dropped.
void KeepRefused(core::Context& context, const core::PanelWindow& panel, int field) {
  context.host.ClearObject(panel.keyboard);
  context.host.SetCurrentField(panel.window, field);
  context.host.RedrawWindow(panel.window);
}

// Enter walks the fields in the order the panel shows them, as Tab does, but
// stops at the save and leave buttons too; the Enter button, which was just
// pressed, is passed by.
int NextField(host::Host& host, host::HostHandle window, int field) {
  const int next = host.FieldShownAfter(window, field);
  return next == kEnterButton ? host.FieldShownAfter(window, next) : next;
}

// Enter: a time field is tidied to hh:mm, then the cursor moves on (from the
// last button back to the name); a refused time keeps the cursor.
void Enter(core::Context& context, const core::PanelWindow& panel, DefaultTimes& times) {
  host::Host& host = context.host;
  const host::HostHandle window = panel.window;
  const int field = host::CursorField(host, window);
  host.SetFieldState(window, kEnterButton, host::kNotSelected);
  if (IsTimeField(field)) {
    if (const std::optional<core::TimeReading> typed = times.Typed(field);
        typed && typed->Refused()) {
      core::ShowTimeRefusal(context, *typed);
      KeepRefused(context, panel, field);
      return;
    }
    times.Tidy(field);
  }
  host.SetCurrentField(window, NextField(host, window, field));
  host.RedrawWindow(window);
}

// A save with a default time that is no time is refused: it says so and
// puts the cursor there. True when the save may go on.
bool MaySave(core::Context& context, const core::PanelWindow& panel, const DefaultTimes& times) {
  const auto refused = FirstRefused(times);
  if (!refused) return true;
  context.host.SetFieldState(panel.window, kSaveButton, host::kNotSelected);
  core::ShowTimeRefusal(context, refused->second,
                        " The settings are not saved: mend this time first.");
  KeepRefused(context, panel, refused->first);
  return false;
}

// The save reply is the save code alone, whether or not the panel selects a
// field for it. The reply of a field the user left is its text at the
// field's width, which may begin with the same byte: it is no save.
bool SaveChosen(const std::string& reply) { return reply.size() == 1 && reply[0] == kSaveCode; }

// Leaving drops what the user changed; they are asked first. True when they
// let it go.
bool MayDropChanges(core::Context& context, host::HostHandle window, const PanelValues& opened) {
  if (PanelValues::Of(context.host, window) == opened) return true;
  return core::AskMessageLines(
      context, {" The settings were changed and not saved.", "",
                " Press <ENTER> to leave without saving them,", " <ESC> to go back to them."});
}

// Reads the user's actions until they save (true) or leave (false).
bool ReadUntilSaveOrLeave(core::Context& context, const core::PanelWindow& panel,
                          const PanelValues& opened, DefaultTimes& times) {
  host::Host& host = context.host;
  const host::HostHandle window = panel.window;
  for (;;) {
    std::string reply = host.ReadKeyboard(panel.keyboard);
    if (SaveChosen(reply)) {
      if (MaySave(context, panel, times)) return true;
      continue;
    }
    if (host.GetFieldState(window, kEnterButton) == host::kOptionOn) {
      Enter(context, panel, times);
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

// "Old.Cfg" is made from the file about to be replaced, and is on disk before
// it is replaced, so that the settings the user had are in one file or the
// other whatever fails. True to go on with the save: the backup is made, there
// is no file to back up, or the user chose to save without a backup.
bool BackUp(core::Context& context, const std::string& settingsFile,
            const std::string& backupFile) {
  std::optional<host::Failure> failed;
  try {
    const std::string old = host::dos_files::ReadFile(settingsFile);
    failed = host::dos_files::ReplaceFile(backupFile, old).unflushed;
  } catch (const host::Failure& failure) {
    if (!host::dos_files::Exists(settingsFile)) return true;
    failed = failure;
  }
  return !failed ||
         core::AskMessageLines(
             context,
             {" Old.Cfg could not be written: " + std::string(host::StandardText(failed->code())),
              " Press <ENTER> to save without a backup, <ESC> to stay in Configure."});
}

// Writes the settings from the panel and takes them into `settings`; false,
// with `settings` as they were, when the system refused the file and the trap
// said so, or when the user stays in Configure rather than save without a
// backup.
bool Save(core::Context& context, host::HostHandle window, const DefaultTimes& times,
          std::int16_t storedFlags, Settings& settings) {
  host::Host& host = context.host;
  host.SetFieldState(window, kSaveButton, host::kNotSelected);
  Settings edited;
  // The options as the panel says; the stored word's other bits as stored, so
  // that a later version's option survives a visit of this one.
  edited.flags = static_cast<std::int16_t>(storedFlags & ~kOptionBits);
  for (const OptionField& option : kOptionFields) {
    const bool on = PanelHas(host, window, option.field)
                        ? host.GetFieldState(window, option.field) != host::kNotSelected
                        : (settings.flags & option.bit) != 0;
    if (on) edited.flags = static_cast<std::int16_t>(edited.flags | option.bit);
  }

  // The old file becomes the backup by a copy rather than a rename, so that
  // "HrSlat.Cfg" holds the old settings until the new ones are safely written;
  // the copy replaces the previous backup whole, so a copy that fails (a full
  // disk) leaves that backup as it was.
  const std::string settingsFile =
      host::dos_files::NameIn(context.run.configDir, kSettingsFileName);
  const std::string backupFile = host::dos_files::NameIn(context.run.configDir, kBackupFileName);
  if (!BackUp(context, settingsFile, backupFile)) return false;

  // The stored currentFile is not written back: it stays empty and is
  // written as blanks, as is the marker.
  edited.employeeName = host.ReadField(window, kNameField);
  edited.department = host.ReadField(window, kDepartmentField);
  edited.defaultIn = times.Stored(kInField);
  edited.defaultOut = times.Stored(kOutField);
  edited.defaultLunchOut = times.Stored(kLunchOutField);
  edited.defaultLunchIn = times.Stored(kLunchInField);
  const std::string bytes = EncodeSettings(edited);
  host::dos_files::Replaced replaced;
  if (core::Guarded(context.trap, core::location::kConfigEditorWrite, [&] {
        replaced = host::dos_files::ReplaceFile(settingsFile, bytes);
      }) != core::StepOutcome::kDone) {
    return false;
  }
  // In place, the new settings are saved whatever failed after.
  core::TellLeftUndone(
      context,
      {" The settings are saved to",
       " " + host::cp437::ShownFileName(host::dos_files::ToUnixPath(settingsFile).string())},
      replaced);
  // The caller keeps the values as the file holds them, cut or padded to width.
  TakeTexts(settings, DecodeSettings(bytes));
  // A panel library may give the name more room than the file keeps.
  TellWhenNameIsCut(context, edited.employeeName);
  TakeOptions(settings.flags, edited.flags);
  return true;
}

}  // namespace

void EditSettings(core::Context& context, const core::PanelWindow& panel, Settings& settings) {
  std::int16_t storedFlags = 0;
  if (!Open(context, panel, settings, storedFlags)) return;
  const PanelValues opened = PanelValues::Of(context.host, panel.window);
  DefaultTimes times(context.host, panel.window);
  // A save the system refused leaves the user in the panel with every edit as
  // typed, to try again or to leave (which asks, as the edits are not saved).
  while (ReadUntilSaveOrLeave(context, panel, opened, times)) {
    if (Save(context, panel.window, times, storedFlags, settings)) return;
    context.host.RedrawWindow(panel.window);
  }
}

}  // namespace config
