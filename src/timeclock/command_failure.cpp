#include "timeclock/command_failure.h"

#include "core/left_undone.h"
#include "host/dos_files.h"

namespace timeclock {

int Refuse(const std::string& line) {
  host::dos_files::WriteStandardError("hrslat: " + line + "\n");
  return kRefused;
}

int DoneBut(const std::string& done, const std::string& failed) {
  return Refuse(done + "; " + failed);
}

std::string LeftUndone(const host::dos_files::Replaced& replaced) {
  std::string phrase;
  for (const std::vector<std::string>& warning : core::LeftUndone(replaced)) {
    for (const std::string& line : warning) {
      phrase += (phrase.empty() ? "" : &line == &warning.front() ? "; " : " ") + line;
    }
  }
  return phrase;
}

std::string Reason(const host::Failure& failure, const std::string& name) {
  const std::string text = host::StandardText(failure.code());
  const std::string detail = failure.what();
  if (detail == name || detail == text) return text;
  return text.empty() ? detail : text + " (" + detail + ")";
}

}  // namespace timeclock
