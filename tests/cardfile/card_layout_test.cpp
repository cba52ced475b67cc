/*
 * Checks the byte format of a card file in memory, without touching a disk. EncodeCard turns a
 * name, a department and a sheet into 150 lines, and DecodeCard either gives them back or returns
 * no card. Two helpers supply the input: VariedSheet fills a sheet for the encoding tests, while
 * ValidLines and FileOf build files by hand, so that decoding can be tested on input EncodeCard
 * would not write. File line n is at index n - 1 of a line vector, and slots 3 to 136 are on the
 * lines of their own number.
 */
#include "cardfile/card_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cardfile::DecodeCard;
using cardfile::EncodeCard;

// A card whose every stored slot differs, with the texts a card file must
// carry unchanged: trailing blanks, empty slots, long slots, odd bytes.
timecard::Sheet VariedSheet() {
  timecard::Sheet sheet;
  for (int slot = 3; slot <= 136; ++slot) sheet.slots[slot] = " " + std::to_string(slot) + "  ";
  sheet.slots[3] = "19-Jan-90";
  sheet.slots[4] = std::string(126, 'd');
  sheet.slots[10] = "";
  // The length 5 is needed: without it the string would end at its leading zero byte and the slot
  // would be empty.
  sheet.slots[20] = std::string("\0\x1A\x7F\xFF\xB0", 5);
  sheet.slots[21] = "tab\tand form\f";
  sheet.slots[136] = std::string(90, ' ');
  // Days 3, 6, 9 and 12 are marked, so a mark shifted by one day shows up.
  for (int day = 1; day <= 14; ++day) sheet.manualRegular[day] = day % 3 == 0;
  return sheet;
}

// A card file of these lines, each followed by `ending`.
std::string FileOf(const std::vector<std::string>& lines, const std::string& ending = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + ending;
  return bytes;
}

// The plainest content that decodes: the slot lines may be empty, but each of the 14 mark lines
// needs a number. Tests change one line of it, so a refusal can only come from that change.
std::vector<std::string> ValidLines() {
  std::vector<std::string> lines(150);
  lines[0] = "Ann";
  lines[1] = "Sales";
  for (int line = 137; line <= 150; ++line) lines[line - 1] = " 0 ";
  return lines;
}

TEST(CardLayout, SaveThenLoadGivesBackEveryStoredItemByteForByte) {
  const timecard::Sheet sheet = VariedSheet();
  const std::string name = "Ann Smith" + std::string(14, ' ');
  const std::string department = "  Sales" + std::string(14, ' ');
  std::optional<cardfile::Card> card = DecodeCard(EncodeCard(name, department, sheet));
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->employeeName, name);
  EXPECT_EQ(card->department, department);
  for (int slot = 3; slot <= 136; ++slot)
    EXPECT_EQ(card->sheet.slots[slot], sheet.slots[slot]) << slot;
  EXPECT_EQ(card->sheet.manualRegular, sheet.manualRegular);
}

TEST(CardLayout, AFileIsExactly150CrLfLinesInTheirFixedOrder) {
  timecard::Sheet sheet = VariedSheet();
  sheet.slots[20] = "plain";
  sheet.slots[21] = "plain";
  const std::string bytes = EncodeCard("Ann", "Sales", sheet);
  std::vector<std::string> lines;
  std::size_t at = 0;
  // After each line `at` moves past its CR LF, so at the end it equals the size only if nothing
  // follows the last one.
  for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(bytes.substr(at, end - at));
  }
  EXPECT_EQ(at, bytes.size()) << "bytes after the last line end";
  ASSERT_EQ(lines.size(), 150u);
  EXPECT_EQ(lines[0], "Ann");
  EXPECT_EQ(lines[1], "Sales");
  for (int slot = 3; slot <= 136; ++slot) EXPECT_EQ(lines[slot - 1], sheet.slots[slot]) << slot;
  for (int day = 1; day <= 14; ++day)
    EXPECT_EQ(lines[135 + day], day % 3 == 0 ? " 1 " : " 0 ") << day;
}

TEST(CardLayout, TheEmptyCardIsEmptySlotLinesAndFourteenZeroMarks) {
  const std::string name = "No Name?" + std::string(15, ' ');
  const std::string department = "No Department!" + std::string(7, ' ');
  std::string expected = name + "\r\n" + department + "\r\n";
  for (int slot = 3; slot <= 136; ++slot) expected += "\r\n";
  for (int day = 1; day <= 14; ++day) expected += " 0 \r\n";
  EXPECT_EQ(EncodeCard(name, department, timecard::Sheet{}), expected);
}

TEST(CardLayout, MarksAreNumberItems) {
  EXPECT_EQ(cardfile::NumberItem(0.0f), " 0 ");
  EXPECT_EQ(cardfile::NumberItem(1.0f), " 1 ");
  EXPECT_EQ(cardfile::NumberItem(-2.5f), "-2.5 ");
}

