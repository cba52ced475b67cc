// The panel input rules with the operations behind them, on a screen in
// memory: typing replaces a field on entry and then edits at the cursor,
// Backspace and Ctrl-U, Tab, Shift-Tab and the arrows, clicks on fields and
// buttons, and the order of the replies the worksheet relies on.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "screen/program_on_screen.h"

namespace screen_testing {
namespace {

class PanelInputOnScreen : public ProgramOnScreen {
 protected:
  // What the configuration shows after `label`, from its first non-blank.
  std::string ConfigLine(const std::string& label) {
    const std::string line = LineWith(screen->Text(), label);
    const std::size_t at = line.find(label);
    if (at == std::string::npos) return "";
    const std::size_t start = line.find_first_not_of(' ', at + label.size());
    return start == std::string::npos ? "" : line.substr(start);
  }
};

TEST_F(PanelInputOnScreen, TypingReplacesAFieldOnEntryThenEditsAtTheCursor) {
  const std::pair<int, int> name = FieldCell("config", FieldLabelled("config", "Employee name"));
  Configure();
  Type("c");
  screen->Then([&] {
    EXPECT_NE(ConfigLine("Employee name").find("No Name?"), std::string::npos) << screen->Text();
    // The cursor waits after the text.
    EXPECT_EQ(screen->cursor(), std::make_pair(name.first, name.second + 8));
  });
  Type("Ann Smitx");
  Press(Kind::kBackspace);
  Type("h");
  screen->Then([&] {
    EXPECT_EQ(ConfigLine("Employee name").rfind("Ann Smith   ", 0), 0u) << screen->Text();
    EXPECT_EQ(screen->cursor(), std::make_pair(name.first, name.second + 9));
  });
  // The department, entered by Tab, is replaced too; Ctrl-U empties it.
  Press(Kind::kTab);
  Type("Sales");
  screen->Then([&] { EXPECT_EQ(ConfigLine("Department").rfind("Sales  ", 0), 0u); });
  Press(Kind::kEmptyField);
  Type("Desk");
  // Back by Shift-Tab, the name is replaced again on entry.
  Press(Kind::kBackTab);
  Type("Bob");
  screen->Then([&] {
    EXPECT_EQ(ConfigLine("Employee name").rfind("Bob  ", 0), 0u) << screen->Text();
    EXPECT_EQ(ConfigLine("Department").rfind("Desk  ", 0), 0u) << screen->Text();
  });
  Press(Kind::kFunction, 2);
  Type("q");
  EXPECT_EQ(Run(), 0);
  const std::string settings = dir.Read("HrSlat.Cfg");
  EXPECT_EQ(settings.substr(2, 23), "Bob" + std::string(20, ' '));
  EXPECT_EQ(settings.substr(25, 21), "Desk" + std::string(17, ' '));
}

TEST_F(PanelInputOnScreen, ArrowsMoveBetweenFieldsAndAClickPicksOneOrPressesAButton) {
  Configure();
  Type("c");
  // Down walks the fields one row at a time, Up back.
  const int daily = FieldLabelled("config", "Daily overtime");
  const int arrival = FieldLabelled("config", "Arrival");
  Press(Kind::kDown);
  Press(Kind::kDown);
  Type(" ");  // switches the daily option on
  MoveTo("config", arrival, Kind::kDown, daily);
  Type("07:15");
  MoveTo("config", FieldLabelled("config", "Department"), Kind::kUp, arrival);
  Type("Lab");
  screen->Then([&] {
    EXPECT_EQ(ConfigLine("Department").rfind("Lab  ", 0), 0u) << screen->Text();
    EXPECT_EQ(ConfigLine("Arrival").rfind("07:15", 0), 0u) << screen->Text();
    EXPECT_NE(ConfigLine("Daily overtime").find("[\u221a]"), std::string::npos) << screen->Text();
  });
  // A click on the leaving time makes it the current field.
  const auto leaving = FieldCell("config", FieldLabelled("config", "Leaving"));
  screen->Click(leaving.first, leaving.second);
  Type("16:45");
  screen->Then([&] {
    EXPECT_EQ(ConfigLine("Leaving").rfind("16:45", 0), 0u) << screen->Text();
    // A full field keeps the cursor on its last cell.
    EXPECT_EQ(screen->cursor(), std::make_pair(leaving.first, leaving.second + 4));
  });
  // A click on the save button saves.
  ClickField("config", FieldLabelled("config", "Save"));
  Type("q");
  EXPECT_EQ(Run(), 0);
  const std::string settings = dir.Read("HrSlat.Cfg");
  EXPECT_EQ(settings.substr(25, 21), "Lab" + std::string(18, ' '));
  EXPECT_NE(settings.find("07:1516:45"), std::string::npos) << settings;
}

// The worksheet's regular hours of Monday the first week: field 18, at row 5,
// column 40 inside the window at the screen's corner.
constexpr int kMondayRegularRow = 1 + 5;
constexpr int kMondayRegularCol = 1 + 40;
constexpr int kManualRegular = 0x04;
constexpr int kComputed = 0x0E;

class WorksheetReplies : public ProgramOnScreen {
 protected:
  // A new card of the default times, the worksheet open on it.
  void OpenANewCard() {
    Configure();
    Type("n");
    Type("1");
    Type("i");
  }
  // From day 1's arrival to the first Monday's regular hours.
  void ToMondayRegular() { Times(13, Kind::kTab); }
};

TEST_F(WorksheetReplies, AFieldChangedThenLeftIsTakenAsTypedByHandBeforeTheMove) {
  for (Kind leave : {Kind::kTab, Kind::kBackTab, Kind::kDown, Kind::kEnter}) {
    NewRun();
    OpenANewCard();
    ToMondayRegular();
    Type("9:00");
    Press(leave);
    screen->Then([&] {
      EXPECT_EQ(screen->AttrAt(kMondayRegularRow, kMondayRegularCol), kManualRegular)
          << static_cast<int>(leave) << "\n"
          << screen->Text();
    });
    // Calculating keeps the typed hours.
    Press(Kind::kFunction, 9);
    screen->Then([&] {
      const std::string monday = screen->Line(kMondayRegularRow);
      EXPECT_NE(monday.find("09:00"), std::string::npos) << static_cast<int>(leave) << "\n"
                                                         << screen->Text();
      EXPECT_EQ(screen->AttrAt(kMondayRegularRow, kMondayRegularCol), kManualRegular);
    });
    Press(Kind::kEscape);
    QuitDroppingTheCard();
    EXPECT_EQ(Run(), 0) << static_cast<int>(leave);
  }
}

TEST_F(WorksheetReplies, WalkingPastCalculatedRegularHoursLeavesThemComputed) {
  for (Kind walk : {Kind::kTab, Kind::kEnter}) {
    NewRun();
    OpenANewCard();
    Press(Kind::kFunction, 9);
    ToMondayRegular();
    Press(walk);
    Press(Kind::kFunction, 9);
    screen->Then([&] {
      EXPECT_EQ(screen->AttrAt(kMondayRegularRow, kMondayRegularCol), kComputed)
          << static_cast<int>(walk) << "\n"
          << screen->Text();
      EXPECT_NE(screen->Line(kMondayRegularRow).find("08:00"), std::string::npos) << screen->Text();
    });
    Press(Kind::kEscape);
    QuitDroppingTheCard();
    EXPECT_EQ(Run(), 0);
  }
}

}  // namespace
}  // namespace screen_testing
