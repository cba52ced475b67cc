/*
 * Runs the command-line actions inside the test process and checks the status, the text on both
 * streams and the files left behind. The fixture makes a fresh directory the current one, so the
 * tests can name cards and outputs by bare relative names, and its helpers write the cards and
 * settings there. Each run replaces err, and Run replaces out as well, so checks must follow the
 * run they are about. In these tests status 0 is success, 1 is work that failed, 2 is a command
 * line or output refused, and no status at all means the arguments are left to the program.
 */
#include "shell/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cardfile/card_layout.h"
#include "config/settings_record.h"
#include "core/version.h"
#include "export/card_outlet.h"
#include "export/year_end_card.h"
#include "print/sample_cards.h"
#include "support/dos_cards.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"

namespace {

// The lists of formats come from their table, as the program makes them.
using card_export::FormatText;
// The usage text is checked with the first style, and the messages that refuse a format or an
// extension with the second.
constexpr card_export::ListStyle kChoice = card_export::ListStyle::kChoice;
constexpr card_export::ListStyle kSentence = card_export::ListStyle::kSentence;
std::string Formats(FormatText text, card_export::ListStyle style,
                    card_export::FormatUse use = card_export::FormatUse::kCard) {
  return card_export::ListFormats(text, style, use);
}

namespace fs = std::filesystem;

// Opened as binary so that line ends are compared byte for byte. A file that cannot be opened
// reads as an empty string, with no error of its own.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The path starts from the source directory given at build time, because the fixture has moved the
// current directory away.
std::string Golden(const std::string& name) {
  return ReadFile(fs::path(HRSLAT_SOURCE_DIR) / "tests/export/golden" / name);
}

// The option run in a fresh directory, with what it wrote on each stream.
// $HRSLAT_DIR names the settings of an office with daily overtime.
class CommandLine : public testing::Test {
 protected:
  // The old directory is taken in the initializer, before the body moves to the new one. Settings
  // are written last, and with the daily option on, since the figures stored in the year-end card
  // agree with that rule.
  CommandLine() : previous_(fs::current_path()) {
    fs::current_path(dir.path());
    environment.settingsDir = WriteSettings("office", config::kDailyOvertime);
  }
  // A destructor's body runs before the members are destroyed, so the process has left the
  // directory by the time dir goes.
  ~CommandLine() override { fs::current_path(previous_); }

  // A settings directory under the test's own; returns its path.
  std::string WriteSettings(const std::string& name, std::int16_t flags) {
    // Creating a directory that is already there is no error, so a name can be used again with
    // other flags.
    fs::create_directory(dir.path() / name);
    config::Settings settings;
    settings.flags = flags;
    dir.Write(name + "/HrSlat.Cfg", config::EncodeSettings(settings));
    return (dir.path() / name).string();
  }

  // Gives no value when the arguments are not a command line, which is different from a status of
  // 0. The environment is the fixture's own, so a change a test makes to it holds for its later
  // runs.
  std::optional<int> Run(const std::vector<std::string>& arguments) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::optional<int> status = shell::RunCommandLineOption(arguments, clock, environment);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return status;
  }
  // Standard output a terminal, as when a user runs the command by hand.
  std::optional<int> RunOnTerminal(const std::vector<std::string>& arguments) {
    // Makes a pseudo-terminal: the far end must be granted and unlocked before it can be opened,
    // and O_NOCTTY keeps it from becoming the test's controlling terminal. Nothing reads the
    // master, so a run should print no more than the terminal can buffer.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(::grantpt(master), 0);
    EXPECT_EQ(::unlockpt(master), 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    std::optional<int> status = RunWithOutputTo(terminal, arguments);
    // The master stays open until the run is over; with it closed, writes to the terminal end
    // would fail.
    for (int fd : {terminal, master}) ::close(fd);
    return status;
  }
  // Puts fd in the place of descriptor 1 for one run and restores it afterwards. It leaves out as
  // the last Run set it, so only the status and err can be checked after it.
  std::optional<int> RunWithOutputTo(int fd, const std::vector<std::string>& arguments) {
    const int standardOutput = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    // Only standard error is captured: capturing standard output would redirect descriptor 1 again
    // and hide fd from the program.
    testing::internal::CaptureStderr();
    std::optional<int> status = shell::RunCommandLineOption(arguments, clock, environment);
    err = testing::internal::GetCapturedStderr();
    ::dup2(standardOutput, STDOUT_FILENO);
    ::close(standardOutput);
    return status;
  }
  void SaveCard(const std::string& name) {
    // The spaces pad the name to 23 characters and the department to 21.
    dir.Write(name, cardfile::EncodeCard("No Name?" + std::string(15, ' '),
                                         "No Department!" + std::string(7, ' '),
                                         testing_support::CalculatedCard()));
  }
  // The stored figures of this card agree with the daily overtime option, so an export under the
  // fixture's own settings says nothing on standard error.
  void SaveYearEndCard(const std::string& name) {
    dir.Write(name, cardfile::EncodeCard(testing_support::kYearEndName,
                                         testing_support::kYearEndDepartment,
                                         testing_support::YearEndCard()));
  }

  testing_support::TempDir dir;
  testing_support::TestClock clock;
  host::Environment environment;
  std::string out;
  std::string err;

 private:
  fs::path previous_;
};

TEST_F(CommandLine, AnArgumentThatIsNoOptionStartsTheProgram) {
  // The last three cases have arguments, yet none of them begins with "--".
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"/home/me/my cards"}, {"-x"}, {"a", "b"}}) {
    // Asks whether the optional is empty. A status of 0 would still be a value, and would fail
    // here.
    EXPECT_FALSE(Run(arguments)) << (arguments.empty() ? "" : arguments[0]);
  }
}

