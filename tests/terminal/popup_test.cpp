// Pop-up messages on the real program: a dismissed message leaves the screen
// at once, whatever the program does next.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/default_settings.h"
#include "terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::TmuxSession;

TEST(Popup, ADismissedMessageLeavesTheScreenWhileThePrinterIsTriedAgain) {
  TmuxSession session;
  const std::string dir = session.dir().string();
  // A print queue that refuses the first job and holds the next one until the
  // test lets it go.
  fs::create_directory(session.dir() / "bin");
  const fs::path lp = session.dir() / "bin" / "lp";
  std::ofstream(lp) << "#!/bin/sh\n"
                    << "if [ ! -e " << dir << "/refused ]; then : > " << dir
                    << "/refused; exit 1; fi\n"
                    << "while [ ! -e " << dir << "/go ]; do sleep 0.05; done\n"
                    << "cat > /dev/null\n";
  fs::permissions(lp, fs::perms::owner_all);
  std::ofstream(session.dir() / "HrSlat.Cfg", std::ios::binary)
      << testing_support::DefaultSettingsBytes();
  session.Start({HRSLAT_BINARY, dir}, {"PATH=" + dir + "/bin:/usr/bin:/bin"});
  ASSERT_TRUE(session.WaitFor("Current card file")) << session.Screen();
  session.Keys({"n"});
  ASSERT_TRUE(session.WaitFor("Choose the Friday")) << session.Screen();
  session.Keys({"1"});
  ASSERT_TRUE(session.WaitUntilGone("Choose the Friday")) << session.Screen();
  ASSERT_TRUE(session.WaitFor("Current card file")) << session.Screen();
  session.Keys({"p"});
  ASSERT_TRUE(session.WaitFor("Printer is either not connected")) << session.Screen();
  session.Keys({"Escape"});
  EXPECT_TRUE(session.WaitUntilGone("Printer is either not connected")) << session.Screen();
  std::ofstream(session.dir() / "go").flush();
  EXPECT_TRUE(session.WaitUntilGone("Printing; Please wait")) << session.Screen();
  ASSERT_TRUE(session.WaitFor("Current card file")) << session.Screen();
  session.Keys({"q"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
