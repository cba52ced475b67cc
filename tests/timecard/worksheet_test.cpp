#include "timecard/worksheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/settings_record.h"
#include "core/typed_time.h"
#include "host/text.h"
#include "timecard/worksheet_panel.h"

namespace {

using namespace timecard;
using host::ScriptedReply;

class WorksheetTest : public testing::Test, protected timecard_test::WorksheetPanel {
 protected:
  void SetUp() override {
    settings.employeeName = "  Ann Smith   ";
    settings.department = " Accounts ";
    sheet.state = kSheetReplaced;
  }

  void Visit() { WorksheetEntry(program.context, Worksheet(), settings, sheet); }
  static ScriptedReply Leave() { return ScriptedReply().State(kLeaveButton, host::kSelected); }
  static ScriptedReply Accept(int field, const std::string& typed) {
    return ScriptedReply("\r")
        .Field(field, typed)
        .Cursor(field)
        .State(kAcceptButton, host::kSelected);
  }
  int Attr(int field) const { return host.window(window).fields.at(field).attr; }

  Sheet sheet;
  config::Settings settings;
};

TEST_F(WorksheetTest, AnEmptyCardIsRefusedWithTheMessage) {
  sheet.state = kSheetEmpty;
  host.log.clear();
  Visit();
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0], (std::vector<std::string>{"Hourslate is empty", "",
                                                      "Select <L>oad or <N>ew from main menu.", "",
                                                      "Press <ESC> or click mouse"}));
  EXPECT_EQ(program.run.errorContext, "Input");
  for (int field = 1; field <= kAcceptButton; ++field) {
    EXPECT_EQ(Calls("WriteField", field) + Calls("SetFieldAttr", field), 0) << field;
  }
  EXPECT_FALSE(host.LogHas("ReadKeyboard " + std::to_string(keyboard)));
}

// The typing left with Tab is tidied as typed, and then kept.
TEST_F(WorksheetTest, RefillsOnceAfterTheCardIsReplacedThenKeepsTheTyping) {
  for (int n = kPeriodDate; n <= kDayTotals; ++n) sheet.slots[n] = n % 2 ? "00:00" : "";
  sheet.slots[kPeriodDate] = "19-Jan-90";
  sheet.slots[Regular(3)] = "09:00";
  sheet.manualRegular[3] = true;
  host.Script(ScriptedReply("x").Field(TimeIn(1), " 9:15").Cursor(TimeIn(1)));
  host.Script(Leave());
  Visit();

  EXPECT_EQ(sheet.state, 0);
  EXPECT_EQ(Field(1), "Ann Smith              ");
  EXPECT_EQ(Field(2), "Accounts             ");
  EXPECT_EQ(Field(kPeriodDate), "19-Jan-90");
  for (int n = kPeriodDate; n <= kDayTotals; ++n) {
    EXPECT_EQ(Calls("WriteField", n), n == TimeIn(1) ? 2 : 1) << n;  // refilled, then tidied
  }
  EXPECT_EQ(Field(LunchOut(2)), "     ");  // no time shows empty, as after F9
  EXPECT_EQ(Attr(Regular(3)), 4);
  EXPECT_EQ(Attr(Regular(4)), 0x0E);
  EXPECT_EQ(host.window(window).fields.at(kLeaveButton).state, host::kNotSelected);

  host.log.clear();
  host.Script(Leave());
  Visit();
  EXPECT_EQ(Field(TimeIn(1)), "09:15");
  for (int n = kPeriodDate; n <= kDayTotals; ++n) EXPECT_EQ(Calls("WriteField", n), 0) << n;
  EXPECT_EQ(Calls("WriteField", 1), 1);
  EXPECT_EQ(host.window(window).currentField, TimeIn(1));
}

TEST_F(WorksheetTest, ARefillLeavesNothingOfTheOldCardOrTheTyping) {
  for (int n = kPeriodDate; n <= kDayTotals; ++n) sheet.slots[n] = std::string(126, '7');
  sheet.manualRegular[3] = true;
  host.Script(ScriptedReply("x").Field(TimeIn(1), "12:34").Cursor(TimeIn(1)));
  host.Script(Leave());
  Visit();

  // As New leaves it: every slot but the period date empty.
  for (int n = kPeriodDate; n <= kDayTotals; ++n) sheet.slots[n].clear();
  sheet.manualRegular[3] = false;
  sheet.slots[kPeriodDate] = "19-Jan-90";
  sheet.state = kSheetReplaced;
  settings.employeeName = "Al";
  settings.department = "IT";
  host.Script(Leave());
  Visit();
  EXPECT_EQ(Field(1), "Al" + std::string(21, ' '));
  EXPECT_EQ(Field(2), "IT" + std::string(19, ' '));
  for (int n = kDayDates; n <= kDayTotals; ++n) {
    EXPECT_EQ(Field(n).find_first_not_of(' '), std::string::npos) << n << ": " << Field(n);
  }
  EXPECT_EQ(Attr(Regular(3)), 0x0E) << "computed hours shown as typed by hand";
}