TEST_F(CommandLine, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out, std::string("HourSlate ") + core::kVersionText + "\n");
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.find("Usage: hrslat [DIRECTORY]\n"), std::string::npos) << out;
  EXPECT_NE(out.find("hrslat --export CARD OUT|- [--format " + Formats(FormatText::kName, kChoice) +
                     "] [--settings DIR]\n"),
            std::string::npos)
      << out;
  // Every action, each with the formats of its own use.
  EXPECT_NE(out.find("       hrslat --new FRIDAY CARD [--empty] [--replace] [--settings DIR]\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("       hrslat --calculate CARD [--settings DIR]\n"), std::string::npos);
  EXPECT_NE(
      out.find("       hrslat --punch KIND CARD [--at 'YYYY-MM-DD HH:MM'] [--settings DIR]\n"),
      std::string::npos);
  // A report has its own list of formats, so the expected text is made for that use and not with
  // the default one for cards.
  EXPECT_NE(out.find("       hrslat --report PATH... [--format " +
                     Formats(FormatText::kName, kChoice, card_export::FormatUse::kReport) +
                     "] [--year YYYY]\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("       hrslat --help | --version\n"), std::string::npos) << out;
  EXPECT_EQ(err, "");
}

// --export has the grammar of every action: options before or after it, as
// "--name VALUE" or "--name=VALUE", and "--" before a name that begins with
// "--".
TEST_F(CommandLine, ExportTakesTheGrammarOfEveryAction) {
  SaveYearEndCard("week52.SAV");
  SaveYearEndCard("--week52.SAV");
  const std::string office = (dir.path() / "office").string();
  // The same export in three spellings: the value after "=", the action last with the format in
  // capitals, and a card whose name needs "--" before it. In the last one --format has to stand
  // before the "--", as after it the word would be an operand.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--export", "week52.SAV", "-", "--format=csv"},
        {"--settings=" + office, "week52.SAV", "--format", "CSV", "-", "--export"},
        {"--export", "--format", "csv", "--", "--week52.SAV", "-"}}) {
    EXPECT_EQ(Run(arguments), 0) << err;
    EXPECT_EQ(out, Golden("year_end_card.csv")) << arguments.back();
  }
}

TEST_F(CommandLine, AnUnknownOrMisusedOptionIsAnErrorOnStandardError) {
  // No week12.SAV is written here. A missing card gives status 1, so the 2 expected below also
  // shows that the arguments are refused before the card is opened. In the last case "--" comes
  // first, which makes --export an operand and leaves no action.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--frobnicate"},
        {"--export", "week12.SAV"},
        {"--help", "me"},
        {"--help", "--format", "csv"},
        {"--export", "week12.SAV", "-", "--format"},
        {"--export", "week12.SAV", "-", "--format", "csv", "--format", "json"},
        {"--export", "week12.SAV", "-", "--colour"},
        {"--format", "csv", "week12.SAV", "-"},
        {"--export", "week12.SAV", "-", "--help"},
        {"--export=week12.SAV", "-"},
        {"--punch", "in", "A.SAV", "--export", "A.SAV", "-"},
        {"--export", "week12.SAV", "-", "--format=csv", "--format", "json"},
        {"--", "--export", "week12.SAV", "-"}}) {
    EXPECT_EQ(Run(arguments), 2) << arguments[0];
    EXPECT_EQ(out, "");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("hrslat: ", 0), 0u) << err;
  }
}

