/*
 * Runs a step in a forked child under a file size limit and hands back the child's exit status.
 */
#include "support/full_disk.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

int OnAFullDisk(const std::function<int()>& step) {
  pid_t child = ::fork();
  if (child < 0) return -1;
  // The child leaves through _exit, so output buffers copied by fork are not flushed twice.
  if (child == 0) {
    const rlimit limit{kRoomLeftOnFullDisk, kRoomLeftOnFullDisk};
    if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      ::_exit(255);
    }
    ::_exit(step() & 0xFF);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace testing_support
