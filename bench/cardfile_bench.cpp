// Save plus load of a full card: the 150 lines written to a card file
// (replaced atomically) and read back and checked, as Save and Load do.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cardfile/card_layout.h"
#include "host/dos_files.h"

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
    sheet.manualRegular[day] = static_cast<float>(day % 2);
  }
  sheet.slots[timecard::kDayTotals] += "112:00";
  for (int slot = timecard::kRegularTotal; slot <= timecard::kHolidayTotal; ++slot)
    sheet.slots[slot] = "112:00";
  return sheet;
}

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hrslat-bench-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    path_ = ::mkdtemp(name.data());
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void SaveAndLoadFullCard(benchmark::State& state) {
  const timecard::Sheet sheet = FullCard();
  const std::string name = "Ann Smith" + std::string(14, ' ');
  const std::string department = "Accounts" + std::string(13, ' ');
  ScratchDirectory dir;
  const std::string file = dir.File("WEEK12.SAV");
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