TEST_F(CommandLine, ExportWritesCsvAndJsonOfACardFile) {
  SaveYearEndCard("week52.SAV");
  // Without --format the extension of the output chooses the format.
  EXPECT_EQ(Run({"--export", "week52.SAV", "week52.csv"}), 0) << err;
  EXPECT_EQ(dir.Read("week52.csv"), Golden("year_end_card.csv"));
  EXPECT_EQ(Run({"--export", "week52.SAV", "week52.json"}), 0) << err;
  EXPECT_EQ(dir.Read("week52.json"), Golden("year_end_card.json"));
  EXPECT_EQ(out, "");
}

// The export holds what F9 would give, whatever the card file holds, and
// says when that differs from the figures stored.
TEST_F(CommandLine, ExportCalculatesTheCardAndSaysWhenItsFiguresDiffered) {
  timecard::Sheet uncalculated = testing_support::YearEndCard();
  // Empties what a calculation fills in: regular hours, overtime and totals. Regular hours marked
  // as manual stay, because they are input and the calculation could not bring them back.
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    if (!uncalculated.manualRegular[d]) uncalculated.slots[timecard::Regular(d)].clear();
    uncalculated.slots[timecard::Overtime(d)].clear();
  }
  for (int slot = timecard::kRegularTotal; slot <= timecard::kDayTotals; ++slot) {
    uncalculated.slots[slot].clear();
  }
  dir.Write("never.SAV", cardfile::EncodeCard(testing_support::kYearEndName,
                                              testing_support::kYearEndDepartment, uncalculated));
  EXPECT_EQ(Run({"--export", "never.SAV", "-", "--format", "csv"}), 0) << err;
  // Compares inside EXPECT_TRUE so that a failure prints the export once, rather than both long
  // texts.
  EXPECT_TRUE(out == Golden("year_end_card.csv")) << out;
  // Day 9 of this card is Monday 28 December, so day 1 is Sunday the 20th. The first day whose
  // figures differ is therefore day 2, the 21st.
  EXPECT_EQ(err,
            "hrslat: never.SAV: the figures stored differ from the calculation (first on "
            "2026-12-21); the export holds the calculated ones\n");

  SaveYearEndCard("week52.SAV");
  EXPECT_EQ(Run({"--export", "week52.SAV", "-", "--format", "json"}), 0) << err;
  EXPECT_TRUE(out == Golden("year_end_card.json")) << out;
  EXPECT_EQ(err, "") << "a card as F9 left it";
}

// A DOS version's card exports its midnight starts as such, counted.
TEST_F(CommandLine, ExportCountsADosCardsMidnightStarts) {
  dir.Write("DOS.SAV", testing_support::DosMidnightCard());
  EXPECT_EQ(Run({"--export", "DOS.SAV", "-", "--format", "json"}), 0) << err;
  const nlohmann::json card = nlohmann::json::parse(out);
  // The array counts from 0 and the sheet from 1, so Monday, day 2, is days[1]. Day 4 of the
  // message checked below is likewise days[3], Wednesday 1992-12-09, and not the days[4] that is
  // checked for nulls.
  const nlohmann::json& monday = card["days"][1];
  EXPECT_EQ(monday["timeIn"], "00:00");
  EXPECT_EQ(monday["regular"], "08:00");
  // The day comes to 8:30, and the daily option of the fixture's settings moves what is above 8:00
  // to overtime.
  EXPECT_EQ(monday["overtime"], "00:30");
  EXPECT_EQ(card["days"][4]["timeIn"], nullptr);  // no arrival: counts nothing
  EXPECT_EQ(card["days"][4]["regular"], nullptr);
  // Day 4's stored figures are the DOS version's reading of a night shift.
  EXPECT_NE(err.find("(first on 1992-12-09)"), std::string::npos) << err;
}

