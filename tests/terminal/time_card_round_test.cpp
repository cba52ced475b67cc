// One whole round of daily use on the real program in a real terminal: a new
// card calculated, saved, loaded in a new run and printed. The other rounds
// run in-process (tests/screen).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
  ASSERT_TRUE(session.WaitFor("Sent to the printer fake", w)) << session.Screen(w);
  Press(w, "Escape");
  ASSERT_TRUE(session.WaitUntilGone("Sent to the printer fake", w)) << session.Screen(w);
  Press(w, "q");
  EXPECT_EQ(session.WaitForExit(w), 0);
  EXPECT_EQ(Read(session.dir() / "printed.prn"),
            Read(fs::path(HRSLAT_SOURCE_DIR) / "tests/print/golden/calculated_card.prn"));
}

// Times typed the way people write them, with Enter, Tab and F9 leaving
// the fields, reach the card file as hh:mm; a text that is no time is
// refused and keeps F9 from running until it is mended.
TEST_F(TimeCardRound, TypedTimesAreSavedAsReadAndARefusedOneStopsTheCalculation) {
  int w = Start("1990-01-15 10:00:00");
  ASSERT_NO_FATAL_FAILURE(NewCardInWorksheet(w, "19-Jan-90", "07-Jan-90"));
  // Sunday, an empty row: from half past five to midnight.
  Type(w, "1730");
  for (const char* key : {"Enter", "Enter", "Enter"}) Press(w, key);
  Type(w, "0:00");
  for (int field = 8; field < 14; ++field) Press(w, "Enter");
  // Monday, filled from the default times: 8:30 in, lunch at noon, out at 5 pm, 7.5 vacation hours.
  Type(w, "830");
  Press(w, "Enter");
  Type(w, "12");
  for (const char* key : {"Tab", "Tab"}) Press(w, key);
  Type(w, "5pm");
  for (const char* key : {"Tab", "Tab", "Tab"}) Press(w, key);
  Type(w, "7.5");
  Press(w, "F9");
  ASSERT_TRUE(session.WaitFor("93:30", w)) << session.Screen(w);
  Press(w, "Escape");
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  Press(w, "s");
  ASSERT_TRUE(session.WaitFor("Card file name", w)) << session.Screen(w);
  Type(w, "typed");
  Press(w, "Enter");
  ASSERT_TRUE(session.WaitFor("typed.SAV", w)) << session.Screen(w);

  // One line per slot from slot 3, after the name and the department.
  std::vector<std::string> lines;
  const std::string card = Read(session.dir() / "typed.SAV");
  for (std::size_t start = 0, end; (end = card.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(card.substr(start, end - start));
  }
  ASSERT_GE(lines.size(), 136u);
  const auto Slot = [&](int slot) { return lines[static_cast<std::size_t>(slot - 1)]; };
  EXPECT_EQ(Slot(5), "17:30");
  EXPECT_EQ(Slot(8), "24:00");
  EXPECT_EQ(Slot(9), "06:30");
  EXPECT_EQ(Slot(14), "08:30");
  EXPECT_EQ(Slot(15), "12:00");
  EXPECT_EQ(Slot(16), "13:00");
  EXPECT_EQ(Slot(17), "17:00");
  EXPECT_EQ(Slot(18), "07:30");
  EXPECT_EQ(Slot(20), "07:30");
  EXPECT_EQ(Slot(131), " 86:00");  // nine days of eight hours, 7:30 and 6:30
  EXPECT_EQ(Slot(133), " 07:30");
  EXPECT_EQ(Slot(136).substr(0, 12), " 06:30 15:00");
  EXPECT_EQ(Slot(136).substr(84), " 93:30");

  Press(w, "i");
  ASSERT_TRUE(session.WaitFor("07-Jan-90", w)) << session.Screen(w);
  Type(w, "12:75");
  Press(w, "Enter");
  ASSERT_TRUE(session.WaitFor("\"12:75\" is not a time of day", w)) << session.Screen(w);
  Press(w, "Escape");
  ASSERT_TRUE(session.WaitUntilGone("is not a time of day", w)) << session.Screen(w);
  Press(w, "F9");
  ASSERT_TRUE(session.WaitFor("not calculated: mend this time first", w)) << session.Screen(w);
  Press(w, "Escape");
  ASSERT_TRUE(session.WaitUntilGone("mend this time first", w)) << session.Screen(w);
  EXPECT_NE(session.Screen(w).find("12:75"), std::string::npos) << "kept as typed";
  // The cursor is still in the field: typing there mends it.
  Type(w, "1830");
  Press(w, "F9");
  ASSERT_TRUE(session.WaitFor("92:30", w)) << session.Screen(w);
  EXPECT_EQ(session.Screen(w).find("not calculated"), std::string::npos) << session.Screen(w);
  Press(w, "Escape");
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  ASSERT_NO_FATAL_FAILURE(QuitDroppingTheCard(w));
  EXPECT_EQ(session.WaitForExit(w), 0);
}

}  // namespace
