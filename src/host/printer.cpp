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
#include "host/cp437.h"
#include "host/descriptor.h"
#include "host/end_signals.h"
#include "host/failure.h"

namespace host {

namespace {

// A busy printer takes a piece later; one that stays busy this long is offline.
constexpr std::chrono::milliseconds kBusyPause{50};
constexpr int kBusyPauses = 600;

[[noreturn]] void RaisePrinterFault(int error) {
  throw Failure(error == ENOSPC ? kOutOfPaper : kDeviceFault);
}

// The queue lp names on standard output: "request id is office-12 (1 file(s))".
std::string QueueOf(const std::string& said) {
  const std::string intro = "request id is ";
  const std::size_t at = said.find(intro);
  if (at == std::string::npos) return "";
  const std::size_t begin = at + intro.size();
  const std::string id = said.substr(begin, said.find_first_of(" \n", begin) - begin);
  const std::size_t dash = id.rfind('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == id.size() ||
      id.find_first_not_of("0123456789", dash + 1) != std::string::npos) {
    return "";
  }
  return id.substr(0, dash);
}

// The print queue. lp says whether it took the job only when it ends, so the
// job is handed over whole; a refused job is offered again whole.
class QueuePrinter : public Printer {
 public:
  QueuePrinter(std::string lp, std::chrono::milliseconds deadline)
      : lp_(std::move(lp)), deadline_(deadline) {}

  void Send(std::string_view piece) override { job_ += piece; }

  PageOutcome Finish(const std::string& title, const std::function<bool()>& stopWanted) override {
    Descriptor job(::memfd_create("hourslate-page", MFD_CLOEXEC));
    if (job.get() < 0 || !WriteAll(job.get(), job_) || ::lseek(job.get(), 0, SEEK_SET) != 0) {
      throw Failure(kDeviceFault);
    }
    const ChildOutcome outcome =
        RunChild(lp_, {"lp", "-o", "raw", "-t", title}, job.get(), deadline_, stopWanted);
    if (outcome.stopped) {
      job_.clear();
      return {PageOutcome::Kind::kStopped, ""};
    }
    if (!outcome.succeeded) {
      // What lp said is the user's best clue ("lp: Error - No default
      // destination."); it names itself. It speaks UTF-8, the screen the PC
      // set.
      std::string why = cp437::ShownFileName(outcome.firstErrorLine);
      if (why.empty() && outcome.timedOut) why = "lp did not answer";
      throw why.empty() ? Failure(kDeviceFault) : Failure(kDeviceFault, why);
    }
    job_.clear();
    return {PageOutcome::Kind::kQueued, QueueOf(outcome.output)};
  }

 private:
  std::string lp_;
  std::chrono::milliseconds deadline_;
  std::string job_;
};

// The printer device itself. Opened without blocking, so an offline printer
// is reported instead of holding the program; the driver reports paper out
// as ENOSPC.
class Device : public Printer {
 public:
  Device(Clock& clock, std::vector<std::string> devices)
      : clock_(clock), devices_(std::move(devices)) {}
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device() override { Close(); }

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

  PageOutcome Finish(const std::string&, const std::function<bool()>&) override {
    Close();
    return {};
  }

 private:
  void Open() {
    for (const std::string& device : devices_) {
      device_ = ::open(device.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
  std::vector<std::string> devices_;
  int device_ = -1;
};

}  // namespace

std::unique_ptr<Printer> FirstParallelPrinter(Clock& clock, const Environment& environment,
                                              std::chrono::milliseconds lpDeadline) {
  if (std::optional<std::string> lp = FindOnPath("lp", environment.path)) {
    return std::make_unique<QueuePrinter>(*lp, lpDeadline);
  }
  return DevicePrinter(clock, kPrinterDevices);
}

std::unique_ptr<Printer> DevicePrinter(Clock& clock, std::vector<std::string> devices) {
  return std::make_unique<Device>(clock, std::move(devices));
}

}  // namespace host
