// hrslat --punch and --report run as a user runs them, in a fresh directory,
// on a fixed clock.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cardfile/card_layout.h"
#include "config/settings.h"
#include "host/lock_file.h"
#include "host/running_copies.h"
#include "shell/command_line.h"
#include "shell/start_up.h"
#include "support/dos_cards.h"
#include "support/names_of_no_file.h"
#include "support/refusal_line.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"
#include "timeclock/sample_period.h"

namespace {

namespace fs = std::filesystem;
using namespace timecard;

// Padded with blanks to 23 characters (9 + 14), and the department to 21 (8 + 13). The name read
// back from a saved card keeps its padding, so the comparison with kName needs it too.
const std::string kName = "Ann Smith" + std::string(14, ' ');
const std::string kDepartment = "Accounts" + std::string(13, ' ');

// The line of `text` that holds `part`; "" when none does.
std::string LineWith(const std::string& text, const std::string& part) {
  const std::size_t at = text.find(part);
  if (at == std::string::npos) return "";
  const std::size_t start = text.rfind('\n', at);
  const std::size_t begin = start == std::string::npos ? 0 : start + 1;
  return text.substr(begin, text.find('\n', at) - begin);
}

class TimeClockOptions : public testing::Test {
 protected:
  TimeClockOptions() : previous_(fs::current_path()) {
    fs::current_path(dir.path());
    // The locks of running copies live here, apart from any real copy's.
    environment.runtimeDir = runtimeDir.Text();
  }
  ~TimeClockOptions() override { fs::current_path(previous_); }

  std::optional<int> Run(const std::vector<std::string>& arguments) {
    return Run(arguments, clock);
  }
  std::optional<int> Run(const std::vector<std::string>& arguments, host::Clock& on) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::optional<int> status = shell::RunCommandLineOption(arguments, on, environment);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    TakeNote();
    return status;
  }
  // Said before anything else when no settings are found; kept apart here,
  // in `noSettingsNote`.
  void TakeNote() {
    const std::string note = "hrslat: no settings named (--settings DIR or $HRSLAT_DIR) ";
    noSettingsSaid = err.rfind(note, 0) == 0;
    noSettingsNote.clear();
    if (noSettingsSaid) {
      noSettingsNote = err.substr(0, err.find('\n') + 1);
      err.erase(0, noSettingsNote.size());
    }
  }
  // Standard output /dev/full, which takes nothing; what was said on
  // standard error in `err`.
  std::optional<int> RunToFullOutput(const std::vector<std::string>& arguments) {
    const int full = ::open("/dev/full", O_WRONLY);
    EXPECT_GE(full, 0);
    const int standardOutput = ::dup(STDOUT_FILENO);
    ::dup2(full, STDOUT_FILENO);
    testing::internal::CaptureStderr();
    std::optional<int> status = shell::RunCommandLineOption(arguments, clock, environment);
    err = testing::internal::GetCapturedStderr();
    TakeNote();
    ::dup2(standardOutput, STDOUT_FILENO);
    for (int fd : {standardOutput, full}) ::close(fd);
    return status;
  }
  void Save(const std::string& name, const Sheet& card) const {
    dir.Write(name, cardfile::EncodeCard(kName, kDepartment, card));
  }
  void ExpectOneLineOfRefusal(const std::string& part) const {
    testing_support::ExpectOneLineOfRefusal(out, err, part);
  }

  testing_support::TempDir dir;
  testing_support::TempDir runtimeDir;
  testing_support::TestClock clock;
  host::Environment environment;
  std::string out;
  std::string err;
  bool noSettingsSaid = false;
  std::string noSettingsNote;

 private:
  fs::path previous_;
};

// The period of Friday 18 December 2026: Sunday the 6th to Saturday the 19th.
constexpr core::CalendarDate kFriday{2026, 12, 18};

// --punch has the grammar of every action: its settings named before it or
// after, as "--settings DIR" or "--settings=DIR", and "--" before operands
// that begin with "--".
TEST_F(TimeClockOptions, APunchTakesTheGrammarOfEveryAction) {
  testing_support::TempDir settingsDir;
  config::WriteDefaultSettings(settingsDir.path());
  const std::string settings = settingsDir.Text();
  clock.today = {2026, 12, 14};
  clock.time = {8, 3};
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--settings", settings, "--punch", "in", "A.SAV"},
        {"--punch", "in", "A.SAV", "--settings=" + settings},
        {"in", "--settings", settings, "A.SAV", "--punch"},
        {"--settings", settings, "--punch", "--", "in", "A.SAV"}}) {
    SCOPED_TRACE(arguments[0]);
    Save("A.SAV", timeclock_test::NewCardOf(kFriday));
    ASSERT_EQ(Run(arguments), 0) << err;
    EXPECT_FALSE(noSettingsSaid);
    EXPECT_EQ(out, "In 08:03 on Mo 14-Dec-26 (was 08:00); day 07:57, card 79:57\n");
  }
  Save("--A.SAV", timeclock_test::NewCardOf(kFriday));
  ASSERT_EQ(Run({"--punch", "--settings", settings, "--", "in", "--A.SAV"}), 0) << err;
  EXPECT_EQ(cardfile::DecodeCard(dir.Read("--A.SAV"))->sheet.slots[TimeIn(9)], "08:03");
}

