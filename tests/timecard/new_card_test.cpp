#include "timecard/new_card.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/settings.h"
#include "host/clock.h"
#include "host/failure.h"
#include "host/test_host.h"
#include "shell/program_wide.h"
#include "support/temp_dir.h"
#include "timecard/worksheet.h"

namespace {

using timecard::Sheet;

class NewCardTest : public testing::Test {
 protected:
  void SetUp() override {
    shell::ResetProgramWide();
    host::clock::UseTestClock(&clock);
    shell::ConfigDir = directory.Text() + "\\";
    config::Settings configured;
    configured.employeeName = "Ann Smith";
    configured.department = "Accounts";
    configured.defaultIn = "08:00";
    directory.Write(config::kSettingsFileName, config::EncodeSettings(configured));

    window = host.NewWindow("New", 6, 30);
    host.ApplyPanel(host.NewPanel(), window, "new", window, keyboard);
  }
  void TearDown() override { host::clock::UseTestClock(nullptr); }

  void New(host::clock::Date today, const std::string& reply) {
    clock.today = today;
    host.Script(host::ScriptedReply(reply));
    timecard::NewCard(host, window, keyboard, sheet, employeeName, department, "08:00", "12:00",
                      "13:00", "17:00", flags);
  }
  std::string DayDate(int d) const {
    return sheet.slots[timecard::kDayDates].substr(9 * (d - 1), 9);
  }

  host::clock::TestClock clock;
  testing_support::TempDir directory;
  host::TestHost host;
  host::HostHandle window = 0;
  host::HostHandle keyboard = 0;
  Sheet sheet;
  std::string employeeName = "Loaded Name";
  std::string department = "Loaded Dept";
  std::int16_t flags = config::kSheetEmpty;
};

TEST_F(NewCardTest, OffersTheComingFridayAndTheOneAWeekLater) {
  struct Case {
    host::clock::Date today;
    const char* first;
    const char* second;
  };
  for (const Case& c : {
           Case{{1990, 1, 15}, "19-Jan-90", "26-Jan-90"},  // a Monday
           Case{{1990, 1, 19}, "19-Jan-90", "26-Jan-90"},  // a Friday offers itself
           Case{{1990, 1, 20}, "26-Jan-90", "02-Feb-90"},  // a Saturday waits six days
           Case{{1990, 12, 30}, "04-Jan-91", "11-Jan-91"},
           Case{{2026, 12, 22}, "25-Dec-26", "01-Jan-27"},  // after 1999 the weekdays stay true
           Case{{2000, 2, 28}, "03-Mar-00", "10-Mar-00"},   // 2000 is a leap year
       }) {
    New(c.today, "");
    EXPECT_EQ(host.FieldText(window, 1), c.first) << c.today.year << "-" << c.today.day;
    EXPECT_EQ(host.FieldText(window, 2), c.second) << c.today.year << "-" << c.today.day;
  }
}

TEST_F(NewCardTest, BuildsTheCardOnTheFirstFriday) {
  sheet.slots.fill("99:99");
  sheet.manualRegular.fill(1);
  New({1990, 1, 15}, "\x01");

  EXPECT_EQ(sheet.slots[timecard::kPeriodDate], "19-Jan-90");
  ASSERT_EQ(sheet.slots[timecard::kDayDates].size(), 126u);
  EXPECT_EQ(sheet.slots[timecard::kDayDates].substr(0, 18), "07-Jan-9008-Jan-90");
  EXPECT_EQ(DayDate(13), "19-Jan-90");
  EXPECT_EQ(DayDate(14), "20-Jan-90");
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    bool working = (d >= 2 && d <= 6) || (d >= 9 && d <= 13);
    EXPECT_EQ(sheet.slots[timecard::TimeIn(d)], working ? "08:00" : "") << d;
    EXPECT_EQ(sheet.slots[timecard::LunchOut(d)], working ? "12:00" : "") << d;
    EXPECT_EQ(sheet.slots[timecard::LunchIn(d)], working ? "13:00" : "") << d;
    EXPECT_EQ(sheet.slots[timecard::TimeOut(d)], working ? "17:00" : "") << d;
    for (int slot = timecard::Regular(d); slot <= timecard::Holiday(d); ++slot) {
      EXPECT_EQ(sheet.slots[slot], "") << slot;
    }
    EXPECT_EQ(sheet.manualRegular[d], 0) << d;
  }
  for (int slot = timecard::kRegularTotal; slot <= timecard::kDayTotals; ++slot) {
    EXPECT_EQ(sheet.slots[slot], "") << slot;
  }
  EXPECT_EQ(flags, config::kSheetReplaced);
  EXPECT_EQ(employeeName, "Ann Smith              ");
  EXPECT_EQ(department, "Accounts             ");
  EXPECT_EQ(shell::ErrorContext, "New");
}

