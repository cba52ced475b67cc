// Nothing typed is lost without a word: a changed card is asked about before
// Quit, New or Load drops it, typing not calculated is asked about when the
// worksheet is left, and a program ended from outside keeps the card for the
// next start.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cardfile/card_layout.h"
#include "cardfile/recovery_card.h"
#include "shell/main_loop.h"
#include "shell/menu_choice.h"
#include "support/default_settings.h"
#include "support/program_context.h"
#include "support/temp_dir.h"
#include "timecard/sheet.h"

namespace {

using host::ScriptedReply;
using Lines = std::vector<std::string>;
using namespace timecard;

constexpr int kEnter = 13;
const char kQuit[] = "\x06";

const Lines kDropQuestion{" The card has changes that are not", " saved to a file.", "",
                          " Press <ENTER> to go on without them,", " <ESC> to go back."};
Lines Offer(const std::string& period) {
  return {" HourSlate was ended last time with",
          " a card not saved.",
          " It was kept: the period ending " + period + ".",
          "",
          " Press <ENTER> to load it,",
          " <ESC> to leave it for the next start,",
          " <D> to discard it."};
}
Lines DiscardQuestion(const std::string& period) {
  return {" Discard the kept card of the period ending " + period + "?",
          " Its changes are then lost.", "", " Press <ENTER> to discard it, <ESC> to go back."};
}
const Lines kCalculateQuestion{" The worksheet holds typing that is", " not calculated yet.", "",
                               " Press <ENTER> to calculate it,", " <ESC> to leave it uncounted."};

class ChangedCardFlow : public testing::Test {
 protected:
  void SetUp() override { dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes()); }

  // Runs the main loop until the program ends; its exit status.
  int Run() {
    try {
      shell::RunMainLoop(program.context);
    } catch (const host::ProgramEnd& end) {
      EXPECT_EQ(host.ScriptLeft(), 0u);
      return end.status;
    }
    ADD_FAILURE() << "the main loop returned";
    return -1;
  }

  void Menu(const std::string& code) { host.Script(ScriptedReply(code)); }
  // New, on the first Friday offered (the clock's today is 15-Jan-90).
  void NewCard() {
    Menu("\x03");
    host.Script(ScriptedReply("\x01"));
  }
  void SaveAs(const std::string& name) {
    Menu("\x04");
    host.Script(ScriptedReply(dir.Text() + "/" + name));
  }
  void Input(const std::vector<ScriptedReply>& replies) {
    Menu("\x01");
    for (const ScriptedReply& reply : replies) host.Script(reply);
    host.Script(ScriptedReply().State(kLeaveButton, host::kSelected));
  }
  static ScriptedReply Typed(int field, const std::string& text) {
    return ScriptedReply(text).Field(field, text).Cursor(field);
  }
  int TimesShown(const Lines& message) const {
    int count = 0;
    for (const auto& popup : host.popups) count += popup == message ? 1 : 0;
    return count;
  }
  std::optional<cardfile::Card> Kept() const {
    if (!dir.Has(cardfile::kRecoveryFileName)) return std::nullopt;
    return cardfile::DecodeCard(dir.Read(cardfile::kRecoveryFileName));
  }

  testing_support::TempDir dir;
  testing_support::ProgramContext program{dir.path()};
  host::TestHost& host = program.host;
};

TEST_F(ChangedCardFlow, AUserWhoChangesNothingIsAskedNothing) {
  timecard::Sheet card;
  card.slots[kPeriodDate] = "19-Jan-90";
  card.slots[TimeIn(2)] = "08:00";
  dir.Write("week12.SAV", cardfile::EncodeCard("Ann", "Sales", card));
  Menu("\x05");
  host.Script(ScriptedReply(dir.Text() + "/week12"));
  // Typing what the card holds already is no change.
  Input({Typed(TimeIn(2), " 8:00"), Typed(TimeIn(3), "     ")});
  Menu("\x09");
  host.Script(ScriptedReply("x"));
  Menu("\x05");
  host.Script(ScriptedReply(""));
  Menu(kQuit);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TimesShown(kDropQuestion) + TimesShown(kCalculateQuestion), 0);
}

TEST_F(ChangedCardFlow, QuitWithANewCardAsksAndEscGoesBackToTheMenu) {
  NewCard();
  Menu(kQuit);  // Esc: back to the menu
  Menu(kQuit);  // Enter: ends
  host.ScriptPopup(27);
  host.ScriptPopup(kEnter);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TimesShown(kDropQuestion), 2);
  EXPECT_EQ(host.LogCount("FreeObject " + std::to_string(host.MyWindow())), 1);
}

