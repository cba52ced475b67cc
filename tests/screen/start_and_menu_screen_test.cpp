// The program's start and its menu on a screen in memory: the first start,
// the start panel, the menu's keys and clicks, the acknowledgement, the usage
// message and a terminal too small for a while.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "screen/program_on_screen.h"
#include "support/default_settings.h"

namespace {

// The directories listed, in order, since the test emptied it.
std::vector<std::filesystem::path> listed;

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// The C library's, noted.
extern "C" DIR* opendir(const char* name) {
  static const auto real = Real<DIR* (*)(const char*)>("opendir");
  std::error_code ignored;
  listed.push_back(std::filesystem::canonical(name, ignored));
  return real(name);
}
extern "C" DIR* fdopendir(int fd) {
  static const auto real = Real<DIR* (*)(int)>("fdopendir");
  std::error_code ignored;
  listed.push_back(std::filesystem::canonical("/proc/self/fd/" + std::to_string(fd), ignored));
  return real(fd);
}

namespace screen_testing {
namespace {

using StartAndMenuOnScreen = ProgramOnScreen;

TEST_F(StartAndMenuOnScreen, FirstStartWarnsWritesTheDefaultFileThenShowsTheMenu) {
  screen->Then([&] {
    EXPECT_NE(screen->Text().find("Warning: no HrSlat.CFG!"), std::string::npos) << screen->Text();
    EXPECT_NE(screen->Text().find("the " + dir.Text() + " directory."), std::string::npos)
        << screen->Text();
    EXPECT_FALSE(dir.Has("HrSlat.Cfg"));
  });
  Press(Kind::kEscape);
  screen->Then([&] {
    EXPECT_EQ(dir.Read("HrSlat.Cfg"), testing_support::DefaultSettingsBytes());
    const std::string text = screen->Text();
    ASSERT_NE(text.find(kMenuTitle), std::string::npos) << text;
    // The default file's "-None-" names no file, so the field says so.
    std::size_t field = text.find("Current card file:");
    ASSERT_NE(field, std::string::npos) << text;
    EXPECT_EQ(text.substr(field + 18, 16), "  -------None-  ") << text;
  });
  Type("q");
  EXPECT_EQ(Run(), 0);
  // The start panel came between the warning and the menu.
  const auto& frames = screen->frames();
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const std::string& frame) {
    return frame.find("H o u r S l a t e") != std::string::npos &&
           frame.find(kMenuTitle) == std::string::npos;
  }));
}

// The settings, their other spellings, the panel library and a kept card are
// looked for in one reading of a directory that has not changed lately (the
// program ran on it before).
TEST_F(StartAndMenuOnScreen, TheDirectoryIsReadOnceBeforeTheMenu) {
  Configure();
  dir.Write("HrSlat.Lck", "");
  const timespec anHourAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.Text().c_str(), anHourAgo, 0), 0);
  listed.clear();
  screen->Then([&] {
    EXPECT_EQ(std::count(listed.begin(), listed.end(), std::filesystem::canonical(dir.path())), 1);
  });
  Type("Q");
  EXPECT_EQ(Run(), 0) << screen->Text();
}

TEST_F(StartAndMenuOnScreen, TheMenuTakesClicksAndItsHotkeysInEitherCase) {
  Configure();
  Type("a");
  screen->Then([&] {
    EXPECT_NE(screen->Text().find(std::string("Version ") + core::kVersionText), std::string::npos);
  });
  Type(" ");
  screen->Then([&] {
    EXPECT_EQ(screen->Text().find("Acknowlegement"), std::string::npos) << screen->Text();
    EXPECT_NE(screen->Text().find(kMenuTitle), std::string::npos) << screen->Text();
    // Keys typed ahead are dropped once the start panel has stood, and again
    // each time the menu shows (keys typed while an operation worked).
    EXPECT_EQ(screen->typeaheadDrops(), 3);
  });
  // Quit is the ninth choice; the menu's frame starts at row 4, column 17.
  screen->Click(4 + 1 + 9, 17 + 1 + 10);
  EXPECT_EQ(Run(), 0) << screen->Text();
}