// The DOS version's cards after 1999 export each day with its real weekday,
// and a card's days take the century of its Friday.
TEST_F(CommandLine, ExportGivesADosCardsDaysTheirRealDatesAndWeekdays) {
  // The period's Friday is expected 12 days after its first day, whatever weekday that really is.
  // For 2026 the date called Friday, 17 December, is a Thursday, and the real Friday is index 13.
  // For 1970 the card begins in the year before, on 1969-12-21, and index 12 is a Friday indeed.
  struct Case {
    std::string bytes;
    std::string firstDay;
    std::string friday;
    std::vector<std::pair<int, std::string>> weekdays;  // day index, weekday
  } cases[] = {{testing_support::DosCardOf2026(),
                "2026-12-05",
                "2026-12-17",
                {{0, "Saturday"}, {1, "Sunday"}, {12, "Thursday"}, {13, "Friday"}}},
               {testing_support::DosCardOf1970(),
                "1969-12-21",
                "1970-01-02",
                {{0, "Sunday"}, {11, "Thursday"}, {12, "Friday"}}}};
  for (const Case& c : cases) {
    dir.Write("DOS.SAV", c.bytes);
    // Must stop on a failure, since parsing an output that is not JSON would throw.
    ASSERT_EQ(Run({"--export", "DOS.SAV", "-", "--format", "json"}), 0) << err;
    const nlohmann::json card = nlohmann::json::parse(out);
    EXPECT_EQ(card["periodFirstDay"], c.firstDay);
    EXPECT_EQ(card["periodFriday"], c.friday);
    EXPECT_EQ(card["days"][0]["date"], c.firstDay);
    EXPECT_EQ(card["days"][12]["date"], c.friday);
    for (const auto& [day, weekday] : c.weekdays) {
      EXPECT_EQ(card["days"][day]["weekday"], weekday) << c.friday << " day " << day;
    }
  }
}

// The weekly option applies to the export as to F9: five days of 8:00 and a
// Saturday of 4:00 in the card's first week export the Saturday as overtime.
TEST_F(CommandLine, TheWeeklyOvertimeOfTheSettingsReachesTheExport) {
  timecard::Sheet card = testing_support::YearEndCard();
  // Clears the times as well as the figures, so that only the days filled in below count.
  for (int slot = timecard::TimeIn(1); slot <= timecard::kDayTotals; ++slot) {
    card.slots[slot].clear();
  }
  card.manualRegular = {};
  // Days 2 to 6 are Monday to Friday with 8:00 each, 40:00 in all. Day 7, Saturday 26 December,
  // runs from 08:00 to 12:00 and adds 4:00.
  for (int d = 2; d <= 7; ++d) {
    card.slots[timecard::TimeIn(d)] = "08:00";
    card.slots[timecard::TimeOut(d)] = d == 7 ? "12:00" : "16:00";
  }
  dir.Write("week.SAV", cardfile::EncodeCard(testing_support::kYearEndName,
                                             testing_support::kYearEndDepartment, card));
  const std::string weekly = WriteSettings("weekly", config::kWeeklyOvertime);
  // The start of the Saturday's row, up to where its hours begin. Regular hours and overtime
  // follow, each as hours and minutes and then as a decimal number, and left empty when there are
  // none.
  const std::string saturday = "2026-12-26,Saturday,08:00,,,12:00,2026-12-26,0,";
  EXPECT_EQ(Run({"--export", "week.SAV", "-", "--format", "csv", "--settings", weekly}), 0);
  // The 40:00 of the weekdays have used up the regular hours of the week, so the regular columns
  // are empty and all 4:00 stand under overtime.
  EXPECT_NE(out.find(saturday + ",,04:00,4.00,"), std::string::npos) << out;
  EXPECT_NE(out.find(",total,,,,,,,,0,40:00,40.00,04:00,4.00,"), std::string::npos) << out;
  // The office of $HRSLAT_DIR has the daily option alone.
  EXPECT_EQ(Run({"--export", "week.SAV", "-", "--format", "csv"}), 0);
  // Under the daily option 4:00 is less than 8:00, so the same Saturday is regular time.
  EXPECT_NE(out.find(saturday + "04:00,4.00,,,"), std::string::npos) << out;
}

