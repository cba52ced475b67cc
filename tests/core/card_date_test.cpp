/*
 * Checks that the card's dd-Mon-yy texts become calendar dates, that other texts are refused, and
 * that adding days crosses month, year and century ends.
 */
#include "core/card_date.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::CalendarDate;

// Turns a refused text into "none", so good and bad dates compare alike as strings.
std::string Iso(std::string_view cardDate) {
  const std::optional<CalendarDate> date = core::ReadCardDate(cardDate);
  return date ? core::IsoDate(*date) : "none";
}

// The window runs from 1970 to 2069: 69 is its last year, 70 its first.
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

TEST(CardDate, TextThatIsNoCardDateIsNone) {
  // The month's case, two-digit days and the dashes all count, and the day must exist: 2027 has no
  // 29 February.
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

}  // namespace
