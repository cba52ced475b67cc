#include "host/lock_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "host/running_copies.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A process that holds the lock on `file` until it is killed.
class Holder {
 public:
  explicit Holder(const fs::path& file) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      host::LockFile lock;
      char taken = lock.Take(file) == host::LockFile::Outcome::kTaken ? 'y' : 'n';
      (void)!::write(ready[1], &taken, 1);
      ::pause();
      ::_exit(0);
    }
    char taken = 0;
    (void)!::read(ready[0], &taken, 1);
    taken_ = taken == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~Holder() {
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
    EXPECT_EQ(second.Take(file), host::LockFile::Outcome::kHeldByAnother);
    EXPECT_FALSE(second.held());
  }
  EXPECT_EQ(host::LockHolder(file), std::nullopt) << "released when its holder died";
  EXPECT_TRUE(fs::exists(file)) << "a held lock file is never removed";
  host::LockFile lock;
  EXPECT_EQ(lock.Take(file), host::LockFile::Outcome::kTaken);
  EXPECT_EQ(host::LockHolder(file), ::getpid()) << "the new holder wrote its own pid";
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
