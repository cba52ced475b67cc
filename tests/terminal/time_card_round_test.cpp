// Whole rounds of daily use on the real program: a new card, the worksheet,
// the calculation, card files, printing and the configuration editor.

#include <glob.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::TmuxSession;

// The session's directory is both the configuration directory and the
// current directory of the program; each run gets a window of its own.
class TimeCardRound : public testing::Test {
 protected:
  // Starts the program with today's date fixed, and waits for the menu.
  int Start(const std::string& today) {
    const fs::path dir = session.dir();
    int window =
        session.Start({HRSLAT_BINARY, dir.string()},
                      {"PATH=" + std::string(HRSLAT_SOURCE_DIR) +
                           "/tests/terminal/fake_lp:/usr/local/bin:/usr/bin:/bin",
                       "HRSLAT_LP_OUTPUT=" + (dir / "printed.prn").string(), NoLeakCheckAtExit(),
                       "LD_PRELOAD=" + FakeTimeLibrary(), "FAKETIME=@" + today});
    if (session.WaitFor("Warning: no HrSlat.CFG!", window, std::chrono::seconds(3))) {
      session.Keys({"Escape"}, window);
    }
    EXPECT_TRUE(session.WaitFor("Current card file", window)) << session.Screen(window);
    return window;
  }

  // libfaketime preloaded by hand: the faketime wrapper needs a POSIX
  // semaphore, which it now and then fails to get when tests run side by side.
  static std::string FakeTimeLibrary() {
    glob_t found{};
    std::string library;
    if (::glob("/usr/lib/*/faketime/libfaketime.so.1", 0, nullptr, &found) == 0) {
      library = found.gl_pathv[0];
    }
    ::globfree(&found);
    EXPECT_FALSE(library.empty()) << "libfaketime is not installed";
    return library;
  }

  // A sanitizer build's leak check at exit stops the process's threads, which
  // libfaketime's clock does not survive; the other terminal tests and
  // the flow tests check for leaks.
  static std::string NoLeakCheckAtExit() {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    return "ASAN_OPTIONS=" + std::string(inherited ? inherited : "") + ":detect_leaks=0";
  }

  // The screen line that holds `text`.
  static std::string LineWith(const std::string& screen, const std::string& text) {
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
      if (line.find(text) != std::string::npos) return line;
    }
    return "";
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // New with the first Friday offered, then the worksheet of that card,
  // open once its first day shows.
  void NewCardInWorksheet(int w, const std::string& firstFriday, const std::string& firstDay) {
    Press(w, "n");
    ASSERT_TRUE(session.WaitFor(firstFriday, w)) << session.Screen(w);
    Press(w, "1");
    ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
    Press(w, "i");
    ASSERT_TRUE(session.WaitFor(firstDay, w)) << session.Screen(w);
  }

  // Keys and text for one window.
  void Press(int window, const std::string& key) { session.Keys({key}, window); }
  void Type(int window, const std::string& text) { session.Type(text, window); }
  void TabTimes(int window, int count) {
    for (int i = 0; i < count; ++i) Press(window, "Tab");
  }

  TmuxSession session;
};

TEST_F(TimeCardRound, NewCardTypedCalculatedAndLeft) {
  int w = Start("2026-12-22 10:00:00");
  Press(w, "n");
  ASSERT_TRUE(session.WaitFor("25-Dec-26", w)) << session.Screen(w);
  EXPECT_TRUE(session.WaitFor("01-Jan-27", w));
  Press(w, "Escape");
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  ASSERT_NO_FATAL_FAILURE(NewCardInWorksheet(w, "25-Dec-26", "13-Dec-26"));
  std::string screen = session.Screen(w);
  EXPECT_NE(LineWith(screen, " Mo ").find("08:00 12:00 13:00 17:00"), std::string::npos) << screen;
  EXPECT_NE(LineWith(screen, " Fr ").find("08:00 12:00 13:00 17:00"), std::string::npos) << screen;
  EXPECT_EQ(LineWith(screen, "13-Dec-26").find("08:00"), std::string::npos) << screen;

  // A night shift on the first Sunday, then Monday's arrival changed to 8:30.
  Type(w, "22:00");
  TabTimes(w, 3);
  Type(w, "6:00");
  Press(w, "Enter");
  ASSERT_TRUE(session.WaitFor("06:00", w)) << session.Screen(w);
  TabTimes(w, 5);
  Type(w, "8:30");
  Press(w, "Enter");
  ASSERT_TRUE(session.WaitFor("08:30", w)) << session.Screen(w);
  Press(w, "F9");
  ASSERT_TRUE(session.WaitFor("87:30", w)) << session.Screen(w);
  screen = session.Screen(w);
  EXPECT_NE(LineWith(screen, "13-Dec-26").find("22:00"), std::string::npos) << screen;
  EXPECT_NE(LineWith(screen, "13-Dec-26").find(" 08:00"), std::string::npos) << screen;
  EXPECT_NE(LineWith(screen, "14-Dec-26").find("07:30"), std::string::npos) << screen;
  EXPECT_NE(LineWith(screen, "Totals").find("87:30"), std::string::npos) << screen;
  Press(w, "Escape");
  EXPECT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  Press(w, "q");
  EXPECT_EQ(session.WaitForExit(w), 0);
}

