#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "shell/start_up.h"
#include "support/default_settings.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"
#include "support/test_host.h"

namespace {

using Lines = std::vector<std::string>;

// Popups are compared as whole lists of lines, so the leading blanks and the difference between ""
// and " " are part of what is checked. Only the first two lines vary.
Lines UnexpectedReport(const std::string& context, const std::string& numbers) {
  return {" Error in: " + context,
          numbers,
          "",
          " This is unexpected!  I will exit after you ",
          " press either mouse button or the ESC key.",
          " ",
          " ",
          " Have a nice day!"};
}

class StartUpFlow : public testing::Test {
 protected:
  int Run(host::TestHost& host, const std::vector<std::string>& arguments) {
    return shell::RunProgram(host, clock, {}, arguments);
  }

  testing_support::TestClock clock;
};

// The shell has split the command line: two arguments are two words, even
// empty ones.
TEST_F(StartUpFlow, TwoArgumentsAreReportedAsTooManyParametersBeforeTheHostIsAsked) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"C:\\TIME", "X"}, std::vector<std::string>{"", ""}}) {
    host::TestHost host;
    EXPECT_NE(Run(host, arguments), 0);
    ASSERT_EQ(host.popups.size(), 1u);
    EXPECT_EQ(host.popups[0],
              UnexpectedReport("  Too many Parameters passed to program!!  Please edit PIF ",
                               " Error  #: 99  Line # 0"));
    EXPECT_FALSE(host.LogHas("HostStart"));
  }
}

// One argument is one word whatever it holds: a directory whose name has a
// blank in it is the configuration directory (formerly refused as too many
// parameters).
// Every end but a normal Quit keeps its screen texts and adds one plain line
// on standard error that says what happened in the system's terms.
TEST_F(StartUpFlow, EachRefusalAddsOnePlainLineOnStandardError) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* line;
  };
  for (const Case& c :
       {Case{"two arguments",
             {"C:\\TIME", "X"},
             "hrslat: 2 arguments given, one is expected: quote a directory "
             "whose name holds blanks\n"},
        Case{"no argument", {}, "hrslat: no directory given; usage: hrslat DIRECTORY\n"}}) {
    host::TestHost host;
    // Only one capture of a stream may be open at a time, so GetCapturedStderr has to close this
    // one before the next turn begins.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(host, c.arguments), 1) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.what;
    EXPECT_EQ(host.popups.size(), 1u) << c.what << ": the screen's report stays";
  }
}

// An unexpected error names its code, its text and where it happened.
TEST_F(StartUpFlow, AnUnexpectedErrorEndsWithAPlainLineNamingIt) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.path() / "HrSlat.Cfg");
  host::TestHost host;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(host, {dir.Text()}), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "hrslat: stopped by an unexpected error 75 (Path/File access error) in Main, line "
            "10\n")
      << "nothing about a card: there was none";
}

// The report of an unexpected error once ended the program with the card in
// it gone ("the card in memory was not saved"). It keeps a changed card as a
// hang-up does, says where, and the next start offers it.
TEST_F(StartUpFlow, AnUnexpectedErrorKeepsAChangedCardAndSaysWhere) {
  testing_support::TempDir dir;
  dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  host::TestHost host;
  host.Script(host::ScriptedReply("\x03"));  // New: a changed card
  host.Script(host::ScriptedReply("\x01"));
  host.Script(host::ScriptedReply("\x03"));  // New again, Enter at the question
  host.ScriptPopup(13);
  // The settings New reads are gone: an error no recovery covers.
  host.Script(host::ScriptedReply("\x01").Meanwhile([&] {
    std::filesystem::remove(dir.path() / "HrSlat.Cfg");
    std::filesystem::create_directory(dir.path() / "HrSlat.Cfg");
  }));
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(host, {dir.Text()}), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "hrslat: stopped by an unexpected error 75 (Path/File access error) in New, line 41; "
            "a changed card is kept in " +
                dir.Text() + "/HrSlat.Rec for the next start, which offers it\n");
  EXPECT_EQ(host.popups.back()[1], " Error  #: 75  Line # 41");
  EXPECT_TRUE(dir.Has("HrSlat.Rec"));
}

TEST_F(StartUpFlow, OneArgumentHoldingABlankIsTheConfigurationDirectory) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.path() / "my cards");
  const std::string configDir = (dir.path() / "my cards").string();
  std::ofstream(configDir + "/HrSlat.Cfg", std::ios::binary)
      << testing_support::DefaultSettingsBytes();
  host::TestHost host;
  host.Script(host::ScriptedReply("Q"));
  EXPECT_EQ(Run(host, {configDir}), 0);
  EXPECT_TRUE(host.popups.empty()) << host.popups[0][0];
  EXPECT_TRUE(host.LogHas("OpenPanelFile " + configDir + "/hrslat.pdt"));
}

