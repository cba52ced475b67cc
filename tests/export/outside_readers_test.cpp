// The exports as other programs take them in: Python's strict csv reader and
// json, and sqlite3 importing the rows of several cards into one table.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/card_csv.h"
#include "export/card_data.h"
#include "export/year_end_card.h"
#include "print/sample_cards.h"
#include "support/temp_dir.h"

namespace {

const std::string kGolden = std::string(HRSLAT_SOURCE_DIR) + "/tests/export/golden/";

// The shell's command -v exits with 0 when it finds the program, so the program itself is not run
// for this check.
bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " > /dev/null").c_str()) == 0;
}

// Returns what the command wrote to standard output. Its exit status is dropped and a pipe that
// cannot be opened gives an empty string, so a failing command shows up in a test as text that
// differs from the expected one.
std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  // With an element size of 1, fread returns a count of bytes, so a short last block is appended
  // at its own length.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  pclose(pipe);
  return output;
}

TEST(OutsideReaders, PythonReadsTheGoldenCsvStrictlyAndItAgreesWithTheJson) {
  if (!Installed("python3")) GTEST_SKIP() << "python3 is not installed";
  for (const char* card : {"year_end_card", "calculated_card"}) {
    EXPECT_EQ(
        Output("python3 " + std::string(HRSLAT_SOURCE_DIR) + "/tests/export/read_exports.py " +
               kGolden + card + ".csv " + kGolden + card + ".json"),
        "ok\n")
        << card;
  }
}

// Two cards stacked in one table, the 1990 card after the one that crosses
// into 2027: ordered by date, the days come in the calendar's order.
TEST(OutsideReaders, SqliteSortsTheImportedDaysByDate) {
  if (!Installed("sqlite3")) GTEST_SKIP() << "sqlite3 is not installed";
  testing_support::TempDir dir;
  const card_export::CardData yearEnd =
      card_export::CardDataOf(testing_support::kYearEndName, testing_support::kYearEndDepartment,
                              testing_support::YearEndCard());
  const card_export::CardData old =
      card_export::CardDataOf("No Name?", "No Department!", testing_support::CalculatedCard());
  dir.Write("year_end.csv", card_export::CardCsv(yearEnd));
  dir.Write("old.csv", card_export::CardCsv(old));
  // The first import makes the table from the file's header line. The second finds the table there
  // already and would take its header for a row, hence --skip 1.
  const std::string sorted =
      Output("sqlite3 :memory: -cmd '.import --csv " + dir.Text() +
             "/year_end.csv card' -cmd '.import --csv --skip 1 " + dir.Text() +
             "/old.csv card' \"SELECT date FROM card WHERE kind = 'day' ORDER BY date\"");
  // The older card was imported last but is expected first, so rows left in import order would not
  // match.
  std::string expected;
  for (const card_export::CardData* card : {&old, &yearEnd}) {
    for (const card_export::CardRow& day : card->days) expected += day.date + "\n";
  }
  EXPECT_EQ(sorted, expected);
  // 79:04 is 79 + 4/60 hours, rounded to 79.07. The padding spaces are gone, the code page 437
  // letter 81h has become C3 BC in UTF-8, and the comma in the department has not split its field.
  EXPECT_EQ(Output("sqlite3 :memory: -cmd '.import --csv " + dir.Text() +
                   "/year_end.csv card' \"SELECT employee, department, period_friday, "
                   "day_total_hours FROM card WHERE kind = 'total'\""),
            "J\xC3\xBCrgen M\xC3\xBCller|Lager, Nacht|2027-01-01|79.07\n");
  // Whole minutes sum exactly; the instants sort and subtract as times.
  EXPECT_EQ(Output("sqlite3 :memory: -cmd '.import --csv " + dir.Text() +
                   "/year_end.csv card' \"SELECT sum(CAST(day_total_minutes AS INTEGER)) FROM card "
                   "WHERE kind = "
                   "'day'; SELECT day_total_minutes FROM card WHERE kind = 'total'; SELECT "
                   "round((julianday(time_out_at) - julianday(time_in_at)) * 24 * 60) FROM card "
                   "WHERE date = '2026-12-22'\""),
            "4744\n4744\n510.0\n");
}

}  // namespace
