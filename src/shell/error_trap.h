#pragma once
// The one error trap. A step that may fail runs inside Guarded; a failure stops
// the step and the trap decides from the place and the code: repeat the step,
// go on after it, or end the program with the report of an unexpected error.

#include <functional>

#include "host/failure.h"
#include "host/host.h"

namespace shell {

enum class TrapDecision {
  kRepeat,  // run the failed step again
  kGoOn,    // go on after the failed step
  kCancel,  // the user gave up a repeated step (a printer that stays off)
};

// Judges a failure at `location`. Ends the program (ExitProgram) for an
// unexpected error; a failure inside the trap itself ends it with the fatal
// report.
TrapDecision ErrorTrap(host::Host& host, const host::Failure& failure, int location);

enum class StepOutcome {
  kDone,       // the step ran to its end
  kWentOn,     // it failed and the trap went on after it
  kCancelled,  // it failed and the user cancelled its repetition
};

// Runs `step`, handing each failure to ErrorTrap and repeating the step as the
// trap decides. Permission denied is repeated a few times with a short pause,
// then judged as unexpected.
StepOutcome Guarded(host::Host& host, int location, const std::function<void()>& step);

// The report of an unexpected error, eight lines, as the message window shows it.
void FillUnexpectedErrorReport(int code, int location);

// Shows the report of an unexpected error, then ends the program.
[[noreturn]] void ReportUnexpectedError(host::Host& host, int code, int location);

}  // namespace shell
