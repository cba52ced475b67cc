// The harness itself, on a program every machine has.

#include <gtest/gtest.h>

#include "terminal/tmux_session.h"

namespace {

TEST(TmuxSession, ShowsWhatTheProgramPrintsAndItsExitStatus) {
  terminal_test::TmuxSession::Options options;
  options.program = "sh";
  options.arguments = {"-c", "read line; echo \"got $line\"; exit 3"};
  terminal_test::TmuxSession session(options);
  session.Type("hello");
  session.Press("Enter");
  EXPECT_TRUE(session.WaitFor("got hello")) << session.Screen();
  EXPECT_EQ(session.WaitForExit(), 3);
}

}  // namespace
