#include "timecard/calculate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cardfile/card_layout.h"
#include "print/sample_cards.h"
#include "timecard/worksheet_panel.h"

namespace {

using namespace timecard;

// The base supplies the host, the worksheet window and the keyboard. googletest builds a new
// fixture for each test, so fields, log and sheet start fresh in each one, but not between the
// rounds of a loop inside a test.
class CalculateTest : public testing::Test, protected timecard_test::WorksheetPanel {
 protected:
  // Types one day's row as the panel hands it back: right-aligned, five wide.
  void TypeDay(int d, const std::vector<std::string>& texts) {
    // A day's nine fields are numbered in a row: in, lunch out, lunch in, out, regular, overtime,
    // vacation, sick, holiday. A shorter list leaves the fields after it as they were.
    for (std::size_t column = 0; column < texts.size(); ++column) {
      host.WriteField(window, TimeIn(d) + static_cast<int>(column), texts[column]);
    }
  }
  void Calculate(bool dailyOvertime = false) {
    // The namespace is needed: inside the class the plain name finds this member and not the
    // function under test.
    timecard::Calculate(host, Worksheet(), sheet, OvertimeRules{dailyOvertime});
  }
  // The slot packs fifteen texts of six characters without separators: day 3 starts at 12, and
  // "day" 15, at 84, is the total of the whole card.
  std::string DayTotal(int d) const { return sheet.slots[kDayTotals].substr(6 * (d - 1), 6); }