TEST_F(TimeClockOptions, APunchStampsCalculatesSavesAndSaysWhat) {
  Save("A.SAV", timeclock_test::NewCardOf(kFriday));
  clock.today = {2026, 12, 14};
  clock.time = {8, 3};
  ASSERT_EQ(Run({"--punch", "in", "A.SAV"}), 0) << err;
  EXPECT_EQ(out, "In 08:03 on Mo 14-Dec-26 (was 08:00); day 07:57, card 79:57\n");
  EXPECT_EQ(err, "");
  EXPECT_EQ(noSettingsNote,
            "hrslat: no settings named (--settings DIR or $HRSLAT_DIR) and none beside the card: "
            "no overtime rule applies\n");
  const std::optional<cardfile::Card> saved = cardfile::DecodeCard(dir.Read("A.SAV"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->employeeName, kName);
  EXPECT_EQ(saved->sheet.slots[TimeIn(9)], "08:03");
  EXPECT_EQ(saved->sheet.slots[Regular(9)], "07:57");
  EXPECT_EQ(saved->sheet.slots[kRegularTotal], " 79:57");
  // As F9 leaves it: a second figuring changes nothing.
  EXPECT_EQ(FigureCard(saved->sheet, {}).card.slots, saved->sheet.slots);
  // Beside it only the punch lock, which stays for the next punch; no
  // temporary, and none of the program's locks.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".A.SAV.hrslat-lock", "A.SAV"}));
}

// The name is the file's exact name on Linux: no DOS separators, no other
// spelling of it.
TEST_F(TimeClockOptions, APunchWritesTheFileItReadNamedExactly) {
  // The first name would be split into a directory and a file if the backslash were taken as a
  // separator; the second differs from the file written beside it only in its capital letter.
  for (const std::string name : {"week\\51.SAV", "Week51.SAV"}) {
    SCOPED_TRACE(name);
    Save(name, timeclock_test::NewCardOf(kFriday));
    dir.Write("week51.SAV", "another spelling, another file\r\n");
    // Only the date is set, so the 08:03 expected below is the time TestClock starts with.
    clock.today = {2026, 12, 14};
    ASSERT_EQ(Run({"--punch", "in", name}), 0) << err;
    const std::optional<cardfile::Card> saved = cardfile::DecodeCard(dir.Read(name));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sheet.slots[TimeIn(9)], "08:03");
    EXPECT_EQ(dir.Read("week51.SAV"), "another spelling, another file\r\n");
    // A backslash read as a separator would have left a directory "week" behind.
    EXPECT_FALSE(dir.Has("week"));
  }
}

