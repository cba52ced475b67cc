// A hang-up loses nothing: the real program, ended by SIGHUP while its card
// holds typing no file has, keeps the card, and the next start offers it.
// Ctrl-C, Ctrl-\ and two signals at once keep it the same way.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/default_settings.h"
#include "terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::TmuxSession;

// The card file's lines, CR LF ended.
std::vector<std::string> CardLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

// Starts the program on a new card and types into the first Sunday's
// arrival without calculating; returns the program's window.
int StartWithUncountedTyping(TmuxSession& session) {
  std::ofstream(session.dir() / "HrSlat.Cfg", std::ios::binary)
      << testing_support::DefaultSettingsBytes();
  int w = session.Start({HRSLAT_BINARY, session.dir().string()});
  EXPECT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"n"}, w);
  EXPECT_TRUE(session.WaitFor("Choose the Friday", w)) << session.Screen(w);
  session.Keys({"1"}, w);
  EXPECT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"i"}, w);
  EXPECT_TRUE(session.WaitFor("Totals", w)) << session.Screen(w);
  session.Type("21:45", w);
  EXPECT_TRUE(session.WaitFor("21:45", w)) << session.Screen(w);
  return w;
}

TEST(HangUp, AChangedCardIsKeptAndOfferedAtTheNextStart) {
  TmuxSession session;
  const std::string dir = session.dir().string();
  const fs::path kept = session.dir() / "HrSlat.Rec";

  int w = StartWithUncountedTyping(session);
  ASSERT_FALSE(testing::Test::HasFailure());
  ASSERT_EQ(::kill(session.ProgramPid(w), SIGHUP), 0);
  EXPECT_EQ(session.WaitForExit(w), 128 + SIGHUP);

  const std::vector<std::string> lines = CardLines(kept);
  ASSERT_EQ(lines.size(), 150u) << "no card kept in " << kept;
  EXPECT_EQ(lines[0], "No Name?               ");
  EXPECT_EQ(lines[2 + 5 - 3], "21:45") << "slot 5, day 1's arrival";

  w = session.Start({HRSLAT_BINARY, dir});
  ASSERT_TRUE(session.WaitFor("HourSlate was ended last time", w)) << session.Screen(w);
  session.Keys({"Enter"}, w);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"i"}, w);
  ASSERT_TRUE(session.WaitFor("21:45", w)) << session.Screen(w);
  session.Keys({"Escape"}, w);
  // The kept typing is still typing: leaving the worksheet asks about it.
  ASSERT_TRUE(session.WaitFor("not calculated yet", w)) << session.Screen(w);
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"q"}, w);
  ASSERT_TRUE(session.WaitFor("changes that are not", w)) << session.Screen(w);
  session.Keys({"Enter"}, w);
  EXPECT_EQ(session.WaitForExit(w), 0);
  EXPECT_FALSE(fs::exists(kept)) << "a normal Quit removes the kept card";
}

// The keys reach the program as the terminal's own signals; two signals sent
// together end it by the first, and the card is kept either way.
TEST(HangUp, CtrlCCtrlBackslashAndTwoSignalsAtOnceKeepTheCard) {
  struct Case {
    const char* what;
    const char* key;  // sent at the keyboard, or nothing: the signals below
    std::vector<int> signals;
    int endedBy;
  };
  for (const Case& c : {Case{"Ctrl-C", "C-c", {}, SIGINT}, Case{"Ctrl-\\", "C-\\", {}, SIGQUIT},
                        Case{"SIGHUP then SIGINT", nullptr, {SIGHUP, SIGINT}, SIGHUP},
                        Case{"SIGINT then SIGTERM", nullptr, {SIGINT, SIGTERM}, SIGINT}}) {
    SCOPED_TRACE(c.what);
    TmuxSession session;
    const int w = StartWithUncountedTyping(session);
    if (testing::Test::HasFatalFailure()) return;
    if (c.key != nullptr) session.Keys({c.key}, w);
    const int pid = session.ProgramPid(w);
    for (int signal : c.signals) ASSERT_EQ(::kill(pid, signal), 0);
    EXPECT_EQ(session.WaitForExit(w), 128 + c.endedBy);
    EXPECT_NE(session.Transcript(w).find(std::string("hrslat: ended by SIG") +
                                         sigabbrev_np(c.endedBy) + "; a changed card is kept"),
              std::string::npos)
        << session.Transcript(w);
    const std::vector<std::string> lines = CardLines(session.dir() / "HrSlat.Rec");
    EXPECT_EQ(lines.size(), 150u) << "no card kept";
    if (lines.size() == 150u) {
      EXPECT_EQ(lines[2 + 5 - 3], "21:45");
    }
  }
}

}  // namespace
