// A file-size limit (ulimit -f) is a full disk to every writer of the real
// program: a write past it is refused as "Disk full" and the program goes on,
// where SIGXFSZ would kill it half-way (status 153, a temporary left, the
// terminal in curses mode). The old file stays whole and no temporary is left.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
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

std::set<std::string> EntriesOf(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    names.insert(entry.path().filename().string());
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
};

class FileSizeLimitOnTheCommandLine : public testing::TestWithParam<CommandCase> {};

TEST_P(FileSizeLimitOnTheCommandLine, IsADiskFullThatLeavesTheOldFile) {
  TmuxSession session;  // for its directories
  const fs::path dir = session.dir();
  const fs::path runtime = dir / "runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  Write(dir / "week.SAV", EmptyCard());
  Write(dir / "week.csv", "the old export\r\n");
  const std::set<std::string> before = EntriesOf(dir);

  std::vector<std::string> argv = kLimited;
  argv.push_back("env");
  for (const std::string& variable : terminal_testing::FixedDateEnvironment("1990-01-15 10:00:00"))
    argv.push_back(variable);
  argv.push_back("XDG_RUNTIME_DIR=" + runtime.string());
  argv.push_back(HRSLAT_BINARY);
  for (const std::string& argument : GetParam().arguments)
    argv.push_back(argument.starts_with("--") || argument == "in" ? argument
                                                                  : (dir / argument).string());
  terminal_testing::CommandOptions options;
  options.captureErrors = true;
  const terminal_testing::CommandResult run = terminal_testing::RunCommand(argv, options);

  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot be written: Disk full"), std::string::npos) << run.output;
  EXPECT_EQ(Read(dir / "week.SAV"), EmptyCard());
  EXPECT_EQ(Read(dir / "week.csv"), "the old export\r\n");
  EXPECT_EQ(EntriesOf(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWriter, FileSizeLimitOnTheCommandLine,
    testing::Values(CommandCase{"Punch", {"--punch", "in", "week.SAV"}},
                    CommandCase{"Export", {"--export", "week.SAV", "week.csv"}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.what; });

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

}  // namespace
