#pragma once
// What a file was when this copy last read or wrote it: what its stat gives
// and a hash of its bytes. A later stat that differs tells that something
// may have written the file since; the hash tells whether its bytes did
// change, so a file touched or copied back as it was asks nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t seconds = 0;  // the modification time
  std::int64_t nanoseconds = 0;
  std::uint64_t hash = 0;  // of the bytes: HashOfBytes

  bool SameStat(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           seconds == other.seconds && nanoseconds == other.nanoseconds;
  }
  bool operator==(const FileStamp&) const = default;
};

// FNV-1a, 64 bits: the same in every run, so a stamp written down at one
// start still compares at the next.
std::uint64_t HashOfBytes(std::string_view bytes);

// One line of numbers, and the stamp read back from one (nothing when the
// text is no stamp).
std::string StampText(const FileStamp& stamp);
std::optional<FileStamp> StampFromText(std::string_view text);

}  // namespace host
