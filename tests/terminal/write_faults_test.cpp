// Faults of the system while the real program writes.
// - A file-size limit (ulimit -f) is a full disk to every writer: a write past
//   it is refused as "Disk full" and the program goes on, where SIGXFSZ would
//   kill it half-way (status 153, a temporary left, the terminal in curses
//   mode). The old file stays whole and no temporary is left.
// - Once the new file is renamed into place it is saved: when the directory's
//   flush then fails (strace fails its fsync, or the openat that opens the
//   directory for it), a command says that the file is saved and what failed,
//   with status 1. So it does when the new file cannot be given the old one's
//   owner (a user writing root's file, run with setpriv).

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/default_settings.h"
#include "terminal/fixed_date.h"
#include "terminal/run_command.h"
#include "terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::TmuxSession;

// Room for the lock files' process ids, not for a card or the settings.
const std::vector<std::string> kLimited = {"prlimit", "--fsize=64", "--"};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The directory's files but a punch's lock, which stays beside its card.
std::set<std::string> EntriesOf(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".hrslat-lock")) names.insert(name);
  }
  return names;
}

// A card of the two weeks to 19-Jan-90 with no times yet.
std::string EmptyCard() {
  std::vector<std::string> lines = {"Ann Smith", "Shop", "19-Jan-90", ""};
  for (int day = 6; day <= 19; ++day)
    lines.back() += (day < 10 ? "0" : "") + std::to_string(day) + "-Jan-90";
  for (int slot = 5; slot <= 136; ++slot) lines.push_back("");
  for (int day = 1; day <= 14; ++day) lines.push_back(" 0 ");
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct CommandCase {
  std::string what;
  std::vector<std::string> arguments;  // after the binary; file names in the directory
  std::string written;                 // the file it writes
  std::string saved;                   // what its line says is saved
};

const CommandCase kPunch{"Punch", {"--punch", "in", "week.SAV"}, "week.SAV", "the punch is saved"};
const CommandCase kExport{
    "Export", {"--export", "week.SAV", "week.csv"}, "week.csv", "the export is written"};

void PrintTo(const CommandCase& command, std::ostream* out) { *out << command.what; }

std::string NameOf(const testing::TestParamInfo<CommandCase>& info) { return info.param.what; }

// A command of the real program on a card of the two weeks to 19-Jan-90 and
// an old export, on 15-Jan-90 at 10:00, behind a program that sets its
// limits or traces it (strace or prlimit); its status, and what it wrote on
// standard output and error.
class CommandLineWrite : public testing::TestWithParam<CommandCase> {
 protected:
  void SetUp() override {
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    Write(dir / "week.SAV", EmptyCard());
    Write(dir / "week.csv", "the old export\r\n");
  }

  terminal_testing::CommandResult Run(std::vector<std::string> argv) const {
    std::vector<std::string> environment =
        terminal_testing::FixedDateEnvironment("1990-01-15 10:00:00");
    environment.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    // strace's -E sets the environment of the traced program only.
    const bool traced = argv[0] == "strace";
    if (!traced) argv.push_back("env");
    for (const std::string& variable : environment) {
      if (traced) argv.push_back("-E");
      argv.push_back(variable);
    }
    if (traced) argv.push_back("--");
    argv.push_back(HRSLAT_BINARY);
    for (const std::string& argument : GetParam().arguments)
      argv.push_back(argument.starts_with("--") || argument == "in" ? argument
                                                                    : (dir / argument).string());
    terminal_testing::CommandOptions options;
    options.captureErrors = true;
    return terminal_testing::RunCommand(argv, options);
  }

  TmuxSession session;  // for its directories
  const fs::path dir = session.dir();
  const fs::path runtime = dir.parent_path() / "command-runtime";
};

class FileSizeLimitOnTheCommandLine : public CommandLineWrite {};

TEST_P(FileSizeLimitOnTheCommandLine, IsADiskFullThatLeavesTheOldFile) {
  const std::set<std::string> before = EntriesOf(dir);
  const terminal_testing::CommandResult run = Run(kLimited);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot be written: Disk full"), std::string::npos) << run.output;
  EXPECT_EQ(Read(dir / "week.SAV"), EmptyCard());
  EXPECT_EQ(Read(dir / "week.csv"), "the old export\r\n");
  EXPECT_EQ(EntriesOf(dir), before);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FileSizeLimitOnTheCommandLine,
                         testing::Values(kPunch, kExport), NameOf);

class DirectoryFlushFailsOnTheCommandLine : public CommandLineWrite {
 protected:
  void SetUp() override {
    if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
    CommandLineWrite::SetUp();
  }

  // The file is new, and the line says it is saved and why a power cut may
  // undo it.
  void ExpectSavedBut(const terminal_testing::CommandResult& run, const std::string& reason) {
    const CommandCase& command = GetParam();
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string line = "hrslat: " + (dir / command.written).string() + ": " + command.saved +
                             "; its flush to disk failed (" + reason +
                             "): a power cut may still undo the save\n";
    EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
    if (command.what == "Punch") {
      EXPECT_NE(Read(dir / "week.SAV").find("\r\n10:00\r\n"), std::string::npos);
    } else {
      EXPECT_NE(Read(dir / "week.csv"), "the old export\r\n");
    }
    for (const std::string& name : EntriesOf(dir))
      EXPECT_EQ(name.find(".hrslat-"), std::string::npos) << name << " was left";
  }
};

TEST_P(DirectoryFlushFailsOnTheCommandLine, ItsFsyncFailing) {
  // The writers' only fsync is the directory's: the file itself is flushed
  // with fdatasync.
  ExpectSavedBut(Run({"strace", "-o", "/dev/null", "-e", "trace=fsync,fdatasync", "-e",
                      "inject=fsync:error=EIO"}),
                 "Device I/O error");
}

TEST_P(DirectoryFlushFailsOnTheCommandLine, ItsOpeningFailing) {
  // Which openat opens the directory after the rename, from a recording of a
  // run that went well; the files are then put back as they were.
  const fs::path recording = dir.parent_path() / "openat.strace";
  ASSERT_EQ(Run({"strace", "-o", recording.string(), "-e", "trace=openat,rename"}).status, 0);
  std::ifstream in(recording);
  int openats = 0;
  int directoryOpen = 0;
  bool renamed = false;
  for (std::string line; directoryOpen == 0 && std::getline(in, line);) {
    if (line.starts_with("rename(")) renamed = true;
    if (!line.starts_with("openat(")) continue;
    ++openats;
    if (renamed && line.find("O_DIRECTORY") != std::string::npos) directoryOpen = openats;
  }
  ASSERT_GT(directoryOpen, 0) << "no directory opened after the rename in " << recording;
  CommandLineWrite::SetUp();
  ExpectSavedBut(Run({"strace", "-o", "/dev/null", "-e", "trace=openat", "-e",
                      "inject=openat:error=EMFILE:when=" + std::to_string(directoryOpen)}),
                 "Too many files");
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, DirectoryFlushFailsOnTheCommandLine,
                         testing::Values(kPunch, kExport), NameOf);

// Save, F2 and the card kept at a hang-up, in one run of the program.
TEST(FileSizeLimitInTheProgram, EachWriteIsADiskFullAndTheProgramGoesOn) {
  TmuxSession session;
  const fs::path dir = session.dir();
  const std::string settings = testing_support::DefaultSettingsBytes();
  Write(dir / "HrSlat.Cfg", settings);
  std::vector<std::string> argv = kLimited;
  argv.push_back(HRSLAT_BINARY);
  argv.push_back(dir.string());
  const int w = session.Start(argv);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"n"}, w);
  ASSERT_TRUE(session.WaitFor("Choose the Friday", w)) << session.Screen(w);
  session.Keys({"1"}, w);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"i"}, w);
  ASSERT_TRUE(session.WaitFor("Totals", w)) << session.Screen(w);
  session.Type("21:45", w);
  ASSERT_TRUE(session.WaitFor("21:45", w)) << session.Screen(w);
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitFor("not calculated yet", w)) << session.Screen(w);
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitUntilGone("not calculated yet", w)) << session.Screen(w);

  session.Keys({"s"}, w);
  ASSERT_TRUE(session.WaitFor("not calculated yet", w)) << session.Screen(w);
  session.Keys({"Enter"}, w);
  ASSERT_TRUE(session.WaitFor("Card file name", w)) << session.Screen(w);
  session.Type("A.SAV", w);
  session.Keys({"Enter"}, w);
  ASSERT_TRUE(session.WaitFor("The card was not saved to", w)) << session.Screen(w);
  EXPECT_TRUE(session.WaitFor("Disk full", w)) << session.Screen(w);
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitUntilGone("The card was not saved to", w)) << session.Screen(w);

  session.Keys({"c"}, w);
  ASSERT_TRUE(session.WaitFor("Default times for a new card", w)) << session.Screen(w);
  session.Keys({"F2"}, w);
  ASSERT_TRUE(session.WaitFor("Old.Cfg could not be written: Disk full", w)) << session.Screen(w);
  session.Keys({"Enter"}, w);
  ASSERT_TRUE(session.WaitFor("The settings were not saved to", w)) << session.Screen(w);
  EXPECT_TRUE(session.WaitFor("Disk full", w)) << session.Screen(w);
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitUntilGone("The settings were not saved to", w)) << session.Screen(w);

  // The changed card cannot be kept either; the hang-up still ends the
  // program in order.
  ASSERT_EQ(::kill(session.ProgramPid(w), SIGHUP), 0);
  EXPECT_EQ(session.WaitForExit(w), 128 + SIGHUP) << session.Transcript(w);
  EXPECT_EQ(Read(dir / "HrSlat.Cfg"), settings);
  for (const std::string& name : EntriesOf(dir))
    EXPECT_EQ(name.find(".hrslat-"), std::string::npos) << name << " was left";
  EXPECT_FALSE(fs::exists(dir / "A.SAV"));
}

