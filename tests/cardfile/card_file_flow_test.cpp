#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "config/settings_record.h"
#include "host/card_lock.h"
#include "host/text.h"
#include "support/dos_cards.h"
#include "support/names_of_no_file.h"
#include "support/program_context.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

const Lines kFileNotFound{" File Not Found", "", " Press <ESC> or click to continue."};

Lines NotACard(const std::string& name) {
  return {" Not a valid card file:", " " + name, "", " Press <ESC> or click to continue."};
}

const Lines kEmptyCard{"Hourslate is empty", "", "Select <L>oad or <N>ew from main menu.", "",
                       "Press <ESC> or click mouse"};

Lines ReplaceQuestion(const std::string& name) {
  return {" A file of that name is already there:", " " + name, "", " Press <ENTER> to replace it,",
          " <ESC> to type another name."};
}

const Lines kNothingSaved{" Nothing was saved.", "", " Press <ESC> or click to continue."};

Lines NotSaved(const std::string& name, const std::string& reason) {
  return {" The card was not saved to", " " + name, " " + reason, "",
          " Press <ESC> or click to continue."};
}

timecard::Sheet SomeCard() {
  timecard::Sheet sheet;
  sheet.slots[3] = "19-Jan-90";
  for (int slot = 5; slot <= 136; ++slot) sheet.slots[slot] = std::to_string(slot) + ":00 ";
  sheet.manualRegular[4] = true;
  sheet.state = 0;  // a card made and shown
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

// The name field now starts with the current card file's name.
TEST_F(CardFileFlow, SaveAsksOnFieldOneAndWritesTheCardUnderTheTidiedName) {
  Save("  week12  ");
  EXPECT_EQ(program.run.errorContext, "Save");
  EXPECT_EQ(currentFile, "week12.SAV");
  EXPECT_EQ(dir.Read("week12.SAV"),
            cardfile::EncodeCard(settings.employeeName, settings.department, sheet));
  const std::string w = std::to_string(window);
  EXPECT_EQ(host.log.back(), "ReadKeyboard " + std::to_string(keyboard));
  // The field's width is read to see whether the offered name fits it.
  EXPECT_EQ(
      Lines(host.log.end() - 6, host.log.end() - 1),
      (Lines{"ClearField " + w + " 1", "ReadField " + w + " 1", "WriteField " + w + " 1 OLD.SAV",
             "SetCurrentField " + w + " 1", "RedrawWindow " + w}));
  EXPECT_TRUE(host.popups.empty());
  ExpectCardUnchanged();
}

TEST_F(CardFileFlow, ANameWithADotInItsDirectoryIsUsedUnchanged) {
  fs::create_directory(dir.path() / "a.b");
  Save("a.b\\week12");
  EXPECT_EQ(currentFile, "a.b\\week12");
  EXPECT_TRUE(dir.Has("a.b/week12"));
}

// A cancelled Save once emptied the current card file; now it stays. It
// once ended without a word, too.
TEST_F(CardFileFlow, AnEmptyNameEndsSaveWithoutAFileSaysSoAndKeepsTheCurrentFile) {
  for (const char* typed : {"   ", ""}) {
    host.popups.clear();
    Save(typed);
    EXPECT_EQ(host.popups, std::vector<Lines>{kNothingSaved});
    EXPECT_EQ(currentFile, "OLD.SAV");
    EXPECT_EQ(fs::directory_iterator(dir.path()), fs::directory_iterator());
  }
}

TEST_F(CardFileFlow, EnterSavesTheCardWhereItCameFrom) {
  timecard::Sheet loaded = original;
  loaded.slots[timecard::TimeIn(2)] = "07:00";
  dir.Write("OLD.SAV", cardfile::EncodeCard("Ann Smith", "Sales", loaded));
  // The reply of Enter is the name field as the program filled it.
  host.Script(host::ScriptedReply("OLD.SAV" + std::string(57, ' ')));
  cardfile::SaveSheet(program.context, {window, keyboard}, settings, sheet);
  EXPECT_EQ(host.FieldText(window, 1), "OLD.SAV" + std::string(57, ' '));
  EXPECT_TRUE(host.popups.empty()) << "the current file is replaced without a question";
  EXPECT_EQ(dir.Read("OLD.SAV"),
            cardfile::EncodeCard(settings.employeeName, settings.department, sheet));
  EXPECT_EQ(currentFile, "OLD.SAV");
}

// A name picked from the list may be UTF-8 on disk: the field offers it as
// written, and Enter on it replaces that very file. A letter the screen lacks
// is offered as a stand-in, and the name left as offered still names the file.
TEST_F(CardFileFlow, SaveOffersThePickedNameAsWrittenAndEnterSavesToIt) {
  struct Case {
    std::string onDisk;
    std::string offered;
  };
  for (const Case& c :
       {Case{"M\xC3\xBCller.SAV", "M\x81ller.SAV"}, Case{"\xC5\x81ukasz.SAV", "\xFEukasz.SAV"}}) {
    timecard::Sheet stored = original;
    stored.slots[timecard::TimeIn(2)] = "07:00";
    dir.Write(c.onDisk, cardfile::EncodeCard("Ann Smith", "Sales", stored));
    settings.currentFile = c.onDisk;
    host.popups.clear();
    // The reply of Enter is the name field as the program filled it.
    host.Script(host::ScriptedReply(c.offered));
    cardfile::SaveSheet(program.context, {window, keyboard}, settings, sheet);
    EXPECT_EQ(host::TrimBlanks(host.FieldText(window, 1)), c.offered);
    EXPECT_TRUE(host.popups.empty()) << c.offered;
    EXPECT_EQ(dir.Read(c.onDisk),
              cardfile::EncodeCard(settings.employeeName, settings.department, sheet));
    EXPECT_EQ(std::count_if(fs::directory_iterator(dir.path()), fs::directory_iterator(),
                            [](const fs::directory_entry& entry) {
                              return !entry.path().filename().string().ends_with(".hrslat-lock");
                            }),
              1)
        << "no file of another name";
    fs::remove(dir.path() / c.onDisk);
  }
}

TEST_F(CardFileFlow, WithNoCurrentFileTheNameFieldStartsEmpty) {
  // The default settings file's marker is no file either: Enter must not
  // save the card as "-None-.SAV".
  for (const std::string& none :
       {std::string(config::kNoFileText), std::string(35, ' '), "-None-" + std::string(29, ' ')}) {
    settings.currentFile = none;
    Save("");
    EXPECT_EQ(host.FieldText(window, 1), std::string(64, ' '));
    EXPECT_EQ(currentFile, none);
  }
}

TEST_F(CardFileFlow, AnEmptyCardIsNotSaved) {
  sheet = timecard::Sheet{};
  cardfile::SaveSheet(program.context, {window, keyboard}, settings, sheet);
  EXPECT_EQ(host.popups, std::vector<Lines>{kEmptyCard});
  EXPECT_EQ(program.run.errorContext, "Save");
  EXPECT_FALSE(host.LogHas("ReadKeyboard " + std::to_string(keyboard)));
  EXPECT_EQ(fs::directory_iterator(dir.path()), fs::directory_iterator());
  EXPECT_EQ(currentFile, "OLD.SAV");
}

TEST_F(CardFileFlow, AnotherFileOfThatNameIsReplacedOnlyAfterEnter) {
  dir.Write("notes.txt", "the user's notes");
  // Esc: asked for another name, which shows the refused one.
  host.ScriptPopup(27);
  host.Script(host::ScriptedReply("notes.txt"));
  host.Script(host::ScriptedReply(""));
  cardfile::SaveSheet(program.context, {window, keyboard}, settings, sheet);
  EXPECT_EQ(host.popups, (std::vector<Lines>{ReplaceQuestion("notes.txt"), kNothingSaved}));
  EXPECT_EQ(host.FieldText(window, 1), "notes.txt" + std::string(55, ' '));
  EXPECT_EQ(dir.Read("notes.txt"), "the user's notes");
  EXPECT_EQ(currentFile, "OLD.SAV");

  // Enter replaces it, and then it is the current card file.
  host.popups.clear();
  host.ScriptPopup(13);
  Save("notes.txt");
  EXPECT_EQ(host.popups, std::vector<Lines>{ReplaceQuestion("notes.txt")});
  EXPECT_EQ(dir.Read("notes.txt"),
            cardfile::EncodeCard(settings.employeeName, settings.department, sheet));
  EXPECT_EQ(currentFile, "notes.txt");

  // The current card file, spelt as it is, is replaced without a question.
  host.popups.clear();
  Save("notes.txt");
  EXPECT_TRUE(host.popups.empty());
}

// Two names that differ only in case are two files on Linux. A file of the
// typed name in other letters is replaced only after a question naming it:
// "MY CARD.SAV" once replaced "my card.SAV" without a word, and the current
// file "however spelt" too.
TEST_F(CardFileFlow, AFileOfTheNameInOtherLettersIsReplacedOnlyAfterAQuestionNamingIt) {
  const Lines otherLetters{" A file of that name in other letters is there:", " my card.SAV", "",
                           " Press <ENTER> to replace it,", " <ESC> to type another name."};
  dir.Write("my card.SAV", "the user's card");
  settings.currentFile = "my card.SAV";
  host.ScriptPopup(27);
  host.Script(host::ScriptedReply("MY CARD.SAV"));
  host.Script(host::ScriptedReply(""));
  cardfile::SaveSheet(program.context, {window, keyboard}, settings, sheet);
  EXPECT_EQ(host.popups, (std::vector<Lines>{otherLetters, kNothingSaved}));
  EXPECT_EQ(dir.Read("my card.SAV"), "the user's card");

  host.popups.clear();
  host.ScriptPopup(13);
  Save("MY CARD");
  EXPECT_EQ(host.popups, std::vector<Lines>{otherLetters});
  EXPECT_EQ(dir.Read("my card.SAV"),
            cardfile::EncodeCard(settings.employeeName, settings.department, sheet));
  EXPECT_FALSE(dir.Has("MY CARD.SAV"));
  EXPECT_EQ(currentFile, "my card.SAV") << "the file as it is spelt";

  // A file of exactly the typed name is that file, whatever other spellings exist.
  host.popups.clear();
  dir.Write("MY CARD.SAV", "another card");
  host.ScriptPopup(13);
  Save("MY CARD.SAV");
  EXPECT_EQ(host.popups, std::vector<Lines>{ReplaceQuestion("MY CARD.SAV")});
  EXPECT_EQ(dir.Read("MY CARD.SAV"),
            cardfile::EncodeCard(settings.employeeName, settings.department, sheet));
}

// The current card file is written over without a question only while it
// holds this card's period: after New it once took the next fortnight
// silently.
TEST_F(CardFileFlow, TheCurrentFileIsReplacedAfterAQuestionWhenItHoldsAnotherCard) {
  timecard::Sheet lastPeriod = original;
  lastPeriod.slots[timecard::kPeriodDate] = "05-Jan-90";
  const std::string lastPeriodBytes = cardfile::EncodeCard("Ann Smith", "Sales", lastPeriod);
  struct Case {
    std::string stored;
    Lines question;
  };
  for (const Case& c :
       {Case{lastPeriodBytes,
             {" The file holds the card of the period ending 05-Jan-90:", " OLD.SAV", "",
              " Press <ENTER> to replace it,", " <ESC> to type another name."}},
        Case{"a letter, not a card",
             {" The file holds no card that can be read:", " OLD.SAV", "",
              " Press <ENTER> to replace it,", " <ESC> to type another name."}}}) {
    // As at a start whose settings name the file: this copy has not read
    // or written it (else its change would be the question).
    settings.currentFileSeen.reset();
    dir.Write("OLD.SAV", c.stored);
    host.popups.clear();
    host.ScriptPopup(27);  // another name: none
    host.Script(host::ScriptedReply("OLD.SAV"));
    host.Script(host::ScriptedReply(""));
    cardfile::SaveSheet(program.context, {window, keyboard}, settings, sheet);
    EXPECT_EQ(host.popups, (std::vector<Lines>{c.question, kNothingSaved}));
    EXPECT_EQ(dir.Read("OLD.SAV"), c.stored);

    host.popups.clear();
    host.ScriptPopup(13);
    Save("OLD.SAV");
    EXPECT_EQ(host.popups, std::vector<Lines>{c.question});
    EXPECT_EQ(dir.Read("OLD.SAV"),
              cardfile::EncodeCard(settings.employeeName, settings.department, sheet));
  }
}

TEST_F(CardFileFlow, ANameThatIsNoRegularFileIsRefusedBeforeTheQuestion) {
  ASSERT_EQ(mkfifo((dir.path() / "pipe.SAV").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir.path() / "device.SAV");
  for (const char* name : {"pipe", "device"}) {
    host.popups.clear();
    Save(name);
    EXPECT_EQ(host.popups,
              std::vector<Lines>{NotSaved(std::string(name) + ".SAV", "Path/File access error")})
        << name;
    EXPECT_EQ(currentFile, "OLD.SAV");
  }
  EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe.SAV"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "device.SAV"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Save as HrSlat.Cfg once asked only the usual question, and the settings
// then loaded as garbage.
TEST_F(CardFileFlow, TheProgramsOwnFilesAreRefusedInAnySpellingAndAnotherNameAsked) {
  dir.Write("HrSlat.Cfg", "settings");
  dir.Write("HrSlat.Rec", "kept card");
  fs::create_symlink("HrSlat.Cfg", dir.path() / "link.SAV");
  for (const char* typed :
       {"HrSlat.Cfg", "HRSLAT.CFG", "old.cfg", "hrslat.pdt", "HrSlat.Lck", "hrslat.rec",
        "HrSlat.R02", "HrSlat.Nam", "HrSlat.N99", ".W01.SAV.hrslat-lock", "link"}) {
    host.popups.clear();
    host.Script(host::ScriptedReply(typed));
    host.Script(host::ScriptedReply(""));
    cardfile::SaveSheet(program.context, {window, keyboard}, settings, sheet);
    const std::string name = std::string(typed) == "link" ? "link.SAV" : typed;
    EXPECT_EQ(host.popups,
              (std::vector<Lines>{{" Save never replaces one of HourSlate's own files:", " " + name,
                                   "", " Press <ESC> or click to continue."},
                                  kNothingSaved}))
        << typed;
    EXPECT_EQ(host.FieldText(window, 1), name + std::string(64 - name.size(), ' ')) << typed;
    EXPECT_EQ(currentFile, "OLD.SAV");
  }
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), "settings");
  EXPECT_EQ(dir.Read("HrSlat.Rec"), "kept card");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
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
    // A failed save never becomes the current card file.
    EXPECT_EQ(currentFile, "OLD.SAV") << c.typed;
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

// The DOS version's card for December 2026 names a Thursday as its Friday:
// it loads as it stands, and one message says why its weekdays look wrong.
TEST_F(CardFileFlow, ADosCardAfter1999LoadsAsItStandsWithOneMessage) {
  dir.Write("DOS.SAV", testing_support::DosCardOf2026());
  Load({"DOS.SAV"});
  EXPECT_EQ(currentFile, "DOS.SAV");
  EXPECT_EQ(sheet.slots[timecard::kPeriodDate], "17-Dec-26");
  EXPECT_EQ(sheet.slots[timecard::kDayDates].substr(0, 18), "05-Dec-2606-Dec-26");
  EXPECT_EQ(sheet.slots[timecard::Regular(2)], "08:00");
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0],
            (Lines{" This card names its period by 17-Dec-26, which is a",
                   " Thursday, not a Friday: the DOS version counted",
                   " the years from 2000 on as years of the 1900s.",
                   " The card is loaded as it stands. Its days keep their",
                   " places from Sunday; exports and the report give each",
                   " date its own weekday.", "", " Press <ESC> or click to continue."}));
  // A card of the real calendar loads without a word.
  dir.Write("W51.SAV", testing_support::DosMidnightCard());
  Load({"W51.SAV"});
  EXPECT_EQ(host.popups.size(), 1u);
}

