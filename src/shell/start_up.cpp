#include "shell/start_up.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "core/locations.h"
#include "core/message_window.h"
#include "core/text.h"
#include "host/directory_check.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/lock_file.h"
#include "host/running_copies.h"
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

// A refusal at start: the report of an unexpected error (99) naming what
// ErrorContext holds, then the plain line.
struct Refusal {
  std::string plainLine;
};

[[noreturn]] void Refuse(core::Context& context, const char* errorContext, const std::string& why) {
  context.run.errorContext = errorContext;
  throw Refusal{PlainLine(why)};
}

// The running copy is not told anything; this one names its mailbox so that
// it is not taken for the running one.
[[noreturn]] void RefuseAsAnotherCopy(core::Context& context, const std::string& where,
                                      std::optional<long> pid) {
  host::Host& host = context.host;
  host.NameMailbox(host.MyMailbox(), "Spaaace!");
  Refuse(context, kAnotherCopy,
         "HourSlate already runs " + where + (pid ? host::HolderNote(*pid) : std::string()) +
             "; use that copy, or end it first");
}

std::string OnTheDirectory(const std::filesystem::path& configDir) {
  return "on the directory " + host::DirectoryLockFile(configDir).parent_path().string();
}

// The directory lock, held for the run. A directory that cannot hold the
// lock file (read-only) is used without it, after saying so.
void LockTheDirectory(core::Context& context, host::LockFile& lock) {
  const std::filesystem::path& configDir = context.run.configDir;
  switch (lock.Take(host::DirectoryLockFile(configDir))) {
    case host::LockFile::Outcome::kTaken:
      return;
    case host::LockFile::Outcome::kHeldByAnother:
      RefuseAsAnotherCopy(context, OnTheDirectory(configDir),
                          host::CopyRunningOnDirectory(configDir));
    case host::LockFile::Outcome::kNoLockFile:
      core::ShowMessageLines(
          context,
          {" No lock file can be made in the directory",
           " " + host::DirectoryLockFile(configDir).parent_path().string() + " (" +
               std::strerror(lock.error()) + "),",
           " so a second copy on it is not kept out.", "", " Press <ESC> or click to continue."});
      return;
  }
}

// The steps from the argument check to the end of the main loop.
void StartUp(core::Context& context, const std::vector<std::string>& arguments) {
  host::Host& host = context.host;
  if (arguments.size() > 1) {
    Refuse(context, kTooManyParameters,
           std::to_string(arguments.size()) +
               " arguments given, one is expected: quote a directory whose name holds blanks");
  }
  const std::string argument = arguments.empty() ? "" : arguments.front();
  context.run.configDir = ConfigDirFromArgument(argument);
  const bool directoryNamed = !host::TrimBlanks(argument).empty();

  if (static_cast<std::int16_t>(host.HostStart()) <
      static_cast<std::int16_t>(kRequiredHostVersion)) {
    RefuseOutsideHost();
    ExitProgram(1);
  }
  host.RequireApiLevel(kRequiredHostVersion);

  // A copy on the directory is looked for first, without taking anything, so
  // that a copy refused either way leaves no lock file behind.
  if (directoryNamed) {
    if (std::optional<long> pid = host::CopyRunningOnDirectory(context.run.configDir)) {
      RefuseAsAnotherCopy(context, OnTheDirectory(context.run.configDir), pid);
    }
  }
  if (host.FindMailbox(kInstanceMailboxName) != 0) {
    RefuseAsAnotherCopy(context, "for this user",
                        host::CopyRunningForUser(context.environment, kInstanceMailboxName));
  }
  host.NameMailbox(host.MyMailbox(), kInstanceMailboxName);

  if (!directoryNamed) {
    core::ShowMessageLines(context,
                           {" Correct usage:", " HRSLAT path", "", " Where 'path' is the location",
                            " of your HRSLAT.CFG file.", "", " For example: HRSLAT C:\\TIME", "",
                            " Press <ESC> or click with the ", " mouse to return to DOS."});
    ExitProgram(1, PlainLine("no directory given; usage: hrslat DIRECTORY"));
  }
  if (std::optional<std::string> problem = host::DirectoryProblem(context.run.configDir)) {
    ExitProgram(1, PlainLine(*problem));
  }
  host::LockFile directoryLock;
  LockTheDirectory(context, directoryLock);
  RunMainLoop(context);
}

std::string EndedBySignal(int signal) {
  const char* name = sigabbrev_np(signal);
  return std::string("ended by SIG") + (name == nullptr ? std::to_string(signal) : name);
}

// The last line goes on with what became of a changed card.
std::string WithCardFate(std::string line, const std::string& cardFate) {
  if (cardFate.empty()) return line;
  if (line.empty()) return PlainLine(cardFate);
  const std::size_t end = line.ends_with('\n') ? line.size() - 1 : line.size();
  return line.insert(end, "; " + cardFate);
}

}  // namespace

std::filesystem::path ConfigDirFromArgument(const std::string& argument) {
  const std::string dir(host::TrimBlanks(argument));
  if (dir.empty()) return {};
  // A trailing separator: every part of the name is a directory.
  return host::dos_files::ToUnixPath(dir + '\\');
}

std::string PlainLine(const std::string& what) { return "hrslat: " + what + "\n"; }

void ExitProgram(int status, const std::string& plainLine) {
  throw host::ProgramEnd{status, plainLine};
}

int RunProgram(host::Host& host, host::Clock& clock, const host::Environment& environment,
               const std::vector<std::string>& arguments) {
  core::RunState run;
  ErrorTrap trap(host, clock, environment, run);
  core::Context context{host, clock, environment, run, trap};
  int status = 0;
  try {
    // A failure that reaches this far is judged as unexpected: repeating the
    // start-up would only meet this copy's own mailbox.
    try {
      StartUp(context, arguments);
    } catch (const Refusal& refusal) {
      ReportUnexpectedError(context, host::kRaisedByProgram, core::location::kStartUp,
                            refusal.plainLine);
    } catch (const host::Failure& failure) {
      ReportUnexpectedError(context, failure.code(), core::location::kStartUp);
    }
    ExitProgram(0);
  } catch (const host::ProgramEnd& end) {
    host.HostStop();
    if (end.status > 128) {
      if (!end.report.empty()) host::dos_files::WriteStandardError(end.report);
      host::dos_files::WriteStandardError(
          WithCardFate(PlainLine(EndedBySignal(end.status - 128)), end.cardFate));
    } else if (!end.report.empty() || !end.cardFate.empty()) {
      host::dos_files::WriteStandardError(WithCardFate(end.report, end.cardFate));
    }
    status = end.status;
  }
  return status;
}

}  // namespace shell
