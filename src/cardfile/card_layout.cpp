/*
 * Converts between a card in memory and the bytes of its card file. EncodeCard and DecodeCard go
 * through the lines in the same order, so a change to one needs the same change in the other.
 * Decoding takes one line at a time from a LineReader into a new Card and gives up at the first
 * missing line or bad mark, so the caller gets a whole card or nothing.
 */
#include "cardfile/card_layout.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/number_text.h"
#include "host/text.h"
#include "timecard/midnight_starts.h"

namespace cardfile {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kFirstMarkLine = kLastStoredSlot + 1;

// Splits the bytes into lines: up to a CR, skipping an LF that follows it, or
// up to an LF alone, as a card file edited on Linux ends its lines.
class LineReader {
 public:
  // Holds only a view: the bytes must outlive the reader and the lines it returns.
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  std::optional<std::string_view> Next() {
    // An ending at the very end of the bytes starts no further line: "A\r\n" is one line, while
    // "\r\n\r\n" is two empty ones.
    if (rest_.empty()) return std::nullopt;
    std::size_t end = rest_.find_first_of("\r\n");
    std::string_view line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      rest_ = {};
      return line;
    }
    const bool cr = rest_[end] == '\r';
    rest_.remove_prefix(end + 1);
    if (cr && !rest_.empty() && rest_.front() == '\n') rest_.remove_prefix(1);
    return line;
  }

 private:
  std::string_view rest_;
};

// One number between blanks: an optional sign, digits with at most one point.
std::optional<float> ParseNumberItem(std::string_view line) {
  std::string_view text = host::TrimBlanks(line);
  if (text.empty()) return std::nullopt;
  std::string_view digits = text;
  if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
  bool anyDigit = false;
  bool pointSeen = false;
  for (char c : digits) {
    if (host::IsDigit(c)) {
      anyDigit = true;
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
    } else {
      return std::nullopt;
    }
  }
  // Refuses a lone sign or point, such as "-" or ".".
  if (!anyDigit) return std::nullopt;
  // std::from_chars takes a leading minus but no plus.
  if (text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

void AppendLine(std::string& out, std::string_view text) {
  out += text;
  out += kLineEnd;
}

}  // namespace

std::string CardFileName(const std::string& typed) {
  std::string name(host::TrimBlanks(typed));
  // A point in a directory part counts too: "..\WEEK" stays without an ending.
  if (!name.empty() && name.find('.') == std::string::npos) name += ".SAV";
  return name;
}

std::string NumberItem(float value) {
  std::string digits = core::NumberToText(value);
  return (value < 0 ? "" : " ") + digits + " ";
}

std::string EncodeCard(const std::string& employeeName, const std::string& department,
                       const timecard::Sheet& sheet) {
  std::string out;
  // Five more bytes a line leave room for CR LF and a three-byte mark such as " 1 ".
  std::size_t size = employeeName.size() + department.size() + 5 * kCardLines;
  for (int slot = kFirstStoredSlot; slot <= kLastStoredSlot; ++slot)
    size += sheet.slots[slot].size();
  out.reserve(size);
  AppendLine(out, employeeName);
  AppendLine(out, department);
  for (int slot = kFirstStoredSlot; slot <= kLastStoredSlot; ++slot)
    AppendLine(out, sheet.slots[slot]);
  for (int day = 1; day <= timecard::kDayCount; ++day)
    AppendLine(out, NumberItem(sheet.manualRegular[day] ? 1.0f : 0.0f));
  return out;
}

std::optional<Card> DecodeCard(std::string_view bytes) {
  LineReader lines(bytes);
  Card card;
  for (int number = 1; number <= kCardLines; ++number) {
    std::optional<std::string_view> line = lines.Next();
    if (!line) return std::nullopt;
    if (number == 1) {
      card.employeeName = *line;
    } else if (number == 2) {
      card.department = *line;
    } else if (number < kFirstMarkLine) {
      card.sheet.slots[number] = *line;
    } else {
      std::optional<float> mark = ParseNumberItem(*line);
      if (!mark) return std::nullopt;
      card.sheet.manualRegular[number - kLastStoredSlot] = *mark == 1;
    }
  }
  // Runs last, when all slots and marks are filled.
  timecard::ReadMidnightStarts(card.sheet);
  return card;
}

}  // namespace cardfile
