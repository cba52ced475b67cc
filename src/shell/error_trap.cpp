#include "shell/error_trap.h"

#include <chrono>
#include <optional>
#include <string>

#include "cardfile/card_file.h"
#include "config/settings.h"
#include "core/left_undone.h"
#include "core/locations.h"
#include "core/message_window.h"
#include "host/cp437.h"
#include "host/dos_files.h"
#include "host/text.h"
#include "shell/start_up.h"

namespace shell {

namespace {

constexpr std::chrono::milliseconds kPermissionPause{200};

// A file of the configuration directory as the system names it.
std::string SystemName(const std::string& dosName) {
  return host::cp437::ShownFileName(host::dos_files::ToUnixPath(dosName).string());
}

// Numbers as the report writes them: a blank where a minus sign would stand.
std::string ReportNumber(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

bool PrinterCancelled(int answer) { return answer == 'Q'; }

// Only a configuration file that is not there (or empty) is replaced by the
// default one; a file that exists but cannot be read is the user's and is kept.
bool ConfigurationMissing(int code) {
  return code == host::kFileNotFound || code == host::kInputPastEndOfFile ||
         code == host::kPathNotFound || code == host::kBadFileName;
}

std::string FatalReport(const host::Failure& inner, const host::Failure& outer, int location) {
  return PlainLine("stopped by " + std::string(host::StandardText(inner.code())) + " (error " +
                   std::to_string(inner.code()) + " while handling error " +
                   std::to_string(outer.code()) + " at line " + std::to_string(location) + ")");
}

}  // namespace

core::TrapDecision ErrorTrap::Judge(const host::Failure& failure, int location,
                                    bool mayRepeatPermission) {
  // A failure raised while the trap is busy is not trapped: it goes on to the
  // judgement it interrupted.
  if (busy_) throw failure;
  busy_ = true;
  context_.run.errorLocation = location;
  try {
    core::TrapDecision decision = Decide(failure, mayRepeatPermission);
    busy_ = false;
    return decision;
  } catch (const host::Failure& inner) {
    busy_ = false;
    throw host::ProgramEnd{1, FatalReport(inner, failure, location)};
  } catch (...) {
    busy_ = false;
    throw;
  }
}

core::TrapDecision ErrorTrap::Decide(const host::Failure& failure, bool mayRepeatPermission) {
  core::RunState& run = context_.run;
  const int code = failure.code();
  if (run.errorLocation == core::location::kConfigCheck && ConfigurationMissing(code)) {
    core::ShowMessageLines(
        context_, {"Warning: no HrSlat.CFG!", " ", "About to create appropriate config file in",
                   "the " + host::cp437::ShownFileName(run.configDir.string()) + " directory.", " ",
                   "Press <ESC> or click on the mouse to continue."});
    const std::string file = host::dos_files::NameIn(run.configDir, config::kSettingsFileName);
    core::TellLeftUndone(context_, {" The settings are saved to", " " + SystemName(file)},
                         config::WriteDefaultSettings(run.configDir));
    run.recoveryNote = core::RecoveryNote::kDefaultSettingsWritten;
    return core::TrapDecision::kGoOn;
  }
  if (code == host::kDeviceFault) {
    // What the print queue said, when it said anything, is why: a queue that
    // does not exist or takes no jobs is no printer switched off.
    const std::string why = failure.what();
    int answer =
        why == host::StandardText(code)
            ? core::ShowMessageLines(
                  context_, {" Printer is either not connected", " or it is not turned on-line!",
                             " Press ESC or click when corrected.", " Press Q to cancel printing."})
            : core::ShowMessageLines(context_, {" The page did not reach the printer:", " " + why,
                                                " Press ESC or click when corrected.",
                                                " Press Q to cancel printing."});
    return PrinterCancelled(answer) ? core::TrapDecision::kCancel : core::TrapDecision::kRepeat;
  }
  if (code == host::kOutOfPaper) {
    int answer = core::ShowMessageLines(
        context_, {" Printer has no paper!", "", " Press ESC or click when corrected.",
                   " Press Q to cancel printing."});
    return PrinterCancelled(answer) ? core::TrapDecision::kCancel : core::TrapDecision::kRepeat;
  }
  if (run.errorLocation == core::location::kLoadOpen) {
    const std::optional<std::string> notACard = cardfile::NotACardFile(failure);
    core::ShowMessageLines(context_, {notACard ? " " + *notACard + "." : " File Not Found", "",
                                      " Press <ESC> or click to continue."});
    run.recoveryNote = core::RecoveryNote::kCardFileNotOpened;
    return core::TrapDecision::kGoOn;
  }
  if (code == host::kPermissionDenied && mayRepeatPermission) {
    context_.clock.Pause(kPermissionPause);
    return core::TrapDecision::kRepeat;
  }
  // A card that cannot be written stays in memory; the user can try again.
  // Whatever else fails in the dialogs (a directory listing that fails) is a
  // failed Save or Export too: back to the menu with the card, not an end.
  if (run.errorLocation == core::location::kSaveWrite ||
      run.errorLocation == core::location::kSave) {
    ReportFileNotHandled(" The card was not saved to", failure.what(), failure);
    return core::TrapDecision::kGoOn;
  }
  if (run.errorLocation == core::location::kExportWrite ||
      run.errorLocation == core::location::kExport) {
    ReportFileNotHandled(" The card was not exported to", failure.what(), failure);
    return core::TrapDecision::kGoOn;
  }
  // Settings the editor cannot read or write are the user's to put right; the
  // card and the settings in memory are kept and the menu comes back.
  if (run.errorLocation == core::location::kConfigEditorRead) {
    ReportFileNotHandled(" The settings could not be read from", SystemName(failure.what()),
                         failure);
    return core::TrapDecision::kGoOn;
  }
  if (run.errorLocation == core::location::kConfigEditorWrite) {
    ReportFileNotHandled(" The settings were not saved to", SystemName(failure.what()), failure);
    return core::TrapDecision::kGoOn;
  }
  ReportUnexpectedError(context_, code, run.errorLocation);
}

void ErrorTrap::ReportFileNotHandled(const std::string& what, const std::string& name,
                                     const host::Failure& failure) {
  core::ShowMessageLines(
      context_, {what, " " + name, " " + std::string(host::StandardText(failure.code())), "",
                 " Press <ESC> or click to continue."});
}

void FillUnexpectedErrorReport(core::RunState& run, int code, int location) {
  host::PopupLines& lines = run.messageLines;
  lines[0] = " Error in: " + run.errorContext;
  lines[1] = " Error  #:" + ReportNumber(code) + "  Line #" + ReportNumber(location);
  lines[2] = "";
  lines[3] = " This is unexpected!  I will exit after you ";
  lines[4] = " press either mouse button or the ESC key.";
  lines[5] = " ";
  lines[6] = " ";
  lines[7] = " Have a nice day!";
}

void ReportUnexpectedError(core::Context& context, int code, int location,
                           const std::string& plainLine) {
  FillUnexpectedErrorReport(context.run, code, location);
  core::ShowMessage(context, 8);
  if (!plainLine.empty()) ExitProgram(1, plainLine);
  const std::string text = host::StandardText(code);
  ExitProgram(1, PlainLine("stopped by an unexpected error " + std::to_string(code) +
                           (text.empty() ? "" : " (" + text + ")") + " in " +
                           std::string(host::TrimBlanks(context.run.errorContext)) + ", line " +
                           std::to_string(location)));
}

}  // namespace shell
