// The clock and number texts on any text: no crash, and every result in the
// shape the conversions promise.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/time_arithmetic.h"
#include "host/text.h"
#include "require.h"

namespace {

using fuzz::Require;

bool OnlyOf(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

// The hour places (the characters before the colon, all but the last when
// there is none) and then a point and two minute places; the minutes written
// over the text's last two places may cover the point.
void CheckDecimal(const std::string& clock, const std::string& decimal) {
  const std::size_t colon = clock.find(':');
  const std::size_t hourPlaces = colon != std::string::npos ? colon
                                 : clock.empty()            ? 0
                                                            : clock.size() - 1;
  Require(decimal.size() == hourPlaces + 3, "ClockToDecimal: hour places, a point, two places");
  Require(OnlyOf(decimal, "0123456789.-"), "ClockToDecimal: digits, points and minus signs");
}

// hh:mm, or hhh:mm from 100 hours; a negative hour keeps its sign in front.
void CheckClock(std::string_view clock) {
  Require(clock.size() == 5 || clock.size() == 6, "clock: five or six characters");
  const std::size_t colon = clock.size() - 3;
  Require(clock[colon] == ':', "clock: the colon before the minutes");
  Require(OnlyOf(clock.substr(0, colon), "0123456789-"), "clock: hour digits");
  Require(host::IsDigit(clock[colon + 1]) && host::IsDigit(clock[colon + 2]),
          "clock: two minute digits");
}

// Seven significant digits at most, no exponent, no trailing zeros or point,
// no zero before the point; it reads back as the value to those digits.
void CheckNumberText(float value) {
  const std::string text = core::NumberToText(value);
  Require(!text.empty() && text.size() < sizeof(core::NumberChars::text),
          "NumberToText: some characters, within NumberChars");
  std::string_view digits = text;
  if (digits.front() == '-') digits.remove_prefix(1);
  Require(!digits.empty() && OnlyOf(digits, "0123456789."), "NumberToText: digits and a point");
  const std::size_t point = digits.find('.');
  if (point != std::string_view::npos) {
    Require(digits.find('.', point + 1) == std::string_view::npos, "NumberToText: one point");
    Require(point + 1 < digits.size() && digits.back() != '0',
            "NumberToText: no trailing zeros or point");
  }
  Require(digits == "0" || digits.front() != '0', "NumberToText: no zero before the point");
  const std::size_t first = digits.find_first_of("123456789");
  const std::size_t last = digits.find_last_of("123456789");
  if (first != std::string_view::npos) {
    std::size_t significant = last - first + 1;
    if (point != std::string_view::npos && first < point && point < last) --significant;
    Require(significant <= 7, "NumberToText: seven significant digits at most");
  }
  if (std::isfinite(value)) {
    const double back = core::TextToNumber(text);
    const double exact = value;
    Require(std::fabs(back - exact) <= 5.0001e-7 * std::fabs(exact),
            "NumberToText: reads back as the value to seven digits");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const double number = core::TextToNumber(text);
  Require(std::isfinite(number), "TextToNumber: a finite number");
  CheckNumberText(core::ToSingle(number));
  if (size >= sizeof(float)) {
    float bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    CheckNumberText(bits);
  }

  const std::string decimal = core::ClockToDecimal(text);
  CheckDecimal(text, decimal);
  CheckClock(core::DecimalToClock(text));
  CheckClock(core::DecimalToClock(decimal));
  return 0;
}
