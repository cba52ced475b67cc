/*
 * Puts settings files into a temporary directory, reads them through config::ReadSettings and
 * compares the decoded fields, the popups shown and the bytes left on disk. The fixture's Read
 * does the reading, while dir and host hold what the test inspects afterwards. The last test
 * leaves the disk out and takes a Settings through EncodeSettings and DecodeSettings. The offsets
 * used belong to one 103-byte record: two marker bytes, the name at 2, the department at 25, the
 * flag word at 46, the current file at 48 and four five-byte times from 83.
 */
#include "config/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/default_settings.h"
#include "support/program_context.h"
#include "support/temp_dir.h"

namespace {

using testing_support::DefaultSettingsBytes;

class ReadSettingsTest : public testing::Test {
 protected:
  // Starts from a new Settings on each call, so a value left by an earlier read cannot make a
  // later check pass. The popups are not reset here: they belong to the fixture's host and add up
  // over several calls.
  config::Settings Read() {
    config::Settings settings;
    config::ReadSettings(program.context, settings);
    return settings;
  }

  // The order of these three members matters: program is built from dir.path() and host refers
  // into program. Destruction runs the other way, so the directory outlives the program that uses
  // it.
  testing_support::TempDir dir;
  testing_support::ProgramContext program{dir.path()};
  host::TestHost& host = program.host;
};

TEST_F(ReadSettingsTest, AMissingFileIsReplacedByTheDefaultFileAfterOneWarning) {
  config::Settings settings = Read();
  // ASSERT ends the test here if no popup came, so the indexing below never reaches into an empty
  // vector.
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][3], "the " + dir.Text() + " directory.");
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), DefaultSettingsBytes());
  // Text fields come back at full width with their padding: 8 characters and 15 blanks make the 23
  // of the name, 14 and 7 the 21 of the department, 6 and 29 the 35 of the current file.
  EXPECT_EQ(settings.employeeName, "No Name?" + std::string(15, ' '));
  EXPECT_EQ(settings.department, "No Department!" + std::string(7, ' '));
  EXPECT_EQ(settings.flags, 0);
  EXPECT_EQ(settings.currentFile, "-None-" + std::string(29, ' '));
  EXPECT_EQ(settings.defaultIn, "08:00");
  EXPECT_EQ(settings.defaultOut, "17:00");
  EXPECT_EQ(settings.defaultLunchOut, "12:00");
  EXPECT_EQ(settings.defaultLunchIn, "13:00");
  EXPECT_EQ(program.run.recoveryNote, core::RecoveryNote::kNone);
}

// A file of no bytes gets the same single warning and is overwritten with the defaults, unlike a
// short file with some content, which is decoded as it is.
TEST_F(ReadSettingsTest, AnEmptyFileIsTreatedAsMissing) {
  dir.Write("HrSlat.Cfg", "");
  Read();
  EXPECT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), DefaultSettingsBytes());
}

// The default bytes are already in the file, so the absence of a popup is what proves it was found
// and not replaced.
TEST_F(ReadSettingsTest, TheNameMatchesWhateverCaseTheFileHas) {
  dir.Write("hrslat.CFG", DefaultSettingsBytes());
  EXPECT_EQ(Read().defaultOut, "17:00");
  EXPECT_TRUE(host.popups.empty());
}

// The existence check and the read spell the name differently; both reach the
// first spelling in byte order, here the user's file.
TEST_F(ReadSettingsTest, TheUsersFileIsReadBesideAnEmptyFileOfAnotherSpelling) {
  std::string users = DefaultSettingsBytes();
  // "Ann Bell" is as long as the "No Name?" it replaces, 8 bytes at offset 2, so the later fields
  // keep their offsets.
  users.replace(2, 8, "Ann Bell");
  dir.Write("HrSlat.Cfg", users);
  dir.Write("Hrslat.cfg", "");
  EXPECT_EQ(Read().employeeName, "Ann Bell" + std::string(15, ' '));
  ASSERT_EQ(host.popups.size(), 1u) << "which of the two is used";
  EXPECT_EQ(host.popups[0][1], " HrSlat.Cfg is used,");
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), users);
  EXPECT_EQ(dir.Read("Hrslat.cfg"), "");
}