// A punch from the command line (or an editor) wrote the card file after
// this copy loaded or saved it: Save once wrote the old times back without a
// word. The question comes only when the file's bytes differ too; Esc leaves
// the file and the card in memory as they are.
TEST_F(CardFileFlow, SaveAsksBeforeReplacingACardFileThatChangedSinceItWasLoadedOrSaved) {
  const Lines changed{" W01.SAV was changed by another program since you loaded it.",
                      " Press <ENTER> to replace it, <ESC> to go back."};
  timecard::Sheet punchedCard = original;
  punchedCard.slots[timecard::TimeOut(2)] = "18:44";
  const std::string punched = cardfile::EncodeCard("Ann Smith", "Sales", punchedCard);
  const std::string loaded = cardfile::EncodeCard("Ann Smith", "Sales", original);
  const auto punch = [&] {
    dir.Write("W01.SAV.new", punched);
    fs::rename(dir.path() / "W01.SAV.new", dir.path() / "W01.SAV");
  };
  const auto touch = [&] {
    dir.Write("W01.SAV", dir.Read("W01.SAV"));
    fs::last_write_time(dir.path() / "W01.SAV",
                        fs::last_write_time(dir.path() / "W01.SAV") + std::chrono::seconds(5));
  };
  const auto remove = [&] { fs::remove(dir.path() / "W01.SAV"); };
  struct Case {
    const char* what;
    bool savedBefore;  // saved once in this copy after the Load
    std::function<void()> meanwhile;
    int answer;  // at the question, when one comes
    bool asked;
    bool replaced;
  };
  const std::vector<Case> cases{
      {"untouched", false, [] {}, 0, false, true},
      {"punched, Esc", false, punch, 27, true, false},
      {"punched, Enter", false, punch, 13, true, true},
      {"punched after a save", true, punch, 27, true, false},
      {"written again with the same bytes", false, touch, 0, false, true},
      {"written again after a save", true, touch, 0, false, true},
      {"deleted", false, remove, 0, false, true},
  };
  for (const Case& c : cases) {
    host.popups.clear();
    dir.Write("W01.SAV", loaded);
    Load({"W01.SAV"});
    sheet.slots[timecard::TimeOut(3)] = "17:00";
    sheet.MarkChanged();
    const std::string mine = cardfile::EncodeCard("Ann Smith", "Sales", sheet);
    if (c.savedBefore) {
      Save("W01.SAV");
      sheet.MarkChanged();
    }
    c.meanwhile();
    const std::string before = dir.Read("W01.SAV");
    if (c.asked) host.ScriptPopup(c.answer);
    Save("W01.SAV");
    EXPECT_EQ(host.popups, c.asked ? std::vector<Lines>{changed} : std::vector<Lines>{}) << c.what;
    EXPECT_EQ(dir.Read("W01.SAV"), c.replaced ? mine : before) << c.what;
    EXPECT_EQ(sheet.Is(timecard::kSheetChanged), !c.replaced) << c.what;
    EXPECT_EQ(currentFile, "W01.SAV") << c.what;
  }
}

