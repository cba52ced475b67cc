#include "host/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/failure.h"

namespace host {

namespace {

volatile std::sig_atomic_t caught = 0;
int wakePipe[2] = {-1, -1};

void Note(int signal) {
  // The interrupted code may be about to read errno.
  const int savedErrno = errno;
  // The first signal decides how the program ends: a second one arriving
  // while the first is being handled (a hang-up sends SIGHUP, then the shell
  // SIGTERM or SIGINT) must not change what is kept.
  if (caught == 0) caught = signal;
  char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(wakePipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

void CatchEndSignals() {
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = Note;
  constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
  // Each handler runs with the others held back, so two signals arriving
  // together cannot both find none caught yet.
  sigemptyset(&action.sa_mask);
  for (int signal : kEndSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kEndSignals) sigaction(signal, &action, nullptr);
}

int EndSignal() { return caught; }

int EndSignalDescriptor() { return wakePipe[0]; }

void EndOnSignal() {
  if (int signal = EndSignal()) throw ProgramEnd{128 + signal, ""};
}

}  // namespace host
