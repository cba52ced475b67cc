// F5 and its Ctrl-T twin on the worksheet: the time now, named on the key line.

#include <gtest/gtest.h>

#include <string>

#include "screen/program_on_screen.h"

namespace screen_testing {
namespace {

// Day 9, Monday 15-Jan-90 (today on the test clock), and the row of the
// period's totals.
constexpr int kMondayRow = 1 + 12;
constexpr int kTotalsRow = 1 + 18;

class PunchKeyOnScreen : public ProgramOnScreen {};

TEST_F(PunchKeyOnScreen, F5AndCtrlTStampTheTimeNowAndTheKeyLineSaysSo) {
  clock.time = {7, 42};
  Configure();
  Type("n");
  Type("1");
  Type("i");
  screen->Then([&] {
    EXPECT_NE(screen->Text().find("F5 or Ctrl-T: time now"), std::string::npos) << screen->Text();
  });
  Times(8, Kind::kDown);
  Press(Kind::kFunction, 5);  // In of Monday, then the cursor is on Lunch out
  screen->Then([&] { clock.time = {12, 9}; });
  Press(Kind::kControl, 'T');
  Press(Kind::kFunction, 9);
  screen->Then([&] {
    EXPECT_NE(screen->Line(kMondayRow).find("07:42 12:09 13:00 17:00  08:27"), std::string::npos)
        << screen->Text();
    EXPECT_NE(screen->Line(kTotalsRow).find("80:27"), std::string::npos) << screen->Text();
  });
  Press(Kind::kEscape);
  QuitDroppingTheCard();
  EXPECT_EQ(Run(), 0);
}

TEST_F(PunchKeyOnScreen, AnHoursFieldRefusesItWithAMessage) {
  Configure();
  Type("n");
  Type("1");
  Type("i");
  Press(Kind::kDown);
  Times(4, Kind::kTab);  // Monday's regular hours
  Press(Kind::kFunction, 5);
  screen->Then([&] {
    EXPECT_NE(screen->Text().find("an In, Lunch out, Lunch in or Out field"), std::string::npos)
        << screen->Text();
  });
  Press(Kind::kEscape);
  Press(Kind::kEscape);
  QuitDroppingTheCard();
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace screen_testing
