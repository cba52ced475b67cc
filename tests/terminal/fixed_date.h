#pragma once
// The environment that starts the program on a fixed date: libfaketime,
// preloaded by hand (the faketime wrapper needs a POSIX semaphore, which it
// now and then fails to get when tests run side by side).

#include <glob.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace terminal_testing {

// `moment` as "1990-01-15 10:00:00".
inline std::vector<std::string> FixedDateEnvironment(const std::string& moment) {
  glob_t found{};
  std::string library;
  if (::glob("/usr/lib/*/faketime/libfaketime.so.1", 0, nullptr, &found) == 0) {
    library = found.gl_pathv[0];
  }
  ::globfree(&found);
  EXPECT_FALSE(library.empty()) << "libfaketime is not installed";
  // A sanitizer build's leak check at exit stops the process's threads, which
  // libfaketime's clock does not survive.
  const char* inherited = std::getenv("ASAN_OPTIONS");
  return {"LD_PRELOAD=" + library, "FAKETIME=@" + moment,
          "ASAN_OPTIONS=" + std::string(inherited ? inherited : "") + ":detect_leaks=0"};
}

}  // namespace terminal_testing
