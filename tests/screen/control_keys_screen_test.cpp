// Terminals without function keys (TERM=vt100 has no F9 or F2): every
// function key's action has a Ctrl twin, shown on the panel.

#include <gtest/gtest.h>

#include <string>

#include "screen/program_on_screen.h"

namespace screen_testing {
namespace {

// The worksheet's totals, empty until the card is calculated.
constexpr int kTotalsRow = 1 + 18;

class ControlKeysOnScreen : public ProgramOnScreen {};

TEST_F(ControlKeysOnScreen, CtrlECalculatesTheWorksheetAndItsKeyLineSaysSo) {
  Configure();
  Type("n");
  Type("1");
  Type("i");
  screen->Then([&] {
    EXPECT_EQ(screen->Line(kTotalsRow).find(':'), std::string::npos) << screen->Text();
    EXPECT_NE(screen->Text().find("F9 or Ctrl-E calculates"), std::string::npos) << screen->Text();
  });
  Press(Kind::kControl, 'E');
  screen->Then([&] {
    EXPECT_NE(screen->Line(kTotalsRow).find("80:00"), std::string::npos) << screen->Text();
  });
  Press(Kind::kEscape);
  QuitDroppingTheCard();
  EXPECT_EQ(Run(), 0);
}

TEST_F(ControlKeysOnScreen, CtrlGSavesTheSettingsAndTheKeyLineSaysSo) {
  Configure();
  Type("c");
  screen->Then([&] {
    EXPECT_NE(screen->Text().find("F2/Ctrl-G save"), std::string::npos) << screen->Text();
  });
  Type("Ann");
  Press(Kind::kControl, 'G');
  Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(2, 23), "Ann" + std::string(20, ' '));
}

TEST_F(ControlKeysOnScreen, AnotherCtrlKeyIsRefusedAndTypesNothing) {
  Configure();
  Type("c");
  Type("Ann");
  Press(Kind::kControl, 'B');
  screen->Then([&] { EXPECT_EQ(screen->beeps(), 1); });
  Press(Kind::kFunction, 2);
  Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(2, 23), "Ann" + std::string(20, ' '));
}

}  // namespace
}  // namespace screen_testing