// The overtime rule and the default leaving time come from the settings.
TEST_F(TimeClockOptions, TheSettingsDirectoryGivesTheRulesAndTheDefaultLeavingTime) {
  testing_support::TempDir settingsDir;
  config::WriteDefaultSettings(settingsDir.path());
  config::Settings settings = config::ReadStoredSettings(settingsDir.Text() + "/");
  settings.flags |= config::kDailyOvertime;
  settingsDir.Write(config::kSettingsFileName, config::EncodeSettings(settings));

  Sheet card = timeclock_test::NewCardOf(kFriday);
  card.slots[TimeIn(9)] = "22:00";  // Monday the 14th: a night shift, Out still planned
  card.slots[TimeIn(10)] = "";
  Save("A.SAV", card);
  clock.today = {2026, 12, 15};
  clock.time = {7, 30};
  for (const bool fromEnvironment : {false, true}) {
    Save("A.SAV", card);
    std::vector<std::string> arguments = {"--punch", "out", "A.SAV"};
    if (fromEnvironment) {
      environment.settingsDir = settingsDir.Text();
    } else {
      arguments.insert(arguments.end(), {"--settings", settingsDir.Text()});
    }
    ASSERT_EQ(Run(arguments), 0) << err;
    EXPECT_FALSE(noSettingsSaid);
    EXPECT_EQ(err, "");
    // 22:00 to 7:30, the planned lunch at noon outside the shift: 9:30, of
    // which 1:30 overtime; Tuesday, without its In, counts nothing.
    EXPECT_EQ(out, "Out 07:30 on Mo 14-Dec-26 (was 17:00); day 09:30, card 73:30\n");
    const std::optional<cardfile::Card> saved = cardfile::DecodeCard(dir.Read("A.SAV"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sheet.slots[Overtime(9)], "01:30");
  }
}

// Without --settings and $HRSLAT_DIR the settings file in the card's own
// directory gives the rules and the default leaving time; standard error
// says so, and the punch's line stays on standard output.
TEST_F(TimeClockOptions, TheSettingsBesideTheCardServeWhenNoneAreNamed) {
  fs::create_directory("timecard");
  config::WriteDefaultSettings("timecard/");
  config::Settings settings = config::ReadStoredSettings("timecard/");
  settings.flags |= config::kDailyOvertime;
  dir.Write("timecard/HrSlat.Cfg", config::EncodeSettings(settings));
  Sheet card = timeclock_test::NewCardOf(kFriday);
  card.slots[TimeIn(9)] = "22:00";  // Monday the 14th: a night shift, Out still planned
  card.slots[TimeIn(10)] = "";
  Save("timecard/A.SAV", card);
  clock.today = {2026, 12, 15};
  clock.time = {7, 30};
  ASSERT_EQ(Run({"--punch", "out", "timecard/A.SAV"}), 0) << err;
  EXPECT_FALSE(noSettingsSaid);
  EXPECT_EQ(err, "hrslat: the settings beside the card: timecard/HrSlat.Cfg\n");
  EXPECT_EQ(out, "Out 07:30 on Mo 14-Dec-26 (was 17:00); day 09:30, card 73:30\n");
  const std::optional<cardfile::Card> saved = cardfile::DecodeCard(dir.Read("timecard/A.SAV"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->sheet.slots[Overtime(9)], "01:30");

  // The report of the directory, or of cards in it, takes them too; cards
  // in several directories take none.
  Save("B.SAV", timeclock_test::CalculatedCardOf({2027, 1, 1}));
  for (const std::vector<std::string>& names :
       {std::vector<std::string>{"timecard"}, {"timecard/A.SAV", "./timecard/A.SAV"}}) {
    std::vector<std::string> arguments = {"--report", "--format", "csv"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    Run(arguments);
    EXPECT_EQ(err, "hrslat: the settings beside the card: timecard/HrSlat.Cfg\n");
    EXPECT_NE(out.find(",timecard/A.SAV,72:00,01:30,"), std::string::npos) << out;
  }
  Run({"--report", "--format", "csv", "timecard/A.SAV", "B.SAV"});
  EXPECT_EQ(noSettingsNote,
            "hrslat: no settings named (--settings DIR or $HRSLAT_DIR) and the cards lie in "
            "several directories: no overtime rule applies\n");
}

// A card named through a symbolic link lies beside the settings of the
// directory it reaches, where its punch lock and a running copy's lock are
// looked for too: "~/W51.SAV -> ~/timecard/W51.SAV" punches with the rules of
// ~/timecard.
TEST_F(TimeClockOptions, ACardNamedThroughALinkTakesTheSettingsBesideTheCardItReaches) {
  fs::create_directory("timecard");
  config::WriteDefaultSettings("timecard/");
  config::Settings settings = config::ReadStoredSettings("timecard/");
  settings.flags |= config::kDailyOvertime;
  dir.Write("timecard/HrSlat.Cfg", config::EncodeSettings(settings));
  Sheet card = timeclock_test::NewCardOf(kFriday);
  card.slots[TimeIn(9)] = "22:00";  // Monday the 14th: a night shift, Out still planned
  card.slots[TimeIn(10)] = "";
  Save("timecard/A.SAV", card);
  fs::create_symlink("timecard/A.SAV", "A.SAV");
  clock.today = {2026, 12, 15};
  clock.time = {7, 30};
  ASSERT_EQ(Run({"--punch", "out", "A.SAV"}), 0) << err;
  EXPECT_FALSE(noSettingsSaid) << err;
  EXPECT_EQ(out, "Out 07:30 on Mo 14-Dec-26 (was 17:00); day 09:30, card 73:30\n");
  const std::optional<cardfile::Card> saved = cardfile::DecodeCard(dir.Read("timecard/A.SAV"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->sheet.slots[Overtime(9)], "01:30");
}

// A punch on a day whose regular hours are typed by hand changes none of its
// figures, and says so.
TEST_F(TimeClockOptions, APunchOnADayTypedByHandSaysItsFiguresStayAsTyped) {
  Sheet card = timeclock_test::NewCardOf(kFriday);
  card.slots[Regular(9)] = "06:00";
  card.manualRegular[9] = true;
  Save("A.SAV", card);
  clock.today = {2026, 12, 14};
  clock.time = {8, 3};
  ASSERT_EQ(Run({"--punch", "in", "A.SAV"}), 0) << err;
  EXPECT_EQ(out,
            "In 08:03 on Mo 14-Dec-26 (was 08:00); day 06:00 as typed by hand (its figures stay "
            "as typed), card 78:00\n");
}

// A day above 24 hours, which F9 refuses, is refused by the punch too, in
// F9's words, with the time it would have punched.
TEST_F(TimeClockOptions, APunchOnACardWithADayAboveADayIsRefused) {
  Sheet card = timeclock_test::NewCardOf(kFriday);
  card.slots[Sick(11)] = "16:01";  // Wednesday the 16th: 8:00 worked besides
  Save("A.SAV", card);
  const std::string before = dir.Read("A.SAV");
  clock.today = {2026, 12, 14};
  clock.time = {8, 3};
  EXPECT_EQ(Run({"--punch", "in", "A.SAV"}), 1);
  ExpectOneLineOfRefusal(
      "A.SAV: the card is not calculated: Wednesday 16-Dec-26 comes to more than 24 hours; "
      "nothing punched (In 08:03 into Monday 14-Dec-26)");
  EXPECT_EQ(dir.Read("A.SAV"), before);
}

// A punch whose line standard output does not take is saved all the same,
// and standard error says so; the status is 1.
TEST_F(TimeClockOptions, APunchWhoseLineCannotBeWrittenIsSavedAndSaysSo) {
  Save("A.SAV", timeclock_test::NewCardOf(kFriday));
  clock.today = {2026, 12, 14};
  clock.time = {8, 3};
  EXPECT_EQ(RunToFullOutput({"--punch", "in", "A.SAV"}), 1);
  EXPECT_EQ(err,
            "hrslat: A.SAV: the punch is saved; its line could not be written (standard output: "
            "Disk full)\n");
  const std::optional<cardfile::Card> saved = cardfile::DecodeCard(dir.Read("A.SAV"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->sheet.slots[TimeIn(9)], "08:03");
}

TEST_F(TimeClockOptions, EachRefusalIsOneLineStatusOneAndTheFileUntouched) {
  Save("A.SAV", timeclock_test::NewCardOf(kFriday));
  dir.Write("junk.SAV", "not a card\r\n");
  const std::string card = dir.Read("A.SAV");
  testing_support::TempDir settingsDir;
  config::WriteDefaultSettings(settingsDir.path());
  // The locks a running copy holds: for the user, on the directory that holds
  // the card, on the directory of the settings.
  const fs::path userLock = host::MailboxLockFile(runtimeDir.path(), shell::kInstanceMailboxName);
  const fs::path cardDirectoryLock = dir.path() / "HrSlat.Lck";
  const fs::path directoryLock = host::DirectoryLockFile(settingsDir.path());
  const std::string pid = " (pid " + std::to_string(::getpid()) + ")";
  const std::string typeIt =
      " and may hold the card; nothing punched: type In 08:00 into Monday 14-Dec-26 in the "
      "running copy";
  struct {
    const char* what;
    std::vector<std::string> arguments;
    host::Moment now;
    std::optional<fs::path> held;  // by a running copy
    std::string says;
    std::optional<std::string> hrslatDir = std::nullopt;  // $HRSLAT_DIR
  } cases[] = {
      {"outside the period",
       {"--punch", "in", "A.SAV"},
       {{2026, 12, 20}, {8, 0}},
       {},
       "A.SAV: today (20-Dec-26) is outside the card's period, 06-Dec-26 to 19-Dec-26"},
      {"no such file",
       {"--punch", "in", "B.SAV"},
       {{2026, 12, 14}, {8, 0}},
       {},
       "B.SAV: cannot be read"},
      {"no card",
       {"--punch", "in", "junk.SAV"},
       {{2026, 12, 14}, {8, 0}},
       {},
       "junk.SAV: not a valid card file"},
      {"a copy runs for the user",
       {"--punch", "in", "A.SAV"},
       {{2026, 12, 14}, {8, 0}},
       userLock,
       "HourSlate runs for this user" + pid + typeIt},
      {"a copy runs on the card's directory",
       {"--punch", "in", "A.SAV"},
       {{2026, 12, 14}, {8, 0}},
       cardDirectoryLock,
       "HourSlate runs on the directory " + fs::canonical(dir.path()).string() + pid + typeIt},
      {"a copy runs on the settings",
       {"--punch", "in", "A.SAV", "--settings", settingsDir.Text()},
       {{2026, 12, 14}, {8, 0}},
       directoryLock,
       "HourSlate runs on the directory " + settingsDir.Text() + pid + typeIt},
      // The night shift's Out names its arrival day.
      {"a copy runs on $HRSLAT_DIR",
       {"--punch", "out", "A.SAV"},
       {{2026, 12, 15}, {6, 5}},
       directoryLock,
       "HourSlate runs on the directory " + settingsDir.Text() + pid +
           " and may hold the card; nothing punched: type Out 06:05 into Monday 14-Dec-26 in the "
           "running copy",
       settingsDir.Text()},
      {"lunch in first",
       {"--punch", "lunch-in", "A.SAV"},
       {{2026, 12, 14}, {11, 58}},
       {},
       "A.SAV: lunch-in at 11:58 comes before the lunch-out 12:00 on Mo 14-Dec-26"},
      {"settings that cannot be read",
       {"--punch", "in", "A.SAV", "--settings", "no/such/dir"},
       {{2026, 12, 14}, {8, 0}},
       {},
       "no/such/dir/HrSlat.Cfg: the settings cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clock.today = c.now.date;
    clock.time = c.now.time;
    host::LockFile running;
    if (c.held) {
      ASSERT_EQ(running.Take(*c.held), host::LockFile::Outcome::kTaken);
    }
    environment.settingsDir = c.hrslatDir.value_or("");
    EXPECT_EQ(Run(c.arguments), 1);
    ExpectOneLineOfRefusal(c.says);
    EXPECT_EQ(dir.Read("A.SAV"), card);
  }
  EXPECT_FALSE(dir.Has(".B.SAV.hrslat-lock")) << "no lock file beside a name of no file";
}

// Another punch of the card holds its lock for a moment: this one waits for
// it, two seconds at most.
TEST_F(TimeClockOptions, APunchWaitsForAnotherPunchOfTheCardTwoSecondsAtMost) {
  Save("A.SAV", timeclock_test::NewCardOf(kFriday));
  const std::string card = dir.Read("A.SAV");
  clock.today = {2026, 12, 14};
  const fs::path punchLock = fs::canonical(dir.path()) / ".A.SAV.hrslat-lock";
  host::LockFile otherPunch;
  ASSERT_EQ(otherPunch.Take(punchLock), host::LockFile::Outcome::kTaken);
  EXPECT_EQ(Run({"--punch", "in", "A.SAV"}), 1);
  ExpectOneLineOfRefusal("hrslat: A.SAV: another punch (pid " + std::to_string(::getpid()) +
                         ") has held its lock " + punchLock.string() +
                         " for 2 seconds; nothing punched\n");
  EXPECT_EQ(clock.paused, std::chrono::milliseconds(2000));
  EXPECT_EQ(dir.Read("A.SAV"), card);
  otherPunch.Release();
  EXPECT_EQ(Run({"--punch", "in", "A.SAV"}), 0) << err;
}

// A clock read while the punch runs, between reading the card and saving it:
// there a copy of the program starts, taking the locks it holds for its run.
class CopyStartingMidPunch : public testing_support::TestClock {
 public:
  host::Moment Now() override {
    for (const fs::path& file : locks) {
      host::LockFile lock;
      outcomes.push_back(lock.Take(file));
    }
    return TestClock::Now();
  }

  std::vector<fs::path> locks;
  std::vector<host::LockFile::Outcome> outcomes;
};

TEST_F(TimeClockOptions, ACopyStartedWhileAPunchRunsIsNotRefused) {
  Save("A.SAV", timeclock_test::NewCardOf(kFriday));
  testing_support::TempDir settingsDir;
  config::WriteDefaultSettings(settingsDir.path());
  CopyStartingMidPunch startingCopy;
  startingCopy.today = {2026, 12, 14};
  startingCopy.locks = {host::MailboxLockFile(runtimeDir.path(), shell::kInstanceMailboxName),
                        dir.path() / "HrSlat.Lck", host::DirectoryLockFile(settingsDir.path())};
  ASSERT_EQ(Run({"--punch", "in", "A.SAV", "--settings", settingsDir.Text()}, startingCopy), 0)
      << err;
  EXPECT_EQ(startingCopy.outcomes,
            std::vector<host::LockFile::Outcome>(3, host::LockFile::Outcome::kTaken));
}

// Each action that reads a card says what a name that is no file is, in the
// words of Load, and never waits on a FIFO.
TEST_F(TimeClockOptions, ANameThatIsNoFileIsSaidForWhatItIs) {
  clock.today = {2026, 12, 14};
  for (const testing_support::NameOfNoFile& c : testing_support::MakeNamesOfNoFile(dir.path())) {
    SCOPED_TRACE(c.name);
    const std::string says = c.name + ": That is not a card file: it is " + c.kind;
    EXPECT_EQ(Run({"--punch", "in", c.name}), 1);
    EXPECT_EQ(err, "hrslat: " + says + "\n");
    EXPECT_EQ(Run({"--export", c.name, "-", "--format", "csv"}), 1);
    EXPECT_EQ(err, "hrslat: " + says + "\n");
    if (c.kind == "a directory") continue;  // the report reads a directory's cards
    EXPECT_EQ(Run({"--report", c.name}), 1);
    EXPECT_EQ(err, "hrslat: " + says + "; skipped\n");
  }
}

// Status 2 is for arguments that make no sense, 1 for a sensible punch that is refused. The cases
// lack an action, a file or the value of --settings, or give an unknown action, a second file or
// an option that belongs to --report.
TEST_F(TimeClockOptions, AMisusedPunchIsStatusTwo) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--punch"},
                                                    {"--punch", "in"},
                                                    {"--punch", "lunch", "A.SAV"},
                                                    {"--punch", "in", "A.SAV", "B.SAV"},
                                                    {"--punch", "in", "A.SAV", "--settings"},
                                                    {"--punch", "in", "A.SAV", "--year", "2026"}}) {
    EXPECT_EQ(Run(arguments), 2) << arguments.size();
    ExpectOneLineOfRefusal("wrong arguments for --punch");
  }
}

// A DOS version's card keeps its midnight starts through a punch on another
// day: its figures are counted from midnight and the next save spells them.
TEST_F(TimeClockOptions, APunchOnADosCardKeepsItsMidnightStarts) {
  dir.Write("DOS.SAV", testing_support::DosMidnightCard());
  clock.today = {1992, 12, 19};
  clock.time = {8, 0};
  ASSERT_EQ(Run({"--punch", "in", "DOS.SAV"}), 0) << err;
  const std::optional<cardfile::Card> saved = cardfile::DecodeCard(dir.Read("DOS.SAV"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->sheet.slots[TimeIn(14)], "08:00");
  EXPECT_EQ(saved->sheet.slots[TimeIn(2)], "0:00");
  EXPECT_EQ(saved->sheet.slots[Regular(2)], "08:30");
  EXPECT_EQ(saved->sheet.slots[LunchOut(4)], "0:00");
  EXPECT_EQ(saved->sheet.slots[Regular(4)], "08:00");
  EXPECT_EQ(saved->sheet.slots[TimeIn(5)], "00:00");
  EXPECT_EQ(saved->sheet.slots[Regular(5)], "00:00");
  EXPECT_NE(dir.Read("DOS.SAV").find("\r\n0:00\r\n00:00\r\n00:00\r\n08:30\r\n"), std::string::npos);
}

// --- the report

class Report : public TimeClockOptions {
 protected:
  // The base class has already moved into the empty directory, so these paths are relative to it.
  // The file names deliberately disagree with the dates: by period the order is b, then a and d,
  // then c.
  Report() {
    // Three periods, named out of their order; one period twice; one period
    // whose Friday is in 2027 while it begins in 2026; one damaged file.
    fs::create_directory("cards");
    Save("cards/c.SAV", timeclock_test::CalculatedCardOf({2027, 1, 1}));
    // The extension in small letters shows that a directory's cards are found in either spelling.
    Save("cards/a.sav", timeclock_test::CalculatedCardOf({2026, 12, 18}));
    Sheet typedOnly = timeclock_test::NewCardOf({2026, 12, 4});
    typedOnly.slots[Vacation(2)] = "8:00";
    Save("cards/b.SAV", typedOnly);  // never calculated: its stored figures differ
    Save("cards/d.SAV", timeclock_test::CalculatedCardOf({2026, 12, 18}));
    dir.Write("cards/e.SAV", "half a card\r\n");
    dir.Write("cards/notes.txt", "not looked at\r\n");
  }

  // Drops the status, which is 1 whenever the damaged file is among those read. If the output is
  // not JSON, parse throws and the test fails.
  nlohmann::json Json(const std::vector<std::string>& arguments) {
    Run(arguments);
    return nlohmann::json::parse(out);
  }
};

TEST_F(Report, ListsThePeriodsInOrderWithEachYearsSumsAndMarks) {
  const nlohmann::json report = Json({"--report", "--format", "json", "cards"});
  EXPECT_EQ(report["format"], "hrslat-report");
  std::vector<std::string> files;
  for (const auto& card : report["cards"]) files.push_back(card["file"]);
  EXPECT_EQ(files,
            (std::vector<std::string>{"cards/b.SAV", "cards/a.sav", "cards/d.SAV", "cards/c.SAV"}));
  const auto& cards = report["cards"];
  EXPECT_EQ(cards[0]["first"], "2026-11-22");
  EXPECT_EQ(cards[0]["last"], "2026-12-05");
  EXPECT_EQ(cards[0]["friday"], "2026-12-04");
  EXPECT_EQ(cards[0]["employee"], "Ann Smith");
  EXPECT_EQ(cards[0]["vacation"], "08:00");
  // The planned 80:00 and the 8:00 of vacation typed in, counted afresh and not taken from the
  // card's stored figures.
  EXPECT_EQ(cards[0]["totalMinutes"], 88 * 60);
  EXPECT_EQ(cards[0]["differs"], true);
  EXPECT_EQ(cards[0]["duplicate"], false);
  EXPECT_EQ(cards[1]["duplicate"], true);
  EXPECT_EQ(cards[2]["duplicate"], true);
  EXPECT_EQ(cards[1]["differs"], false);
  // A period belongs to the year of its Friday.
  EXPECT_EQ(cards[3]["first"], "2026-12-20");
  EXPECT_EQ(cards[3]["year"], 2027);
  ASSERT_EQ(report["years"].size(), 2u);
  EXPECT_EQ(report["years"][0]["year"], 2026);
  // Both cards of the doubled period are counted: 88:00 + 80:00 + 80:00 gives the 248:00 below.
  // The mark points out the duplicate but does not remove it from the sums.
  EXPECT_EQ(report["years"][0]["cards"], 3);
  EXPECT_EQ(report["years"][0]["total"], "248:00");
  EXPECT_EQ(report["years"][1]["regular"], "80:00");
  EXPECT_EQ(report["all"]["cards"], 4);
  // The 248:00 of 2026 and the 80:00 of 2027.
  EXPECT_EQ(report["all"]["totalMinutes"], 328 * 60);
  // The damaged file is named and skipped, and the status says so.
  EXPECT_EQ(err, "hrslat: cards/e.SAV: not a card file; skipped\n");
}

TEST_F(Report, TheStatusIsOneOnlyWhenAFileWasSkipped) {
  EXPECT_EQ(Run({"--report", "cards"}), 1);
  EXPECT_EQ(Run({"--report", "cards/a.sav", "cards/c.SAV"}), 0);
  EXPECT_EQ(err, "");
  // The missing file costs the status and one line, but the good card beside it is still reported.
  EXPECT_EQ(Run({"--report", "cards/a.sav", "cards/none.SAV"}), 1);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("cards/none.SAV: cannot be read"), std::string::npos) << err;
  EXPECT_NE(out.find("cards/a.sav"), std::string::npos) << out;
}

TEST_F(Report, TheYearKeepsThePeriodsOfItsFridays) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--report", "--year", "2027", "--format", "json", "cards"},
        {"cards", "--format=JSON", "--year=2027", "--report"}}) {
    const nlohmann::json report = Json(arguments);
    ASSERT_EQ(report["cards"].size(), 1u);
    EXPECT_EQ(report["cards"][0]["file"], "cards/c.SAV");
    ASSERT_EQ(report["years"].size(), 1u);
    EXPECT_EQ(report["all"]["cards"], 1);
  }
}

