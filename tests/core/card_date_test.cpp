/*
 * Checks how the text dates of a time card become calendar dates and what is then computed from
 * them. ReadCardDate turns text such as "25-Dec-26" into a CalendarDate or nothing, with
 * FullYear's window or a given Friday settling the century. AddDays, IsoDate, WeekdayOf and
 * IsFriday work on the resulting date.
 */
#include "core/card_date.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::CalendarDate;

// Gives "none" for text that is no date, so valid and invalid input can be compared as plain
// strings.
std::string Iso(std::string_view cardDate) {
  const std::optional<CalendarDate> date = core::ReadCardDate(cardDate);
  return date ? core::IsoDate(*date) : "none";
}

// The window runs from 1970 to 2069, and the rows 69 and 70 stand on either side of its edge.
TEST(CardDate, TwoDigitYearsBelongToOneCenturyWindow) {
  struct Case {
    int yy;
    int year;
  } cases[] = {{70, 1970}, {90, 1990}, {99, 1999}, {0, 2000}, {26, 2026}, {69, 2069}};
  for (const Case& c : cases) EXPECT_EQ(core::FullYear(c.yy), c.year) << c.yy;
}

TEST(CardDate, TheCardsDatesReadAsIsoDates) {
  EXPECT_EQ(Iso("25-Dec-26"), "2026-12-25");
  EXPECT_EQ(Iso(" 07-Jan-90 "), "1990-01-07");
  EXPECT_EQ(Iso("29-Feb-00"), "2000-02-29");
  EXPECT_EQ(Iso("01-Jan-70"), "1970-01-01");
  EXPECT_EQ(Iso("31-Dec-69"), "2069-12-31");
}

// The form is strict: two-digit day and year, hyphens, and the month spelled exactly as in "Dec".
// A well-formed date must also exist, so 31 April fails, as does 29 February 2027, which is no
// leap year.
TEST(CardDate, TextThatIsNoCardDateIsNone) {
  for (const char* text : {"", "25-dec-26", "25-Dez-26", "2026-12-25", "31-Apr-26", "00-Jan-26",
                           "29-Feb-27", "5-Dec-26", "25-Dec-2026", "ab-Dec-26", "25 Dec 26"}) {
    EXPECT_EQ(Iso(text), "none") << text;
  }
}

TEST(CardDate, DaysCountAcrossMonthsYearsAndTheCentury) {
  const CalendarDate friday = *core::ReadCardDate("01-Jan-27");
  EXPECT_EQ(core::IsoDate(core::AddDays(friday, -12)), "2026-12-20");
  EXPECT_EQ(core::IsoDate(core::AddDays(friday, 1)), "2027-01-02");
  EXPECT_EQ(core::IsoDate(core::AddDays(*core::ReadCardDate("31-Dec-99"), 1)), "2000-01-01");
  EXPECT_EQ(core::IsoDate(core::AddDays(*core::ReadCardDate("28-Feb-28"), 1)), "2028-02-29");
}

// The Friday's year decides the century of every date of its card.
TEST(CardDate, TheDatesOfACardTakeTheCenturyOfItsFriday) {
  struct Case {
    const char* friday;
    const char* date;
    const char* iso;
  } cases[] = {{"02-Jan-70", "21-Dec-69", "1969-12-21"}, {"02-Jan-70", "03-Jan-70", "1970-01-03"},
               {"07-Jan-00", "26-Dec-99", "1999-12-26"}, {"31-Dec-99", "01-Jan-00", "2000-01-01"},
               {"18-Dec-26", "06-Dec-26", "2026-12-06"}, {"01-Jan-27", "20-Dec-26", "2026-12-20"},
               {"07-Jan-00", "29-Feb-00", "2000-02-29"}, {"18-Dec-26", "31-Apr-26", "none"}};
  for (const Case& c : cases) {
    const std::optional<CalendarDate> date =
        core::ReadCardDate(c.date, core::ReadCardDate(c.friday));
    EXPECT_EQ(date ? core::IsoDate(*date) : "none", c.iso) << c.friday << " " << c.date;
  }
  EXPECT_EQ(Iso("21-Dec-69"), "2069-12-21") << "a date alone keeps the one window";
  EXPECT_EQ(core::IsoDate(*core::ReadCardDate("21-Dec-69", std::nullopt)), "2069-12-21");
}

TEST(CardDate, WeekdaysAreTheCalendarsAndTheDosVersionsLaterFridaysAreNone) {
  EXPECT_EQ(core::WeekdayOf({2026, 12, 5}), "Saturday");
  EXPECT_EQ(core::WeekdayOf({1969, 12, 21}), "Sunday");
  EXPECT_EQ(core::WeekdayOf({2026, 12, 17}), "Thursday");
  EXPECT_TRUE(core::IsFriday({2026, 12, 18}));
  // 17 December is a Friday in 1926 but a Thursday in 2026, so the answer depends on the full year
  // and not on its last two digits.
  EXPECT_TRUE(core::IsFriday({1926, 12, 17}));
  EXPECT_FALSE(core::IsFriday({2026, 12, 17}));
}

}  // namespace
