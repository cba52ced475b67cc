// A hang-up loses nothing: the real program, ended by SIGHUP while its card
// holds typing no file has, keeps the card, and the next start offers it.

#include <gtest/gtest.h>
#include <signal.h>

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

TEST(HangUp, AChangedCardIsKeptAndOfferedAtTheNextStart) {
  TmuxSession session;
  const std::string dir = session.dir().string();
  const fs::path kept = session.dir() / "HrSlat.Rec";
  std::ofstream(session.dir() / "HrSlat.Cfg", std::ios::binary)
      << testing_support::DefaultSettingsBytes();

  int w = session.Start({HRSLAT_BINARY, dir});
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"n"}, w);
  ASSERT_TRUE(session.WaitFor("Choose the Friday", w)) << session.Screen(w);
  session.Keys({"1"}, w);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"i"}, w);
  ASSERT_TRUE(session.WaitFor("Totals", w)) << session.Screen(w);
  // Typed into the first Sunday's arrival, never calculated.
  session.Type("21:45", w);
  ASSERT_TRUE(session.WaitFor("21:45", w)) << session.Screen(w);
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

}  // namespace
