// hrslat --new, --calculate and a forgotten --punch run as a user runs them,
// in a fresh directory, on a fixed clock.

#include "shell/card_writing_actions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cardfile/card_layout.h"
#include "config/settings.h"
#include "host/lock_file.h"
#include "host/running_copies.h"
#include "shell/command_line.h"
#include "shell/start_up.h"
#include "support/temp_dir.h"
#include "timeclock/sample_period.h"

namespace {

namespace fs = std::filesystem;
using namespace timecard;
using shell_test::CardWritingActions;
using shell_test::kDepartment;
using shell_test::kFriday;
using shell_test::kName;

// --- --new

TEST_F(CardWritingActions, NewMakesTheCardNewMakesForAnyFriday) {
  // Both spellings of the date, ISO and the card's own form, must give the same card. The loop
  // expects the same output line and the same bytes from each.
  for (const std::string friday : {"2026-12-18", "18-Dec-26"}) {
    SCOPED_TRACE(friday);
    // --new refuses a name that is taken, so without this the second spelling would end with
    // status 1 on the file the first one made.
    fs::remove(dir.path() / "A.SAV");
    ASSERT_EQ(Run({"--new", friday, "A.SAV"}), 0) << err;
    EXPECT_EQ(out, "New card of 06-Dec-26 to 19-Dec-26\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(dir.Read("A.SAV"),
              cardfile::EncodeCard(kName, kDepartment, timeclock_test::NewCardOf(kFriday)));
  }
  // Long past and far ahead alike.
  for (const core::CalendarDate friday :
       {core::CalendarDate{1970, 1, 2}, {1999, 12, 31}, {2069, 12, 27}}) {
    // The ISO date also names the file, so each card gets a name of its own and no removal is
    // needed between passes.
    const std::string iso = core::IsoDate(friday);
    SCOPED_TRACE(iso);
    ASSERT_EQ(Run({"--new", iso, iso + ".SAV"}), 0) << err;
    EXPECT_EQ(Saved(iso + ".SAV")->sheet.slots, timeclock_test::NewCardOf(friday).slots);
  }
}

TEST_F(CardWritingActions, NewEmptyLeavesTheDaysBlank) {
  ASSERT_EQ(Run({"--new", "2026-12-18", "A.SAV", "--empty"}), 0) << err;
  const std::optional<cardfile::Card> saved = Saved("A.SAV");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->employeeName, kName);
  EXPECT_EQ(saved->sheet.slots[kPeriodDate], "18-Dec-26");
  EXPECT_EQ(saved->sheet.slots[kDayDates], timeclock_test::NewCardOf(kFriday).slots[kDayDates]);
  // The period and day dates checked above are the filled slots; from the first day's In to the
  // last slot, nothing may be filled in.
  for (int slot = TimeIn(1); slot < kSlotCount; ++slot) EXPECT_EQ(saved->sheet.slots[slot], "");
}

TEST_F(CardWritingActions, NewRefusesANameThatIsTakenUnlessToldToReplaceIt) {
  // The bytes are no card on purpose: the name being taken is enough for a refusal, and --replace
  // does not need the old file to be readable.
  dir.Write("A.SAV", "what was there\r\n");
  EXPECT_EQ(Run({"--new", "2026-12-18", "A.SAV"}), 1);
  ExpectOneLineOfRefusal("A.SAV: is there already; nothing made (--replace replaces it)");
  EXPECT_EQ(dir.Read("A.SAV"), "what was there\r\n");
  ASSERT_EQ(Run({"--new", "2026-12-18", "A.SAV", "--replace"}), 0) << err;
  EXPECT_EQ(Saved("A.SAV")->sheet.slots, timeclock_test::NewCardOf(kFriday).slots);
}

TEST_F(CardWritingActions, ADateThatIsNoFridayOfACardIsMisuse) {
  // The first two are a Thursday in both spellings. 1969-12-26 and 2070-01-03 are real Fridays,
  // each one week beyond the earliest and latest that the test of --new above has accepted.
  for (const std::string date : {"2026-12-17", "17-Dec-26", "2026-02-30", "2026-12-18x",
                                 "1969-12-26", "2070-01-03", "18.12.2026", ""}) {
    SCOPED_TRACE(date);
    EXPECT_EQ(Run({"--new", date, "A.SAV"}), 2);
    ExpectOneLineOfRefusal(date + ": not a Friday");
    EXPECT_FALSE(dir.Has("A.SAV"));
  }
}

// --- --calculate

