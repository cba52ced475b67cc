#pragma once
// The failure code a step raises, for tests of the host layer.

#include <functional>

#include "host/failure.h"

namespace testing_support {

// The code of the host::Failure the step throws; 0 when it succeeds.
inline int CodeOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const host::Failure& failure) {
    return failure.code();
  }
  return 0;
}

}  // namespace testing_support
