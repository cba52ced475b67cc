/*
 * Runs a step as the user nobody in a forked child, so that permission checks bite, and returns
 * its exit status. SetUp must have found the user's ids first.
 */
#include "support/unprivileged_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

void UnprivilegedTest::SetUp() {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "permission tests run only as root, which can become the user nobody";
  }
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0) {
    GTEST_SKIP() << "permission tests need the unprivileged user nobody, which this system lacks";
  }
  uid_ = nobody->pw_uid;
  gid_ = nobody->pw_gid;
}

// Just the low 8 bits come back, so 256 reads as 0; 255 can also mean the switch failed, and -1 a
// failed fork or a child killed by a signal.
int UnprivilegedTest::AsUnprivilegedUser(const std::function<int()>& step) const {
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The user id goes last, because without root the groups could no longer be changed.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid_, gid_, gid_) != 0 ||
        ::setresuid(uid_, uid_, uid_) != 0) {
      ::_exit(255);
    }
    ::_exit(step() & 0xFF);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void UnprivilegedTest::GiveToUser(const std::filesystem::path& path) const {
  if (::chown(path.c_str(), uid_, gid_) != 0) throw std::runtime_error("chown failed");
}

}  // namespace testing_support