TEST_F(Report, CsvHasAHeaderARecordPerRowAndQuotesWhereNeeded) {
  Sheet card = timeclock_test::CalculatedCardOf({2027, 1, 15});
  dir.Write("x.SAV", cardfile::EncodeCard("Smith, \"Ann\"", kDepartment, card));
  ASSERT_EQ(Run({"--report", "--format", "csv", "x.SAV", "cards/a.sav"}), 0) << err;
  EXPECT_EQ(out,
            "row,year,friday,first,last,employee,file,regular,overtime,vacation,sick,holiday,"
            "total,duplicate,differs,overlap,undated,overfull,regular_minutes,overtime_minutes,"
            "vacation_minutes,sick_minutes,holiday_minutes,total_minutes,not_friday\r\n"
            "card,2026,2026-12-18,2026-12-06,2026-12-19,Ann Smith,cards/a.sav,80:00,00:00,00:00,"
            "00:00,00:00,80:00,false,false,false,false,false,4800,0,0,0,0,4800,false\r\n"
            "card,2027,2027-01-15,2027-01-03,2027-01-16,\"Smith, \"\"Ann\"\"\",x.SAV,80:00,00:00,"
            "00:00,00:00,00:00,80:00,false,false,false,false,false,4800,0,0,0,0,4800,false\r\n"
            "year,2026,,,,,,80:00,00:00,00:00,00:00,00:00,80:00,,,,,,4800,0,0,0,0,4800,\r\n"
            "year,2027,,,,,,80:00,00:00,00:00,00:00,00:00,80:00,,,,,,4800,0,0,0,0,4800,\r\n"
            "all,,,,,,,160:00,00:00,00:00,00:00,00:00,160:00,,,,,,9600,0,0,0,0,9600,\r\n");
}

