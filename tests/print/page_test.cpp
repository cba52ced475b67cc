#include "print/page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/time_arithmetic.h"
#include "print/sample_cards.h"

namespace {

using print::BuildPage;

// Padded with blanks to the full field: 8 + 15 makes 23 characters for the name, and 14 + 7 makes
// 21 for the department.
const std::string kName = "No Name?" + std::string(15, ' ');
const std::string kDepartment = "No Department!" + std::string(7, ' ');
const std::string kEscape = "\x1B";

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(bytes.substr(at, end - at));
  }
  // After the last line end `at` stands just behind it, so it equals the size only when no bytes
  // follow.
  EXPECT_EQ(at, bytes.size()) << "the page does not end with a line end";
  return lines;
}

// The lines from the top rule to the bottom rule.
std::vector<std::string> TableOf(const std::string& bytes) {
  std::vector<std::string> lines = LinesOf(bytes);
  return std::vector<std::string>(lines.begin() + 9, lines.begin() + 28);
}

TEST(Page, ACardJustMadeByNewPrintsAsTheGoldenPage) {
  EXPECT_EQ(BuildPage("  ann Smith-Jones  ", " Sales ", testing_support::NewCard()).bytes(),
            testing_support::GoldenPage("new_card.prn"));
}

TEST(Page, ACalculatedCardPrintsAsTheGoldenPage) {
  EXPECT_EQ(BuildPage(kName, kDepartment, testing_support::CalculatedCard()).bytes(),
            testing_support::GoldenPage("calculated_card.prn"));
}

TEST(Page, TableLinesKeepTheirWidthWhateverTheSlotsHold) {
  timecard::Sheet sheet = testing_support::CalculatedCard();
  const std::string odd[] = {"",    "  ",   "123:45", "1234:56", "99999999", "00:00 and more",
                             "-16", "ab:cd"};
  // The eight odd texts are dealt out in turn over the slots, among them empty, too long and not
  // times at all.
  for (int slot = 5; slot <= 135; ++slot) sheet.slots[slot] = odd[slot % std::size(odd)];
  // Far longer than the totals need, so each total has to be cut to its column.
  sheet.slots[timecard::kDayTotals] = std::string(200, '7');
  std::vector<std::string> table = TableOf(BuildPage(kName, kDepartment, sheet).bytes());
  ASSERT_EQ(table.size(), 19u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    // A grand total that fills its column keeps a blank from the double line.
    const std::size_t width = i == 1 ? 72u : i == 17 ? 79u : 78u;
    EXPECT_EQ(table[i].size(), width) << "table line " << i << ": " << table[i];
  }
}

TEST(Page, TimeCellsAreShadedUnlessTheySortAfterZero) {
  struct Case {
    std::string slot;
    std::size_t width;
    std::string cell;
  };
  // The slot is compared as text with "00:00": " 8:00" is shaded because a blank sorts before a
  // zero, while "00:00 " is longer and sorts after. Other texts are brought to the width, so
  // "104:15" in 5 keeps its last five characters. The escape character must go before the
  // comparison, or it would sort below zero and shade the cell.
  for (const Case& c :
       {Case{"", 5, std::string(5, '\xB0')}, Case{"00:00", 5, std::string(5, '\xB0')},
        Case{"00:00", 6, std::string(6, '\xB0')}, Case{" 8:00", 5, std::string(5, '\xB0')},
        Case{"     ", 6, std::string(6, '\xB0')}, Case{"00:00 ", 5, "00:00"},
        Case{"08:00", 5, "08:00"}, Case{"08:00", 6, " 08:00"}, Case{"8:30", 5, "08:30"},
        Case{"104:15", 6, "104:15"}, Case{"104:15", 5, "04:15"},
        Case{kEscape + "08:00", 5, "08:00"}}) {
    EXPECT_EQ(print::TimeCell(c.slot, c.width), c.cell) << '"' << c.slot << "\" in " << c.width;
  }
}

TEST(Page, TimeCellsOfTidyClockTextsAreWhatTheConversionsGive) {
  for (int hours = 0; hours < 1000; ++hours) {
    for (int minutes = 0; minutes < 60; ++minutes) {
      char text[16];
      std::snprintf(text, sizeof text, hours < 100 ? "%02d:%02d" : "%03d:%02d", hours, minutes);
      for (const std::string& slot : {std::string(text), "0" + std::string(text)}) {
        // These would be shaded. Besides "00:00" that takes in texts such as "008:30", since its
        // third character, a digit, sorts before the colon.
        if (slot <= "00:00") continue;
        std::string converted = core::DecimalToClock(core::ClockToDecimal(slot));
        // The converted text is set flush right in six columns, so 8:30 becomes " 08:30".
        ASSERT_EQ(print::TimeCell(slot, 6), std::string(6 - converted.size(), ' ') + converted)
            << slot;
      }
    }
  }
}

