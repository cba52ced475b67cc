#pragma once
// What a command-line refusal writes: one "hrslat: " line on standard error
// that holds `part`, and nothing on standard output.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace testing_support {

inline void ExpectOneLineOfRefusal(const std::string& out, const std::string& err,
                                   const std::string& part) {
  EXPECT_EQ(out, "");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("hrslat: ", 0), 0u) << err;
  EXPECT_NE(err.find(part), std::string::npos) << err;
}

}  // namespace testing_support
