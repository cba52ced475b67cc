#pragma once
// The one line a command writes on standard error when it fails.

#include <string>

#include "host/dos_files.h"
#include "host/failure.h"

namespace timeclock {

inline constexpr int kRefused = 1;

// "hrslat: " and the line on standard error; kRefused.
int Refuse(const std::string& line);

// A command that did its work, then met a failure: "hrslat: ", what is done
// ("week.SAV: the punch is saved"), "; " and what failed; kRefused.
int DoneBut(const std::string& done, const std::string& failed);

// What a replacement left undone, in one phrase; empty when it did everything.
std::string LeftUndone(const host::dos_files::Replaced& replaced);

// The failure in words; file failures carry the name, others a detail worth showing.
std::string Reason(const host::Failure& failure, const std::string& name);

}  // namespace timeclock
