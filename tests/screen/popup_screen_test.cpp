// Pop-up messages on a screen in memory: what dismisses them, what does not,
// and that a dismissed message leaves the screen at once, whatever the
// program does next.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "screen/program_on_screen.h"

namespace screen_testing {
namespace {

namespace fs = std::filesystem;

using PopupOnScreen = ProgramOnScreen;

TEST_F(PopupOnScreen, EscapeEnterOrAClickOfEitherButtonDismissesAMessage) {
  struct Case {
    const char* how;
    std::function<void(testing_support::MemoryScreen&)> dismiss;
  };
  const Case cases[] = {
      {"Escape", [](auto& screen) { screen.Press(Kind::kEscape); }},
      {"Enter", [](auto& screen) { screen.Press(Kind::kEnter); }},
      {"a click on it", [](auto& screen) { screen.Click(12, 40); }},
      {"a click beside it", [](auto& screen) { screen.Click(0, 0); }},
      {"a right click", [](auto& screen) { screen.RightClick(12, 40); }},
  };
  for (const Case& c : cases) {
    NewRun();
    // Keys a message does not take leave it up.
    Type("x");
    Press(Kind::kTab);
    Press(Kind::kFunction, 9);
    screen->Then(
        [&] { EXPECT_NE(screen->Text().find("Correct usage:"), std::string::npos) << c.how; });
    c.dismiss(*screen);
    EXPECT_EQ(Run({}), 1) << c.how;  // no argument: the usage message
  }
}

// A line wider than the 80-column layout, here the warning naming a long
// configuration directory, is wrapped onto further lines of the box instead
// of losing its tail.
TEST_F(PopupOnScreen, ALineWiderThanTheLayoutWrapsAndKeepsItsTail) {
  const std::string deep = "a-configuration-directory-with-a-long-name/and-a-second-part-too";
  fs::create_directories(dir.path() / deep);
  const std::string shownDir = (dir.path() / deep).string();
  ASSERT_GT(shownDir.size(), 76u);
  screen->Then([&] {
    const std::string text = screen->Text();
    EXPECT_NE(text.find(shownDir.substr(shownDir.size() - 10) + " directory."), std::string::npos)
        << text;
    EXPECT_NE(text.find(" directory."), std::string::npos) << text;
  });
  Press(Kind::kEscape);
  Type("q");
  EXPECT_EQ(Run({(dir.path() / deep).string()}), 0);
}

// A directory named in UTF-8 shows as itself in the warning, not as the code
// page 437 glyphs of its bytes; the settings land in it.
TEST_F(PopupOnScreen, AUtf8DirectoryNameShowsAsItselfInTheWarning) {
  const std::string name = "m\xC3\xBCller";
  fs::create_directories(dir.path() / name);
  screen->Then([&] {
    const std::string text = screen->Text();
    EXPECT_NE(text.find("/m\xC3\xBCller directory."), std::string::npos) << text;
  });
  Press(Kind::kEscape);
  Type("q");
  EXPECT_EQ(Run({(dir.path() / name).string()}), 0);
  EXPECT_TRUE(dir.Has(name + "/HrSlat.Cfg"));
}

TEST_F(PopupOnScreen, AMessageStandsOutOverTheWindowsBelowIt) {
  Configure();
  Type("i");  // the card is empty: the message is over the worksheet
  screen->Then([&] {
    const std::string text = screen->Text();
    const std::string line = LineWith(text, "Hourslate is empty");
    ASSERT_NE(line, "") << text;
    EXPECT_NE(text.find("Totals"), std::string::npos) << text;
    int row = 0;
    for (std::size_t at = 0; at < text.find("Hourslate is empty"); ++at) row += text[at] == '\n';
    const int col = static_cast<int>(line.find("Hourslate"));
    EXPECT_EQ(screen->AttrAt(row, col), 0x70);
  });
  Press(Kind::kEscape);
  screen->Then([&] { EXPECT_EQ(screen->Text().find("Hourslate is empty"), std::string::npos); });
  Type("q");
  EXPECT_EQ(Run(), 0);
}

class PopupWithAPrinter : public ProgramOnScreen {
 protected:
  void SetUp() override {
    // A print queue that refuses the first job and takes the next.
    fs::create_directory(dir.path() / "bin");
    const fs::path lp = dir.path() / "bin" / "lp";
    std::ofstream(lp) << "#!/bin/sh\n"
                      << "if [ ! -e " << dir.Text() << "/refused ]; then : > " << dir.Text()
                      << "/refused; exit 1; fi\n"
                      << "cat > " << dir.Text() << "/printed\n";
    fs::permissions(lp, fs::perms::owner_all);
    PutFirstOnPath(dir.path() / "bin");
  }
};

TEST_F(PopupWithAPrinter, ADismissedMessageLeavesTheScreenBeforeThePrinterIsTriedAgain) {
  Configure();
  Type("n");
  Type("1");
  Type("p");
  Press(Kind::kEnter);  // the new card is calculated first
  screen->Then([&] {
    EXPECT_NE(screen->Text().find("Printer is either not connected"), std::string::npos)
        << screen->Text();
  });
  const std::size_t escape = screen->queued();
  Press(Kind::kEscape);
  screen->Then([&] {
    EXPECT_TRUE(dir.Has("printed"));
    EXPECT_NE(screen->Text().find("Sent to the print queue"), std::string::npos) << screen->Text();
  });
  Press(Kind::kEscape);
  QuitDroppingTheCard();
  EXPECT_EQ(Run(), 0);
  // The first frame after the Escape: what the screen held while the printer
  // was tried again.
  const std::string drawn = screen->FrameAfter(escape);
  EXPECT_EQ(drawn.find("Printer is either not connected"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("Printing; Please wait"), std::string::npos) << drawn;
}

}  // namespace
}  // namespace screen_testing
