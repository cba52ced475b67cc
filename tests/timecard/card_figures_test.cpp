/*
 * Tests the arithmetic of a two-week time card, from the texts held in its slots to the figures
 * written back. The FigureCard tests fill a blank Sheet by day number, figure it under chosen
 * overtime rules, and compare the returned card's slots and per-day results with expected ones.
 * Single days come first, then the card totals, then the weekly rule, which moves computed hours
 * above 40 in either half of the card to overtime. The last tests cover what lies underneath: the
 * stored spelling of midnight, the settings flags that choose the rules, and the conversion
 * between text and whole minutes.
 */
#include "timecard/card_figures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/time_arithmetic.h"

namespace {

using namespace timecard;

// Rows fill these members by position, inputs first and expected figures after. The two flags come
// last with defaults, so an ordinary row leaves them out, but a row that expects only
// impossibleLunch must still write false for notCounted.
struct DayCase {
  const char* in;
  const char* lunchOut;
  const char* lunchIn;
  const char* out;
  const char* vacation;
  bool manual;
  // Put in the regular slot before figuring. It survives only when manual is set; otherwise the
  // hours worked out from the times replace it.
  const char* typedRegular;
  const char* typedOvertime;
  bool dailyOvertime;
  const char* regular;
  const char* overtime;
  // Six characters wide, as a column of the day totals slot holds it, hence the leading space.
  // Unlike the regular figure it includes vacation.
  const char* dayTotal;
  // Expected for a leaving time with no arrival. An arrival with no leaving time counts nothing
  // either but is not marked.
  bool notCounted = false;
  // Expected when a lunch lacks one end or does not lie wholly within the shift. The mark does not
  // stop the day from being counted: 07:00 to 11:00 with a lunch of 10:00 to 15:00 loses only the
  // hour from 10:00 to 11:00 and gives 03:00.
  bool impossibleLunch = false;
};

// Each case on day 3 of an otherwise empty card, in whole minutes.
TEST(FigureCard, DayRules) {
  // A span whose end is earlier than its start runs past midnight: 20:00 to 04:30 is 8:30, and the
  // lunch from 0:00 to 00:30 brings it to 08:00. As an arrival or a lunch start, 0:00 is midnight
  // while 00:00 is an empty slot, so the two spellings in these rows are not interchangeable. A
  // decimal amount is in hours: a vacation of 7.5 is 7:30 and lifts an 8:00 day to a total of
  // 15:30.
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
      // Only the part of a lunch within the shift is deducted; a lunch not
      // wholly within it is marked.
      {"08:00", "12:00", "13:00", "12:00", "", false, "", "", false, "04:00", "00:00", " 04:00",
       false, true},
      {"22:00", "12:00", "13:00", "06:00", "", false, "", "", false, "08:00", "00:00", " 08:00",
       false, true},
      {"07:00", "12:00", "13:00", "11:00", "", false, "", "", false, "04:00", "00:00", " 04:00",
       false, true},
      {"07:00", "10:00", "15:00", "11:00", "", false, "", "", false, "03:00", "00:00", " 03:00",
       false, true},
      // A lunch exactly as long as the day, or covering it and more, is not deducted.
      {"08:00", "08:00", "12:00", "12:00", "", false, "", "", false, "04:00", "00:00", " 04:00"},
      {"08:00", "08:00", "13:00", "12:00", "", false, "", "", false, "04:00", "00:00", " 04:00",
       false, true},
      {"08:00", "13:00", "12:00", "17:00", "", false, "", "", false, "09:00", "00:00", " 09:00",
       false, true},
      // Old files' texts: short lines, decimal and negative amounts.
      {"8:30", "", "", "17:00", "", false, "", "", false, "08:30", "00:00", " 08:30"},
      {"08:00", "", "", "16:00", "7.5", false, "", "", false, "08:00", "00:00", " 15:30"},
      {"", "", "", "", "-3:30", false, "", "", false, "00:00", "00:00", " -3:30"},
  };
  for (const DayCase& c : cases) {
    // Names the row's inputs in a failure message, since the line of a failed check is the same
    // for every row.
    SCOPED_TRACE(std::string(c.in) + " " + c.lunchOut + " " + c.lunchIn + " " + c.out + " vac " +
                 c.vacation + (c.manual ? " manual" : "") + (c.dailyOvertime ? " daily" : ""));
    // A new Sheet for each row keeps the other days empty, which the checks of the card totals
    // below rely on.
    Sheet card;
    card.slots[TimeIn(3)] = c.in;
    card.slots[LunchOut(3)] = c.lunchOut;
    card.slots[LunchIn(3)] = c.lunchIn;
    card.slots[TimeOut(3)] = c.out;
    card.slots[Regular(3)] = c.typedRegular;
    card.slots[Overtime(3)] = c.typedOvertime;
    card.slots[Vacation(3)] = c.vacation;
    card.manualRegular[3] = c.manual;
    // The braces set the daily rule only; the weekly one stays off, so these rows show the day
    // rules alone.
    const CardFigures figures = FigureCard(card, OvertimeRules{c.dailyOvertime});
    const Sheet& out = figures.card;
    EXPECT_EQ(out.slots[Regular(3)], c.regular);
    EXPECT_EQ(out.slots[Overtime(3)], c.overtime);
    // The slot packs fourteen columns of six characters and then the card's total. Day d starts at
    // 6 * (d - 1), so day 3 is at 12 and the card's total at 6 * 14 = 84.
    EXPECT_EQ(out.slots[kDayTotals].substr(12, 6), c.dayTotal);
    // Day 3 is the only day with hours, so the regular total must be that day's figure, widened to
    // six characters by a space.
    EXPECT_EQ(out.slots[kRegularTotal], std::string(" ") + c.regular);
    EXPECT_EQ(out.slots[kDayTotals].substr(84, 6), c.dayTotal);
    // The per-day results are indexed by day number, not from zero.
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
  // Each day runs from 08:00 to 16:34, which is 8:34, less a lunch of 0:30: 8:04. The daily rule
  // leaves 8:00 regular and 4 minutes of overtime, so ten days must give 80:00 and 00:40.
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
  // Taken to the end of the text, so this also checks that nothing follows the card's total.
  EXPECT_EQ(figures.card.slots[kDayTotals].substr(84), " 80:40");
}

// Two limits are tried here. Fourteen days of 8:00 make 112:00, a total that fills all six
// characters and has no leading space. Sick time of 16:01 beside 8:00 worked makes day 5 24:01,
// above a whole day, while 16:00 makes it exactly 24:00, which is not above.
TEST(FigureCard, FourteenDaysOfEightHoursAndAboveADay) {
  Sheet card;
  for (int d = 1; d <= kDayCount; ++d) {
    card.slots[TimeIn(d)] = "08:00";
    card.slots[TimeOut(d)] = "16:00";
  }
  // Slots that are not figures must come through unchanged, even a text such as "dates" that is no
  // list of dates.
  card.slots[kPeriodDate] = "25-Dec-26";
  card.slots[kDayDates] = "dates";
  const Sheet plain = FigureCard(card, OvertimeRules{}).card;
  EXPECT_EQ(plain.slots[kRegularTotal], "112:00");
  EXPECT_EQ(plain.slots[kDayTotals].substr(84), "112:00");
  EXPECT_EQ(plain.slots[kPeriodDate], "25-Dec-26");
  EXPECT_EQ(plain.slots[kDayDates], "dates");

  card.slots[Sick(5)] = "16:01";
  const CardFigures figures = FigureCard(card, OvertimeRules{});
  // Sick time has a total of its own and enters the day totals, but not the regular total.
  EXPECT_EQ(figures.card.slots[kRegularTotal], "112:00");
  EXPECT_EQ(figures.card.slots[kSickTotal], " 16:01");
  // Fifteen columns of six characters. A column of another width would shift those after it and
  // break each lookup by offset.
  EXPECT_EQ(figures.card.slots[kDayTotals].size(), 90u);
  EXPECT_FALSE(figures.days[4].AboveWholeDay());
  EXPECT_TRUE(figures.days[5].AboveWholeDay());
  // The result is a day number, in the same counting as the index of days.
  EXPECT_EQ(figures.FirstDay([](const DayFigures& day) { return day.AboveWholeDay(); }), 5);
  card.slots[Sick(5)] = "16:00";
  EXPECT_FALSE(FigureCard(card, OvertimeRules{}).days[5].AboveWholeDay());
}

// One day of a week case: `worked` hours from 06:00 without lunch, or regular
// hours typed by hand (and overtime beside them), and vacation.
struct WeekDay {
  // An empty text means the day has no such amount. Do not give a day both worked and typed hours:
  // figuring keeps the typed ones, while HoursHeld would add both. Typed overtime belongs beside
  // typed regular hours, since on a computed day it is calculated over.
  const char* worked = "";
  const char* typed = "";
  const char* typedOvertime = "";
  const char* vacation = "";
};
WeekDay WorkedDay(const char* hours) { return {hours}; }
WeekDay TypedDay(const char* regular, const char* overtime = "") { return {"", regular, overtime}; }
WeekDay VacationDay(const char* hours) { return {"", "", "", hours}; }

// What the day holds, however it is split between regular and overtime.
int HoursHeld(const WeekDay& day) {
  int minutes = 0;
  // Added up without regard to the rules: TypedDay("8:00", "4:00") holds 480 + 240 = 720 minutes.
  // That makes the sum a check on Total(), because the overtime rules may only move hours within a
  // day.
  for (const char* amount : {day.worked, day.typed, day.typedOvertime, day.vacation}) {
    if (*amount != '\0') minutes += core::TextToMinutes(amount);
  }
  return minutes;
}

// Index 0 of both arrays is the Sunday, which becomes day 1 or day 8 of the card. The two totals
// are written six characters wide, as their slots hold them.
struct WeekCase {
  const char* what;
  OvertimeRules rules;
  std::array<WeekDay, 7> days;                    // Sunday to Saturday
  std::array<const char*, 7> regularAndOvertime;  // each day's two slots after F9
  const char* regularTotal;
  const char* overtimeTotal;
};

// The first argument is the card day of the week's Sunday. Only the seven days from there are
// touched, so two calls can fill both halves of one card.
void FillWeek(Sheet& card, int first, const std::array<WeekDay, 7>& days) {
  for (int i = 0; i < 7; ++i) {
    const int d = first + i;
    const WeekDay& day = days[static_cast<std::size_t>(i)];
    if (*day.worked != '\0') {
      card.slots[TimeIn(d)] = "06:00";
      // Worked hours become a leaving time counted from 06:00: 10:00 gives 360 + 600 = 960
      // minutes, or 16:00. Amounts up to 18:00 keep the leaving time within 24:00.
      card.slots[TimeOut(d)] = core::MinutesToClock(6 * 60 + core::TextToMinutes(day.worked));
    }
    card.slots[Regular(d)] = day.typed;
    card.slots[Overtime(d)] = day.typedOvertime;
    card.slots[Vacation(d)] = day.vacation;
    // Without this mark, typed regular hours would be calculated over like those of any computed
    // day.
    card.manualRegular[static_cast<std::size_t>(d)] = *day.typed != '\0';
  }
}

// Each case in either week of an otherwise empty card.
TEST(FigureCard, WeeklyRules) {
  // The members are the daily rule, then the weekly one.
  const OvertimeRules weekly{false, true};
  const OvertimeRules both{true, true};
  const WeekDay none;
  const WeekDay eight = WorkedDay("8:00");
  // The weekly rule takes the hours above 40:00 from the latest computed day backwards. Five days
  // of 8:00 and a typed Saturday of 10:00 make 50:00, so 10:00 must move; the typed day cannot
  // give any, so Friday gives 8:00 and Thursday 2:00. With both rules the daily one goes first:
  // five days of 9:00 lose 1:00 each and leave 40:00, then Saturday's 5:00 is all above the limit
  // and moves too, which makes 10:00 of overtime.
  const WeekCase cases[] = {
      {"five days of 8:00 and a Saturday of 4:00",
       weekly,
       {none, eight, eight, eight, eight, eight, WorkedDay("4:00")},
       {"00:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00",
        "00:00 04:00"},
       " 40:00",
       " 04:00"},
      {"the same without the weekly rule",
       OvertimeRules{},
       {none, eight, eight, eight, eight, eight, WorkedDay("4:00")},
       {"00:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00",
        "04:00 00:00"},
       " 44:00",
       " 00:00"},
      {"exactly 40:00 is no overtime",
       weekly,
       {none, eight, eight, eight, eight, eight, none},
       {"00:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00",
        "00:00 00:00"},
       " 40:00",
       " 00:00"},
      {"the latest days first, across two days",
       weekly,
       {none, WorkedDay("10:00"), WorkedDay("10:00"), WorkedDay("10:00"), WorkedDay("10:00"),
        WorkedDay("2:00"), WorkedDay("3:00")},
       {"00:00 00:00", "10:00 00:00", "10:00 00:00", "10:00 00:00", "10:00 00:00", "00:00 02:00",
        "00:00 03:00"},
       " 40:00",
       " 05:00"},
      {"a Sunday is the week's first day",
       weekly,
       {WorkedDay("6:00"), WorkedDay("9:00"), WorkedDay("9:00"), WorkedDay("9:00"),
        WorkedDay("9:00"), none, none},
       {"06:00 00:00", "09:00 00:00", "09:00 00:00", "09:00 00:00", "07:00 02:00", "00:00 00:00",
        "00:00 00:00"},
       " 40:00",
       " 02:00"},
      {"daily first, then the rest toward 40",
       both,
       {none, WorkedDay("9:00"), WorkedDay("9:00"), WorkedDay("9:00"), WorkedDay("9:00"),
        WorkedDay("9:00"), WorkedDay("5:00")},
       {"00:00 00:00", "08:00 01:00", "08:00 01:00", "08:00 01:00", "08:00 01:00", "08:00 01:00",
        "00:00 05:00"},
       " 40:00",
       " 10:00"},
      {"no hour counted twice",
       both,
       {none, WorkedDay("10:00"), WorkedDay("10:00"), WorkedDay("10:00"), WorkedDay("10:00"), eight,
        none},
       {"00:00 00:00", "08:00 02:00", "08:00 02:00", "08:00 02:00", "08:00 02:00", "08:00 00:00",
        "00:00 00:00"},
       " 40:00",
       " 08:00"},
      {"the same with the weekly rule alone",
       weekly,
       {none, WorkedDay("10:00"), WorkedDay("10:00"), WorkedDay("10:00"), WorkedDay("10:00"), eight,
        none},
       {"00:00 00:00", "10:00 00:00", "10:00 00:00", "10:00 00:00", "10:00 00:00", "00:00 08:00",
        "00:00 00:00"},
       " 40:00",
       " 08:00"},
      {"hand-typed hours count toward 40 and stay",
       weekly,
       {none, eight, eight, eight, eight, eight, TypedDay("10:00")},
       {"00:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00", "06:00 02:00", "00:00 08:00",
        "10:00 00:00"},
       " 40:00",
       " 10:00"},
      {"hand-typed hours alone are never moved",
       both,
       {none, TypedDay("9:00"), TypedDay("9:00"), TypedDay("9:00"), TypedDay("9:00"),
        TypedDay("9:00"), none},
       {"00:00 00:00", "09:00 00:00", "09:00 00:00", "09:00 00:00", "09:00 00:00", "09:00 00:00",
        "00:00 00:00"},
       " 45:00",
       " 00:00"},
      {"hand-typed overtime is overtime already",
       weekly,
       {none, TypedDay("8:00", "4:00"), eight, eight, eight, eight, none},
       {"00:00 00:00", "08:00 04:00", "08:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00",
        "00:00 00:00"},
       " 40:00",
       " 04:00"},
      {"vacation does not count toward 40",
       weekly,
       {none, eight, eight, eight, eight, VacationDay("8:00"), eight},
       {"00:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00", "08:00 00:00", "00:00 00:00",
        "08:00 00:00"},
       " 40:00",
       " 00:00"},
  };
  for (const WeekCase& c : cases) {
    // The other week stays empty, so the card totals checked below are those of this one week.
    for (int first : {1, 8}) {
      SCOPED_TRACE(std::string(c.what) + (first == 1 ? ", first week" : ", second week"));
      Sheet card;
      FillWeek(card, first, c.days);
      const CardFigures figures = FigureCard(card, c.rules);
      const Sheet& out = figures.card;
      for (int i = 0; i < 7; ++i) {
        const int d = first + i;
        EXPECT_EQ(out.slots[Regular(d)] + " " + out.slots[Overtime(d)],
                  c.regularAndOvertime[static_cast<std::size_t>(i)])
            << "day " << d;
        // Moving hours to overtime leaves each day's total as it was: the
        // hours the day holds.
        EXPECT_EQ(figures.days[static_cast<std::size_t>(d)].Total(),
                  HoursHeld(c.days[static_cast<std::size_t>(i)]))
            << "day " << d;
      }
      EXPECT_EQ(out.slots[kRegularTotal], c.regularTotal);
      EXPECT_EQ(out.slots[kOvertimeTotal], c.overtimeTotal);
      // The overtime slots are filled now, and a second run must not move more hours on top of
      // them.
      EXPECT_EQ(FigureCard(out, c.rules).card.slots, out.slots);
    }
  }
}

// The weeks are the card's halves, not any seven days: 36 hours in the
// first and 44 in the second give the second week's 4 hours of overtime,
// though the period has no more than 80.
TEST(FigureCard, EachHalfOfTheCardIsAWeekOfItsOwn) {
  Sheet card;
  const WeekDay six = WorkedDay("6:00");
  const WeekDay eight = WorkedDay("8:00");
  // This week holds 36:00, under the limit. Its 4 unused hours must not absorb the excess of the
  // second week.
  FillWeek(card, 1, {six, six, six, six, six, six, WeekDay{}});
  FillWeek(card, 8, {WeekDay{}, eight, eight, eight, eight, eight, WorkedDay("4:00")});
  const Sheet out = FigureCard(card, OvertimeRules{false, true}).card;
  EXPECT_EQ(out.slots[Overtime(14)], "04:00");
  EXPECT_EQ(out.slots[Regular(14)], "00:00");
  EXPECT_EQ(out.slots[Regular(6)], "06:00");
  // 36:00 of the first week and 40:00 of the second stay regular, and the 4:00 moved keep the
  // card's total at 80:00.
  EXPECT_EQ(out.slots[kRegularTotal], " 76:00");
  EXPECT_EQ(out.slots[kOvertimeTotal], " 04:00");
  EXPECT_EQ(out.slots[kDayTotals].substr(84), " 80:00");
}

// In the two slots that start a span, arrival and lunch start, 0:00 is midnight and 00:00 is no
// time. Tidying must keep them apart, or a midnight arrival would turn into an empty one. In the
// other slots tried here 0:00 is plain zero and becomes 00:00. Spaces around the text do not hide
// the midnight spelling.
TEST(FigureCard, MidnightStartIsStoredInItsOwnSpelling) {
  EXPECT_EQ(TidiedSlot("0:00", TimeIn(1)), "0:00");
  EXPECT_EQ(TidiedSlot(" 0:00 ", LunchOut(1)), "0:00");
  EXPECT_EQ(TidiedSlot("0:00", LunchIn(1)), "00:00");
  EXPECT_EQ(TidiedSlot("0:00", Regular(1)), "00:00");
  EXPECT_EQ(TidiedSlot("00:00", TimeIn(1)), "00:00");
  EXPECT_EQ(TidiedSlot("", TimeIn(1)), "00:00");
  EXPECT_EQ(TidiedSlot("8:30 ", TimeIn(1)), "08:30");
}

TEST(RulesOf, TheOvertimeOptionsOfTheSettings) {
  // Settings start with neither overtime option on.
  config::Settings settings;
  EXPECT_FALSE(RulesOf(settings).daily);
  EXPECT_FALSE(RulesOf(settings).weekly);
  settings.flags = config::kDailyOvertime;
  EXPECT_TRUE(RulesOf(settings).daily);
  EXPECT_FALSE(RulesOf(settings).weekly);
  // The added bit 4 chooses neither rule and must not disturb the reading of the weekly one.
  settings.flags = config::kWeeklyOvertime | 4;
  EXPECT_FALSE(RulesOf(settings).daily);
  EXPECT_TRUE(RulesOf(settings).weekly);
  // Every bit this version does not know, and no option: no rule.
  settings.flags = static_cast<std::int16_t>(~(config::kDailyOvertime | config::kWeeklyOvertime));
  EXPECT_FALSE(RulesOf(settings).daily);
  EXPECT_FALSE(RulesOf(settings).weekly);
}

TEST(TextToMinutes, CardTextsInWholeMinutes) {
  EXPECT_EQ(core::TextToMinutes("08:20"), 500);
  EXPECT_EQ(core::TextToMinutes(" 8:20 "), 500);
  EXPECT_EQ(core::TextToMinutes("104:15"), 104 * 60 + 15);
  EXPECT_EQ(core::TextToMinutes("7.5"), 450);
  // The minus sign belongs to the hours alone and the minutes are added: -3 * 60 + 30 = -150, not
  // -210. MinutesToClock below follows the same reading, so -150 is written as -3:30 again.
  EXPECT_EQ(core::TextToMinutes("-3:30"), -150);
  EXPECT_EQ(core::TextToMinutes(""), 0);
  // A number far too large is held at the upper limit instead of overflowing.
  EXPECT_EQ(core::TextToMinutes(std::string(300, '9')), core::kMostMinutes);
  EXPECT_EQ(core::MinutesToClock(500), "08:20");
  EXPECT_EQ(core::MinutesToClock(104 * 60 + 15), "104:15");
  EXPECT_EQ(core::MinutesToClock(-150), "-3:30");
  EXPECT_EQ(core::MinutesToClock(-12 * 60), "-12:00");
  // Every minute count in the range, both limits included, must survive the way to text and back.
  // ASSERT stops at the first mismatch, so a broken conversion does not report a failure for each
  // value.
  for (int m = core::kLeastMinutes; m <= core::kMostMinutes; ++m) {
    ASSERT_EQ(core::TextToMinutes(core::MinutesToClock(m)), m) << m;
  }
}

}  // namespace