TEST_F(ChangedCardFlow, QuitRightAfterSaveEndsAtOnce) {
  NewCard();
  Input({ScriptedReply().State(kCalculateButton, host::kSelected)});
  SaveAs("week12");
  Menu(kQuit);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(dir.Has("week12.SAV"));
  EXPECT_TRUE(host.popups.empty()) << host.popups[0][0];
}

// A calculation changes the card again after a save.
TEST_F(ChangedCardFlow, NewAndLoadAskBeforeDroppingACalculatedCard) {
  NewCard();
  SaveAs("week12");
  Input({Typed(TimeOut(2), "18:00"), ScriptedReply().State(kCalculateButton, host::kSelected)});
  Menu("\x03");  // Esc: no New dialog
  Menu("\x05");  // Enter: the Load dialog, cancelled
  host.Script(ScriptedReply(""));
  Menu(kQuit);
  host.ScriptPopup(27);
  host.ScriptPopup(kEnter);
  host.ScriptPopup(kEnter);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TimesShown(kDropQuestion), 3);
  EXPECT_EQ(host.LogCount("NewWindow New 1 7"), 1);
  EXPECT_EQ(host.LogCount("NewWindow Load 1 7"), 1);
}

TEST_F(ChangedCardFlow, LeavingTypingUncountedKeepsItOnTheWorksheetAndQuitAsks) {
  NewCard();
  SaveAs("week12");
  Input({Typed(TimeOut(2), "18:00")});  // Esc at the question
  Input({});                            // still there: asked again
  Menu(kQuit);
  host.ScriptPopup(27);
  host.ScriptPopup(27);
  host.ScriptPopup(kEnter);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TimesShown(kCalculateQuestion), 2);
  EXPECT_EQ(TimesShown(kDropQuestion), 1);
  EXPECT_EQ(host.FieldText(host.WindowTitled("Input"), TimeOut(2)), "18:00");
  EXPECT_EQ(host.LogCount("NewWindow Calculating 2 17"), 0);
}

TEST_F(ChangedCardFlow, EnterAtTheQuestionCalculatesTheTypingBeforeLeaving) {
  NewCard();
  SaveAs("week12");
  Input({Typed(TimeOut(2), "18:00")});
  SaveAs("week12");
  Menu(kQuit);
  host.ScriptPopup(kEnter);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TimesShown(kCalculateQuestion), 1);
  EXPECT_EQ(TimesShown(kDropQuestion), 0);
  const std::optional<cardfile::Card> saved = cardfile::DecodeCard(dir.Read("week12.SAV"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->sheet.slots[TimeOut(2)], "18:00");
  EXPECT_EQ(saved->sheet.slots[kRegularTotal], " 81:00");
}

// After New the card belongs to no file: Save once offered the loaded
// card's file and Enter replaced last fortnight's card without a word.
TEST_F(ChangedCardFlow, AfterNewTheCardBelongsToNoFileAndSaveOffersNoName) {
  timecard::Sheet lastPeriod;
  lastPeriod.slots[kPeriodDate] = "05-Jan-90";
  const std::string lastPeriodBytes = cardfile::EncodeCard("Ann", "Sales", lastPeriod);
  dir.Write("A.SAV", lastPeriodBytes);
  Menu("\x05");
  host.Script(ScriptedReply(dir.Text() + "/A.SAV"));
  NewCard();
  Menu("\x04");
  host.Script(ScriptedReply(""));  // Enter on the name field: it is empty
  SaveAs("A.SAV");                 // Esc at the question, then no other name
  host.Script(ScriptedReply(""));
  Menu(kQuit);
  host.ScriptPopup(27);
  host.ScriptPopup(27);
  host.ScriptPopup(27);
  host.ScriptPopup(kEnter);
  EXPECT_EQ(Run(), 0);
  // The name field shows A.SAV once only: the name refused at the question.
  EXPECT_EQ(std::ranges::count_if(host.log,
                                  [&](const std::string& entry) {
                                    return entry.starts_with("WriteField") &&
                                           entry.ends_with(" 1 " + dir.Text() + "/A.SAV");
                                  }),
            1);
  const Lines nothingSaved{" Nothing was saved.", "", " Press <ESC> or click to continue."};
  EXPECT_EQ(host.popups, (std::vector<Lines>{
                             nothingSaved,
                             {" A file of that name is already there:", " " + dir.Text() + "/A.SAV",
                              "", " Press <ENTER> to replace it,", " <ESC> to type another name."},
                             nothingSaved,
                             kDropQuestion}));
  EXPECT_EQ(dir.Read("A.SAV"), lastPeriodBytes);
  const std::string menu = std::to_string(host.WindowTitled("DESQview Hourslate  1.03"));
  EXPECT_EQ(host.LogCount("WriteField " + menu + " 8 -------None-"), 4)
      << "at the start, and after New and each Save";
}

