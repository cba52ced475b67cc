/*
 * Breaks a text into lines by cutting pieces off its front; the sentence form hands each sentence
 * to the word form and joins short neighbours.
 */
#include "host/wrap_at_words.h"

namespace host {

std::vector<std::string> WrapAtWords(const std::string& line, std::size_t width) {
  std::vector<std::string> lines;
  std::string rest = line;
  while (rest.size() > width) {
    // A blank at index width itself counts, since the bytes before it fit: "aaa bbb" at 3 gives
    // "aaa" and "bbb". Leading blanks are no break, as the line before them would be empty.
    std::size_t cut = rest.rfind(' ', width);
    const bool atBlank = cut != std::string::npos && rest.find_first_not_of(' ') < cut;
    if (!atBlank) cut = width;
    lines.push_back(rest.substr(0, atBlank ? rest.find_last_not_of(' ', cut) + 1 : cut));
    const std::size_t next = atBlank ? rest.find_first_not_of(' ', cut) : cut;
    rest = next == std::string::npos ? "" : rest.substr(next);
  }
  // An empty text still gives one empty line.
  if (lines.empty() || !rest.empty()) lines.push_back(rest);
  return lines;
}

std::vector<std::string> WrapAtSentences(const std::string& line, std::size_t width) {
  if (line.size() <= width) return {line};
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < line.size();) {
    const std::size_t end = line.find(". ", start);
    const std::string sentence =
        line.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    // When only blanks follow, start becomes npos, which ends the loop.
    start = end == std::string::npos ? line.size() : line.find_first_not_of(' ', end + 1);
    if (!lines.empty() && lines.back().size() + 1 + sentence.size() <= width) {
      lines.back() += " " + sentence;
      continue;
    }
    for (std::string& part : WrapAtWords(sentence, width)) lines.push_back(std::move(part));
  }
  return lines;
}

}  // namespace host
