#include "timecard/card_figures.h"

#include <gtest/gtest.h>

#include <string>

#include "core/time_arithmetic.h"

namespace {

using namespace timecard;

struct DayCase {
  const char* in;
  const char* lunchOut;
  const char* lunchIn;
  const char* out;
  const char* vacation;
  bool manual;
  const char* typedRegular;
  const char* typedOvertime;
  bool dailyOvertime;
  const char* regular;
  const char* overtime;
  const char* dayTotal;
  bool notCounted = false;
  bool impossibleLunch = false;
};

// Each case on day 3 of an otherwise empty card, in whole minutes.
TEST(FigureCard, DayRules) {
  const DayCase cases[] = {
      {"08:00", "12:00", "13:00", "17:00", "", false, "", "", false, "08:00", "00:00", " 08:00"},
      {"08:00", "12:00", "13:00", "17:30", "", false, "", "", true, "08:00", "00:30", " 08:30"},
      {"08:00", "12:00", "13:00", "17:30", "", false, "", "", false, "08:30", "00:00", " 08:30"},
      {"08:00", "", "", "17:00", "", false, "", "", true, "08:00", "01:00", " 09:00"},
      // A lunch break not shorter than the day is not deducted, but marked.
      {"08:00", "12:00", "14:00", "09:30", "", false, "", "", false, "01:30", "00:00", " 01:30",
       false, true},
      // Hand-typed regular hours are kept and give no overtime; typed overtime counts.
      {"08:00", "12:00", "13:00", "19:00", "", true, "09:00", "", true, "09:00", "00:00", " 09:00"},
      {"08:00", "12:00", "13:00", "19:00", "", true, "08:00", "02:15", true, "08:00", "02:15",
       " 10:15"},
      // Overtime typed on a computed day is calculated over.
      {"08:00", "12:00", "13:00", "17:00", "", false, "03:00", "01:00", true, "08:00", "00:00",
       " 08:00"},
      {"08:00", "12:00", "13:00", "16:00", "01:00", false, "", "", false, "07:00", "00:00",
       " 08:00"},
      {"08:20", "", "", "16:40", "", false, "", "", false, "08:20", "00:00", " 08:20"},
      {"08:20", "", "", "16:40", "", false, "", "", true, "08:00", "00:20", " 08:20"},
      {"", "", "", "", "", false, "", "", true, "00:00", "00:00", " 00:00"},
      // In equal to Out counts nothing.
      {"08:00", "", "", "08:00", "", false, "", "", false, "00:00", "00:00", " 00:00"},
      // An arrival with no leaving time counts nothing; a leaving time with no
      // arrival neither, and is marked.
      {"08:00", "12:00", "13:00", "", "", false, "", "", false, "00:00", "00:00", " 00:00"},
      {"", "", "", "13:00", "", false, "", "", false, "00:00", "00:00", " 00:00", true},
      {"00:00", "", "", "13:00", "", false, "", "", false, "00:00", "00:00", " 00:00", true},
      // Midnight at the start of a span, as the card holds it.
      {"0:00", "", "", "08:00", "", false, "", "", false, "08:00", "00:00", " 08:00"},
      {"16:00", "", "", "24:00", "", false, "", "", false, "08:00", "00:00", " 08:00"},
      {"20:00", "0:00", "00:30", "04:30", "", false, "", "", false, "08:00", "00:00", " 08:00"},
      // Shifts and lunches past midnight.
      {"22:00", "", "", "06:00", "", false, "", "", false, "08:00", "00:00", " 08:00"},
      {"22:00", "02:00", "02:30", "06:00", "", false, "", "", false, "07:30", "00:00", " 07:30"},
      {"20:00", "23:30", "00:30", "05:00", "", false, "", "", false, "08:00", "00:00", " 08:00"},
      // Impossible lunches are counted as today, and marked.
      {"08:00", "12:00", "", "17:00", "", false, "", "", false, "09:00", "00:00", " 09:00", false,
       true},
      {"08:00", "", "13:00", "17:00", "", false, "", "", false, "09:00", "00:00", " 09:00", false,
       true},
      {"08:00", "12:00", "13:00", "12:00", "", false, "", "", false, "03:00", "00:00", " 03:00",
       false, true},
      {"08:00", "13:00", "12:00", "17:00", "", false, "", "", false, "09:00", "00:00", " 09:00",
       false, true},
      // Old files' texts: short lines, decimal and negative amounts.
      {"8:30", "", "", "17:00", "", false, "", "", false, "08:30", "00:00", " 08:30"},
      {"08:00", "", "", "16:00", "7.5", false, "", "", false, "08:00", "00:00", " 15:30"},
      {"", "", "", "", "-3:30", false, "", "", false, "00:00", "00:00", " -3:30"},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(std::string(c.in) + " " + c.lunchOut + " " + c.lunchIn + " " + c.out + " vac " +
                 c.vacation + (c.manual ? " manual" : "") + (c.dailyOvertime ? " daily" : ""));
    Sheet card;
    card.slots[TimeIn(3)] = c.in;
    card.slots[LunchOut(3)] = c.lunchOut;
    card.slots[LunchIn(3)] = c.lunchIn;
    card.slots[TimeOut(3)] = c.out;
    card.slots[Regular(3)] = c.typedRegular;
    card.slots[Overtime(3)] = c.typedOvertime;
    card.slots[Vacation(3)] = c.vacation;
    card.manualRegular[3] = c.manual ? 1 : 0;
    const CardFigures figures = FigureCard(card, OvertimeRules{c.dailyOvertime});
    const Sheet& out = figures.card;
    EXPECT_EQ(out.slots[Regular(3)], c.regular);
    EXPECT_EQ(out.slots[Overtime(3)], c.overtime);
    EXPECT_EQ(out.slots[kDayTotals].substr(12, 6), c.dayTotal);
    EXPECT_EQ(out.slots[kRegularTotal], std::string(" ") + c.regular);
    EXPECT_EQ(out.slots[kDayTotals].substr(84, 6), c.dayTotal);
    EXPECT_EQ(figures.days[3].notCounted, c.notCounted);
    EXPECT_EQ(figures.days[3].impossibleLunch, c.impossibleLunch);
    // What F9 writes, F9 gives again.
    EXPECT_EQ(FigureCard(out, OvertimeRules{c.dailyOvertime}).card.slots, out.slots);
  }
}

// Ten days whose overtime is 4 minutes each: the totals are the sums of the
// day figures shown (in hundredths of an hour they came to 00:36 and 80:36).
TEST(FigureCard, TotalsAreTheSumsOfTheDayFigures) {
  Sheet card;
  for (int d = 2; d <= 11; ++d) {
    card.slots[TimeIn(d)] = "08:00";
    card.slots[LunchOut(d)] = "12:00";
    card.slots[LunchIn(d)] = "12:30";
    card.slots[TimeOut(d)] = "16:34";
  }
  const CardFigures figures = FigureCard(card, OvertimeRules{true});
  EXPECT_EQ(figures.card.slots[Overtime(2)], "00:04");
  EXPECT_EQ(figures.card.slots[kDayTotals].substr(6, 6), " 08:04");
  EXPECT_EQ(figures.card.slots[kOvertimeTotal], " 00:40");
  EXPECT_EQ(figures.card.slots[kRegularTotal], " 80:00");
  EXPECT_EQ(figures.card.slots[kDayTotals].substr(84), " 80:40");
}

TEST(FigureCard, FourteenDaysOfEightHoursAndAboveADay) {
  Sheet card;
  for (int d = 1; d <= kDayCount; ++d) {
    card.slots[TimeIn(d)] = "08:00";
    card.slots[TimeOut(d)] = "16:00";
  }
  card.slots[kPeriodDate] = "25-Dec-26";
  card.slots[kDayDates] = "dates";
  const Sheet plain = FigureCard(card, OvertimeRules{}).card;
  EXPECT_EQ(plain.slots[kRegularTotal], "112:00");
  EXPECT_EQ(plain.slots[kDayTotals].substr(84), "112:00");
  EXPECT_EQ(plain.slots[kPeriodDate], "25-Dec-26");
  EXPECT_EQ(plain.slots[kDayDates], "dates");

  card.slots[Sick(5)] = "16:01";
  const CardFigures figures = FigureCard(card, OvertimeRules{});
  EXPECT_EQ(figures.card.slots[kRegularTotal], "112:00");
  EXPECT_EQ(figures.card.slots[kSickTotal], " 16:01");
  EXPECT_EQ(figures.card.slots[kDayTotals].size(), 90u);
  EXPECT_FALSE(figures.days[4].AboveWholeDay());
  EXPECT_TRUE(figures.days[5].AboveWholeDay());
  EXPECT_EQ(figures.FirstDay([](const DayFigures& day) { return day.AboveWholeDay(); }), 5);
  card.slots[Sick(5)] = "16:00";
  EXPECT_FALSE(FigureCard(card, OvertimeRules{}).days[5].AboveWholeDay());
}

TEST(FigureCard, MidnightStartIsStoredInItsOwnSpelling) {
  EXPECT_EQ(TidiedSlot("0:00", TimeIn(1)), "0:00");
  EXPECT_EQ(TidiedSlot(" 0:00 ", LunchOut(1)), "0:00");
  EXPECT_EQ(TidiedSlot("0:00", LunchIn(1)), "00:00");
  EXPECT_EQ(TidiedSlot("0:00", Regular(1)), "00:00");
  EXPECT_EQ(TidiedSlot("00:00", TimeIn(1)), "00:00");
  EXPECT_EQ(TidiedSlot("", TimeIn(1)), "00:00");
  EXPECT_EQ(TidiedSlot("8:30 ", TimeIn(1)), "08:30");
}

TEST(RulesOf, DailyOvertimeFromTheSettings) {
  config::Settings settings;
  EXPECT_FALSE(RulesOf(settings).daily);
  settings.flags = config::kDailyOvertime;
  EXPECT_TRUE(RulesOf(settings).daily);
}

TEST(TextToMinutes, CardTextsInWholeMinutes) {
  EXPECT_EQ(core::TextToMinutes("08:20"), 500);
  EXPECT_EQ(core::TextToMinutes(" 8:20 "), 500);
  EXPECT_EQ(core::TextToMinutes("104:15"), 104 * 60 + 15);
  EXPECT_EQ(core::TextToMinutes("7.5"), 450);
  EXPECT_EQ(core::TextToMinutes("-3:30"), -150);
  EXPECT_EQ(core::TextToMinutes(""), 0);
  EXPECT_EQ(core::TextToMinutes(std::string(300, '9')), core::kMostMinutes);
  EXPECT_EQ(core::MinutesToClock(500), "08:20");
  EXPECT_EQ(core::MinutesToClock(104 * 60 + 15), "104:15");
  EXPECT_EQ(core::MinutesToClock(-150), "-3:30");
  EXPECT_EQ(core::MinutesToClock(-12 * 60), "-12:00");
  for (int m = core::kLeastMinutes; m <= core::kMostMinutes; ++m) {
    ASSERT_EQ(core::TextToMinutes(core::MinutesToClock(m)), m) << m;
  }
}

}  // namespace
