/*
 * Checks the two ways a page reaches paper: as one job handed to the lp command, or as bytes
 * written straight to a device. With lp, Send gathers the pieces and Finish runs the command,
 * waits for it and reports the queue, a stop by the user or a fault. With a device, Send itself
 * writes and raises the fault. The lp tests put small shell scripts on the PATH given to the
 * printer; the device tests use special files and a pipe, with a clock that counts pauses instead
 * of sleeping.
 */
#include "host/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "host/environment.h"
#include "host/failure.h"
#include "support/failure_code.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"

namespace {

namespace fs = std::filesystem;

using testing_support::CodeOf;

// The PATH the printer is given and the stand-in lp's output file for one
// test.
class PrinterTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* path = getenv("PATH");
    if (path != nullptr) oldPath = path;
    environment.path = oldPath.value_or("");
    // Set in the process's own environment because the lp script runs as a child and inherits it
    // from there.
    setenv("HRSLAT_LP_OUTPUT", (dir.path() / "received").c_str(), 1);
  }
  void TearDown() override { unsetenv("HRSLAT_LP_OUTPUT"); }
  // `dir` first on PATH; alone when `only`.
  void UsePath(const fs::path& first, bool only = false) {
    std::string path = first.string();
    // The old PATH stays behind the new directory; `only` leaves it out, so an lp installed on the
    // machine can't be found.
    if (!only && oldPath) path += ":" + *oldPath;
    environment.path = path;
  }
  // An lp of our own in `bin` that runs `script`.
  void WriteLp(const std::string& script) {
    fs::create_directories(dir.path() / "bin");
    dir.Write("bin/lp", "#!/bin/sh\n" + script + "\n");
    // The script has to be executable to be run as a command. Writing it again in the same test
    // replaces it for the next Finish.
    fs::permissions(dir.path() / "bin/lp", fs::perms::owner_all);
  }

  testing_support::TempDir dir;
  std::optional<std::string> oldPath;
  host::Environment environment;
  testing_support::TestClock clock;
};

// Send must start nothing: the output file may appear no earlier than Finish, and then holds all
// pieces in order.
TEST_F(PrinterTest, TheQueueGetsThePiecesAsOneRawJobWhenThePageIsFinished) {
  UsePath(fs::path(HRSLAT_SOURCE_DIR) / "tests/terminal/fake_lp");
  setenv("HRSLAT_LP_TITLES", (dir.path() / "titles").c_str(), 1);
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(clock, environment);
  // The second piece starts with a zero byte, so its length is given; built from the literal
  // alone, the string would be empty.
  const std::string pieces[] = {"\x1B(10U\r\n", std::string("\0\xC4\xB0", 3), "\x1B&l0O\r\n"};
  for (const std::string& piece : pieces) printer->Send(piece);
  EXPECT_FALSE(dir.Has("received")) << "the job went before the page was finished";
  const host::PageOutcome outcome =
      printer->Finish("HourSlate 25-Dec-26 J\xC3\xBCrgen M\xC3\xBCller", {});
  // TearDown clears just the output variable, so this one is removed here to keep it from later
  // tests.
  unsetenv("HRSLAT_LP_TITLES");
  // Raw means byte for byte: the zero byte and the line ends must arrive unchanged.
  EXPECT_EQ(dir.Read("received"), pieces[0] + pieces[1] + pieces[2]);
  EXPECT_EQ(dir.Read("titles"), "HourSlate 25-Dec-26 J\xC3\xBCrgen M\xC3\xBCller\n");
  EXPECT_EQ(outcome.kind, host::PageOutcome::Kind::kQueued);
  EXPECT_EQ(outcome.queue, "fake");
}

// lp names the queue in its request id; what it says otherwise names none.
TEST_F(PrinterTest, TheQueueThatTookTheJobIsTheOneLpNames) {
  // The queue is what stands before the last dash of the request id, since a queue's name may hold
  // dashes itself: laser-2nd-floor-7 gives laser-2nd-floor. Without a dash, or with nothing before
  // it, no queue is named.
  const std::pair<std::string, std::string> cases[] = {
      {"request id is office-12 (1 file(s))", "office"},
      {"request id is laser-2nd-floor-7 (1 file(s))", "laser-2nd-floor"},
      {"request id is office (1 file(s))", ""},
      {"request id is -3 (1 file(s))", ""},
      {"", ""}};
  for (const auto& [said, queue] : cases) {
    // The script reads its whole input before it answers, so the job is taken up before lp exits.
    WriteLp("cat > /dev/null; echo '" + said + "'");
    UsePath(dir.path() / "bin");
    std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(clock, environment);
    printer->Send("page");
    EXPECT_EQ(printer->Finish("title", {}).queue, queue) << said;
  }
}

