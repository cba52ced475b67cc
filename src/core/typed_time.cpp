#include "core/typed_time.h"

#include <cstdint>
#include <optional>

#include "core/time_arithmetic.h"
#include "host/text.h"

namespace core {

namespace {

constexpr std::string_view kZero = "00:00";
// A 5-character field holds no finer fraction than this, and the limit keeps
// the arithmetic in range whatever text arrives.
constexpr std::size_t kMostFractionDigits = 4;

enum class Meridiem { kNone, kAm, kPm };

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!host::IsDigit(c)) return false;
  }
  return true;
}

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Takes a trailing a, am, p or pm (either case, a blank allowed before it).
Meridiem TakeMeridiem(std::string_view& text) {
  std::string_view rest = text;
  if (!rest.empty() && host::LowerLetter(rest.back()) == 'm') rest.remove_suffix(1);
  if (rest.empty()) return Meridiem::kNone;
  const char letter = host::LowerLetter(rest.back());
  if (letter != 'a' && letter != 'p') return Meridiem::kNone;
  rest.remove_suffix(1);
  text = host::TrimBlanks(rest);
  return letter == 'a' ? Meridiem::kAm : Meridiem::kPm;
}

struct HoursAndMinutes {
  int hours;
  int minutes;
};

// h, hh, hmm, hhmm, h:mm and hh:mm.
std::optional<HoursAndMinutes> ReadClockDigits(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view hours = text.substr(0, colon);
    const std::string_view minutes = text.substr(colon + 1);
    if (hours.empty() || hours.size() > 2 || minutes.size() != 2) return std::nullopt;
    if (!AllDigits(hours) || !AllDigits(minutes)) return std::nullopt;
    return HoursAndMinutes{DigitsValue(hours), DigitsValue(minutes)};
  }
  if (text.empty() || text.size() > 4 || !AllDigits(text)) return std::nullopt;
  if (text.size() <= 2) return HoursAndMinutes{DigitsValue(text), 0};
  const std::size_t hourDigits = text.size() - 2;
  return HoursAndMinutes{DigitsValue(text.substr(0, hourDigits)),
                         DigitsValue(text.substr(hourDigits))};
}

// Decimal hours, 7.5 or 7,5, rounded to the nearest minute, halves up.
std::optional<int> ReadDecimalHours(std::string_view text, std::size_t point) {
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  if (whole.size() > 2 || fraction.size() > kMostFractionDigits) return std::nullopt;
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
  std::int64_t scale = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
  const std::int64_t parts = DigitsValue(fraction);
  const int minutes = static_cast<int>((parts * 60 * 2 + scale) / (2 * scale));
  return DigitsValue(whole) * 60 + minutes;
}

// The minutes since midnight, or nothing when the text is no time of day.
std::optional<int> ReadClock(std::string_view text) {
  const Meridiem meridiem = TakeMeridiem(text);
  const std::optional<HoursAndMinutes> time = ReadClockDigits(text);
  if (!time || time->minutes > 59) return std::nullopt;
  int hours = time->hours;
  if (meridiem != Meridiem::kNone) {
    if (hours < 1 || hours > 12) return std::nullopt;
    hours = hours % 12 + (meridiem == Meridiem::kPm ? 12 : 0);
  }
  const int minutes = hours * 60 + time->minutes;
  if (minutes > kMinutesPerDay) return std::nullopt;
  return minutes;
}

// The minutes of an amount of hours, or nothing when it is no amount of one day.
std::optional<int> ReadHours(std::string_view text) {
  const std::size_t point = text.find_first_of(".,");
  std::optional<int> minutes;
  if (point != std::string_view::npos) {
    minutes = ReadDecimalHours(text, point);
  } else if (const std::optional<HoursAndMinutes> time = ReadClockDigits(text);
             time && time->minutes <= 59) {
    minutes = time->hours * 60 + time->minutes;
  }
  if (!minutes || *minutes > kMinutesPerDay) return std::nullopt;
  return minutes;
}

std::string ClockText(int minutes) {
  const int hours = minutes / 60;
  const int rest = minutes % 60;
  return {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10), ':',
          static_cast<char>('0' + rest / 10), static_cast<char>('0' + rest % 10)};
}

// The text as the user typed it, made safe to show: control bytes become "?",
// and a long text is cut so that the message keeps to one line.
std::string Quoted(std::string_view typed, std::size_t room) {
  std::string shown(typed.substr(0, room - 2));
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return "\"" + shown + "\"";
}

std::string Refusal(std::string_view typed, TimeColumn column) {
  const std::string_view forms =
      column == TimeColumn::kHours
          ? " is not hours of one day. Type 8, 830, 8:30 or 7.5, up to 24:00"
          : " is not a time of day. Type 8, 830, 8:30, 17:30, 5pm or 5:30p";
  return Quoted(typed, kRefusalWidth - forms.size()) + std::string(forms);
}

}  // namespace

std::string TimeReading::FieldText() const {
  if (clock == kMidnightStart) return std::string(kZero);
  return clock == kZero ? "     " : clock;
}

bool TimeReading::IsNoTime() const { return clock == kZero; }

TimeReading ReadTypedTime(std::string_view typed, TimeColumn column) {
  const std::string_view text = host::TrimBlanks(typed);
  if (text.empty()) return {std::string(kZero), ""};
  const std::optional<int> minutes =
      column == TimeColumn::kHours ? ReadHours(text) : ReadClock(text);
  if (!minutes) return {"", Refusal(text, column)};
  // A shift that ends at midnight counts to the end of the day.
  if (*minutes == 0 && column == TimeColumn::kClockEnd) return {ClockText(kMinutesPerDay), ""};
  if (*minutes == 0 && column == TimeColumn::kClockStart) return {std::string(kMidnightStart), ""};
  return {ClockText(*minutes), ""};
}

std::string ReadCardTime(const std::string& text) {
  return core::DecimalToClock(core::ClockToDecimal(text));
}

bool IsOverlongDay(int workedMinutes) { return workedMinutes > kLongestPlainDay; }

}  // namespace core
