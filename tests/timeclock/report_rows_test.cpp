// The report's rows and sums from cards in memory.

#include <gtest/gtest.h>

#include "timeclock/report.h"
#include "timeclock/sample_period.h"

namespace {

using namespace timecard;

timeclock::NamedCard Named(const std::string& file, const Sheet& sheet) {
  return {file, {"Ann Smith", "Accounts", sheet}};
}

// A card saved before only the part of a lunch within the shift was
// deducted: its stored figures took New's noon lunch off a night shift.
TEST(ReportRows, AnOldCardThatDeductedALunchOutsideTheShiftIsMarked) {
  Sheet card = timeclock_test::NewCardOf({2026, 12, 18});
  card.slots[TimeIn(2)] = "22:00";
  card.slots[TimeOut(2)] = "06:00";
  Sheet stored = FigureCard(card, {}).card;
  const std::optional<card_export::ReportRow> calculated =
      timeclock::ReportRowOf(Named("new.SAV", stored), {});
  ASSERT_TRUE(calculated);
  EXPECT_FALSE(calculated->differs);
  EXPECT_EQ(stored.slots[Regular(2)], "08:00");
  stored.slots[Regular(2)] = "07:00";
  stored.slots[kRegularTotal] = " 79:00";
  stored.slots[kDayTotals].replace(kDayTotalWidth, kDayTotalWidth, " 07:00");
  stored.slots[kDayTotals].replace(kDayCount * kDayTotalWidth, kDayTotalWidth, " 79:00");
  const std::optional<card_export::ReportRow> old =
      timeclock::ReportRowOf(Named("old.SAV", stored), {});
  ASSERT_TRUE(old);
  EXPECT_TRUE(old->differs);
}

}  // namespace
