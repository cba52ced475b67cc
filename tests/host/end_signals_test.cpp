#include "host/end_signals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {

// The handler writes to its wake-up pipe; once the pipe is full the write
// fails. Code the signal interrupted must find errno as it left it.
TEST(EndSignals, TheHandlerLeavesErrnoAsItFoundIt) {
  host::CatchEndSignals();
  constexpr int kMoreThanThePipeHolds = 70000;
  for (int i = 0; i < kMoreThanThePipeHolds; ++i) {
    errno = EDOM;
    std::raise(SIGTERM);
    ASSERT_EQ(errno, EDOM) << "after " << i + 1 << " signals";
  }
  EXPECT_EQ(host::EndSignal(), SIGTERM);
}

// What is kept is decided by how the program ends: a second signal (the
// shell's SIGTERM after a hang-up, Ctrl-C pressed again) must not change it.
TEST(EndSignals, TheFirstSignalCaughtIsTheOneThatEndsTheProgram) {
  host::CatchEndSignals();
  std::raise(SIGHUP);
  std::raise(SIGINT);
  std::raise(SIGQUIT);
  EXPECT_EQ(host::EndSignal(), SIGHUP);
}

}  // namespace
