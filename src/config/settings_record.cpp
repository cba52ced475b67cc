/*
 * Converts settings between their struct and a fixed-layout byte string. Decoding picks fields by
 * offset while encoding joins them in file order, so each offset must equal the previous one plus
 * the previous field's width: the name at 2, 23 wide, puts the department at 25.
 */
#include "config/settings_record.h"

#include <string>

#include "core/text.h"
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

}  // namespace

// Trimming comes first because a decoded field is always 35 characters wide, so a padded marker
// would never equal the short constants.
bool NamesNoFile(const std::string& currentFile) {
  const std::string_view name = host::TrimBlanks(currentFile);
  return name.empty() || name == kNoFileText || name == kDefaultNoFileMarker;
}

Settings DecodeSettings(const std::string& bytes) {
  std::string payload = bytes.substr(0, kPayloadSize);
  // Short input is filled up before the fields are cut, since substr throws when its start lies
  // past the end.
  payload.resize(kPayloadSize, '\0');
  Settings settings;
  settings.marker = payload.substr(0, kMarkerWidth);
  settings.employeeName = payload.substr(kNameAt, kNameWidth);
  settings.department = payload.substr(kDepartmentAt, kDepartmentWidth);
  // Low byte first. Without the unsigned casts a byte of 0x80 or more could sign-extend and set
  // unrelated bits. Bytes 0x12 0x00 give 18, both overtime options on.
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
  // Every text goes through FitWidth because one character too many or too few would shift all
  // later fields.
  return core::FitWidth(settings.marker, kMarkerWidth) +
         core::FitWidth(settings.employeeName, kNameWidth) +
         core::FitWidth(settings.department, kDepartmentWidth) + flags +
         core::FitWidth(settings.currentFile, kCurrentFileWidth) +
         core::FitWidth(settings.defaultIn, kTimeWidth) +
         core::FitWidth(settings.defaultOut, kTimeWidth) +
         core::FitWidth(settings.defaultLunchOut, kTimeWidth) +
         core::FitWidth(settings.defaultLunchIn, kTimeWidth);
}

}  // namespace config