TEST_F(Report, TextIsATableWithItsColumnsAligned) {
  // Marks do not change the status: differing figures and a doubled period still end in 0. The
  // sums are 3 times 80:00, or 240:00 regular, and 248:00 with the vacation.
  ASSERT_EQ(Run({"--report", "cards/b.SAV", "cards/a.sav", "cards/d.SAV"}), 0) << err;
  EXPECT_EQ(out,
            "Friday      From        To          Employee   Regular  Overtime  Vacation   Sick  "
            "Holiday   Total  File         Marks\n"
            "2026-12-04  2026-11-22  2026-12-05  Ann Smith    80:00     00:00     08:00  00:00  "
            "  00:00   88:00  cards/b.SAV  stored figures differ\n"
            "2026-12-18  2026-12-06  2026-12-19  Ann Smith    80:00     00:00     00:00  00:00  "
            "  00:00   80:00  cards/a.sav  same period as another file\n"
            "2026-12-18  2026-12-06  2026-12-19  Ann Smith    80:00     00:00     00:00  00:00  "
            "  00:00   80:00  cards/d.SAV  same period as another file\n"
            "2026, 3 cards                                   240:00     00:00     08:00  00:00  "
            "  00:00  248:00\n"
            "All years, 3 cards                              240:00     00:00     08:00  00:00  "
            "  00:00  248:00\n");
}

