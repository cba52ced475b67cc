#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "config/settings.h"
#include "support/program_context.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

const Lines kFileNotFound{" File Not Found", "", " Press <ESC> or click to continue."};

Lines NotACard(const std::string& name) {
  return {" Not a valid card file:", " " + name, "", " Press <ESC> or click to continue."};
}

Lines NotSaved(const std::string& name, const std::string& reason) {
  return {" The card was not saved to", " " + name, " " + reason, "",
          " Press <ESC> or click to continue."};
}

timecard::Sheet SomeCard() {
  timecard::Sheet sheet;
  sheet.slots[3] = "19-Jan-90";
  for (int slot = 5; slot <= 136; ++slot) sheet.slots[slot] = std::to_string(slot) + ":00 ";
  sheet.manualRegular[4] = 1.0f;
  return sheet;
}

// Save and Load in a "Filename" window, with card files in the current
// directory, which is a fresh one.
class CardFileFlow : public testing::Test {
 protected:
  void SetUp() override {
    settings.currentFile = "OLD.SAV";
    settings.employeeName = "Ann Smith";
    settings.department = "Sales";
    settings.flags = config::kDailyOvertime;
    previousDirectory = fs::current_path();
    fs::current_path(dir.path());
    host.ApplyPanel(host.NewPanel(), host.NewWindow("Load", 1, 7), "Filename", window, keyboard);
  }
  void TearDown() override { fs::current_path(previousDirectory); }

  void Save(const std::string& typed) {
    host.Script(host::ScriptedReply(typed));
    cardfile::SaveSheet(program.context, {window, keyboard}, settings, sheet);
  }
  // Each typed name answers one question of Load.
  void Load(const Lines& typed) {
    for (const std::string& name : typed) host.Script(host::ScriptedReply(name));
    cardfile::LoadSheet(program.context, {window, keyboard}, settings, sheet);
    EXPECT_EQ(host.ScriptLeft(), 0u);
  }
  void ExpectCardUnchanged() {
    for (int slot = 0; slot < timecard::kSlotCount; ++slot) {
      EXPECT_EQ(sheet.slots[slot], original.slots[slot]) << "slot " << slot;
    }
    EXPECT_EQ(sheet.manualRegular, original.manualRegular);
    EXPECT_EQ(settings.employeeName, "Ann Smith");
    EXPECT_EQ(settings.department, "Sales");
    EXPECT_EQ(settings.flags, config::kDailyOvertime);
    EXPECT_EQ(sheet.state, original.state);
  }

  testing_support::TempDir dir;
  fs::path previousDirectory;
  testing_support::ProgramContext program;
  host::TestHost& host = program.host;
  host::HostHandle window = 0;
  host::HostHandle keyboard = 0;
  config::Settings settings;
  const std::string& currentFile = settings.currentFile;
  const timecard::Sheet original = SomeCard();
  timecard::Sheet sheet = original;
};

TEST_F(CardFileFlow, SaveAsksOnFieldOneAndWritesTheCardUnderTheTidiedName) {
  Save("  week12  ");
  EXPECT_EQ(program.run.errorContext, "Save");
  EXPECT_EQ(currentFile, "week12.SAV");
  EXPECT_EQ(dir.Read("week12.SAV"),
            cardfile::EncodeCard(settings.employeeName, settings.department, sheet));
  const std::string w = std::to_string(window);
  EXPECT_EQ(host.log.back(), "ReadKeyboard " + std::to_string(keyboard));
  EXPECT_EQ(Lines(host.log.end() - 4, host.log.end() - 1),
            (Lines{"ClearField " + w + " 1", "SetCurrentField " + w + " 1", "RedrawWindow " + w}));
  EXPECT_TRUE(host.popups.empty());
  ExpectCardUnchanged();
}

TEST_F(CardFileFlow, ANameWithADotInItsDirectoryIsUsedUnchanged) {
  fs::create_directory(dir.path() / "a.b");
  Save("a.b\\week12");
  EXPECT_EQ(currentFile, "a.b\\week12");
  EXPECT_TRUE(dir.Has("a.b/week12"));
}

TEST_F(CardFileFlow, AnEmptyNameEndsSaveWithoutAFile) {
  Save("   ");
  EXPECT_EQ(currentFile, "");
  EXPECT_EQ(fs::directory_iterator(dir.path()), fs::directory_iterator());
}

TEST_F(CardFileFlow, AFailedSaveIsReportedAndKeepsTheCardAndTheOldFile) {
  fs::create_directory(dir.path() / "folder.SAV");
  dir.Write("locked.SAV", "old card");
  fs::permissions(dir.path() / "locked.SAV", fs::perms::owner_read);
  struct Case {
    std::string typed;
    Lines message;
  };
  for (const Case& c : {Case{"nowhere\\week12", NotSaved("nowhere\\week12.SAV", "Path not found")},
                        Case{"locked", NotSaved("locked.SAV", "Permission denied")},
                        Case{"folder", NotSaved("folder.SAV", "Path/File access error")}}) {
    host.popups.clear();
    Save(c.typed);
    ASSERT_EQ(host.popups.size(), 1u) << c.typed;
    EXPECT_EQ(host.popups[0], c.message);
    ExpectCardUnchanged();
  }
  EXPECT_EQ(dir.Read("locked.SAV"), "old card");
  EXPECT_FALSE(dir.Has("nowhere"));
}

