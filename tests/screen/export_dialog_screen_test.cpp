// Export's own dialog: its field and list name what they hold, the list
// shows the files Export writes, and what was written is confirmed. A user's
// panel library from before the dialog gets the built-in one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "export/card_outlet.h"
#include "screen/program_on_screen.h"

namespace screen_testing {
namespace {

std::string ShippedLibrary() {
  std::ifstream in(std::filesystem::path(HRSLAT_SOURCE_DIR) / "src/host/panels/hrslat.pdt",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ExportDialogOnScreen : public ProgramOnScreen {
 protected:
  // A new card, exported under `name` after the question whether to
  // calculate it.
  void ExportNewCard(const std::string& name) {
    Type("n");
    Type("1");
    Type("e");
    Press(Kind::kEnter);
    screen->Then([&] {
      const std::string text = screen->Text();
      EXPECT_NE(LineWith(text, "File name:  ending in " +
                                   card_export::ListFormats(card_export::FormatText::kExtension,
                                                            card_export::ListStyle::kSentence) +
                                   " "),
                "")
          << text;
      EXPECT_NE(LineWith(text, "Files here"), "") << text;
      EXPECT_EQ(LineWith(text, "Card file"), "") << text;
      EXPECT_NE(LineWith(text, "hours.csv"), "") << "the files Export writes\n" << text;
      EXPECT_EQ(LineWith(text, "old.SAV"), "") << "no card file\n" << text;
    });
    Type(name);
    Press(Kind::kEnter);
  }
};

TEST_F(ExportDialogOnScreen, NamesItsFieldAndListAndConfirmsWhatItWrote) {
  environment.paperSize = "a4";
  for (const bool ownLibrary : {false, true}) {
    SCOPED_TRACE(ownLibrary ? "a library without the export panel" : "the built-in library");
    NewRun();
    Configure();
    dir.Write("hours.csv", "");
    dir.Write("old.SAV", "");
    if (ownLibrary) {
      std::string library = ShippedLibrary();
      const std::size_t from = library.find("\n[export]\n");
      const std::size_t to = library.find("\n[config]\n");
      ASSERT_NE(from, std::string::npos);
      library.erase(from, to - from);
      dir.Write("hrslat.pdt", library);
    }
    ExportNewCard("week52");
    screen->Then([&] {
      EXPECT_NE(screen->Text().find(" Written: week52.pdf, PDF on A4."), std::string::npos)
          << screen->Text();
    });
    Press(Kind::kEscape);
    QuitDroppingTheCard();
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(dir.Has("week52.pdf"));
    std::filesystem::remove(dir.path() / "week52.pdf");
  }
}

}  // namespace
}  // namespace screen_testing
