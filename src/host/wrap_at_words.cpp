#include "host/wrap_at_words.h"

namespace host {

std::vector<std::string> WrapAtWords(const std::string& line, std::size_t width) {
  std::vector<std::string> lines;
  std::string rest = line;
  while (rest.size() > width) {
    std::size_t cut = rest.rfind(' ', width);
    const bool atBlank = cut != std::string::npos && rest.find_first_not_of(' ') < cut;
    if (!atBlank) cut = width;
    lines.push_back(rest.substr(0, atBlank ? rest.find_last_not_of(' ', cut) + 1 : cut));
    const std::size_t next = atBlank ? rest.find_first_not_of(' ', cut) : cut;
    rest = next == std::string::npos ? "" : rest.substr(next);
  }
  if (lines.empty() || !rest.empty()) lines.push_back(rest);
  return lines;
}

}  // namespace host
