// hrslat --import: the card's own JSON back into a card file, and
// Timewarrior's export (made here as timew writes it, and by a real timew
// where there is one) into the days of a card.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cardfile/card_layout.h"
#include "config/settings.h"
#include "shell/card_writing_actions.h"
#include "support/full_disk.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "timeclock/sample_period.h"

namespace {

using namespace timecard;
using shell_test::CardWritingActions;
using shell_test::kDepartment;
using shell_test::kFriday;
using shell_test::kName;

class ImportAction : public CardWritingActions {
 protected:
  // Adds the flag to the settings already stored, so the others stay as they were. The program
  // reads them from the file, so call this before the Run that should follow the daily rule.
  void DailyOvertime() {
    config::Settings settings = config::ReadStoredSettings(settingsDir.Text() + "/");
    settings.flags |= config::kDailyOvertime;
    settingsDir.Write(config::kSettingsFileName, config::EncodeSettings(settings));
  }
  // The lines of standard error that hold `part`.
  int ErrorLinesWith(const std::string& part) const {
    int lines = 0;
    // Counts occurrences of the text, one search starting a byte after the last hit, so `part`
    // should be words that a message holds once.
    for (std::size_t at = err.find(part); at != std::string::npos; at = err.find(part, at + 1)) {
      ++lines;
    }
    return lines;
  }
  // Timewarrior exports UTC while a card holds local time. In December Berlin is one hour ahead,
  // so 21:00 UTC has to appear as 22:00 whatever the zone of the machine.
  const testing_support::ScopedEnvironment zone_{"TZ", "Europe/Berlin"};
};

// A card of every kind of day: a night shift, a midnight arrival, hours typed
// by hand, vacation, overtime and a name of letters beyond ASCII.
Sheet EveryKindOfDay() {
  Sheet card = timeclock_test::NewCardOf(kFriday);
  card.slots[TimeIn(9)] = "22:00";
  card.slots[LunchOut(9)] = "02:00";
  card.slots[LunchIn(9)] = "02:30";
  card.slots[TimeOut(9)] = "07:15";
  card.slots[TimeIn(1)] = "0:00";
  card.slots[TimeOut(1)] = "4:30";
  card.slots[Regular(3)] = "6:00";
  card.slots[Overtime(3)] = "1:15";
  // Marks the regular hours as typed by hand, so calculating keeps 6:00 and does not work them out
  // from the day's clock times.
  card.manualRegular[3] = 1;
  card.slots[Vacation(4)] = "8:00";
  card.slots[TimeOut(5)] = "24:00";
  card.slots[Sick(10)] = "2:30";
  // Hours without minutes, like the single-digit hours above, are spellings a user may type; the
  // round trip has to end in the same form that calculating gives them.
  card.slots[Holiday(11)] = "8";
  return card;
}

TEST_F(ImportAction, TheCardsJsonComesBackAsTheCardAfterF9ByteForByte) {
  DailyOvertime();
  // Byte 0x81 is the u umlaut in the DOS code page, not UTF-8, and the name ends in blanks; both
  // have to survive the way through JSON, since whole files are compared.
  const std::string name = "J\x81rgen M\x81ller" + std::string(10, ' ');  // Jürgen Müller
  const Sheet card = EveryKindOfDay();
  dir.Write("C.SAV", cardfile::EncodeCard(name, kDepartment, card));
  ASSERT_EQ(Run({"--export", "C.SAV", "c.json"}), 0) << err;
  ASSERT_EQ(Run({"--import", "c.json", "D.SAV"}), 0) << err;
  // Day by day: 4:30 on day 1, 7:15 by hand on day 3, 16:00 with vacation on day 4, 15:00 until
  // midnight on day 5, 8:45 for the night of day 9, 10:30 with sick time on day 10, 16:00 with the
  // holiday on day 11, and four plain days of 8:00 make 110:00.
  EXPECT_EQ(out, "14 days imported; card 110:00\n");
  EXPECT_EQ(err, "");
  // C.SAV is calculated in place after it was exported, so the JSON came from the uncalculated
  // card and equal files show that the import calculates by itself.
  ASSERT_EQ(Run({"--calculate", "C.SAV"}), 0) << err;
  EXPECT_EQ(dir.Read("D.SAV"), dir.Read("C.SAV"));
  // A period whose first days lie in 1969.
  ASSERT_EQ(Run({"--new", "1970-01-02", "F.SAV"}), 0) << err;
  // This period begins on Sunday 21 December 1969, twelve days before its Friday, so eleven of its
  // days fall before 1970 and must still be taken from a card's own JSON.
  ASSERT_EQ(Run({"--export", "F.SAV", "f.json"}), 0) << err;
  ASSERT_EQ(Run({"--import", "f.json", "G.SAV"}), 0) << err;
  ASSERT_EQ(Run({"--calculate", "F.SAV"}), 0) << err;
  EXPECT_EQ(dir.Read("G.SAV"), dir.Read("F.SAV"));
  // Named as what it is, whatever its shape.
  ASSERT_EQ(Run({"--import", "c.json", "E.SAV", "--from", "hrslat-card"}), 0) << err;
  EXPECT_EQ(dir.Read("E.SAV"), dir.Read("C.SAV"));
}

TEST_F(ImportAction, DaysOutsideTheCardsPeriodAreNamedAndLeftOutTheOthersSaved) {
  Save("C.SAV", timeclock_test::CalculatedCardOf(kFriday));
  ASSERT_EQ(Run({"--export", "C.SAV", "c.json"}), 0) << err;
  // A week later: its first week is C's second.
  Sheet later = timeclock_test::NewCardOf({2026, 12, 25});
  later.slots[TimeIn(1)] = "09:00";  // Sunday the 13th, C's day 8: the data has it, empty
  later.slots[TimeIn(9)] = "07:00";  // Monday the 21st: not in the data, kept
  Save("L.SAV", later);
  // The data covers 6 to 19 December and the card 13 to 26 December: seven days match and seven
  // are left out. Status 1 reports the days left out, although the card is saved.
  EXPECT_EQ(Run({"--import", "c.json", "L.SAV"}), 1);
  EXPECT_EQ(out, "7 days imported; card 81:00\n");
  EXPECT_EQ(ErrorLinesWith("is outside the card's period, 13-Dec-26 to 26-Dec-26; left out"), 7)
      << err;
  EXPECT_NE(err.find("hrslat: c.json: 2026-12-06 is outside the card's period"), std::string::npos);
  const Sheet saved = cardfile::DecodeCard(dir.Read("L.SAV"))->sheet;
  // An empty day in the data replaces what the card held: the 09:00 typed on Sunday is gone, and
  // calculating shows the blank as 00:00.
  EXPECT_EQ(saved.slots[TimeIn(1)], "00:00");
  EXPECT_EQ(saved.slots[TimeIn(2)], "08:00");
  EXPECT_EQ(saved.slots[TimeIn(9)], "07:00");
  EXPECT_EQ(saved.slots[kPeriodDate], "25-Dec-26");
}

// Timewarrior's export of the week of Monday 14 December 2026, UTC, with
// tags; the last interval still runs.
const std::string kTimewarrior = R"([
{"id":7,"start":"20261214T210000Z","end":"20261215T010000Z","tags":["night"]},
{"id":6,"start":"20261215T013000Z","end":"20261215T061500Z","tags":["night","ward 3"]},
{"id":5,"start":"20261216T070000Z","end":"20261216T090000Z","tags":["a"]},
{"id":4,"start":"20261216T091500Z","end":"20261216T110000Z"},
{"id":3,"start":"20261216T114500Z","end":"20261216T170000Z","tags":["c"]},
{"id":2,"start":"20261130T070000Z","end":"20261130T110000Z","tags":["old"]},
{"id":1,"start":"20261217T070000Z","tags":["work"]}
]
)";

