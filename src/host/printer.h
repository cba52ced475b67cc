#pragma once
// The first parallel printer. A page goes out piece by piece, so that a piece
// that failed can be sent again, and ends with Finish.

#include <chrono>
#include <memory>
#include <string_view>

#include "host/clock.h"

namespace host {

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends one piece of the page. Raises Failure 25 (no printer, printer
  // offline, job refused) or 27 (out of paper); the same piece may then be
  // sent again.
  virtual void Send(std::string_view piece) = 0;
  // Ends the page. Raises as Send, and may then be called again.
  virtual void Finish() = 0;
};

// The system's default print queue through "lp -o raw" when lp is on PATH:
// the pieces make one job, handed to lp whole when the page is finished, so a
// page given up half way never reaches the queue. Otherwise the device
// /dev/usb/lp0 or /dev/lp0, each piece one write as it comes; `clock` paces
// the waits for a busy device.
// An lp that has not answered by `lpDeadline` is stopped and counts as a
// device fault; its first line of standard error is the failure's text.
inline constexpr std::chrono::milliseconds kLpDeadline{30000};
std::unique_ptr<Printer> FirstParallelPrinter(Clock& clock,
                                              std::chrono::milliseconds lpDeadline = kLpDeadline);

}  // namespace host