// The end signal arrives in the middle of typing; the kept card is the
// worksheet's, typing included, and the next start offers it.
TEST_F(ChangedCardFlow, AHangUpKeepsTheCardAsShownAndTheNextStartOffersIt) {
  NewCard();
  Menu("\x01");
  host.Script(Typed(TimeOut(2), "18:00"));
  host.Script(Typed(TimeIn(3), " 9:15").EndsProgram(128 + SIGHUP));
  EXPECT_EQ(Run(), 128 + SIGHUP);
  std::optional<cardfile::Card> kept = Kept();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->employeeName, "No Name?               ");
  EXPECT_EQ(kept->sheet.slots[kPeriodDate], "19-Jan-90");
  EXPECT_EQ(kept->sheet.slots[TimeOut(2)], "18:00");
  EXPECT_EQ(kept->sheet.slots[TimeIn(3)], "09:15");
  EXPECT_EQ(kept->sheet.slots[TimeIn(4)], "08:00");

  // The typing comes back as typing: leaving the worksheet once did not ask.
  testing_support::ProgramContext next{dir.path()};
  next.host.ScriptPopup(kEnter);  // load it
  next.host.Script(ScriptedReply("\x01"));
  next.host.Script(ScriptedReply().State(kLeaveButton, host::kSelected));
  next.host.ScriptPopup(27);  // leave it uncounted
  next.host.Script(ScriptedReply(kQuit));
  next.host.ScriptPopup(kEnter);  // the loaded card is in no file: Quit asks
  EXPECT_THROW(shell::RunMainLoop(next.context), host::ProgramEnd);
  EXPECT_EQ(next.host.popups,
            (std::vector<Lines>{Offer("19-Jan-90"), kCalculateQuestion, kDropQuestion}));
  EXPECT_EQ(next.host.FieldText(next.host.WindowTitled("Input"), TimeIn(3)), "09:15");
  EXPECT_FALSE(dir.Has(cardfile::kRecoveryFileName)) << "a normal Quit removes it";
}

// Esc at the offer once deleted the kept card. Now it means "not now": the
// card stays through Quit, Save and Load, and only D discards it.
TEST_F(ChangedCardFlow, EscAtTheOfferLeavesTheKeptCardAndOnlyDDiscardsIt) {
  NewCard();
  Menu("\x09");
  host.Script(ScriptedReply().EndsProgram(128 + SIGTERM));  // in a dialog
  EXPECT_EQ(Run(), 128 + SIGTERM);
  const std::string kept = dir.Read(cardfile::kRecoveryFileName);

  timecard::Sheet other;
  other.slots[kPeriodDate] = "05-Jan-90";
  dir.Write("other.SAV", cardfile::EncodeCard("Ann", "Sales", other));
  {
    testing_support::ProgramContext next{dir.path()};
    next.host.ScriptPopup(27);  // not now
    next.host.Script(ScriptedReply("\x05"));
    next.host.Script(ScriptedReply(dir.Text() + "/other"));
    next.host.Script(ScriptedReply("\x04"));
    next.host.Script(ScriptedReply(dir.Text() + "/copy"));
    next.host.Script(ScriptedReply(kQuit));
    EXPECT_THROW(shell::RunMainLoop(next.context), host::ProgramEnd);
    EXPECT_EQ(next.host.popups, std::vector<Lines>{Offer("19-Jan-90")});
    EXPECT_EQ(dir.Read(cardfile::kRecoveryFileName), kept) << "Load, Save and Quit leave it";
  }
  // D asks once: Esc there goes back to the offer, Enter discards.
  const Lines discard = DiscardQuestion("19-Jan-90");
  struct Case {
    std::vector<int> answers;
    std::vector<Lines> shown;
    bool stays;
  };
  for (const Case& c :
       {Case{{'Q'}, {Offer("19-Jan-90")}, true}, Case{{27}, {Offer("19-Jan-90")}, true},
        Case{{'D', 27, 27}, {Offer("19-Jan-90"), discard, Offer("19-Jan-90")}, true},
        Case{{'D', kEnter}, {Offer("19-Jan-90"), discard}, false}}) {
    testing_support::ProgramContext next{dir.path()};
    for (int answer : c.answers) next.host.ScriptPopup(answer);
    next.host.Script(ScriptedReply(kQuit));
    EXPECT_THROW(shell::RunMainLoop(next.context), host::ProgramEnd);
    EXPECT_EQ(next.host.popups, c.shown) << c.answers.front();
    EXPECT_TRUE(next.host.LogHas("ShowPopup 7 0 " + std::to_string('D')));
    EXPECT_EQ(dir.Has(cardfile::kRecoveryFileName), c.stays) << c.answers.front();
  }
}