// The walk goes from the last day field (130) straight back to day 1's
// arrival (formerly on to the total 131, where it stalled). Accepted text is
// read as typed: "17" is 17:00 (once tidied to blanks), midnight starts a
// lunch as 00:00 and ends a day as 24:00, and "99:99" is refused where it was once tidied to
// "99:39": it stays as typed with the cursor in it.
TEST_F(WorksheetTest, AnAcceptedFieldIsTidiedAndTheCursorMovesOn) {
  struct Case {
    int field;
    const char* typed;
    const char* shown;
    int next;
  };
  for (const Case& c :
       {Case{5, " 8:30", "08:30", 6}, Case{6, " 0:00", "00:00", 7}, Case{8, "   17", "17:00", 9},
        Case{8, " 0:00", "24:00", 9}, Case{17, "99:99", "99:99", 17},
        Case{130, " 4:00", "04:00", 5}, Case{138, "", "     ", 5}}) {
    host.Script(Accept(c.field, c.typed));
    host.Script(Leave());
    Visit();
    EXPECT_EQ(Field(c.field).substr(0, 5), c.shown) << c.field;
    EXPECT_EQ(host.window(window).currentField, c.next) << c.field;
    EXPECT_EQ(host.window(window).fields.at(kAcceptButton).state, host::kNotSelected);
  }
}

// Should an accept come with the cursor on a total, it is still taken: the
// accept button never stays selected for the next change.
TEST_F(WorksheetTest, AnAcceptOnATotalGoesToTheFirstDayAndResetsTheButton) {
  sheet.state = 0;  // shown before: no refill writes the totals
  for (int total = kRegularTotal; total <= kDayTotals; ++total) {
    host.Script(ScriptedReply("\r").Cursor(total).State(kAcceptButton, host::kSelected));
    host.Script(ScriptedReply("x").Field(TimeIn(2), " 9:15").Cursor(TimeIn(2)));
    host.Script(Leave());
    Visit();
    EXPECT_EQ(host.window(window).currentField, TimeIn(2)) << total;
    EXPECT_EQ(host.window(window).fields.at(kAcceptButton).state, host::kNotSelected) << total;
    EXPECT_EQ(Field(TimeIn(2)), "09:15") << "a later change left with Tab is tidied too";
    EXPECT_EQ(Calls("WriteField", total), 0) << total;
  }
}

// Once left as typed (" 8:30" stayed " 8:30"); now a changed field left
// with Tab, an arrow or a click is read as typed and tidied, as Enter does.
TEST_F(WorksheetTest, AFieldLeftWithoutEnterIsTidiedAsTyped) {
  host.Script(ScriptedReply("x").Field(TimeIn(2), " 8:30").Cursor(TimeIn(2)));
  host.Script(Leave());
  host.ScriptPopup(27);  // leave the typing uncounted
  Visit();
  EXPECT_EQ(Field(TimeIn(2)), "08:30");
  EXPECT_EQ(host.window(window).currentField, TimeIn(2));
}

TEST_F(WorksheetTest, HandTypedRegularHoursAreKeptUntilCleared) {
  settings.flags = config::kDailyOvertime;
  for (int column = 0; column < 4; ++column) sheet.slots[TimeIn(3) + column] = "";
  sheet.slots[TimeIn(3)] = "08:00";
  sheet.slots[TimeOut(3)] = "19:00";
  host.Script(ScriptedReply("x").Field(Regular(3), " 9:30").Cursor(Regular(3)));
  host.Script(ScriptedReply().State(kCalculateButton, host::kSelected));
  host.Script(Leave());
  Visit();
  EXPECT_TRUE(sheet.manualRegular[3]);
  EXPECT_EQ(Attr(Regular(3)), 4);
  EXPECT_EQ(sheet.slots[Regular(3)], "09:30");
  EXPECT_EQ(sheet.slots[Overtime(3)], "00:00");

  host.Script(ScriptedReply("x").Field(Regular(3), "").Cursor(Regular(3)));
  host.Script(ScriptedReply().State(kCalculateButton, host::kSelected));
  host.Script(Leave());
  Visit();
  EXPECT_FALSE(sheet.manualRegular[3]);
  EXPECT_EQ(Attr(Regular(3)), 0x0E);
  EXPECT_EQ(sheet.slots[Regular(3)], "08:00");
  EXPECT_EQ(sheet.slots[Overtime(3)], "03:00");
}

