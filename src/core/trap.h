#pragma once
// The error trap as the operations see it. A step that may fail runs inside
// Guarded; a failure stops the step and the trap decides from the place and
// the code: repeat the step, go on after it, or end the program.

#include <functional>

#include "host/failure.h"

namespace core {

enum class TrapDecision {
  kRepeat,  // run the failed step again
  kGoOn,    // go on after the failed step
  kCancel,  // the user gave up a repeated step (a printer that stays off)
};

class Trap {
 public:
  virtual ~Trap() = default;
  // Judges a failure at `location`. May end the program (host::ProgramEnd).
  // `mayRepeatPermission` is false once permission denied has been repeated
  // as often as it may be.
  virtual TrapDecision Judge(const host::Failure& failure, int location,
                             bool mayRepeatPermission) = 0;
};

enum class StepOutcome {
  kDone,       // the step ran to its end
  kWentOn,     // it failed and the trap went on after it
  kCancelled,  // it failed and the user cancelled its repetition
};

// Runs `step`, handing each failure to the trap and repeating the step as the
// trap decides. Permission denied is repeated a few times, then judged as
// unexpected.
StepOutcome Guarded(Trap& trap, int location, const std::function<void()>& step);

}  // namespace core
