#pragma once
// The one error trap, with the recoveries it knows: the default settings file,
// the card file Load could not open, the printer put right, permission
// denied tried again, a card or settings file that could not be written or
// read reported by name and reason; anything else is the report of an unexpected error,
// which ends the program.

#include <string>

#include "core/context.h"
#include "core/trap.h"

namespace shell {

class ErrorTrap : public core::Trap {
 public:
  ErrorTrap(host::Host& host, host::Clock& clock, const host::Environment& environment,
            core::RunState& run)
      : context_{host, clock, environment, run, *this} {}

  // A failure inside the trap itself (the default file cannot be written)
  // ends the program with the fatal report.
  core::TrapDecision Judge(const host::Failure& failure, int location,
                           bool mayRepeatPermission) override;

 private:
  core::TrapDecision Decide(const host::Failure& failure, bool mayRepeatPermission);
  // `what` happened to the file `name`, for the reason the failure gives.
  void ReportFileNotHandled(const std::string& what, const std::string& name,
                            const host::Failure& failure);

  core::Context context_;
  bool busy_ = false;
};

// The report of an unexpected error, eight lines, in the message lines.
void FillUnexpectedErrorReport(core::RunState& run, int code, int location);

// Shows the report of an unexpected error, then ends the program with a
// plain line: `plainLine`, or else one that names the error.
[[noreturn]] void ReportUnexpectedError(core::Context& context, int code, int location,
                                        const std::string& plainLine = "");

}  // namespace shell
