#include "host/lock_file.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "host/running_copies.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

namespace {

// Run once at the next pwrite, just before the write: what a reader finds at
// the moment a holder writes its pid.
std::function<void()> atNextWrite;
// Run once at the next nanosleep, before the pause.
std::function<void()> atNextPause;

}  // namespace

// Stand in front of the C library's for the test program.
extern "C" int nanosleep(const timespec* length, timespec* left) {
  if (atNextPause) std::exchange(atNextPause, nullptr)();
  static const auto real =
      reinterpret_cast<int (*)(const timespec*, timespec*)>(::dlsym(RTLD_NEXT, "nanosleep"));
  return real(length, left);
}

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t count, off_t at) {
  if (atNextWrite) std::exchange(atNextWrite, nullptr)();
  static const auto real =
      reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(::dlsym(RTLD_NEXT, "pwrite"));
  return real(fd, bytes, count, at);
}

namespace {

namespace fs = std::filesystem;

// A process that holds the lock on `file` until it is killed.
class Holder {
 public:
  // The lock is taken in a child process so that the holder has a pid of its own to be found and
  // can be killed. If the pipe fails, taken() stays false and the test stops at its assertion.
  explicit Holder(const fs::path& file) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // The lock object lives in the child's frame, so the lock stays held while the child sleeps
      // in pause().
      host::LockFile lock;
      char taken = lock.Take(file) == host::LockFile::Outcome::kTaken ? 'y' : 'n';
      (void)!::write(ready[1], &taken, 1);
      ::pause();
      ::_exit(0);
    }
    // The read waits for the child's byte, so the attempt on the lock is over before the
    // constructor returns.
    char taken = 0;
    (void)!::read(ready[0], &taken, 1);
    taken_ = taken == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~Holder() {
    // The guard matters because kill() with pid -1 signals every process it may. SIGKILL lets no
    // destructor run in the child, so the release comes from the kernel, and waiting for the child
    // ensures that it is gone before the test looks again.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  bool taken() const { return taken_; }

 private:
  pid_t pid_ = -1;
  bool taken_ = false;
};

TEST(LockFile, TheHolderIsNamedByItsPidWhileItHoldsTheLockAndTheFileStaysAfter) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "HrSlat.Lck";
  EXPECT_EQ(host::LockHolder(file), std::nullopt) << "no file: no holder";
  EXPECT_FALSE(fs::exists(file)) << "looking makes no file";
  {
    Holder holder(file);
    ASSERT_TRUE(holder.taken());
    EXPECT_EQ(host::LockHolder(file), holder.pid());
    host::LockFile second;
    // The failed attempt must leave the holder's pid in the file as well as leave `second` without
    // the lock.
    EXPECT_EQ(second.Take(file), host::LockFile::Outcome::kHeldByAnother);
    EXPECT_FALSE(second.held());
  }
  EXPECT_EQ(host::LockHolder(file), std::nullopt) << "released when its holder died";
  EXPECT_TRUE(fs::exists(file)) << "a held lock file is never removed";
  host::LockFile lock;
  EXPECT_EQ(lock.Take(file), host::LockFile::Outcome::kTaken);
  EXPECT_EQ(host::LockHolder(file), ::getpid()) << "the new holder wrote its own pid";
}

// The file is taken again by a new holder while it names an earlier one (pid
// 1 stands for it): a reader at that moment finds a pid, never an empty file,
// and afterwards the new holder's whole pid, not a mix of both.
TEST(LockFile, AReaderFindsAWholePidEvenWhileTheHolderWritesIts) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "HrSlat.Lck";
  dir.Write("HrSlat.Lck", "1\n");
  std::optional<long> seen;
  atNextWrite = [&] { seen = host::LockHolder(file); };
  host::LockFile lock;
  ASSERT_EQ(lock.Take(file), host::LockFile::Outcome::kTaken);
  EXPECT_EQ(seen, 1) << "read between the take and the write of the pid";
  EXPECT_EQ(host::LockHolder(file), ::getpid());
  EXPECT_EQ(dir.Read("HrSlat.Lck").size(), 11u) << "one width for every pid";
}

// A punch, or a copy starting, looks for the holder with a shared lock for a
// moment: a copy taking the lock then waits the look out rather than take it
// for a copy that runs. A holder is met at once, with no wait.
TEST(LockFile, ALookIsWaitedOutAndAHolderIsMetAtOnce) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "HrSlat.Lck";
  dir.Write("HrSlat.Lck", "");
  int look = ::open(file.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(look, LOCK_SH | LOCK_NB), 0);
  atNextPause = [&] { ::close(look); };  // the look ends while the taker waits
  host::LockFile lock;
  EXPECT_EQ(lock.Take(file), host::LockFile::Outcome::kTaken);
  EXPECT_FALSE(atNextPause) << "it waited";

  bool paused = false;
  atNextPause = [&] { paused = true; };
  host::LockFile second;
  EXPECT_EQ(second.Take(file), host::LockFile::Outcome::kHeldByAnother);
  EXPECT_FALSE(paused);
  atNextPause = nullptr;
}

class LockFileAsUser : public testing_support::UnprivilegedTest {};

// A lock file of another user, which the holder may only read, keeps the pid
// of a copy long gone: the holder is not named by it, and the refusal says so.
TEST_F(LockFileAsUser, AStalePidInAnotherUsersLockFileIsNotTakenForTheHolder) {
  testing_support::TempDir dir;
  GiveToUser(dir.path());
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  dir.Write("HrSlat.Lck", std::to_string(gone) + "\n");  // root's, mode 0644
  const fs::path file = dir.path() / "HrSlat.Lck";
  const int outcome = AsUnprivilegedUser([&] {
    host::LockFile lock;
    if (lock.Take(file) != host::LockFile::Outcome::kTaken) return 1;
    const std::optional<long> holder = host::LockHolder(file);
    if (!holder) return 2;
    return *holder == 0 ? 0 : 3;
  });
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(dir.Read("HrSlat.Lck"), std::to_string(gone) + "\n") << "it could not be written";
  EXPECT_EQ(host::HolderNote(0), " (pid unknown: its lock file is stale)");
}

TEST(LockFile, ACopyOnTheDirectoryIsFoundByTheDirectoryAlone) {
  testing_support::TempDir dir;
  const std::filesystem::path configDir = dir.path();
  EXPECT_EQ(host::CopyRunningOnDirectory(configDir), std::nullopt);
  Holder holder(host::DirectoryLockFile(configDir));
  ASSERT_TRUE(holder.taken());
  EXPECT_EQ(host::DirectoryLockFile(configDir), dir.path() / "HrSlat.Lck");
  EXPECT_EQ(host::CopyRunningOnDirectory(configDir), holder.pid());
}

TEST(LockFile, ACopyForTheUserIsFoundInTheRuntimeDirectory) {
  testing_support::TempDir dir;
  host::Environment environment;
  environment.runtimeDir = dir.Text();
  EXPECT_EQ(host::CopyRunningForUser(environment, "Quilbex"), std::nullopt);
  Holder holder(dir.path() / "hourslate-Quilbex.lock");
  ASSERT_TRUE(holder.taken());
  EXPECT_EQ(host::CopyRunningForUser(environment, "Quilbex"), holder.pid());
}

}  // namespace
