/*
 * Turns the four signals into a number to poll and a byte in a pipe. CatchEndSignals must run
 * first: EndSignalDescriptor gives -1 until the pipe exists.
 */
#include "host/terminal/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace host::terminal {

namespace {

volatile std::sig_atomic_t caught = 0;
int wakePipe[2] = {-1, -1};

void Note(int signal) {
  caught = signal;
  char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(wakePipe[1], &byte, 1);
}

}  // namespace

void CatchEndSignals() {
  // A repeated call keeps the first pipe. It does not block, so a full pipe cannot hang the
  // handler.
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(signal, &action, nullptr);
}

int EndSignal() { return caught; }

int EndSignalDescriptor() { return wakePipe[0]; }

}  // namespace host::terminal
