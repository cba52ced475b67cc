#pragma once
// The one line a command writes on standard error when it fails.

#include <string>

#include "host/failure.h"

namespace timeclock {

inline constexpr int kRefused = 1;

// "hrslat: " and the line on standard error; kRefused.
int Refuse(const std::string& line);

// The failure in words; file failures carry the name, others a detail worth showing.
std::string Reason(const host::Failure& failure, const std::string& name);

}  // namespace timeclock
