// A card name typed with a letter beyond ASCII: the card's texts are code
// page 437, but the file system and the shell name files in UTF-8.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "cardfile/card_layout.h"
#include "screen/program_on_screen.h"
#include "timecard/sheet.h"

namespace screen_testing {
namespace {

class FileNamesOnScreen : public ProgramOnScreen {
 protected:
  void TypeMueller() {
    Type("M");
    screen->Press(Key::Character(0x81));  // u with diaeresis
    Type("ller");
  }
};

TEST_F(FileNamesOnScreen, ACardNameTypedAsMuellerIsAFileTheShellCanNameAndLoadsBack) {
  Configure();
  Type("n");
  Type("1");
  Type("s");
  TypeMueller();
  Press(Kind::kEnter);
  screen->Then([&] {
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "M\xC3\xBCller.SAV")) << screen->Text();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "M\x81ller.SAV"));
  });
  Type("l");
  TypeMueller();
  Press(Kind::kEnter);
  screen->Then([&] {
    EXPECT_NE(screen->Text().find("M\xC3\xBCller.SAV"), std::string::npos) << screen->Text();
  });
  Type("q");
  EXPECT_EQ(Run(), 0);
}

// Card files named in UTF-8 by another program: listed as written, through
// the PC character set where it has the letters and a stand-in (■) where it
// has not, and each pick opens its own file.
TEST_F(FileNamesOnScreen, UtfEightNamesOnDiskAreListedAsWrittenAndAPickOpensItsFile) {
  Configure();
  const auto now = std::filesystem::file_time_type::clock::now();
  const std::string lukasz = "\xC5\x81ukasz.SAV";  // L with stroke: no PC glyph
  const std::string mueller = "M\xC3\xBCller.SAV";
  dir.Write(lukasz, cardfile::EncodeCard("Card of Lukasz", "Dept", timecard::Sheet{}));
  dir.Write(mueller, cardfile::EncodeCard("Card of Mueller", "Dept", timecard::Sheet{}));
  std::filesystem::last_write_time(dir.path() / mueller, now - std::chrono::hours(1));
  // The list's first place is at row 10, column 8; the second below it.
  Type("l");
  screen->Then([&] {
    EXPECT_NE(screen->Line(10).find("\xE2\x96\xA0ukasz.SAV"), std::string::npos) << screen->Text();
    EXPECT_NE(screen->Line(11).find("M\xC3\xBCller.SAV"), std::string::npos) << screen->Text();
  });
  screen->Click(10, 8);
  screen->Then([&] {
    EXPECT_NE(LineWith(screen->Text(), "Current card file").find("\xE2\x96\xA0ukasz.SAV"),
              std::string::npos)
        << screen->Text();
  });
  // The worksheet shows the name the card holds.
  Type("i");
  screen->Then([&] {
    EXPECT_NE(screen->Text().find("Card of Lukasz"), std::string::npos) << screen->Text();
  });
  Press(Kind::kEscape);
  Type("l");
  screen->Click(11, 8);
  screen->Then([&] {
    EXPECT_NE(LineWith(screen->Text(), "Current card file").find("M\xC3\xBCller.SAV"),
              std::string::npos)
        << screen->Text();
  });
  Type("i");
  screen->Then([&] {
    EXPECT_NE(screen->Text().find("Card of Mueller"), std::string::npos) << screen->Text();
  });
  Press(Kind::kEscape);
  Type("q");
  EXPECT_EQ(Run(), 0);
}

