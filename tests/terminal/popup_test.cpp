// Pop-up messages on the real program: what dismisses them, and that a
// dismissed message leaves the screen at once, whatever the program does next.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/default_settings.h"
#include "terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::TmuxSession;

TEST(Popup, EnterOrAClickOfEitherButtonDismissesAMessage) {
  struct Case {
    const char* how;
    std::function<void(TmuxSession&)> dismiss;
  };
  const Case cases[] = {
      {"Enter", [](TmuxSession& session) { session.Keys({"Enter"}); }},
      {"a click", [](TmuxSession& session) { session.Click(12, 40); }},
      {"a right click",
       [](TmuxSession& session) { session.Click(12, 40, 0, TmuxSession::Button::kRight); }},
  };
  for (const Case& c : cases) {
    TmuxSession session;
    session.Start({HRSLAT_BINARY});  // no argument: the usage message
    ASSERT_TRUE(session.WaitFor("Correct usage:")) << c.how << "\n" << session.Screen();
    c.dismiss(session);
    EXPECT_EQ(session.WaitForExit(), 1) << c.how;
  }
}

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
  // The new card was never saved: Quit asks before dropping it.
  session.Keys({"q"});
  ASSERT_TRUE(session.WaitFor("changes that are not")) << session.Screen();
  session.Keys({"Enter"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
