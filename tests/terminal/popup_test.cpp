// Pop-up messages on the real program: Enter and clicks of either button as a
// real terminal sends them. The rest of the pop-ups is tested in-process
// (tests/screen).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "terminal/tmux_session.h"

namespace {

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

}  // namespace