// A punch that lands while the question stands is not written over by the
// answer: Save asks again, and the second punch stays unless the user says so.
TEST_F(CardFileFlow, APunchWhileTheQuestionStandsIsAskedAboutAgain) {
  const Lines changed{" W01.SAV was changed by another program since you loaded it.",
                      " Press <ENTER> to replace it, <ESC> to go back."};
  const auto punchAt = [&](const char* out) {
    timecard::Sheet punched = original;
    punched.slots[timecard::TimeOut(2)] = out;
    dir.Write("W01.SAV.new", cardfile::EncodeCard("Ann Smith", "Sales", punched));
    fs::rename(dir.path() / "W01.SAV.new", dir.path() / "W01.SAV");
    return dir.Read("W01.SAV");
  };
  dir.Write("W01.SAV", cardfile::EncodeCard("Ann Smith", "Sales", original));
  Load({"W01.SAV"});
  sheet.slots[timecard::TimeOut(3)] = "17:00";
  sheet.MarkChanged();
  punchAt("18:44");
  std::string second;
  host.ScriptPopup(13, [&] { second = punchAt("19:02"); });
  host.Script(host::ScriptedReply("W01.SAV"));
  host.ScriptPopup(27);
  Save("W01.SAV");
  EXPECT_EQ(host.popups, (std::vector<Lines>{changed, changed}));
  EXPECT_EQ(dir.Read("W01.SAV"), second);
  EXPECT_TRUE(sheet.Is(timecard::kSheetChanged));
}

