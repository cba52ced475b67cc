/*
 * Tests how a new two-week card is made. NewCard shows Fridays worked out from the clock's date,
 * takes one reply, and on a choice fills the sheet with the period's dates and the default times
 * of the working days; the names then come from the settings file. The fixture supplies a
 * temporary directory holding that file, a clock that can be set, and a test host whose replies
 * are scripted before the call. The last test carries a new card on into the worksheet, where it
 * is filled in and calculated.
 */
#include "timecard/new_card.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/settings_record.h"
#include "host/failure.h"
#include "support/program_context.h"
#include "support/temp_dir.h"
#include "timecard/worksheet.h"

namespace {

using timecard::Sheet;

class NewCardTest : public testing::Test {
 protected:
  void SetUp() override {
    // These names differ from those written to the settings file below, so a test can tell which
    // came through: a built card leaves Ann Smith in the settings, a cancelled one Loaded Name.
    settings.employeeName = "Loaded Name";
    settings.department = "Loaded Dept";
    settings.defaultIn = "08:00";
    settings.defaultLunchOut = "12:00";
    settings.defaultLunchIn = "13:00";
    settings.defaultOut = "17:00";
    config::Settings configured;
    configured.employeeName = "Ann Smith";
    configured.department = "Accounts";
    configured.defaultIn = "08:00";
    directory.Write(config::kSettingsFileName, config::EncodeSettings(configured));

    window = host.NewWindow("New", 6, 30);
    host.ApplyPanel(host.NewPanel(), window, "new", window, keyboard);
  }
  // Clock and reply must be set before NewCard runs. The reply's code is the choice: 1 for the
  // coming Friday, 3 for the period just ended, any other for the second Friday, while an empty or
  // zero reply cancels. Sheet and settings are not reset, so repeated calls work on what the last
  // one left.
  void New(host::Date today, const std::string& reply) {
    program.clock.today = today;
    host.Script(host::ScriptedReply(reply));
    timecard::NewCard(program.context, {window, keyboard}, settings, sheet);
  }
  std::string DayDate(int d) const {
    // The dates are nine characters each with nothing between them, so day 13 starts at 9 * 12 =
    // 108. On an empty slot, substr throws for any day after the first.
    return sheet.slots[timecard::kDayDates].substr(9 * (d - 1), 9);
  }

  // Members are built in this order, and it matters: program needs the directory's path, and host
  // refers into program.
  testing_support::TempDir directory;
  testing_support::ProgramContext program{directory.path()};
  host::TestHost& host = program.host;
  host::HostHandle window = 0;
  host::HostHandle keyboard = 0;
  Sheet sheet;
  config::Settings settings;
};

TEST_F(NewCardTest, OffersTheComingFridayAndTheOneAWeekLater) {
  struct Case {
    host::Date today;
    const char* first;
    const char* second;
  };
  // In the last case 28 February 2000 is a Monday, and four days on, by way of the 29th, is 3
  // March.
  for (const Case& c : {
           Case{{1990, 1, 15}, "19-Jan-90", "26-Jan-90"},  // a Monday
           Case{{1990, 1, 19}, "19-Jan-90", "26-Jan-90"},  // a Friday offers itself
           Case{{1990, 1, 20}, "26-Jan-90", "02-Feb-90"},  // a Saturday waits six days
           Case{{1990, 12, 30}, "04-Jan-91", "11-Jan-91"},
           Case{{2026, 12, 22}, "25-Dec-26", "01-Jan-27"},  // after 1999 the weekdays stay true
           Case{{2000, 2, 28}, "03-Mar-00", "10-Mar-00"},   // 2000 is a leap year
       }) {
    // The empty reply cancels, but the offers are in the fields by then and can still be read.
    New(c.today, "");
    EXPECT_EQ(host.FieldText(window, 1), c.first) << c.today.year << "-" << c.today.day;
    EXPECT_EQ(host.FieldText(window, 2), c.second) << c.today.year << "-" << c.today.day;
  }
}

TEST_F(NewCardTest, BuildsTheCardOnTheFirstFriday) {
  // Leftovers of an old card: a slot that is not overwritten shows up as 99:99, and a mark that is
  // not cleared stays true.
  sheet.slots.fill("99:99");
  sheet.manualRegular.fill(true);
  New({1990, 1, 15}, "\x01");

  EXPECT_EQ(sheet.slots[timecard::kPeriodDate], "19-Jan-90");
  ASSERT_EQ(sheet.slots[timecard::kDayDates].size(), 126u);
  // Day 1 is twelve days before the period's Friday: 19 - 12 = 7 January, a Sunday.
  EXPECT_EQ(sheet.slots[timecard::kDayDates].substr(0, 18), "07-Jan-9008-Jan-90");
  EXPECT_EQ(DayDate(13), "19-Jan-90");
  EXPECT_EQ(DayDate(14), "20-Jan-90");
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    // Days 1 and 8 are Sundays, 7 and 14 Saturdays; the defaults go to the ten days between.
    bool working = (d >= 2 && d <= 6) || (d >= 9 && d <= 13);
    EXPECT_EQ(sheet.slots[timecard::TimeIn(d)], working ? "08:00" : "") << d;
    EXPECT_EQ(sheet.slots[timecard::LunchOut(d)], working ? "12:00" : "") << d;
    EXPECT_EQ(sheet.slots[timecard::LunchIn(d)], working ? "13:00" : "") << d;
    EXPECT_EQ(sheet.slots[timecard::TimeOut(d)], working ? "17:00" : "") << d;
    for (int slot = timecard::Regular(d); slot <= timecard::Holiday(d); ++slot) {
      EXPECT_EQ(sheet.slots[slot], "") << slot;
    }
    EXPECT_FALSE(sheet.manualRegular[d]) << d;
  }
  for (int slot = timecard::kRegularTotal; slot <= timecard::kDayTotals; ++slot) {
    EXPECT_EQ(sheet.slots[slot], "") << slot;
  }
  // A new card is in no file yet: it counts as changed (it used to be only replaced).
  EXPECT_EQ(sheet.state, timecard::kSheetReplaced | timecard::kSheetChanged);
  // The names replace those in the caller's settings, padded with spaces.
  EXPECT_EQ(settings.employeeName, "Ann Smith              ");
  EXPECT_EQ(settings.department, "Accounts             ");
  EXPECT_EQ(program.run.errorContext, "New");
}

