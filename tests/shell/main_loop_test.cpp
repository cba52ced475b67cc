/*
 * Drives the shell's main loop against a scripted host: a test queues the replies a user would
 * give, runs the loop until Quit throws host::ProgramEnd, then reads the host's log, windows and
 * popups to see what was put on the screen. Replies are taken in order, so a script has to end
 * with one that quits. Tests that compare several cases build a new program context for each on
 * the same directory, so that no window or log entry carries over from the case before.
 */
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include "core/version.h"
#include "shell/menu_choice.h"
#include "support/default_settings.h"
#include "support/program_context.h"
#include "support/temp_dir.h"

namespace {

const std::string kMenuTitle = std::string("DESQview Hourslate  ") + core::kVersionText;

class MainLoopTest : public testing::Test {
 protected:
  // Runs after the members are constructed, so the context is built while the directory is still
  // empty; the settings only have to be there when the loop starts.
  void SetUp() override { dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes()); }

  // Runs the main loop until Quit ends the program.
  void RunUntilQuit() { EXPECT_THROW(shell::RunMainLoop(program.context), host::ProgramEnd); }

  // The order of these members matters: configDir is copied from dir, program is built from
  // configDir, and host refers into program.
  testing_support::TempDir dir;
  const std::filesystem::path configDir = dir.path();
  testing_support::ProgramContext program{configDir};
  host::TestHost& host = program.host;
};

// Only the first byte counts, so "\x01rest" is 1. "\xFF" must give 255, where a signed char would
// give -1. An empty answer gives the same code as "\x06", which quits.
TEST(MenuChoice, AnEmptyAnswerIsCodeSixAndBytesCountUnsigned) {
  EXPECT_EQ(shell::MenuCode(""), 6);
  EXPECT_EQ(shell::MenuCode("\x01rest"), 1);
  EXPECT_EQ(shell::MenuCode("\xFF"), 255);
}

// Shorter names are padded on the left: the 9 characters of WEEK1.SAV get 3 blanks. Longer ones
// lose their start: the 18 of C:\TIME\WEEK12.SAV keep "E\WEEK12.SAV". "-None-" with 29 blanks
// after it has nothing but blanks in its last 12 and shows as empty text. The two UTF-8 bytes of
// the u-umlaut count as one letter and come out as the single byte 81 hex.
TEST(MenuChoice, TheCurrentFileShowsByItsLast12Characters) {
  struct Case {
    std::string currentFile;
    std::string shown;
  };
  for (const Case& c :
       {Case{"WEEK1.SAV", "   WEEK1.SAV"}, Case{"C:\\TIME\\WEEK12.SAV", "E\\WEEK12.SAV"},
        Case{shell::kNoFileText, "-------None-"}, Case{"-None-" + std::string(29, ' '), ""},
        // A name from the file system's list, in UTF-8, counts its letters.
        Case{"/home/M\xC3\xBCller.SAV", "e/M\x81ller.SAV"}}) {
    EXPECT_EQ(shell::CurrentFileDisplay(c.currentFile), c.shown) << c.currentFile;
  }
}

TEST_F(MainLoopTest, StartsWithTheStartPanelForTwoSecondsThenTheMenu) {
  // The empty answer is code 6, so the loop ends at the first menu.
  host.Script(host::ScriptedReply(""));
  RunUntilQuit();
  EXPECT_EQ(program.clock.paused.count(), 2000);
  EXPECT_TRUE(host.LogHas("NewWindow Menu 1 1"));
  EXPECT_TRUE(host.LogHas("NewWindow Input 1 7"));
  EXPECT_TRUE(host.LogHas("OpenPanelFile " + (configDir / "hrslat.pdt").string()));
  EXPECT_TRUE(host.LogHas("ApplyPanel start " + std::to_string(host.MyWindow())));
  EXPECT_FALSE(host.window(host.MyWindow()).visible);
  EXPECT_EQ(program.run.errorContext, "Main");
  // The default file's "-None-" names no file, so the field says so. The one
  // test that pins the title's text; the others build it from the version.
  host::HostHandle menu = host.WindowTitled("DESQview Hourslate  1.03");
  ASSERT_NE(menu, 0u);
  EXPECT_TRUE(host.LogHas("WriteField " + std::to_string(menu) + " 8 -------None-"));
}