// Once loaded, the kept card's file goes when the card is saved.
TEST_F(ChangedCardFlow, SavingTheLoadedKeptCardRemovesItsFile) {
  NewCard();
  Menu("\x09");
  host.Script(ScriptedReply().EndsProgram(128 + SIGHUP));
  EXPECT_EQ(Run(), 128 + SIGHUP);

  testing_support::ProgramContext next{dir.path()};
  next.host.ScriptPopup(kEnter);
  next.host.Script(ScriptedReply("\x04"));
  next.host.ScriptPopup(kEnter);        // calculate the kept card first
  next.host.Script(ScriptedReply(""));  // no name: nothing saved, still kept
  next.host.Script(ScriptedReply("\x04"));
  next.host.Script(ScriptedReply(dir.Text() + "/week3"));
  next.host.Script(ScriptedReply().EndsProgram(128 + SIGHUP));
  EXPECT_THROW(shell::RunMainLoop(next.context), host::ProgramEnd);
  EXPECT_TRUE(dir.Has("week3.SAV"));
  EXPECT_FALSE(dir.Has(cardfile::kRecoveryFileName));
}

// A card kept while another is left for later gets a name of its own: a
// hang-up once wrote over the card the user had left with Esc. The next
// start offers both, newest first; a loaded one is kept again under its own
// name, and each goes only as a single kept card does.
TEST_F(ChangedCardFlow, AHangUpNeverWritesOverAKeptCardLeftForLater) {
  NewCard();
  host.Script(ScriptedReply().EndsProgram(128 + SIGHUP));
  EXPECT_EQ(Run(), 128 + SIGHUP);
  const std::string first = dir.Read("HrSlat.Rec");
  // Names of the kind that are no kept card's are neither offered nor counted.
  for (const char* other : {"HrSlat.R1", "HrSlat.R99999999999", "HrSlat.R0x"}) {
    dir.Write(other, first);
  }

  const auto start = [&](const std::vector<ScriptedReply>& replies, const std::vector<int>& answers,
                         int status) {
    testing_support::ProgramContext next{dir.path()};
    for (int answer : answers) next.host.ScriptPopup(answer);
    for (const ScriptedReply& reply : replies) next.host.Script(reply);
    try {
      shell::RunMainLoop(next.context);
    } catch (const host::ProgramEnd& end) {
      EXPECT_EQ(end.status, status);
    }
    return next.host.popups;
  };
  const ScriptedReply hangUp = ScriptedReply().EndsProgram(128 + SIGHUP);
  // Left for later; New on the second Friday, then a hang-up.
  EXPECT_EQ(start({ScriptedReply("\x03"), ScriptedReply("\x02"), hangUp}, {27}, 128 + SIGHUP),
            std::vector<Lines>{Offer("19-Jan-90")});
  EXPECT_EQ(dir.Read("HrSlat.Rec"), first) << "the card left for later is whole";
  ASSERT_TRUE(dir.Has("HrSlat.R02"));
  EXPECT_EQ(cardfile::DecodeCard(dir.Read("HrSlat.R02"))->sheet.slots[kPeriodDate], "26-Jan-90");

  const auto offer = [](const std::string& opening, int place, const std::string& period) {
    return Lines{" HourSlate was ended " + opening + " with",
                 " a card not saved.",
                 " Kept card " + std::to_string(place) + " of 2, newest first: the period ending " +
                     period + ".",
                 "",
                 " Press <ENTER> to load it,",
                 " <ESC> to leave it for the next start,",
                 " <D> to discard it."};
  };
  const Lines newest = offer("last time", 1, "26-Jan-90");
  const Lines older = offer("earlier", 2, "19-Jan-90");
  // Both left; then the newest loaded and kept again by a hang-up, under its
  // own name; the older one is no longer offered once one is loaded.
  EXPECT_EQ(start({ScriptedReply(kQuit)}, {27, 27}, 0), (std::vector<Lines>{newest, older}));
  EXPECT_EQ(start({hangUp}, {kEnter}, 128 + SIGHUP), std::vector<Lines>{newest});
  EXPECT_EQ(dir.Read("HrSlat.Rec"), first);
  EXPECT_TRUE(dir.Has("HrSlat.R02"));
  EXPECT_FALSE(dir.Has("HrSlat.R03"));

  // The older one loaded and dropped at Quit goes; the newest stays.
  EXPECT_EQ(start({ScriptedReply(kQuit)}, {27, kEnter, kEnter}, 0),
            (std::vector<Lines>{newest, older, kDropQuestion}));
  EXPECT_FALSE(dir.Has("HrSlat.Rec"));
  EXPECT_TRUE(dir.Has("HrSlat.R02"));
  // A card kept now follows the newest; D discards the one offered.
  EXPECT_EQ(start({ScriptedReply("\x03"), ScriptedReply("\x01"), hangUp}, {27}, 128 + SIGHUP),
            std::vector<Lines>{Offer("26-Jan-90")});
  ASSERT_TRUE(dir.Has("HrSlat.R03"));
  EXPECT_EQ(start({ScriptedReply(kQuit)}, {'D', kEnter, 'D', kEnter}, 0),
            (std::vector<Lines>{offer("last time", 1, "19-Jan-90"), DiscardQuestion("19-Jan-90"),
                                offer("earlier", 2, "26-Jan-90"), DiscardQuestion("26-Jan-90")}));
  EXPECT_FALSE(dir.Has("HrSlat.R02"));
  EXPECT_FALSE(dir.Has("HrSlat.R03"));
}

