#include "print/print_sheet.h"

#include <memory>

#include "config/settings.h"
#include "print/page.h"
#include "shell/error_trap.h"
#include "shell/locations.h"
#include "shell/message_window.h"
#include "shell/program_wide.h"

namespace print {

namespace {

constexpr const char* kProgressMark = "\xB1";

// The notice shown while the page goes out; its second row fills with marks.
host::HostHandle OpenProgressWindow(host::Host& host) {
  host::HostHandle window =
      host.NewWindow(std::string("DV Hourslate ") + shell::kVersionText, 2, 21);
  host.WindowDC(window, -1);
  host.WriteWindow(window, "Printing; Please wait\n");
  host.MoveWindow(window, 10, 30);
  host.ManagerC2(window);
  host.ShowWindow(window);
  host.RedrawWindow(window);
  return window;
}

// Sends the page piece by piece, or as far as the user lets a failing printer go.
void SendPage(host::Host& host, host::Printer& printer, const Page& page,
              host::HostHandle progress) {
  for (std::size_t i = 0; i < page.PieceCount(); ++i) {
    if (shell::Guarded(host, shell::location::kPrintPiece, [&] { printer.Send(page.Piece(i)); }) ==
        shell::StepOutcome::kCancelled) {
      return;
    }
    if (page.MarkAfter(i)) host.WriteWindow(progress, kProgressMark);
  }
  shell::Guarded(host, shell::location::kPrintPiece, [&] { printer.Finish(); });
}

}  // namespace

void PrintSheet(host::Host& host, const std::string& employeeName, const std::string& department,
                const timecard::Sheet& sheet, std::int16_t flags) {
  std::unique_ptr<host::Printer> printer = host::FirstParallelPrinter();
  PrintSheet(host, *printer, employeeName, department, sheet, flags);
}

void PrintSheet(host::Host& host, host::Printer& printer, const std::string& employeeName,
                const std::string& department, const timecard::Sheet& sheet, std::int16_t flags) {
  shell::ErrorContext = "Print";
  if ((flags & config::kSheetEmpty) != 0) {
    shell::ShowMessageLines(host,
                            {"Hourslate is empty", "", "Select <L>oad or <N>ew from main menu.", "",
                             "Press <ESC> or click mouse"});
    return;
  }
  const Page page = BuildPage(employeeName, department, sheet);
  host::HostHandle progress = OpenProgressWindow(host);
  SendPage(host, printer, page, progress);
  host.FreeObject(progress);
}

}  // namespace print
