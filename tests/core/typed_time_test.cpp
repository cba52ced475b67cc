#include "core/typed_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/time_arithmetic.h"

namespace {

using core::ReadCardTime;
using core::ReadTypedTime;
using core::TimeColumn;

constexpr TimeColumn kColumns[] = {TimeColumn::kClockStart, TimeColumn::kClockEnd,
                                   TimeColumn::kHours};
constexpr const char* kRefused = "refused";

// What a field held before typed text had its own reading: DecimalToClock of
// ClockToDecimal.
std::string OldTidy(const std::string& text) {
  return core::DecimalToClock(core::ClockToDecimal(text));
}

std::string Clock(int hours, int minutes) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
  return text;
}

// The panel hands a day field back right-aligned in five characters.
std::string RightAligned(const std::string& text) {
  return text.size() >= 5 ? text : std::string(5 - text.size(), ' ') + text;
}

std::string Outcome(const std::string& typed, TimeColumn column) {
  const core::TimeReading reading = ReadTypedTime(typed, column);
  return reading.Refused() ? kRefused : reading.clock;
}

// Every form, and every refusal, in the three kinds of column.
TEST(ReadTypedTime, FormsAndRefusalsByColumn) {
  struct Row {
    const char* typed;
    const char* start;  // In, Lunch out
    const char* end;    // Lunch in, Out
    const char* hours;  // Regular, Overtime, Vacation, Sick, Holiday
  };
  const Row rows[] = {
      // A blank field is zero, which an end column does not take for midnight.
      {"", "00:00", "00:00", "00:00"},
      {"     ", "00:00", "00:00", "00:00"},
      // Whole hours, hmm and hhmm.
      {"8", "08:00", "08:00", "08:00"},
      {"08", "08:00", "08:00", "08:00"},
      {"17", "17:00", "17:00", "17:00"},
      {"830", "08:30", "08:30", "08:30"},
      {"0830", "08:30", "08:30", "08:30"},
      {"1730", "17:30", "17:30", "17:30"},
      {"2359", "23:59", "23:59", "23:59"},
      {"24", "24:00", "24:00", "24:00"},
      {"2400", "24:00", "24:00", "24:00"},
      // h:mm and hh:mm, blanks either side ignored.
      {"8:30", "08:30", "08:30", "08:30"},
      {" 8:30", "08:30", "08:30", "08:30"},
      {"8:30 ", "08:30", "08:30", "08:30"},
      {"  830  ", "08:30", "08:30", "08:30"},
      {"17:45", "17:45", "17:45", "17:45"},
      {"24:00", "24:00", "24:00", "24:00"},
      // Midnight ends a shift or a lunch as 24:00; it starts one at 0:00, the card's spelling of a
      // midnight start; in hours it is zero.
      {"0", "0:00", "24:00", "00:00"},
      {"0:00", "0:00", "24:00", "00:00"},
      {"00:00", "0:00", "24:00", "00:00"},
      {"0000", "0:00", "24:00", "00:00"},
      {"12am", "0:00", "24:00", kRefused},
      {"12a", "0:00", "24:00", kRefused},
      {"0:30", "00:30", "00:30", "00:30"},
      // 12-hour forms in the clock columns, either case.
      {"5pm", "17:00", "17:00", kRefused},
      {"5PM", "17:00", "17:00", kRefused},
      {"5p", "17:00", "17:00", kRefused},
      {"5P", "17:00", "17:00", kRefused},
      {"5 pm", "17:00", "17:00", kRefused},
      {"530p", "17:30", "17:30", kRefused},
      {"5:30p", "17:30", "17:30", kRefused},
      {"1:30p", "13:30", "13:30", kRefused},
      {"8am", "08:00", "08:00", kRefused},
      {"8:30a", "08:30", "08:30", kRefused},
      {"8Am", "08:00", "08:00", kRefused},
      {"12pm", "12:00", "12:00", kRefused},
      {"12:30p", "12:30", "12:30", kRefused},
      {"1230a", "00:30", "00:30", kRefused},
      {"11pm", "23:00", "23:00", kRefused},
      {"0pm", kRefused, kRefused, kRefused},
      {"13pm", kRefused, kRefused, kRefused},
      {"5:60p", kRefused, kRefused, kRefused},
      {"pm", kRefused, kRefused, kRefused},
      {"5m", kRefused, kRefused, kRefused},
      // Decimal hours in the hour columns, rounded to the minute.
      {"7.5", kRefused, kRefused, "07:30"},
      {"7,5", kRefused, kRefused, "07:30"},
      {"8.25", kRefused, kRefused, "08:15"},
      {".5", kRefused, kRefused, "00:30"},
      {"7.", kRefused, kRefused, "07:00"},
      {"8.33", kRefused, kRefused, "08:20"},
      {"7.999", kRefused, kRefused, "08:00"},
      {"0.5", kRefused, kRefused, "00:30"},
      {"24.0", kRefused, kRefused, "24:00"},
      {"24.5", kRefused, kRefused, kRefused},
      {".", kRefused, kRefused, kRefused},
      {"7.5.5", kRefused, kRefused, kRefused},
      {"7.12345", kRefused, kRefused, kRefused},
      // Ambiguous or misshapen.
      {"8:5", kRefused, kRefused, kRefused},
      {":30", kRefused, kRefused, kRefused},
      {"8:", kRefused, kRefused, kRefused},
      {"8::30", kRefused, kRefused, kRefused},
      {"08300", kRefused, kRefused, kRefused},
      {"8 30", kRefused, kRefused, kRefused},
      {"100:00", kRefused, kRefused, kRefused},
      // Minutes of 60 or more, more than 24 hours.
      {"12:75", kRefused, kRefused, kRefused},
      {"99:99", kRefused, kRefused, kRefused},
      {"860", kRefused, kRefused, kRefused},
      {"25", kRefused, kRefused, kRefused},
      {"2401", kRefused, kRefused, kRefused},
      {"24:01", kRefused, kRefused, kRefused},
      {"25:00", kRefused, kRefused, kRefused},
      // Letters other than the am/pm forms, and negative amounts.
      {"8h", kRefused, kRefused, kRefused},
      {"abc", kRefused, kRefused, kRefused},
      {"5pmx", kRefused, kRefused, kRefused},
      {"8.5h", kRefused, kRefused, kRefused},
      {"-1", kRefused, kRefused, kRefused},
      {"-1:30", kRefused, kRefused, kRefused},
      {"-7.5", kRefused, kRefused, kRefused},
      {"+8", kRefused, kRefused, kRefused},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Outcome(row.typed, TimeColumn::kClockStart), row.start) << '"' << row.typed << '"';
    EXPECT_EQ(Outcome(row.typed, TimeColumn::kClockEnd), row.end) << '"' << row.typed << '"';
    EXPECT_EQ(Outcome(row.typed, TimeColumn::kHours), row.hours) << '"' << row.typed << '"';
  }
}

