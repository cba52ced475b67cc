#include "shell/error_trap.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/clock.h"
#include "host/test_host.h"
#include "shell/locations.h"
#include "shell/message_window.h"
#include "shell/program_wide.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;
using shell::StepOutcome;

class ErrorTrapTest : public testing::Test {
 protected:
  void SetUp() override {
    shell::ResetProgramWide();
    host::clock::UseTestClock(&clock);
  }
  void TearDown() override { host::clock::UseTestClock(nullptr); }

  // A step that fails with `code` on its first `failures` runs.
  std::function<void()> FailingStep(int code, int failures) {
    return [this, code, failures] {
      if (runs++ < failures) throw host::Failure(code);
    };
  }

  host::clock::TestClock clock;
  host::TestHost host;
  int runs = 0;
};

TEST_F(ErrorTrapTest, ConfigurationCheckWritesTheDefaultFileAndGoesOn) {
  testing_support::TempDir dir;
  shell::ConfigDir = dir.Text() + "\\";
  EXPECT_EQ(shell::Guarded(host, shell::location::kConfigCheck, FailingStep(53, 1)),
            StepOutcome::kWentOn);
  EXPECT_EQ(host.popups.at(0).size(), 6u);
  EXPECT_EQ(shell::RecoveryNote, "Conf");
  EXPECT_EQ(dir.Read("HrSlat.Cfg").size(), 128u);
}

TEST_F(ErrorTrapTest, PrinterFailuresShowTheirLinesAndRepeatTheStep) {
  struct Case {
    int code;
    Lines lines;
  };
  for (const Case& c :
       {Case{25,
             {" Printer is either not connected", " or it is not turned on-line!",
              " Press ESC or click when corrected.", " Press Q to cancel printing."}},
        Case{27,
             {" Printer has no paper!", "", " Press ESC or click when corrected.",
              " Press Q to cancel printing."}}}) {
    host.popups.clear();
    runs = 0;
    EXPECT_EQ(shell::Guarded(host, shell::location::kPrintPiece, FailingStep(c.code, 2)),
              StepOutcome::kDone);
    EXPECT_EQ(runs, 3);
    ASSERT_EQ(host.popups.size(), 2u);
    EXPECT_EQ(host.popups[0], c.lines);
  }
}

TEST_F(ErrorTrapTest, QInAPrinterMessageCancelsTheRepetition) {
  host.ScriptPopup('Q');
  EXPECT_EQ(shell::Guarded(host, shell::location::kPrintPiece, FailingStep(25, 100)),
            StepOutcome::kCancelled);
  EXPECT_EQ(runs, 1);
}

TEST_F(ErrorTrapTest, OpeningACardFileForLoadReportsFileNotFoundAndGoesOn) {
  EXPECT_EQ(shell::Guarded(host, shell::location::kLoadOpen, FailingStep(76, 1)),
            StepOutcome::kWentOn);
  EXPECT_EQ(host.popups.at(0),
            (Lines{" File Not Found", "", " Press <ESC> or click to continue."}));
  EXPECT_EQ(shell::RecoveryNote, "Load");
}

TEST_F(ErrorTrapTest, PermissionDeniedIsRepeatedSilentlyWithAPause) {
  EXPECT_EQ(shell::Guarded(host, shell::location::kSave, FailingStep(70, 3)), StepOutcome::kDone);
  EXPECT_TRUE(host.popups.empty());
  EXPECT_GT(clock.paused.count(), 0);
}

TEST_F(ErrorTrapTest, PermissionDeniedThatPersistsEndsAsAnUnexpectedError) {
  shell::ErrorContext = "Load";
  EXPECT_THROW(shell::Guarded(host, shell::location::kLoadRead, FailingStep(70, 1000)),
               host::ProgramEnd);
  EXPECT_LT(runs, 20);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][0], " Error in: Load");
  EXPECT_EQ(host.popups[0][1], " Error  #: 70  Line # 102");
}

TEST_F(ErrorTrapTest, AnyOtherFailureShowsTheEightLineReportAndEnds) {
  shell::ErrorContext = "Input";
  try {
    shell::Guarded(host, shell::location::kStartUp, FailingStep(14, 1));
    FAIL() << "the program did not end";
  } catch (const host::ProgramEnd& end) {
    EXPECT_NE(end.status, 0);
  }
  EXPECT_EQ(host.popups.at(0),
            (Lines{" Error in: Input", " Error  #: 14  Line # 0", "",
                   " This is unexpected!  I will exit after you ",
                   " press either mouse button or the ESC key.", " ", " ", " Have a nice day!"}));
}

TEST_F(ErrorTrapTest, AFailedSaveIsReportedAndTheProgramGoesOn) {
  EXPECT_EQ(shell::Guarded(host, shell::location::kSaveWrite,
                           [] { throw host::Failure(host::kPathNotFound, "NOWHERE\\WEEK12.SAV"); }),
            StepOutcome::kWentOn);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][1], " NOWHERE\\WEEK12.SAV");
  EXPECT_EQ(host.popups[0][2], " Path not found");
}

TEST_F(ErrorTrapTest, AFailureInsideTheTrapEndsWithTheFatalReport) {
  shell::ConfigDir = "/nonexistent-hrslat-dir\\";
  try {
    shell::Guarded(host, shell::location::kConfigCheck, FailingStep(53, 1));
    FAIL() << "the program did not end";
  } catch (const host::ProgramEnd& end) {
    EXPECT_NE(end.status, 0);
    EXPECT_NE(end.report.find("Path not found"), std::string::npos) << end.report;
  }
}

TEST(MessageWindow, ShowsExactlyTheCountOfLinesInAHiddenWindowFreedAfterwards) {
  host::TestHost host;
  host::PopupLines lines{"one", "two", "three", "stale", "stale"};
  shell::ShowMessage(host, lines, 3);
  EXPECT_EQ(host.popups.at(0), (Lines{"one", "two", "three"}));
  host::HostHandle owner = host.WindowTitled("Ha!");
  EXPECT_TRUE(host.LogHas("NewWindow Ha! 10 10"));
  EXPECT_FALSE(host.window(owner).visible);
  EXPECT_TRUE(host.window(owner).freed);
}

}  // namespace