// Save and the punches of the card take turns: while a punch holds the
// card's lock, Save waits for it, then leaves the file to the punch.
TEST_F(CardFileFlow, SaveTakesTurnsWithThePunchesOfTheCard) {
  dir.Write("W01.SAV", cardfile::EncodeCard("Ann Smith", "Sales", original));
  Load({"W01.SAV"});
  sheet.MarkChanged();
  const std::string before = dir.Read("W01.SAV");
  host::CardLock punch;
  ASSERT_FALSE(punch.Take(dir.path() / "W01.SAV", program.context.clock));
  Save("W01.SAV");
  EXPECT_EQ(host.popups, (std::vector<Lines>{{" The card was not saved: a punch of", " W01.SAV",
                                              " holds its lock. Save again in a moment.", "",
                                              " Press <ESC> or click to continue."}}));
  EXPECT_EQ(dir.Read("W01.SAV"), before);
  EXPECT_TRUE(sheet.Is(timecard::kSheetChanged));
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

// The name's cut is said; a name that fits, blanks after it or not, is not.
TEST_F(CardFileFlow, ANameAndDepartmentLongerThanTheirFieldsAreCutOnLoad) {
  const std::string name = std::string(20, 'N') + "ABCDEF";
  dir.Write("long.SAV", cardfile::EncodeCard(name, std::string(40, 'D'), timecard::Sheet{}));
  Load({"long"});
  EXPECT_EQ(settings.employeeName, std::string(20, 'N') + "ABC");
  EXPECT_EQ(settings.department, std::string(21, 'D'));
  EXPECT_EQ(host.popups, (std::vector<Lines>{{" The name is kept to its first 23 characters:",
                                              " " + std::string(20, 'N') + "ABC", "",
                                              " Press <ESC> or click to continue."}}));

  host.popups.clear();
  dir.Write("fits.SAV",
            cardfile::EncodeCard(std::string(23, 'N') + "   ", "Dept", timecard::Sheet{}));
  Load({"fits"});
  EXPECT_TRUE(host.popups.empty());
}

// A cancelled Load once emptied the current card file; now it stays, and a
// name that did not load never becomes the current file.
TEST_F(CardFileFlow, AMissingFileIsAskedForAgainAndAnEmptyNameLeavesTheCard) {
  Load({"missing", ""});
  EXPECT_EQ(host.popups, std::vector<Lines>{kFileNotFound});
  EXPECT_EQ(host.LogCount("ReadKeyboard " + std::to_string(keyboard)), 2);
  EXPECT_EQ(currentFile, "OLD.SAV");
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

// A name that is no file is said for what it is, not as a file not found;
// Load then asks again.
TEST_F(CardFileFlow, ANameThatIsNoFileIsSaidForWhatItIs) {
  for (const testing_support::NameOfNoFile& c : testing_support::MakeNamesOfNoFile(dir.path())) {
    host.popups.clear();
    Load({c.name, ""});
    const Lines said = {" That is not a card file: it is " + c.kind + ".", "",
                        " Press <ESC> or click to continue."};
    EXPECT_EQ(host.popups, std::vector<Lines>{said});
    ExpectCardUnchanged();
  }
}

TEST_F(CardFileFlow, LoadListsTheCardFilesNewestFirstAndTakesThePickedOne) {
  const auto now = fs::file_time_type::clock::now();
  int age = 0;
  for (const char* name : {"new.SAV", "older.sav", "notes.txt", "oldest.SAV"}) {
    dir.Write(name, cardfile::EncodeCard(name, "Dept", timecard::Sheet{}));
    fs::last_write_time(dir.path() / name, now - std::chrono::hours(++age));
  }
  // The code of the list's second place picks the second newest.
  Load({"\x03"});
  const auto& fields = host.window(window).fields;
  EXPECT_EQ(fields.at(2).text, "new.SAV" + std::string(23, ' '));
  EXPECT_EQ(fields.at(3).text, "older.sav" + std::string(21, ' '));
  EXPECT_EQ(fields.at(4).text, "oldest.SAV" + std::string(20, ' '));
  EXPECT_EQ(fields.at(5).text, std::string(30, ' '));
  EXPECT_EQ(fields.at(1).text, std::string(64, ' '));
  EXPECT_EQ(settings.employeeName, "older.sav");
  EXPECT_EQ(currentFile, "older.sav");
  EXPECT_EQ(sheet.state, timecard::kSheetReplaced);

  // An empty place picks nothing; a typed name still loads.
  Load({"\x09", "  oldest "});
  EXPECT_EQ(settings.employeeName, "oldest.SAV");
  EXPECT_EQ(currentFile, "oldest.SAV");
  EXPECT_TRUE(host.popups.empty());
}

TEST_F(CardFileFlow, ATypedNameIsNeverTakenForAPick) {
  // The name field's own text comes back as typed, whatever its first byte.
  dir.Write("a.SAV", cardfile::EncodeCard("listed", "Dept", timecard::Sheet{}));
  host.Script(host::ScriptedReply("\x02" + std::string(63, ' ')).Field(1, "\x02"));
  host.Script(host::ScriptedReply(""));
  cardfile::LoadSheet(program.context, {window, keyboard}, settings, sheet);
  EXPECT_EQ(host.popups, std::vector<Lines>{kFileNotFound});
  ExpectCardUnchanged();
}

// A user's own panel library may have no list: Load then works by name alone.
class CardFileWithoutListFlow : public CardFileFlow {
 protected:
  CardFileWithoutListFlow() {
    host::PanelSizes panels = host::ContractPanels();
    panels["Filename"] = {{1, {1, 64}}};
    listless.emplace(std::string(), panels);
  }
  void SetUp() override {
    CardFileFlow::SetUp();
    listless->host.ApplyPanel(listless->host.NewPanel(), listless->host.NewWindow("Load", 1, 7),
                              "Filename", window, keyboard);
  }
  std::optional<testing_support::ProgramContext> listless;
};

TEST_F(CardFileWithoutListFlow, LoadTakesATypedName) {
  dir.Write("week12.SAV", cardfile::EncodeCard("Bo", "Dept", timecard::Sheet{}));
  listless->host.Script(host::ScriptedReply("week12"));
  cardfile::LoadSheet(listless->context, {window, keyboard}, settings, sheet);
  EXPECT_EQ(settings.employeeName, "Bo");
  EXPECT_EQ(currentFile, "week12.SAV");
  EXPECT_TRUE(listless->host.popups.empty());
}

}  // namespace
