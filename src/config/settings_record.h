#pragma once
// The settings of one installation and their record in "HrSlat.Cfg": 103
// bytes of fixed-width fields (a 128-byte record when written as the default
// file). Only the record: reading the file at start is config/settings.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/file_stamp.h"

namespace config {

// The option bits of Settings::flags. The word is kept as stored: a bit this
// version does not know (a later version's option, the DOS version's running
// state) is carried along and never acts.
inline constexpr std::int16_t kDailyOvertime = 2;
inline constexpr std::int16_t kWeeklyOvertime = 16;

inline constexpr const char* kSettingsFileName = "HrSlat.Cfg";
// currentFile when no card file is current; the menu shows its last 12 characters.
inline constexpr const char* kNoFileText = "----------None-";
// The default settings file's currentFile: no file either, never a file's name.
inline constexpr const char* kDefaultNoFileMarker = "-None-";
inline constexpr std::size_t kPayloadSize = 103;
inline constexpr std::size_t kDefaultRecordSize = 128;

// Field widths in the file; the printed card gives the name and the
// department the same widths.
inline constexpr std::size_t kMarkerWidth = 2;
inline constexpr std::size_t kNameWidth = 23;
inline constexpr std::size_t kDepartmentWidth = 21;
inline constexpr std::size_t kCurrentFileWidth = 35;
inline constexpr std::size_t kTimeWidth = 5;

struct CardFileSeen {
  std::string name;
  host::FileStamp stamp;
};

struct Settings {
  bool DailyOvertime() const { return (flags & kDailyOvertime) != 0; }
  bool WeeklyOvertime() const { return (flags & kWeeklyOvertime) != 0; }

  std::string marker;
  std::string employeeName;
  std::string department;
  std::int16_t flags = 0;
  std::string currentFile;
  // The card file this copy last loaded or saved, and what it was then;
  // never stored in the file. It speaks for currentFile only while that
  // still names it.
  std::optional<CardFileSeen> currentFileSeen;
  std::string defaultIn;
  std::string defaultOut;
  std::string defaultLunchOut;
  std::string defaultLunchIn;
};

// Whether currentFile names no card file: blank, the no-file text or the
// default file's marker.
bool NamesNoFile(const std::string& currentFile);

// The fields at their offsets in the first 103 bytes of `bytes`; bytes past the
// end read as zero bytes. The flag word is taken as stored.
Settings DecodeSettings(const std::string& bytes);

// The 103-byte payload: each text cut or blank-padded to its width, the flag
// word little-endian.
std::string EncodeSettings(const Settings& settings);

}  // namespace config
