#include "print/print_sheet.h"

#include <optional>
#include <string>

#include "core/locations.h"
#include "core/message_window.h"
#include "core/version.h"
#include "print/job_title.h"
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

// Sends the page piece by piece, or as far as the user lets a failing printer
// go; nothing when the user gave it up.
std::optional<host::PageOutcome> SendPage(core::Context& context, host::Printer& printer,
                                          const Page& page, const std::string& title,
                                          host::HostHandle progress) {
  for (std::size_t i = 0; i < page.PieceCount(); ++i) {
    if (core::Guarded(context.trap, core::location::kPrintPiece,
                      [&] { printer.Send(page.Piece(i)); }) == core::StepOutcome::kCancelled) {
      return std::nullopt;
    }
    if (page.MarkAfter(i)) context.host.WriteWindow(progress, kProgressMark);
  }
  std::optional<host::PageOutcome> outcome;
  // Esc stops a queue that keeps the program waiting.
  core::Guarded(context.trap, core::location::kPrintPiece, [&] {
    outcome = printer.Finish(title, [&] { return context.host.EscapePressed(); });
  });
  return outcome;
}

// A page the queue took is confirmed, as the printer's own paper would
// confirm it; a device's page needs no word.
void ReportOutcome(core::Context& context, const host::PageOutcome& outcome) {
  if (outcome.kind == host::PageOutcome::Kind::kQueued) {
    core::ShowMessageLines(context,
                           {outcome.queue.empty() ? " Sent to the print queue"
                                                  : " Sent to the printer " + outcome.queue,
                            "", " Press <ESC> or click to continue."});
  } else if (outcome.kind == host::PageOutcome::Kind::kStopped) {
    core::ShowMessageLines(context, {" Printing stopped: the page was not printed.", "",
                                     " Press <ESC> or click to continue."});
  }
}

}  // namespace

void PrintSheet(core::Context& context, host::Printer& printer, const config::Settings& settings,
                const timecard::Sheet& sheet) {
  context.run.errorContext = "Print";
  if (timecard::RefuseEmptyCard(context, sheet)) return;
  const Page page = BuildPage(settings.employeeName, settings.department, sheet);
  host::HostHandle progress = OpenProgressWindow(context.host);
  const std::optional<host::PageOutcome> outcome =
      SendPage(context, printer, page, JobTitle(settings.employeeName, sheet), progress);
  context.host.FreeObject(progress);
  if (outcome) ReportOutcome(context, *outcome);
}

}  // namespace print