TEST_F(NewCardTest, AnyOtherCodeChoosesTheSecondFriday) {
  for (const char* reply : {"\x02", "x"}) {
    New({1990, 1, 15}, reply);
    EXPECT_EQ(sheet.slots[timecard::kPeriodDate], "26-Jan-90");
    EXPECT_EQ(DayDate(1), "14-Jan-90");
  }
}

// The third choice is the period that has just ended: on the Saturday after
// a period's Friday, that period can still be made.
TEST_F(NewCardTest, OffersAndBuildsThePeriodThatHasJustEnded) {
  struct Case {
    host::Date today;
    const char* ended;
    const char* firstDay;
  };
  for (const Case& c : {
           Case{{2026, 12, 26}, "25-Dec-26", "13-Dec-26"},  // a Saturday
           Case{{1990, 1, 15}, "12-Jan-90", "31-Dec-89"},   // a Monday, back across the year
           Case{{1990, 1, 19}, "12-Jan-90", "31-Dec-89"},   // a Friday offers itself first
       }) {
    // This period ends a week before the first offer. On Saturday 26 December 2026 the first offer
    // is already 1 January, so the 25th can be had only as the third choice.
    New(c.today, "\x03");
    EXPECT_EQ(host.FieldText(window, 3), c.ended) << c.ended;
    EXPECT_EQ(sheet.slots[timecard::kPeriodDate], c.ended);
    EXPECT_EQ(DayDate(1), c.firstDay);
    EXPECT_EQ(DayDate(13), c.ended);
    EXPECT_EQ(sheet.slots[timecard::TimeIn(2)], "08:00");
  }
}

// A user's own panel library laid out before the third choice: New offers
// the two Fridays, and code 3 picks the second as any other code does.
TEST_F(NewCardTest, APanelWithoutTheThirdFieldOffersTwoFridays) {
  host::PanelSizes panels = host::ContractPanels();
  panels["new"].erase(3);
  // It shares the directory, so the settings file written by SetUp serves here too, but it has its
  // own host and therefore needs its own window and script.
  testing_support::ProgramContext own{directory.path(), panels};
  host::HostHandle ownWindow = own.host.NewWindow("New", 6, 30);
  host::HostHandle ownKeyboard = 0;
  own.host.ApplyPanel(own.host.NewPanel(), ownWindow, "new", ownWindow, ownKeyboard);
  own.clock.today = {1990, 1, 15};
  own.host.Script(host::ScriptedReply("\x03"));
  timecard::NewCard(own.context, {ownWindow, ownKeyboard}, settings, sheet);
  EXPECT_EQ(own.host.FieldText(ownWindow, 2), "26-Jan-90");
  EXPECT_EQ(sheet.slots[timecard::kPeriodDate], "26-Jan-90");
}

