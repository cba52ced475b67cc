#include "config/settings.h"

#include <string>
#include <vector>

#include "core/locations.h"
#include "core/message_window.h"
#include "host/dos_files.h"
#include "host/failure.h"

namespace config {

namespace {

// Names that differ in case only are two files here: the one read and
// written is named at the start, so that the user edits the right one.
void SayWhichSpellingIsUsed(core::Context& context) {
  std::vector<std::string> spellings;
  try {
    spellings = host::dos_files::Spellings(
        host::dos_files::NameIn(context.run.configDir, kSettingsFileName));
  } catch (const host::Failure&) {
    // A directory that cannot be listed again has nothing more to say.
    return;
  }
  if (spellings.size() < 2) return;
  std::string others = spellings[1];
  for (std::size_t n = 2; n < spellings.size(); ++n) others += ", " + spellings[n];
  core::ShowMessageLines(
      context,
      {" The settings file is here in more than one spelling:", " " + spellings[0] + " is used,",
       " " + others + (spellings.size() == 2 ? " is" : " are") + " left alone.", "",
       " Press <ESC> or click to continue."});
}

}  // namespace

void ReadSettings(core::Context& context, Settings& settings) {
  const std::filesystem::path& configDir = context.run.configDir;
  // Existence test: the file opens and holds at least one byte. When it fails
  // the trap writes the default file and the test runs again. It tests the
  // one file that is read and written, "HrSlat.Cfg" exactly when that
  // spelling is there, so that an empty file of another spelling never
  // makes the user's settings be replaced.
  for (;;) {
    core::Guarded(context.trap, core::location::kConfigCheck, [&] {
      if (host::dos_files::ReadFile(host::dos_files::NameIn(configDir, kSettingsFileName), 1)
              .empty()) {
        throw host::Failure(host::kInputPastEndOfFile);
      }
    });
    if (context.run.recoveryNote != core::RecoveryNote::kDefaultSettingsWritten) break;
    context.run.recoveryNote = core::RecoveryNote::kNone;
  }
  core::Guarded(context.trap, core::location::kConfigRead,
                [&] { settings = ReadStoredSettings(configDir); });
  SayWhichSpellingIsUsed(context);
}

Settings ReadStoredSettings(const std::filesystem::path& configDir) {
  return DecodeSettings(host::dos_files::ReadFile(
      host::dos_files::NameIn(configDir, kSettingsFileName), kPayloadSize));
}

host::dos_files::Replaced WriteDefaultSettings(const std::filesystem::path& configDir) {
  Settings defaults;
  defaults.marker = "1\r";
  defaults.employeeName = "No Name?";
  defaults.department = "No Department!";
  defaults.currentFile = kDefaultNoFileMarker;
  defaults.defaultIn = "08:00";
  defaults.defaultOut = "17:00";
  defaults.defaultLunchOut = "12:00";
  defaults.defaultLunchIn = "13:00";
  std::string record = EncodeSettings(defaults);
  record.resize(kDefaultRecordSize, '\0');
  return host::dos_files::ReplaceFile(host::dos_files::NameIn(configDir, kSettingsFileName),
                                      record);
}

}  // namespace config