TEST(Page, TheTitleHasTheNameInCapitalsAndTheNameLineAsTyped) {
  std::vector<std::string> lines =
      LinesOf(BuildPage(" \x82lan o'Brien ", "Sales", testing_support::NewCard()).bytes());
  EXPECT_EQ(lines[2], std::string(36, ' ') + "HOURSLATE FOR \x90LAN O'BRIEN");
  // The name field is 23 wide: 12 letters and 11 blanks. With "Name: " before it and 13 characters
  // of department after, that makes 42.
  EXPECT_EQ(lines[8].substr(0, 42),
            "Name: \x82lan o'Brien" + std::string(11, ' ') + "  Dept: Sales");
}

// Every letter of the name is printed in its capital: in PC-8 where that has
// them all, else in Windows Latin 1 where that has them all (Í, À, Ë, which
// PC-8 lacks), else in PC-8 with the small letters it has no capital for;
// plain ASCII keeps the ASCII set.
TEST(Page, TheTitlePrintsEveryLetterInTheCapitalThePcSetHas) {
  struct Case {
    std::string name;
    std::string title;
    std::string symbolSet;
  };
  const Case cases[] = {
      {"J\x81rgen M\x81ller", "J\x9ARGEN M\x9ALLER", "(10U"},  // ü as Ü
      {"\x82mile Gar\x87on", "\x90MILE GAR\x80ON", "(10U"},    // é as É, ç as Ç
      {"Fran\x87ois", "FRAN\x80OIS", "(10U"},  // Ç alone: 80h, the first of the PC set
      {"\xA4\x84\x86\x91\x94", "\xA5\x8E\x8F\x92\x99", "(10U"},  // ñ ä å æ ö
      {"\xE5\xED\xE0\xE3", "\xE4\xE8\xE0\xE3", "(10U"},  // σ φ as Σ Φ; α π have none there
      {"Stra\xE1"
       "e \x85 \x8A",
       "STRA\xDF"
       "E \xC0 \xC8",
       "(19U"},  // ß stays, à è as À È
      {"Mar\xA1"
       "a Ib\xA0\xA4"
       "ez",
       "MAR\xCD"
       "A IB\xC1\xD1"
       "EZ",
       "(19U"},                      // í á ñ
      {"Zo\x89", "ZO\xCB", "(19U"},  // ë as Ë
      {"\xE0 Mar\xA1"
       "a",
       "\xE0 MAR\xA1"
       "A",
       "(10U"},  // α and í: neither set has both
      {"Ann O'Brien-Smith", "ANN O'BRIEN-SMITH", "(0U"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines =
        LinesOf(BuildPage(c.name, "", testing_support::NewCard()).bytes());
    EXPECT_EQ(lines[2], std::string(36, ' ') + "HOURSLATE FOR " + c.title) << c.name;
    EXPECT_EQ(lines[1], kEscape + "&l0O" + kEscape + c.symbolSet + kEscape + "(s1p14.4v0s3b4t")
        << c.name;
  }
}

// A long name of wide letters is set smaller so that the title stays within
// the page; a three-digit grand total keeps a blank from the double line.
TEST(Page, ALongNameIsSetSmallerAndABigGrandTotalClearsTheDoubleLine) {
  timecard::Sheet sheet = testing_support::CalculatedCard();
  // The grand total is the six characters from offset 84 of the totals slot.
  sheet.slots[timecard::kDayTotals].replace(84, 6, "100:00");
  std::vector<std::string> lines = LinesOf(BuildPage(std::string(23, 'W'), "", sheet).bytes());
  // The title's type size goes down from 14.4 to 13.7 points.
  EXPECT_EQ(lines[1], kEscape + "&l0O" + kEscape + "(0U" + kEscape + "(s1p13.7v0s3b4t");
  EXPECT_EQ(lines[2], std::string(36, ' ') + "HOURSLATE FOR " + std::string(23, 'W'));
  const std::string& totals = lines[26];
  EXPECT_EQ(totals.substr(totals.size() - 8), "\xBA 100:00") << totals;
  EXPECT_EQ(totals.size(), 79u);
  // 23 letters of an ordinary name fit at the full size.
  lines = LinesOf(BuildPage("Alexandra Kowalczyk-Lee", "", sheet).bytes());
  EXPECT_EQ(lines[1], kEscape + "&l0O" + kEscape + "(0U" + kEscape + "(s1p14.4v0s3b4t");
}

TEST(Page, TheNameLineShowsThePeriodDateAloneWhateverItsSlotHolds) {
  timecard::Sheet sheet = testing_support::NewCard();
  // The slot keeps its date in front; what is appended even ends like a date, so a reader that
  // took the end of the slot would print the wrong thing.
  sheet.slots[timecard::kPeriodDate] += "\x04" + std::string(60, '7') + "-Jan-90";
  std::vector<std::string> lines = LinesOf(BuildPage(kName, kDepartment, sheet).bytes());
  EXPECT_EQ(lines[8], "Name: No Name?" + std::string(15, ' ') + "  Dept: No Department!" +
                          std::string(7, ' ') + "  Date: 19-Jan-90");
}

TEST(Page, ControlBytesInTheCardsTextsAreNotSent) {
  timecard::Sheet dirty = testing_support::CalculatedCard();
  timecard::Sheet clean = dirty;
  // Both sheets get the letter E, but only the dirty one gets the control bytes around it. Equal
  // pages then show that just those bytes are dropped and the printable text after an escape
  // stays.
  for (int slot : {3, timecard::TimeIn(2), timecard::Regular(2), timecard::Holiday(3), 131}) {
    dirty.slots[slot] = kEscape + "E" + dirty.slots[slot] + "\r\n\x7F";
    clean.slots[slot] = "E" + clean.slots[slot];
  }
  const std::string page =
      BuildPage("Ann" + kEscape + "&l1O Smith\x0C", "Sal" + kEscape + "Ees", dirty).bytes();
  EXPECT_EQ(page, BuildPage("Ann&l1O Smith", "SalEes", clean).bytes());
  EXPECT_EQ(std::count(page.begin(), page.end(), '\x1B'), 16) << "only the page's own commands";
}

TEST(Page, PiecesMakeThePageWithEveryCellAndSeparatorOnItsOwn) {
  const print::Page page = BuildPage(kName, kDepartment, testing_support::NewCard());
  std::string joined;
  std::vector<std::string> marked;
  // PieceCount stands for "not found yet", so only the first SU sets the row and a later Sunday
  // does not move it.
  std::size_t firstRow = page.PieceCount();
  for (std::size_t i = 0; i < page.PieceCount(); ++i) {
    EXPECT_FALSE(page.Piece(i).empty()) << i;
    joined += page.Piece(i);
    if (page.MarkAfter(i)) marked.emplace_back(page.Piece(i));
    if (page.Piece(i) == "SU" && firstRow == page.PieceCount()) firstRow = i;
  }
  EXPECT_EQ(joined, page.bytes());

  std::vector<std::string> table = TableOf(page.bytes());
  const std::string blankCell = "      \r\n";
  // The marks come in page order; the 14 blank cells are the ends of the 14 day rows.
  std::vector<std::string> expectedMarks = {"\r\n", table[2] + "\r\n"};
  expectedMarks.insert(expectedMarks.end(), 14, blankCell);
  expectedMarks.insert(
      expectedMarks.end(),
      {table[17].substr(0, 37), blankCell, "\r\n",
       "Supervisor Signature: _______________________________\r\n", "\x1B(s1p8v0s-1b5t\r\n"});
  EXPECT_EQ(marked, expectedMarks);

  // Day 1: 12 cells and 11 separators, the line end with the last cell.
  ASSERT_LT(firstRow + 23, page.PieceCount());
  std::string rowText;
  for (std::size_t i = firstRow; i < firstRow + 23; ++i) rowText += page.Piece(i);
  EXPECT_EQ(rowText, table[3] + "\r\n");
  // Cells fall on even offsets from the row's start and separators on odd ones, so offset 21 is
  // the last separator and 22 the last cell.
  EXPECT_EQ(page.Piece(firstRow + 1), "\xB3");
  EXPECT_EQ(page.Piece(firstRow + 2), "07-Jan-90");
  EXPECT_EQ(page.Piece(firstRow + 21), "\xBA");
  EXPECT_EQ(page.Piece(firstRow + 22), blankCell);
}

}  // namespace
