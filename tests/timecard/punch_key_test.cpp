// F5 and Ctrl-T on the worksheet: the time now into the clock field under the
// cursor, accepted as typed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timecard/calculate.h"
#include "timecard/worksheet.h"
#include "timecard/worksheet_panel.h"

namespace {

using namespace timecard;
using host::ScriptedReply;

class PunchKeyTest : public testing::Test, protected timecard_test::WorksheetPanel {
 protected:
  PunchKeyTest() {
    sheet.state = kSheetReplaced;
    // The period ending Friday 19-Jan-90; the test clock's today, Monday the
    // 15th, is day 9.
    for (int d = 7; d <= 20; ++d)
      sheet.slots[kDayDates] += (d < 10 ? "0" : "") + std::to_string(d) + "-Jan-90";
    sheet.slots[TimeIn(2)] = "08:00";
    sheet.slots[TimeOut(2)] = "17:00";
  }
  void Visit() {
    host.Script(ScriptedReply().State(kLeaveButton, host::kSelected));
    // The question on leaving with uncounted typing: leave it uncounted.
    host.Script(ScriptedReply("\x1b"));
    WorksheetEntry(program.context, Worksheet(), settings, sheet);
  }
  static ScriptedReply Punch(int field) {
    return ScriptedReply().Cursor(field).State(kPunchButton, host::kSelected);
  }

  Sheet sheet;
  config::Settings settings;
};

TEST_F(PunchKeyTest, StampsTheTimeNowIntoEachClockFieldAndMovesOn) {
  for (const int field : {TimeIn(2), LunchOut(5), LunchIn(9), TimeOut(14)}) {
    SCOPED_TRACE(field);
    host.log.clear();
    host.popups.clear();
    program.clock.time = {7, 5};
    host.Script(Punch(field));
    Visit();
    EXPECT_EQ(Field(field), "07:05");
    EXPECT_EQ(host.window(window).fields.at(kPunchButton).state, host::kNotSelected);
    EXPECT_TRUE(
        host.LogHas("SetCurrentField " + std::to_string(window) + " " + std::to_string(field + 1)));
    // Today's row takes it without a word; another day's says so first.
    ASSERT_EQ(host.popups.size(), field == LunchIn(9) ? 1u : 2u);
    EXPECT_NE(host.popups.back()[0], " F5 and Ctrl-T put the time now into");
  }
}

TEST_F(PunchKeyTest, AnotherDaysRowIsStampedAndNamed) {
  program.clock.time = {8, 3};
  host.Script(Punch(TimeIn(2)));
  Visit();
  EXPECT_EQ(Field(TimeIn(2)), "08:03");
  ASSERT_EQ(host.popups.size(), 2u);
  EXPECT_EQ(host.popups[0],
            (std::vector<std::string>{" 08:03 put into Monday 08-Jan-90, which is not today.", "",
                                      " Press <ESC> or click to continue."}));
}

// Accepted as typed: the card learns it at the next calculation, as typing.
TEST_F(PunchKeyTest, IsTypingTheCalculationTakesIn) {
  program.clock.time = {8, 3};
  host.Script(Punch(TimeIn(2)));
  host.Script(ScriptedReply().State(kCalculateButton, host::kSelected));
  host.Script(ScriptedReply().State(kLeaveButton, host::kSelected));
  WorksheetEntry(program.context, Worksheet(), settings, sheet);
  EXPECT_EQ(sheet.slots[TimeIn(2)], "08:03");
  EXPECT_EQ(sheet.slots[Regular(2)], "08:57");
}

// Midnight to the minute: a leaving time at 00:00 typed is the end of the day.
TEST_F(PunchKeyTest, MidnightIsTheTimeTypedAtMidnight) {
  program.clock.time = {0, 0};
  host.Script(Punch(TimeOut(2)));
  host.Script(ScriptedReply().State(kCalculateButton, host::kSelected));
  host.Script(ScriptedReply().State(kLeaveButton, host::kSelected));
  WorksheetEntry(program.context, Worksheet(), settings, sheet);
  EXPECT_EQ(sheet.slots[Regular(2)], "16:00");
}

TEST_F(PunchKeyTest, TheHoursFieldsRefuseIt) {
  for (const int field : {Regular(2), Overtime(3), Vacation(4), Sick(5), Holiday(6)}) {
    SCOPED_TRACE(field);
    const std::string before = Field(field);
    host.popups.clear();
    host.Script(Punch(field));
    Visit();
    ASSERT_EQ(host.popups.size(), 1u);
    EXPECT_EQ(host.popups[0][0], " F5 and Ctrl-T put the time now into");
    EXPECT_EQ(Field(field), before);
    EXPECT_EQ(host.window(window).fields.at(kPunchButton).state, host::kNotSelected);
  }
}

}  // namespace