// A failed Finish must keep the pieces: the second call, without a new Send, has to deliver the
// whole job.
TEST_F(PrinterTest, ARefusedJobIsADeviceFaultAndIsOfferedWholeAgainAwayFromTheScreen) {
  WriteLp("cat > /dev/null; exit 1");
  UsePath(dir.path() / "bin");
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(clock, environment);
  printer->Send("first ");
  printer->Send("second");
  EXPECT_EQ(CodeOf([&] { printer->Finish("title", {}); }), host::kDeviceFault);
  // Appending instead of overwriting would make a job delivered twice show up in the file.
  WriteLp("cat >> \"$HRSLAT_LP_OUTPUT\"; echo request id is lp-1; echo warning >&2");
  // gtest captures at the level of the file descriptors, so output of the child process is caught
  // as well as the program's own.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  printer->Finish("title", {});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "lp wrote over the screen";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "lp wrote over the screen";
  EXPECT_EQ(dir.Read("received"), "first second");
}

// lp's first line on standard error is the fault's text, once. lp speaks the
// user's language in UTF-8; the program's texts are code page 437, with a
// stand-in where it lacks the character.
TEST_F(PrinterTest, WhatLpSaysOnStandardErrorIsTheFaultsTextInThePcSet) {
  struct Case {
    std::string said;
    std::string text;
  };
  // The second case has three characters outside ASCII. The two quotation marks have no code page
  // 437 form and become \xFE, while the letter in the last word has one, \x84; either way several
  // bytes become one.
  for (const Case& c :
       {Case{"lp: Error - No default destination.", "lp: Error - No default destination."},
        Case{"lp: Das Ziel \xE2\x80\x9Eoffice\xE2\x80\x9C akzeptiert keine Auftr\xC3\xA4ge.",
             "lp: Das Ziel \xFEoffice\xFE akzeptiert keine Auftr\x84ge."}}) {
    // The second line on standard error must not reach the fault's text, and the exit status of 1
    // is what makes the job refused.
    WriteLp("cat > /dev/null; echo '" + c.said + "' >&2; echo more >&2; exit 1");
    UsePath(dir.path() / "bin");
    std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(clock, environment);
    printer->Send("page");
    try {
      printer->Finish("title", {});
      ADD_FAILURE() << "a refused job was taken";
    } catch (const host::Failure& failure) {
      EXPECT_EQ(failure.code(), host::kDeviceFault);
      EXPECT_EQ(std::string(failure.what()), c.text);
    }
  }
}

TEST_F(PrinterTest, AnLpThatNeverAnswersIsStoppedAtTheDeadlineAndTheFaultSaysSo) {
  // The shell writes its own process id and exec then turns that same process into sleep, so the
  // file names the process that has to be gone later.
  WriteLp("echo $$ > \"" + (dir.path() / "lp.pid").string() + "\"; exec sleep 60");
  UsePath(dir.path() / "bin");
  // The last argument is the time lp is given to answer, cut to 300 milliseconds here so the test
  // need not wait out the usual one.
  std::unique_ptr<host::Printer> printer =
      host::FirstParallelPrinter(clock, environment, std::chrono::milliseconds(300));
  printer->Send("page");
  try {
    printer->Finish("title", {});
    FAIL() << "an lp that never answered took the job";
  } catch (const host::Failure& failure) {
    EXPECT_EQ(failure.code(), host::kDeviceFault);
    EXPECT_STREQ(failure.what(), "lp did not answer");
  }
  const pid_t lp = std::stoi(dir.Read("lp.pid"));
  // Signal 0 sends nothing and just asks whether the process exists. A child that was killed but
  // not waited for would still be found, so this also shows that lp was reaped.
  EXPECT_NE(::kill(lp, 0), 0) << "lp was left running";
}

TEST_F(PrinterTest, AnLpStoppedByTheUserTakesNoJobAndIsNotLeftRunning) {
  WriteLp("echo $$ > \"" + (dir.path() / "lp.pid").string() + "\"; exec sleep 60");
  UsePath(dir.path() / "bin");
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(clock, environment);
  printer->Send("page");
  int asked = 0;
  const auto started = std::chrono::steady_clock::now();
  // Finish calls the function again and again while it waits; the third call says stop.
  const host::PageOutcome outcome = printer->Finish("title", [&] { return ++asked == 3; });
  // Ten seconds is far below the script's 60, so lp ending by itself can't make this pass.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_EQ(outcome.kind, host::PageOutcome::Kind::kStopped);
  // Once told to stop, Finish must not ask again.
  EXPECT_EQ(asked, 3);
  const pid_t lp = std::stoi(dir.Read("lp.pid"));
  EXPECT_NE(::kill(lp, 0), 0) << "lp was left running";
}

