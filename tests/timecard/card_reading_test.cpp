#include "timecard/card_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace timecard;
using Kind = CardTime::Kind;

// One slot's text, what it reads as, and the text written back for it.
TEST(ReadSlot, EachTextReadsAsOneTimeAndTidiesBack) {
  struct Case {
    std::string text;
    int slot;
    Kind kind;
    int minutes;
    std::string tidied;
  };
  const Case cases[] = {
      {"", TimeIn(1), Kind::kNone, 0, "00:00"},
      {"00:00", TimeIn(1), Kind::kNone, 0, "00:00"},
      {"0:00", TimeIn(1), Kind::kMidnightStart, 0, "0:00"},
      {" 0:00 ", LunchOut(2), Kind::kMidnightStart, 0, "0:00"},
      // Midnight ends a span as 24:00; 0:00 there is zero, as in an amount.
      {"0:00", LunchIn(1), Kind::kNone, 0, "00:00"},
      {"0:00", TimeOut(14), Kind::kNone, 0, "00:00"},
      {"0:00", Regular(1), Kind::kNone, 0, "00:00"},
      {"24:00", TimeOut(1), Kind::kTime, 24 * 60, "24:00"},
      {"8:30 ", TimeIn(1), Kind::kTime, 510, "08:30"},
      {" 08:00", Regular(3), Kind::kTime, 480, "08:00"},
      {"7.5", Vacation(1), Kind::kTime, 450, "07:30"},
      {"-1:00", Overtime(1), Kind::kTime, -60, "-1:00"},
      {"104:15", kRegularTotal, Kind::kTime, 104 * 60 + 15, "104:15"},
      // A total is an amount wherever its slot number falls.
      {"0:00", kRegularTotal, Kind::kNone, 0, "00:00"},
  };
  for (const Case& c : cases) {
    const CardTime time = ReadSlot(c.text, c.slot);
    EXPECT_EQ(time.kind, c.kind) << '"' << c.text << "\" in " << c.slot;
    EXPECT_EQ(time.minutes, c.minutes) << '"' << c.text << "\" in " << c.slot;
    EXPECT_EQ(SlotText(time), c.tidied) << '"' << c.text << "\" in " << c.slot;
    EXPECT_EQ(TidiedSlot(c.text, c.slot), c.tidied) << '"' << c.text << "\" in " << c.slot;
  }
}

// The page shades a cell whose text sorts up to the zero time, whatever the
// time it means, and prints any other text converted.
TEST(PrintedTime, ShadedOrConvertedByTheTextAlone) {
  EXPECT_EQ(PrintedTime(""), std::nullopt);
  EXPECT_EQ(PrintedTime("00:00"), std::nullopt);
  EXPECT_EQ(PrintedTime("-1:00"), std::nullopt);
  EXPECT_EQ(PrintedTime(" 8:00"), std::nullopt);
  EXPECT_EQ(PrintedTime("0:00"), "00:00");
  EXPECT_EQ(PrintedTime("00:00 "), "00:00");
  EXPECT_EQ(PrintedTime("8:30"), "08:30");
  EXPECT_EQ(PrintedTime("\x1B"
                        "08:00"),
            "08:00");
  Sheet sheet;
  sheet.slots[TimeIn(2)] = " 8:00";
  sheet.slots[Overtime(2)] = "1:30";
  const auto cells = PrintedDay(sheet, 2);
  EXPECT_EQ(cells[0], std::nullopt);
  EXPECT_EQ(cells[5], "01:30");
  EXPECT_EQ(cells[8], std::nullopt);
}

TEST(ReadCard, TheDaysTheirTotalsAndTheMarks) {
  Sheet sheet;
  sheet.slots[TimeIn(2)] = "0:00";
  sheet.slots[TimeOut(2)] = "08:00";
  sheet.slots[Regular(2)] = " 08:00";
  sheet.slots[kHolidayTotal] = "  8:00";
  sheet.slots[kDayTotals] = std::string(6, ' ') + " 08:00" + std::string(72, ' ') + "  8:00";
  sheet.manualRegular[2] = true;
  const CardReading reading = ReadCard(sheet);
  const CardDay& day = reading.days[2];
  EXPECT_TRUE(day.In().IsMidnightStart());
  EXPECT_EQ(day.Out().minutes, 480);
  EXPECT_EQ(day.Regular().minutes, 480);
  EXPECT_FALSE(day.LunchOut().Given());
  EXPECT_EQ(day.total.minutes, 480);
  EXPECT_TRUE(day.manualRegular);
  EXPECT_FALSE(reading.days[1].manualRegular);
  EXPECT_FALSE(reading.days[1].total.Given());
  EXPECT_EQ(reading.totals[kHolidayTotal - kRegularTotal].minutes, 480);
  EXPECT_EQ(reading.totals.back().minutes, 480);
}

// What a worksheet field shows for a slot: the time as held, midnight as the
// zero time, nothing for none.
TEST(ShownText, FieldTextsOfSlots) {
  EXPECT_EQ(ShownText("0:00", TimeIn(1)), "00:00");
  EXPECT_EQ(ShownText("00:00", TimeIn(1)), "");
  EXPECT_EQ(ShownText("0:00", TimeOut(1)), "");
  EXPECT_EQ(ShownText(" 8:00 ", TimeIn(1)), "8:00");
  EXPECT_EQ(ShownText("00:00", kRegularTotal), "");
  EXPECT_EQ(ShownText(" 00:00", kRegularTotal), " 00:00");
}

}  // namespace