// A loaded kept card once belonged to no file: the menu showed -------None-
// and Save offered nothing. Its twin names the card file it came from and
// what that file was, so Save offers it, asks when a punch changed it
// meanwhile, and the twin goes with the card.
TEST_F(ChangedCardFlow, AKeptCardRemembersItsCardFileAndWhatThatFileWas) {
  timecard::Sheet card;
  card.slots[kPeriodDate] = "19-Jan-90";
  card.slots[TimeIn(2)] = "08:00";
  const std::string loaded = cardfile::EncodeCard("Ann", "Sales", card);
  const std::string file = dir.Text() + "/W01.SAV";
  const Lines changed{" " + file + " was changed by another program since you loaded it.",
                      " Press <ENTER> to replace it, <ESC> to go back."};
  for (bool punchedMeanwhile : {false, true}) {
    SCOPED_TRACE(punchedMeanwhile ? "punched meanwhile" : "untouched");
    dir.Write("W01.SAV", loaded);
    {
      testing_support::ProgramContext first{dir.path()};
      first.host.Script(ScriptedReply("\x05"));
      first.host.Script(ScriptedReply(file));
      first.host.Script(ScriptedReply("\x01"));
      first.host.Script(Typed(TimeOut(2), "17:00").EndsProgram(128 + SIGHUP));
      EXPECT_THROW(shell::RunMainLoop(first.context), host::ProgramEnd);
    }
    ASSERT_TRUE(dir.Has(cardfile::kRecoveryFileName));
    ASSERT_TRUE(dir.Has(cardfile::kRecoveryTwinName));
    EXPECT_EQ(dir.Read("W01.SAV"), loaded) << "the card file itself is left alone";
    if (punchedMeanwhile) {
      timecard::Sheet punched = card;
      punched.slots[TimeOut(2)] = "18:44";
      dir.Write("W01.SAV.new", cardfile::EncodeCard("Ann", "Sales", punched));
      std::filesystem::rename(dir.path() / "W01.SAV.new", dir.path() / "W01.SAV");
    }
    const std::string before = dir.Read("W01.SAV");

    testing_support::ProgramContext next{dir.path()};
    next.host.ScriptPopup(kEnter);  // load the kept card
    next.host.Script(ScriptedReply("\x04"));
    next.host.ScriptPopup(kEnter);  // calculate its typing first
    next.host.Script(ScriptedReply(file));
    if (punchedMeanwhile) {
      next.host.ScriptPopup(27);  // go back: the punch stays
      next.host.Script(ScriptedReply("\x04"));
      next.host.ScriptPopup(kEnter);
      next.host.Script(ScriptedReply(file));
      next.host.ScriptPopup(kEnter);  // replace it now
    }
    next.host.Script(ScriptedReply(kQuit));
    EXPECT_THROW(shell::RunMainLoop(next.context), host::ProgramEnd);
    const std::string menu = std::to_string(next.host.WindowTitled("DESQview Hourslate  1.03"));
    EXPECT_TRUE(next.host.LogHas("WriteField " + menu + " 8 " + shell::CurrentFileDisplay(file)))
        << "the menu names the card file";
    EXPECT_TRUE(next.host.LogHas("WriteField " + std::to_string(next.host.WindowTitled("Save")) +
                                 " 1 " + file))
        << "Save offers it";
    // Asked at each Save while the punch is there: Esc, then Enter.
    EXPECT_EQ(std::ranges::count(next.host.popups, changed), punchedMeanwhile ? 2 : 0);
    EXPECT_NE(dir.Read("W01.SAV"), before) << "saved over the card file in the end";
    EXPECT_EQ(cardfile::DecodeCard(dir.Read("W01.SAV"))->sheet.slots[TimeOut(2)], "17:00");
    EXPECT_FALSE(dir.Has(cardfile::kRecoveryFileName));
    EXPECT_FALSE(dir.Has(cardfile::kRecoveryTwinName)) << "the twin goes with the card";
  }
}

