/*
 * Runs the whole export dialog against a scripted host and checks what the user sees and what
 * reaches the disk. Each test queues its popup keys first and then calls the fixture's Export,
 * which queues the typed names and runs ExportCard to its end. Afterwards the test reads the
 * host's recorded popups and the files in a temporary directory. That directory is the process's
 * current one during a test, because the typed names are relative paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cardfile/card_layout.h"
#include "export/card_outlet.h"
#include "export/export_card.h"
#include "host/text.h"
#include "print/sample_cards.h"
#include "support/program_context.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Export in an "export" window, in a fresh current directory.
class ExportFlow : public testing::Test {
 protected:
  // previous_ is set in the initializer list, before the body changes the current directory.
  ExportFlow() : previous_(fs::current_path()) {
    fs::current_path(dir.path());
    host.ApplyPanel(host.NewPanel(), host.NewWindow("Export", 1, 7), "export", window, keyboard);
    // The same padded texts as in the golden files' card, so that the exported bytes can be
    // compared with them.
    settings.employeeName = "No Name?" + std::string(15, ' ');
    settings.department = "No Department!" + std::string(7, ' ');
    settings.currentFile = "WEEK12.SAV";
  }
  // The body runs before the members are destroyed, so the process has left the temporary
  // directory by the time dir goes.
  ~ExportFlow() override { fs::current_path(previous_); }

  // Each typed name answers one question.
  void Export(const Lines& typed, const timecard::Sheet& card) {
    // The replies must be queued before ExportCard starts, since it returns only when the dialog
    // is over. An empty name ends the dialog without a file. The script must be used up at the
    // end: a reply left over means that fewer questions were asked than expected.
    for (const std::string& name : typed) host.Script(host::ScriptedReply(name));
    card_export::ExportCard(program.context, {window, keyboard}, settings, card);
    EXPECT_EQ(host.ScriptLeft(), 0u);
  }
  void Export(const Lines& typed) { Export(typed, sheet); }

  testing_support::TempDir dir;
  testing_support::ProgramContext program;
  // Refers into program, which therefore has to be declared before it.
  host::TestHost& host = program.host;
  host::HostHandle window = 0;
  host::HostHandle keyboard = 0;
  config::Settings settings;
  const timecard::Sheet sheet = testing_support::CalculatedCard();

 private:
  fs::path previous_;
};

TEST_F(ExportFlow, TheExtensionChoosesTheFormatAndTheCurrentFileStays) {
  Export({"week12.csv"});
  EXPECT_EQ(dir.Read("week12.csv"),
            ReadFile(fs::path(HRSLAT_SOURCE_DIR) / "tests/export/golden/calculated_card.csv"));
  // Blanks around the name are dropped and its letters keep their case in the file name, while the
  // extension is matched in either case.
  Export({"  week12.JSON "});
  EXPECT_EQ(dir.Read("week12.JSON"),
            ReadFile(fs::path(HRSLAT_SOURCE_DIR) / "tests/export/golden/calculated_card.json"));
  // Each written file is confirmed.
  EXPECT_EQ(host.popups,
            (std::vector<Lines>{
                {" Written: week12.csv, CSV.", "", " Press <ESC> or click to continue."},
                {" Written: week12.JSON, JSON.", "", " Press <ESC> or click to continue."}}));
  EXPECT_EQ(settings.currentFile, "WEEK12.SAV");
  EXPECT_EQ(program.run.errorContext, "Export");
}

// The dialog names the extensions from the table of formats.
TEST_F(ExportFlow, TheDialogNamesTheExtensionsExportTakes) {
  // The empty answer ends the dialog at once, and the window's text can still be read afterwards.
  Export({""});
  EXPECT_EQ(host::TrimBlanks(host.FieldText(window, 10)),
            "ending in " + card_export::ListFormats(card_export::FormatText::kExtension,
                                                    card_export::ListStyle::kSentence));
}

// The paper is what the program was given at start, whatever the process's
// environment or the machine's papersize file say by now.
TEST_F(ExportFlow, ThePdfIsLaidOutOnThePaperTheProgramWasGiven) {
  // The process's variable says legal, yet the first page is on Letter. Changing
  // program.environment between the two exports does change the paper, so the setting is looked up
  // at each export.
  testing_support::ScopedEnvironment later("PAPERSIZE", "legal");
  Export({"letter.pdf"});
  program.environment.paperSize = "a5";
  Export({"a5.pdf"});
  EXPECT_EQ(host.popups,
            (std::vector<Lines>{
                {" Written: letter.pdf, PDF on Letter.", "", " Press <ESC> or click to continue."},
                {" Written: a5.pdf, PDF on A5.", "", " Press <ESC> or click to continue."}}));
}

// The confirmation says which paper names were passed over; a file that
// lays nothing on paper looks for none.
TEST_F(ExportFlow, APaperNameNoOneKnowsIsSaidWithTheConfirmation) {
  // An unknown name falls back to Letter and adds a line to the confirmation. The CSV export runs
  // with the same setting and has no such line.
  program.environment.paperSize = "a4x";
  Export({"week12.pdf"});
  Export({"week12.csv"});
  EXPECT_EQ(
      host.popups,
      (std::vector<Lines>{
          {" Written: week12.pdf, PDF on Letter.", " PAPERSIZE names a4x, a paper not known here.",
           "", " Press <ESC> or click to continue."},
          {" Written: week12.csv, CSV.", "", " Press <ESC> or click to continue."}}));
}

TEST_F(ExportFlow, ANameWithoutADotIsAPdfAndAnotherExtensionIsRefused) {
  // The refusal asks for a name again, so a second, empty answer is needed to end the dialog. The
  // refused name stands on a popup line of its own.
  Export({"week12.txt", ""});
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][0], " Export writes " +
                                   card_export::ListFormats(card_export::FormatText::kExtension,
                                                            card_export::ListStyle::kSentence) +
                                   " files, not");
  EXPECT_EQ(host.popups[0][1], " week12.txt");
  EXPECT_FALSE(dir.Has("week12.txt"));
  EXPECT_EQ(card_export::ExportFileName(" week12 "), "week12.pdf");
}

TEST_F(ExportFlow, AnEmptyCardIsRefusedWithPrintsMessage) {
  // No name is queued, because the empty card is refused before the question is asked.
  Export({}, timecard::Sheet{});
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0],
            (Lines{"Hourslate is empty", "", "Select <L>oad or <N>ew from main menu.", "",
                   "Press <ESC> or click mouse"}));
}

TEST_F(ExportFlow, AnExistingFileIsReplacedOnlyAfterEnter) {
  dir.Write("week12.csv", "kept");
  // The popup's key has to be queued before Export, which runs the dialog to its end. Esc leads
  // back to the name question, hence the empty second answer; after Enter the one name is enough.
  host.ScriptPopup(27);  // Esc: another name, then none
  Export({"week12.csv", ""});
  EXPECT_EQ(dir.Read("week12.csv"), "kept");
  host.ScriptPopup(13);  // Enter: replace it
  Export({"week12.csv"});
  EXPECT_NE(dir.Read("week12.csv"), "kept");
}

// KEEP.CSV once replaced keep.csv without a question.
TEST_F(ExportFlow, AFileOfTheNameInOtherLettersIsReplacedOnlyAfterAQuestionNamingIt) {
  dir.Write("keep.csv", "kept");
  host.ScriptPopup(27);
  Export({"KEEP.CSV", ""});
  EXPECT_EQ(host.popups,
            (std::vector<Lines>{{" A file of that name in other letters exists:", " keep.csv", "",
                                 " Press <ENTER> to replace it, <ESC> for another name."}}));
  EXPECT_EQ(dir.Read("keep.csv"), "kept");
  // Enter writes into the file that is there, under its own spelling: keep.csv gets the new bytes
  // and no KEEP.CSV appears beside it.
  host.ScriptPopup(13);
  Export({"KEEP.CSV"});
  EXPECT_NE(dir.Read("keep.csv"), "kept");
  EXPECT_FALSE(dir.Has("KEEP.CSV"));
}

// A card saved under an export's name, or a link to the settings, once took
// the export after the usual question.
TEST_F(ExportFlow, ACardFileOrOneOfTheProgramsOwnFilesIsRefusedAndAnotherNameAsked) {
  // Real card bytes under a .CSV name: the extension alone would allow the export, so the contents
  // have to give the card away.
  const std::string card = cardfile::EncodeCard(settings.employeeName, settings.department, sheet);
  dir.Write("CARD.CSV", card);
  dir.Write("HrSlat.Cfg", "settings");
  // The link has an extension that export accepts, and its relative target lies in the same
  // directory. The refusal has to follow the link to HrSlat.Cfg, yet it names the link as typed.
  fs::create_symlink("HrSlat.Cfg", dir.path() / "link.json");
  // No popup key is queued, as these refusals offer no replacement. The card is named as spelled
  // on disk, CARD.CSV, not as typed.
  Export({"card.csv", "link.json", ""});
  EXPECT_EQ(host.popups, (std::vector<Lines>{
                             {" Export never replaces a card file:", " CARD.CSV", "",
                              " Press <ESC> or click to continue."},
                             {" Export never replaces one of HourSlate's own files:", " link.json",
                              "", " Press <ESC> or click to continue."}}));
  EXPECT_EQ(dir.Read("CARD.CSV"), card);
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), "settings");
  EXPECT_FALSE(dir.Has("card.csv"));
}

TEST_F(ExportFlow, AFailureIsReportedWithTheNameAndLeavesNoPartOfAFile) {
  // A directory in the place of the target makes the second export fail, while the first fails
  // because its directory does not exist. Neither may be created or removed along the way.
  fs::create_directory(dir.path() / "folder.csv");
  Export({"nowhere/week12.csv"});
  Export({"folder.csv"});
  ASSERT_EQ(host.popups.size(), 2u);
  EXPECT_EQ(host.popups[0], (Lines{" The card was not exported to", " nowhere/week12.csv",
                                   " Path not found", "", " Press <ESC> or click to continue."}));
  EXPECT_EQ(host.popups[1][1], " folder.csv");
  EXPECT_FALSE(dir.Has("nowhere"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder.csv"));
  // Neither failure may leave an entry with .hrslat- in its name. The scan covers the top
  // directory and does not look inside folder.csv.
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".hrslat-"), std::string::npos) << entry.path();
  }
}

}  // namespace
