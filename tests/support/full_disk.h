#pragma once
// A disk that is full for one step: the step runs in a child process whose
// files may not grow past a few bytes (RLIMIT_FSIZE), with SIGXFSZ ignored so
// that a write past the limit fails with EFBIG as one on a full disk fails
// with ENOSPC. No root and no mount are needed.

#include <sys/resource.h>

#include <functional>

namespace testing_support {

inline constexpr rlim_t kRoomLeftOnFullDisk = 64;

// The step's result (0 to 255); -1 when the child did not end by returning.
int OnAFullDisk(const std::function<int()>& step);

}  // namespace testing_support