TEST_F(CardWritingActions, CalculateIsF9SavedWithTheTotalAndWhatItWas) {
  // Day 1 is Sunday the 6th, so day 9 is Monday the 14th. "8:5" counts as 08:05, five minutes
  // after the planned 08:00, which takes the total from 80:00 to 79:55.
  Sheet card = timeclock_test::CalculatedCardOf(kFriday);
  card.slots[TimeIn(9)] = "8:5";  // typed into the file, never calculated
  Save("A.SAV", card);
  ASSERT_EQ(Run({"--calculate", "A.SAV"}), 0) << err;
  EXPECT_EQ(out, "card 79:55, was 80:00\n");
  EXPECT_EQ(err, "");
  EXPECT_EQ(dir.Read("A.SAV"), cardfile::EncodeCard(kName, kDepartment, FigureCard(card, {}).card));
  // A card never calculated held no total.
  Save("B.SAV", timeclock_test::NewCardOf(kFriday));
  // New's card has its times but no total yet, so the old figure is reported as empty and not as
  // 00:00.
  ASSERT_EQ(Run({"--calculate", "B.SAV"}), 0) << err;
  EXPECT_EQ(out, "card 80:00, was empty\n");
}

TEST_F(CardWritingActions, CalculateFollowsTheOvertimeRulesOfTheSettings) {
  config::Settings settings = config::ReadStoredSettings(settingsDir.Text() + "/");
  // The flag is added to the stored ones and written back before Run, because the action reads its
  // settings from that directory.
  settings.flags |= config::kDailyOvertime;
  settingsDir.Write(config::kSettingsFileName, config::EncodeSettings(settings));
  Sheet card = timeclock_test::CalculatedCardOf(kFriday);
  // Leaving at 18:30 and not at 17:00 makes Monday 9:30 long. The 1:30 beyond eight hours goes
  // into the overtime slot and still counts in the card's total, 80:00 + 1:30 = 81:30.
  card.slots[TimeOut(9)] = "18:30";
  Save("A.SAV", card);
  ASSERT_EQ(Run({"--calculate", "A.SAV"}), 0) << err;
  EXPECT_EQ(out, "card 81:30, was 80:00\n");
  EXPECT_EQ(Saved("A.SAV")->sheet.slots[Overtime(9)], "01:30");
}

// --- every writer's refusals: one line, status 1, the file as it was

