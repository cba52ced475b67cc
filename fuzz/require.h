#pragma once
// A broken promise found by a fuzz target: names it and aborts, which
// libFuzzer reports as a finding and keeps the input for.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken: %s\n", promise);
  std::abort();
}

}  // namespace fuzz
