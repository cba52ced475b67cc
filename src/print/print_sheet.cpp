#include "print/print_sheet.h"

#include "core/locations.h"
#include "core/version.h"
#include "print/page.h"
#include "timecard/empty_card.h"

namespace print {

namespace {

constexpr const char* kProgressMark = "\xB1";

// The notice shown while the page goes out; its second row fills with marks.
host::HostHandle OpenProgressWindow(host::Host& host) {
  host::HostHandle window =
      host.NewWindow(std::string("DV Hourslate ") + core::kVersionText, 2, 21);
  host.WindowDC(window, -1);
  host.WriteWindow(window, "Printing; Please wait\n");
  host.MoveWindow(window, 10, 30);
  host.ManagerC2(window);
  host.ShowWindow(window);
  host.RedrawWindow(window);
  return window;
}

// Sends the page piece by piece, or as far as the user lets a failing printer go.
void SendPage(core::Context& context, host::Printer& printer, const Page& page,
              host::HostHandle progress) {
  for (std::size_t i = 0; i < page.PieceCount(); ++i) {
    if (core::Guarded(context.trap, core::location::kPrintPiece,
                      [&] { printer.Send(page.Piece(i)); }) == core::StepOutcome::kCancelled) {
      return;
    }
    if (page.MarkAfter(i)) context.host.WriteWindow(progress, kProgressMark);
  }
  core::Guarded(context.trap, core::location::kPrintPiece, [&] { printer.Finish(); });
}

}  // namespace

void PrintSheet(core::Context& context, host::Printer& printer, const config::Settings& settings,
                const timecard::Sheet& sheet) {
  context.run.errorContext = "Print";
  if (timecard::RefuseEmptyCard(context, sheet)) return;
  const Page page = BuildPage(settings.employeeName, settings.department, sheet);
  host::HostHandle progress = OpenProgressWindow(context.host);
  SendPage(context, printer, page, progress);
  context.host.FreeObject(progress);
}

}  // namespace print