TEST_F(CardWritingActions, EachRefusalOfAWriterIsOneLineStatusOneAndTheFileUntouched) {
  Sheet overfull = timeclock_test::CalculatedCardOf(kFriday);
  // Monday already has 8 hours worked; 20 of vacation bring it to 28, past the 24 a day can hold.
  overfull.slots[Vacation(9)] = "20:00";
  Save("over.SAV", overfull);
  Save("A.SAV", timeclock_test::CalculatedCardOf(kFriday));
  // A valid card under the program's own file name, so that only the name can be the reason for
  // the refusal.
  Save("HrSlat.Rec", timeclock_test::CalculatedCardOf(kFriday));
  dir.Write("junk.SAV", "not a card\r\n");
  // The interval lies on Monday the 14th, the overfull day, so importing it into over.SAV still
  // leaves more than 24 hours there.
  dir.Write("w.json", R"([{"start":"20261214T070000Z","end":"20261214T160000Z"}])");
  const fs::path userLock = host::MailboxLockFile(runtimeDir.path(), shell::kInstanceMailboxName);
  const fs::path directoryLock = host::DirectoryLockFile(settingsDir.Text() + "/");
  // The test takes the lock itself, so the pid named in the refusal is that of this process.
  const std::string running = "HourSlate runs for this user (pid " + std::to_string(::getpid()) +
                              ") and may hold the card; ";
  struct {
    std::vector<std::string> arguments;
    std::optional<fs::path> held;  // by a running copy
    std::string says;
  } cases[] = {
      {{"--calculate", "over.SAV"},
       {},
       "over.SAV: the card is not calculated: Monday 14-Dec-26 comes to more than 24 hours; "
       "nothing saved"},
      {{"--calculate", "junk.SAV"}, {}, "junk.SAV: not a valid card file"},
      {{"--calculate", "B.SAV"}, {}, "B.SAV: cannot be read"},
      {{"--calculate", "A.SAV"}, userLock, running + "nothing calculated"},
      {{"--calculate", "A.SAV"}, directoryLock, "HourSlate runs on the directory"},
      {{"--calculate", "HrSlat.Rec"}, {}, "HrSlat.Rec: is one of the program's own files"},
      {{"--new", "2026-12-18", "A.SAV", "--replace"}, userLock, running + "nothing made"},
      {{"--new", "2026-12-18", "HrSlat.Rec", "--replace"},
       {},
       "HrSlat.Rec: is one of the program's own files"},
      {{"--punch", "in", "A.SAV", "--at", "2026-12-14 08:03"},
       userLock,
       running + "nothing punched: type In 08:03 into Monday 14-Dec-26 in the running copy"},
      {{"--import", "w.json", "A.SAV"}, userLock, running + "nothing imported"},
      {{"--import", "w.json", "over.SAV"},
       {},
       "over.SAV: the card is not calculated: Monday 14-Dec-26 comes to more than 24 hours; "
       "nothing imported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1] + " " + c.says);
    // --calculate is followed directly by the card; --new, --punch and --import have a date, a
    // direction or a source file before it.
    const std::string name = c.arguments[0] == "--calculate" ? c.arguments[1] : c.arguments[2];
    // No value stands for a missing file, as with B.SAV, so a refusal that created an empty file
    // would show as a difference.
    const std::optional<std::string> before =
        dir.Has(name) ? std::optional<std::string>(dir.Read(name)) : std::nullopt;
    // One lock object for each case: several cases take the same user lock, and each must find it
    // free again.
    host::LockFile copy;
    if (c.held) {
      ASSERT_EQ(copy.Take(*c.held), host::LockFile::Outcome::kTaken);
    }
    EXPECT_EQ(Run(c.arguments), 1);
    ExpectOneLineOfRefusal(c.says);
    EXPECT_EQ(dir.Has(name) ? std::optional<std::string>(dir.Read(name)) : std::nullopt, before);
  }
}

// --- a forgotten punch

TEST_F(CardWritingActions, AForgottenPunchKeepsEveryRuleOfAPunchNow) {
  clock.today = {2027, 3, 1};  // long after: the clock is not asked
  clock.time = {11, 11};
  Sheet card = timeclock_test::NewCardOf(kFriday);
  card.slots[TimeIn(9)] = "22:00";  // Monday the 14th: a night shift, Out still planned
  card.slots[TimeIn(10)] = "";
  Save("A.SAV", card);
  // The Out on Tuesday morning closes Monday's night shift: 22:00 to 06:30 is 8:30. Tuesday has no
  // In and counts nothing, so the other eight working days give 64:00 and the card 72:30.
  ASSERT_EQ(Run({"--punch", "out", "A.SAV", "--at", "2026-12-15 06:30"}), 0) << err;
  EXPECT_EQ(out, "Out 06:30 on Mo 14-Dec-26 (was 17:00); day 08:30, card 72:30\n");
  EXPECT_EQ(Saved("A.SAV")->sheet.slots[TimeOut(9)], "06:30");
  // The joined form --at= is taken as well. Seven minutes late makes the day 07:53 and the card
  // 72:23.
  ASSERT_EQ(Run({"--punch", "in", "A.SAV", "--at=2026-12-16 08:07"}), 0) << err;
  EXPECT_EQ(out, "In 08:07 on We 16-Dec-26 (was 08:00); day 07:53, card 72:23\n");

  // Taken after the two accepted punches; both refusals below must leave these bytes alone. The
  // 20th is the day after the period ends, and 11:58 is before the planned lunch-out.
  const std::string saved = dir.Read("A.SAV");
  EXPECT_EQ(Run({"--punch", "in", "A.SAV", "--at", "2026-12-20 08:00"}), 1);
  ExpectOneLineOfRefusal("A.SAV: today (20-Dec-26) is outside the card's period");
  EXPECT_EQ(Run({"--punch", "lunch-in", "A.SAV", "--at", "2026-12-16 11:58"}), 1);
  ExpectOneLineOfRefusal("lunch-in at 11:58 comes before the lunch-out 12:00 on We 16-Dec-26");
  EXPECT_EQ(dir.Read("A.SAV"), saved);
}

TEST_F(CardWritingActions, AForgottenPunchAtATimeThatIsNoneIsMisuse) {
  Save("A.SAV", timeclock_test::NewCardOf(kFriday));
  const std::string saved = dir.Read("A.SAV");
  // The form is strict: two digits for hour and minute, one space between date and time, nothing
  // after it. The card's own date form, which --new accepts, is refused here.
  for (const std::string at :
       {"2026-12-14 8:03", "2026-12-14 24:00", "2026-12-14 08:60", "2026-12-14T08:03",
        "2026-12-32 08:03", "14-Dec-26 08:03", "2026-12-14 -8:03", "2026-12-14 08:03 "}) {
    SCOPED_TRACE(at);
    // Status 2 marks a time that cannot be read; a readable one that the card cannot take, such as
    // a day outside its period, gives 1.
    EXPECT_EQ(Run({"--punch", "in", "A.SAV", "--at", at}), 2);
    ExpectOneLineOfRefusal("--at " + at + ": not 'YYYY-MM-DD HH:MM'");
  }
  EXPECT_EQ(dir.Read("A.SAV"), saved);
}

}  // namespace