// The user changes a calculated day's leaving time and walks on with Enter,
// across the regular hours, as the terminal host reports it: the change, then
// each accept.
TEST_F(WorksheetTest, EnterWalkingPastCalculatedRegularHoursLeavesThemComputed) {
  host.Script(ScriptedReply().State(kCalculateButton, host::kSelected));
  host.Script(ScriptedReply("18:00").Field(TimeOut(2), "18:00").Cursor(TimeOut(2)));
  host.Script(ScriptedReply().State(kAcceptButton, host::kSelected));
  host.Script(ScriptedReply().State(kAcceptButton, host::kSelected));
  host.Script(ScriptedReply().State(kCalculateButton, host::kSelected));
  host.Script(Leave());
  sheet.slots[TimeIn(2)] = "08:00";
  sheet.slots[TimeOut(2)] = "17:00";
  Visit();
  EXPECT_FALSE(sheet.manualRegular[2]);
  EXPECT_EQ(Attr(Regular(2)), 0x0E);
  EXPECT_EQ(sheet.slots[Regular(2)], "10:00");
}

TEST_F(WorksheetTest, AcceptedRegularHoursAreMarkedTidiedAndLeft) {
  host.Script(ScriptedReply(" 7:30").Field(Regular(2), " 7:30").Cursor(Regular(2)));
  host.Script(ScriptedReply().State(kAcceptButton, host::kSelected));
  host.Script(ScriptedReply("x").Field(TimeIn(3), " 9:00").Cursor(TimeIn(3)));
  host.Script(Leave());
  Visit();
  EXPECT_TRUE(sheet.manualRegular[2]);
  EXPECT_EQ(Field(Regular(2)), "07:30");
  EXPECT_EQ(host.window(window).fields.at(kAcceptButton).state, host::kNotSelected);
  EXPECT_EQ(Field(TimeIn(3)), "09:00") << "the later field was left, and tidied as typed";
  EXPECT_EQ(host.window(window).currentField, TimeIn(3));
}

TEST_F(WorksheetTest, AcceptingOnAButtonLeavesItsText) {
  host.Script(ScriptedReply("\r")
                  .Field(kCalculateButton, "Calculate")
                  .Cursor(kCalculateButton)
                  .State(kAcceptButton, host::kSelected));
  host.Script(Leave());
  Visit();
  EXPECT_EQ(Field(kCalculateButton).substr(0, 9), "Calculate");
  EXPECT_EQ(host.window(window).currentField, kLeaveButton);
}

TEST_F(WorksheetTest, CalculatesOnTheButtonAndLeavingNeverCalculates) {
  host.Script(ScriptedReply("x").Field(TimeIn(2), "08:00").Field(TimeOut(2), "16:00"));
  host.Script(ScriptedReply().State(kCalculateButton, host::kSelected));
  host.Script(ScriptedReply("x").Field(TimeOut(2), "17:00"));
  host.Script(Leave());
  Visit();
  EXPECT_EQ(host.LogCount("NewWindow Calculating 2 17"), 1);
  EXPECT_EQ(sheet.slots[Regular(2)], "08:00");
  EXPECT_EQ(sheet.slots[kRegularTotal], " 08:00");
  EXPECT_EQ(Field(TimeOut(2)), "17:00");
  EXPECT_EQ(sheet.slots[TimeOut(2)], "16:00");
  EXPECT_EQ(host.ScriptLeft(), 0u);
}

// Once any accepted text was tidied into some clock text ("99:99" to
// "99:39"); now a text that is no time is refused, never guessed: it stays
// as typed with the cursor in it, and the key that left it is dropped.
TEST_F(WorksheetTest, AnAcceptedTextThatIsNoTimeIsRefusedAndKeptAsTyped) {
  for (const std::string& text :
       {std::string("abcde"), std::string(":"), std::string("99:99"), std::string(300, '7'),
        std::string("\x01\x1b[2J"), std::string("-5:00"), std::string("\xFF\xFE")}) {
    host.popups.clear();
    host.Script(Accept(LunchOut(4), text));
    host.Script(Leave());
    host.ScriptPopup(27);  // the refusal
    host.ScriptPopup(27);  // leave the typing uncounted
    Visit();
    const std::string shown = Field(LunchOut(4));
    EXPECT_EQ(host::TrimTrailingBlanks(shown), text.substr(0, 5)) << testing::PrintToString(text);
    EXPECT_EQ(host.window(window).currentField, LunchOut(4));
    ASSERT_EQ(host.popups.size(), 2u) << testing::PrintToString(text);
    const std::string refusal = core::ReadTypedTime(shown, core::TimeColumn::kClockStart).refusal;
    EXPECT_EQ(host.popups[0],
              (std::vector<std::string>{refusal, "", " Press <ESC> or click to continue."}));
    EXPECT_TRUE(host.LogHas("ClearObject " + std::to_string(keyboard)));
    EXPECT_EQ(sheet.slots[LunchOut(4)], "") << "nothing refused reaches the card";
  }
}

}  // namespace

