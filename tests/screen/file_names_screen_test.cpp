// A card name typed with a letter beyond ASCII: the card's texts are code
// page 437, but the file system and the shell name files in UTF-8.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screen/program_on_screen.h"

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

}  // namespace
}  // namespace screen_testing
