// A DOS version's card read: its 00:00 arrivals that its own figures count
// from midnight stay midnight starts, every other empty arrival stays none.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cardfile/card_layout.h"
#include "support/dos_cards.h"
#include "timecard/card_figures.h"

namespace {

using namespace timecard;

struct DayCase {
  int day;
  std::string in;        // as read
  std::string lunchOut;  // as read
  bool notCounted;
  // Regular and overtime minutes under the daily overtime rule, then without it.
  int regular;
  int overtime;
  int regularWithoutDaily;
};

TEST(MidnightStarts, ADosCardKeepsTheMidnightStartsItsFiguresCountAndNoOthers) {
  const std::optional<cardfile::Card> card =
      cardfile::DecodeCard(testing_support::DosMidnightCard());
  ASSERT_TRUE(card);
  const DayCase cases[] = {
      {2, "0:00", "00:00", false, 480, 30, 510},
      {3, "0:00", "04:00", false, 480, 30, 510},
      {4, "22:00", "0:00", false, 480, 0, 480},    // 22:00 to 06:30, lunch 00:00 to 00:30
      {5, "00:00", "00:00", true, 0, 0, 0},        // stored figures zero
      {6, "00:00", "00:00", true, 0, 0, 0},        // stored figures not from midnight
      {8, "08:00", "00:00", false, 480, 60, 540},  // a lunch its figures did not deduct
      {9, "00:00", "00:00", false, 510, 0, 510},   // typed by hand
      {10, "0:00", "", false, 480, 540, 1020},
      {11, "08:00", "12:00", false, 480, 0, 480},
      {12, "0:00", "00:00", false, 480, 20, 500},
      {13, "00:00", "00:00", false, 0, 0, 0},  // no leaving time
  };
  const CardFigures daily = FigureCard(card->sheet, {.daily = true});
  const CardFigures plain = FigureCard(card->sheet, {});
  for (const DayCase& c : cases) {
    const auto d = static_cast<std::size_t>(c.day);
    EXPECT_EQ(card->sheet.slots[TimeIn(c.day)], c.in) << c.day;
    EXPECT_EQ(card->sheet.slots[LunchOut(c.day)], c.lunchOut) << c.day;
    EXPECT_EQ(daily.days[d].notCounted, c.notCounted) << c.day;
    EXPECT_EQ(plain.days[d].notCounted, c.notCounted) << c.day;
    EXPECT_EQ(daily.days[d].regular, c.regular) << c.day;
    EXPECT_EQ(daily.days[d].overtime, c.overtime) << c.day;
    EXPECT_EQ(plain.days[d].regular, c.regularWithoutDaily) << c.day;
    EXPECT_EQ(plain.days[d].overtime, 0) << c.day;
  }
  // The next save writes the midnight starts as this program spells them:
  // line n of the file holds slot n.
  const std::string saved = cardfile::EncodeCard(card->employeeName, card->department, daily.card);
  const std::optional<cardfile::Card> again = cardfile::DecodeCard(saved);
  ASSERT_TRUE(again);
  EXPECT_NE(saved.find("\r\n0:00\r\n00:00\r\n00:00\r\n08:30\r\n"), std::string::npos);
  EXPECT_EQ(again->sheet.slots, daily.card.slots);
}

// A day whose stored regular and overtime are zero counted nothing from its
// times, as this program stores a day without an arrival.
TEST(MidnightStarts, ADayStoredWithZeroHoursIsNoMidnightStartWhateverItsTotal) {
  std::string bytes = testing_support::DosMidnightCard();
  // Day 2's figures as this program stores a day without an arrival.
  const std::string day2 = "00:00\r\n00:00\r\n00:00\r\n08:30\r\n08:00\r\n00:30\r\n";
  const std::size_t at = bytes.find(day2);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, day2.size(), "00:00\r\n00:00\r\n00:00\r\n08:30\r\n00:00\r\n00:00\r\n");
  const std::optional<cardfile::Card> card = cardfile::DecodeCard(bytes);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->sheet.slots[TimeIn(2)], "00:00");
  EXPECT_EQ(card->sheet.slots[TimeIn(3)], "0:00");
}

}  // namespace