// --settings names the directory, else $HRSLAT_DIR; without either no
// overtime rule applies, said once.
TEST_F(CommandLine, TheOvertimeRulesComeFromTheSettingsNamed) {
  SaveYearEndCard("week52.SAV");
  const std::string plain = WriteSettings("plain", 0);
  // From 07:00 to 12:00 is 5:00 and from 12:45 to 17:15 is 4:30, together 9:30. With no rule all
  // of it is regular; with the daily option it splits into 8:00 and 1:30.
  const std::string overtimeDay = "2026-12-28,Monday,07:00,12:00,12:45,17:15,2026-12-28,0,";
  EXPECT_EQ(Run({"--export", "week52.SAV", "-", "--format", "csv", "--settings", plain}), 0);
  EXPECT_NE(out.find(overtimeDay + "09:30,9.50,,,"), std::string::npos) << out;
  // The card stores the split of the daily rule, so leaving the rule out makes this day the first
  // to differ.
  EXPECT_NE(err.find("(first on 2026-12-28)"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  EXPECT_EQ(Run({"--export", "week52.SAV", "-", "--format", "csv"}), 0);
  EXPECT_NE(out.find(overtimeDay + "08:00,8.00,01:30,1.50,"), std::string::npos) << out;
  EXPECT_EQ(err, "");

  // An empty directory counts as none named. The calculation then goes on without a rule and the
  // status stays 0, but standard error has the notice first and the difference after it.
  environment.settingsDir.clear();
  EXPECT_EQ(Run({"--export", "week52.SAV", "-", "--format", "csv"}), 0);
  EXPECT_NE(out.find(overtimeDay + "09:30,9.50,,,"), std::string::npos) << out;
  EXPECT_EQ(err.rfind("hrslat: no settings named (--settings DIR or $HRSLAT_DIR) and none beside "
                      "the card: no overtime rule applies\nhrslat: week52.SAV: the figures "
                      "stored differ",
                      0),
            0u)
      << err;

  // Settings that are named and cannot be read are a failure: the export does not fall back to
  // having no rule, and it leaves no output.
  EXPECT_EQ(Run({"--export", "week52.SAV", "out.csv", "--settings", "nowhere"}), 1);
  EXPECT_EQ(err, "hrslat: nowhere/HrSlat.Cfg: the settings cannot be read: Path not found\n");
  EXPECT_FALSE(dir.Has("out.csv"));
}

// Without --settings and $HRSLAT_DIR, the settings file in the card's own
// directory (in any spelling) gives the rules, and standard error says which.
TEST_F(CommandLine, TheSettingsBesideTheCardServeWhenNoneAreNamed) {
  environment.settingsDir.clear();
  fs::create_directory(dir.path() / "cards");
  SaveYearEndCard("cards/week52.SAV");
  config::Settings daily;
  daily.flags = config::kDailyOvertime;
  // Written in small letters, unlike the HrSlat.Cfg of WriteSettings, to show that the search
  // beside the card accepts another spelling. The message gives the name as it is on the disk.
  dir.Write("cards/hrslat.cfg", config::EncodeSettings(daily));
  const std::string overtimeDay = "2026-12-28,Monday,07:00,12:00,12:45,17:15,2026-12-28,0,";
  EXPECT_EQ(Run({"--export", "cards/week52.SAV", "-", "--format", "csv"}), 0);
  EXPECT_NE(out.find(overtimeDay + "08:00,8.00,01:30,1.50,"), std::string::npos) << out;
  // This one line is all of standard error, so the daily rule was applied and the figures agree
  // with those stored.
  EXPECT_EQ(err, "hrslat: the settings beside the card: cards/hrslat.cfg\n");
  // Settings named are taken before those beside the card.
  EXPECT_EQ(Run({"--export", "cards/week52.SAV", "-", "--format", "csv", "--settings",
                 WriteSettings("plain", 0)}),
            0);
  EXPECT_NE(out.find(overtimeDay + "09:30,9.50,,,"), std::string::npos) << out;
  EXPECT_EQ(err.find("beside the card"), std::string::npos) << err;
}

// A day above 24 hours, which F9 refuses, is refused by the export too, in
// F9's words: nothing is written to a file or to standard output.
TEST_F(CommandLine, ACardWithADayAboveADayIsNotExported) {
  timecard::Sheet card = testing_support::YearEndCard();
  // The 20:00 and the 9:30 worked come to 29:30, above the 24 hours of a day.
  card.slots[timecard::Vacation(9)] = "20:00";  // Monday 28-Dec-26 beside its 9:30
  dir.Write("week52.SAV", cardfile::EncodeCard(testing_support::kYearEndName,
                                               testing_support::kYearEndDepartment, card));
  // Both kinds of output are tried, as a card refused halfway could leave a part of the export on
  // either.
  for (const std::string output : {"week52.csv", "-"}) {
    EXPECT_EQ(Run({"--export", "week52.SAV", output, "--format", "csv"}), 1) << output;
    EXPECT_EQ(err,
              "hrslat: week52.SAV: the card is not calculated: Monday 28-Dec-26 comes to more "
              "than 24 hours; nothing exported\n");
    EXPECT_EQ(out, "");
  }
  EXPECT_FALSE(dir.Has("week52.csv"));
}

TEST_F(CommandLine, ADashIsStandardOutputAndFormatChoosesWhateverTheName) {
  SaveYearEndCard("week52.SAV");
  EXPECT_EQ(Run({"--export", "week52.SAV", "-", "--format", "csv"}), 0) << err;
  EXPECT_EQ(out, Golden("year_end_card.csv"));
  EXPECT_EQ(Run({"--format", "JSON", "--export", "week52.SAV", "-"}), 0) << err;
  EXPECT_EQ(out, Golden("year_end_card.json"));
  EXPECT_EQ(Run({"--export", "week52.SAV", "hours.txt", "--format", "json"}), 0) << err;
  EXPECT_EQ(dir.Read("hours.txt"), Golden("year_end_card.json"));
  // A format that is given wins over the extension, even when the extension names another known
  // format.
  EXPECT_EQ(Run({"--export", "week52.SAV", "hours.pdf", "--format", "csv"}), 0) << err;
  EXPECT_EQ(dir.Read("hours.pdf"), Golden("year_end_card.csv"));
  // A name without a dot takes the extension of the format it holds.
  EXPECT_EQ(Run({"--export", "week52.SAV", "week52", "--format", "json"}), 0) << err;
  EXPECT_EQ(dir.Read("week52.json"), Golden("year_end_card.json"));
  EXPECT_FALSE(dir.Has("week52.pdf"));
  EXPECT_EQ(out, "");

  // The first has no name from which to take a format, the second names a format that is not
  // known, and the third gives an extension where a format's name is wanted. The third is refused
  // although hours.csv alone would have been enough.
  for (const std::vector<std::string>& refused :
       {std::vector<std::string>{"--export", "week52.SAV", "-"},
        {"--export", "week52.SAV", "-", "--format", "txt"},
        {"--export", "week52.SAV", "hours.csv", "--format", ".csv"}}) {
    EXPECT_EQ(Run(refused), 2) << refused.back();
    EXPECT_NE(err.find(Formats(FormatText::kName, kSentence)), std::string::npos) << err;
    EXPECT_EQ(out, "");
  }
}

TEST_F(CommandLine, APdfIsNotWrittenToATerminal) {
  SaveYearEndCard("week52.SAV");
  // The refusal is for a PDF on a terminal alone; the CSV sent to one below succeeds.
  EXPECT_EQ(RunOnTerminal({"--export", "week52.SAV", "-", "--format", "pdf"}), 2);
  EXPECT_EQ(err, "hrslat: a PDF is not written to a terminal (send it to a file or a pipe)\n");
  EXPECT_EQ(RunOnTerminal({"--export", "week52.SAV", "-", "--format", "csv"}), 0) << err;
}

TEST_F(CommandLine, StandardOutputThatTakesLessThanAllIsAFailure) {
  SaveYearEndCard("week52.SAV");
  // On Linux /dev/full opens like a file, but a write to it fails as on a full disk. The export
  // has to notice that failure and give status 1 in place of 0.
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(RunWithOutputTo(full, {"--export", "week52.SAV", "-", "--format", "json"}), 1);
  ::close(full);
  EXPECT_EQ(err, "hrslat: standard output: cannot be written: Disk full\n");
  for (const char* option : {"--help", "--version"}) {
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    EXPECT_EQ(RunWithOutputTo(full, {option}), 1) << option;
    ::close(full);
    // Adding 2 to the option skips its dashes, so the message reads "the help" or "the version".
    EXPECT_EQ(err, std::string("hrslat: the ") + (option + 2) +
                       " could not be written (standard output: Disk full)\n");
  }
}

// Other spellings of the name are other files on Linux, and stay as they are.
TEST_F(CommandLine, TheOutputIsNamedExactlyAsGiven) {
  SaveYearEndCard("week52.SAV");
  // Both files differ from the outputs only in the case of their letters, or in that and the
  // extension. An output matched without regard to case would overwrite keep.csv.
  dir.Write("keep.csv", "kept");
  dir.Write("hours.pdf", "kept");
  EXPECT_EQ(Run({"--export", "week52.SAV", "KEEP.csv"}), 0) << err;
  // The name has no dot, so the extension of the format is added and the capital letter is kept:
  // Hours.csv.
  EXPECT_EQ(Run({"--export", "week52.SAV", "Hours", "--format", "csv"}), 0) << err;
  EXPECT_EQ(dir.Read("keep.csv"), "kept");
  EXPECT_EQ(dir.Read("hours.pdf"), "kept");
  EXPECT_EQ(dir.Read("KEEP.csv"), Golden("year_end_card.csv"));
  EXPECT_EQ(dir.Read("Hours.csv"), Golden("year_end_card.csv"));
  EXPECT_EQ(Run({"--export", "WEEK52.SAV", "out.csv"}), 1) << "the card is named exactly too";
}

// The export is written whole only after the card was read; written over
// the card itself it would leave the signed card lost.
TEST_F(CommandLine, TheCardItselfIsNeverTheOutput) {
  SaveYearEndCard("week52.SAV");
  const std::string card = dir.Read("week52.SAV");
  // The link's name does not look like the card and its extension is a valid format. It can be
  // refused only by finding out which file it leads to.
  std::filesystem::create_symlink("week52.SAV", dir.path() / "link.json");
  for (const std::vector<std::string>& over :
       {std::vector<std::string>{"--export", "week52.SAV", "week52.SAV", "--format", "csv"},
        {"--export", "week52.SAV", "link.json"}}) {
    EXPECT_EQ(Run(over), 2) << over[2];
    EXPECT_EQ(err, "hrslat: " + over[2] + ": is the card file itself (name another output)\n");
    EXPECT_EQ(dir.Read("week52.SAV"), card);
  }
}

// Another card, the settings or a lock once took the export without a word.
TEST_F(CommandLine, NoCardFileAndNoneOfTheProgramsOwnFilesIsEverTheOutput) {
  SaveYearEndCard("week52.SAV");
  SaveCard("other.SAV");
  SaveCard("card.json");
  dir.Write("HrSlat.Cfg", "settings");
  fs::create_directory(dir.path() / "sub");
  fs::create_symlink("HrSlat.Cfg", dir.path() / "link.csv");
  fs::create_symlink("other.SAV", dir.path() / "card-link.csv");
  // Holds the names of all entries before the runs, so that the comparison at the end shows any
  // file a refused export left behind, temporary ones included.
  const std::set<fs::path> before(fs::directory_iterator(dir.path()), {});
  // Cards are known by what they hold, as card.json shows, and through links. The program's own
  // files are known by name in any case of letters, even where no such file exists: old.cfg and
  // HrSlat.R07 are never created here. The name is also judged without its directories, as in
  // sub/../hrslat.rec.
  struct Case {
    std::vector<std::string> output;
    std::string is;
  } cases[] = {
      {{"other.SAV", "--format", "csv"}, "a card file"},
      {{"card.json"}, "a card file"},
      {{"card-link.csv"}, "a card file"},
      {{"HrSlat.Cfg", "--format", "json"}, "one of HourSlate's own files"},
      {{"HRSLAT.CFG", "--format", "json"}, "one of HourSlate's own files"},
      {{"old.cfg", "--format", "csv"}, "one of HourSlate's own files"},
      {{"sub/../hrslat.rec", "--format", "csv"}, "one of HourSlate's own files"},
      {{"HrSlat.R07", "--format", "csv"}, "one of HourSlate's own files"},
      {{".week52.SAV.hrslat-lock", "--format", "csv"}, "one of HourSlate's own files"},
      {{"link.csv"}, "one of HourSlate's own files"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--export", "week52.SAV"};
    arguments.insert(arguments.end(), c.output.begin(), c.output.end());
    EXPECT_EQ(Run(arguments), 2) << c.output[0];
    EXPECT_EQ(err, "hrslat: " + c.output[0] + ": is " + c.is +
                       ", which an export never replaces (name another output)\n");
  }
  EXPECT_EQ(std::set<fs::path>(fs::directory_iterator(dir.path()), {}), before);
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), "settings");
  EXPECT_EQ(dir.Read("card.json").substr(0, 8), "No Name?");
  // Both were written from the same card, so if they are still equal, and card.json still begins
  // with its name, neither was replaced.
  EXPECT_EQ(dir.Read("other.SAV"), dir.Read("card.json"));
}

// A paper name nobody knows is said on standard error, for a PDF only.
TEST_F(CommandLine, APaperNameNoOneKnowsIsSaidBeforeTheNextIsAsked) {
  SaveCard("week12.SAV");
  environment.paperSize = "a4x";
  // An unknown paper is a notice and not a failure: the PDF is still made and the status is 0. The
  // CSV below has no page, so the same environment gives no notice there.
  EXPECT_EQ(Run({"--export", "week12.SAV", "week12.pdf"}), 0);
  EXPECT_EQ(err, "hrslat: PAPERSIZE names a4x, a paper not known here; the PDF is on Letter\n");
  EXPECT_EQ(Run({"--export", "week12.SAV", "week12.csv"}), 0);
  EXPECT_EQ(err, "");
}

TEST_F(CommandLine, ExportWritesThePrintedPageAsAPdf) {
  // The text of a PDF can be checked only through an outside tool, so the test is skipped where
  // the shell does not find it.
  if (std::system("command -v pdftotext > /dev/null") != 0) {
    GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
  }
  SaveCard("week12.SAV");
  // A name without a dot becomes a PDF.
  ASSERT_EQ(Run({"--export", "week12.SAV", "week12"}), 0) << err;
  ASSERT_TRUE(dir.Has("week12.pdf"));
  // The command inherits the current directory, so the bare names are those of the test's own
  // directory.
  ASSERT_EQ(std::system("pdftotext -layout week12.pdf week12.txt"), 0);
  const std::string text = dir.Read("week12.txt");
  // The heading has the name in capitals, and the field below it has the name as it was saved.
  for (const std::string& expected :
       {std::string("HOURSLATE FOR NO NAME?"), std::string("Name: No Name?"),
        std::string("Date: 19-Jan-90"), std::string("Employee"), std::string("Signature:"),
        std::string("DESQview Hourslate (ver ") + core::kVersionText + ")"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST_F(CommandLine, ADamagedOrMissingCardIsOneLineAndStatusOne) {
  // One card that is there but cannot be decoded, and one that does not exist. Both are failures
  // of the work and give 1, not the 2 of a wrong command line.
  dir.Write("broken.SAV", "not a card\r\n");
  for (const char* card : {"broken.SAV", "missing.SAV"}) {
    EXPECT_EQ(Run({"--export", card, "out.csv"}), 1) << card;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(card), std::string::npos) << err;
    EXPECT_FALSE(dir.Has("out.csv"));
  }
}

TEST_F(CommandLine, AnOutputOfAnotherKindIsRefusedBeforeAnythingIsRead) {
  SaveCard("week12.SAV");
  EXPECT_EQ(Run({"--export", "week12.SAV", "week12.txt"}), 2);
  // Here the message lists the extensions, as the name of the output was at fault; a wrong
  // --format lists the names of the formats instead.
  EXPECT_NE(err.find(Formats(FormatText::kExtension, kSentence)), std::string::npos) << err;
  EXPECT_FALSE(dir.Has("week12.txt"));
}

TEST_F(CommandLine, WithoutArgumentsTheProgramStartsOnHrslatDir) {
  const std::vector<std::string> given = {"/home/me/cards"};
  // With neither arguments nor a settings directory nothing is made up, and the list stays empty.
  EXPECT_EQ(shell::StartArguments({}, {}), std::vector<std::string>{});
  environment.settingsDir = "/srv/time card";
  // The directory becomes one argument, whole, with its space in it. Arguments that were given are
  // passed on unchanged and win over the environment.
  EXPECT_EQ(shell::StartArguments({}, environment), std::vector<std::string>{"/srv/time card"});
  EXPECT_EQ(shell::StartArguments(given, environment), given);
}

}  // namespace
