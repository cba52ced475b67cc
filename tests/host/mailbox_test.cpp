/*
 * Copies of the program claim a name through a lock in a shared directory, and these tests play
 * several copies against one temporary directory. The first ones go through TerminalHost, where a
 * lookup that finds nobody also takes the name, so looking up has to come before naming. One test
 * uses Mailbox alone, with a forked process as the rival holder. The last ones check which
 * directory may hold the names at all, where a refusal arrives as a ProgramEnd carrying its
 * report.
 */
#include "host/terminal/mailbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/failure.h"
#include "host/running_copies.h"
#include "host/terminal/terminal_host.h"
#include "support/memory_screen.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

namespace {

namespace fs = std::filesystem;

// Each test has a runtime directory of its own.
host::Environment RuntimeDirectory(const fs::path& dir) {
  host::Environment environment;
  environment.runtimeDir = dir.string();
  return environment;
}

// The report with which the step ends the program; "" when it does not.
std::string EndReportOf(const std::function<void()>& step) {
  // Only ProgramEnd is caught; another exception passes through and fails the test. An end with an
  // empty report would read like no end at all.
  try {
    step();
  } catch (const host::ProgramEnd& end) {
    return end.report;
  }
  return "";
}

TEST(SingleCopy, OfTwoCopiesLookingTheNameUpTogetherOnlyOneGoesOn) {
  testing_support::TempDir dir;
  const host::Environment runtime = RuntimeDirectory(dir.path());
  // Both hosts live in one process, so the claim must keep two openers apart even when they share
  // a pid.
  host::TerminalHost first(std::make_unique<testing_support::MemoryScreen>(), runtime);
  host::TerminalHost second(std::make_unique<testing_support::MemoryScreen>(), runtime);
  EXPECT_EQ(first.FindMailbox("Quilbex"), 0u) << "the first finds no copy and holds the name";
  EXPECT_NE(second.FindMailbox("Quilbex"), 0u) << "before the first has named its mailbox";
  first.NameMailbox(first.MyMailbox(), "Quilbex");
  EXPECT_NE(second.FindMailbox("Quilbex"), 0u);
}

// A refused copy names its mailbox so that it is not the running one; the
// name is its own and makes no file (formerly hourslate-Spaaace!.lock).
TEST(SingleCopy, ARefusedCopyLeavesNoFileBehind) {
  testing_support::TempDir dir;
  const host::Environment runtime = RuntimeDirectory(dir.path());
  host::TerminalHost first(std::make_unique<testing_support::MemoryScreen>(), runtime);
  ASSERT_EQ(first.FindMailbox("Quilbex"), 0u);
  first.NameMailbox(first.MyMailbox(), "Quilbex");
  {
    // The inner scope destroys the refused copy before the directory is listed, so a file it left
    // at its end would show up too.
    host::TerminalHost refused(std::make_unique<testing_support::MemoryScreen>(), runtime);
    ASSERT_NE(refused.FindMailbox("Quilbex"), 0u);
    refused.NameMailbox(refused.MyMailbox(), "Spaaace!");
  }
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"hourslate-Quilbex.lock"});
  host::TerminalHost third(std::make_unique<testing_support::MemoryScreen>(), runtime);
  EXPECT_NE(third.FindMailbox("Quilbex"), 0u) << "the first still holds its name";
}

TEST(SingleCopy, TheNameOfACopyThatDiedIsFreeAgain) {
  testing_support::TempDir dir;
  const host::Environment runtime = RuntimeDirectory(dir.path());
  // The pipe makes the parent wait: its read returns once the child has tried for the name, so the
  // parent's own attempt can't come first.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    // The child makes its mailbox after the fork and shares no open lock with the parent. It
    // leaves by _exit, which skips the destructors, so it can't remove the parent's temporary
    // directory.
    host::terminal::Mailbox mailbox(runtime);
    char taken = mailbox.Take("Quilbex") ? 'y' : 'n';
    (void)!::write(ready[1], &taken, 1);
    ::pause();
    ::_exit(0);
  }
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  EXPECT_EQ(taken, 'y');
  host::terminal::Mailbox mailbox(runtime);
  EXPECT_FALSE(mailbox.Take("Quilbex")) << "held while the other copy runs";
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // The same Mailbox may try again after a refusal. The waitpid before this matters, because a
  // killed process can hold its lock until it has really ended.
  EXPECT_TRUE(mailbox.Take("Quilbex")) << "released by the kernel when it died";
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(SingleCopy, WithoutARuntimeDirectoryTheNamesLiveInAPrivateOneOfTheUser) {
  const fs::path fallback = "/tmp/hrslat-" + std::to_string(::getuid());
  EXPECT_EQ(host::MailboxDirectory({}), fallback);
  struct stat info {};
  // lstat doesn't follow a symbolic link, so a link at this path would fail the directory check
  // even if it led to a directory.
  ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_uid, ::getuid());
  // The mask keeps the bits of group and others: 0700 gives 0, while 0755 would give 055.
  EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST(SingleCopy, APrivateDirectoryIsMadeWhenMissingAndNoOtherIsTaken) {
  testing_support::TempDir dir;
  const fs::path made = dir.path() / "made";
  EXPECT_EQ(EndReportOf([&] { host::RequirePrivateDirectory(made); }), "");
  EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all);

  fs::create_directory(dir.path() / "open");
  // The mode is set in a second step because create_directory is subject to the umask, which would
  // commonly turn 0777 into 0755.
  fs::permissions(dir.path() / "open", fs::perms::all);
  EXPECT_NE(EndReportOf([&] {
              host::RequirePrivateDirectory(dir.path() / "open");
            }).find("may be written by others (mode 0777)"),
            std::string::npos);
  // The link leads to the directory accepted above, so the link itself is the only ground for
  // refusal.
  fs::create_symlink(made, dir.path() / "link");
  EXPECT_NE(EndReportOf([&] {
              host::RequirePrivateDirectory(dir.path() / "link");
            }).find("is not a directory"),
            std::string::npos);
}

class SingleCopyAsUser : public testing_support::UnprivilegedTest {};

// Another user who makes the directory first cannot block the program.
TEST_F(SingleCopyAsUser, ADirectoryOfAnotherUserIsRefusedWithAReport) {
  testing_support::TempDir dir;
  const fs::path theirs = dir.path() / "theirs";
  fs::create_directory(theirs);
  // With mode 0700 the permissions give no cause for complaint, which leaves the owner as the
  // reason.
  fs::permissions(theirs, fs::perms::owner_all);
  GiveToUser(theirs);
  const std::string report = EndReportOf([&] { host::RequirePrivateDirectory(theirs); });
  // Searching backwards from position 0 can match only at the start, so this checks how the report
  // begins.
  EXPECT_EQ(report.rfind("hrslat: " + theirs.string() + " belongs to another user", 0), 0u)
      << report;
}

}  // namespace