TEST_F(NewCardTest, APeriodAcrossTheYearEnd) {
  // 30 December 1990 is a Sunday, so the first Friday is 4 January, and twelve days back from it
  // is 23 December.
  New({1990, 12, 30}, "\x01");
  EXPECT_EQ(DayDate(1), "23-Dec-90");
  EXPECT_EQ(DayDate(9), "31-Dec-90");
  EXPECT_EQ(DayDate(10), "01-Jan-91");
  EXPECT_EQ(DayDate(14), "05-Jan-91");
}

TEST_F(NewCardTest, CancelLeavesEverythingAsItWas) {
  sheet.slots.fill("12:34");
  sheet.manualRegular.fill(true);
  sheet.state = timecard::kSheetReplaced;
  const Sheet before = sheet;
  // The zero byte is built by count, because the literal "\0" would convert to an empty string and
  // only repeat the first case.
  for (const std::string& reply : {std::string(), std::string(1, '\0')}) {
    New({1990, 1, 15}, reply);
    EXPECT_EQ(sheet.slots, before.slots);
    EXPECT_EQ(sheet.manualRegular, before.manualRegular);
    EXPECT_EQ(sheet.state, before.state);
    EXPECT_EQ(settings.employeeName, "Loaded Name");
    EXPECT_EQ(settings.department, "Loaded Dept");
  }
}

TEST_F(NewCardTest, AMissingConfigurationIsReportedAfterTheCardIsReplaced) {
  std::filesystem::remove(directory.path() / config::kSettingsFileName);
  // The failure leaves NewCard as an exception, so the sheet seen afterwards shows the order of
  // work: the new period is already in place when the settings file is found missing.
  EXPECT_THROW(New({1990, 1, 15}, "\x01"), host::ProgramEnd);
  EXPECT_EQ(sheet.slots[timecard::kPeriodDate], "19-Jan-90");
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][0], " Error in: New");
  EXPECT_EQ(host.popups[0][1], " Error  #: 53  Line # 41");
}

// New, then the worksheet: the defaults show, a night shift typed on the
// Sunday counts eight hours, and the totals come out right.
TEST_F(NewCardTest, ANewCardFilledInAndCalculated) {
  using namespace timecard;
  New({1990, 1, 15}, "\x01");
  host::HostHandle worksheet = host.NewWindow("Input", 25, 80);
  host::HostHandle worksheetKeyboard = 0;
  host.ApplyPanel(host.NewPanel(), worksheet, "worksht", worksheet, worksheetKeyboard);
  // Builds one worksheet reply: Enter pressed with the text typed into the field, the cursor in
  // it, and the accept button selected.
  auto accept = [](int field, const std::string& typed) {
    return host::ScriptedReply("\r")
        .Field(field, typed)
        .Cursor(field)
        .State(kAcceptButton, host::kSelected);
  };
  // The replies are used in the order scripted. The figures checked below need the calculate reply
  // to come before the one that leaves.
  host.Script(accept(TimeIn(1), "22:00"));
  host.Script(accept(TimeOut(1), " 6:00"));
  host.Script(host::ScriptedReply().State(kCalculateButton, host::kSelected));
  host.Script(host::ScriptedReply().State(kLeaveButton, host::kSelected));
  WorksheetEntry(program.context, {worksheet, worksheetKeyboard}, settings, sheet);

  EXPECT_EQ(host.FieldText(worksheet, 1), "Ann Smith              ");
  EXPECT_EQ(host.FieldText(worksheet, TimeIn(2)), "08:00");
  EXPECT_EQ(host.FieldText(worksheet, TimeOut(13)), "17:00");
  EXPECT_EQ(host.FieldText(worksheet, TimeOut(1)), "06:00");
  EXPECT_EQ(host.FieldText(worksheet, Regular(1)), "08:00");
  // Day 7 is a Saturday without times: its regular field is blank, though its column in the day
  // totals below reads 00:00.
  EXPECT_EQ(host.FieldText(worksheet, Regular(7)), "     ");
  // Ten default days of 8:00 make 80:00, and the Sunday shift from 22:00 to 06:00 adds 8:00.
  EXPECT_EQ(host.FieldText(worksheet, kRegularTotal), " 88:00");
  const std::string dayTotals = host.FieldText(worksheet, kDayTotals);
  EXPECT_EQ(dayTotals.substr(0, 12), " 08:00 08:00");
  // Offset 36 is 6 * 6, so these are days 7 and 8, the weekend between the two weeks.
  EXPECT_EQ(dayTotals.substr(36, 12), " 00:00 00:00");
  EXPECT_EQ(dayTotals.substr(84, 6), " 88:00");
  EXPECT_EQ(sheet.slots[kPeriodDate], "19-Jan-90");
  EXPECT_EQ(sheet.state, kSheetChanged) << "shown, and changed until it is saved";
}

}  // namespace