namespace {

using namespace timecard;
using host::ScriptedReply;

// One day typed the way people write times, and what the card then holds.
struct TypedTime {
  int column;  // 0 to 8, from In to Holiday
  const char* typed;
  const char* slot;
};
const TypedTime kTypedDay[] = {
    {0, "830", "08:30"},  {1, "12", "12:00"},  {2, "1pm", "13:00"},
    {3, "0:00", "24:00"}, {6, "7,5", "07:30"}, {7, " 1.25", "01:15"},
};

class TypedTimeFlow : public WorksheetTest {
 protected:
  void TypeDay(int d, const std::function<void(int, const std::string&)>& type) {
    for (const TypedTime& t : kTypedDay) type(TimeIn(d) + t.column, t.typed);
  }
  static ScriptedReply Change(int field, const std::string& typed) {
    return ScriptedReply(typed).Field(field, typed).Cursor(field);
  }
  static ScriptedReply Calculate() {
    return ScriptedReply().State(kCalculateButton, host::kSelected);
  }
  const std::vector<std::string> kGoOn{"", " Press <ESC> or click to continue."};
};

// Enter, a field left with Tab, and F9 reading a field whose change was never
// reported give one reading.
TEST_F(TypedTimeFlow, EnterTabAndCalculateReadTypedTimesAlike) {
  const std::function<void(int, const std::string&)> paths[] = {
      [&](int field, const std::string& typed) {
        host.Script(Change(field, typed));
        host.Script(ScriptedReply().State(kAcceptButton, host::kSelected).Cursor(field));
      },
      [&](int field, const std::string& typed) { host.Script(Change(field, typed)); },
      [&](int field, const std::string& typed) {
        host.Script(ScriptedReply().Field(field, typed));
      },
  };
  for (const auto& type : paths) {
    sheet = Sheet();
    sheet.state = kSheetReplaced;
    TypeDay(2, type);
    host.Script(Calculate());
    host.Script(Leave());
    Visit();
    EXPECT_EQ(host.popups.size(), 0u);
    for (const TypedTime& t : kTypedDay) {
      EXPECT_EQ(sheet.slots[TimeIn(2) + t.column], t.slot) << t.typed;
      EXPECT_EQ(Field(TimeIn(2) + t.column), t.slot) << t.typed;
    }
    // 08:30 to midnight less an hour's lunch, then the vacation and sick hours.
    EXPECT_EQ(sheet.slots[Regular(2)], "14:30");
    EXPECT_EQ(sheet.slots[kDayTotals].substr(kDayTotalWidth, kDayTotalWidth), " 23:15");
  }
}

TEST_F(TypedTimeFlow, CalculateDoesNotRunWhileAFieldHoldsARefusedText) {
  sheet.slots[TimeIn(2)] = "08:00";
  host.Script(Change(TimeIn(2), "12:75"));
  host.Script(Calculate().Cursor(TimeOut(2)));
  host.Script(Leave());
  host.ScriptPopup(27);  // the refusal
  host.ScriptPopup(27);  // F9's refusal
  host.ScriptPopup(27);  // leave the typing uncounted
  Visit();
  const std::string refusal = core::ReadTypedTime("12:75", core::TimeColumn::kClockStart).refusal;
  ASSERT_EQ(host.popups.size(), 3u);
  EXPECT_EQ(host.popups[0], (std::vector<std::string>{refusal, kGoOn[0], kGoOn[1]}));
  EXPECT_EQ(host.popups[1],
            (std::vector<std::string>{" The card is not calculated: mend this time first.", "",
                                      refusal, kGoOn[0], kGoOn[1]}));
  EXPECT_FALSE(host.LogHas("NewWindow Calculating 2 17"));
  EXPECT_EQ(host.window(window).currentField, TimeIn(2)) << "F9 puts the cursor on the text";
  EXPECT_EQ(host.window(window).fields.at(kCalculateButton).state, host::kNotSelected);
  EXPECT_EQ(Field(TimeIn(2)), "12:75");
  EXPECT_TRUE(HoldsUncountedTyping(host, window, settings, sheet))
      << "a refused text is uncounted typing";
  EXPECT_EQ(ShownCard(host, window, sheet).slots[TimeIn(2)], "08:00") << "the slot's old time";

  host.Script(Change(TimeIn(2), "12:45"));
  host.Script(Calculate());
  host.Script(Leave());
  Visit();
  EXPECT_EQ(host.LogCount("NewWindow Calculating 2 17"), 1) << "once the time is mended";
  EXPECT_EQ(sheet.slots[TimeIn(2)], "12:45");
  EXPECT_FALSE(HoldsUncountedTyping(host, window, settings, sheet));
}

// Enter to the question on leaving asks for a calculation, and that is
// refused too: the worksheet stays until the time is mended or left uncounted.
TEST_F(TypedTimeFlow, LeavingWithARefusedTextAsksAndCannotCalculateIt) {
  host.Script(Change(Vacation(3), "25"));
  host.Script(Leave());
  host.Script(Leave());
  host.ScriptPopup(27);  // the refusal
  host.ScriptPopup(13);  // calculate it
  host.ScriptPopup(27);  // F9's refusal
  host.ScriptPopup(27);  // leave the typing uncounted
  Visit();
  EXPECT_EQ(host.ScriptLeft(), 0u);
  ASSERT_EQ(host.popups.size(), 4u);
  EXPECT_EQ(host.popups[1][0], " The worksheet holds typing that is");
  EXPECT_EQ(host.popups[2][0], " The card is not calculated: mend this time first.");
  EXPECT_EQ(host.popups[3][0], " The worksheet holds typing that is");
  EXPECT_FALSE(host.LogHas("NewWindow Calculating 2 17"));
  EXPECT_EQ(host::TrimBlanks(Field(Vacation(3))), "25") << "kept as typed";
  EXPECT_EQ(sheet.slots[Vacation(3)], "");
}

// 5:00 typed for 5 pm counts past midnight: 21 hours, shown in the warning
// colour on the field that holds them, until the time is mended.
TEST_F(TypedTimeFlow, ADayWorkedAboveSixteenHoursIsMarked) {
  struct Case {
    bool dailyOvertime;
    int marked;
    int plain;
    int plainAttr;
  };
  for (const Case& c :
       {Case{false, Regular(4), Overtime(4), 0x0F}, Case{true, Overtime(4), Regular(4), 0x0E}}) {
    settings.flags = c.dailyOvertime ? config::kDailyOvertime : 0;
    sheet = Sheet();
    sheet.state = kSheetReplaced;
    sheet.slots[TimeIn(4)] = "08:00";
    host.Script(Change(TimeOut(4), "5:00"));
    host.Script(Calculate());
    host.Script(Leave());
    Visit();
    EXPECT_EQ(sheet.slots[kDayTotals].substr(3 * kDayTotalWidth, kDayTotalWidth), " 21:00");
    EXPECT_EQ(Attr(c.marked), 4) << c.dailyOvertime;
    EXPECT_EQ(Attr(c.plain), c.plainAttr) << c.dailyOvertime;
    EXPECT_EQ(Attr(Regular(5)), 0x0E);

    host.Script(Change(TimeOut(4), "5pm"));
    host.Script(Calculate());
    host.Script(Leave());
    Visit();
    EXPECT_EQ(Attr(Regular(4)), 0x0E) << c.dailyOvertime;
    EXPECT_EQ(Attr(Overtime(4)), 0x0F) << c.dailyOvertime;
  }
}

// A card New or Load brings in is marked as soon as the worksheet shows it;
// regular hours typed by hand count instead of the clock times and keep
// their own colour.
TEST_F(TypedTimeFlow, ARefilledCardShowsItsOverlongDays) {
  sheet.slots[TimeIn(2)] = "08:00";
  sheet.slots[TimeOut(2)] = "07:00";
  sheet.slots[TimeIn(3)] = "08:00";
  sheet.slots[TimeOut(3)] = "07:00";
  sheet.slots[Regular(3)] = "08:00";
  sheet.manualRegular[3] = true;
  sheet.slots[TimeIn(4)] = "08:00";
  sheet.slots[TimeOut(4)] = "24:00";  // sixteen hours: a long day, not a mistake
  host.Script(Leave());
  Visit();
  EXPECT_EQ(Attr(Regular(2)), 4);
  EXPECT_EQ(Attr(Regular(3)), 4);
  EXPECT_EQ(Attr(Overtime(3)), 0x0F);
  EXPECT_EQ(Attr(Regular(4)), 0x0E);
  EXPECT_EQ(sheet.slots[Regular(2)], "") << "showing the card calculates nothing into it";
}

// F9 refuses a day above 24 hours in all, names it, and puts the cursor on
// its last hours field that holds hours; nothing is calculated.
TEST_F(TypedTimeFlow, ADayAboveTwentyFourHoursIsRefused) {
  sheet.slots[kDayDates] = std::string(9 * 4, ' ') + "15-Dec-26";
  sheet.slots[TimeIn(5)] = "08:00";
  sheet.slots[TimeOut(5)] = "16:00";
  sheet.slots[Vacation(5)] = "08:00";
  host.Script(Change(Sick(5), "8:01"));
  host.Script(Calculate().Cursor(TimeIn(1)));
  host.Script(Leave());
  host.ScriptPopup(27);  // the refusal
  host.ScriptPopup(27);  // leave the typing uncounted
  Visit();
  ASSERT_EQ(host.popups.size(), 2u);
  EXPECT_EQ(host.popups[0],
            (std::vector<std::string>{" The card is not calculated: mend this day first.", "",
                                      " Thursday 15-Dec-26 comes to more than 24 hours.", kGoOn[0],
                                      kGoOn[1]}));
  EXPECT_FALSE(host.LogHas("NewWindow Calculating 2 17"));
  EXPECT_EQ(host.window(window).currentField, Sick(5));
  EXPECT_EQ(sheet.slots[Sick(5)], "") << "nothing reached the card";

  host.Script(Change(Sick(5), "8:00"));
  host.Script(Calculate());
  host.Script(Leave());
  Visit();
  EXPECT_EQ(sheet.slots[kDayTotals].substr(4 * kDayTotalWidth, kDayTotalWidth), " 24:00");
}

// Impossible lunches and a leaving time without an arrival are calculated,
// marked, and the first such day is named.
TEST_F(TypedTimeFlow, ADayWhoseClockTimesCannotBeRightIsCalculatedMarkedAndNamed) {
  sheet.slots[kDayDates] = std::string(9 * 2, ' ') + "14-Dec-26";
  sheet.slots[TimeIn(3)] = "08:00";
  sheet.slots[LunchOut(3)] = "12:00";
  sheet.slots[LunchIn(3)] = "13:00";
  host.Script(Change(TimeOut(3), "12:00"));
  host.Script(Change(TimeOut(4), "13:00"));
  host.Script(Calculate());
  host.Script(Leave());
  host.ScriptPopup(27);
  Visit();
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0],
            (std::vector<std::string>{
                " Calculated. Look at Tuesday 14-Dec-26:", "",
                " its lunch times are incomplete or out of order; it counts as typed.", kGoOn[0],
                kGoOn[1]}));
  EXPECT_EQ(sheet.slots[Regular(3)], "04:00") << "a lunch after the shift deducts nothing";
  EXPECT_EQ(Attr(Regular(3)), 4);
  EXPECT_EQ(sheet.slots[Regular(4)], "00:00") << "no arrival counts nothing";
  EXPECT_EQ(Attr(Regular(4)), 4);
  EXPECT_EQ(Attr(Regular(5)), 0x0E);
}