TEST_F(ImportAction, TimewarriorsIntervalsBecomeTheDaysTheirShiftsBegan) {
  DailyOvertime();
  Sheet card = timeclock_test::NewCardOf(kFriday);
  card.slots[TimeIn(9)] = "";  // Monday the 14th: a night shift ahead
  card.slots[Vacation(12)] = "8:00";
  Save("A.SAV", card);
  dir.Write("w.json", kTimewarrior);
  EXPECT_EQ(Run({"--import", "w.json", "A.SAV"}), 1);
  // The night counts 8:45 and Wednesday 9:00; the other eight planned days give 64:00 and the
  // vacation 8:00, together 89:45.
  EXPECT_EQ(out, "2 days imported; card 89:45\n");
  EXPECT_EQ(err,
            "hrslat: w.json: the interval begun 2026-12-17 08:00 still runs; left out\n"
            "hrslat: w.json: 2026-11-30 is outside the card's period, 06-Dec-26 to 19-Dec-26; "
            "left out\n"
            "hrslat: w.json: We 16-Dec-26 has 3 intervals, more gaps than its one lunch: its "
            "regular hours are typed by hand as their sum, 08:00 and 01:00 overtime\n");
  const Sheet saved = cardfile::DecodeCard(dir.Read("A.SAV"))->sheet;
  // Two intervals 30 minutes apart form one shift with that gap as its lunch. The part after
  // midnight stays with Monday, and 8:45 splits into 8:00 regular and 0:45 overtime.
  const std::vector<std::string> night = {saved.slots[TimeIn(9)],  saved.slots[LunchOut(9)],
                                          saved.slots[LunchIn(9)], saved.slots[TimeOut(9)],
                                          saved.slots[Regular(9)], saved.slots[Overtime(9)]};
  EXPECT_EQ(night,
            (std::vector<std::string>{"22:00", "02:00", "02:30", "07:15", "08:00", "00:45"}));
  EXPECT_EQ(saved.manualRegular[9], 0);
  // The 45-minute gap becomes the lunch and the 15-minute one has no place on the card. The clock
  // times alone would give 9:15, but the intervals sum to 9:00, hence the hours set by hand.
  const std::vector<std::string> three = {saved.slots[TimeIn(11)],  saved.slots[LunchOut(11)],
                                          saved.slots[LunchIn(11)], saved.slots[TimeOut(11)],
                                          saved.slots[Regular(11)], saved.slots[Overtime(11)]};
  EXPECT_EQ(three,
            (std::vector<std::string>{"08:00", "12:00", "12:45", "18:00", "08:00", "01:00"}));
  EXPECT_EQ(saved.manualRegular[11], 1);
  // The days the data lacks keep what they held: Thursday's plan, Thursday's vacation.
  EXPECT_EQ(saved.slots[TimeIn(12)], "08:00");
  EXPECT_EQ(saved.slots[Vacation(12)], "08:00");
  // Tuesday keeps its planned start even though the night shift ran into it until 07:15.
  EXPECT_EQ(saved.slots[TimeIn(10)], "08:00");
}

