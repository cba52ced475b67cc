/*
 * Words the failures of the commands and gives the exit status that goes with them. Refuse and
 * DoneBut both end in Say, which adds the prefix and the newline, so callers pass bare text.
 * Reason turns a host::Failure into the words that WriteOutput and CardNotRead build into their
 * lines.
 */
#include "timeclock/command_failure.h"

#include <optional>

#include "cardfile/card_file.h"
#include "core/left_undone.h"
#include "host/dos_files.h"

namespace timeclock {

void Say(const std::string& line) { host::dos_files::WriteStandardError("hrslat: " + line + "\n"); }

int Refuse(const std::string& line) {
  Say(line);
  return kRefused;
}

int DoneBut(const std::string& done, const std::string& failed) {
  return Refuse((done.empty() ? "" : done + "; ") + failed);
}

int WriteOutput(const std::string& bytes, const std::string& done, const std::string& what) {
  try {
    host::dos_files::WriteStandardOutput(bytes);
  } catch (const host::Failure& failure) {
    const std::string output = "standard output";
    return DoneBut(
        done, what + " could not be written (" + output + ": " + Reason(failure, output) + ")");
  }
  return 0;
}

std::string LeftUndone(const host::dos_files::Replaced& replaced) {
  std::string phrase;
  for (const std::vector<std::string>& warning : core::LeftUndone(replaced)) {
    for (const std::string& line : warning) {
      // Comparing addresses finds the first line of a warning even when a later line has the same
      // text. The warnings {a, b} and {c} give "a b; c".
      phrase += (phrase.empty() ? "" : &line == &warning.front() ? "; " : " ") + line;
    }
  }
  return phrase;
}

std::string Reason(const host::Failure& failure, const std::string& name) {
  const std::string text = host::StandardText(failure.code());
  const std::string detail = failure.what();
  // A detail that only repeats the name or the standard text is dropped, since the callers here
  // already put the name in front.
  if (detail == name || detail == text) return text;
  return text.empty() ? detail : text + " (" + detail + ")";
}

std::string CardNotRead(const host::Failure& failure, const std::string& name) {
  const std::optional<std::string> notACard = cardfile::NotACardFile(failure);
  return name + ": " + (notACard ? *notACard : "cannot be read: " + Reason(failure, name));
}

}  // namespace timeclock
