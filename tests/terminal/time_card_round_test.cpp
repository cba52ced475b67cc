// One whole round of daily use on the real program in a real terminal: a new
// card calculated, saved, loaded in a new run and printed. The other rounds
// run in-process (tests/screen).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "terminal/fixed_date.h"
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
    std::vector<std::string> environment = terminal_testing::FixedDateEnvironment(today);
    environment.push_back("PATH=" + std::string(HRSLAT_SOURCE_DIR) +
                          "/tests/terminal/fake_lp:/usr/local/bin:/usr/bin:/bin");
    environment.push_back("HRSLAT_LP_OUTPUT=" + (dir / "printed.prn").string());
    int window = session.Start({HRSLAT_BINARY, dir.string()}, environment);
    if (session.WaitFor("Warning: no HrSlat.CFG!", window, std::chrono::seconds(3))) {
      session.Keys({"Escape"}, window);
    }
    EXPECT_TRUE(session.WaitFor("Current card file", window)) << session.Screen(window);
    return window;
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

  // Quit with a card no file holds: the question first, then Enter drops it.
  void QuitDroppingTheCard(int w) {
    Press(w, "q");
    ASSERT_TRUE(session.WaitFor("changes that are not", w)) << session.Screen(w);
    Press(w, "Enter");
  }

  // Keys and text for one window.
  void Press(int window, const std::string& key) { session.Keys({key}, window); }
  void Type(int window, const std::string& text) { session.Type(text, window); }

  TmuxSession session;
};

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

}  // namespace