  Sheet sheet;
};

// The rules of one day, each case on day 3 of an otherwise blank card.
TEST_F(CalculateTest, DayRules) {
  struct Case {
    const char* in;
    const char* lunchOut;
    const char* lunchIn;
    const char* out;
    const char* vacation;
    bool manual;
    const char* typedRegular;
    bool dailyOvertime;
    const char* regular;
    const char* overtime;
    const char* dayTotal;
  };
  const Case cases[] = {
      {"08:00", "12:00", "13:00", "17:00", "", false, "", false, "08:00", "00:00", " 08:00"},
      {"08:00", "12:00", "13:00", "17:00", "", false, "", true, "08:00", "00:00", " 08:00"},
      {"08:00", "12:00", "13:00", "17:30", "", false, "", true, "08:00", "00:30", " 08:30"},
      {"08:00", "12:00", "13:00", "17:30", "", false, "", false, "08:30", "00:00", " 08:30"},
      {"08:00", "", "", "17:00", "", false, "", true, "08:00", "01:00", " 09:00"},
      {"08:00", "", "", "17:00", "", false, "", false, "09:00", "00:00", " 09:00"},
      // A lunch break not shorter than the day is not deducted.
      {"08:00", "12:00", "14:00", "09:30", "", false, "", false, "01:30", "00:00", " 01:30"},
      // Hand-typed regular hours are kept and never give overtime.
      {"08:00", "12:00", "13:00", "19:00", "", true, "09:00", true, "09:00", "00:00", " 09:00"},
      {"08:00", "12:00", "13:00", "19:00", "", true, "", true, "00:00", "00:00", " 00:00"},
      // Typed regular hours on a computed day are replaced.
      {"08:00", "12:00", "13:00", "17:00", "", false, "03:00", false, "08:00", "00:00", " 08:00"},
      {"08:00", "12:00", "13:00", "16:00", "01:00", false, "", false, "07:00", "00:00", " 08:00"},
      {"08:20", "", "", "16:40", "", false, "", false, "08:20", "00:00", " 08:20"},
      {"08:20", "", "", "16:40", "", false, "", true, "08:00", "00:20", " 08:20"},
      {"", "", "", "", "", false, "", true, "00:00", "00:00", " 00:00"},
      // A lunch without its end is not deducted.
      {"08:00", "12:00", "", "17:00", "", false, "", false, "09:00", "00:00", " 09:00"},
      {" 8:00", "12:00", "12:30", "16:30", "", false, "", false, "08:00", "00:00", " 08:00"},
      {"00:00", "", "", "08:00", "", false, "", false, "08:00", "00:00", " 08:00"},
      {"16:00", "", "", "24:00", "", false, "", false, "08:00", "00:00", " 08:00"},
      // A shift past midnight.
      {"22:00", "", "", " 6:00", "", false, "", false, "08:00", "00:00", " 08:00"},
      {"22:00", " 2:00", " 2:30", " 6:00", "", false, "", false, "07:30", "00:00", " 07:30"},
      {"21:00", "", "", " 7:00", "", false, "", true, "08:00", "02:00", " 10:00"},
      // A lunch break past midnight.
      {"20:00", "23:30", " 0:30", " 5:00", "", false, "", false, "08:00", "00:00", " 08:00"},
      // A day not yet finished.
      {"08:00", "12:00", "13:00", "", "", false, "", false, "00:00", "00:00", " 00:00"},
      {"08:00", "", "", "", "02:00", false, "", false, "00:00", "00:00", " 02:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.in) + " " + c.lunchOut + " " + c.lunchIn + " " + c.out +
                 (c.manual ? " manual" : "") + (c.dailyOvertime ? " daily overtime" : ""));
    for (int f = TimeIn(3); f <= Holiday(3); ++f) host.ClearField(window, f);
    TypeDay(3, {c.in, c.lunchOut, c.lunchIn, c.out, c.typedRegular, "", c.vacation});
    sheet.manualRegular[3] = c.manual;
    Calculate(c.dailyOvertime);
    EXPECT_EQ(sheet.slots[Regular(3)], c.regular);
    EXPECT_EQ(sheet.slots[Overtime(3)], c.overtime);
    EXPECT_EQ(DayTotal(3), c.dayTotal);
    EXPECT_EQ(sheet.slots[kRegularTotal], std::string(" ") + c.regular);
    EXPECT_EQ(DayTotal(15), c.dayTotal);
  }
}

TEST_F(CalculateTest, FourteenDaysOfEightHoursAndTheTotals) {
  for (int d = 1; d <= kDayCount; ++d) {
    // Extra hours fall on three different days, one kind each: vacation on day 2, sick on day 4,
    // holiday on day 5. A value that landed in the wrong total or on the wrong day would show.
    TypeDay(d, {"08:00", "12:00", "13:00", "17:00", "", "", d == 2 ? "01:30" : "",
                d == 4 ? " 4:00" : "", d == 5 ? "08:00" : ""});
  }
  Calculate();
  // 14 times 8 hours; three digits of hours fill the six characters completely.
  EXPECT_EQ(sheet.slots[kRegularTotal], "112:00");
  EXPECT_EQ(sheet.slots[kOvertimeTotal], " 00:00");
  EXPECT_EQ(sheet.slots[kVacationTotal], " 01:30");
  EXPECT_EQ(sheet.slots[kSickTotal], " 04:00");
  EXPECT_EQ(sheet.slots[kHolidayTotal], " 08:00");
  EXPECT_EQ(DayTotal(2), " 09:30");
  EXPECT_EQ(DayTotal(5), " 16:00");
  // 112:00 regular, 1:30 vacation, 4:00 sick and 8:00 holiday.
  EXPECT_EQ(DayTotal(15), "125:30");
  EXPECT_EQ(sheet.slots[kDayTotals].size(), 90u);
  EXPECT_EQ(Field(kRegularTotal), "112:00");
  EXPECT_EQ(Field(kDayTotals), sheet.slots[kDayTotals]);
}

TEST_F(CalculateTest, WritesBackEveryFieldOnceAndClearsZeroFields) {
  host.WriteField(window, 3, "19-Jan-90");
  sheet.slots[kPeriodDate] = "19-Jan-90";
  sheet.slots[kDayDates] = "dates";
  // From 8:30 to 17:00 is 8:30 with no lunch taken off. The "9:99" sits in the overtime field,
  // which is worked out anew, so nothing of it may remain.
  TypeDay(1, {" 8:30", "     ", "", "17:00", "", "9:99"});
  // Drops the calls made by the set-up, so the counts below are those of Calculate alone.
  host.log.clear();
  Calculate();

  // Every day slot now holds clock text; zero shows as an empty field.
  EXPECT_EQ(sheet.slots[TimeIn(1)], "08:30");
  EXPECT_EQ(sheet.slots[LunchOut(1)], "00:00");
  EXPECT_EQ(sheet.slots[Holiday(14)], "00:00");
  EXPECT_EQ(Field(TimeIn(1)), "08:30");
  // Slot and field differ on purpose for a zero: the slot holds "00:00" while the field shows five
  // blanks.
  EXPECT_EQ(Field(LunchOut(1)), "     ");
  EXPECT_EQ(Field(Overtime(1)), "     ");
  EXPECT_EQ(Field(Regular(1)), "08:30");
  EXPECT_EQ(sheet.slots[kOvertimeTotal], " 00:00");
  // Totals are shown even when they are zero, unlike the fields of a day.
  EXPECT_EQ(Field(kOvertimeTotal), " 00:00");
  // Name, department, period and dates are neither read nor written.
  EXPECT_EQ(sheet.slots[kPeriodDate], "19-Jan-90");
  EXPECT_EQ(sheet.slots[kDayDates], "dates");
  for (int field = 1; field <= kDayDates; ++field) {
    EXPECT_EQ(Calls("ReadField", field), 0) << field;
    EXPECT_EQ(Calls("WriteField", field), 0) << field;
  }
  for (int field = TimeIn(1); field <= kDayTotals; ++field) {
    // Only the day fields are input; the totals behind them are written without being read.
    EXPECT_EQ(Calls("ReadField", field), field <= Holiday(kDayCount) ? 1 : 0) << field;
    // Clearing and writing are counted together, so each field gets exactly one of the two.
    EXPECT_EQ(Calls("ClearField", field) + Calls("WriteField", field), 1) << field;
  }
  EXPECT_TRUE(
      host.LogHas("ClearField " + std::to_string(window) + " " + std::to_string(Overtime(1))));
}

TEST_F(CalculateTest, ShowsSeventeenMarksAndEndsReadyForInput) {
  host.SetFieldState(window, kCalculateButton, host::kSelected);
  host.SetCurrentField(window, 40);
  host.log.clear();
  Calculate();

  // What the user sees: the notice, two rows of 17 at row 10, column 30, on
  // screen before its first mark, its marks filling the second row, gone at
  // the end; then the worksheet, drawn once more, takes input again at the
  // first arrival with the button released and nothing typed meanwhile.
  const host::HostHandle progress = host.WindowTitled("Calculating");
  const host::TestHost::Window& notice = host.window(progress);
  EXPECT_EQ(std::make_pair(notice.rows, notice.cols), std::make_pair(2, 17));
  EXPECT_EQ(std::make_pair(notice.row, notice.col), std::make_pair(10, 30));
  // Where an entry stands in the log; the log's length when it is not there.
  const auto At = [&](const std::string& entry) {
    return std::distance(host.log.begin(), std::find(host.log.begin(), host.log.end(), entry));
  };
  const std::string p = std::to_string(progress);
  EXPECT_LT(At("ShowWindow " + p), At("WriteWindow " + p + " \xB1"));
  EXPECT_EQ(notice.written, "Please Wait...\r\n" + std::string(17, '\xB1'));
  const std::string w = std::to_string(window);
  EXPECT_EQ(host.window(window).currentField, 5);
  // Keys typed while the notice stood are dropped, last of all.
  EXPECT_EQ(host.log.back(), "ClearObject " + std::to_string(keyboard));
  EXPECT_TRUE(host.window(progress).freed);
  EXPECT_EQ(host.LogCount("RedrawWindow " + w), 1);
  EXPECT_EQ(host.window(window).fields.at(kCalculateButton).state, host::kNotSelected);
}

// Texts a user might type or paste into any field.
std::vector<std::string> BadTexts() {
  // The text with a NUL needs its length of 5, as it would otherwise end at the NUL, and it is
  // written in two pieces because "\030" would be read as one octal character. The last four texts
  // are 300 characters long, as wide as the fields in the wide panel test, and their digits
  // overflow any integer type.
  return {"abcde",
          ":",
          "    :",
          "99:99",
          "9:9:9",
          "-5:00",
          "--:--",
          "12345",
          "1e9:5",
          " .  .",
          "\x01\x02\x1b[A",
          std::string("8:\0"
                      "30",
                      5),
          "\t8:30",
          "\xB1\xDB\xFF!?",
          std::string(300, '9'),
          std::string(150, '9') + ":" + std::string(149, '9'),
          "-" + std::string(299, '9'),
          "." + std::string(299, '0')};
}

bool IsClockText(const std::string& text) {
  // Looks at the characters only, not at the form: an empty or blank text passes, and so does
  // "--:--".
  return text.find_first_not_of("0123456789:- ") == std::string::npos;
}

void ExpectCardInShape(const Sheet& sheet) {
  for (int n = TimeIn(1); n <= Holiday(kDayCount); ++n) {
    // An upper bound only, as a day's slot is normally five characters, while the totals below
    // must be exactly six so that their columns line up.
    EXPECT_LE(sheet.slots[n].size(), 6u) << n;
    EXPECT_TRUE(IsClockText(sheet.slots[n])) << n << " " << sheet.slots[n];
  }
  for (int n = kRegularTotal; n <= kHolidayTotal; ++n) {
    EXPECT_EQ(sheet.slots[n].size(), 6u) << n;
    EXPECT_TRUE(IsClockText(sheet.slots[n])) << n << " " << sheet.slots[n];
  }
  EXPECT_EQ(sheet.slots[kDayTotals].size(), 90u);
  EXPECT_TRUE(IsClockText(sheet.slots[kDayTotals])) << sheet.slots[kDayTotals];
}

TEST_F(CalculateTest, AnyTextInAnyFieldCalculatesToClockTexts) {
  for (const std::string& text : BadTexts()) {
    SCOPED_TRACE(testing::PrintToString(text));
    for (int f = TimeIn(1); f <= Holiday(kDayCount); ++f) host.WriteField(window, f, text);
    for (int d = 1; d <= kDayCount; ++d) sheet.manualRegular[d] = d % 2 == 1;
    Calculate(true);
    ExpectCardInShape(sheet);
    for (int f = TimeIn(1); f <= kDayTotals; ++f) {
      EXPECT_TRUE(IsClockText(Field(f))) << f << " " << Field(f);
    }
  }
}

// Panels of the user's own making may give the day fields any width.
TEST(CalculateWideFields, LongTextsCalculateToClockTexts) {
  host::PanelSizes panels = host::ContractPanels();
  // The panel sizes have to be changed before the host is built from them. At this width the long
  // texts fit into a field whole.
  for (int f = TimeIn(1); f <= Holiday(kDayCount); ++f) panels["worksht"][f] = {1, 300};
  host::TestHost host(0x0201, panels);
  host::HostHandle window = host.NewWindow("Input", 25, 80);
  host::HostHandle keyboard = 0;
  host.ApplyPanel(host.NewPanel(), window, "worksht", window, keyboard);
  Sheet sheet;
  for (const std::string& text : BadTexts()) {
    SCOPED_TRACE(testing::PrintToString(text));
    for (int f = TimeIn(1); f <= Holiday(kDayCount); ++f) host.WriteField(window, f, text);
    // Called without the fixture's helper, so window and keyboard are passed directly. The sheet
    // is kept from text to text, and its manual marks stay as a new Sheet has them.
    Calculate(host, {window, keyboard}, sheet, OvertimeRules{true});
    ExpectCardInShape(sheet);
  }
}

// A card saved before loads and calculates to the same slots, whether the
// worksheet shows it as refilled or as calculated; the pure step agrees.
TEST(CalculateSavedCards, TheGoldenCardSavedAndLoadedCalculatesTheSame) {
  const Sheet golden = testing_support::CalculatedCard();
  timecard_test::WorksheetPanel panel;
  // The card goes through its file bytes and back, so the comparison below also covers what saving
  // might lose. Name and department are given separately here and are not compared.
  const std::optional<cardfile::Card> card =
      cardfile::DecodeCard(cardfile::EncodeCard("Ann", "Sales", golden));
  ASSERT_TRUE(card.has_value());
  Sheet sheet = card->sheet;
  for (int n = TimeIn(1); n <= kDayTotals; ++n) {
    panel.host.ClearField(panel.window, n);
    // ShownText turns a slot into what its field displays, so the calculation starts from the
    // screen a user would see and not from the raw slots.
    panel.host.WriteField(panel.window, n, ShownText(sheet.slots[n], n));
  }
  Calculate(panel.host, panel.Worksheet(), sheet, OvertimeRules{});
  // FigureCard gets the original card and no host, so a difference in only one of the two checks
  // below tells which path went astray.
  const Sheet figured = FigureCard(golden, OvertimeRules{}).card;
  for (int n = kPeriodDate; n <= kDayTotals; ++n) {
    EXPECT_EQ(sheet.slots[n], golden.slots[n]) << n;
    EXPECT_EQ(figured.slots[n], golden.slots[n]) << n;
  }
}

}  // namespace
