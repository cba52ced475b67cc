#include "core/trap.h"

namespace core {

namespace {

// Permission denied usually passes (a file another program holds for a
// moment); past this many repeats it is judged as unexpected.
constexpr int kPermissionRepeats = 5;

}  // namespace

StepOutcome Guarded(Trap& trap, int location, const std::function<void()>& step) {
  int permissionRepeats = 0;
  for (;;) {
    try {
      step();
      return StepOutcome::kDone;
    } catch (const host::Failure& failure) {
      const bool mayRepeat = permissionRepeats < kPermissionRepeats;
      if (failure.code() == host::kPermissionDenied) ++permissionRepeats;
      switch (trap.Judge(failure, location, mayRepeat)) {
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

}  // namespace core
