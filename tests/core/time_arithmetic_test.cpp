/*
 * Checks the arithmetic of a time card: numbers to and from text, clock times to and from decimal
 * hours, and day numbers to and from dates. Tables of worked examples fix the results for odd
 * input, while long loops compare whole ranges with an independent reference, printf for the
 * numbers and std::chrono for the calendar. The conversions are chained as well: ClockToDecimal's
 * text goes straight into DecimalToClock, and DayNumber's result into the functions that take a
 * date apart again.
 */
#include "core/time_arithmetic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using core::ClockToDecimal;
using core::DecimalToClock;

// Very small and very large values are written out in full, without an exponent. The float nearest
// 123456789 is 123456792, which seven digits round to 123456800.
TEST(NumberToText, SevenSignificantDigitsWithoutLeadingZeroOrTrailingPoint) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c :
       {Case{0.305f, ".305"}, Case{8.5f, "8.5"}, Case{112.0f, "112"}, Case{0.0f, "0"},
        Case{-2.5f, "-2.5"}, Case{-0.5f, "-.5"}, Case{8.33f, "8.33"}, Case{0.005f, ".005"},
        Case{80000.0f, "80000"}, Case{1.0f / 3.0f, ".3333333"}, Case{2.0f / 3.0f, ".6666667"},
        Case{123456789.0f, "123456800"}, Case{1e-9f, ".000000001"}}) {
    EXPECT_EQ(core::NumberToText(c.value), c.text) << c.value;
  }
}

// printf's %.7g rounds the exact value to 7 significant digits and drops
// trailing zeros; below 10^7 and from 10^-4 it writes no exponent.
std::string PrintfSevenDigits(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  std::string plain = text;
  std::size_t zero = plain.find("0.");
  // Drops the zero before the point only when it is the whole integer part: "0.305" becomes ".305"
  // and "-0.5" becomes "-.5", while "10.5" keeps its zero because a digit stands before it. A
  // plain "0" has no point and stays.
  if (zero != std::string::npos && (zero == 0 || plain[zero - 1] == '-')) plain.erase(zero, 1);
  return plain;
}

TEST(NumberToText, AgreesWithPrintfRoundingAcrossTheCardsRange) {
  // Covers -1000 to 1000 hours in steps of a hundredth. The loop counts in integers, so no
  // rounding error builds up from step to step.
  for (int centihours = -100000; centihours <= 100000; ++centihours) {
    const float hours = static_cast<float>(centihours) / 100;
    ASSERT_EQ(core::NumberToText(hours), PrintfSevenDigits(hours)) << centihours;
  }
  // Minute fractions as DecimalToClock forms them, and a spread of magnitudes.
  for (int i = 0; i < 100000; ++i) {
    // The added constant is 0.005 as a float, half a hundredth, which makes cutting to two digits
    // round to the nearest minute: .33 * .6 + .005 is .203, or 20 minutes.
    const float fraction = static_cast<float>(i / 100000.0 * 0.6 + 0.004999999888241291);
    ASSERT_EQ(core::NumberToText(fraction), PrintfSevenDigits(fraction)) << i;
  }
  // Steps by a factor, so small and large magnitudes get equally dense samples. Both bounds stay
  // inside the range where %.7g writes no exponent.
  for (float value = 1.0e-4f; value < 9.9e6f; value *= 1.0007f) {
    ASSERT_EQ(core::NumberToText(value), PrintfSevenDigits(value)) << value;
  }
}

