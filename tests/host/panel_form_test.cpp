/*
 * Keys and clicks go into a Form built from one of the built-in panels, and the tests read back
 * the Outcome: a reply for the program, a refusal, or a notice. A changed field is handed over as
 * a reply before anything else happens, and the move or button press that caused it waits until
 * Resume. SetCurrent enters a field afresh, so the next character replaces its text, and it also
 * drops a waiting move. Field numbers, sizes and click positions come from the panel definitions,
 * so a change to a panel can break these tests.
 */
#include "host/panels/panel_form.h"

#include <gtest/gtest.h>

#include <string>

#include "host/host.h"
#include "host/panels/builtin_panel_library.h"

namespace {

using host::panels::Form;
using host::panels::Key;
using host::panels::Outcome;
using Kind = host::panels::Key::Kind;

// The library is built on the first call and lives until the program ends, so the panel references
// that tests keep stay valid.
const host::panels::PanelLibrary& Library() {
  static const host::panels::PanelLibrary library = host::BuiltinPanelLibrary();
  return library;
}

Key K(Kind kind, int value = 0) { return Key{kind, value}; }

// Types `text`; each key must be taken without a reply.
void Type(Form& form, const std::string& text) {
  // A failed ASSERT leaves only this helper, and the calling test runs on. The cast keeps
  // characters above 7Fh from turning negative where char is signed.
  for (char c : text) {
    Outcome outcome = form.Handle(Key::Character(static_cast<unsigned char>(c)));
    ASSERT_FALSE(outcome.reply) << c;
    ASSERT_FALSE(outcome.refused) << c;
  }
}

// The text must not be longer than the size: the subtraction is unsigned and would wrap to a huge
// count.
std::string Padded(const std::string& text, std::size_t size) {
  return text + std::string(size - text.size(), ' ');
}

TEST(PanelInput, TypingReplacesAFieldJustEnteredThenEditsIt) {
  Form form(Library().at("Filename"));
  form.Write(1, "OLD.SAV");
  form.SetCurrent(1);
  Type(form, "NEW");
  EXPECT_EQ(form.Read(1), Padded("NEW", 64));
  // Once typing has begun the field is no longer fresh, so Backspace takes off just the last
  // character, NEW to NE.
  EXPECT_FALSE(form.Handle(K(Kind::kBackspace)).reply);
  EXPECT_EQ(form.Read(1), Padded("NE", 64));
  EXPECT_FALSE(form.Handle(K(Kind::kEmptyField)).reply);
  EXPECT_EQ(form.Read(1), Padded("", 64));
  Type(form, "WEEK1");
  EXPECT_EQ(form.Handle(K(Kind::kEnter)).reply, Padded("WEEK1", 64));
  // The answered field is entered afresh: typing replaces it again.
  Type(form, "X");
  EXPECT_EQ(form.Read(1), Padded("X", 64));
}

TEST(PanelInput, BackspaceFirstEditsTheTextThere) {
  Form form(Library().at("Filename"));
  form.Write(1, "OLD");
  form.SetCurrent(1);
  // Backspace as the first key keeps the old text and ends the fresh state: OLD becomes OL, and D2
  // is then added to give OLD2.
  form.Handle(K(Kind::kBackspace));
  Type(form, "D2");
  EXPECT_EQ(form.Read(1), Padded("OLD2", 64));
}

TEST(PanelInput, AFullFieldAndAFieldWithoutTextRefuseTyping) {
  Form form(Library().at("worksht"));
  form.SetCurrent(5);
  Type(form, "12:30");
  // A full time field says what to type instead, and keeps its text.
  const Outcome full = form.Handle(Key::Character('a'));
  EXPECT_TRUE(full.refused);
  EXPECT_EQ(full.notice, "A time here holds 5 characters: type 1030p or 22:30");
  EXPECT_EQ(form.Read(5), "12:30");
  // This field takes no typing at all, so the refusal comes without a notice about its size.
  form.SetCurrent(131);
  const Outcome output = form.Handle(Key::Character('1'));
  EXPECT_TRUE(output.refused);
  EXPECT_EQ(output.notice, "");
  Form config(Library().at("config"));
  config.SetCurrent(1);
  // Exactly 23 characters are still taken; the 24th brings the notice.
  Type(config, std::string(23, 'W'));
  EXPECT_EQ(config.Handle(Key::Character('X')).notice, "This field holds 23 characters");
}

TEST(PanelInput, AKeyTakingATimeCutShortIsRefusedOnceWithTheTimeKept) {
  const std::string kept =
      " 10:30 was kept: the field holds 5 characters. Again keeps 10:30; type 1030p for 22:30";
  struct Case {
    const char* how;
    Key take;
    bool replies;  // the second press gives the reply that takes the field
  };
  const Case cases[] = {
      {"Enter", K(Kind::kEnter), true},    {"Tab", K(Kind::kTab), true},
      {"Down", K(Kind::kDown), true},      {"a click", Key::Click(7, 64), true},
      {"F9", K(Kind::kFunction, 9), true}, {"Escape", K(Kind::kEscape), true},
      {"F5", K(Kind::kFunction, 5), true},
  };
  // The refused p and m mark the time as cut short. The first key that would take the field is
  // then refused with the notice and the cursor stays; the same key pressed again accepts 10:30
  // and gives the reply.
  for (const Case& c : cases) {
    Form form(Library().at("worksht"));
    form.SetCurrent(8);  // Sunday's leaving time
    Type(form, "10:30");
    // Two characters are turned away here, yet the question below is asked once, not once for
    // each.
    EXPECT_TRUE(form.Handle(Key::Character('p')).refused) << c.how;
    EXPECT_TRUE(form.Handle(Key::Character('m')).refused) << c.how;
    const Outcome first = form.Handle(c.take);
    EXPECT_TRUE(first.refused) << c.how;
    EXPECT_FALSE(first.reply) << c.how;
    EXPECT_EQ(first.notice, kept) << c.how;
    EXPECT_EQ(form.current(), 8) << c.how;
    const Outcome second = form.Handle(c.take);
    EXPECT_FALSE(second.refused) << c.how;
    EXPECT_EQ(second.reply.has_value(), c.replies) << c.how;
    EXPECT_EQ(form.Read(8), "10:30") << c.how;
  }
  // Another key after the notice asks again; an edit, such as Backspace,
  // ends the question, and a text that fits is taken at once.
  Form form(Library().at("worksht"));
  form.SetCurrent(8);
  Type(form, "10:30");
  form.Handle(Key::Character('p'));
  // The question belongs to the key that raised it: Enter asks, Tab is a different key and asks
  // again, and only the second Tab counts as the repeat.
  EXPECT_EQ(form.Handle(K(Kind::kEnter)).notice, kept);
  EXPECT_EQ(form.Handle(K(Kind::kTab)).notice, kept);
  EXPECT_TRUE(form.Handle(K(Kind::kTab)).reply);
  form.SetCurrent(8);
  Type(form, "10:30");
  form.Handle(Key::Character('p'));
  // Backspace shortens the text to 10:3, which fits, so the Enter after it replies at once, with
  // the time set to the right in its five columns.
  EXPECT_FALSE(form.Handle(K(Kind::kBackspace)).refused);
  EXPECT_EQ(form.Handle(K(Kind::kEnter)).reply, " 10:3");
  form.SetCurrent(8);
  // 1030p has five characters and fills the field without a refusal. The reply is the text as
  // typed, not yet turned into 22:30.
  Type(form, "1030p");
  EXPECT_EQ(form.Handle(K(Kind::kEnter)).reply, "1030p");
  // A text field cut short is not a time: its Enter answers at once.
  Form config(Library().at("config"));
  config.SetCurrent(1);
  Type(config, std::string(23, 'W'));
  config.Handle(Key::Character('X'));
  EXPECT_FALSE(config.Handle(K(Kind::kTab)).refused);
}

TEST(PanelInput, EscapeCancelsAtOnceWithAnEmptyReply) {
  Form form(Library().at("Filename"));
  form.SetCurrent(1);
  Type(form, "HALF");
  // The typed HALF is given up: the reply is present but empty, and no move is left waiting. An
  // optional without a value would not equal the empty string, so this also proves that a reply
  // came.
  EXPECT_EQ(form.Handle(K(Kind::kEscape)).reply, "");
  EXPECT_FALSE(form.Resume());
}

TEST(PanelInput, LeavingAChangedFieldRepliesFirstAndMovesWhenInputResumes) {
  struct Case {
    const char* how;
    Key leave;
    int arrivesAt;
  };
  // A worksheet row has nine fields, so Down goes from 14 to 23 and Up to 5, while Tab and the
  // sideways arrows go to the neighbours 15 and 13.
  const Case cases[] = {
      {"Tab", K(Kind::kTab), 15},
      {"Shift-Tab", K(Kind::kBackTab), 13},
      {"Down", K(Kind::kDown), 23},
      {"Up", K(Kind::kUp), 5},
      {"Right", K(Kind::kRight), 15},
      {"Left", K(Kind::kLeft), 13},
      {"a click on field 40", Key::Click(7, 64), 40},
  };
  for (const Case& c : cases) {
    Form form(Library().at("worksht"));
    form.SetCurrent(14);  // Monday's arrival
    Type(form, "8:30");
    Outcome left = form.Handle(c.leave);
    EXPECT_EQ(left.reply, " 8:30") << c.how;
    // The cursor must still be on the field while the program deals with the reply; only Resume
    // carries out the move. It returns false because a move by itself is no further answer.
    EXPECT_EQ(form.current(), 14) << c.how;
    EXPECT_EQ(form.Read(14), " 8:30") << c.how;
    EXPECT_FALSE(form.Resume()) << c.how;
    EXPECT_EQ(form.current(), c.arrivesAt) << c.how;
  }
}

TEST(PanelInput, AMoveHeldBackIsDroppedWhenTheProgramPlacedTheCursor) {
  Form form(Library().at("worksht"));
  form.SetCurrent(9);
  Type(form, "7");
  ASSERT_TRUE(form.Handle(K(Kind::kTab)).reply);
  // Without this call Resume would go on to the field after 9. The program's own placing of the
  // cursor wins over the waiting Tab.
  form.SetCurrent(5);
  EXPECT_FALSE(form.Resume());
  EXPECT_EQ(form.current(), 5);
}

TEST(PanelInput, LeavingAnUnchangedFieldMovesWithoutAReply) {
  Form form(Library().at("worksht"));
  form.SetCurrent(5);
  // With nothing changed there is nothing to hand over, so the move happens inside Handle and
  // needs no Resume.
  EXPECT_FALSE(form.Handle(K(Kind::kTab)).reply);
  EXPECT_EQ(form.current(), 6);
  EXPECT_FALSE(form.Handle(K(Kind::kRight)).reply);
  EXPECT_EQ(form.current(), 7);
}

TEST(PanelInput, WorksheetArrowsWalkTheGridAndRoundTheEdges) {
  Form form(Library().at("worksht"));
  struct Case {
    int from;
    Kind arrow;
    int to;
  };
  // The grid runs from 5 to 130 in rows of nine. Down from 122 would reach 131, outside it, and
  // comes round to 5; Right from 13 runs on into the next row at 14. Tab from 131, which lies
  // outside the grid, also leads to 5.
  for (const Case& c :
       {Case{5, Kind::kDown, 14}, Case{122, Kind::kDown, 5}, Case{5, Kind::kUp, 122},
        Case{13, Kind::kRight, 14}, Case{14, Kind::kLeft, 13}, Case{130, Kind::kTab, 5},
        Case{5, Kind::kBackTab, 130}, Case{131, Kind::kTab, 5}}) {
    form.SetCurrent(c.from);
    form.Handle(K(c.arrow));
    EXPECT_EQ(form.current(), c.to) << c.from;
  }
}

TEST(PanelInput, AWorksheetButtonPressedInAChangedFieldComesAfterTheChange) {
  struct Case {
    const char* how;
    Key press;
    int button;
  };
  const Case cases[] = {{"F9", K(Kind::kFunction, 9), 137},
                        {"a click on Calculate", Key::Click(20, 10), 137},
                        {"Escape", K(Kind::kEscape), 138},
                        {"Enter", K(Kind::kEnter), 139}};
  for (const Case& c : cases) {
    Form form(Library().at("worksht"));
    form.SetCurrent(9);  // Sunday's regular hours
    Type(form, "4");
    // One press gives two answers. The first is the changed text, with the button still
    // unselected; Resume then selects the button and returns true, since the press is an answer of
    // its own. Even Escape hands the change over first here, unlike in the file name panel.
    EXPECT_EQ(form.Handle(c.press).reply, "    4") << c.how;
    EXPECT_EQ(form.State(c.button), host::kNotSelected) << c.how;
    EXPECT_EQ(form.current(), 9) << c.how;
    EXPECT_TRUE(form.Resume()) << c.how;
    EXPECT_EQ(form.State(c.button), host::kSelected) << c.how;
    EXPECT_EQ(form.current(), 9) << c.how;
  }
}

TEST(PanelInput, AWorksheetButtonInAnUnchangedFieldRepliesAtOnce) {
  Form form(Library().at("worksht"));
  form.SetCurrent(5);
  EXPECT_TRUE(form.Handle(K(Kind::kEnter)).reply);
  // No Resume is needed: the button is selected within the same Handle call, and the Calculate
  // button stays as it was.
  EXPECT_EQ(form.State(139), host::kSelected);
  EXPECT_EQ(form.State(137), host::kNotSelected);
}

TEST(PanelInput, MenuHotkeysInEitherCaseEnterAndClicksGiveTheCodes) {
  const std::pair<char, int> hotkeys[] = {{'I', 1},  {'p', 2}, {'N', 3}, {'s', 4}, {'L', 5},
                                          {'e', 10}, {'c', 7}, {'A', 9}, {'q', 6}};
  for (auto [key, code] : hotkeys) {
    // A new form for each key keeps one choice from influencing the next. The reply is a single
    // byte holding the code, not its digits.
    Form form(Library().at("menu"));
    EXPECT_EQ(form.Handle(Key::Character(static_cast<unsigned char>(key))).reply,
              std::string(1, char(code)))
        << key;
  }
  Form form(Library().at("menu"));
  form.SetCurrent(1);
  form.Handle(K(Kind::kDown));
  form.Handle(K(Kind::kDown));
  EXPECT_EQ(form.current(), 3);
  EXPECT_EQ(form.Handle(K(Kind::kEnter)).reply, "\x03");
  // A click on a line answers directly, wherever the cursor was; here it stood on entry 3.
  EXPECT_EQ(form.Handle(Key::Click(9, 10)).reply, "\x06");  // the Quit line
  EXPECT_TRUE(form.Handle(Key::Character('x')).refused);
  EXPECT_FALSE(form.Handle(Key::Click(11, 30)).reply);  // the current-file field
}

TEST(PanelInput, NewOffersTwoFridaysByKeyArrowAndClickAndEscapeCancels) {
  const host::panels::Panel& panel = Library().at("new");
  Form form(panel);
  // The same form goes on taking input after a reply, without a Resume between.
  EXPECT_EQ(form.Handle(Key::Character('2')).reply, "\x02");
  EXPECT_EQ(form.Handle(Key::Character('1')).reply, "\x01");
  form.SetCurrent(1);
  form.Handle(K(Kind::kRight));
  EXPECT_EQ(form.Handle(K(Kind::kEnter)).reply, "\x02");
  const host::panels::FieldDefinition& first = *panel.Field(1);
  // The click lands two columns into the field, which shows that more than its first cell
  // responds.
  EXPECT_EQ(form.Handle(Key::Click(first.row, first.col + 2)).reply, "\x01");
  EXPECT_EQ(form.Handle(K(Kind::kEscape)).reply, "");
}

TEST(PanelInput, ConfigurationOptionButtonsAndTheEnterField) {
  const host::panels::Panel& panel = Library().at("config");
  Form form(panel);
  form.SetCurrent(3);
  // Space switches the option on, shown as the code page 437 check mark FBh, and a click switches
  // it off again. Neither gives a reply.
  form.Handle(Key::Character(' '));
  EXPECT_EQ(form.State(3), host::kOptionOn);
  EXPECT_EQ(form.Shown(3), "[\xFB]");
  form.Handle(Key::Click(panel.Field(3)->row, panel.Field(3)->col));
  EXPECT_EQ(form.State(3), host::kNotSelected);
  EXPECT_EQ(form.Shown(3), "[ ]");
  // The weekly option switches the same way, on its own.
  form.SetCurrent(11);
  form.Handle(Key::Character(' '));
  EXPECT_EQ(form.State(11), host::kOptionOn);
  EXPECT_EQ(form.State(3), host::kNotSelected);
  form.Handle(Key::Click(panel.Field(11)->row, panel.Field(11)->col + 1));
  EXPECT_EQ(form.State(11), host::kNotSelected);

  // Enter and Escape both reply with empty text, so the program has to read the button states to
  // tell them apart: 10 for Enter, 9 for Escape. F2 turns on 8 and replies with a byte.
  EXPECT_EQ(form.Handle(K(Kind::kEnter)).reply, "");
  EXPECT_EQ(form.State(10), host::kOptionOn);
  EXPECT_EQ(form.Handle(K(Kind::kEscape)).reply, "");
  EXPECT_EQ(form.State(9), host::kOptionOn);
  EXPECT_EQ(form.Handle(K(Kind::kFunction, 2)).reply, "\x09");
  EXPECT_EQ(form.State(8), host::kOptionOn);

  // Tab visits the text, time and option fields, not the buttons.
  form.SetCurrent(1);
  std::string visited;
  // Eight steps pass the seven other stops and come back to 1. Field 11 follows 3, so the order
  // isn't that of the numbers.
  for (int i = 0; i < 8; ++i) {
    form.Handle(K(Kind::kTab));
    visited += std::to_string(form.current()) + " ";
  }
  EXPECT_EQ(visited, "2 3 11 4 5 6 7 1 ");
}

// The order shown is Tab's order with the buttons in it; an output field is
// no stop, and a field the panel lacks gets the first.
TEST(PanelInput, TheFieldsShownAfterOneAnotherAreTabsOrderWithTheButtons) {
  const auto After = [](const char* panel, int from, int steps) {
    const Form form(Library().at(panel));
    std::string order;
    // Each answer is fed back in as the next question. ShownAfter works on a const form, so it
    // reports the order without moving the cursor.
    for (int field = from, i = 0; i < steps; ++i) {
      field = form.ShownAfter(field);
      order += std::to_string(field) + " ";
    }
    return order;
  };
  EXPECT_EQ(After("config", 1, 11), "2 3 11 4 5 6 7 8 9 10 1 ");
  EXPECT_EQ(After("config", 200, 1), "1 ");
  EXPECT_EQ(After("menu", 5, 6), "10 7 9 6 1 2 ");
  EXPECT_EQ(After("start", 1, 1), "0 ");
}

TEST(PanelInput, TheAcknowledgementAnswersAnyKeyOrClick) {
  Form form(Library().at("ack"));
  EXPECT_EQ(form.Handle(Key::Character('z')).reply, "");
  EXPECT_EQ(form.Handle(K(Kind::kFunction, 5)).reply, "");
  EXPECT_EQ(form.Handle(Key::Click(0, 0)).reply, "");
}

TEST(PanelInput, WritesStartAtTheFirstPositionAndAreCutAtTheFieldSize) {
  Form form(Library().at("worksht"));
  form.Write(5, "12:34");
  // A shorter text overwrites only the positions it covers, so 8 over 12:34 leaves 82:34. To be
  // rid of the old text a caller must use Clear first.
  form.Write(5, "8");
  EXPECT_EQ(form.Read(5), "82:34");
  form.Write(5, "123456789");
  EXPECT_EQ(form.Read(5), "12345");
  form.Clear(5);
  EXPECT_EQ(form.Read(5), "     ");
  // A field the panel lacks reads as empty text, while a cleared field reads as spaces in its full
  // width.
  EXPECT_EQ(form.Read(200), "");
}

TEST(PanelInput, TheTextCursorFollowsTheTyping) {
  const host::panels::Panel& panel = Library().at("Filename");
  Form form(panel);
  form.SetCurrent(1);
  const host::panels::FieldDefinition& field = *panel.Field(1);
  // On entry the text cursor stands on the field's first column and then moves one column for each
  // character typed, so AB puts it at col + 2.
  EXPECT_EQ(form.TextCursor(), std::make_pair(field.row, field.col));
  Type(form, "AB");
  EXPECT_EQ(form.TextCursor(), std::make_pair(field.row, field.col + 2));
  Form menu(Library().at("menu"));
  // The menu takes choices rather than text, so it has no text cursor to show.
  EXPECT_FALSE(menu.TextCursor());
}

}  // namespace