TEST_F(PrinterTest, WithoutLpAndWithoutADeviceEveryPieceIsADeviceFault) {
  // With a real printer device present, the test would write to it, so it is skipped.
  for (const char* device : {"/dev/usb/lp0", "/dev/lp0"}) {
    if (fs::exists(device)) GTEST_SKIP() << device << " exists here";
  }
  UsePath(dir.path(), true);
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter(clock, environment);
  // Without lp the pieces go to a device, so the fault comes from Send and not from Finish. The
  // second call shows that a failed piece doesn't make the next one seem accepted.
  EXPECT_EQ(CodeOf([&] { printer->Send("piece"); }), host::kDeviceFault);
  EXPECT_EQ(CodeOf([&] { printer->Send("piece"); }), host::kDeviceFault);
}

}  // namespace

namespace {

// A device for the printer tests: a pipe whose reader the test holds, so the
// printer finds it busy when the pipe is full.
class BusyDevice {
 public:
  explicit BusyDevice(const fs::path& path) : path_(path.string()) {
    ::mkfifo(path_.c_str(), 0600);
    // Without O_NONBLOCK, opening the pipe for reading would wait for a writer, and the printer
    // does not exist yet.
    reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
  }
  ~BusyDevice() { ::close(reader_); }
  // Reads what is waiting; the byte count.
  std::size_t Drain() {
    char buffer[65536];
    std::size_t total = 0;
    // Ends when the pipe is empty: read then gives -1 if a writer still has it open and 0 if none
    // does.
    for (ssize_t n; (n = ::read(reader_, buffer, sizeof buffer)) > 0;)
      total += static_cast<std::size_t>(n);
    return total;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int reader_ = -1;
};

// A clock whose pauses let a test act while the printer waits.
class ActingClock : public host::Clock {
 public:
  host::Date Today() override { return {1990, 1, 15}; }
  host::Moment Now() override { return {Today(), {10, 0}}; }
  // Returns at once, so a wait of many seconds takes no real time; the count goes up before the
  // callback sees it.
  void Pause(std::chrono::milliseconds) override {
    ++pauses;
    if (onPause) onPause(pauses);
  }
  int pauses = 0;
  std::function<void(int)> onPause;
};

// The first path that exists is the one used: /dev/full refuses each write for lack of space,
// which counts as out of paper, and /dev/null after it is not tried instead.
TEST(DevicePrinter, TheFirstDeviceThereTakesThePiecesAndOneThatReportsNoPaperIsOutOfPaper) {
  testing_support::TestClock clock;
  testing_support::TempDir dir;
  std::unique_ptr<host::Printer> printer =
      host::DevicePrinter(clock, {(dir.path() / "none").string(), "/dev/full", "/dev/null"});
  EXPECT_EQ(CodeOf([&] { printer->Send("piece"); }), host::kOutOfPaper);
  printer = host::DevicePrinter(clock, {(dir.path() / "none").string(), "/dev/null"});
  printer->Send("piece");
  // A device reports the page as printed, where lp reports it as queued.
  EXPECT_EQ(printer->Finish("title", {}).kind, host::PageOutcome::Kind::kPrinted);
  printer = host::DevicePrinter(clock, {(dir.path() / "none").string()});
  EXPECT_EQ(CodeOf([&] { printer->Send("piece"); }), host::kDeviceFault);
}

TEST(DevicePrinter, ABusyDeviceIsWaitedForAndOneThatStaysBusyIsOffline) {
  testing_support::TempDir dir;
  BusyDevice device(dir.path() / "lp0");
  ActingClock clock;
  std::size_t drained = 0;
  // Emptying the pipe on every fifth pause makes the printer find it full for several pauses in a
  // row before it can go on.
  clock.onPause = [&](int pauses) {
    if (pauses % 5 == 0) drained += device.Drain();
  };
  std::unique_ptr<host::Printer> printer = host::DevicePrinter(clock, {device.path()});
  // Larger than a pipe holds by default on Linux (65536 bytes), so Send can't finish without
  // waiting for the reader.
  const std::string piece(200000, 'x');
  printer->Send(piece);
  EXPECT_GE(clock.pauses, 5);
  // What was read during the pauses and what is still in the pipe must add up to the piece, with
  // nothing lost or sent twice. This also leaves the pipe empty for the next part.
  EXPECT_EQ(drained + device.Drain(), piece.size());

  clock.pauses = 0;
  // Nobody reads from here on, so the pipe fills and stays full.
  clock.onPause = nullptr;
  EXPECT_EQ(CodeOf([&] { printer->Send(piece); }), host::kDeviceFault);
  // 600 pauses in 30 seconds are 50 milliseconds each; changing the length of a pause or the limit
  // changes this count.
  EXPECT_EQ(clock.pauses, 600) << "30 seconds of pauses, then no more";
}

}  // namespace