// The empty file is still the chosen one, because 'S' sorts before 's'. The defaults therefore go
// into it and not into the spelling that has content.
TEST_F(ReadSettingsTest, AnEmptyFirstSpellingIsReplacedOnceAndTheOtherLeftAlone) {
  dir.Write("HrSlat.Cfg", "");
  dir.Write("Hrslat.cfg", "other");
  EXPECT_EQ(Read().defaultOut, "17:00");
  EXPECT_EQ(host.popups.size(), 2u) << "the warning, then which of the two is used";
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), DefaultSettingsBytes());
  EXPECT_EQ(dir.Read("Hrslat.cfg"), "other");
}

// HrSlat.Cfg exactly wins over any other spelling, else the first in byte
// order; when more than one spelling is there, the start says which is used.
TEST_F(ReadSettingsTest, WithMoreThanOneSpellingTheStartSaysWhichFileIsUsed) {
  struct Case {
    std::vector<std::string> files;  // the first is the one read
    std::vector<std::string> said;   // empty when there is nothing to say
  };
  const std::string goOn = " Press <ESC> or click to continue.";
  const std::string heading = " The settings file is here in more than one spelling:";
  const Case cases[] = {
      {{"hrslat.cfg"}, {}},
      {{"HrSlat.Cfg", "HRSLAT.CFG"},
       {heading, " HrSlat.Cfg is used,", " HRSLAT.CFG is left alone.", "", goOn}},
      {{"HRSLAT.CFG", "hrslat.cfg"},
       {heading, " HRSLAT.CFG is used,", " hrslat.cfg is left alone.", "", goOn}},
      {{"HrSlat.Cfg", "hrslat.cfg", "HRSLAT.CFG"},
       {heading, " HrSlat.Cfg is used,", " HRSLAT.CFG, hrslat.cfg are left alone.", "", goOn}},
  };
  for (const Case& c : cases) {
    for (const std::string& file : c.files) {
      std::string bytes = DefaultSettingsBytes();
      // Each file carries its own name as the employee name, which shows below which one was read.
      // Ten characters replace ten, so the record keeps its length.
      bytes.replace(2, file.size(), file);
      dir.Write(file, bytes);
    }
    // Popups of the previous case would otherwise be counted with this one.
    host.popups.clear();
    EXPECT_EQ(Read().employeeName.substr(0, c.files[0].size()), c.files[0]);
    if (c.said.empty()) {
      EXPECT_TRUE(host.popups.empty()) << c.files[0];
    } else {
      ASSERT_EQ(host.popups.size(), 1u) << c.files[0];
      EXPECT_EQ(host.popups[0], c.said);
    }
    // The next case must find only its own files: hrslat.cfg left from the first would be named in
    // the second's message.
    for (const std::string& file : c.files) std::filesystem::remove(dir.path() / file);
  }
}

// Only the two marker bytes become blanks, and 2 + 101 bytes still make a full record, so the
// fields stay at their offsets. The marker is handed on as found and raises no warning.
TEST_F(ReadSettingsTest, AnEditorFileWithoutCarriageReturnReadsLikeTheDefault) {
  std::string editorFile = "  " + DefaultSettingsBytes().substr(2, 101);
  ASSERT_EQ(editorFile.size(), 103u);
  dir.Write("HrSlat.Cfg", editorFile);
  config::Settings settings = Read();
  EXPECT_TRUE(host.popups.empty());
  EXPECT_EQ(settings.marker, "  ");
  EXPECT_EQ(settings.employeeName, "No Name?" + std::string(15, ' '));
  EXPECT_EQ(settings.defaultLunchIn, "13:00");
}

