#include "shell/error_trap.h"

#include <chrono>
#include <string>

#include "config/settings.h"
#include "host/clock.h"
#include "shell/locations.h"
#include "shell/message_window.h"
#include "shell/program_wide.h"
#include "shell/start_up.h"
#include "shell/text.h"

namespace shell {

namespace {

// Permission denied usually passes (a file another program holds for a
// moment); past this many repeats it is judged as unexpected.
constexpr int kPermissionRepeats = 5;
constexpr std::chrono::milliseconds kPermissionPause{200};

bool trapBusy = false;

// Numbers as the report writes them: a blank where a minus sign would stand.
std::string ReportNumber(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

bool PrinterCancelled(int answer) { return answer == 'Q'; }

// Only a configuration file that is not there (or empty) is replaced by the
// default one; a file that exists but cannot be read is the user's and is kept.
bool ConfigurationMissing(int code) {
  return code == host::kFileNotFound || code == host::kInputPastEndOfFile ||
         code == host::kPathNotFound || code == host::kBadFileName;
}

TrapDecision Judge(host::Host& host, const host::Failure& failure, bool mayRepeatPermission) {
  const int code = failure.code();
  if (ErrorLocation == location::kConfigCheck && ConfigurationMissing(code)) {
    ShowMessageLines(host,
                     {"Warning: no HrSlat.CFG!", " ", "About to create appropriate config file in",
                      "the " + UpperCase(ConfigDir) + " directory.", " ",
                      "Press <ESC> or click on the mouse to continue."});
    config::WriteDefaultSettings(ConfigDir);
    RecoveryNote = "Conf";
    return TrapDecision::kGoOn;
  }
  if (code == host::kDeviceFault) {
    int answer = ShowMessageLines(
        host, {" Printer is either not connected", " or it is not turned on-line!",
               " Press ESC or click when corrected.", " Press Q to cancel printing."});
    return PrinterCancelled(answer) ? TrapDecision::kCancel : TrapDecision::kRepeat;
  }
  if (code == host::kOutOfPaper) {
    int answer =
        ShowMessageLines(host, {" Printer has no paper!", "", " Press ESC or click when corrected.",
                                " Press Q to cancel printing."});
    return PrinterCancelled(answer) ? TrapDecision::kCancel : TrapDecision::kRepeat;
  }
  if (ErrorLocation == location::kLoadOpen) {
    ShowMessageLines(host, {" File Not Found", "", " Press <ESC> or click to continue."});
    RecoveryNote = "Load";
    return TrapDecision::kGoOn;
  }
  if (code == host::kPermissionDenied && mayRepeatPermission) {
    host::clock::Pause(kPermissionPause);
    return TrapDecision::kRepeat;
  }
  if (ErrorLocation == location::kSaveWrite) {
    // A card that cannot be written stays in memory; the user can try again.
    ShowMessageLines(host, {" The card was not saved to", " " + std::string(failure.what()),
                            " " + std::string(host::StandardText(code)), "",
                            " Press <ESC> or click to continue."});
    return TrapDecision::kGoOn;
  }
  ReportUnexpectedError(host, code, ErrorLocation);
}

std::string FatalReport(const host::Failure& inner, const host::Failure& outer, int location) {
  return "HourSlate stopped: " + std::string(host::StandardText(inner.code())) + " (error " +
         std::to_string(inner.code()) + " while handling error " + std::to_string(outer.code()) +
         " at line " + std::to_string(location) + ")\n";
}

TrapDecision Trap(host::Host& host, const host::Failure& failure, int location,
                  bool mayRepeatPermission) {
  trapBusy = true;
  ErrorLocation = location;
  try {
    TrapDecision decision = Judge(host, failure, mayRepeatPermission);
    trapBusy = false;
    return decision;
  } catch (const host::Failure& inner) {
    trapBusy = false;
    throw host::ProgramEnd{1, FatalReport(inner, failure, location)};
  } catch (...) {
    trapBusy = false;
    throw;
  }
}

}  // namespace

void FillUnexpectedErrorReport(int code, int location) {
  MessageLines[0] = " Error in: " + ErrorContext;
  MessageLines[1] = " Error  #:" + ReportNumber(code) + "  Line #" + ReportNumber(location);
  MessageLines[2] = "";
  MessageLines[3] = " This is unexpected!  I will exit after you ";
  MessageLines[4] = " press either mouse button or the ESC key.";
  MessageLines[5] = " ";
  MessageLines[6] = " ";
  MessageLines[7] = " Have a nice day!";
}

void ReportUnexpectedError(host::Host& host, int code, int location) {
  FillUnexpectedErrorReport(code, location);
  ShowMessage(host, MessageLines, 8);
  ExitProgram(host, 1);
}

TrapDecision ErrorTrap(host::Host& host, const host::Failure& failure, int location) {
  return Trap(host, failure, location, true);
}

StepOutcome Guarded(host::Host& host, int location, const std::function<void()>& step) {
  int permissionRepeats = 0;
  for (;;) {
    try {
      step();
      return StepOutcome::kDone;
    } catch (const host::Failure& failure) {
      if (trapBusy) throw;
      bool mayRepeat = permissionRepeats < kPermissionRepeats;
      if (failure.code() == host::kPermissionDenied) ++permissionRepeats;
      switch (Trap(host, failure, location, mayRepeat)) {
        case TrapDecision::kRepeat:
          continue;
        case TrapDecision::kGoOn:
          return StepOutcome::kWentOn;
        case TrapDecision::kCancel:
          return StepOutcome::kCancelled;
      }
    }
  }
}

}  // namespace shell