TEST(TextToNumber, IgnoresBlanksAndStopsAtTheFirstForeignCharacter) {
  struct Case {
    const char* text;
    double value;
  };
  // Blanks are skipped even between digits, but a tab is foreign and ends the number. The literal
  // with \x01 is split in two because the escape would otherwise take the 5 as a further hex
  // digit.
  for (const Case& c :
       {Case{"08.50", 8.5}, Case{" 8 . 5 ", 8.5}, Case{"", 0}, Case{"     ", 0}, Case{"-1.5", -1.5},
        Case{"+3", 3}, Case{"12:30", 12}, Case{"1.2.3", 1.2}, Case{"abc", 0}, Case{"-", 0},
        Case{".", 0}, Case{"7x9", 7}, Case{"1e5", 1}, Case{"- 0.25", -0.25},
        Case{"00000000000000000012.5", 12.5}, Case{"1234567890123456789.5", 1234567890123456789.5},
        Case{"0.00000000000000000000000000000000000005", 5e-38},
        Case{"\x01"
             "5",
             0},
        Case{"5\t6", 5}}) {
    EXPECT_DOUBLE_EQ(core::TextToNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

// Numbers too large stop at the largest finite value instead of becoming infinite, and ones too
// small become 0. ToSingle limits 1e300 to the largest float in the same way, so the text stays a
// row of digits; a NaN is written as "0".
TEST(TextToNumber, DigitsBeyondADoubleSaturate) {
  EXPECT_EQ(core::TextToNumber(std::string(400, '9')), std::numeric_limits<double>::max());
  EXPECT_EQ(core::TextToNumber("-" + std::string(400, '9')), -std::numeric_limits<double>::max());
  EXPECT_EQ(core::TextToNumber("." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(core::NumberToText(core::ToSingle(1e300)), "340282300000000000000000000000000000000");
  EXPECT_EQ(core::NumberToText(std::numeric_limits<float>::quiet_NaN()), "0");
  EXPECT_EQ(core::NumberToText(std::numeric_limits<float>::denorm_min()),
            "." + std::string(44, '0') + "1401298");
}

TEST(ClockToDecimal, WorkedExamplesAndOddTexts) {
  struct Case {
    const char* clock;
    const char* decimal;
  };
  // Minutes become hundredths of an hour: 20 / 60 gives .33 and 59 / 60 gives .98. A blank before
  // a one-digit hour turns into a zero, so "08:30" and " 8:30" give the same text.
  for (const Case& c : {Case{"08:30", "08.50"}, Case{" 8:30", "08.50"}, Case{"08:20", "08.33"},
                        Case{"23:59", "23.98"}, Case{"     ", "0000000"},
                        Case{"8:30 ", "8.05"},     // minutes taken from the last two characters
                        Case{"  800", "0080000"},  // no colon: 80000 hours
                        Case{"8    ", "0000000"},  // no colon: the hour digit is overwritten
                        Case{":30  ", ".00"},      // too short for the minutes
                        Case{"100:15", "100.25"}, Case{"", ".00"}}) {
    EXPECT_EQ(ClockToDecimal(c.clock), c.decimal) << '"' << c.clock << '"';
  }
}

TEST(DecimalToClock, WorkedExamplesAndOddAmounts) {
  struct Case {
    const char* decimal;
    const char* clock;
  };
  // The hours are rounded down and the rest becomes minutes, so -1.5 is -2 hours and 30 minutes.
  // At most the last three digits of the hours are kept: 1234.5 gives 234:30. In 7.999 the rest,
  // .999 * .6 + .005, comes to .604 and is written as 60 minutes.
  for (const Case& c : {Case{"8.5", "08:30"}, Case{"8.33", "08:20"}, Case{"24.99", "24:59"},
                        Case{"100.25", "100:15"}, Case{"0", "00:00"}, Case{"0080000", "000:00"},
                        Case{"7.999", "07:60"},  // minutes are never carried into the hours
                        Case{"-1.5", "-2:30"}, Case{"-16", "16:00"}, Case{"1234.5", "234:30"}}) {
    EXPECT_EQ(DecimalToClock(c.decimal), c.clock) << c.decimal;
  }
}

// Two decimals are enough for this: rounding to a hundredth shifts a time by at most .005 hours,
// or 0.3 minutes, less than the half minute that would change the result. For minute 510, "08:30"
// and " 8:30" both pass through "08.50" and come back as "08:30".
TEST(ClockRoundTrip, EveryMinuteOfTheDayFullAndRightAligned) {
  for (int minute = 0; minute < 24 * 60; ++minute) {
    char full[8];
    char aligned[8];
    std::snprintf(full, sizeof full, "%02d:%02d", minute / 60, minute % 60);
    std::snprintf(aligned, sizeof aligned, "%2d:%02d", minute / 60, minute % 60);
    ASSERT_EQ(DecimalToClock(ClockToDecimal(full)), full);
    ASSERT_EQ(DecimalToClock(ClockToDecimal(aligned)), full) << aligned;
  }
}

// Totals may have three hour digits, so 999:59 is the largest amount that can make the trip
// unchanged.
TEST(ClockRoundTrip, AmountsAboveADayKeepTheirMinutes) {
  for (const char* amount : {"24:00", "36:45", "99:59", "100:00", "112:30", "999:59"}) {
    EXPECT_EQ(DecimalToClock(ClockToDecimal(amount)), amount);
  }
}

// The arguments are month, day, year. From 1 January 1990 to 1 March 1991 is 365 + 59 = 424 days,
// the difference of the two numbers. Only the last two digits of the year are written, so 1990 and
// 90 format alike.
TEST(DayNumber, WorkedExamples) {
  EXPECT_EQ(core::DayNumber(1, 1, 1990), 726848);
  EXPECT_EQ(core::WeekdayName(726848), "Monday   ");
  EXPECT_EQ(core::DayNumber(3, 1, 1991), 727272);
  EXPECT_EQ(core::WeekdayName(727272), "Friday   ");
  EXPECT_EQ(core::FormatDayNumber(727272), "01-Mar-91");
  EXPECT_EQ(core::FormatDate(3, 5, 1990), "05-Mar-90");
  EXPECT_EQ(core::FormatDate(3, 5, 90), "05-Mar-90");
  EXPECT_EQ(core::FormatDate(1, 4, 2005), "04-Jan-05");
}

// The weekday follows from the remainder by 7, and zero and negative numbers obey the same rule.
// Names are filled to nine characters, the length of "Wednesday".
TEST(DayNumber, AMultipleOfSevenIsAFriday) {
  for (std::int32_t n : {0, 7, 726852, 727272, -7}) EXPECT_EQ(core::WeekdayName(n), "Friday   ");
}

// The whole calendar chain against the standard library's calendar, for every
// day it covers.
TEST(CalendarChain, AgreesWithTheCivilCalendarFromMarch1900To2099) {
  using namespace std::chrono;
  // Sunday comes first because c_encoding() numbers the weekdays from Sunday as 0.
  static constexpr const char* kNames[] = {"Sunday   ", "Monday   ", "Tuesday  ", "Wednesday",
                                           "Thursday ", "Friday   ", "Saturday "};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Starting in March keeps clear of the 29 February that the day numbers give to 1900 and the
  // civil calendar does not have. The end lies before 2100, which is no leap year either.
  const sys_days first = year{1900} / March / 1;
  const sys_days last = year{2099} / December / 31;
  const std::int32_t firstNumber = core::DayNumber(3, 1, 1900);
  for (sys_days day = first; day <= last; day += days{1}) {
    year_month_day date{day};
    const int y = int(date.year());
    const int m = int(unsigned(date.month()));
    const int d = int(unsigned(date.day()));
    const std::int32_t n = core::DayNumber(m, d, y);
    // Day numbers must rise by exactly one per civil day, so a gap or repeat at any month or year
    // end shows up here.
    ASSERT_EQ(n, firstNumber + (day - first).count()) << y << "-" << m << "-" << d;
    ASSERT_EQ(core::WeekdayName(n), kNames[weekday{day}.c_encoding()]) << y << "-" << m << "-" << d;
    ASSERT_EQ(core::YearOfDayNumber(n), y) << n;
    const int dayOfYear = core::DayOfYear(n);
    // 1900 counts as a leap year, so its days from March are one further on.
    const int civilDayOfYear = int((day - sys_days{date.year() / January / 1}).count()) + 1;
    // 1 March 1900 is day 60 by the civil count and 61 here. The month and day functions below
    // take the shifted value together with the year, and must still arrive at the civil date.
    ASSERT_EQ(dayOfYear, civilDayOfYear + (y == 1900 ? 1 : 0)) << n;
    ASSERT_EQ(core::MonthOfDayOfYear(dayOfYear, y), m) << n;
    ASSERT_EQ(core::DayOfMonth(y, m, dayOfYear), d) << n;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d-%s-%02d", d, kMonths[m - 1], y % 100);
    ASSERT_EQ(core::FormatDayNumber(n), expected);
  }
}

}  // namespace