// The card's state bits live with the card, which starts empty; of the stored
// word only the two overtime options mean anything to the settings.
TEST_F(ReadSettingsTest, TheStoredFlagWordIsKeptAndItsOvertimeBitsRead) {
  struct Case {
    int stored;
    bool daily;
    bool weekly;
  };
  // The value 2 stands for daily and 16 for weekly overtime: 10 is 8 + 2 and gives daily only, 18
  // is 16 + 2 and gives both, and 8 alone gives neither. The -1 row shows that the word is read
  // back as signed.
  for (const Case& c : {Case{10, true, false}, Case{0, false, false}, Case{-1, true, true},
                        Case{8, false, false}, Case{16, false, true}, Case{18, true, true}}) {
    std::string bytes = DefaultSettingsBytes();
    // The word is stored low byte first: 10 becomes 0A 00, and -1 becomes FF FF.
    bytes[46] = static_cast<char>(c.stored & 0xFF);
    bytes[47] = static_cast<char>((c.stored >> 8) & 0xFF);
    dir.Write("HrSlat.Cfg", bytes);
    const config::Settings settings = Read();
    EXPECT_EQ(settings.flags, c.stored);
    EXPECT_EQ(settings.DailyOvertime(), c.daily) << c.stored;
    EXPECT_EQ(settings.WeeklyOvertime(), c.weekly) << c.stored;
  }
}

// The cut at 50 falls inside the current file, which starts at 48: two of its bytes, "-N", are
// real and the other 33 are zero. The times lie wholly past the end and are all zeros, not blanks.
TEST_F(ReadSettingsTest, AShortFileReadsZeroBytesPastItsEnd) {
  dir.Write("HrSlat.Cfg", DefaultSettingsBytes().substr(0, 50));
  config::Settings settings = Read();
  EXPECT_EQ(settings.currentFile, std::string("-N") + std::string(33, '\0'));
  EXPECT_EQ(settings.defaultIn, std::string(5, '\0'));
  EXPECT_EQ(settings.defaultLunchIn, std::string(5, '\0'));
}

TEST_F(ReadSettingsTest, ALongFileIsReadByItsFirst103Bytes) {
  std::string bytes = DefaultSettingsBytes() + std::string(100000, '\xFF');
  dir.Write("HrSlat.Cfg", bytes);
  EXPECT_EQ(Read().defaultLunchIn, "13:00");
}

// A directory under the settings name exists but cannot be read as a file. It must not be taken
// for a missing file and replaced by defaults; the read reports the error and ends the program by
// throwing ProgramEnd.
TEST_F(ReadSettingsTest, AFileThatExistsButCannotBeReadIsKeptAndReported) {
  std::filesystem::create_directory(dir.path() / "HrSlat.Cfg");
  EXPECT_THROW(Read(), host::ProgramEnd);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][1], " Error  #: 75  Line # 10");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "HrSlat.Cfg"));
}

// Thirty N are cut to 23 so that they cannot run into the department, and shorter texts are filled
// with blanks. The current file is never set here and comes out as 35 blanks. Decoding does not
// strip the padding again.
TEST(SettingsLayout, EncodeCutsAndPadsEveryFieldToItsWidth) {
  config::Settings settings;
  settings.marker = "  ";
  settings.employeeName = std::string(30, 'N');
  settings.department = "Dept";
  settings.flags = 2;
  settings.defaultIn = "7:30";
  std::string bytes = config::EncodeSettings(settings);
  ASSERT_EQ(bytes.size(), config::kPayloadSize);
  EXPECT_EQ(bytes.substr(2, 23), std::string(23, 'N'));
  EXPECT_EQ(bytes.substr(25, 21), "Dept" + std::string(17, ' '));
  // The length is given because the literal would otherwise end at its zero byte.
  EXPECT_EQ(bytes.substr(46, 2), std::string("\x02\x00", 2));
  EXPECT_EQ(bytes.substr(48, 35), std::string(35, ' '));
  EXPECT_EQ(bytes.substr(83, 5), "7:30 ");
  config::Settings back = config::DecodeSettings(bytes);
  EXPECT_EQ(back.flags, 2);
  EXPECT_EQ(back.department, "Dept" + std::string(17, ' '));
}

}  // namespace