TEST(ReadTypedTime, ZeroShowsAsFiveBlanks) {
  for (TimeColumn column : kColumns) {
    EXPECT_EQ(ReadTypedTime("", column).FieldText(), "     ");
    EXPECT_EQ(ReadTypedTime("8:30", column).FieldText(), "08:30");
  }
  // Midnight at the start of a span is a time, shown as such.
  EXPECT_EQ(ReadTypedTime("0:00", TimeColumn::kClockStart).FieldText(), "00:00");
  EXPECT_EQ(ReadTypedTime("0:00", TimeColumn::kClockEnd).FieldText(), "24:00");
}

// Every clock time the program stored or will store reads as it always did,
// whether the panel hands it back as hh:mm or right-aligned h:mm.
TEST(ReadTypedTime, EveryClockTimeOfTheDayReadsAsBefore) {
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) {
      std::vector<std::string> texts = {Clock(h, m)};
      if (h < 10) texts.push_back(RightAligned(std::to_string(h) + Clock(h, m).substr(2)));
      for (const std::string& text : texts) {
        const bool midnight = h == 0 && m == 0;
        EXPECT_EQ(Outcome(text, TimeColumn::kClockStart), midnight ? "0:00" : OldTidy(text))
            << text;
        EXPECT_EQ(Outcome(text, TimeColumn::kClockEnd), midnight ? "24:00" : OldTidy(text)) << text;
      }
    }
  }
}

