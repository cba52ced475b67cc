#include "timecard/new_card.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "config/settings.h"
#include "host/clock.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/test_host.h"
#include "shell/program_wide.h"

namespace {

using timecard::Sheet;

class NewCardTest : public testing::Test {
 protected:
  void SetUp() override {
    shell::ResetProgramWide();
    host::clock::UseTestClock(&clock);
    directory = std::filesystem::temp_directory_path() /
                ("hrslat_new_" + std::to_string(getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory);
    shell::ConfigDir = directory.string() + "\\";
    config::Settings configured;
    configured.employeeName = "Ann Smith";
    configured.department = "Accounts";
    configured.defaultIn = "08:00";
    host::dos_files::ReplaceFile(shell::ConfigDir + config::kSettingsFileName,
                                 config::EncodeSettings(configured));

    window = host.NewWindow("New", 6, 30);
    host.ApplyPanel(host.NewPanel(), window, "new", window, keyboard);
  }
  void TearDown() override {
    host::clock::UseTestClock(nullptr);
    std::filesystem::remove_all(directory);
  }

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
  std::filesystem::path directory;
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
  std::filesystem::remove(directory / config::kSettingsFileName);
  EXPECT_THROW(New({1990, 1, 15}, "\x01"), host::ProgramEnd);
  EXPECT_EQ(sheet.slots[timecard::kPeriodDate], "19-Jan-90");
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][0], " Error in: New");
  EXPECT_EQ(host.popups[0][1], " Error  #: 53  Line # 41");
}

}  // namespace
