// "A changed card is kept for the next start" was said after every end
// signal: with no card at all, and where no card could be written (a
// read-only directory, a full disk), so the card was gone. The end's line
// names the kept card only when it was written; a directory that cannot hold
// it sends it to the state directory, offered from there at the next start;
// where nothing can be written the line says so.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "shell/start_up.h"
#include "support/default_settings.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"
#include "support/test_host.h"
#include "support/unprivileged_user.h"

namespace {

namespace fs = std::filesystem;
using host::ScriptedReply;

constexpr int kEnter = 13;

// The environment of a user whose state directory is `stateHome`.
host::Environment WithStateHome(const std::string& stateHome) {
  host::Environment environment;
  environment.stateHome = stateHome;
  return environment;
}

// Runs the program on `dir` with the replies; what it wrote on standard
// error.
std::string EndLine(const host::Environment& environment, const fs::path& dir,
                    const std::vector<ScriptedReply>& replies,
                    const std::vector<int>& answers = {}) {
  host::TestHost host;
  for (const ScriptedReply& reply : replies) host.Script(reply);
  for (int answer : answers) host.ScriptPopup(answer);
  testing_support::TestClock clock;
  testing::internal::CaptureStderr();
  shell::RunProgram(host, clock, environment, {dir.string()});
  return testing::internal::GetCapturedStderr();
}

const ScriptedReply kHangUp = ScriptedReply().EndsProgram(128 + SIGHUP);
// New, on the first Friday offered: a changed card.
const std::vector<ScriptedReply> kNewThenHangUp{ScriptedReply("\x03"), ScriptedReply("\x01"),
                                                kHangUp};

// The kept cards of the state directory.
std::vector<fs::path> KeptThere(const fs::path& state) {
  std::vector<fs::path> kept;
  std::error_code ignored;
  for (fs::directory_iterator it(state / "hourslate", ignored), end; !ignored && it != end;
       it.increment(ignored)) {
    kept.push_back(it->path());
  }
  return kept;
}

TEST(KeptCardPlace, TheEndLineNamesTheKeptCardOnlyWhenOneWasWritten) {
  testing_support::TempDir dir;
  testing_support::TempDir state;
  const host::Environment environment = WithStateHome(state.Text());
  dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  EXPECT_EQ(EndLine(environment, dir.path(), {ScriptedReply().EndsProgram(128 + SIGTERM)}),
            "hrslat: ended by SIGTERM\n")
      << "nothing about a card: there was none";
  EXPECT_FALSE(dir.Has("HrSlat.Rec"));
  EXPECT_EQ(EndLine(environment, dir.path(), kNewThenHangUp),
            "hrslat: ended by SIGHUP; a changed card is kept in " + dir.Text() +
                "/HrSlat.Rec for the next start, which offers it\n");
  EXPECT_TRUE(dir.Has("HrSlat.Rec"));
  EXPECT_TRUE(KeptThere(state.path()).empty());
}

// Neither the directory nor the state directory takes a byte more: the card
// is lost, and the line says so plainly.
TEST(KeptCardPlace, WhereNothingCanBeWrittenTheLineSaysTheCardCouldNotBeKept) {
  testing_support::TempDir dir;
  testing_support::TempDir state;
  const host::Environment environment = WithStateHome(state.Text());
  dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  // Standard error through a pipe: a file would be full too.
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  EXPECT_EQ(testing_support::OnAFullDisk([&] {
              ::dup2(pipe[1], STDERR_FILENO);
              host::TestHost host;
              for (const ScriptedReply& reply : kNewThenHangUp) host.Script(reply);
              testing_support::TestClock clock;
              return shell::RunProgram(host, clock, environment, {dir.Text()}) == 128 + SIGHUP ? 0
                                                                                               : 1;
            }),
            0);
  ::close(pipe[1]);
  std::string line;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) line.append(buffer, n);
  ::close(pipe[0]);
  EXPECT_TRUE(line.starts_with(
      "hrslat: ended by SIGHUP; the changed card could not be kept: " + dir.Text() +
      "/HrSlat.Rec: Disk full; " + state.Text() + "/hourslate/"))
      << line;
  EXPECT_TRUE(line.ends_with(".HrSlat.Rec: Disk full\n")) << line;
  EXPECT_FALSE(dir.Has("HrSlat.Rec"));
  EXPECT_TRUE(KeptThere(state.path()).empty()) << "no half card left there";
}

class KeptCardPlaceAsUser : public testing_support::UnprivilegedTest {};

// A directory the user may read but not write (a shared or read-only one):
// the card goes to the state directory, private to the user, under a name
// made from the directory's real path, and the next start on the directory
// offers it from there.
TEST_F(KeptCardPlaceAsUser, ADirectoryThatCannotHoldTheCardSendsItToTheStateDirectory) {
  testing_support::TempDir dir;
  testing_support::TempDir state;
  const host::Environment environment = WithStateHome((state.path() / "st").string());
  dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  GiveToUser(dir.path() / "HrSlat.Cfg");
  GiveToUser(dir.path());
  GiveToUser(state.path());
  fs::permissions(dir.path(), fs::perms(0555));
  EXPECT_EQ(AsUnprivilegedUser([&] {
              const std::string line = EndLine(environment, dir.path(), kNewThenHangUp);
              const std::vector<fs::path> kept = KeptThere(state.path() / "st");
              if (kept.size() == 1 &&
                  line == "hrslat: ended by SIGHUP; a changed card is kept in " + kept[0].string() +
                              " for the next start, which offers it (" + dir.Text() +
                              "/HrSlat.Rec: Permission denied)\n") {
                return 0;
              }
              std::cerr << "ended with: " << line;
              return 1;
            }),
            0);
  const std::vector<fs::path> kept = KeptThere(state.path() / "st");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].filename().string().find('/'), std::string::npos);
  EXPECT_TRUE(kept[0].filename().string().ends_with(".HrSlat.Rec"));
  EXPECT_EQ(fs::status(state.path() / "st" / "hourslate").permissions() & fs::perms::all,
            fs::perms::owner_all);
  EXPECT_FALSE(dir.Has("HrSlat.Rec"));

  // The next start offers it; loaded, and dropped at Quit, it goes.
  EXPECT_EQ(AsUnprivilegedUser([&] {
              host::TestHost host;
              host.ScriptPopup(27);      // the lock file the directory cannot hold
              host.ScriptPopup(kEnter);  // load the kept card
              host.ScriptPopup(kEnter);  // drop it at Quit
              host.Script(ScriptedReply("\x06"));
              testing_support::TestClock clock;
              shell::RunProgram(host, clock, environment, {dir.Text()});
              for (const auto& popup : host.popups) {
                if (popup.size() > 2 && popup[2] == " It was kept: the period ending 19-Jan-90.") {
                  return 0;
                }
              }
              return 1;
            }),
            0);
  EXPECT_TRUE(KeptThere(state.path() / "st").empty());
  fs::permissions(dir.path(), fs::perms(0755));
}

}  // namespace
