/*
 * Turns what a finished save reports into warnings and, where there are some, into one message
 * that follows on from the caller's opening lines.
 */
#include "core/left_undone.h"

#include "core/message_window.h"

namespace core {

std::vector<std::vector<std::string>> LeftUndone(const host::dos_files::Replaced& replaced) {
  std::vector<std::vector<std::string>> warnings;
  if (replaced.unflushed) {
    warnings.push_back({"its flush to disk failed (" +
                            std::string(host::StandardText(replaced.unflushed->code())) + "):",
                        "a power cut may still undo the save"});
  }
  // Independent of the flush check, so one save can give both warnings, the flush first.
  if (replaced.ownersChanged) {
    warnings.push_back(
        {"its owner and group could not be kept:",
         "they were " + replaced.ownersChanged->was + ", now " + replaced.ownersChanged->now});
  }
  return warnings;
}

bool TellLeftUndone(Context& context, const std::vector<std::string>& told,
                    const host::dos_files::Replaced& replaced) {
  const std::vector<std::vector<std::string>> warnings = LeftUndone(replaced);
  if (warnings.empty()) return false;
  std::vector<std::string> lines = told;
  for (const std::vector<std::string>& warning : warnings) {
    for (const std::string& line : warning) {
      // True only until the first push, so "but" appears once: with both warnings the four lines
      // open with " but ", " ", " and ", " ".
      const bool first = lines.size() == told.size();
      // Compares addresses, so the inner loop must take its lines by reference; a copy would never
      // match.
      const bool opensAnother = !first && &line == &warning.front();
      lines.push_back((first ? " but " : opensAnother ? " and " : " ") + line);
    }
  }
  lines.insert(lines.end(), {"", " Press <ESC> or click to continue."});
  ShowMessageLines(context, lines);
  return true;
}

}  // namespace core