TEST_F(TimeCardRound, SavedCardLoadedInANewRunPrintsTheGoldenPage) {
  {
    int w = Start("1990-01-15 10:00:00");
    ASSERT_NO_FATAL_FAILURE(NewCardInWorksheet(w, "19-Jan-90", "07-Jan-90"));
    Press(w, "F9");
    ASSERT_TRUE(session.WaitFor("80:00", w)) << session.Screen(w);
    Press(w, "Escape");
    ASSERT_TRUE(session.WaitFor("Current card file", w));
    Press(w, "s");
    ASSERT_TRUE(session.WaitFor("Card file name", w)) << session.Screen(w);
    Type(w, "week12");
    Press(w, "Enter");
    ASSERT_TRUE(session.WaitFor("week12.SAV", w)) << session.Screen(w);
    Press(w, "q");
    ASSERT_EQ(session.WaitForExit(w), 0);
  }
  EXPECT_TRUE(fs::exists(session.dir() / "week12.SAV"));
  int w = Start("1990-01-15 10:00:00");
  Press(w, "l");
  ASSERT_TRUE(session.WaitFor("Card file name", w)) << session.Screen(w);
  // The card file is listed, so its name shows before it is loaded.
  ASSERT_TRUE(session.WaitFor("week12.SAV", w)) << session.Screen(w);
  Type(w, "week12");
  Press(w, "Enter");
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  ASSERT_TRUE(session.WaitFor("week12.SAV", w)) << session.Screen(w);
  Press(w, "p");
  ASSERT_TRUE(session.WaitUntilGone("Printing; Please wait", w)) << session.Screen(w);
  ASSERT_TRUE(session.WaitFor("Current card file", w));
  Press(w, "q");
  EXPECT_EQ(session.WaitForExit(w), 0);
  EXPECT_EQ(Read(session.dir() / "printed.prn"),
            Read(fs::path(HRSLAT_SOURCE_DIR) / "tests/print/golden/calculated_card.prn"));
}

TEST_F(TimeCardRound, ConfiguredDefaultsAndDailyOvertimeReachANewCard) {
  {
    int w = Start("2026-12-22 10:00:00");
    Press(w, "c");
    ASSERT_TRUE(session.WaitFor("Default times for a new card", w)) << session.Screen(w);
    Type(w, "Ann Smith");
    TabTimes(w, 2);
    Press(w, "Space");
    Press(w, "Tab");
    Type(w, "7:30");
    Press(w, "Enter");
    ASSERT_TRUE(session.WaitFor("07:30", w)) << session.Screen(w);
    Press(w, "F2");
    ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
    Press(w, "q");
    ASSERT_EQ(session.WaitForExit(w), 0);
  }
  int w = Start("2026-12-22 10:00:00");
  ASSERT_NO_FATAL_FAILURE(NewCardInWorksheet(w, "25-Dec-26", "13-Dec-26"));
  ASSERT_TRUE(session.WaitFor("Ann Smith", w)) << session.Screen(w);
  EXPECT_NE(LineWith(session.Screen(w), "14-Dec-26").find("07:30 12:00 13:00 17:00"),
            std::string::npos)
      << session.Screen(w);
  Press(w, "F9");
  ASSERT_TRUE(session.WaitFor("05:00", w)) << session.Screen(w);  // ten half hours of overtime
  EXPECT_NE(LineWith(session.Screen(w), "14-Dec-26").find("08:00 00:30"), std::string::npos)
      << session.Screen(w);
  Press(w, "Escape");
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  Press(w, "q");
  EXPECT_EQ(session.WaitForExit(w), 0);
}

}  // namespace
