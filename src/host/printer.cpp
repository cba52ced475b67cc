#include "host/printer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "host/child_process.h"
#include "host/descriptor.h"
#include "host/end_signals.h"
#include "host/failure.h"

namespace host {

namespace {

constexpr const char* kDevices[] = {"/dev/usb/lp0", "/dev/lp0"};

// A busy printer takes a piece later; one that stays busy this long is offline.
constexpr std::chrono::milliseconds kBusyPause{50};
constexpr int kBusyPauses = 600;

[[noreturn]] void RaisePrinterFault(int error) {
  throw Failure(error == ENOSPC ? kOutOfPaper : kDeviceFault);
}

// The print queue. lp says whether it took the job only when it ends, so the
// job is handed over whole; a refused job is offered again whole.
class QueuePrinter : public Printer {
 public:
  QueuePrinter(std::string lp, std::chrono::milliseconds deadline)
      : lp_(std::move(lp)), deadline_(deadline) {}

  void Send(std::string_view piece) override { job_ += piece; }

  void Finish() override {
    Descriptor job(::memfd_create("hourslate-page", MFD_CLOEXEC));
    if (job.get() < 0 || !WriteAll(job.get(), job_) || ::lseek(job.get(), 0, SEEK_SET) != 0) {
      throw Failure(kDeviceFault);
    }
    const ChildOutcome outcome = RunChild(lp_, {"lp", "-o", "raw"}, job.get(), deadline_);
    if (!outcome.succeeded) {
      // What lp said is the user's best clue ("No default destination").
      std::string why = outcome.firstErrorLine;
      if (why.empty() && outcome.timedOut) why = "lp did not answer";
      throw why.empty() ? Failure(kDeviceFault) : Failure(kDeviceFault, "lp: " + why);
    }
    job_.clear();
  }

 private:
  std::string lp_;
  std::chrono::milliseconds deadline_;
  std::string job_;
};

// The printer device itself. Opened without blocking, so an offline printer
// is reported instead of holding the program; the driver reports paper out
// as ENOSPC.
class DevicePrinter : public Printer {
 public:
  explicit DevicePrinter(Clock& clock) : clock_(clock) {}
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;
  ~DevicePrinter() override { Close(); }

  void Send(std::string_view piece) override {
    if (device_ < 0) Open();
    int pauses = 0;
    auto waitForPrinter = [&] {
      EndOnSignal();
      if (++pauses > kBusyPauses) return false;
      clock_.Pause(kBusyPause);
      return true;
    };
    if (!WriteAll(device_, piece, waitForPrinter)) {
      int error = errno;
      Close();
      RaisePrinterFault(error);
    }
  }

  void Finish() override { Close(); }

 private:
  void Open() {
    for (const char* device : kDevices) {
      device_ = ::open(device, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (device_ >= 0) return;
      if (errno != ENOENT) RaisePrinterFault(errno);
    }
    RaisePrinterFault(ENOENT);
  }

  void Close() {
    if (device_ >= 0) ::close(device_);
    device_ = -1;
  }

  Clock& clock_;
  int device_ = -1;
};

}  // namespace

std::unique_ptr<Printer> FirstParallelPrinter(Clock& clock, std::chrono::milliseconds lpDeadline) {
  if (std::optional<std::string> lp = FindOnPath("lp")) {
    return std::make_unique<QueuePrinter>(*lp, lpDeadline);
  }
  return std::make_unique<DevicePrinter>(clock);
}

}  // namespace host