// The report counts a DOS version's card as F9 does, midnight starts and all.
TEST_F(Report, ADosCardsMidnightStartsCount) {
  dir.Write("DOS.SAV", testing_support::DosMidnightCard());
  const nlohmann::json report = Json({"--report", "--format", "json", "DOS.SAV"});
  ASSERT_EQ(report["cards"].size(), 1u) << err;
  // Days 2, 3, 4, 10 and 12 from their midnight starts, 8, 9 as typed, 11.
  EXPECT_EQ(report["cards"][0]["regularMinutes"], 510 + 510 + 480 + 1020 + 500 + 540 + 510 + 480);
  EXPECT_EQ(report["cards"][0]["vacationMinutes"], 480);
}

// A DOS version's card after 1999 is reported for the real dates of its
// days, marked, beside the real-calendar card of the period it overlaps.
TEST_F(Report, ADosCardAfter1999IsMarkedWithItsDaysRealDates) {
  dir.Write("DOS.SAV", testing_support::DosCardOf2026());
  ASSERT_EQ(Run({"--report", "DOS.SAV", "cards/a.sav"}), 0) << err;
  EXPECT_NE(out.find("2026-12-17  2026-12-05  2026-12-18  Ann Smith    80:00"), std::string::npos)
      << out;
  EXPECT_NE(LineWith(out, "DOS.SAV")
                .find("period overlaps another file's; period date not a "
                      "Friday"),
            std::string::npos)
      << out;
  EXPECT_NE(LineWith(out, "cards/a.sav").find("period overlaps another file's"), std::string::npos)
      << out;
  EXPECT_EQ(LineWith(out, "cards/a.sav").find("not a Friday"), std::string::npos) << out;
  const nlohmann::json report = Json({"--report", "--format", "json", "DOS.SAV"});
  EXPECT_EQ(report["cards"][0]["notFriday"], true);
  EXPECT_EQ(report["cards"][0]["first"], "2026-12-05");
}

