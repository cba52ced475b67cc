// Printing through a print queue that never answers: Esc stops it, and the
// program must still end in order on SIGTERM, and take the queue's helper
// with it.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/default_settings.h"
#include "terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::TmuxSession;

// A new card printed, calculated first, through an lp that writes its pid
// and never answers; the window, once lp runs.
int PrintThroughAHangingLp(TmuxSession& session) {
  std::ofstream(session.dir() / "HrSlat.Cfg", std::ios::binary)
      << testing_support::DefaultSettingsBytes();
  const fs::path bin = session.dir() / "bin";
  fs::create_directories(bin);
  // The exec makes sleep take over the shell's pid, so the number in lp.pid is that of the process
  // that hangs. The temporary stream closes the script at the end of the statement, before
  // anything runs it.
  std::ofstream(bin / "lp") << "#!/bin/sh\necho $$ > \"" << (session.dir() / "lp.pid").string()
                            << "\"\nexec sleep 60\n";
  fs::permissions(bin / "lp", fs::perms::owner_all);

  // The session's bin folder comes first on PATH, so this lp is found before an installed one.
  const int w = session.Start({HRSLAT_BINARY, session.dir().string()},
                              {"PATH=" + bin.string() + ":/usr/bin:/bin"});
  EXPECT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"n"}, w);
  EXPECT_TRUE(session.WaitFor("Choose the Friday", w)) << session.Screen(w);
  session.Keys({"1"}, w);
  EXPECT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"p"}, w);
  EXPECT_TRUE(session.WaitFor("not calculated yet", w)) << session.Screen(w);
  session.Keys({"Enter"}, w);
  EXPECT_TRUE(session.WaitFor("Printing; Please wait", w)) << session.Screen(w);
  // lp starts once the whole page is made.
  for (int i = 0; i < 250 && !fs::exists(session.dir() / "lp.pid"); ++i) {
    // Up to 250 waits of 20 ms, about 5 seconds. Running out is not reported here: the callers
    // then read no pid, and their check that lp is above 0 fails.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return w;
}

TEST(PrintingTerminal, SigtermWhileLpHangsEndsTheProgramInOrderAndStopsLp) {
  TmuxSession session;
  const int w = PrintThroughAHangingLp(session);
  ::kill(session.ProgramPid(w), SIGTERM);
  EXPECT_EQ(session.WaitForExit(w), 128 + SIGTERM);
  std::ifstream pidFile(session.dir() / "lp.pid");
  pid_t lp = 0;
  pidFile >> lp;
  // Must come before the kill below: pid 0 would mean the test's own process group, which always
  // exists.
  ASSERT_GT(lp, 0);
  // Signal 0 delivers nothing and only asks whether the pid exists. A process that ended but was
  // not yet waited for still counts as existing.
  EXPECT_NE(::kill(lp, 0), 0) << "lp outlived the program";
  EXPECT_EQ(session.Transcript(w).find("Printing; Please wait"), std::string::npos)
      << "the screen was not given back";
}

TEST(PrintingTerminal, EscWhileLpHangsStopsItAndSaysThePageWasNotPrinted) {
  TmuxSession session;
  const int w = PrintThroughAHangingLp(session);
  session.Keys({"Escape"}, w);
  // The 5 seconds are far below lp's 60 second sleep, so the message cannot come from lp ending by
  // itself.
  ASSERT_TRUE(session.WaitFor("the page was not printed", w, std::chrono::seconds(5)))
      << session.Screen(w);
  EXPECT_EQ(session.Screen(w).find("Printing; Please wait"), std::string::npos)
      << session.Screen(w);
  std::ifstream pidFile(session.dir() / "lp.pid");
  pid_t lp = 0;
  pidFile >> lp;
  ASSERT_GT(lp, 0);
  EXPECT_NE(::kill(lp, 0), 0) << "lp outlived the Esc";
  // This Escape dismisses the message; q is sent only once it has left the screen.
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitUntilGone("the page was not printed", w)) << session.Screen(w);
  session.Keys({"q"}, w);
  // The new card was never saved, so quitting asks first, and Enter lets the program end with 0.
  ASSERT_TRUE(session.WaitFor("changes that are not", w)) << session.Screen(w);
  session.Keys({"Enter"}, w);
  EXPECT_EQ(session.WaitForExit(w), 0) << session.Transcript(w);
}

}  // namespace
