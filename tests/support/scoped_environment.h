#pragma once
// An environment variable set until the end of the scope, then put back.

#include <cstdlib>
#include <optional>
#include <string>

#include "host/environment.h"

namespace testing_support {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// The test print queue first on the PATH of `environment`: it appends each
// job to `output`.
struct FakePrintQueue {
  FakePrintQueue(host::Environment& environment, const std::string& output)
      : printed("HRSLAT_LP_OUTPUT", output) {
    environment.path = std::string(HRSLAT_SOURCE_DIR) + "/tests/terminal/fake_lp:" +
                       (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  }
  ScopedEnvironment printed;
};

}  // namespace testing_support
