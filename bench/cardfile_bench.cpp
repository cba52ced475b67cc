// Save plus load of a full card: the 150 lines written to a card file
// (replaced atomically) and read back and checked, as Save and Load do.

#include <benchmark/benchmark.h>

#include <string>

#include "cardfile/card_layout.h"
#include "host/dos_files.h"
#include "support/temp_dir.h"

namespace {

// Every slot filled as a calculated card has it.
timecard::Sheet FullCard() {
  timecard::Sheet sheet;
  sheet.slots[timecard::kPeriodDate] = "19-Jan-90";
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    sheet.slots[timecard::kDayDates] += "07-Jan-90";
    for (int slot = timecard::TimeIn(day); slot <= timecard::Holiday(day); ++slot)
      sheet.slots[slot] = "08:00";
    sheet.slots[timecard::kDayTotals] += " 08:00";
    sheet.manualRegular[day] = day % 2 == 1;
  }
  sheet.slots[timecard::kDayTotals] += "112:00";
  for (int slot = timecard::kRegularTotal; slot <= timecard::kHolidayTotal; ++slot)
    sheet.slots[slot] = "112:00";
  return sheet;
}

void SaveAndLoadFullCard(benchmark::State& state) {
  const timecard::Sheet sheet = FullCard();
  const std::string name = "Ann Smith" + std::string(14, ' ');
  const std::string department = "Accounts" + std::string(13, ' ');
  testing_support::TempDir dir;
  const std::string file = (dir.path() / "WEEK12.SAV").string();
  for (auto _ : state) {
    host::dos_files::ReplaceFile(file, cardfile::EncodeCard(name, department, sheet));
    auto card = cardfile::DecodeCard(host::dos_files::ReadFile(file, cardfile::kCardFileLimit));
    benchmark::DoNotOptimize(card);
  }
}
BENCHMARK(SaveAndLoadFullCard)->Unit(benchmark::kMicrosecond);

// The same without the file system: encoding and checking the 150 lines.
void EncodeAndDecodeFullCard(benchmark::State& state) {
  const timecard::Sheet sheet = FullCard();
  for (auto _ : state) {
    auto card = cardfile::DecodeCard(cardfile::EncodeCard("Ann Smith", "Accounts", sheet));
    benchmark::DoNotOptimize(card);
  }
}
BENCHMARK(EncodeAndDecodeFullCard)->Unit(benchmark::kMicrosecond);

}  // namespace
