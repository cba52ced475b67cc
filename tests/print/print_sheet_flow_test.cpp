/*
 * Drives print::PrintSheet with a scripted printer and a recording host, then checks what was
 * sent, shown and logged. The fixture holds the settings, a calculated card and the page expected
 * from them; a test scripts faults and popup keys first, calls Print, and reads the records
 * afterwards. A fault thrown by the printer turns into a popup, whose key decides between another
 * try at the same piece and giving up the page. The last test swaps the fake for a parallel
 * printer whose lp command just sleeps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/settings_record.h"
#include "core/version.h"
#include "host/environment.h"
#include "host/failure.h"
#include "host/printer.h"
#include "print/page.h"
#include "print/print_sheet.h"
#include "print/sample_cards.h"
#include "support/program_context.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// The popup expected for kDeviceFault; kNoPaper below goes with kOutOfPaper. Popups are compared
// whole, so blank lines and leading spaces count.
const Lines kNotConnected{" Printer is either not connected", " or it is not turned on-line!",
                          " Press ESC or click when corrected.", " Press Q to cancel printing."};
const Lines kNoPaper{" Printer has no paper!", "", " Press ESC or click when corrected.",
                     " Press Q to cancel printing."};

// A printer that fails with the codes given for a piece, one code per try.
class FakePrinter : public host::Printer {
 public:
  // The piece counts from 0; the page's end is the piece after the last.
  void FailOn(std::size_t piece, std::initializer_list<int> codes) {
    // Codes are appended, so a second call for the same piece queues behind the first. Two codes
    // make two tries fail and let the third through.
    faults_[piece].insert(faults_[piece].end(), codes);
  }

  void Send(std::string_view piece) override {
    // Logged before Fail can throw, while received and delivered_ move on only after it returns. A
    // failed piece thus appears in tries, adds nothing to received and keeps its index for the
    // next try.
    tries.emplace_back(piece);
    Fail();
    received += piece;
    ++delivered_;
  }
  host::PageOutcome Finish(const std::string& title,
                           const std::function<bool()>& stopWanted) override {
    tries.emplace_back("<finish>");
    // Once the whole page is delivered, delivered_ equals the piece count, so codes set for that
    // index strike here.
    Fail();
    jobTitle = title;
    // Each turn asks once, then counts down. A stop returns before finished is set, which is how
    // the tests tell it from a page that was taken.
    while (answersAfter > 0) {
      if (stopWanted()) return {host::PageOutcome::Kind::kStopped, ""};
      --answersAfter;
    }
    finished = true;
    return outcome;
  }

  // How many times the job asks whether to stop before it is taken.
  int answersAfter = 0;
  host::PageOutcome outcome;
  std::string jobTitle;
  std::string received;
  std::vector<std::string> tries;
  bool finished = false;

 private:
  void Fail() {
    // Indexing makes an empty queue for a piece without codes, and an empty queue means no fault.
    std::deque<int>& codes = faults_[delivered_];
    if (codes.empty()) return;
    int code = codes.front();
    // Taken off before the throw, so the next try meets the next code.
    codes.pop_front();
    throw host::Failure(code);
  }

  std::map<std::size_t, std::deque<int>> faults_;
  std::size_t delivered_ = 0;
};

class PrintSheetFlow : public testing::Test {
 protected:
  void SetUp() override {
    // Padded to 23 characters, and the department to 21, exactly as in the texts page is built
    // from below; if they differ, the comparisons with page fail. page is initialised before SetUp
    // runs, so it cannot read them from settings.
    settings.employeeName = "No Name?" + std::string(15, ' ');
    settings.department = "No Department!" + std::string(7, ' ');
    settings.flags = config::kDailyOvertime;
  }

  void Print(const timecard::Sheet& card) {
    print::PrintSheet(program.context, printer, settings, card);
  }
  void Print() { Print(sheet); }
  host::HostHandle ProgressWindow() const {
    return host.WindowTitled(std::string("DV Hourslate ") + core::kVersionText);
  }
  std::string Marks(std::size_t count) const { return std::string(count, '\xB1'); }
  std::size_t FirstPiece(std::string_view text) const {
    // A text that is not on the page gives PieceCount(), which FailOn takes as the page's end.
    std::size_t i = 0;
    while (i < page.PieceCount() && page.Piece(i) != text) ++i;
    return i;
  }

  // Members are initialised in the order declared: program must stay before host, which refers
  // into it, and sheet before page, which is built from it.
  testing_support::ProgramContext program;
  host::TestHost& host = program.host;
  FakePrinter printer;
  config::Settings settings;
  const timecard::Sheet sheet = testing_support::CalculatedCard();
  const print::Page page = print::BuildPage("No Name?" + std::string(15, ' '),
                                            "No Department!" + std::string(7, ' '), sheet);
};

TEST_F(PrintSheetFlow, AnEmptyCardIsRefusedWithoutAWindowOrAByteSent) {
  Print(timecard::Sheet{});
  EXPECT_EQ(host.popups,
            (std::vector<Lines>{{"Hourslate is empty", "", "Select <L>oad or <N>ew from main menu.",
                                 "", "Press <ESC> or click mouse"}}));
  EXPECT_EQ(ProgressWindow(), 0u);
  EXPECT_TRUE(printer.tries.empty());
  EXPECT_EQ(program.run.errorContext, "Print");
}

TEST_F(PrintSheetFlow, ThePageGoesOutPieceByPieceUnderTheProgressWindow) {
  Print();
  host::HostHandle window = ProgressWindow();
  ASSERT_NE(window, 0u);
  // What the user sees: the notice, two rows of 21 at row 10, column 30,
  // on screen before its first mark, its marks filling the second row, gone
  // at the end.
  const host::TestHost::Window& notice = host.window(window);
  EXPECT_EQ(notice.title, std::string("DV Hourslate ") + core::kVersionText);
  EXPECT_EQ(std::make_pair(notice.rows, notice.cols), std::make_pair(2, 21));
  EXPECT_EQ(std::make_pair(notice.row, notice.col), std::make_pair(10, 30));
  const std::string w = std::to_string(window);
  // If the window was never shown, find gives end(), which is less than no other position, so the
  // comparison below fails as it should.
  const auto shown = std::find(host.log.begin(), host.log.end(), "ShowWindow " + w);
  EXPECT_LT(shown, std::find(host.log.begin(), host.log.end(), "WriteWindow " + w + " \xB1"));
  EXPECT_EQ(notice.written, "Printing; Please wait\n" + Marks(21));
  EXPECT_TRUE(notice.freed);
  EXPECT_EQ(printer.received, page.bytes());
  // One try for each piece, plus the "<finish>" entry.
  EXPECT_EQ(printer.tries.size(), page.PieceCount() + 1);
  EXPECT_TRUE(printer.finished);
  EXPECT_TRUE(host.popups.empty());
  EXPECT_EQ(program.run.errorContext, "Print");
}

TEST_F(PrintSheetFlow, AFailedPieceAloneIsSentAgainAndThePageIsComplete) {
  const std::size_t cell = FirstPiece("12:00");  // Monday's lunch
  printer.FailOn(cell, {host::kDeviceFault, host::kOutOfPaper});
  // Strikes in Finish, after the last piece: the end of the page is retried like a piece.
  printer.FailOn(page.PieceCount(), {host::kDeviceFault});
  Print();
  EXPECT_EQ(host.popups, (std::vector<Lines>{kNotConnected, kNoPaper, kNotConnected}));
  EXPECT_EQ(printer.received, testing_support::GoldenPage("calculated_card.prn"));
  EXPECT_TRUE(printer.finished);
  // The pieces and one finish, plus three failed tries: two at the cell and one at the end.
  ASSERT_EQ(printer.tries.size(), page.PieceCount() + 4);
  // Nothing failed before the cell, so up to there a try has the same index as its piece. Two
  // failures and the success fill cell to cell + 2.
  for (std::size_t i = cell; i <= cell + 2; ++i) EXPECT_EQ(printer.tries[i], page.Piece(cell)) << i;
  EXPECT_EQ(printer.tries[cell + 3], page.Piece(cell + 1));
  EXPECT_EQ(host.window(ProgressWindow()).written, "Printing; Please wait\n" + Marks(21));
}

TEST_F(PrintSheetFlow, QAfterAFaultGivesUpThePageAndFreesTheWindow) {
  const std::size_t cell = FirstPiece("12:00");
  printer.FailOn(cell, {host::kDeviceFault, host::kOutOfPaper});
  // 27 is ESC, which tries the piece again and meets the second code; Q then ends the page.
  host.ScriptPopup(27);
  host.ScriptPopup('Q');
  Print();
  EXPECT_EQ(host.popups, (std::vector<Lines>{kNotConnected, kNoPaper}));
  std::string before;
  std::size_t marks = 0;
  // Only pieces that were delivered count, both for the bytes and for the marks.
  for (std::size_t i = 0; i < cell; ++i) {
    before += page.Piece(i);
    marks += page.MarkAfter(i) ? 1 : 0;
  }
  EXPECT_EQ(printer.received, before);
  // The pieces before the cell and its two failed tries; after Q neither another piece nor the
  // finish is attempted.
  EXPECT_EQ(printer.tries.size(), cell + 2);
  EXPECT_FALSE(printer.finished);
  EXPECT_EQ(host.window(ProgressWindow()).written, "Printing; Please wait\n" + Marks(marks));
  EXPECT_TRUE(host.window(ProgressWindow()).freed);
}

TEST_F(PrintSheetFlow, QAtThePagesEndLeavesItUnfinished) {
  printer.FailOn(page.PieceCount(), {host::kDeviceFault});
  host.ScriptPopup('Q');
  Print();
  EXPECT_FALSE(printer.finished);
  EXPECT_TRUE(host.window(ProgressWindow()).freed);
}

// Control bytes of the name, BEL and DEL (7Fh) alike, are left out.
TEST_F(PrintSheetFlow, TheJobIsNamedAfterTheCardInUtf8) {
  // 81h is u with diaeresis in code page 437 and becomes C3 BC in UTF-8. The padding at both ends
  // goes too, while the space inside the name stays.
  settings.employeeName = "  J\x81rgen\x07 M\x81l\x7Fler" + std::string(7, ' ');
  Print();
  EXPECT_EQ(printer.jobTitle, "HourSlate 19-Jan-90 J\xC3\xBCrgen M\xC3\xBCller");
}

// The confirmation comes once the progress window is gone; a device's page
// needs none (see ThePageGoesOutPieceByPieceUnderTheProgressWindow).
TEST_F(PrintSheetFlow, APageTheQueueTookIsConfirmedNamingTheQueue) {
  for (const std::string& queue : {std::string("office"), std::string()}) {
    // Both passes share one host, so the first confirmation must go before the exact comparison.
    host.popups.clear();
    printer.outcome = {host::PageOutcome::Kind::kQueued, queue};
    Print();
    EXPECT_EQ(host.popups, (std::vector<Lines>{{queue.empty() ? " Sent to the print queue"
                                                              : " Sent to the printer office",
                                                "", " Press <ESC> or click to continue."}}));
    // Searched from the end because the log still holds the first pass. In reverse order the
    // smaller iterator is the later entry, so shown < freed means the popup came after the window
    // was freed.
    const auto shown = std::find_if(host.log.rbegin(), host.log.rend(), [](const std::string& e) {
      return e.starts_with("ShowPopup");
    });
    const auto freed = std::find(host.log.rbegin(), host.log.rend(),
                                 "FreeObject " + std::to_string(ProgressWindow()));
    EXPECT_LT(shown, freed) << "the confirmation stood over the progress window";
  }
}

TEST_F(PrintSheetFlow, EscWhileTheQueueKeepsThePageWaitingStopsItAndSaysSo) {
  // Far more than the three asks needed, so the countdown cannot finish the job before ESC is
  // seen.
  printer.answersAfter = 100;
  host.escapeAtAsk = 3;
  Print();
  EXPECT_EQ(host.escapeAsks, 3);
  EXPECT_FALSE(printer.finished);
  EXPECT_TRUE(host.window(ProgressWindow()).freed);
  EXPECT_EQ(host.popups, (std::vector<Lines>{{" Printing stopped: the page was not printed.", "",
                                              " Press <ESC> or click to continue."}}));
}

// A real queue that never answers: the message says so, and Q gives up.
TEST_F(PrintSheetFlow, AnLpThatDoesNotAnswerShowsTheMessageThatSaysSo) {
  testing_support::TempDir bin;
  bin.Write("lp", "#!/bin/sh\nexec sleep 60\n");
  // Without the execute permission the script could not be run as a command.
  std::filesystem::permissions(bin.path() / "lp", std::filesystem::perms::owner_all);
  host::Environment onlyThatLp;
  // The search path is this one directory, so an lp installed on the machine is not picked up.
  onlyThatLp.path = bin.Text();
  // 200 ms against the script's 60 seconds keeps the test short.
  std::unique_ptr<host::Printer> lp =
      host::FirstParallelPrinter(program.clock, onlyThatLp, std::chrono::milliseconds(200));
  // Any retry would meet the same silent lp, so Q is what ends the call.
  host.ScriptPopup('Q');
  // Called directly, since the Print helpers pass the fake printer.
  print::PrintSheet(program.context, *lp, settings, sheet);
  EXPECT_EQ(host.popups,
            (std::vector<Lines>{{" The page did not reach the printer:", " lp did not answer",
                                 " Press ESC or click when corrected.",
                                 " Press Q to cancel printing."}}));
}

}  // namespace
