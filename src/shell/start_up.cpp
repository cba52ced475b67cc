#include "shell/start_up.h"

#include <cstdio>

#include "core/locations.h"
#include "core/message_window.h"
#include "core/text.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/text.h"
#include "shell/error_trap.h"
#include "shell/main_loop.h"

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
void StartUp(core::Context& context, const std::vector<std::string>& arguments) {
  host::Host& host = context.host;
  if (arguments.size() > 1) {
    context.run.errorContext = kTooManyParameters;
    throw host::Failure(host::kRaisedByProgram);
  }
  const std::string argument = arguments.empty() ? "" : arguments.front();
  context.run.configDir = ConfigDirFromArgument(argument);

  if (static_cast<std::int16_t>(host.HostStart()) <
      static_cast<std::int16_t>(kRequiredHostVersion)) {
    RefuseOutsideHost();
    ExitProgram(1);
  }
  host.RequireApiLevel(kRequiredHostVersion);

  if (host.FindMailbox(kInstanceMailboxName) != 0) {
    context.run.errorContext = kAnotherCopy;
    host.NameMailbox(host.MyMailbox(), "Spaaace!");
    throw host::Failure(host::kRaisedByProgram);
  }
  host.NameMailbox(host.MyMailbox(), kInstanceMailboxName);

  if (host::TrimBlanks(argument).empty()) {
    core::ShowMessageLines(context,
                           {" Correct usage:", " HRSLAT path", "", " Where 'path' is the location",
                            " of your HRSLAT.CFG file.", "", " For example: HRSLAT C:\\TIME", "",
                            " Press <ESC> or click with the ", " mouse to return to DOS."});
    ExitProgram(1);
  }
  RunMainLoop(context);
}

}  // namespace

std::string ConfigDirFromArgument(const std::string& argument) {
  std::string dir(host::TrimBlanks(argument));
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

void ExitProgram(int status) { throw host::ProgramEnd{status, ""}; }

int RunProgram(host::Host& host, host::Clock& clock, const std::vector<std::string>& arguments) {
  core::RunState run;
  ErrorTrap trap(host, clock, run);
  core::Context context{host, clock, run, trap};
  int status = 0;
  try {
    // A failure that reaches this far is judged as unexpected: repeating the
    // start-up would only meet this copy's own mailbox.
    try {
      StartUp(context, arguments);
    } catch (const host::Failure& failure) {
      ReportUnexpectedError(context, failure.code(), core::location::kStartUp);
    }
    ExitProgram(0);
  } catch (const host::ProgramEnd& end) {
    host.HostStop();
    if (!end.report.empty()) host::dos_files::WriteStandardError(end.report);
    status = end.status;
  }
  return status;
}

}  // namespace shell
