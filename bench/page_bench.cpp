// Building the printed page of a full, calculated card.

#include <benchmark/benchmark.h>

#include <string>

#include "print/page.h"

namespace {

void BuildPageOfFullCard(benchmark::State& state) {
  timecard::Sheet sheet;
  sheet.slots[timecard::kPeriodDate] = "19-Jan-90";
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    // One slot holds the dates of all days end to end, nine characters each, so the text is
    // appended and not assigned.
    sheet.slots[timecard::kDayDates] += "07-Jan-90";
    for (int slot = timecard::TimeIn(day); slot <= timecard::Holiday(day); ++slot)
      sheet.slots[slot] = "08:30";
    sheet.slots[timecard::kDayTotals] += " 42:30";
  }
  // The figures agree with each other: 14 days of 42:30 make 595:00, and 14 entries of 8:30 make
  // the 119:00 of each total below.
  sheet.slots[timecard::kDayTotals] += "595:00";
  for (int slot = timecard::kRegularTotal; slot <= timecard::kHolidayTotal; ++slot)
    sheet.slots[slot] = "119:00";
  const std::string name = "Ann Smith" + std::string(14, ' ');
  const std::string department = "Accounts" + std::string(13, ' ');
  for (auto _ : state) {
    print::Page page = print::BuildPage(name, department, sheet);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BuildPageOfFullCard)->Unit(benchmark::kMicrosecond);

}  // namespace
