#include "host/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "host/failure.h"

namespace host {

namespace {

volatile std::sig_atomic_t caught = 0;
int wakePipe[2] = {-1, -1};

void Note(int signal) {
  // The interrupted code may be about to read errno.
  const int savedErrno = errno;
  caught = signal;
  char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(wakePipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

void CatchEndSignals() {
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(signal, &action, nullptr);
}

int EndSignal() { return caught; }

int EndSignalDescriptor() { return wakePipe[0]; }

void EndOnSignal() {
  if (int signal = EndSignal()) throw ProgramEnd{128 + signal, ""};
}

}  // namespace host
