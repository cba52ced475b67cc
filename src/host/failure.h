#pragma once
// A run-time failure: raised by file, printer and program steps, handled by the
// error trap. Codes keep one numbering across the program.

#include <stdexcept>
#include <string>

namespace host {

enum FailureCode : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kOutOfStringSpace = 14,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEndOfFile = 62,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
  kRaisedByProgram = 99,
};

// The standard text of a code; "" for 99 and for codes without one.
const char* StandardText(int code);

class Failure : public std::runtime_error {
 public:
  explicit Failure(int code, const std::string& detail = "");
  int code() const { return code_; }

 private:
  int code_;
};

// Ends the program: unwinds to main, which restores the terminal, prints the
// report (if any) on standard error and exits with the status.
struct ProgramEnd {
  int status;
  std::string report;
};

}  // namespace host
