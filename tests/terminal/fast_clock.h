#pragma once
// The program's clock run a hundred times fast by libfaketime, preloaded by
// hand: the start panel's two seconds then pass in a blink, for tests that
// start the program many times. (The faketime wrapper needs a POSIX
// semaphore, which it now and then fails to get when tests run side by side.)

#include <glob.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace terminal_testing {

// The environment for TmuxSession::Start; empty when libfaketime is not installed.
inline std::vector<std::string> FastClockEnvironment() {
  glob_t found{};
  std::string library;
  if (::glob("/usr/lib/*/faketime/libfaketime.so.1", 0, nullptr, &found) == 0) {
    library = found.gl_pathv[0];
  }
  ::globfree(&found);
  if (library.empty()) return {};
  // A sanitizer build's leak check at exit stops the process's threads, which
  // libfaketime's clock does not survive.
  const char* inherited = std::getenv("ASAN_OPTIONS");
  return {"LD_PRELOAD=" + library, "FAKETIME=+0 x100",
          "ASAN_OPTIONS=" + std::string(inherited ? inherited : "") + ":detect_leaks=0"};
}

}  // namespace terminal_testing
