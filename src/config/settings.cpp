#include "config/settings.h"

#include <string>
#include <vector>

#include "core/locations.h"
#include "core/message_window.h"
#include "core/text.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/text.h"

namespace config {

namespace {

// Offsets of the fields in the file.
constexpr std::size_t kNameAt = 2;
constexpr std::size_t kDepartmentAt = 25;
constexpr std::size_t kFlagsAt = 46;
constexpr std::size_t kCurrentFileAt = 48;
constexpr std::size_t kDefaultInAt = 83;
constexpr std::size_t kDefaultOutAt = 88;
constexpr std::size_t kDefaultLunchOutAt = 93;
constexpr std::size_t kDefaultLunchInAt = 98;

// Names that differ in case only are two files here: the one read and
// written is named at the start, so that the user edits the right one.
void SayWhichSpellingIsUsed(core::Context& context) {
  std::vector<std::string> spellings;
  try {
    spellings = host::dos_files::Spellings(context.run.configDir + kSettingsFileName);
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

bool NamesNoFile(const std::string& currentFile) {
  const std::string_view name = host::TrimBlanks(currentFile);
  return name.empty() || name == kNoFileText || name == kDefaultNoFileMarker;
}

Settings DecodeSettings(const std::string& bytes) {
  std::string payload = bytes.substr(0, kPayloadSize);
  payload.resize(kPayloadSize, '\0');
  Settings settings;
  settings.marker = payload.substr(0, kMarkerWidth);
  settings.employeeName = payload.substr(kNameAt, kNameWidth);
  settings.department = payload.substr(kDepartmentAt, kDepartmentWidth);
  settings.flags =
      static_cast<std::int16_t>(static_cast<unsigned char>(payload[kFlagsAt]) |
                                static_cast<unsigned char>(payload[kFlagsAt + 1]) << 8);
  settings.currentFile = payload.substr(kCurrentFileAt, kCurrentFileWidth);
  settings.defaultIn = payload.substr(kDefaultInAt, kTimeWidth);
  settings.defaultOut = payload.substr(kDefaultOutAt, kTimeWidth);
  settings.defaultLunchOut = payload.substr(kDefaultLunchOutAt, kTimeWidth);
  settings.defaultLunchIn = payload.substr(kDefaultLunchInAt, kTimeWidth);
  return settings;
}

std::string EncodeSettings(const Settings& settings) {
  auto word = static_cast<std::uint16_t>(settings.flags);
  std::string flags{static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
  return core::FitWidth(settings.marker, kMarkerWidth) +
         core::FitWidth(settings.employeeName, kNameWidth) +
         core::FitWidth(settings.department, kDepartmentWidth) + flags +
         core::FitWidth(settings.currentFile, kCurrentFileWidth) +
         core::FitWidth(settings.defaultIn, kTimeWidth) +
         core::FitWidth(settings.defaultOut, kTimeWidth) +
         core::FitWidth(settings.defaultLunchOut, kTimeWidth) +
         core::FitWidth(settings.defaultLunchIn, kTimeWidth);
}

void ReadSettings(core::Context& context, Settings& settings) {
  const std::string& configDir = context.run.configDir;
  // Existence test: the file opens and holds at least one byte. When it fails
  // the trap writes the default file and the test runs again. It tests the
  // one file that is read and written, "HrSlat.Cfg" exactly when that
  // spelling is there, so that an empty file of another spelling never
  // makes the user's settings be replaced.
  for (;;) {
    core::Guarded(context.trap, core::location::kConfigCheck, [&] {
      if (host::dos_files::ReadFile(configDir + kSettingsFileName, 1).empty()) {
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

Settings ReadStoredSettings(const std::string& configDir) {
  return DecodeSettings(host::dos_files::ReadFile(configDir + kSettingsFileName, kPayloadSize));
}

host::dos_files::Replaced WriteDefaultSettings(const std::string& configDir) {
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
  return host::dos_files::ReplaceFile(configDir + kSettingsFileName, record);
}

}  // namespace config
