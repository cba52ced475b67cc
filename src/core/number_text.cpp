#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

#include "host/text.h"

namespace core {

namespace {

// Every power of ten a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kWholePowersOfTen[] = {1,         10,         100,         1000,
                                               10000,     100000,     1000000,     10000000,
                                               100000000, 1000000000, 10000000000, 100000000000};
constexpr int kExactDigits = 15;  // a mantissa of this many digits is an exact double
constexpr int kSignificantDigits = 7;
constexpr int kSmallestShift = 5;  // the plain layout is worked out from 1e-5 up

// The number part of the text, blanks dropped: an optional sign, digits and
// one point.
std::string NumberPart(std::string_view text) {
  std::string number;
  bool started = false;
  bool pointSeen = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (!started && (c == '-' || c == '+')) {
      if (c == '-') number += c;
    } else if (host::IsDigit(c)) {
      number += c;
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
      number += c;
    } else {
      break;
    }
    started = true;
  }
  return number;
}

// The value of texts with more digits than a double holds exactly.
double LongTextToNumber(std::string_view text) {
  const std::string number = NumberPart(text);
  double value = 0.0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // Huge when a non-zero digit comes before the point, else too small to matter.
    std::string_view whole = std::string_view(number).substr(0, number.find('.'));
    bool huge = whole.find_first_of("123456789") != std::string_view::npos;
    double magnitude = huge ? std::numeric_limits<double>::max() : 0.0;
    return number.front() == '-' ? -magnitude : magnitude;
  }
  return error == std::errc() ? value : 0.0;
}

// Rounds a positive magnitude between 1e-5 and 1e7 to 7 significant digits:
// magnitude is close to scaled / 10^decimals. A float times a power of ten up
// to 10^12 is exact in a double, so the one rounding is half-even on the
// exact value.
bool ScaleToSevenDigits(double magnitude, std::uint64_t& scaled, int& decimals) {
  int wholeDigits = 1;  // digits before the point; zero or less below 1
  if (magnitude >= 1) {
    while (wholeDigits <= kSignificantDigits && magnitude >= kPowersOfTen[wholeDigits]) {
      ++wholeDigits;
    }
    if (wholeDigits > kSignificantDigits) return false;
  } else {
    int shift = 1;
    while (shift <= kSmallestShift && magnitude * kPowersOfTen[shift] < 1) ++shift;
    if (shift > kSmallestShift) return false;
    wholeDigits = 1 - shift;
  }
  decimals = kSignificantDigits - wholeDigits;
  scaled = static_cast<std::uint64_t>(std::nearbyint(magnitude * kPowersOfTen[decimals]));
  return true;
}

// The magnitudes no card amount reaches: seven significant digits in
// scientific form, [-]d.dddddde+-xx, laid out plainly.
void FarNumberToChars(float value, NumberChars& number) {
  char scientific[32];
  const char* end =
      std::to_chars(scientific, scientific + sizeof scientific, static_cast<double>(value),
                    std::chars_format::scientific, kSignificantDigits - 1)
          .ptr;
  const bool negative = scientific[0] == '-';
  const char* mantissa = scientific + (negative ? 1 : 0);
  char digits[kSignificantDigits];
  digits[0] = mantissa[0];
  std::copy(mantissa + 2, mantissa + 1 + kSignificantDigits, digits + 1);
  int count = kSignificantDigits;
  while (count > 1 && digits[count - 1] == '0') --count;
  const char* exponentText = mantissa + kSignificantDigits + 2;  // after the 'e'
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, end, exponent);

  char* out = number.text;
  if (negative) *out++ = '-';
  if (exponent >= 0) {
    const int whole = exponent + 1;
    for (int i = 0; i < whole; ++i) *out++ = i < count ? digits[i] : '0';
    if (count > whole) {
      *out++ = '.';
      out = std::copy(digits + whole, digits + count, out);
    }
  } else {
    *out++ = '.';
    out = std::fill_n(out, -exponent - 1, '0');
    out = std::copy(digits, digits + count, out);
  }
  number.size = static_cast<std::size_t>(out - number.text);
}

}  // namespace

float ToSingle(double value) {
  if (std::isnan(value)) return 0.0f;
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

std::string NumberToText(float value) { return std::string(NumberToChars(value).view()); }

NumberChars NumberToChars(float value) {
  NumberChars number;
  if (std::isnan(value)) value = 0.0f;
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
  // Whole numbers below 10^7, the hours and minutes of every clock text, are
  // their digits.
  if (std::fabs(value) < kWholePowersOfTen[kSignificantDigits] && value == std::trunc(value)) {
    const char* end = std::to_chars(number.text, number.text + sizeof number.text,
                                    static_cast<std::int32_t>(value))
                          .ptr;
    number.size = static_cast<std::size_t>(end - number.text);
    return number;
  }
  std::uint64_t scaled = 0;
  int decimals = 0;
  if (!ScaleToSevenDigits(std::fabs(static_cast<double>(value)), scaled, decimals)) {
    FarNumberToChars(value, number);
    return number;
  }
  const std::uint64_t unit = kWholePowersOfTen[decimals];
  const std::uint64_t whole = scaled / unit;
  std::uint64_t fraction = scaled % unit;
  char* out = number.text;
  if (value < 0) *out++ = '-';
  if (whole != 0) out = std::to_chars(out, number.text + sizeof number.text, whole).ptr;
  if (fraction != 0) {
    *out++ = '.';
    int places = decimals;
    for (; fraction % 10 == 0; fraction /= 10) --places;
    for (int i = places - 1; i >= 0; --i, fraction /= 10) {
      out[i] = static_cast<char>('0' + fraction % 10);
    }
    out += places;
  }
  number.size = static_cast<std::size_t>(out - number.text);
  return number;
}

double TextToNumber(std::string_view text) {
  // Up to 15 significant digits and 22 decimals the value is the mantissa
  // divided by a power of ten, both exact, so the quotient is correctly rounded.
  std::uint64_t mantissa = 0;
  int significant = 0;
  int decimals = 0;
  bool negative = false;
  bool started = false;
  bool pointSeen = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (!started && (c == '-' || c == '+')) {
      negative = c == '-';
    } else if (host::IsDigit(c)) {
      if (mantissa != 0 || c != '0') {
        if (++significant > kExactDigits) return LongTextToNumber(text);
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      }
      if (pointSeen) ++decimals;
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
    } else {
      break;
    }
    started = true;
  }
  if (mantissa == 0) return 0.0;
  if (decimals >= static_cast<int>(std::size(kPowersOfTen))) return LongTextToNumber(text);
  const double value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
  return negative ? -value : value;
}

}  // namespace core
