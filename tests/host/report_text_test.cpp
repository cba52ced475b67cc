#include "host/terminal/report_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReportText, ShowsWhatATerminalWouldObeyAsEscapes) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // The overlong E0 80 9B would decode to 1B, the escape character, in a lenient decoder, so its
  // bytes are shown singly.
  const Case cases[] = {
      {"lines: 2\nfile \xC3\xA9t\xC3\xA9 \xE2\x94\x80",
       "lines: 2\nfile \xC3\xA9t\xC3\xA9 \xE2\x94\x80"},
      {"\x1B[2J\a\r\t\x7F", "\\u001B[2J\\u0007\\u000D\\u0009\\u007F"},
      {"C1 \xC2\x9B and \xC2\x85", "C1 \\u009B and \\u0085"},
      {"lone \x9B, cut \xE2\x94, overlong \xE0\x80\x9B",
       "lone \\x9B, cut \\xE2\\x94, overlong \\xE0\\x80\\x9B"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::terminal::ReportText(c.text), c.shown) << c.shown;
}

}  // namespace