TEST_F(ImportAction, WithoutACardTheCardIsMadeForTheWeekOfTheLastDay) {
  dir.Write("w.json", kTimewarrior);
  // N.SAV does not exist yet. The last finished interval is on Wednesday 16 December, so the card
  // gets that week's Friday, the 18th; the interval of 30 November then lies outside it, hence
  // status 1.
  ASSERT_EQ(Run({"--import", "w.json", "N.SAV", "--from=timewarrior", "--empty"}), 1);
  const std::optional<cardfile::Card> saved = cardfile::DecodeCard(dir.Read("N.SAV"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->employeeName, kName);
  EXPECT_EQ(saved->sheet.slots[kPeriodDate], "18-Dec-26");
  EXPECT_EQ(saved->sheet.slots[TimeIn(2)], "00:00");    // blank, as F9 leaves it
  EXPECT_EQ(saved->sheet.slots[Regular(11)], "09:00");  // no daily rule: the whole sum
}

TEST_F(ImportAction, DaysOfYearsNoCardHoldsAreNamedAndLeftOut) {
  dir.Write("w.json", R"([{"start":"22000105T070000Z","end":"22000105T160000Z"},)"
                      R"({"start":"19691231T070000Z","end":"19691231T160000Z"},)"
                      R"({"start":"20261214T070000Z","end":"20261214T160000Z"}])");
  // The year 2200 must not choose the period of the new card: the latest day a card can hold, 14
  // December 2026, does. That day's 9:00 and nine planned days of 8:00 make 81:00, and the
  // messages come in date order, not in the order of the data.
  EXPECT_EQ(Run({"--import", "w.json", "N.SAV"}), 1);
  EXPECT_EQ(out, "1 day imported; card 81:00\n");
  EXPECT_EQ(err,
            "hrslat: w.json: 1969-12-31 is outside the years a card holds, 1970 to 2069; left out\n"
            "hrslat: w.json: 2200-01-05 is outside the years a card holds, 1970 to 2069; left "
            "out\n");
  EXPECT_EQ(cardfile::DecodeCard(dir.Read("N.SAV"))->sheet.slots[kPeriodDate], "18-Dec-26");
}

TEST_F(ImportAction, TheGapThatPartsShiftsCanBeNamed) {
  Save("A.SAV", timeclock_test::NewCardOf(kFriday));
  dir.Write("w.json", kTimewarrior);
  // A limit of 20 minutes makes the 30-minute pause at 02:00 part two shifts, so the second one
  // belongs to Tuesday, the day it began.
  ASSERT_EQ(Run({"--import", "w.json", "A.SAV", "--gap", "20"}), 1);
  const Sheet saved = cardfile::DecodeCard(dir.Read("A.SAV"))->sheet;
  EXPECT_EQ(saved.slots[TimeOut(9)], "02:00");
  EXPECT_EQ(saved.slots[TimeIn(10)], "02:30");
  EXPECT_EQ(saved.slots[TimeOut(10)], "07:15");
}

TEST_F(ImportAction, DataThatIsNeitherIsRefusedAndMisuseIsStatusTwo) {
  Save("A.SAV", timeclock_test::NewCardOf(kFriday));
  const std::string before = dir.Read("A.SAV");
  dir.Write("bad.json", "{\"format\": \"other\"}");
  // A card's JSON whose Friday is a Thursday.
  dir.Write("thursday.json", R"({"format": "hrslat-card", "employee": "A", "department": "", )"
                             R"("periodFriday": "2026-12-17", "days": []})");
  dir.Write("none.json", "not json");
  dir.Write("w.json", kTimewarrior);
  // Status 1 stands for data that cannot be used and status 2 for wrong arguments; in either case
  // the card file must keep its bytes.
  struct {
    std::vector<std::string> arguments;
    int status;
    std::string says;
  } cases[] = {
      {{"--import", "bad.json", "A.SAV"},
       1,
       "bad.json: is neither a card's JSON (\"format\": \"hrslat-card\") nor an export of "
       "Timewarrior's (timew export); nothing imported"},
      {{"--import", "none.json", "A.SAV"}, 1, "none.json: is no JSON; nothing imported"},
      {{"--import", "w.json", "A.SAV", "--from", "hrslat-card"}, 1, "w.json: is no card's JSON"},
      {{"--import", "gone.json", "A.SAV"}, 1, "gone.json: cannot be read"},
      {{"--import", "thursday.json", "A.SAV"}, 1, "thursday.json: is no card's JSON"},
      {{"--import", "w.json", "A.SAV", "--from", "csv"}, 2, "wrong arguments for --import"},
      {{"--import", "w.json", "A.SAV", "--gap", "0"}, 2, "--gap 0: not a number of minutes"},
      {{"--import", "w.json", "A.SAV", "--gap", "4h"}, 2, "--gap 4h: not a number of minutes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(Run(c.arguments), c.status);
    ExpectOneLineOfRefusal(c.says);
    EXPECT_EQ(dir.Read("A.SAV"), before);
  }
}

TEST_F(ImportAction, AnImportThatCannotBeWrittenLeavesTheCardAsItWas) {
  Save("A.SAV", timeclock_test::NewCardOf(kFriday));
  const std::string before = dir.Read("A.SAV");
  dir.Write("w.json", kTimewarrior);
  EXPECT_EQ(testing_support::OnAFullDisk([&] {
              const std::optional<int> status = Run({"--import", "w.json", "A.SAV"});
              // The lambda answers 0 when the refusal is as expected, and anything else, an empty
              // status included, gives 1 and fails the outer check.
              const bool oneLine =
                  err.rfind("hrslat: A.SAV: cannot be written: ", 0) == 0 && out.empty();
              return status == 1 && oneLine ? 0 : 1;
            }),
            0);
  EXPECT_EQ(dir.Read("A.SAV"), before);
}

// A real Timewarrior's database, tracked as a user tracks: a night shift, a
// day of three intervals, an interval still running.
TEST_F(ImportAction, ARealTimewarriorsExportIsImported) {
  if (std::system("command -v timew >/dev/null 2>&1") != 0) GTEST_SKIP() << "no timew";
  testing_support::TempDir database;
  // Keeps the user's own Timewarrior data out of the test. Declared after the directory, the
  // variable is restored before the directory goes.
  const testing_support::ScopedEnvironment db("TIMEWARRIORDB", database.Text());
  // The first asks to make the database: yes.
  ASSERT_EQ(std::system("yes | timew track 2026-12-14T22:00 - 2026-12-15T02:00 night "
                        ">/dev/null 2>&1"),
            0);
  for (const std::string track :
       {"timew track 2026-12-15T02:30 - 2026-12-15T06:15 night",
        "timew track 2026-12-16T08:00 - 2026-12-16T10:00 a",
        "timew track 2026-12-16T10:15 - 2026-12-16T12:00 b",
        "timew track 2026-12-16T12:45 - 2026-12-16T17:00 c", "timew start 2026-12-17T08:00 work"}) {
    // With its input closed off, a question from timew cannot leave the test waiting.
    ASSERT_EQ(std::system((track + " >/dev/null 2>&1 </dev/null").c_str()), 0) << track;
  }
  // The shell writes into the working directory, where the import below looks for the relative
  // name.
  ASSERT_EQ(std::system("timew export >w.json 2>/dev/null </dev/null"), 0);
  Save("A.SAV", timeclock_test::NewCardOf(kFriday));
  // Status 0 here, although a running interval is left out and a day needed hours by hand: neither
  // counts as a failure, unlike a day outside the period.
  ASSERT_EQ(Run({"--import", "w.json", "A.SAV"}), 0) << err << dir.Read("w.json");
  // Monday's night gives 7:45, Wednesday 2:00, 1:45 and 4:15, so 8:00, and the eight other planned
  // days 64:00.
  EXPECT_EQ(out, "2 days imported; card 79:45\n");
  EXPECT_NE(err.find("the interval begun 2026-12-17 08:00 still runs; left out"), std::string::npos)
      << err;
  EXPECT_NE(err.find("We 16-Dec-26 has 3 intervals"), std::string::npos) << err;
  const Sheet saved = cardfile::DecodeCard(dir.Read("A.SAV"))->sheet;
  EXPECT_EQ(saved.slots[TimeIn(9)], "22:00");
  EXPECT_EQ(saved.slots[TimeOut(9)], "06:15");
  EXPECT_EQ(saved.slots[Regular(11)], "08:00");
}

}  // namespace
