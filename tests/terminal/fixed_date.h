#pragma once
// The environment that runs the program on a clock of libfaketime's, which is
// preloaded by hand (the faketime wrapper needs a POSIX semaphore, which it
// now and then fails to get when tests run side by side).

#include <glob.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace terminal_testing {

// `faketime` as libfaketime's FAKETIME takes it; empty when libfaketime is
// not installed (a failure of the test).
inline std::vector<std::string> FakedClockEnvironment(const std::string& faketime) {
  glob_t found{};
  std::string library;
  if (::glob("/usr/lib/*/faketime/libfaketime.so.1", 0, nullptr, &found) == 0) {
    library = found.gl_pathv[0];
  }
  ::globfree(&found);
  EXPECT_FALSE(library.empty()) << "libfaketime is not installed";
  if (library.empty()) return {};
  // A sanitizer build's leak check at exit stops the process's threads, which
  // libfaketime's clock does not survive.
  const char* inherited = std::getenv("ASAN_OPTIONS");
  return {"LD_PRELOAD=" + library, "FAKETIME=" + faketime,
          "ASAN_OPTIONS=" + std::string(inherited ? inherited : "") + ":detect_leaks=0"};
}

// Today fixed: `moment` as "1990-01-15 10:00:00".
inline std::vector<std::string> FixedDateEnvironment(const std::string& moment) {
  return FakedClockEnvironment("@" + moment);
}

// The clock a hundred times fast: the start panel's two seconds pass in a
// blink, for tests that start the program many times.
inline std::vector<std::string> FastClockEnvironment() { return FakedClockEnvironment("+0 x100"); }

// libfaketime keeps a shared memory object and a semaphore in /dev/shm per
// process, named by its process id, and removes them only at a normal exit.
// A program the tests killed leaves them behind, and a later program given
// the same process id fails to start: the leftovers of processes that are
// gone are removed.
void RemoveFakedClockLeftovers();

}  // namespace terminal_testing
