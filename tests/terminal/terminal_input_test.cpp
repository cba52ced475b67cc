// What only a real terminal sends: Alt with a letter (Escape and the letter at
// once), a paste holding a byte that is not UTF-8, text another program wrote
// over the screen, and a terminal type that cannot place the cursor.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/version.h"
#include "support/default_settings.h"
#include "terminal/tmux_session.h"

namespace {

using terminal_testing::TmuxSession;

const std::string kMenuTitle = std::string("DESQview Hourslate  ") + core::kVersionText;
constexpr const char* kConfigTitle = "Employee name";

class TerminalInput : public testing::Test {
 protected:
  void StartAtTheMenu(const std::vector<std::string>& environment = {}) {
    std::ofstream(session.dir() / "HrSlat.Cfg", std::ios::binary)
        << testing_support::DefaultSettingsBytes();
    session.Start({HRSLAT_BINARY, session.dir().string()}, environment);
    ASSERT_TRUE(session.WaitFor(kMenuTitle)) << session.Screen();
  }
  // Saves the configuration and reads the stored name back.
  std::string SavedName() {
    session.Keys({"F2"});
    EXPECT_TRUE(session.WaitFor(kMenuTitle)) << session.Screen();
    session.Keys({"q"});
    EXPECT_EQ(session.WaitForExit(), 0);
    std::ifstream in(session.dir() / "HrSlat.Cfg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() < 25 ? "" : bytes.substr(2, 23);
  }

  TmuxSession session;
};

TEST_F(TerminalInput, AltWithALetterIsRefusedAndDoesNotLeaveConfigure) {
  StartAtTheMenu();
  session.Keys({"c"});
  ASSERT_TRUE(session.WaitFor(kConfigTitle)) << session.Screen();
  session.Type("Ann");
  session.Keys({"M-x"});
  session.Type("e");
  ASSERT_TRUE(session.WaitFor("Anne")) << session.Screen();
  EXPECT_EQ(SavedName(), "Anne" + std::string(19, ' '));
}

TEST_F(TerminalInput, AltWithALetterIsRefusedAndDoesNotLeaveTheWorksheet) {
  StartAtTheMenu();
  session.Keys({"n"});
  session.Keys({"1"});
  session.Keys({"i"});
  ASSERT_TRUE(session.WaitFor("Totals")) << session.Screen();
  session.Keys({"M-x"});
  session.Keys({"F9"});
  EXPECT_TRUE(session.WaitFor("80:00")) << session.Screen();
  EXPECT_EQ(session.Screen().find(kMenuTitle), std::string::npos) << session.Screen();
  session.Keys({"Escape"});
  ASSERT_TRUE(session.WaitFor(kMenuTitle)) << session.Screen();
  // The calculated card was never saved: Quit asks before dropping it.
  session.Keys({"q"});
  ASSERT_TRUE(session.WaitFor("changes that are not")) << session.Screen();
  session.Keys({"Enter"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST_F(TerminalInput, APasteWithAByteThatIsNotUtf8LosesOnlyThatByte) {
  StartAtTheMenu();
  session.Keys({"c"});
  ASSERT_TRUE(session.WaitFor(kConfigTitle)) << session.Screen();
  // A Latin-1 u with diaeresis in the middle, then a UTF-8 one.
  session.Paste("M\xFCller M\xC3\xBCller");
  ASSERT_TRUE(session.WaitFor("Mller M\xC3\xBCller")) << session.Screen();
  EXPECT_EQ(SavedName(), "Mller M\x81ller" + std::string(11, ' '));
}

TEST_F(TerminalInput, CtrlLRedrawsOverTextAnotherProgramWrote) {
  StartAtTheMenu();
  {
    std::ofstream tty("/proc/" + std::to_string(session.ProgramPid()) + "/fd/1");
    tty << "\x1b[3;3Hstray-text-from-elsewhere" << std::flush;
  }
  ASSERT_TRUE(session.WaitFor("stray-text-from-elsewhere")) << session.Screen();
  session.Keys({"C-l"});
  EXPECT_TRUE(session.WaitUntilGone("stray-text-from-elsewhere")) << session.Screen();
  EXPECT_TRUE(session.WaitFor(kMenuTitle)) << session.Screen();
  session.Keys({"q"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST_F(TerminalInput, WithoutUtf8TheDailyOvertimeBoxShowsAnAsciiCheckMark) {
  StartAtTheMenu({"LANG=C"});
  session.Keys({"c"});
  ASSERT_TRUE(session.WaitFor(kConfigTitle)) << session.Screen();
  session.Keys({"Down", "Down", "Space"});
  EXPECT_TRUE(session.WaitFor("Daily overtime     [x]")) << session.Screen();
  // The frame and the key line's dots have their stand-ins too.
  EXPECT_NE(session.Screen().find("+--"), std::string::npos) << session.Screen();
  EXPECT_NE(session.Screen().find("arrows . Enter next . F2/Ctrl-G"), std::string::npos)
      << session.Screen();
  // Leaving with the option switched asks before dropping the change.
  session.Keys({"Escape"});
  ASSERT_TRUE(session.WaitFor("leave without saving")) << session.Screen();
  session.Keys({"Enter"});
  ASSERT_TRUE(session.WaitFor(kMenuTitle)) << session.Screen();
  session.Keys({"q"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

// A press whose release was lost left curses holding the button down, and it
// swallowed the press of the next click: a click counts when the button is
// let go.
TEST_F(TerminalInput, AMousePressWithoutItsReleaseLosesNoLaterClick) {
  StartAtTheMenu();
  const int acknowledgementRow = 13;
  const int acknowledgementCol = 30;
  session.PressOnly(2, 5);
  session.Click(acknowledgementRow, acknowledgementCol);
  EXPECT_TRUE(session.WaitFor("Acknowlegement")) << session.Screen();
  session.Keys({"Escape"});
  ASSERT_TRUE(session.WaitFor(kMenuTitle)) << session.Screen();
  session.Keys({"q"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST_F(TerminalInput, ATerminalThatCannotPlaceTheCursorCountsAsNoHostAndSaysWhy) {
  session.Start({HRSLAT_BINARY, session.dir().string()}, {"TERM=dumb"});
  EXPECT_EQ(session.WaitForExit(), 1);
  const std::string transcript = session.Transcript();
  const std::size_t console = transcript.find("We now return you to your DOS session...");
  const std::size_t reason = transcript.find("hrslat: terminal type dumb cannot place the cursor");
  ASSERT_NE(console, std::string::npos) << transcript;
  ASSERT_NE(reason, std::string::npos) << transcript;
  EXPECT_LT(console, reason) << transcript;
  EXPECT_NE(transcript.find("This program requires DESQview version 2.01 or greater"),
            std::string::npos)
      << transcript;
}

}  // namespace