TEST_F(StartAndMenuOnScreen, AClickOnAMenuItemChoosesIt) {
  Configure();
  // Acknowledgement is the eighth choice; a click outside the menu is not taken.
  screen->Click(1, 1);
  screen->Click(4 + 1 + 8, 17 + 1 + 10);
  screen->Then([&] { EXPECT_NE(screen->Text().find("Acknowlegement"), std::string::npos); });
  screen->Click(0, 0);  // any click answers the acknowledgement
  screen->Then([&] { EXPECT_EQ(screen->Text().find("Acknowlegement"), std::string::npos); });
  Type("Q");
  EXPECT_EQ(Run(), 0) << screen->Text();
}

TEST_F(StartAndMenuOnScreen, TheAcknowledgementNamesTheProgramAndItsVersion) {
  Configure();
  Type("A");
  screen->Then([&] {
    const std::string text = screen->Text();
    EXPECT_NE(text.find("Acknowlegement"), std::string::npos) << text;
    EXPECT_NE(text.find("HourSlate"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("Version ") + core::kVersionText), std::string::npos) << text;
  });
  Type("x");
  screen->Then([&] { EXPECT_EQ(screen->Text().find("Acknowlegement"), std::string::npos); });
  Times(8, Kind::kDown);
  Press(Kind::kEnter);
  EXPECT_EQ(Run(), 0) << screen->Text();
}