TEST_F(NewCardTest, AnyOtherCodeChoosesTheSecondFriday) {
  for (const char* reply : {"\x02", "x"}) {
    New({1990, 1, 15}, reply);
    EXPECT_EQ(sheet.slots[timecard::kPeriodDate], "26-Jan-90");
    EXPECT_EQ(DayDate(1), "14-Jan-90");
  }
}

TEST_F(NewCardTest, APeriodAcrossTheYearEnd) {
  New({1990, 12, 30}, "\x01");
  EXPECT_EQ(DayDate(1), "23-Dec-90");
  EXPECT_EQ(DayDate(9), "31-Dec-90");
  EXPECT_EQ(DayDate(10), "01-Jan-91");
  EXPECT_EQ(DayDate(14), "05-Jan-91");
}

TEST_F(NewCardTest, CancelLeavesEverythingAsItWas) {
  sheet.slots.fill("12:34");
  sheet.manualRegular.fill(1);
  const Sheet before = sheet;
  flags = config::kDailyOvertime;
  for (const std::string& reply : {std::string(), std::string(1, '\0')}) {
    New({1990, 1, 15}, reply);
    EXPECT_EQ(sheet.slots, before.slots);
    EXPECT_EQ(sheet.manualRegular, before.manualRegular);
    EXPECT_EQ(flags, config::kDailyOvertime);
    EXPECT_EQ(employeeName, "Loaded Name");
    EXPECT_EQ(department, "Loaded Dept");
  }
}

TEST_F(NewCardTest, AMissingConfigurationIsReportedAfterTheCardIsReplaced) {
  std::filesystem::remove(directory.path() / config::kSettingsFileName);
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
  auto accept = [](int field, const std::string& typed) {
    return host::ScriptedReply("\r")
        .Field(field, typed)
        .Cursor(field)
        .State(kAcceptButton, host::kSelected);
  };
  host.Script(accept(TimeIn(1), "22:00"));
  host.Script(accept(TimeOut(1), " 6:00"));
  host.Script(host::ScriptedReply().State(kCalculateButton, host::kSelected));
  host.Script(host::ScriptedReply().State(kLeaveButton, host::kSelected));
  WorksheetEntry(host, worksheet, employeeName, department, worksheetKeyboard, flags, sheet);

  EXPECT_EQ(host.FieldText(worksheet, 1), "Ann Smith              ");
  EXPECT_EQ(host.FieldText(worksheet, TimeIn(2)), "08:00");
  EXPECT_EQ(host.FieldText(worksheet, TimeOut(13)), "17:00");
  EXPECT_EQ(host.FieldText(worksheet, TimeOut(1)), "06:00");
  EXPECT_EQ(host.FieldText(worksheet, Regular(1)), "08:00");
  EXPECT_EQ(host.FieldText(worksheet, Regular(7)), "     ");
  EXPECT_EQ(host.FieldText(worksheet, kRegularTotal), " 88:00");
  const std::string dayTotals = host.FieldText(worksheet, kDayTotals);
  EXPECT_EQ(dayTotals.substr(0, 12), " 08:00 08:00");
  EXPECT_EQ(dayTotals.substr(36, 12), " 00:00 00:00");
  EXPECT_EQ(dayTotals.substr(84, 6), " 88:00");
  EXPECT_EQ(sheet.slots[kPeriodDate], "19-Jan-90");
  EXPECT_EQ(flags, 0);
}

}  // namespace
