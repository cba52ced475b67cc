// Calculate on the test host for a card with every day filled in, and the
// pure step alone on the same card.

#include <benchmark/benchmark.h>

#include "support/test_host.h"
#include "timecard/calculate.h"
#include "timecard/card_figures.h"

namespace {

// The entries go into the window's fields while the sheet starts out empty. That one sheet is
// handed to every pass, so from the second pass on Calculate begins with what the pass before left
// in it.
void BM_CalculateFullCard(benchmark::State& state) {
  host::TestHost host;
  host.recordLog = false;
  host::HostHandle window = host.NewWindow("Input", 25, 80);
  host::HostHandle keyboard = 0;
  host.ApplyPanel(host.NewPanel(), window, "worksht", window, keyboard);
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    host.WriteField(window, timecard::TimeIn(d), "08:00");
    host.WriteField(window, timecard::LunchOut(d), "12:00");
    host.WriteField(window, timecard::LunchIn(d), "12:30");
    // Each day spans 4:00 before lunch and 4:45 after it, 8:45 in all, with an hour of vacation on
    // top.
    host.WriteField(window, timecard::TimeOut(d), "17:15");
    host.WriteField(window, timecard::Vacation(d), " 1:00");
  }
  timecard::Sheet sheet;
  for (auto _ : state) {
    timecard::Calculate(host, {window, keyboard}, sheet, timecard::OvertimeRules{true});
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_CalculateFullCard)->Unit(benchmark::kMicrosecond);

// The same entries as above, put straight into the slots. No window takes part, so the gap between
// the two timings is the cost of working through the host.
void BM_FigureFullCard(benchmark::State& state) {
  timecard::Sheet sheet;
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    sheet.slots[timecard::TimeIn(d)] = "08:00";
    sheet.slots[timecard::LunchOut(d)] = "12:00";
    sheet.slots[timecard::LunchIn(d)] = "12:30";
    sheet.slots[timecard::TimeOut(d)] = "17:15";
    sheet.slots[timecard::Vacation(d)] = " 1:00";
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(timecard::FigureCard(sheet, timecard::OvertimeRules{true}));
  }
}
BENCHMARK(BM_FigureFullCard)->Unit(benchmark::kMicrosecond);

}  // namespace
