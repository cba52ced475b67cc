#include "host/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "host/descriptor.h"
#include "support/injected_fault.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// A child that leaves a mark, so a test sees whether it ran at all.
host::ChildOutcome RunMarking(const testing_support::TempDir& dir) {
  host::Descriptor input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  const std::string mark = (dir.path() / "ran").string();
  return host::RunChild("/bin/sh", {"sh", "-c", "echo out; echo said >&2; : > '" + mark + "'"},
                        input.get(), 10s);
}

TEST(RunChild, RunsTheChildAndKeepsItsOutputAndItsFirstLineOfStandardError) {
  testing_support::TempDir dir;
  const host::ChildOutcome outcome = RunMarking(dir);
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.output, "out\n");
  EXPECT_EQ(outcome.firstErrorLine, "said");
  EXPECT_TRUE(dir.Has("ran"));
}

// The program ignores SIGXFSZ so that its writes past a file-size limit fail
// as a full disk; a child is given the default again.
TEST(RunChild, AChildDoesNotInheritTheIgnoredFileSizeSignal) {
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  host::Descriptor input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  const host::ChildOutcome outcome =
      host::RunChild("/bin/sh", {"sh", "-c", "grep SigIgn /proc/$$/status"}, input.get(), 10s);
  std::signal(SIGXFSZ, previous);
  ASSERT_TRUE(outcome.succeeded);
  ASSERT_TRUE(outcome.output.starts_with("SigIgn:")) << outcome.output;
  const unsigned long long ignored = std::stoull(outcome.output.substr(7), nullptr, 16);
  EXPECT_EQ(ignored & (1ULL << (SIGXFSZ - 1)), 0u) << outcome.output;
}

// Were a step of the child's set-up to fail unseen, the child would run on
// the terminal's own descriptors and could write over the screen.
TEST(RunChild, AChildWhoseSetUpFailsIsNeverStarted) {
  testing_support::TempDir dir;
  testing_support::InjectedFault fault(testing_support::Fault::kSpawnActions, 1);
  const host::ChildOutcome outcome = RunMarking(dir);
  EXPECT_TRUE(fault.Struck());
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_FALSE(dir.Has("ran"));
}

}  // namespace