TEST_F(MainLoopTest, EveryCodeWithoutAnOperationQuits) {
  // The zero byte is built with a count, because the literal "\0" would make an empty string and
  // repeat the first case.
  for (std::string answer : {std::string(), std::string(1, '\0'), std::string("\x06"),
                             std::string("\x08"), std::string("Q"), std::string("\xFF")}) {
    testing_support::ProgramContext run{configDir};
    host::TestHost& fresh = run.host;
    fresh.Script(host::ScriptedReply(answer));
    EXPECT_THROW(shell::RunMainLoop(run.context), host::ProgramEnd)
        << int(answer.empty() ? -1 : answer[0]);
    // The reply was really read: the program ended because of the answer, not before the menu
    // asked for one.
    EXPECT_EQ(fresh.ScriptLeft(), 0u);
  }
}

// Code 1 is chosen twice before Quit. The panels and the menu's title may be logged only once, so
// both windows are kept from round to round, unlike those of the dialogs below.
TEST_F(MainLoopTest, TheMenuPanelAndTitleAreAppliedOnceAndTheWorksheetOnce) {
  for (int round = 0; round < 2; ++round) host.Script(host::ScriptedReply("\x01"));
  host.Script(host::ScriptedReply("\x06"));
  RunUntilQuit();
  host::HostHandle menu = host.WindowTitled(kMenuTitle);
  host::HostHandle input = host.WindowTitled("Input");
  EXPECT_EQ(host.LogCount("ApplyPanel menu " + std::to_string(menu)), 1);
  EXPECT_EQ(host.LogCount("SetWindowTitle " + std::to_string(menu) + " " + kMenuTitle), 1);
  EXPECT_EQ(host.LogCount("ShowWindow " + std::to_string(menu)), 2);
  EXPECT_EQ(host.LogCount("ApplyPanel worksht " + std::to_string(input)), 1);
  EXPECT_EQ(host.LogCount("ShowWindow " + std::to_string(input)), 1);
}

TEST_F(MainLoopTest, DialogsGetAFreshWindowFreedAfterTheirOperation) {
  struct Case {
    std::string code;
    std::string title;
    std::string panel;
    host::ScriptedReply leave;  // ends the dialog without changing anything
  };
  for (const Case& c :
       {Case{"\x03", "New", "new", host::ScriptedReply("")},
        Case{"\x04", "Save", "Filename", host::ScriptedReply("")},
        Case{"\x05", "Load", "Filename", host::ScriptedReply("")},
        Case{"\x07", "Configure", "config", host::ScriptedReply("").State(9, host::kOptionOn)},
        Case{"\x09", "Acknowlegement", "ack", host::ScriptedReply("x")}}) {
    testing_support::ProgramContext run{configDir};
    host::TestHost& fresh = run.host;
    fresh.Script(host::ScriptedReply(c.code));
    fresh.Script(c.leave);
    fresh.Script(host::ScriptedReply("\x06"));
    EXPECT_THROW(shell::RunMainLoop(run.context), host::ProgramEnd);
    // The test host still finds a window by its title after it was freed, so the freed flag can be
    // read here. A handle of 0 means that no such window was made.
    host::HostHandle dialog = fresh.WindowTitled(c.title);
    ASSERT_NE(dialog, 0u) << c.title;
    EXPECT_TRUE(fresh.LogHas("NewWindow " + c.title + " 1 7"));
    EXPECT_TRUE(fresh.LogHas("ApplyPanel " + c.panel + " " + std::to_string(dialog)));
    EXPECT_TRUE(fresh.window(dialog).freed) << c.title;
  }
}

TEST_F(MainLoopTest, AnAllBlankCurrentFileBecomesTheNoFileText) {
  std::string bytes = testing_support::DefaultSettingsBytes();
  // The current file's name takes the 35 bytes from offset 48. Blanks of the same length leave
  // every later setting in its place.
  bytes.replace(48, 35, std::string(35, ' '));
  dir.Write("HrSlat.Cfg", bytes);
  host.Script(host::ScriptedReply(""));
  RunUntilQuit();
  host::HostHandle menu = host.WindowTitled(kMenuTitle);
  EXPECT_TRUE(host.LogHas("WriteField " + std::to_string(menu) + " 8 -------None-"));
}

}  // namespace

namespace {

TEST_F(MainLoopTest, AfterConfigureWithNoCardInputStillSaysTheCardIsEmpty) {
  host.Script(host::ScriptedReply("\x07"));
  // Save, whatever the file held: the save button replies with code 9.
  host.Script(host::ScriptedReply("\x09").State(8, host::kOptionOn));
  host.Script(host::ScriptedReply("\x01"));
  host.Script(host::ScriptedReply("\x06"));
  RunUntilQuit();
  // The one popup comes from code 1: saving the configuration raises none and must not pass for a
  // card.
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][0], "Hourslate is empty");
  EXPECT_EQ(host.ScriptLeft(), 0u);
}

}  // namespace