class OwnerOnTheCommandLine : public CommandLineWrite {};

TEST_P(OwnerOnTheCommandLine, ThatAUserCannotGiveIsToldWithTheFileSaved) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr || nobody->pw_uid == 0)
    GTEST_SKIP() << "needs root, which can become the user nobody";
  const group* theirs = ::getgrgid(nobody->pw_gid);
  ASSERT_NE(theirs, nullptr);
  // The user may reach the directory and write in it, and write root's files.
  fs::permissions(dir.parent_path(), fs::perms(0711));
  for (const fs::path& owned : {dir, runtime})
    ASSERT_EQ(::chown(owned.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  for (const char* name : {"week.SAV", "week.csv"}) fs::permissions(dir / name, fs::perms(0666));

  const terminal_testing::CommandResult run =
      Run({"setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
           "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups"});
  const CommandCase& command = GetParam();
  EXPECT_EQ(run.status, 1) << run.output;
  const std::string line = "hrslat: " + (dir / command.written).string() + ": " + command.saved +
                           "; its owner and group could not be kept: they were root:root, now " +
                           nobody->pw_name + ":" + theirs->gr_name + "\n";
  EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
  struct stat written {};
  ASSERT_EQ(::stat((dir / command.written).c_str(), &written), 0);
  EXPECT_EQ(written.st_uid, nobody->pw_uid);
  EXPECT_EQ(written.st_mode & 07777, 0666u);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, OwnerOnTheCommandLine, testing::Values(kPunch, kExport),
                         NameOf);

}  // namespace