TEST(CardLayout, TheTypedNameIsTrimmedAndGetsSavOnlyWithoutAnyDot) {
  struct Case {
    std::string typed;
    std::string name;
  };
  // A dot anywhere, even in the directory or at the end, keeps .SAV off. A blank name stays empty
  // instead of becoming ".SAV", so callers can still tell that nothing was typed.
  for (const Case& c :
       {Case{"  week12  ", "week12.SAV"}, Case{"a.b\\week12", "a.b\\week12"},
        Case{"week12.txt", "week12.txt"}, Case{"WEEK12.", "WEEK12."},
        Case{"C:\\TIME\\WEEK 12", "C:\\TIME\\WEEK 12.SAV"}, Case{"", ""}, Case{"     ", ""}}) {
    EXPECT_EQ(cardfile::CardFileName(c.typed), c.name) << '"' << c.typed << '"';
  }
}

TEST(CardLayout, LineEndsAreCrWithAnOptionalLfOrLfAloneAndLinesAfter150AreIgnored) {
  std::vector<std::string> lines = ValidLines();
  lines[4] = "08:00";
  lines[138] = " 1 ";

  // A file edited on Linux ends its lines with LF alone; it was once refused.
  for (const char* ending : {"\r", "\n"}) {
    std::optional<cardfile::Card> card = DecodeCard(FileOf(lines, ending));
    ASSERT_TRUE(card.has_value()) << (ending[0] == '\r' ? "CR" : "LF");
    EXPECT_EQ(card->sheet.slots[5], "08:00");
    EXPECT_TRUE(card->sheet.manualRegular[3]);
  }
  std::string mixed;
  // The ending alternates by line, so a decoder that settled on one ending for the whole file
  // would fail here.
  for (std::size_t line = 0; line < lines.size(); ++line)
    mixed += lines[line] + (line % 2 == 0 ? "\r\n" : "\n");
  std::optional<cardfile::Card> mixedCard = DecodeCard(mixed);
  ASSERT_TRUE(mixedCard.has_value()) << "CR LF and LF in one file";
  EXPECT_EQ(mixedCard->sheet.slots[5], "08:00");

  std::string unended = FileOf(lines);
  unended.resize(unended.size() - 2);
  EXPECT_TRUE(DecodeCard(unended).has_value()) << "line 150 without its line end";

  std::vector<std::string> longer = lines;
  // The added lines would be refused as marks if they were read.
  longer.resize(10000, "not a number");
  std::optional<cardfile::Card> card = DecodeCard(FileOf(longer));
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->employeeName, "Ann");
}

// Only 1 marks a day typed by hand.
TEST(CardLayout, MarksMayBeAnyNumberBetweenBlanks) {
  struct Case {
    std::string line;
    bool mark;
  };
  // The mark is compared as a number, not as text: "1.0" and " +1 " count as 1, while .5 and -2.5
  // are valid but leave the day unmarked.
  for (const Case& c : {Case{"1", true}, Case{"   0", false}, Case{"-2.5 ", false},
                        Case{" +1 ", true}, Case{" .5 ", false}, Case{"1.0", true}}) {
    std::vector<std::string> lines = ValidLines();
    lines[136] = c.line;
    std::optional<cardfile::Card> card = DecodeCard(FileOf(lines));
    ASSERT_TRUE(card.has_value()) << '"' << c.line << '"';
    EXPECT_EQ(card->sheet.manualRegular[1], c.mark) << '"' << c.line << '"';
  }
}

TEST(CardLayout, AFileThatEndsEarlyOrHasAMarkLineThatIsNoNumberIsNoCard) {
  // The number syntax is narrower than that of strtod, which would accept "1e5", "0x1" and a
  // leading tab. An empty line is not taken as 0.
  for (const std::string& mark :
       std::vector<std::string>{"", "   ", "x", " 1 x", "1,0", "1 1", "--1", ".", "-", "1e5", "0x1",
                                "\t1", std::string(60, '9')}) {
    std::vector<std::string> lines = ValidLines();
    lines[149] = mark;
    EXPECT_FALSE(DecodeCard(FileOf(lines)).has_value()) << '"' << mark << '"';
  }
  std::vector<std::string> truncated = ValidLines();
  truncated.pop_back();
  EXPECT_FALSE(DecodeCard(FileOf(truncated)).has_value()) << "149 lines";
  EXPECT_FALSE(DecodeCard("").has_value()) << "empty file";
  EXPECT_FALSE(DecodeCard(std::string(200000, 'x')).has_value()) << "one huge line";
  std::string binary;
  // As 37 is odd, each run of 256 steps yields every byte value once. The 4096 bytes thus hold 16
  // CRs and 16 LFs, far too few for 150 lines.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) & 0xFF);
  EXPECT_FALSE(DecodeCard(binary).has_value()) << "binary bytes";
}

}  // namespace
