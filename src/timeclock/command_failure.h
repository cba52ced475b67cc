#pragma once
// The one line a command writes on standard error when it fails.

#include <string>

#include "host/dos_files.h"
#include "host/failure.h"

namespace timeclock {

inline constexpr int kRefused = 1;

// "hrslat: " and the line on standard error: every line a command writes
// there.
void Say(const std::string& line);

// Says the line; kRefused.
int Refuse(const std::string& line);

// A command that did its work, or part of it, then met a failure: "hrslat: ",
// what is done ("week.SAV: the punch is saved"; "" for nothing), "; " and
// what failed; kRefused. The one rule for every such end.
int DoneBut(const std::string& done, const std::string& failed);

// Writes a command's output, all of it, on standard output: 0. When standard
// output takes less, one line on standard error says what was done anyway
// (`done`, "" for nothing), that `what` could not be written, and why:
// kRefused.
int WriteOutput(const std::string& bytes, const std::string& done, const std::string& what);

// What a replacement left undone, in one phrase; empty when it did everything.
std::string LeftUndone(const host::dos_files::Replaced& replaced);

// The failure in words; file failures carry the name, others a detail worth showing.
std::string Reason(const host::Failure& failure, const std::string& name);

// Why the card file `name` could not be read: "W51.SAV: cannot be read: File
// not found", or "W51.SAV: That is not a card file: it is a directory" as Load
// says it.
std::string CardNotRead(const host::Failure& failure, const std::string& name);

}  // namespace timeclock