// Save offers the current file by the name the menu shows, and that name,
// left as offered, saves to the file itself, even where a stand-in shows.
TEST_F(FileNamesOnScreen, SaveOffersAPickedNameAsWrittenAndWritesItsOwnFile) {
  Configure();
  const std::string lukasz = "\xC5\x81ukasz.SAV";  // L with stroke: no PC glyph
  const std::string mueller = "M\xC3\xBCller.SAV";
  dir.Write(lukasz, cardfile::EncodeCard("Card of Lukasz", "Dept", timecard::Sheet{}));
  dir.Write(mueller, cardfile::EncodeCard("Card of Mueller", "Dept", timecard::Sheet{}));
  const auto now = std::filesystem::file_time_type::clock::now();
  const auto before = now - std::chrono::hours(1);
  std::filesystem::last_write_time(dir.path() / mueller, before);
  std::filesystem::last_write_time(dir.path() / lukasz, now - std::chrono::minutes(30));
  // The name field is at row 7. The list, newest first: the older name is
  // second, first Mueller's and, once it is saved, Lukasz's.
  for (const char* shown : {"M\xC3\xBCller.SAV", "\xE2\x96\xA0ukasz.SAV"}) {
    Type("l");
    screen->Click(11, 8);
    Type("s");
    screen->Then([&, shown] {
      EXPECT_NE(screen->Line(7).find(shown), std::string::npos) << screen->Text();
    });
    Press(Kind::kEnter);
  }
  Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "\xE2\x96\xA0ukasz.SAV"));
  EXPECT_NE(std::filesystem::last_write_time(dir.path() / mueller), before);
  EXPECT_EQ(dir.Read(lukasz).substr(0, 14), "Card of Lukasz");
}

// Names longer than the fields: the list and the name field show where
// they are cut, and Save writes the loaded file itself, whole.
TEST_F(FileNamesOnScreen, ANameLongerThanItsFieldShowsItsCutAndSaveKeepsItWhole) {
  Configure();
  const std::string longName = std::string(76, 'w') + ".SAV";  // 80 characters
  dir.Write(longName, cardfile::EncodeCard("Card of W", "Dept", timecard::Sheet{}));
  const auto before = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(dir.path() / longName, before);
  const std::string cutMark = "\xC2\xBB";  // », AFh on the screen
  Type("l");
  screen->Then([&] {
    EXPECT_NE(screen->Line(10).find(std::string(29, 'w') + cutMark + " "), std::string::npos)
        << screen->Text();
  });
  screen->Click(10, 8);
  Type("s");
  screen->Then([&] {
    EXPECT_NE(screen->Line(7).find(std::string(63, 'w') + cutMark), std::string::npos)
        << screen->Text();
  });
  Press(Kind::kEnter);
  Type("q");
  EXPECT_EQ(Run(), 0);
  int cards = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    cards += entry.path().extension() == ".SAV";
  }
  EXPECT_EQ(cards, 1) << "no file of a cut name";
  EXPECT_NE(std::filesystem::last_write_time(dir.path() / longName), before);
}

// Backspace on a name the field shows cut takes away the mark, not the
// name's last letter: the text left is the name's beginning, never saved as a
// name of its own.
TEST_F(FileNamesOnScreen, AnEditAtTheCutEndOfAnOfferedNameIsRefusedNotSavedCut) {
  Configure();
  const std::string longName = std::string(76, 'w') + ".SAV";  // 80 characters
  dir.Write(longName, cardfile::EncodeCard("Card of W", "Dept", timecard::Sheet{}));
  Type("l");
  screen->Click(10, 8);
  Type("s");
  Press(Kind::kBackspace);
  Press(Kind::kEnter);
  screen->Then([&] {
    EXPECT_NE(screen->Text().find("shows only the first 63 characters"), std::string::npos)
        << screen->Text();
  });
  Press(Kind::kEscape);
  screen->Then([&] {
    EXPECT_NE(screen->Line(7).find(std::string(63, 'w') + "\xC2\xBB"), std::string::npos)
        << screen->Text();
  });
  Press(Kind::kEscape);  // leaves Save
  Press(Kind::kEscape);  // past "Nothing was saved"
  Type("q");
  EXPECT_EQ(Run(), 0);
  int cards = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    cards += entry.path().extension() == ".SAV";
  }
  EXPECT_EQ(cards, 1) << "no file of a cut name";
}

}  // namespace
}  // namespace screen_testing
