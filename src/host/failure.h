#pragma once
// A run-time failure: raised by file, printer and program steps, handled by the
// error trap. Codes keep one numbering across the program.

#include <stdexcept>
#include <string>

namespace host {

// Every failure code with its standard text, in one list. 99 is raised by the
// program itself and has no standard text.
#define HRSLAT_FAILURE_CODES(X)                          \
  X(kIllegalFunctionCall, 5, "Illegal function call")    \
  X(kOverflow, 6, "Overflow")                            \
  X(kOutOfMemory, 7, "Out of memory")                    \
  X(kSubscriptOutOfRange, 9, "Subscript out of range")   \
  X(kDivisionByZero, 11, "Division by zero")             \
  X(kTypeMismatch, 13, "Type mismatch")                  \
  X(kOutOfStringSpace, 14, "Out of string space")        \
  X(kDeviceTimeout, 24, "Device timeout")                \
  X(kDeviceFault, 25, "Device fault")                    \
  X(kOutOfPaper, 27, "Out of paper")                     \
  X(kBadFileNameOrNumber, 52, "Bad file name or number") \
  X(kFileNotFound, 53, "File not found")                 \
  X(kFileAlreadyOpen, 55, "File already open")           \
  X(kDeviceIoError, 57, "Device I/O error")              \
  X(kDiskFull, 61, "Disk full")                          \
  X(kInputPastEndOfFile, 62, "Input past end of file")   \
  X(kBadFileName, 64, "Bad file name")                   \
  X(kTooManyFiles, 67, "Too many files")                 \
  X(kDeviceUnavailable, 68, "Device unavailable")        \
  X(kPermissionDenied, 70, "Permission denied")          \
  X(kDiskNotReady, 71, "Disk not ready")                 \
  X(kDiskMediaError, 72, "Disk-media error")             \
  X(kPathFileAccessError, 75, "Path/File access error")  \
  X(kPathNotFound, 76, "Path not found")                 \
  X(kRaisedByProgram, 99, "")

enum FailureCode : int {
#define HRSLAT_FAILURE_ENUMERATOR(name, code, text) name = code,
  HRSLAT_FAILURE_CODES(HRSLAT_FAILURE_ENUMERATOR)
#undef HRSLAT_FAILURE_ENUMERATOR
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

// A name that is there but is no regular file (a directory, a FIFO, a
// device), raised where a file is to be read: code 75, the name as detail.
class NotAFile : public Failure {
 public:
  NotAFile(std::string kind, const std::string& name);
  const std::string& kind() const { return kind_; }  // "a directory"

 private:
  std::string kind_;
};

// Ends the program: unwinds to main, which restores the terminal, prints the
// report (if any) on standard error and exits with the status.
struct ProgramEnd {
  int status;
  std::string report;
  // What became of a changed card at this end ("a changed card is kept in
  // ..."), for the last line; "" when there was none.
  std::string cardFate = "";
};

}  // namespace host
