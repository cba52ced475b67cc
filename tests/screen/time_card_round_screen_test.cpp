// Whole rounds of daily use, in-process on a screen in memory: a new card, the
// worksheet, the calculation, card files, printing to the stand-in print
// queue and the configuration editor.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "screen/program_on_screen.h"
#include "support/dos_cards.h"

namespace screen_testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TimeCardRoundOnScreen : public ProgramOnScreen {
 protected:
  void SetUp() override {
    Configure();
    PutFirstOnPath(fs::path(HRSLAT_SOURCE_DIR) / "tests/terminal/fake_lp");
    SetEnvironment("HRSLAT_LP_OUTPUT", (dir.path() / "printed.prn").string());
  }

  // Checks the screen shows `text` when the program next asks for input.
  void ThenShows(const std::string& text) {
    screen->Then([this, text] {
      EXPECT_NE(screen->Text().find(text), std::string::npos) << text << "\n" << screen->Text();
    });
  }
  void ThenNoLonger(const std::string& text) {
    screen->Then([this, text] {
      EXPECT_EQ(screen->Text().find(text), std::string::npos) << text << "\n" << screen->Text();
    });
  }

  // New with the first Friday offered, then the worksheet of that card,
  // open once its first day shows.
  void NewCardInWorksheet(const std::string& firstFriday, const std::string& firstDay) {
    Type("n");
    ThenShows(firstFriday);
    Type("1");
    ThenShows("Current card file");
    Type("i");
    ThenShows(firstDay);
  }

  // The line of the screen that holds `part`.
  std::string ShownLineWith(const std::string& part) const {
    return LineWith(screen->Text(), part);
  }
};

TEST_F(TimeCardRoundOnScreen, NewCardTypedCalculatedAndLeft) {
  clock.today = {2026, 12, 22};
  Type("n");
  ThenShows("25-Dec-26");
  ThenShows("01-Jan-27");
  Press(Kind::kEscape);
  ThenShows("Current card file");
  NewCardInWorksheet("25-Dec-26", "13-Dec-26");
  screen->Then([&] {
    EXPECT_NE(ShownLineWith(" Mo ").find("08:00 12:00 13:00 17:00"), std::string::npos);
    EXPECT_NE(ShownLineWith(" Fr ").find("08:00 12:00 13:00 17:00"), std::string::npos);
    EXPECT_EQ(ShownLineWith("13-Dec-26").find("08:00"), std::string::npos) << screen->Text();
  });
  // A night shift on the first Sunday, then Monday's arrival changed to 8:30.
  Type("22:00");
  Times(3, Kind::kTab);
  Type("6:00");
  Press(Kind::kEnter);
  ThenShows("06:00");
  Times(5, Kind::kTab);
  Type("8:30");
  Press(Kind::kEnter);
  ThenShows("08:30");
  Press(Kind::kFunction, 9);
  screen->Then([&] {
    EXPECT_NE(ShownLineWith("13-Dec-26").find("22:00"), std::string::npos) << screen->Text();
    EXPECT_NE(ShownLineWith("13-Dec-26").find(" 08:00"), std::string::npos) << screen->Text();
    EXPECT_NE(ShownLineWith("14-Dec-26").find("07:30"), std::string::npos) << screen->Text();
    EXPECT_NE(ShownLineWith("Totals").find("87:30"), std::string::npos) << screen->Text();
  });
  Press(Kind::kEscape);
  ThenShows("Current card file");
  // The calculated card was never saved: Quit asks first.
  QuitDroppingTheCard();
  EXPECT_EQ(Run(), 0);
}

TEST_F(TimeCardRoundOnScreen, NewTypedCalculatedSavedLoadedInANewRunPrintsTheGoldenPage) {
  clock.today = {1990, 1, 15};
  NewCardInWorksheet("19-Jan-90", "07-Jan-90");
  // A slip on Monday's arrival, calculated, then put right.
  Times(9, Kind::kTab);
  Type("9:00");
  Press(Kind::kEnter);
  Press(Kind::kFunction, 9);
  ThenShows("79:00");
  screen->Click(1 + 5, 1 + 15);  // on Monday's arrival
  Type("8:00");
  Press(Kind::kEnter);
  Press(Kind::kFunction, 9);
  ThenShows("80:00");
  Press(Kind::kEscape);
  ThenShows("Current card file");
  Type("s");
  ThenShows("Card file name");
  Type("week12");
  Press(Kind::kEnter);
  ThenShows("week12.SAV");
  Type("q");
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(dir.Has("week12.SAV"));

  NewRun();
  Type("l");
  ThenShows("Card file name");
  Type("week12");
  Press(Kind::kEnter);
  ThenShows("week12.SAV");
  Type("p");
  ThenNoLonger("Printing; Please wait");
  ThenShows("Sent to the printer fake");
  Press(Kind::kEscape);
  ThenNoLonger("Sent to the printer fake");
  Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.Read("printed.prn"),
            ReadFile(fs::path(HRSLAT_SOURCE_DIR) / "tests/print/golden/calculated_card.prn"));
}