TEST_F(CardFileFlow, LoadTakesTheWholeCardAndMarksItReplaced) {
  Save("week12");
  const timecard::Sheet saved = sheet;
  sheet = timecard::Sheet{};
  settings.employeeName = "someone else";
  settings.department = "";

  Load({" WEEK12 "});
  EXPECT_EQ(program.run.errorContext, "Load");
  EXPECT_EQ(currentFile, "WEEK12.SAV");
  EXPECT_EQ(settings.employeeName, "Ann Smith");
  EXPECT_EQ(settings.department, "Sales");
  for (int slot = 3; slot <= 136; ++slot) EXPECT_EQ(sheet.slots[slot], saved.slots[slot]) << slot;
  EXPECT_EQ(sheet.manualRegular, saved.manualRegular);
  EXPECT_EQ(sheet.state, timecard::kSheetReplaced);
  EXPECT_EQ(settings.flags, config::kDailyOvertime);
  EXPECT_TRUE(host.popups.empty());
}

// A card file edited on Linux (LF line ends) was once refused as no card; it
// loads, and saving it again writes CR LF.
TEST_F(CardFileFlow, ACardWithLfLineEndsLoadsAndIsSavedWithCrLf) {
  std::string crLf = cardfile::EncodeCard("Bo", "Dept", SomeCard());
  std::string lfOnly;
  for (char c : crLf) {
    if (c != '\r') lfOnly += c;
  }
  dir.Write("unix.SAV", lfOnly);
  Load({"unix"});
  EXPECT_TRUE(host.popups.empty());
  EXPECT_EQ(settings.employeeName, "Bo");
  EXPECT_EQ(sheet.slots[136], SomeCard().slots[136]);
  Save("unix");
  EXPECT_EQ(dir.Read("unix.SAV"), crLf);
}

TEST_F(CardFileFlow, ANameAndDepartmentLongerThanTheirFieldsAreCutOnLoad) {
  dir.Write("long.SAV",
            cardfile::EncodeCard(std::string(65, 'N'), std::string(40, 'D'), timecard::Sheet{}));
  Load({"long"});
  EXPECT_EQ(settings.employeeName, std::string(23, 'N'));
  EXPECT_EQ(settings.department, std::string(21, 'D'));
}

TEST_F(CardFileFlow, AMissingFileIsAskedForAgainAndAnEmptyNameLeavesTheCard) {
  Load({"missing", ""});
  EXPECT_EQ(host.popups, std::vector<Lines>{kFileNotFound});
  EXPECT_EQ(host.LogCount("ReadKeyboard " + std::to_string(keyboard)), 2);
  EXPECT_EQ(currentFile, "");
  EXPECT_EQ(program.run.recoveryNote, core::RecoveryNote::kNone);
  ExpectCardUnchanged();
}

TEST_F(CardFileFlow, AfterAMissingFileTheNextNameLoads) {
  dir.Write("week12.SAV", cardfile::EncodeCard("Bo", "Dept", timecard::Sheet{}));
  Load({"missing", "week12"});
  EXPECT_EQ(settings.employeeName, "Bo");
  EXPECT_EQ(sheet.state, timecard::kSheetReplaced);
}

TEST_F(CardFileFlow, AFileThatIsNoCardIsRefusedWithNothingChanged) {
  std::string truncated = cardfile::EncodeCard("Bo", "Dept", timecard::Sheet{});
  truncated.resize(truncated.size() / 2);
  std::string badMark = cardfile::EncodeCard("Bo", "Dept", timecard::Sheet{});
  badMark.replace(badMark.size() - 5, 3, "yes");
  std::string binary;
  for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 131) & 0xFF);
  struct Case {
    std::string name;
    std::string bytes;
  };
  for (const Case& c :
       {Case{"short.SAV", truncated}, Case{"mark.SAV", badMark}, Case{"empty.SAV", ""},
        Case{"binary.SAV", binary}, Case{"huge.SAV", std::string(3 << 20, 'x')}}) {
    dir.Write(c.name, c.bytes);
    host.popups.clear();
    Load({c.name, ""});
    EXPECT_EQ(host.popups, std::vector<Lines>{NotACard(c.name)});
    ExpectCardUnchanged();
  }
}

TEST_F(CardFileFlow, ADirectoryNamedForLoadIsAFileThatCannotBeOpened) {
  fs::create_directory(dir.path() / "folder.SAV");
  Load({"folder", ""});
  EXPECT_EQ(host.popups, std::vector<Lines>{kFileNotFound});
  ExpectCardUnchanged();
}

}  // namespace
