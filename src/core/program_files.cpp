#include "core/program_files.h"

#include <algorithm>
#include <string>

#include "core/text.h"

namespace core {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c); }

// "HRSLAT." then the letter and two digits 02 to 99 of a numbered kept card or twin.
bool IsNumberedKeptFile(std::string_view name, char letter) {
  constexpr std::string_view kStem = "HRSLAT.";
  if (name.size() != kStem.size() + 3 || !name.starts_with(kStem)) return false;
  const std::string_view tail = name.substr(kStem.size());
  if (tail[0] != letter || !IsDigit(tail[1]) || !IsDigit(tail[2])) return false;
  return !(tail[1] == '0' && tail[2] < '2');
}

// "." then a card's own name (not empty), ".HRSLAT-" and `ending` or six letters or digits.
bool IsBesideCardFile(std::string_view name) {
  constexpr std::string_view kMark = ".HRSLAT-";
  constexpr std::string_view kLock = "LOCK";
  constexpr std::size_t kUniqueLetters = 6;
  if (!name.starts_with('.')) return false;
  const std::size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos || mark < 2) return false;
  const std::string_view tail = name.substr(mark + kMark.size());
  return tail == kLock ||
         (tail.size() == kUniqueLetters && std::all_of(tail.begin(), tail.end(), IsLetterOrDigit));
}

bool IsKeptFile(std::string_view name) {
  return name == "HRSLAT.REC" || name == "HRSLAT.NAM" || IsNumberedKeptFile(name, 'R') ||
         IsNumberedKeptFile(name, 'N');
}

// A kept card or twin where the card's directory could not hold it: the name
// made from that directory's path, a dot, and the kept file's own name.
bool IsKeptElsewhere(std::string_view name) {
  constexpr std::size_t kKeptNameSize = std::string_view("HRSLAT.REC").size();
  if (name.size() <= kKeptNameSize + 1 || name[name.size() - kKeptNameSize - 1] != '.') {
    return false;
  }
  return IsKeptFile(name.substr(name.size() - kKeptNameSize));
}

}  // namespace

bool IsProgramFile(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name = name.substr(slash + 1);
  const std::string upper = UpperCase(std::string(name));
  for (std::string_view fixed : {"HRSLAT.CFG", "OLD.CFG", "HRSLAT.PDT", "HRSLAT.LCK"}) {
    if (upper == fixed) return true;
  }
  return IsKeptFile(upper) || IsKeptElsewhere(upper) || IsBesideCardFile(upper);
}

}  // namespace core