// A card that belongs to no file (New) is kept with no twin; a kept card
// that cannot be read was skipped at every start without a word: it is
// named as damaged, Esc leaves it, and D removes it after asking once.
TEST_F(ChangedCardFlow, ADamagedKeptCardIsNamedAndDRemovesIt) {
  NewCard();
  host.Script(ScriptedReply().EndsProgram(128 + SIGHUP));
  EXPECT_EQ(Run(), 128 + SIGHUP);
  EXPECT_TRUE(dir.Has(cardfile::kRecoveryFileName));
  EXPECT_FALSE(dir.Has(cardfile::kRecoveryTwinName)) << "no card file to remember";

  dir.Write(cardfile::kRecoveryFileName, "half a card");
  dir.Write(cardfile::kRecoveryTwinName, "W01.SAV\r\n/somewhere/W01.SAV\r\n\r\n");
  const Lines damaged{" HourSlate was ended last time with",
                      " a card not saved.",
                      " It was kept, but it is damaged:",
                      " HrSlat.Rec cannot be read as a card.",
                      "",
                      " Press <ESC> to leave it for the next start,",
                      " <D> to remove it."};
  const Lines remove{" Remove the damaged kept card?", "",
                     " Press <ENTER> to remove it, <ESC> to go back."};
  struct Case {
    std::vector<int> answers;
    std::vector<Lines> shown;
    bool stays;
  };
  for (const Case& c : {Case{{kEnter}, {damaged}, true}, Case{{27}, {damaged}, true},
                        Case{{'D', 27, 27}, {damaged, remove, damaged}, true},
                        Case{{'D', kEnter}, {damaged, remove}, false}}) {
    testing_support::ProgramContext next{dir.path()};
    for (int answer : c.answers) next.host.ScriptPopup(answer);
    next.host.Script(ScriptedReply(kQuit));
    EXPECT_THROW(shell::RunMainLoop(next.context), host::ProgramEnd);
    EXPECT_EQ(next.host.popups, c.shown) << c.answers.size();
    EXPECT_EQ(dir.Has(cardfile::kRecoveryFileName), c.stays);
    EXPECT_EQ(dir.Has(cardfile::kRecoveryTwinName), c.stays);
  }
}

// Only a changed card is kept, and every end signal keeps it: Ctrl-C and
// Ctrl-\ at the keyboard (formerly dropping the card) as much as a hang-up.
TEST_F(ChangedCardFlow, EveryEndSignalKeepsAChangedCardAndNothingOfAnUnchangedOne) {
  for (int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
    for (bool changed : {false, true}) {
      testing_support::ProgramContext run{dir.path()};
      if (changed) {
        run.host.Script(ScriptedReply("\x03"));
        run.host.Script(ScriptedReply("\x01"));
      }
      run.host.Script(ScriptedReply().EndsProgram(128 + signal));
      EXPECT_THROW(shell::RunMainLoop(run.context), host::ProgramEnd);
      EXPECT_EQ(dir.Has(cardfile::kRecoveryFileName), changed) << signal;
      std::filesystem::remove(dir.path() / cardfile::kRecoveryFileName);
    }
  }
}

}  // namespace
