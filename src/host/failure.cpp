/*
 * Gives each failure its message, from the header's list of codes or from the caller's detail.
 */
#include "host/failure.h"

#include <utility>

namespace host {

const char* StandardText(int code) {
  switch (code) {
#define HRSLAT_FAILURE_TEXT(name, number, text) \
  case number:                                  \
    return text;
    HRSLAT_FAILURE_CODES(HRSLAT_FAILURE_TEXT)
#undef HRSLAT_FAILURE_TEXT
  }
  return "";
}

// With no detail, code 61 reads "Disk full"; code 99 has no standard text, so its message stays
// empty.
Failure::Failure(int code, const std::string& detail)
    : std::runtime_error(detail.empty() ? StandardText(code) : detail), code_(code) {}

NotAFile::NotAFile(std::string kind, const std::string& name)
    : Failure(kPathFileAccessError, name), kind_(std::move(kind)) {}

}  // namespace host
