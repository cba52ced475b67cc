#include "timeclock/punch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "timeclock/sample_period.h"

namespace {

using namespace timecard;
using timeclock::PunchKind;

// The period of Friday 19 January 1990: Sunday the 7th (day 1) to Saturday
// the 20th (day 14).
constexpr core::CalendarDate kFriday{1990, 1, 19};

host::Moment At(int day, int hour, int minute) { return {{1990, 1, day}, {hour, minute}}; }

TEST(PunchNames, AreTheFourWordsOfTheCommandLine) {
  EXPECT_EQ(timeclock::PunchNamed("in"), PunchKind::kIn);
  EXPECT_EQ(timeclock::PunchNamed("lunch-out"), PunchKind::kLunchOut);
  EXPECT_EQ(timeclock::PunchNamed("lunch-in"), PunchKind::kLunchIn);
  EXPECT_EQ(timeclock::PunchNamed("out"), PunchKind::kOut);
  EXPECT_FALSE(timeclock::PunchNamed("In"));
  EXPECT_FALSE(timeclock::PunchNamed("lunch"));
  EXPECT_EQ(timeclock::PunchLabel(PunchKind::kLunchOut), "Lunch out");
}

struct PunchCase {
  const char* what;
  PunchKind kind;
  host::Moment now;
  int field;        // the slot stamped
  const char* was;  // what stood there
};

// Named by what it shows, so that the test's name holds no addresses.
void PrintTo(const PunchCase& c, std::ostream* out) { *out << c.what; }

class PunchTest : public testing::TestWithParam<PunchCase> {};

TEST_P(PunchTest, StampsTodaysFieldReplacingThePlan) {
  const PunchCase& c = GetParam();
  Sheet card = timeclock_test::NewCardOf(kFriday);
  // Monday the 8th (day 2) ran as a night shift, not left yet.
  card.slots[TimeIn(2)] = "22:00";
  // Saturday the 20th (day 14), the card's last day, began a night shift.
  card.slots[TimeIn(14)] = "21:30";
  const Sheet before = card;
  const timeclock::PunchOutcome outcome = timeclock::PunchCard(card, c.kind, c.now, "17:00");
  ASSERT_TRUE(outcome.punched) << outcome.refusal;
  EXPECT_EQ(outcome.punched->field, c.field);
  EXPECT_EQ(outcome.punched->was, c.was);
  const std::string stamped = core::MinutesToClock(c.now.time.hour * 60 + c.now.time.minute);
  EXPECT_EQ(outcome.punched->now, stamped);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_EQ(card.slots[slot], slot == c.field ? stamped : before.slots[slot]) << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PunchTest,
    testing::Values(
        PunchCase{"in on a planned day", PunchKind::kIn, At(9, 8, 3), TimeIn(3), "08:00"},
        PunchCase{"lunch out", PunchKind::kLunchOut, At(10, 12, 4), LunchOut(4), "12:00"},
        PunchCase{"lunch in", PunchKind::kLunchIn, At(10, 12, 31), LunchIn(4), "13:00"},
        PunchCase{"out of a day shift", PunchKind::kOut, At(10, 17, 45), TimeOut(4), "17:00"},
        PunchCase{"in on a weekend day", PunchKind::kIn, At(13, 9, 0), TimeIn(7), ""},
        // Tuesday's planned In of 08:00 is still ahead at 06:00, so the Out
        // ends Monday's night shift, as on a card New made.
        PunchCase{"out in a morning before today's In", PunchKind::kOut, At(9, 6, 0), TimeOut(2),
                  "17:00"},
        // Tuesday's In is behind at 08:30: its own Out is meant, morning or not.
        PunchCase{"out in a morning after today's In", PunchKind::kOut, At(9, 8, 30), TimeOut(3),
                  "17:00"},
        PunchCase{"out before noon, today has an In", PunchKind::kOut, At(15, 11, 59), TimeOut(9),
                  "17:00"},
        // Sunday the 14th has no In, nor has the Saturday before it.
        PunchCase{"out before noon, the day before has no In", PunchKind::kOut, At(14, 7, 0),
                  TimeOut(8), ""},
        PunchCase{"the night shift of the card's last day", PunchKind::kOut, At(21, 5, 40),
                  TimeOut(14), ""},
        // A night shift's lunch goes to its arrival day as its Out does.
        PunchCase{"lunch out of a night shift", PunchKind::kLunchOut, At(9, 1, 30), LunchOut(2),
                  "12:00"},
        PunchCase{"lunch in of a night shift", PunchKind::kLunchIn, At(9, 2, 15), LunchIn(2),
                  "13:00"},
        PunchCase{"lunch out of the card's last night", PunchKind::kLunchOut, At(21, 1, 30),
                  LunchOut(14), ""},
        PunchCase{"lunch in of the card's last night", PunchKind::kLunchIn, At(21, 2, 15),
                  LunchIn(14), ""}),
    [](const testing::TestParamInfo<PunchCase>& info) { return std::to_string(info.index); });

TEST(PunchNightShift, NeedsAnOpenOutTheDayBeforeAndAMorning) {
  Sheet card = timeclock_test::NewCardOf(kFriday);
  card.slots[TimeIn(2)] = "22:00";
  card.slots[TimeIn(3)] = "";  // Tuesday: no In yet
  struct {
    const char* out;  // Monday's Out
    host::Moment now;
    int field;
  } cases[] = {
      {"17:00", At(9, 6, 15), TimeOut(2)},  // the default: a plan
      {"", At(9, 6, 15), TimeOut(2)},       // empty
      {"0:00", At(9, 6, 15), TimeOut(2)},   // zero: no time, as the calculation reads it
      {"06:00", At(9, 6, 15), TimeOut(3)},  // punched already: Tuesday's own
      {"17:00", At(9, 12, 0), TimeOut(3)},  // noon is no longer the night
  };
  for (const auto& c : cases) {
    Sheet punched = card;
    punched.slots[TimeOut(2)] = c.out;
    const timeclock::PunchOutcome outcome =
        timeclock::PunchCard(punched, PunchKind::kOut, c.now, "17:00");
    ASSERT_TRUE(outcome.punched) << c.out;
    EXPECT_EQ(outcome.punched->field, c.field) << c.out;
  }
}

TEST(PunchRefusals, SayWhyInOneLineAndLeaveTheCard) {
  const Sheet card = timeclock_test::NewCardOf(kFriday);
  Sheet noLunchOut = card;
  noLunchOut.slots[LunchOut(4)] = "";
  struct {
    const Sheet& card;
    PunchKind kind;
    host::Moment now;
    const char* refusal;
  } cases[] = {
      {card, PunchKind::kIn, At(6, 8, 0),
       "today (06-Jan-90) is outside the card's period, 07-Jan-90 to 20-Jan-90"},
      {card, PunchKind::kIn, At(21, 8, 0),
       "today (21-Jan-90) is outside the card's period, 07-Jan-90 to 20-Jan-90"},
      {card, PunchKind::kLunchIn, At(10, 11, 50),
       "lunch-in at 11:50 comes before the lunch-out 12:00 on We 10-Jan-90"},
      {noLunchOut, PunchKind::kLunchIn, At(10, 12, 30),
       "no lunch-out on We 10-Jan-90; punch lunch-out first"},
  };
  for (const auto& c : cases) {
    Sheet punched = c.card;
    const timeclock::PunchOutcome outcome = timeclock::PunchCard(punched, c.kind, c.now, "17:00");
    EXPECT_FALSE(outcome.punched);
    EXPECT_EQ(outcome.refusal, c.refusal);
    EXPECT_EQ(punched.slots, c.card.slots);
  }
}

// A lunch after midnight on a night shift: its Lunch in is earlier on the
// clock than the In, and that is no fault.
TEST(PunchRefusals, ANightShiftsLunchInIsTaken) {
  Sheet card = timeclock_test::NewCardOf(kFriday);
  card.slots[TimeIn(4)] = "22:00";
  card.slots[LunchOut(4)] = "23:40";
  const timeclock::PunchOutcome outcome =
      timeclock::PunchCard(card, PunchKind::kLunchIn, At(11, 0, 20), "17:00");
  ASSERT_TRUE(outcome.punched) << outcome.refusal;
  EXPECT_EQ(card.slots[LunchIn(4)], "00:20");
}

// A break of less than a minute: both punches land, the Lunch in last.
TEST(PunchRefusals, ALunchInInTheMinuteOfTheLunchOutIsTaken) {
  Sheet card = timeclock_test::NewCardOf(kFriday);
  ASSERT_TRUE(timeclock::PunchCard(card, PunchKind::kLunchOut, At(10, 12, 4), "17:00").punched);
  const timeclock::PunchOutcome outcome =
      timeclock::PunchCard(card, PunchKind::kLunchIn, At(10, 12, 4), "17:00");
  ASSERT_TRUE(outcome.punched) << outcome.refusal;
  EXPECT_EQ(card.slots[LunchOut(4)], "12:04");
  EXPECT_EQ(card.slots[LunchIn(4)], "12:04");
}

TEST(PunchDayName, IsTheWeekdayAndTheCardsDate) {
  const Sheet card = timeclock_test::NewCardOf(kFriday);
  EXPECT_EQ(timeclock::ShortDayName(card, 1), "Su 07-Jan-90");
  EXPECT_EQ(timeclock::ShortDayName(card, 9), "Mo 15-Jan-90");
  EXPECT_EQ(timeclock::ShortDayName(card, 14), "Sa 20-Jan-90");
}

}  // namespace
