/*
 * Writes a stamp as six fields parted by blanks and reads it back in the same order, the hash last
 * and in hexadecimal, so writer and reader must change together.
 */
#include "host/file_stamp.h"

#include <charconv>
#include <system_error>

namespace host {

namespace {

template <typename Number>
bool ReadNumber(std::string_view& text, Number& number, int base = 10) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  // A number too large for its type fails here too.
  if (error != std::errc{} || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

std::string Hex(std::uint64_t number) {
  // Sixteen digits hold 64 bits; to_chars adds no terminator, so its pointer marks the end.
  char text[17];
  const auto result = std::to_chars(text, text + sizeof text, number, 16);
  return std::string(text, result.ptr);
}

}  // namespace

std::uint64_t HashOfBytes(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  // Unsigned, so a byte above 127 is not sign-extended over the hash's upper bits.
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string StampText(const FileStamp& stamp) {
  return std::to_string(stamp.device) + " " + std::to_string(stamp.inode) + " " +
         std::to_string(stamp.size) + " " + std::to_string(stamp.seconds) + " " +
         std::to_string(stamp.nanoseconds) + " " + Hex(stamp.hash);
}

std::optional<FileStamp> StampFromText(std::string_view text) {
  FileStamp stamp;
  // Text left after the hash, even a newline, makes the line no stamp.
  if (!ReadNumber(text, stamp.device) || !ReadNumber(text, stamp.inode) ||
      !ReadNumber(text, stamp.size) || !ReadNumber(text, stamp.seconds) ||
      !ReadNumber(text, stamp.nanoseconds) || !ReadNumber(text, stamp.hash, 16) || !text.empty()) {
    return std::nullopt;
  }
  return stamp;
}

}  // namespace host