// A card with a day above 24 hours is listed, marked in F9's words and
// named on standard error, and its hours are in no sums.
TEST_F(Report, ACardWithADayAboveADayIsMarkedAndLeftOutOfTheSums) {
  Sheet card = timeclock_test::CalculatedCardOf({2026, 12, 4});
  card.slots[Holiday(2)] = "16:01";
  Save("cards/over.SAV", card);
  EXPECT_EQ(Run({"--report", "cards/over.SAV", "cards/a.sav"}), 1);
  EXPECT_EQ(err,
            "hrslat: cards/over.SAV: the card is not calculated: Monday 23-Nov-26 comes to more "
            "than 24 hours; left out of the sums\n");
  EXPECT_EQ(out,
            "Friday      From        To          Employee   Regular  Overtime  Vacation   Sick  "
            "Holiday  Total  File            Marks\n"
            "2026-12-04  2026-11-22  2026-12-05  Ann Smith    80:00     00:00     00:00  00:00  "
            "  16:01  96:01  cards/over.SAV  stored figures differ; Monday 23-Nov-26 comes to "
            "more than 24 hours, not in the sums\n"
            "2026-12-18  2026-12-06  2026-12-19  Ann Smith    80:00     00:00     00:00  00:00  "
            "  00:00  80:00  cards/a.sav\n"
            "2026, 1 card                                     80:00     00:00     00:00  00:00  "
            "  00:00  80:00\n"
            "All years, 1 card                                80:00     00:00     00:00  00:00  "
            "  00:00  80:00\n");
  const nlohmann::json report = Json({"--report", "--format", "json", "cards/over.SAV"});
  EXPECT_EQ(report["cards"][0]["overfull"], true);
  EXPECT_EQ(report["all"]["cards"], 0);
  EXPECT_EQ(report["all"]["totalMinutes"], 0);
}

