// A pop-up line wider than the layout, broken at words onto further lines.

#include "host/wrap_at_words.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using Lines = std::vector<std::string>;

TEST(WrapAtWords, BreaksAtTheLastBlankThatFitsAndInsideAWordTooLong) {
  struct Case {
    const char* what;
    std::string line;
    Lines lines;
  };
  // The width is 12 throughout. In " the ABCDEF directory." the last blank that fits is at index
  // 11, so the first line keeps 11 characters; a 16-letter word is cut into 12 and 4. A leading
  // blank counts towards the width, which leaves room for 11 letters after it.
  const std::vector<Case> cases = {
      {"a line that fits", " the C:\\X\\", {" the C:\\X\\"}},
      {"an empty line", "", {""}},
      {"at a blank", " the ABCDEF directory.", {" the ABCDEF", "directory."}},
      {"blanks at the break dropped", "aaaaaa   bbbbbb", {"aaaaaa", "bbbbbb"}},
      {"a word too long", "abcdefghijklmnop", {"abcdefghijkl", "mnop"}},
      {"a leading blank is no break", " abcdefghijklmnop", {" abcdefghijk", "lmnop"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapAtWords(c.line, 12), c.lines) << c.what;
}

TEST(WrapAtSentences, StartsASentenceOnALineOfItsOwnWhereTheLineIsTooLong) {
  struct Case {
    const char* what;
    std::string line;
    Lines lines;
  };
  // "Ab. Cd." takes 7 characters, and the 10 of "Efghij klm" with a blank would make 18, over the
  // width of 12, so that sentence moves down whole.
  const std::vector<Case> cases = {
      {"a line that fits", " Ab. Cd.", {" Ab. Cd."}},
      {"at the sentence", " Abc def. Ghi jk", {" Abc def.", "Ghi jk"}},
      {"short sentences share a line", "Ab. Cd. Efghij klm", {"Ab. Cd.", "Efghij klm"}},
      {"a long sentence at words", "Abcdef ghijkl mn. Op", {"Abcdef", "ghijkl mn.", "Op"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapAtSentences(c.line, 12), c.lines) << c.what;
}

}  // namespace
}  // namespace host