// Typed amounts read as before up to one day; beyond it they are refused as
// typing, while a card that already holds them keeps them.
TEST(ReadTypedTime, EveryAmountReadsAsBeforeUpToOneDayAndCardTextToTheEnd) {
  for (int h = 0; h <= 999; ++h) {
    for (int m = 0; m < 60; ++m) {
      const std::string text = h > 99 ? std::to_string(h) + Clock(0, m).substr(2) : Clock(h, m);
      ASSERT_EQ(OldTidy(text), text);
      ASSERT_EQ(ReadCardTime(text), text);
      ASSERT_EQ(ReadCardTime(" " + text), text);
      const bool oneDay = h * 60 + m <= 24 * 60;
      ASSERT_EQ(Outcome(text, TimeColumn::kHours), oneDay ? text : kRefused) << text;
    }
  }
}

// A field that typing left tidied reads back as card text to the typed
// reading. Midnight at a span's start is the one time the old conversion
// takes for zero: the card stores it in its own spelling (kMidnightStart).
TEST(ReadCardTime, GivesBackEveryTypedReading) {
  std::vector<std::string> typed = {"", "0", "12am", "5pm", "530p", "830", "2400", "7.5", ".5"};
  for (int h = 0; h <= 24; ++h) {
    for (int m = 0; m < 60; ++m) typed.push_back(Clock(h, m));
  }
  for (const std::string& text : typed) {
    for (TimeColumn column : kColumns) {
      const core::TimeReading reading = ReadTypedTime(text, column);
      if (reading.Refused() || reading.clock == core::kMidnightStart) continue;
      EXPECT_EQ(ReadCardTime(RightAligned(reading.FieldText())), reading.clock) << text;
    }
  }
}

// A card's own texts keep their old meaning: an untouched Out field of
// "00:00" is a day not worked, and old odd texts still give what they gave.
TEST(ReadCardTime, ConvertsCardTextAsBefore) {
  for (const char* text : {"00:00", "     ", "", "24:00", "-8:00", "100:00", "16:00", "  -2:30"}) {
    EXPECT_EQ(ReadCardTime(text), OldTidy(text)) << '"' << text << '"';
  }
  EXPECT_EQ(ReadCardTime("00:00"), "00:00");
  EXPECT_EQ(ReadCardTime("     "), "00:00");
}

TEST(ReadTypedTime, RefusalNamesTheTextAndTheFormsThatWork) {
  const core::TimeReading clock = ReadTypedTime(" 12:75", TimeColumn::kClockEnd);
  ASSERT_TRUE(clock.Refused());
  EXPECT_EQ(clock.clock, "");
  EXPECT_EQ(clock.refusal,
            "\"12:75\" is not a time of day. Type 8, 830, 8:30, 17:30, 5pm or 5:30p");
  EXPECT_EQ(ReadTypedTime("25", TimeColumn::kHours).refusal,
            "\"25\" is not hours of one day. Type 8, 830, 8:30 or 7.5, up to 24:00");
}

// Whatever arrives, the message is one line of printable code page 437 that
// fits the key line and the message window.
TEST(ReadTypedTime, RefusalFitsOneLineWithoutControlBytes) {
  const std::string texts[] = {"99:99", "abcdefghijklmnopqrstuvwxyz0123456789",
                               std::string("8\t3\n0\x1b\x7f"), "\x82\xE1\xFE"};
  for (const std::string& text : texts) {
    for (TimeColumn column : kColumns) {
      const std::string refusal = ReadTypedTime(text, column).refusal;
      ASSERT_FALSE(refusal.empty()) << text;
      EXPECT_LE(refusal.size(), core::kRefusalWidth) << refusal;
      for (char c : refusal) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << refusal;
      }
    }
  }
  EXPECT_EQ(ReadTypedTime("\x82\xE1", TimeColumn::kHours).refusal.substr(0, 4), "\"\x82\xE1\"");
  EXPECT_EQ(ReadTypedTime("8\t30", TimeColumn::kHours).refusal.substr(0, 6), "\"8?30\"");
}

TEST(IsOverlongDay, AboveSixteenHoursOnly) {
  EXPECT_FALSE(core::IsOverlongDay(0));
  EXPECT_FALSE(core::IsOverlongDay(960));
  EXPECT_TRUE(core::IsOverlongDay(961));
  // 08:00 to 5:00 (meant as 5 pm) with an hour's lunch: counted past midnight.
  EXPECT_TRUE(core::IsOverlongDay(1200));
}

}  // namespace
