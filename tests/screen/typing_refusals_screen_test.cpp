// What typing cannot put in a field, said on the screen: a time longer than
// its field keeps what it had and names the short forms, a name longer than
// its field says where it is cut, a character the card's character set has
// no letter for is named, and a letter with a plain letter becomes it.

#include <gtest/gtest.h>

#include <string>

#include "screen/program_on_screen.h"

namespace screen_testing {
namespace {

// Day 1's row on the worksheet, which starts at the screen's corner.
constexpr int kDayOneRow = 1 + 4;
constexpr int kNoticeRow = 23;
constexpr const char* kTimeNotice = "A time here holds 5 characters: type 1030p or 22:30";

class TypingRefusals : public ProgramOnScreen {
 protected:
  // Day 1's row holds the times from its arrival on, a blank apart.
  bool DayOneShows(const std::string& times) {
    return screen->Line(kDayOneRow).find("07-Jan-90  " + times) != std::string::npos;
  }
  // What the configuration shows after "Employee name", its field's width.
  std::string ConfigName() {
    const std::string line = LineWith(screen->Text(), "Employee name");
    const std::size_t at = line.find("Employee name");
    return at == std::string::npos ? "" : line.substr(at + 19, 23);
  }
};

TEST_F(TypingRefusals, ATimeLongerThanItsFieldIsRefusedAndTheShortFormsNamed) {
  Configure();
  Type("n");
  Type("1");
  Type("i");
  const char* const typed[] = {"10:30p", "11:45pm", "12:30am"};
  int beeps = 0;
  std::string kept;
  for (int which = 0; which < 3; ++which) {
    const std::string text = typed[which];
    Type(text);
    screen->Then([&, which, text] {
      // Every character past the fifth beeps once, and the field keeps its
      // first five: nothing is cut silently.
      beeps += static_cast<int>(text.size()) - 5;
      EXPECT_EQ(screen->beeps(), beeps) << text;
      kept += (which == 0 ? "" : " ") + text.substr(0, 5);
      EXPECT_TRUE(DayOneShows(kept)) << kept << "\n" << screen->Text();
      EXPECT_NE(screen->Line(kNoticeRow).find(kTimeNotice), std::string::npos) << text << "\n"
                                                                               << screen->Text();
    });
    // The key that leaves the field asks first, and the same key again
    // leaves it; the next key takes the notice away.
    Press(Kind::kTab);
    screen->Then([&] {
      EXPECT_EQ(screen->beeps(), ++beeps);
      EXPECT_EQ(screen->Text().find(kTimeNotice), std::string::npos) << screen->Text();
      EXPECT_NE(screen->Text().find(" was kept: the field holds 5 characters."), std::string::npos)
          << screen->Text();
    });
    Press(Kind::kTab);
    screen->Then([&] {
      EXPECT_EQ(screen->Text().find(" was kept: the field"), std::string::npos) << screen->Text();
    });
  }
  // The short forms are taken and mean what they say.
  Type("1030p");
  Press(Kind::kEnter);
  screen->Then([&] {
    EXPECT_TRUE(DayOneShows("10:30 11:45 12:30 22:30")) << screen->Text();
    EXPECT_EQ(screen->Text().find(kTimeNotice), std::string::npos);
  });
  Press(Kind::kFunction, 9);
  Press(Kind::kEscape);
  QuitDroppingTheCard();
  EXPECT_EQ(Run(), 0);
}

TEST_F(TypingRefusals, TenThirtyPmThenEnterIsAskedAboutBeforeItCountsAsTenThirty) {
  Configure();
  Type("n");
  Type("1");
  Type("i");
  Type("8");
  Times(3, Kind::kTab);  // Sunday's leaving time
  Type("10:30pm");
  Press(Kind::kEnter);
  screen->Then([&] {
    // The notice is wider than the screen: it goes on in the line above.
    EXPECT_NE(screen->Line(kNoticeRow - 1).find("  10:30 was kept: the field holds 5 characters. "),
              std::string::npos)
        << screen->Text();
    EXPECT_NE(screen->Line(kNoticeRow).find(" Again keeps 10:30; type 1030p for 22:30 "),
              std::string::npos)
        << screen->Text();
    EXPECT_EQ(screen->beeps(), 3);
  });
  // The user mends it where the cursor still is.
  Press(Kind::kEmptyField);
  Type("1030p");
  Press(Kind::kEnter);
  Press(Kind::kFunction, 9);
  screen->Then(
      [&] { EXPECT_TRUE(DayOneShows("08:00             22:30  14:30")) << screen->Text(); });
  // Enter twice keeps 10:30, as the notice says.
  Times(3, Kind::kTab);
  Type("10:30pm");
  Press(Kind::kEnter);
  Press(Kind::kEnter);
  Press(Kind::kFunction, 9);
  screen->Then(
      [&] { EXPECT_TRUE(DayOneShows("08:00             10:30  02:30")) << screen->Text(); });
  Press(Kind::kEscape);
  QuitDroppingTheCard();
  EXPECT_EQ(Run(), 0);
}

TEST_F(TypingRefusals, ANameLongerThanItsFieldIsCutWithAWord) {
  Configure();
  Type("c");
  Type(std::string(23, 'W') + "X");
  screen->Then([&] {
    EXPECT_EQ(ConfigName(), std::string(23, 'W')) << screen->Text();
    EXPECT_EQ(screen->beeps(), 1);
    EXPECT_NE(screen->Line(kNoticeRow).find("This field holds 23 characters"), std::string::npos)
        << screen->Text();
  });
  Press(Kind::kFunction, 2);
  Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(2, 23), std::string(23, 'W'));
}

TEST_F(TypingRefusals, LettersTheCardCannotHoldBecomeTheirPlainLetterOrAreNamed) {
  Configure();
  Type("c");
  screen->TypeUtf8("\xC5\x81ukasz Erd\xC5\x91s M\xC3\xBCller");  // Łukasz Erdős Müller
  screen->Then([&] {
    EXPECT_EQ(ConfigName().rfind("Lukasz Erdos M\xC3\xBCller ", 0), 0u) << screen->Text();
    EXPECT_EQ(screen->beeps(), 0);
  });
  screen->TypeUtf8(" \xE2\x82\xAC");  // the euro sign
  screen->Then([&] {
    EXPECT_EQ(screen->beeps(), 1);
    EXPECT_NE(screen->Line(kNoticeRow).find("U+20AC cannot be typed"), std::string::npos)
        << screen->Text();
  });
  screen->TypeUtf8("\xE4\xB8\xAD");  // a CJK letter
  screen->Then([&] {
    EXPECT_EQ(screen->beeps(), 2);
    EXPECT_NE(screen->Line(kNoticeRow).find("U+4E2D cannot be typed"), std::string::npos)
        << screen->Text();
  });
  Press(Kind::kFunction, 2);
  Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(2, 23), "Lukasz Erdos M\x81ller" + std::string(4, ' '));
}

}  // namespace
}  // namespace screen_testing
