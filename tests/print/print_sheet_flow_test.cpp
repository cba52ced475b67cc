#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "config/settings.h"
#include "host/failure.h"
#include "print/page.h"
#include "print/print_sheet.h"
#include "print/sample_cards.h"
#include "support/program_context.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kNotConnected{" Printer is either not connected", " or it is not turned on-line!",
                          " Press ESC or click when corrected.", " Press Q to cancel printing."};
const Lines kNoPaper{" Printer has no paper!", "", " Press ESC or click when corrected.",
                     " Press Q to cancel printing."};

// A printer that fails with the codes given for a piece, one code per try.
class FakePrinter : public host::Printer {
 public:
  // The piece counts from 0; the page's end is the piece after the last.
  void FailOn(std::size_t piece, std::initializer_list<int> codes) {
    faults_[piece].insert(faults_[piece].end(), codes);
  }

  void Send(std::string_view piece) override {
    tries.emplace_back(piece);
    Fail();
    received += piece;
    ++delivered_;
  }
  void Finish() override {
    tries.emplace_back("<finish>");
    Fail();
    finished = true;
  }

  std::string received;
  std::vector<std::string> tries;
  bool finished = false;

 private:
  void Fail() {
    std::deque<int>& codes = faults_[delivered_];
    if (codes.empty()) return;
    int code = codes.front();
    codes.pop_front();
    throw host::Failure(code);
  }

  std::map<std::size_t, std::deque<int>> faults_;
  std::size_t delivered_ = 0;
};

class PrintSheetFlow : public testing::Test {
 protected:
  void SetUp() override {
    settings.employeeName = "No Name?" + std::string(15, ' ');
    settings.department = "No Department!" + std::string(7, ' ');
    settings.flags = config::kDailyOvertime;
  }

  void Print(const timecard::Sheet& card) {
    print::PrintSheet(program.context, printer, settings, card);
  }
  void Print() { Print(sheet); }
  host::HostHandle ProgressWindow() const { return host.WindowTitled("DV Hourslate 1.03"); }
  std::string Marks(std::size_t count) const { return std::string(count, '\xB1'); }
  std::size_t FirstPiece(std::string_view text) const {
    std::size_t i = 0;
    while (i < page.PieceCount() && page.Piece(i) != text) ++i;
    return i;
  }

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
  const std::string w = std::to_string(window);
  auto opened = std::find(host.log.begin(), host.log.end(), "NewWindow DV Hourslate 1.03 2 21");
  ASSERT_NE(opened, host.log.end());
  EXPECT_EQ(Lines(opened + 1, opened + 5),
            (Lines{"WriteWindow " + w + " Printing; Please wait\n", "MoveWindow " + w + " 10 30",
                   "ShowWindow " + w, "RedrawWindow " + w}));
  EXPECT_EQ(host.window(window).written, "Printing; Please wait\n" + Marks(21));
  EXPECT_TRUE(host.window(window).freed);
  EXPECT_EQ(printer.received, page.bytes());
  EXPECT_EQ(printer.tries.size(), page.PieceCount() + 1);
  EXPECT_TRUE(printer.finished);
  EXPECT_TRUE(host.popups.empty());
  EXPECT_EQ(program.run.errorContext, "Print");
}

TEST_F(PrintSheetFlow, AFailedPieceAloneIsSentAgainAndThePageIsComplete) {
  const std::size_t cell = FirstPiece("12:00");  // Monday's lunch
  printer.FailOn(cell, {host::kDeviceFault, host::kOutOfPaper});
  printer.FailOn(page.PieceCount(), {host::kDeviceFault});
  Print();
  EXPECT_EQ(host.popups, (std::vector<Lines>{kNotConnected, kNoPaper, kNotConnected}));
  EXPECT_EQ(printer.received, testing_support::GoldenPage("calculated_card.prn"));
  EXPECT_TRUE(printer.finished);
  ASSERT_EQ(printer.tries.size(), page.PieceCount() + 4);
  for (std::size_t i = cell; i <= cell + 2; ++i) EXPECT_EQ(printer.tries[i], page.Piece(cell)) << i;
  EXPECT_EQ(printer.tries[cell + 3], page.Piece(cell + 1));
  EXPECT_EQ(host.window(ProgressWindow()).written, "Printing; Please wait\n" + Marks(21));
}

TEST_F(PrintSheetFlow, QAfterAFaultGivesUpThePageAndFreesTheWindow) {
  const std::size_t cell = FirstPiece("12:00");
  printer.FailOn(cell, {host::kDeviceFault, host::kOutOfPaper});
  host.ScriptPopup(27);
  host.ScriptPopup('Q');
  Print();
  EXPECT_EQ(host.popups, (std::vector<Lines>{kNotConnected, kNoPaper}));
  std::string before;
  std::size_t marks = 0;
  for (std::size_t i = 0; i < cell; ++i) {
    before += page.Piece(i);
    marks += page.MarkAfter(i) ? 1 : 0;
  }
  EXPECT_EQ(printer.received, before);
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

}  // namespace
