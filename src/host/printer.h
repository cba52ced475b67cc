#pragma once
// The first parallel printer. A page goes out piece by piece, so that a piece
// that failed can be sent again, and ends with Finish.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/clock.h"
#include "host/environment.h"

namespace host {

// What became of a finished page.
struct PageOutcome {
  enum class Kind {
    kPrinted,  // the device took it
    kQueued,   // the print queue took it
    kStopped,  // the user stopped the queue before it took the page: nothing printed
  };
  Kind kind = Kind::kPrinted;
  std::string queue;  // kQueued: the queue's name, when lp gave it
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends one piece of the page. Raises Failure 25 (no printer, printer
  // offline, job refused) or 27 (out of paper); the same piece may then be
  // sent again.
  virtual void Send(std::string_view piece) = 0;
  // Ends the page, a print job named `title` (UTF-8) where the queue shows
  // jobs. While the queue takes the job, `stopWanted` is asked every 50 ms;
  // when it says so the job is stopped. Raises as Send, and may then be
  // called again.
  virtual PageOutcome Finish(const std::string& title, const std::function<bool()>& stopWanted) = 0;
};

// The system's default print queue through "lp -o raw" when lp is on the
// environment's PATH:
// the pieces make one job, handed to lp whole when the page is finished, so a
// page given up half way never reaches the queue. Otherwise the first of
// kPrinterDevices that exists, each piece one write as it comes; `clock`
// paces the waits for a busy device.
// An lp that has not answered by `lpDeadline` is stopped and counts as a
// device fault; its first line of standard error is the failure's text.
inline constexpr std::chrono::milliseconds kLpDeadline{30000};
std::unique_ptr<Printer> FirstParallelPrinter(Clock& clock, const Environment& environment,
                                              std::chrono::milliseconds lpDeadline = kLpDeadline);

inline const std::vector<std::string> kPrinterDevices = {"/dev/usb/lp0", "/dev/lp0"};

// The printer device itself: the first of `devices` that exists. A device
// that stays busy for 30 seconds (of `clock`'s pauses) counts as offline.
std::unique_ptr<Printer> DevicePrinter(Clock& clock, std::vector<std::string> devices);

}  // namespace host
