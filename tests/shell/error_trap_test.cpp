/*
 * Checks how core::Guarded answers a step that throws host::Failure: depending on the error code
 * and the location it goes on, repeats the step, cancels, or ends the program with
 * host::ProgramEnd. The tests hand it a step that fails a set number of times, then read the
 * outcome, the run count, the popups the test host collected and the note left in the run state. A
 * key that answers a popup has to be scripted before the step runs. The last test turns to
 * core::ShowMessage, which takes its lines from that same run state.
 */
#include "shell/error_trap.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/locations.h"
#include "core/message_window.h"
#include "host/clock.h"
#include "support/program_context.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;
using core::StepOutcome;
namespace location = core::location;

class ErrorTrapTest : public testing::Test {
 protected:
  StepOutcome Guarded(int where, const std::function<void()>& step) {
    return core::Guarded(program.trap, where, step);
  }

  // A step that fails with `code` on its first `failures` runs.
  std::function<void()> FailingStep(int code, int failures) {
    // The count lives in the fixture because std::function may copy the closure. Failing runs
    // count too: with failures = 2 the first two runs throw, the third returns, and runs ends at
    // 3.
    return [this, code, failures] {
      if (runs++ < failures) throw host::Failure(code);
    };
  }

  testing_support::ProgramContext program;
  // These references bind into program, so program has to be declared, and thus built, before
  // them.
  host::TestHost& host = program.host;
  core::RunState& run = program.run;
  int runs = 0;
};

TEST_F(ErrorTrapTest, ConfigurationCheckWritesTheDefaultFileAndGoesOn) {
  testing_support::TempDir dir;
  run.configDir = dir.path();
  EXPECT_EQ(Guarded(location::kConfigCheck, FailingStep(53, 1)), StepOutcome::kWentOn);
  EXPECT_EQ(host.popups.at(0).size(), 6u);
  EXPECT_EQ(run.recoveryNote, core::RecoveryNote::kDefaultSettingsWritten);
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
    // Both cases share one fixture: with runs still at 3 the second step would not fail at all and
    // no popup would come.
    host.popups.clear();
    runs = 0;
    EXPECT_EQ(Guarded(location::kPrintPiece, FailingStep(c.code, 2)), StepOutcome::kDone);
    EXPECT_EQ(runs, 3);
    ASSERT_EQ(host.popups.size(), 2u);
    EXPECT_EQ(host.popups[0], c.lines);
  }
}

// A queue that does not exist or takes no jobs is not a printer switched off.
TEST_F(ErrorTrapTest, WhatThePrintQueueSaidStandsInPlaceOfThePrinterMessage) {
  EXPECT_EQ(Guarded(location::kPrintPiece,
                    [&] {
                      if (runs++ == 0) {
                        throw host::Failure(25, "lp: The printer or class does not exist.");
                      }
                    }),
            StepOutcome::kDone);
  EXPECT_EQ(
      host.popups.at(0),
      (Lines{" The page did not reach the printer:", " lp: The printer or class does not exist.",
             " Press ESC or click when corrected.", " Press Q to cancel printing."}));
}

TEST_F(ErrorTrapTest, QInAPrinterMessageCancelsTheRepetition) {
  host.ScriptPopup('Q');
  // The step is ready to fail 100 times, so a single run shows that Q ended the repetition.
  EXPECT_EQ(Guarded(location::kPrintPiece, FailingStep(25, 100)), StepOutcome::kCancelled);
  EXPECT_EQ(runs, 1);
}

TEST_F(ErrorTrapTest, OpeningACardFileForLoadReportsFileNotFoundAndGoesOn) {
  EXPECT_EQ(Guarded(location::kLoadOpen, FailingStep(76, 1)), StepOutcome::kWentOn);
  EXPECT_EQ(host.popups.at(0),
            (Lines{" File Not Found", "", " Press <ESC> or click to continue."}));
  EXPECT_EQ(run.recoveryNote, core::RecoveryNote::kCardFileNotOpened);
}

TEST_F(ErrorTrapTest, PermissionDeniedIsRepeatedSilentlyWithAPause) {
  EXPECT_EQ(Guarded(location::kSave, FailingStep(70, 3)), StepOutcome::kDone);
  EXPECT_TRUE(host.popups.empty());
  // With no popup to see, the pauses added up by the test clock are the evidence of the waiting
  // between runs.
  EXPECT_GT(program.clock.paused.count(), 0);
}

TEST_F(ErrorTrapTest, PermissionDeniedThatPersistsEndsAsAnUnexpectedError) {
  run.errorContext = "Load";
  EXPECT_THROW(Guarded(location::kLoadRead, FailingStep(70, 1000)), host::ProgramEnd);
  // The silent repetition has a limit: of 1000 possible failures fewer than 20 are met before the
  // one report.
  EXPECT_LT(runs, 20);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][0], " Error in: Load");
  EXPECT_EQ(host.popups[0][1], " Error  #: 70  Line # 102");
}

TEST_F(ErrorTrapTest, AnyOtherFailureShowsTheEightLineReportAndEnds) {
  run.errorContext = "Input";
  try {
    Guarded(location::kStartUp, FailingStep(14, 1));
    // FAIL is reached if the trap returns instead of throwing; without it the checks in the catch
    // block would be skipped unnoticed.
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
  EXPECT_EQ(Guarded(location::kSaveWrite,
                    [] { throw host::Failure(host::kPathNotFound, "NOWHERE\\WEEK12.SAV"); }),
            StepOutcome::kWentOn);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][1], " NOWHERE\\WEEK12.SAV");
  EXPECT_EQ(host.popups[0][2], " Path not found");
}

TEST_F(ErrorTrapTest, AFailureInsideTheTrapEndsWithTheFatalReport) {
  // Code 53 makes the trap write the default settings file, and in a directory that does not exist
  // this write fails as well.
  run.configDir = "/nonexistent-hrslat-dir";
  try {
    Guarded(location::kConfigCheck, FailingStep(53, 1));
    FAIL() << "the program did not end";
  } catch (const host::ProgramEnd& end) {
    EXPECT_NE(end.status, 0);
    EXPECT_NE(end.report.find("Path not found"), std::string::npos) << end.report;
  }
}

TEST_F(ErrorTrapTest, TheMessageWindowShowsExactlyItsCountOfLinesInAHiddenWindowFreedAfterwards) {
  // Five lines stand ready but three are asked for, so leftovers of a longer message must not
  // show.
  run.messageLines = {"one", "two", "three", "stale", "stale"};
  core::ShowMessage(program.context, 3);
  EXPECT_EQ(host.popups.at(0), (Lines{"one", "two", "three"}));
  host::HostHandle owner = host.WindowTitled("Ha!");
  EXPECT_TRUE(host.LogHas("NewWindow Ha! 10 10"));
  EXPECT_FALSE(host.window(owner).visible);
  EXPECT_TRUE(host.window(owner).freed);
}

}  // namespace
