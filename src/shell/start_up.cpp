#include "shell/start_up.h"

#include <cstdio>

#include "host/dos_files.h"
#include "host/failure.h"
#include "shell/error_trap.h"
#include "shell/locations.h"
#include "shell/main_loop.h"
#include "shell/message_window.h"
#include "shell/program_wide.h"
#include "shell/text.h"

namespace shell {

namespace {

constexpr const char* kTooManyParameters =
    "  Too many Parameters passed to program!!  Please edit PIF ";
constexpr const char* kAnotherCopy = "Another copy of HourSlate is in operation ";

void RefuseOutsideHost() {
  char first[80];
  std::snprintf(first, sizeof first, "This program requires DESQview version %.2f or greater",
                static_cast<double>(2.01f));
  const char* lines[] = {first,
                         " ",
                         "Use of this program outside of DESQview constitutes a severe",
                         " violation of the DESQview API.",
                         " ",
                         " (It won't run, either)",
                         " ",
                         "We now return you to your DOS session..."};
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  host::dos_files::WriteConsole(text);
}

// The steps from the argument check to the end of the main loop.
void StartUp(host::Host& host, const std::string& commandTail) {
  std::string argument(TrimBlanks(UpperCase(commandTail)));
  if (argument.find(' ') != std::string::npos) {
    ErrorContext = kTooManyParameters;
    throw host::Failure(host::kRaisedByProgram);
  }
  ConfigDir = ConfigDirFromTail(commandTail);

  if (static_cast<std::int16_t>(host.HostStart()) <
      static_cast<std::int16_t>(kRequiredHostVersion)) {
    RefuseOutsideHost();
    ExitProgram(host, 1);
  }
  host.RequireApiLevel(kRequiredHostVersion);

  if (host.FindMailbox(kInstanceMailboxName) != 0) {
    ErrorContext = kAnotherCopy;
    host.NameMailbox(host.MyMailbox(), "Spaaace!");
    throw host::Failure(host::kRaisedByProgram);
  }
  host.NameMailbox(host.MyMailbox(), kInstanceMailboxName);

  if (argument.empty()) {
    ShowMessageLines(host, {" Correct usage:", " HRSLAT path", "", " Where 'path' is the location",
                            " of your HRSLAT.CFG file.", "", " For example: HRSLAT C:\\TIME", "",
                            " Press <ESC> or click with the ", " mouse to return to DOS."});
    ExitProgram(host, 1);
  }
  RunMainLoop(host);
}

}  // namespace

std::string ConfigDirFromTail(const std::string& commandTail) {
  std::string dir(TrimBlanks(commandTail));
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

void ExitProgram(host::Host&, int status) { throw host::ProgramEnd{status, ""}; }

int RunProgram(host::Host& host, const std::string& commandTail) {
  ErrorContext.clear();
  RecoveryNote.clear();
  int status = 0;
  try {
    // A failure that reaches this far is judged as unexpected: repeating the
    // start-up would only meet this copy's own mailbox.
    try {
      StartUp(host, commandTail);
    } catch (const host::Failure& failure) {
      ReportUnexpectedError(host, failure.code(), location::kStartUp);
    }
    ExitProgram(host, 0);
  } catch (const host::ProgramEnd& end) {
    host.HostStop();
    if (!end.report.empty()) host::dos_files::WriteStandardError(end.report);
    status = end.status;
  }
  return status;
}

}  // namespace shell
