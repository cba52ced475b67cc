// The lock on the configuration directory, beside the one per user: a second
// copy on one directory is refused whatever its runtime directory, and a
// refused copy makes no file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/lock_file.h"
#include "host/running_copies.h"
#include "shell/start_up.h"
#include "support/default_settings.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"
#include "support/test_host.h"
#include "support/unprivileged_user.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Names only, without the path and not looking into subdirectories. A set makes the comparison
// independent of the order in which the directory lists them.
std::set<std::string> FilesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

struct Ended {
  int status;
  std::string standardError;
};

// Runs the program with an empty environment and captures standard error just around the run, so
// the text returned belongs to this copy alone.
Ended RunCopy(host::TestHost& host, const std::vector<std::string>& arguments) {
  testing_support::TestClock clock;
  testing::internal::CaptureStderr();
  const int status = shell::RunProgram(host, clock, {}, arguments);
  return {status, testing::internal::GetCapturedStderr()};
}

class SingleCopyFlow : public testing::Test {
 protected:
  // With the settings in place a start raises no warning about a missing file, so the popups
  // counted below are the refusals themselves.
  void SetUp() override { dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes()); }
  fs::path ConfigDir() const { return dir.path(); }

  testing_support::TempDir dir;
};

// Notes, at each read of the keyboard, who holds the directory's lock.
class LockWatchingHost : public host::TestHost {
 public:
  explicit LockWatchingHost(fs::path configDir) : configDir_(std::move(configDir)) {}
  std::string ReadKeyboard(host::HostHandle keyboard) override {
    // Asked before the read is passed on, while the program is still running; a check after the
    // run could not show that the lock was held.
    holders.push_back(host::CopyRunningOnDirectory(configDir_));
    return TestHost::ReadKeyboard(keyboard);
  }
  // One entry for each read: the pid of the lock's holder, or nullopt when nobody holds it.
  std::vector<std::optional<long>> holders;

 private:
  fs::path configDir_;
};

TEST_F(SingleCopyFlow, TheRunHoldsTheDirectoryLockAndLeavesTheFileWhenItEnds) {
  LockWatchingHost host(ConfigDir());
  host.Script(host::ScriptedReply("Q"));
  EXPECT_EQ(RunCopy(host, {dir.Text()}).status, 0);
  // "Q" quits at the first menu, so there is exactly one read, and the holder it noted is this
  // process.
  EXPECT_EQ(host.holders, std::vector<std::optional<long>>{::getpid()});
  EXPECT_EQ(host::CopyRunningOnDirectory(ConfigDir()), std::nullopt) << "released at the end";
  EXPECT_TRUE(fs::exists(dir.path() / host::kDirectoryLockName)) << "never removed";
}

// As a copy started under su or ssh finds it: another runtime directory, so
// no copy for the user, but one on the directory.
TEST_F(SingleCopyFlow, ACopyOnTheDirectoryIsRefusedAsAnotherCopyNamingTheDirectory) {
  // Stands in for the other copy from within the test's own process, which is why the refusal
  // below names this pid. It holds the lock until the test ends.
  host::LockFile running;
  ASSERT_EQ(running.Take(host::DirectoryLockFile(ConfigDir())), host::LockFile::Outcome::kTaken);
  // Listed after the lock is taken, because the lock file is then already there; the refused copy
  // must add nothing to it.
  const std::set<std::string> before = FilesIn(dir.path());
  host::TestHost host;
  const Ended ended = RunCopy(host, {dir.Text()});
  EXPECT_EQ(ended.status, 1);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][0], " Error in: Another copy of HourSlate is in operation ");
  EXPECT_EQ(host.popups[0][1], " Error  #: 99  Line # 0");
  EXPECT_EQ(ended.standardError, "hrslat: HourSlate already runs on the directory " + dir.Text() +
                                     " (pid " + std::to_string(::getpid()) +
                                     "); use that copy, or end it first\n");
  // The refused copy opens its mailbox under this name and not as "Quilbex", the name by which a
  // running copy is found.
  EXPECT_EQ(host.mailboxNames, Lines{"Spaaace!"});
  // The directory is checked before the user's running copy is looked for.
  EXPECT_FALSE(host.LogHas("FindMailbox")) << "the user's lock is not taken either";
  EXPECT_EQ(FilesIn(dir.path()), before);
}

TEST_F(SingleCopyFlow, ACopyForTheUserIsRefusedWithAPlainLine) {
  host::TestHost host;
  // Makes the host report a copy that already runs for the user, while the directory itself is
  // free.
  host.AddRunningCopy("Quilbex");
  const Ended ended = RunCopy(host, {dir.Text()});
  EXPECT_EQ(ended.status, 1);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0][0], " Error in: Another copy of HourSlate is in operation ");
  // Position 0 means that the line starts with this text; what follows it is left open.
  EXPECT_EQ(ended.standardError.rfind("hrslat: HourSlate already runs for this user", 0), 0u)
      << ended.standardError;
  // The refusal has to come before the directory's lock file is made, or the file would be listed
  // here.
  EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"HrSlat.Cfg"}) << "no directory lock";
}

class DirectoryLockAsUser : public testing_support::UnprivilegedTest {};

// A read-only directory (settings that may be read, not changed) runs
// without the directory lock, and says so once.
TEST_F(DirectoryLockAsUser, ADirectoryThatCannotHoldTheLockFileRunsWithoutItAfterSayingSo) {
  testing_support::TempDir dir;
  dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  // Read and enter, but not write. The owner's bits apply to the test user once the directory is
  // given away below.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  GiveToUser(dir.path());
  GiveToUser(dir.path() / "HrSlat.Cfg");
  // Each failed check returns its own number, so the outcome tells which one it was: 2, for
  // instance, means that the notice did not come exactly once.
  const int outcome = AsUnprivilegedUser([&] {
    host::TestHost host;
    host.Script(host::ScriptedReply("Q"));
    testing_support::TestClock clock;
    if (shell::RunProgram(host, clock, {}, {dir.Text()}) != 0) return 1;
    if (host.popups.size() != 1) return 2;
    if (host.popups[0][0] != " No lock file can be made in the directory") return 3;
    if (host.popups[0][1] != " " + dir.Text() + " (Permission denied),") return 4;
    return 0;
  });
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"HrSlat.Cfg"});
}

}  // namespace
