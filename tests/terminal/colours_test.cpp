// The screen in colour, as the terminal holds it: a window taken away gives
// back what lay under it, colours and all, and a terminal larger than 80x25
// keeps its own colours outside the screen.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/default_settings.h"
#include "terminal/tmux_session.h"

namespace {

using terminal_testing::TmuxSession;

// One cell of a coloured capture: its character and whether its background
// is the terminal's own.
struct CapturedCell {
  std::string character;
  bool plainBackground;
};

// A row of `capture-pane -e` output read cell by cell, the SGR codes followed
// for the background (reverse video counts as a coloured one).
std::vector<CapturedCell> Cells(const std::string& row) {
  std::vector<CapturedCell> cells;
  bool coloured = false, reversed = false;
  for (std::size_t i = 0; i < row.size();) {
    if (row.compare(i, 2, "\x1b[") == 0) {
      const std::size_t end = row.find('m', i);
      std::istringstream codes(row.substr(i + 2, end - i - 2));
      std::vector<int> numbers;
      for (std::string code; std::getline(codes, code, ';');)
        numbers.push_back(code.empty() ? 0 : std::stoi(code));
      if (numbers.empty()) numbers.push_back(0);
      for (std::size_t n = 0; n < numbers.size(); ++n) {
        const int code = numbers[n];
        if (code == 0) coloured = reversed = false;
        if (code == 7) reversed = true;
        if (code == 27) reversed = false;
        if (code == 49) coloured = false;
        if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107) || code == 48)
          coloured = true;
        if (code == 38 || code == 48) n += n + 1 < numbers.size() && numbers[n + 1] == 5 ? 2 : 4;
      }
      i = end + 1;
      continue;
    }
    std::size_t length = 1;
    while (i + length < row.size() && (static_cast<unsigned char>(row[i + length]) & 0xC0) == 0x80)
      ++length;
    cells.push_back({row.substr(i, length), !coloured && !reversed});
    i += length;
  }
  return cells;
}

// Nothing is drawn or coloured beyond the 80x25 screen at the top left.
void ExpectNothingOutsideTheScreen(const std::string& screen, const std::string& when) {
  std::istringstream rows(screen);
  int number = 0;
  for (std::string row; std::getline(rows, row); ++number) {
    const std::vector<CapturedCell> cells = Cells(row);
    for (std::size_t col = number < 25 ? 80 : 0; col < cells.size(); ++col) {
      EXPECT_TRUE(cells[col].character == " " && cells[col].plainBackground)
          << when << ": row " << number << ", column " << col << ": " << row;
    }
  }
}

TEST(Colours, AQuestionTakenAwayGivesBackThePanelUnderItAndNothingSpillsOffTheScreen) {
  TmuxSession session;
  std::ofstream(session.dir() / "HrSlat.Cfg", std::ios::binary)
      << testing_support::DefaultSettingsBytes();
  std::ofstream(session.dir() / "other.SAV") << "a file the question names";
  session.Start({HRSLAT_BINARY, session.dir().string()});
  session.Resize(100, 30);
  ASSERT_TRUE(session.WaitFor("Current card file")) << session.Screen();
  ExpectNothingOutsideTheScreen(session.Screen(0, true), "the menu");
  session.Keys({"n"});
  ASSERT_TRUE(session.WaitFor("Friday")) << session.Screen();
  session.Keys({"1"});
  ASSERT_TRUE(session.WaitFor("Current card file")) << session.Screen();
  session.Keys({"s"});
  ASSERT_TRUE(session.WaitFor("Card file name")) << session.Screen();
  session.Type("other.SAV");
  ASSERT_TRUE(session.WaitFor("other.SAV ")) << session.Screen();
  const std::string before = session.Screen(0, true);
  // The question stands over the Save panel.
  session.Keys({"Enter"});
  ASSERT_TRUE(session.WaitFor("already there")) << session.Screen();
  ExpectNothingOutsideTheScreen(session.Screen(0, true), "the question");
  session.Keys({"Escape"});
  ASSERT_TRUE(session.WaitUntilGone("already there")) << session.Screen();
  EXPECT_EQ(session.Screen(0, true), before);
  EXPECT_NE(before.find("\x1b["), std::string::npos) << "the capture holds no colours";
}

}  // namespace
