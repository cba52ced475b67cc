#include "host/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "host/failure.h"
#include "support/failure_code.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"

namespace {

namespace fs = std::filesystem;

using testing_support::CodeOf;

// PATH and the stand-in lp's output file for one test.
class PrinterTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* path = getenv("PATH");
    if (path != nullptr) oldPath = path;
    setenv("HRSLAT_LP_OUTPUT", (dir.path() / "received").c_str(), 1);
  }
  void TearDown() override {
    if (oldPath) {
      setenv("PATH", oldPath->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
    unsetenv("HRSLAT_LP_OUTPUT");
  }
  // `dir` first on PATH; alone when `only`.
  void UsePath(const fs::path& first, bool only = false) {
    std::string path = first.string();
    if (!only && oldPath) path += ":" + *oldPath;
    setenv("PATH", path.c_str(), 1);
  }
  // An lp of our own in `bin` that runs `script`.
  void WriteLp(const std::string& script) {
    fs::create_directories(dir.path() / "bin");
    dir.Write("bin/lp", "#!/bin/sh\n" + script + "\n");
    fs::permissions(dir.path() / "bin/lp", fs::perms::owner_all);
  }

  testing_support::TempDir dir;
  std::optional<std::string> oldPath;
  testing_support::TestClock clock;
};

TEST_F(PrinterTest, TheQueueGetsThePiecesAsOneRawJobWhenThePageIsFinished) {
  UsePath(fs::path(HRSLAT_SOURCE_DIR) / "tests/terminal/fake_lp");
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(clock);
  const std::string pieces[] = {"\x1B(10U\r\n", std::string("\0\xC4\xB0", 3), "\x1B&l0O\r\n"};
  for (const std::string& piece : pieces) printer->Send(piece);
  EXPECT_FALSE(dir.Has("received")) << "the job went before the page was finished";
  printer->Finish();
  EXPECT_EQ(dir.Read("received"), pieces[0] + pieces[1] + pieces[2]);
}

TEST_F(PrinterTest, ARefusedJobIsADeviceFaultAndIsOfferedWholeAgainAwayFromTheScreen) {
  WriteLp("cat > /dev/null; exit 1");
  UsePath(dir.path() / "bin");
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(clock);
  printer->Send("first ");
  printer->Send("second");
  EXPECT_EQ(CodeOf([&] { printer->Finish(); }), host::kDeviceFault);
  WriteLp("cat >> \"$HRSLAT_LP_OUTPUT\"; echo request id is lp-1; echo warning >&2");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  printer->Finish();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "lp wrote over the screen";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "lp wrote over the screen";
  EXPECT_EQ(dir.Read("received"), "first second");
}

TEST_F(PrinterTest, WhatLpSaysOnStandardErrorIsTheFaultsText) {
  WriteLp("cat > /dev/null; echo 'lp: Error - No default destination.' >&2; echo more >&2; exit 1");
  UsePath(dir.path() / "bin");
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(clock);
  printer->Send("page");
  try {
    printer->Finish();
    FAIL() << "a refused job was taken";
  } catch (const host::Failure& failure) {
    EXPECT_EQ(failure.code(), host::kDeviceFault);
    EXPECT_STREQ(failure.what(), "lp: lp: Error - No default destination.");
  }
}

TEST_F(PrinterTest, AnLpThatNeverAnswersIsStoppedAtTheDeadlineAsADeviceFault) {
  WriteLp("echo $$ > \"" + (dir.path() / "lp.pid").string() + "\"; exec sleep 60");
  UsePath(dir.path() / "bin");
  std::unique_ptr<host::Printer> printer =
      host::FirstParallelPrinter(clock, std::chrono::milliseconds(300));
  printer->Send("page");
  EXPECT_EQ(CodeOf([&] { printer->Finish(); }), host::kDeviceFault);
  const pid_t lp = std::stoi(dir.Read("lp.pid"));
  EXPECT_NE(::kill(lp, 0), 0) << "lp was left running";
}

TEST_F(PrinterTest, WithoutLpAndWithoutADeviceEveryPieceIsADeviceFault) {
  for (const char* device : {"/dev/usb/lp0", "/dev/lp0"}) {
    if (fs::exists(device)) GTEST_SKIP() << device << " exists here";
  }
  UsePath(dir.path(), true);
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(clock);
  EXPECT_EQ(CodeOf([&] { printer->Send("piece"); }), host::kDeviceFault);
  EXPECT_EQ(CodeOf([&] { printer->Send("piece"); }), host::kDeviceFault);
}

}  // namespace
