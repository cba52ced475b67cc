// The real program in a real 80x25 terminal: Quit giving the terminal back, a
// second copy, a bad panel library, signals, a closed terminal and a terminal
// resized too small. The screens themselves are tested in-process
// (tests/screen).

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "core/version.h"
#include "support/default_settings.h"
#include "terminal/tmux_session.h"

namespace {

using terminal_testing::TmuxSession;

const std::string kMenuTitle = std::string("DESQview Hourslate  ") + core::kVersionText;

class HourSlateTerminal : public testing::Test {
 protected:
  // Starts the program on the session's directory (or the given arguments).
  int StartHourSlate(std::vector<std::string> arguments = {}) {
    if (arguments.empty()) arguments.push_back(session.dir().string());
    arguments.insert(arguments.begin(), HRSLAT_BINARY);
    return session.Start(arguments);
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(session.dir() / name, std::ios::binary) << bytes;
  }

  // A configured directory: the program goes straight to its menu.
  void StartAtTheMenu() {
    WriteFile("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
    StartHourSlate();
    ASSERT_TRUE(session.WaitFor(kMenuTitle)) << session.Screen();
  }

  TmuxSession session;
};

TEST_F(HourSlateTerminal, QuitGivesTheShellItsScreenBack) {
  WriteFile("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  session.Start({"sh", "-c", "echo shell-screen-before; exec \"$0\" \"$1\"", HRSLAT_BINARY,
                 session.dir().string()});
  ASSERT_TRUE(session.WaitFor(kMenuTitle)) << session.Screen();
  session.Keys({"q"});
  EXPECT_EQ(session.WaitForExit(), 0);
  std::string screen = session.Transcript();
  EXPECT_NE(screen.find("shell-screen-before"), std::string::npos) << screen;
  EXPECT_EQ(screen.find(kMenuTitle), std::string::npos) << screen;
}

TEST_F(HourSlateTerminal, ASecondCopyIsRefusedWithTheReport) {
  StartAtTheMenu();
  int second = StartHourSlate();
  ASSERT_TRUE(session.WaitFor("Error in: Another copy of HourSlate is in operation", second))
      << session.Screen(second);
  EXPECT_TRUE(session.WaitFor("Error  #: 99  Line # 0", second));
  session.Keys({"Escape"}, second);
  EXPECT_EQ(session.WaitForExit(second), 1);
  // The first copy runs on and still owns the name.
  EXPECT_NE(session.Screen().find(kMenuTitle), std::string::npos);
  session.Keys({"Q"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST_F(HourSlateTerminal, AMalformedPanelLibraryIsReportedAfterTheScreenIsGivenBack) {
  std::ifstream shipped(std::string(HRSLAT_SOURCE_DIR) + "/src/host/panels/hrslat.pdt",
                        std::ios::binary);
  std::stringstream library;
  library << shipped.rdbuf();
  const std::string text = library.str();
  auto lineOf = [](const std::string& in, std::size_t at) {
    return std::to_string(1 + std::count(in.begin(), in.begin() + static_cast<long>(at), '\n'));
  };
  struct Case {
    std::string library;
    std::string report;  // after the file's name
  };
  std::vector<Case> cases;
  // The user's own copy of the shipped library, with one marker left open.
  std::string unclosed = text;
  std::size_t marker = unclosed.find("{8_________}");
  ASSERT_NE(marker, std::string::npos);
  unclosed.replace(marker, 12, "{8_________ ");
  cases.push_back({unclosed, ":" + lineOf(unclosed, marker) +
                                 ": the field marker at column 24 is not closed (panel \"menu\")"});
  // Terminal controls in a name are shown in the report, not obeyed.
  std::string controls = text + "[\"\\u001b[31mred\\u0007\"]\n";
  cases.push_back({controls, ":" + lineOf(controls, text.size()) +
                                 ": unknown panel \"\\u001B[31mred\\u0007\""});
  for (const Case& c : cases) {
    TmuxSession own;
    std::ofstream(own.dir() / "hrslat.pdt", std::ios::binary) << c.library;
    std::ofstream(own.dir() / "HrSlat.Cfg", std::ios::binary)
        << testing_support::DefaultSettingsBytes();
    own.Start({HRSLAT_BINARY, own.dir().string()});
    EXPECT_EQ(own.WaitForExit(), 2) << own.Screen();
    std::string screen = own.Transcript();
    std::string report = (own.dir() / "hrslat.pdt").string() + c.report;
    EXPECT_NE(screen.find(report), std::string::npos) << report << "\n" << screen;
    EXPECT_EQ(screen.find("┌"), std::string::npos) << screen;
  }
}

TEST_F(HourSlateTerminal, EndSignalsRestoreTheTerminal) {
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
    TmuxSession own;
    std::ofstream(own.dir() / "HrSlat.Cfg", std::ios::binary)
        << testing_support::DefaultSettingsBytes();
    own.Start({"sh", "-c", "echo before-the-program; exec \"$0\" \"$1\"", HRSLAT_BINARY,
               own.dir().string()});
    ASSERT_TRUE(own.WaitFor(kMenuTitle)) << own.Screen();
    ::kill(own.ProgramPid(), signal);
    EXPECT_EQ(own.WaitForExit(), 128 + signal) << signal;
    std::string screen = own.Transcript();
    EXPECT_NE(screen.find("before-the-program"), std::string::npos) << screen;
    EXPECT_EQ(screen.find(kMenuTitle), std::string::npos) << screen;
  }
}

TEST_F(HourSlateTerminal, ATerminalClosedWithoutAHangUpSignalEndsTheProgram) {
  // In a session of its own the program is not sent SIGHUP when its terminal goes.
  WriteFile("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  session.Start({"setsid", HRSLAT_BINARY, session.dir().string()});
  ASSERT_TRUE(session.WaitFor(kMenuTitle)) << session.Screen();
  const int pid = session.ProgramPid();
  session.Close();
  const bool ended = session.WaitUntilEnded();
  if (!ended) ::kill(pid, SIGKILL);
  EXPECT_TRUE(ended);
}

TEST_F(HourSlateTerminal, ATerminalTooSmallShowsANoticeUntilItIsEnlarged) {
  StartAtTheMenu();
  for (auto [cols, rows] : {std::pair{70, 20}, std::pair{30, 10}}) {
    session.Resize(cols, rows);
    const std::string size = std::to_string(cols) + " x " + std::to_string(rows);
    ASSERT_TRUE(session.WaitFor(size)) << session.Screen();
    // Read line by line, the notice is whole: no word is cut at the edge.
    std::istringstream screen(session.Screen());
    std::string words;
    for (std::string word; screen >> word;) words += (words.empty() ? "" : " ") + word;
    EXPECT_EQ(words, "HourSlate needs a terminal of 80 x 25 or more. This one is " + size +
                         ": please enlarge it. Keys typed meanwhile wait for it.");
  }
  // Typed for the menu while it cannot be shown, taken once it is.
  session.Keys({"q"});
  session.Resize(80, 25);
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
