// The harness itself, on a program every machine has.

#include <gtest/gtest.h>

#include "terminal/tmux_session.h"

namespace {

TEST(TmuxSession, ShowsWhatTheProgramPrintsAndItsExitStatus) {
  terminal_testing::TmuxSession session;
  session.Start({"sh", "-c", "read line; echo \"got $line\"; exit 3"});
  session.Type("hello");
  session.Keys({"Enter"});
  EXPECT_TRUE(session.WaitFor("got hello")) << session.Screen();
  EXPECT_EQ(session.WaitForExit(), 3);
}

}  // namespace