TEST_F(StartAndMenuOnScreen, TheMenuItemUnderTheCursorIsHighlighted) {
  Configure();
  // The first choice holds the cursor; Down moves it to the second.
  screen->Then([&] {
    EXPECT_EQ(screen->AttrAt(4 + 1 + 1, 17 + 1 + 5), 0x70);
    EXPECT_EQ(screen->AttrAt(4 + 1 + 2, 17 + 1 + 5), 0x1F);
  });
  Press(Kind::kDown);
  screen->Then([&] {
    EXPECT_EQ(screen->AttrAt(4 + 1 + 1, 17 + 1 + 5), 0x1F);
    EXPECT_EQ(screen->AttrAt(4 + 1 + 2, 17 + 1 + 5), 0x70);
  });
  Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(StartAndMenuOnScreen, AKeyNothingTakesBeepsAndChangesNothing) {
  Configure();
  std::string before;
  screen->Then([&] { before = screen->Text(); });
  screen->Refused();
  screen->Then([&] {
    EXPECT_EQ(screen->beeps(), 1);
    EXPECT_EQ(screen->Text(), before);
  });
  Type("q");
  EXPECT_EQ(Run(), 0);
}

// A directory copied from the DOS version holds its binary panel library:
// the program starts on its own panels, says so at every start and leaves
// the file as it is. Any other library that cannot be read still ends it.
TEST_F(StartAndMenuOnScreen, TheDosPanelLibraryIsLeftAloneAndNamedAtEveryStart) {
  Configure();
  const std::string dosLibrary("DVP\x01\0\0\x8Fmenu\0\x14\0\xB0\xB1", 16);
  dir.Write("HRSLAT.PDT", dosLibrary);
  for (int start = 1; start <= 2; ++start) {
    NewRun();
    screen->Then([&] {
      const std::string text = screen->Text();
      EXPECT_NE(text.find("The panel library"), std::string::npos) << text;
      EXPECT_NE(text.find((dir.path() / "HRSLAT.PDT").string()), std::string::npos) << text;
      EXPECT_NE(text.find("is the DOS version's. HourSlate leaves it alone"), std::string::npos)
          << text;
      EXPECT_NE(text.find("Rename or remove the file to stop this message."), std::string::npos)
          << text;
    });
    Press(Kind::kEscape);
    screen->Then([&] { EXPECT_NE(screen->Text().find(kMenuTitle), std::string::npos); });
    Type("q");
    EXPECT_EQ(Run(), 0) << start;
    EXPECT_EQ(dir.Read("HRSLAT.PDT"), dosLibrary);
  }
}

// The user's own library saved in another character set: a text, but not
// one TOML reads. UTF-16 and UTF-32 hold NUL bytes as the DOS version's
// binary library does, and are still the user's own.
TEST_F(StartAndMenuOnScreen, AUsersLibraryThatIsNoUtf8TextStillEndsTheStart) {
  const std::string cases[] = {
      "# Caf\xE9\n[start]\n",                                // Latin-1
      std::string("\xFF\xFE#\0 \0C\0a\0f\0\xE9\0\n\0", 16),  // UTF-16, little-endian
      std::string("\xFE\xFF\0#\0 \0C\0a\0f\0\xE9\0\n", 16),  // UTF-16, big-endian
      std::string("\0\0\xFE\xFF\0\0\0#\0\0\0\n", 12),        // UTF-32, big-endian
      std::string("\xFF\xFE\0\0#\0\0\0\n\0\0\0", 12),        // UTF-32, little-endian
  };
  Configure();
  for (const std::string& library : cases) {
    NewRun();
    dir.Write("hrslat.pdt", library);
    EXPECT_EQ(Run(), 2) << library.size();
    EXPECT_EQ(screen->Text().find("The panel library"), std::string::npos) << library.size();
  }
}

TEST_F(StartAndMenuOnScreen, NoArgumentGivesTheUsageMessage) {
  screen->Then([&] {
    const std::string text = screen->Text();
    EXPECT_NE(text.find("Correct usage:"), std::string::npos) << text;
    EXPECT_NE(text.find("HRSLAT path"), std::string::npos) << text;
    EXPECT_NE(text.find("For example: HRSLAT C:\\TIME"), std::string::npos) << text;
  });
  Press(Kind::kEscape);
  EXPECT_EQ(Run({}), 1);
}

TEST_F(StartAndMenuOnScreen, ATerminalTooSmallShowsANoticeUntilItIsEnlarged) {
  Configure();
  for (const auto& size : {std::pair{70, 20}, std::pair{30, 10}}) {
    const int cols = size.first;
    const int rows = size.second;
    screen->Resize(rows, cols);
    screen->Then([&, cols, rows] {
      const std::string shown = std::to_string(cols) + " x " + std::to_string(rows);
      std::istringstream text(screen->Text());
      int lines = 0;
      for (std::string line; std::getline(text, line);) ++lines;
      EXPECT_EQ(lines, rows);
      // Read line by line, the notice is whole: no word is cut at the edge.
      std::istringstream again(screen->Text());
      std::string words;
      for (std::string word; again >> word;) words += (words.empty() ? "" : " ") + word;
      EXPECT_EQ(words, "HourSlate needs a terminal of 80 x 25 or more. This one is " + shown +
                           ": please enlarge it. Keys typed meanwhile wait for it.");
    });
  }
  // A click points at nothing shown: refused, with a beep.
  screen->Click(4 + 1 + 8, 17 + 1 + 10);  // where Quit would be
  screen->Then([&] { EXPECT_EQ(screen->beeps(), 1); });
  screen->Resize(25, 80);
  screen->Then([&] { EXPECT_NE(screen->Text().find(kMenuTitle), std::string::npos); });
  Type("q");
  EXPECT_EQ(Run(), 0);
}

// Typing goes on while the terminal is resized: the keys typed while it was
// too small reach the field they were typed for once it is not.
TEST_F(StartAndMenuOnScreen, KeysTypedWhileTheTerminalIsTooSmallWaitForIt) {
  Configure();
  Type("n");
  Type("1");
  Type("i");
  Type("06");
  screen->Resize(20, 60);
  Type("45");
  screen->Then([&] { EXPECT_NE(screen->Text().find("60 x 20"), std::string::npos); });
  screen->Resize(25, 80);
  Press(Kind::kEnter);
  screen->Then([&] {
    EXPECT_NE(screen->Line(1 + 4).find("07-Jan-90  06:45"), std::string::npos) << screen->Text();
    EXPECT_EQ(screen->beeps(), 0);
  });
  Press(Kind::kEscape);
  Press(Kind::kEscape);  // the typing left uncounted
  QuitDroppingTheCard();
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace screen_testing
