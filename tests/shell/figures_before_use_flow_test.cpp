// Nothing goes out with figures the worksheet does not show: Save, Print and
// Export of a card with typing not calculated ask first (Enter calculates
// and goes on, Esc goes back to the menu), and Print and Export of a card
// that was never calculated ask the same.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "shell/main_loop.h"
#include "support/default_settings.h"
#include "support/program_context.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "timecard/sheet.h"

namespace {

using host::ScriptedReply;
using Lines = std::vector<std::string>;
using namespace timecard;

constexpr int kEnter = 13;
constexpr int kEscape = 27;

const Lines kTypingQuestion{" The card holds typing that is", " not calculated yet.", "",
                            " Press <ENTER> to calculate it,", " <ESC> to go back to the menu."};
const Lines kCardQuestion{" The card is not calculated yet.", "", " Press <ENTER> to calculate it,",
                          " <ESC> to go back to the menu."};

struct Choice {
  std::string code;
  std::string window;  // the window the operation opens first
  std::string output;  // the file it writes, in the test's directory
  bool asksANewCard;   // the figures show: a card never calculated is asked about
};
const std::vector<Choice> kChoices{{"\x04", "NewWindow Save 1 7", "typed.SAV", false},
                                   {"\x02", "NewWindow DV Hourslate 1.03 2 21", "printed", true},
                                   {"\x0A", "NewWindow Export 1 7", "typed.csv", true}};

// One run of the program in a directory of its own, ended from outside once
// the script is done.
struct Round {
  Round() { dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes()); }

  void NewCard() {
    host.Script(ScriptedReply("\x03"));
    host.Script(ScriptedReply("\x01"));
  }
  void Choose(const Choice& choice, bool goesOn) {
    host.Script(ScriptedReply(choice.code));
    if (goesOn && choice.code != "\x02") {
      host.Script(ScriptedReply(dir.Text() + "/" + choice.output));
    }
  }
  int Run() {
    host.Script(ScriptedReply().EndsProgram(128 + SIGTERM));
    try {
      shell::RunMainLoop(program.context);
    } catch (const host::ProgramEnd& end) {
      EXPECT_EQ(host.ScriptLeft(), 0u);
      return end.status;
    }
    return -1;
  }
  std::string Output(const Choice& choice) const {
    return dir.Has(choice.output) ? dir.Read(choice.output) : "";
  }

  testing_support::TempDir dir;
  testing_support::ProgramContext program{dir.path()};
  const testing_support::FakePrintQueue queue{program.environment, dir.Text() + "/printed"};
  host::TestHost& host = program.host;
};

// The questions shown, without the confirmations of the page sent to the
// print queue and of the file exported.
std::vector<Lines> Questions(const std::vector<Lines>& popups) {
  std::vector<Lines> questions;
  for (const Lines& popup : popups) {
    if (popup.empty() ||
        (popup[0].rfind(" Sent to the print", 0) != 0 && popup[0].rfind(" Written: ", 0) != 0)) {
      questions.push_back(popup);
    }
  }
  return questions;
}

// Typing left uncounted on the worksheet once went out as the old time with
// the old figures.
TEST(FiguresBeforeUse, TypingNotCalculatedIsAskedAboutAndEnterCountsItFirst) {
  for (const Choice& choice : kChoices) {
    Round round;
    round.NewCard();
    round.host.Script(ScriptedReply("\x01"));
    round.host.Script(ScriptedReply().State(kCalculateButton, host::kSelected));
    round.host.Script(ScriptedReply("18:00").Field(TimeOut(2), "18:00").Cursor(TimeOut(2)));
    round.host.Script(ScriptedReply().State(kLeaveButton, host::kSelected));
    round.host.ScriptPopup(kEscape);  // leave it uncounted
    round.Choose(choice, false);
    round.host.ScriptPopup(kEscape);  // back to the menu
    round.Choose(choice, true);
    round.host.ScriptPopup(kEnter);  // calculate, then go on
    EXPECT_EQ(round.Run(), 128 + SIGTERM);
    EXPECT_EQ(round.host.LogCount(choice.window), 1) << choice.window;
    const std::vector<Lines> questions = Questions(round.host.popups);
    ASSERT_EQ(questions.size(), 3u) << choice.window;
    EXPECT_EQ(questions[1], kTypingQuestion);
    EXPECT_EQ(questions[2], kTypingQuestion);
    const std::string written = round.Output(choice);
    EXPECT_NE(written.find("18:00"), std::string::npos) << choice.window;
    EXPECT_NE(written.find("81:00"), std::string::npos) << choice.window << ": the total";
  }
}

// A new card once printed and exported with empty totals.
TEST(FiguresBeforeUse, ACardNeverCalculatedIsAskedAboutBeforeItsFiguresShow) {
  for (const Choice& choice : kChoices) {
    Round round;
    round.NewCard();
    round.Choose(choice, !choice.asksANewCard);
    if (choice.asksANewCard) {
      round.host.ScriptPopup(kEscape);
      round.Choose(choice, true);
      round.host.ScriptPopup(kEnter);
    }
    EXPECT_EQ(round.Run(), 128 + SIGTERM);
    EXPECT_EQ(round.host.LogCount(choice.window), 1) << choice.window;
    const std::vector<Lines> asked = choice.asksANewCard
                                         ? std::vector<Lines>{kCardQuestion, kCardQuestion}
                                         : std::vector<Lines>{};
    EXPECT_EQ(Questions(round.host.popups), asked) << choice.window;
    const std::string written = round.Output(choice);
    EXPECT_EQ(written.find("80:00") != std::string::npos, choice.asksANewCard)
        << choice.window << ": a card file keeps the card as it stands";
  }
}

}  // namespace