// Holiday hours reach the row, the year's sums and the sums of all years in
// every format.
TEST_F(Report, HolidayHoursAreInTheRowsAndEverySum) {
  Sheet christmas = timeclock_test::NewCardOf({2026, 12, 18});
  christmas.slots[Holiday(2)] = "8:00";
  Save("h1.SAV", FigureCard(christmas, {}).card);
  Sheet newYear = timeclock_test::NewCardOf({2027, 1, 15});
  newYear.slots[Holiday(3)] = "4:30";
  Save("h2.SAV", FigureCard(newYear, {}).card);

  ASSERT_EQ(Run({"--report", "h2.SAV", "h1.SAV"}), 0) << err;
  EXPECT_EQ(out,
            "Friday      From        To          Employee   Regular  Overtime  Vacation   Sick  "
            "Holiday   Total  File    Marks\n"
            "2026-12-18  2026-12-06  2026-12-19  Ann Smith    80:00     00:00     00:00  00:00  "
            "  08:00   88:00  h1.SAV\n"
            "2027-01-15  2027-01-03  2027-01-16  Ann Smith    80:00     00:00     00:00  00:00  "
            "  04:30   84:30  h2.SAV\n"
            "2026, 1 card                                     80:00     00:00     00:00  00:00  "
            "  08:00   88:00\n"
            "2027, 1 card                                     80:00     00:00     00:00  00:00  "
            "  04:30   84:30\n"
            "All years, 2 cards                              160:00     00:00     00:00  00:00  "
            "  12:30  172:30\n");

  ASSERT_EQ(Run({"--report", "--format", "csv", "h2.SAV", "h1.SAV"}), 0) << err;
  EXPECT_NE(out.find("\r\ncard,2026,2026-12-18,2026-12-06,2026-12-19,Ann Smith,h1.SAV,80:00,00:00,"
                     "00:00,00:00,08:00,88:00,"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\r\nyear,2026,,,,,,80:00,00:00,00:00,00:00,08:00,88:00,"), std::string::npos)
      << out;
  EXPECT_NE(out.find("\r\nyear,2027,,,,,,80:00,00:00,00:00,00:00,04:30,84:30,"), std::string::npos)
      << out;
  EXPECT_NE(out.find("\r\nall,,,,,,,160:00,00:00,00:00,00:00,12:30,172:30,"), std::string::npos)
      << out;

  const nlohmann::json report = Json({"--report", "--format", "json", "h2.SAV", "h1.SAV"});
  EXPECT_EQ(report["cards"][0]["holiday"], "08:00");
  EXPECT_EQ(report["cards"][1]["holidayMinutes"], 4 * 60 + 30);
  EXPECT_EQ(report["years"][0]["holiday"], "08:00");
  EXPECT_EQ(report["years"][1]["holidayMinutes"], 4 * 60 + 30);
  EXPECT_EQ(report["all"]["holiday"], "12:30");
  EXPECT_EQ(report["all"]["holidayMinutes"], 12 * 60 + 30);
  EXPECT_EQ(report["all"]["total"], "172:30");
}

TEST_F(Report, AReportThatCannotBeWrittenIsStatusOne) {
  EXPECT_EQ(RunToFullOutput({"--report", "cards/a.sav"}), 1);
  EXPECT_EQ(err, "hrslat: the report could not be written (standard output: Disk full)\n");
}

// C00.SAV named three ways gave three rows marked as duplicates and triple sums.
TEST_F(Report, EachFileIsOneRowHoweverOftenAndHoweverItIsNamed) {
  fs::create_hard_link("cards/a.sav", "hard.SAV");
  fs::create_symlink("cards/c.SAV", "soft.SAV");
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> files;
    int hours;
  } cases[] = {
      {{"cards/a.sav", "cards/a.sav", "./cards/a.sav", "cards/../cards/a.sav"},
       {"cards/a.sav"},
       80},
      {{"hard.SAV", "cards/a.sav", "soft.SAV", "cards/c.SAV"}, {"hard.SAV", "soft.SAV"}, 160},
      {{"cards/b.SAV", "cards", "cards/d.SAV", "./cards"},
       {"cards/b.SAV", "cards/a.sav", "cards/d.SAV", "cards/c.SAV"},
       328},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--report", "--format", "json"};
    arguments.insert(arguments.end(), c.names.begin(), c.names.end());
    const nlohmann::json report = Json(arguments);
    std::vector<std::string> files;
    for (const auto& card : report["cards"]) files.push_back(card["file"]);
    EXPECT_EQ(files, c.files) << c.names[0];
    EXPECT_EQ(report["all"]["cards"], c.files.size()) << c.names[0];
    EXPECT_EQ(report["all"]["totalMinutes"], c.hours * 60) << c.names[0];
    EXPECT_EQ(report["cards"][0]["duplicate"], false) << c.names[0];
  }
}

// A card for 25-Dec-26 shares a week with the cards of the 18th and of
// 01-Jan-27; periods a fortnight apart share no day.
TEST_F(Report, PeriodsThatShareDaysWithoutBeingOneAreMarkedAsOverlapping) {
  Save("cards/f.SAV", timeclock_test::CalculatedCardOf({2026, 12, 25}));
  const nlohmann::json report = Json({"--report", "--format", "json", "cards"});
  std::vector<std::tuple<std::string, bool, bool>> marks;
  for (const auto& card : report["cards"])
    marks.emplace_back(card["file"], card["duplicate"], card["overlap"]);
  EXPECT_EQ(marks,
            (std::vector<std::tuple<std::string, bool, bool>>{{"cards/b.SAV", false, false},
                                                              {"cards/a.sav", true, true},
                                                              {"cards/d.SAV", true, true},
                                                              {"cards/f.SAV", false, true},
                                                              {"cards/c.SAV", false, true}}));
  // The neighbour of another year still shares the days.
  EXPECT_EQ(
      Json({"--report", "--format", "json", "--year", "2027", "cards"})["cards"][0]["overlap"],
      true);
  Run({"--report", "cards/f.SAV", "cards/b.SAV", "cards/c.SAV"});
  EXPECT_NE(out.find("cards/f.SAV  period overlaps another file's\n"), std::string::npos) << out;
  EXPECT_NE(out.find("cards/b.SAV  stored figures differ\n"), std::string::npos) << out;
}

// A card Load takes was "not a card file" here when its period line was blank.
TEST_F(Report, ACardWithoutAPeriodIsReportedLastAndCountsInTheSumsOfAllYearsOnly) {
  Sheet undated = timeclock_test::CalculatedCardOf({2026, 12, 18});
  undated.slots[kPeriodDate] = "";
  Save("cards/0.SAV", undated);
  Save("x.SAV", undated);
  fs::remove("cards/e.SAV");
  ASSERT_EQ(Run({"--report", "cards/0.SAV", "cards/c.SAV", "x.SAV", "cards/a.sav"}), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(out,
            "Friday      From        To          Employee   Regular  Overtime  Vacation   Sick  "
            "Holiday   Total  File         Marks\n"
            "2026-12-18  2026-12-06  2026-12-19  Ann Smith    80:00     00:00     00:00  00:00  "
            "  00:00   80:00  cards/a.sav\n"
            "2027-01-01  2026-12-20  2027-01-02  Ann Smith    80:00     00:00     00:00  00:00  "
            "  00:00   80:00  cards/c.SAV\n"
            "                                    Ann Smith    80:00     00:00     00:00  00:00  "
            "  00:00   80:00  cards/0.SAV  no period\n"
            "                                    Ann Smith    80:00     00:00     00:00  00:00  "
            "  00:00   80:00  x.SAV        no period\n"
            "2026, 1 card                                     80:00     00:00     00:00  00:00  "
            "  00:00   80:00\n"
            "2027, 1 card                                     80:00     00:00     00:00  00:00  "
            "  00:00   80:00\n"
            "All years, 4 cards                              320:00     00:00     00:00  00:00  "
            "  00:00  320:00\n");
  ASSERT_EQ(Run({"--report", "--format", "csv", "cards/0.SAV", "cards/a.sav"}), 0) << err;
  EXPECT_EQ(out,
            "row,year,friday,first,last,employee,file,regular,overtime,vacation,sick,holiday,"
            "total,duplicate,differs,overlap,undated,overfull,regular_minutes,overtime_minutes,"
            "vacation_minutes,sick_minutes,holiday_minutes,total_minutes,not_friday\r\n"
            "card,2026,2026-12-18,2026-12-06,2026-12-19,Ann Smith,cards/a.sav,80:00,00:00,00:00,"
            "00:00,00:00,80:00,false,false,false,false,false,4800,0,0,0,0,4800,false\r\n"
            "card,,,,,Ann Smith,cards/0.SAV,80:00,00:00,00:00,00:00,00:00,80:00,false,false,false,"
            "true,false,4800,0,0,0,0,4800,false\r\n"
            "year,2026,,,,,,80:00,00:00,00:00,00:00,00:00,80:00,,,,,,4800,0,0,0,0,4800,\r\n"
            "all,,,,,,,160:00,00:00,00:00,00:00,00:00,160:00,,,,,,9600,0,0,0,0,9600,\r\n");
  const nlohmann::json report = Json({"--report", "--format", "json", "cards/0.SAV", "cards"});
  EXPECT_EQ(report["version"], 2);
  const nlohmann::json& last = report["cards"].back();
  EXPECT_EQ(last["file"], "cards/0.SAV");
  for (const char* key : {"year", "friday", "first", "last"})
    EXPECT_TRUE(last[key].is_null()) << key;
  EXPECT_EQ(last["undated"], true);
  EXPECT_EQ(last["duplicate"], false);
  EXPECT_EQ(report["cards"][0]["undated"], false);
  EXPECT_EQ(report["all"]["cards"], 5);
  EXPECT_EQ(report["years"][0]["cards"], 3);
  EXPECT_EQ(report["years"][1]["cards"], 1);
  // A year keeps the periods of its Fridays, and a card without one has none.
  EXPECT_EQ(Json({"--report", "--format", "json", "--year", "2026", "cards"})["all"]["cards"], 3);
}

TEST_F(Report, AMisusedReportIsStatusTwo) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--report"},
                                                    {"--report", "--format", "xml", "cards"},
                                                    {"--report", "--year", "26", "cards"},
                                                    {"--report", "--year", "cards"},
                                                    {"--report", "--year=", "cards"}}) {
    EXPECT_EQ(Run(arguments), 2) << arguments.size();
    ExpectOneLineOfRefusal("wrong arguments for --report");
  }
  // An option no action knows is named, as for every action.
  EXPECT_EQ(Run({"--report", "--frobnicate", "x", "cards"}), 2);
  ExpectOneLineOfRefusal("unknown option --frobnicate (try hrslat --help)");
}

}  // namespace