// A day above 16 hours worked is named as the red colour marks it: in
// regular or, with daily overtime, in overtime; a day typed by hand is not.
TEST_F(TypedTimeFlow, ADayAboveSixteenHoursIsNamedAsItIsMarked) {
  struct Case {
    const char* what;
    std::int16_t flags;
    const char* regular;  // typed by hand when not empty
    bool named;
  };
  const Case cases[] = {
      {"computed", 0, "", true},
      {"with daily overtime", config::kDailyOvertime, "", true},
      {"typed by hand", 0, "8:00", false},
  };
  for (const Case& c : cases) {
    sheet = Sheet();
    sheet.state = kSheetReplaced;
    sheet.slots[kDayDates] = std::string(9, ' ') + "14-Dec-26";
    sheet.slots[TimeIn(2)] = "08:00";
    settings.flags = c.flags;
    host.popups.clear();
    host.Script(Change(TimeOut(2), "5"));  // 5 pm meant: 08:00 to 05:00 counts 21:00
    if (*c.regular != '\0') host.Script(Change(Regular(2), c.regular));
    host.Script(Calculate());
    host.Script(Leave());
    if (c.named) host.ScriptPopup(27);
    Visit();
    if (!c.named) {
      EXPECT_TRUE(host.popups.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(host.popups.size(), 1u) << c.what;
    EXPECT_EQ(host.popups[0], (std::vector<std::string>{
                                  " Calculated. Look at Monday 14-Dec-26:", "",
                                  " it counts 21:00 worked, more than 16 hours: 5 typed for 5 pm?",
                                  kGoOn[0], kGoOn[1]}))
        << c.what;
    EXPECT_EQ(sheet.slots[kDayTotals].substr(kDayTotalWidth, kDayTotalWidth), " 21:00") << c.what;
    EXPECT_EQ(Attr(c.flags != 0 ? Overtime(2) : Regular(2)), 4) << c.what;
  }
}

// Overtime typed on a day whose regular hours are typed too is kept and
// counted; on a computed day the typing is refused and says what to do.
TEST_F(TypedTimeFlow, TypedOvertimeCountsOnlyBesideTypedRegularHours) {
  settings.flags = config::kDailyOvertime;
  sheet.slots[TimeIn(3)] = "08:00";
  sheet.slots[TimeOut(3)] = "18:00";
  host.Script(Change(Overtime(3), "1:30"));
  host.Script(Leave());
  host.ScriptPopup(27);  // the refusal
  host.ScriptPopup(27);  // leave the typing uncounted
  Visit();
  ASSERT_EQ(host.popups.size(), 2u);
  EXPECT_EQ(host.popups[0][0],
            "Overtime comes from the clock times here: type those, or Regular hours first");
  EXPECT_EQ(host::TrimBlanks(Field(Overtime(3))), "1:30") << "kept as typed until mended";
  EXPECT_EQ(host.window(window).currentField, Overtime(3));

  host.Script(Change(Regular(3), "8:00"));
  host.Script(Change(Overtime(3), "1:30"));
  host.Script(Calculate());
  host.Script(Leave());
  Visit();
  EXPECT_EQ(sheet.slots[Regular(3)], "08:00");
  EXPECT_EQ(sheet.slots[Overtime(3)], "01:30");
  EXPECT_EQ(sheet.slots[kOvertimeTotal], " 01:30");
  EXPECT_EQ(sheet.slots[kDayTotals].substr(2 * kDayTotalWidth, kDayTotalWidth), " 09:30");
}

// Overtime a calculation gave does not stay as typed overtime once the day's
// regular hours are typed by hand.
TEST_F(TypedTimeFlow, CalculatedOvertimeGoesWhenRegularHoursAreTyped) {
  settings.flags = config::kDailyOvertime;
  sheet.slots[TimeIn(3)] = "08:00";
  sheet.slots[TimeOut(3)] = "19:00";
  host.Script(Calculate());
  host.Script(Change(Regular(3), "11:00"));
  host.Script(Calculate());
  host.Script(Leave());
  Visit();
  EXPECT_EQ(sheet.slots[Regular(3)], "11:00");
  EXPECT_EQ(sheet.slots[Overtime(3)], "00:00");
  EXPECT_EQ(sheet.slots[kDayTotals].substr(2 * kDayTotalWidth, kDayTotalWidth), " 11:00");
}

// Emptying a calculated overtime field types no hours: nothing is refused,
// and the calculation gives the field its overtime again.
TEST_F(TypedTimeFlow, EmptiedCalculatedOvertimeIsCalculatedAgain) {
  settings.flags = config::kDailyOvertime;
  sheet.slots[TimeIn(3)] = "08:00";
  sheet.slots[TimeOut(3)] = "18:00";
  host.Script(Calculate());
  host.Script(Change(Overtime(3), ""));
  host.Script(Calculate());
  host.Script(Leave());
  Visit();
  EXPECT_TRUE(host.popups.empty());
  EXPECT_EQ(sheet.slots[Overtime(3)], "02:00");
  EXPECT_EQ(host::TrimBlanks(Field(Overtime(3))), "02:00");
}

// A day whose regular hours were typed, handed back to the calculation by
// emptying them, says so at once and drops its typed overtime: the next F9
// gives the clock times' figures and overwrites nothing typed without a word.
TEST_F(TypedTimeFlow, ADayHandedBackToTheCalculationSaysItsTypedOvertimeIsDropped) {
  settings.flags = config::kDailyOvertime;
  sheet.slots[kDayDates] = std::string(9 * 2, ' ') + "14-Dec-26";
  sheet.slots[TimeIn(3)] = "08:00";
  sheet.slots[TimeOut(3)] = "17:00";
  sheet.slots[Regular(3)] = "05:00";
  sheet.slots[Overtime(3)] = "02:00";
  sheet.manualRegular[3] = true;
  host.Script(Change(Regular(3), ""));
  host.Script(Leave());
  host.ScriptPopup(27);  // the hand-back
  host.ScriptPopup(27);  // leave the typing uncounted
  Visit();
  ASSERT_EQ(host.popups.size(), 2u);
  EXPECT_EQ(host.popups[0],
            (std::vector<std::string>{" Tuesday 14-Dec-26 is calculated again:", "",
                                      " its regular hours and overtime come from its clock",
                                      " times, so the overtime typed for it (02:00) is dropped.",
                                      kGoOn[0], kGoOn[1]}));
  EXPECT_EQ(host::TrimBlanks(Field(Overtime(3))), "") << "cleared at once";
  EXPECT_FALSE(sheet.manualRegular[3]);

  host.Script(Calculate());
  host.Script(Leave());
  Visit();
  EXPECT_EQ(host.popups.size(), 2u) << "F9 says nothing more";
  EXPECT_EQ(sheet.slots[Regular(3)], "08:00");
  EXPECT_EQ(sheet.slots[Overtime(3)], "01:00");

  // A typed day without overtime is handed back without a word.
  sheet.slots[Regular(4)] = "05:00";
  sheet.manualRegular[4] = true;
  host.Script(Change(Regular(4), ""));
  host.Script(Calculate());
  host.Script(Leave());
  Visit();
  EXPECT_EQ(host.popups.size(), 2u);
  EXPECT_FALSE(sheet.manualRegular[4]);
}

// A loaded card shows its zero slots empty; midnight typed over one is a
// time; a short line of a hand-edited file reads trimmed; and nothing of a
// card just loaded counts as uncounted typing.
TEST_F(TypedTimeFlow, ALoadedCardShowsZeroEmptyAndReadsAsStored) {
  for (int n = TimeIn(1); n <= Holiday(kDayCount); ++n) sheet.slots[n] = "00:00";
  sheet.slots[TimeIn(2)] = "8:30";
  sheet.slots[TimeOut(2)] = "17:00";
  sheet.slots[TimeIn(3)] = "0:00";
  sheet.slots[TimeOut(3)] = "08:00";
  host.Script(Leave());
  Visit();
  EXPECT_EQ(Field(LunchOut(2)), "     ");
  EXPECT_EQ(Field(TimeIn(3)), "00:00");
  EXPECT_FALSE(HoldsUncountedTyping(host, window, settings, sheet));
  EXPECT_EQ(ShownCard(host, window, sheet).slots[TimeIn(2)], "08:30");

  host.Script(Change(TimeIn(4), "00:00"));
  host.Script(Change(TimeOut(4), "6:00"));
  host.Script(Calculate());
  host.Script(Leave());
  Visit();
  EXPECT_EQ(sheet.slots[TimeIn(4)], "0:00");
  EXPECT_EQ(Field(TimeIn(4)), "00:00");
  EXPECT_EQ(sheet.slots[Regular(2)], "08:30");
  EXPECT_EQ(sheet.slots[Regular(3)], "08:00");
  EXPECT_EQ(sheet.slots[Regular(4)], "06:00");
}

// With the weekly option the week's hours above 40 are overtime, from its
// Saturday back; regular hours typed by hand count toward the 40 and stay.
TEST_F(TypedTimeFlow, WeeklyOvertimeComesFromTheWeeksLatestCalculatedDays) {
  settings.flags = config::kWeeklyOvertime;
  for (int d = 2; d <= 7; ++d) {
    sheet.slots[TimeIn(d)] = "08:00";
    sheet.slots[TimeOut(d)] = d == 7 ? "12:00" : "16:00";
  }
  host.Script(Calculate());
  host.Script(Leave());
  Visit();
  EXPECT_EQ(Field(Regular(6)), "08:00");
  EXPECT_EQ(Field(Regular(7)), "     ");
  EXPECT_EQ(Field(Overtime(7)), "04:00");
  EXPECT_EQ(Field(kRegularTotal), " 40:00");
  EXPECT_EQ(Field(kOvertimeTotal), " 04:00");
  EXPECT_EQ(sheet.slots[Overtime(7)], "04:00");
  EXPECT_EQ(sheet.slots[kDayTotals].substr(6 * kDayTotalWidth, kDayTotalWidth), " 04:00");

  host.Script(Change(Regular(2), "12:00"));
  host.Script(Calculate());
  host.Script(Leave());
  Visit();
  EXPECT_EQ(Field(Regular(2)), "12:00");
  EXPECT_EQ(Attr(Regular(2)), 4);
  EXPECT_EQ(Field(Regular(6)), "04:00");
  EXPECT_EQ(Field(Overtime(6)), "04:00");
  EXPECT_EQ(Field(Overtime(7)), "04:00");
  EXPECT_EQ(Field(kRegularTotal), " 40:00");
  EXPECT_EQ(Field(kOvertimeTotal), " 08:00");
}

// A hand-edited line with blanks around it is longer than its field; it
// still shows and reads as the time it holds, and counts as the card's own.
TEST_F(TypedTimeFlow, ALoadedLineWithBlanksAroundItReadsAsItsTime) {
  sheet.slots[TimeIn(2)] = "   8:30";
  sheet.slots[TimeOut(2)] = "  17:00 ";
  host.Script(Leave());
  Visit();
  EXPECT_EQ(host::TrimBlanks(Field(TimeIn(2))), "8:30");
  EXPECT_FALSE(HoldsUncountedTyping(host, window, settings, sheet));
  EXPECT_EQ(ShownCard(host, window, sheet).slots[TimeIn(2)], "08:30");
  EXPECT_EQ(ShownCard(host, window, sheet).slots[TimeOut(2)], "17:00");
}

// Marking a day's regular hours as typed by hand, or handing them back,
// changes the card even before any calculation.
TEST_F(WorksheetTest, ChangingAHandTypedRegularMarkChangesTheCard) {
  for (const bool typed : {true, false}) {
    sheet.manualRegular[3] = !typed;
    sheet.slots[Regular(3)] = typed ? "" : "08:00";
    sheet.state = kSheetReplaced;
    host.Script(ScriptedReply("x").Field(Regular(3), typed ? " 7:00" : "").Cursor(Regular(3)));
    host.Script(Leave());
    host.ScriptPopup(27);  // leave the typing uncounted
    Visit();
    EXPECT_EQ(sheet.manualRegular[3], typed);
    EXPECT_TRUE(sheet.Is(kSheetChanged)) << typed;
  }
}

}  // namespace