// A card from the DOS version, loaded, calculated and saved: its midnight
// starts count, and the file then spells them as this program does.
TEST_F(TimeCardRoundOnScreen, ADosCardsMidnightStartsSurviveLoadF9AndSave) {
  dir.Write("DOS.SAV", testing_support::DosMidnightCard());
  Type("l");
  ThenShows("Card file name");
  Type("DOS.SAV");
  Press(Kind::kEnter);
  ThenShows("DOS.SAV");
  Type("i");
  ThenShows("07-Dec-92");
  Press(Kind::kFunction, 9);
  // The first day that counts nothing is the one without an arrival.
  ThenShows("Calculated. Look at Thursday 10-Dec-92:");
  screen->Then([&] {
    EXPECT_NE(ShownLineWith("07-Dec-92").find("00:00             08:30  08:30"), std::string::npos)
        << screen->Text();
    EXPECT_NE(ShownLineWith("Totals").find("75:50"), std::string::npos) << screen->Text();
  });
  Press(Kind::kEscape);
  Press(Kind::kEscape);
  ThenShows("Current card file");
  Type("s");
  ThenShows("Card file name");
  Press(Kind::kEnter);
  ThenShows("Current card file");
  Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(dir.Read("DOS.SAV").find("\r\n0:00\r\n00:00\r\n00:00\r\n08:30\r\n08:30\r\n"),
            std::string::npos)
      << dir.Read("DOS.SAV");
}

TEST_F(TimeCardRoundOnScreen, ConfiguredDefaultsAndDailyOvertimeReachANewCard) {
  clock.today = {2026, 12, 22};
  Type("c");
  ThenShows("Default times for a new card");
  Type("Ann Smith");
  MoveTo("config", FieldLabelled("config", "Daily overtime"));
  Type(" ");
  ClickField("config", FieldLabelled("config", "Arrival"));
  Type("7:30");
  Press(Kind::kEnter);
  ThenShows("07:30");
  Press(Kind::kFunction, 2);
  ThenShows("Current card file");
  Type("q");
  ASSERT_EQ(Run(), 0);

  NewRun();
  NewCardInWorksheet("25-Dec-26", "13-Dec-26");
  ThenShows("Ann Smith");
  screen->Then([&] {
    EXPECT_NE(ShownLineWith("14-Dec-26").find("07:30 12:00 13:00 17:00"), std::string::npos)
        << screen->Text();
  });
  Press(Kind::kFunction, 9);
  ThenShows("05:00");  // ten half hours of overtime
  screen->Then([&] {
    EXPECT_NE(ShownLineWith("14-Dec-26").find("08:00 00:30"), std::string::npos) << screen->Text();
  });
  Press(Kind::kEscape);
  ThenShows("Current card file");
  QuitDroppingTheCard();
  EXPECT_EQ(Run(), 0);
}

// The weekly option switched on in Configure: five days of 8:00 and a
// Saturday of 4:00 give 4:00 of overtime, on the Saturday.
TEST_F(TimeCardRoundOnScreen, WeeklyOvertimeFromConfigureReachesTheCalculation) {
  clock.today = {2026, 12, 22};
  Type("c");
  ThenShows("Overtime above 40 hours a week [ ]");
  MoveTo("config", FieldLabelled("config", "Overtime above 40 hours a week"));
  Type(" ");
  ThenShows("Overtime above 40 hours a week [\u221a]");
  Press(Kind::kFunction, 2);
  ThenShows("Current card file");
  NewCardInWorksheet("25-Dec-26", "13-Dec-26");
  Times(6 * 9, Kind::kTab);  // to the first Saturday's arrival
  Type("8");
  Times(3, Kind::kTab);
  Type("12");
  Press(Kind::kFunction, 9);
  screen->Then([&] {
    const std::string saturday = ShownLineWith(" Sa ");
    EXPECT_NE(saturday.find("08:00"), std::string::npos) << screen->Text();
    EXPECT_NE(saturday.find("12:00        04:00"), std::string::npos) << screen->Text();
    EXPECT_NE(ShownLineWith(" Fr ").find("17:00  08:00"), std::string::npos) << screen->Text();
    EXPECT_NE(ShownLineWith("Totals").find("80:00 04:00"), std::string::npos) << screen->Text();
  });
  Press(Kind::kEscape);
  ThenShows("Current card file");
  QuitDroppingTheCard();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(46, 2), std::string("\x10\x00", 2));
}

}  // namespace
}  // namespace screen_testing