TEST_F(StartUpFlow, ASecondCopyIsRefusedEvenWithoutAnArgument) {
  host::TestHost host;
  // The running copy is known by "Quilbex", the same name a first copy registers in the next test;
  // the refused copy registers "Spaaace!" instead. As no argument is given either, getting this
  // report and not the usage text shows which check comes first.
  host.AddRunningCopy("Quilbex");
  EXPECT_NE(Run(host, {}), 0);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0], UnexpectedReport("Another copy of HourSlate is in operation ",
                                             " Error  #: 99  Line # 0"));
  EXPECT_EQ(host.mailboxNames, Lines{"Spaaace!"});
  EXPECT_TRUE(host.LogHas("HostStop"));
}

TEST_F(StartUpFlow, NoArgumentShowsTheUsageAfterRegisteringThisCopy) {
  host::TestHost host;
  // Three blanks count as one argument, but nothing is left of them once trimmed, so the usage
  // text is shown.
  EXPECT_NE(Run(host, {"   "}), 0);
  EXPECT_EQ(host.mailboxNames, Lines{"Quilbex"});
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0],
            (Lines{" Correct usage:", " HRSLAT path", "", " Where 'path' is the location",
                   " of your HRSLAT.CFG file.", "", " For example: HRSLAT C:\\TIME", "",
                   " Press <ESC> or click with the ", " mouse to return to DOS."}));
}

TEST_F(StartUpFlow, OutsideTheHostOnlyTheEightConsoleLinesAreWritten) {
  // Zero and 0x0200 get the same text, and the run ends before a mailbox name is registered or a
  // popup shown.
  for (std::uint16_t version : {0x0000, 0x0200}) {
    host::TestHost host(version);
    testing::internal::CaptureStdout();
    EXPECT_NE(Run(host, {"C:\\TIME"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "This program requires DESQview version 2.01 or greater\r\n \r\n"
              "Use of this program outside of DESQview constitutes a severe\r\n"
              " violation of the DESQview API.\r\n \r\n (It won't run, either)\r\n \r\n"
              "We now return you to your DOS session...\r\n");
    EXPECT_TRUE(host.popups.empty());
    EXPECT_TRUE(host.mailboxNames.empty());
  }
}

// The warning names the directory as the system does, however it was typed.
TEST_F(StartUpFlow, FirstStartWritesTheDefaultFileAfterTheWarningAndQuitEndsWell) {
  for (const std::string& typed : {std::string(), std::string("/"), std::string("\\")}) {
    testing_support::TempDir dir;
    host::TestHost host;
    host.Script(host::ScriptedReply("Q"));
    EXPECT_EQ(Run(host, {" " + dir.Text() + typed + " "}), 0);
    ASSERT_FALSE(host.popups.empty());
    EXPECT_EQ(host.popups[0],
              (Lines{"Warning: no HrSlat.CFG!", " ", "About to create appropriate config file in",
                     "the " + dir.Text() + " directory.", " ",
                     "Press <ESC> or click on the mouse to continue."}))
        << typed;
    EXPECT_EQ(host.popups.size(), 1u);
    EXPECT_EQ(dir.Read("HrSlat.Cfg"), testing_support::DefaultSettingsBytes());
  }
}

TEST_F(StartUpFlow, TheConfigurationDirectoryIsTheOneTheUserNamed) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.path() / "cfg");
  // An upper-cased path would lead here, where the missing file would bring the warning and a
  // default file; hence the checks for no popup and an empty CFG. The file system must tell the
  // two names apart.
  std::filesystem::create_directory(dir.path() / "CFG");
  dir.Write("cfg/HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  host::TestHost host;
  host.Script(host::ScriptedReply("Q"));
  EXPECT_EQ(Run(host, {dir.Text() + "/cfg"}), 0);
  EXPECT_TRUE(host.popups.empty()) << "no warning: the user's settings were found";
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "CFG"));
}

// A directory that is not there, or a file named as one, is refused before
// the settings warning (formerly the warning, then the fatal report for
// "Path not found").
TEST_F(StartUpFlow, AMissingDirectoryOrAFileIsRefusedWithOnePlainLine) {
  testing_support::TempDir dir;
  dir.Write("file", "x");
  struct Case {
    std::string argument;
    std::string line;
  };
  for (const Case& c :
       {Case{dir.Text() + "/missing", "hrslat: there is no directory " + dir.Text() +
                                          "/missing; make it first, or name another\n"},
        Case{dir.Text() + "/file", "hrslat: " + dir.Text() +
                                       "/file is not a directory; name the directory that holds "
                                       "HrSlat.Cfg\n"}}) {
    host::TestHost host;
    testing::internal::CaptureStderr();
    const int status = Run(host, {c.argument});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(host.popups.empty()) << host.popups[0][0];
    // Unlike a wrong number of arguments, this refusal shows nothing on the screen, though the
    // host was started and has to be stopped again.
    EXPECT_TRUE(host.LogHas("HostStop"));
  }
  // The one entry left is "file": the missing directory was not created on the way to the refusal.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "nothing made beside the file";
}

}  // namespace
