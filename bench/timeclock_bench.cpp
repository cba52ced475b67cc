// The time clock's commands as a login script and a year's review run them:
// one punch (read, stamp, figure, save atomically) and the report of 1,000
// card files, each read once. Their standard output goes to /dev/null.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "cardfile/card_layout.h"
#include "core/card_date.h"
#include "core/time_arithmetic.h"
#include "host/dos_files.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"
#include "timeclock/punch_command.h"
#include "timeclock/report_command.h"

namespace {

// Standard output to /dev/null while it lives.
class QuietOutput {
 public:
  QuietOutput() : saved_(::dup(1)) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::close(null);
  }
  ~QuietOutput() {
    ::dup2(saved_, 1);
    ::close(saved_);
  }

 private:
  int saved_;
};

// A card as New makes it for the period of `friday`, calculated or not.
std::string CardBytes(const core::CalendarDate& friday) {
  timecard::Sheet sheet;
  sheet.slots[timecard::kPeriodDate] = core::FormatDate(friday.month, friday.day, friday.year);
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    const core::CalendarDate date = core::AddDays(friday, day - 13);
    sheet.slots[timecard::kDayDates] += core::FormatDate(date.month, date.day, date.year);
    if (day % 7 == 0 || day % 7 == 1) continue;
    sheet.slots[timecard::TimeIn(day)] = "08:00";
    sheet.slots[timecard::LunchOut(day)] = "12:00";
    sheet.slots[timecard::LunchIn(day)] = "13:00";
    sheet.slots[timecard::TimeOut(day)] = "17:00";
  }
  return cardfile::EncodeCard("Ann Smith" + std::string(14, ' '), "Accounts" + std::string(13, ' '),
                              sheet);
}

void PunchOneCard(benchmark::State& state) {
  testing_support::TempDir dir;
  const std::string file = (dir.path() / "A.SAV").string();
  host::dos_files::ReplaceFile(file, CardBytes({2026, 12, 18}));
  testing_support::TestClock clock;
  clock.today = {2026, 12, 14};
  // The locks of running copies, apart from any real copy's.
  testing_support::TempDir runtime;
  host::Environment environment;
  environment.runtimeDir = runtime.Text();
  const timeclock::PunchRequest request{timeclock::PunchKind::kIn, file, "Quilbex", "", {}};
  QuietOutput quiet;
  for (auto _ : state) {
    if (timeclock::RunPunch(request, clock, environment) != 0) state.SkipWithError("not punched");
  }
}
BENCHMARK(PunchOneCard)->Unit(benchmark::kMillisecond);

void ReportOfAThousandCards(benchmark::State& state) {
  testing_support::TempDir dir;
  for (int n = 0; n < 1000; ++n) {
    const core::CalendarDate friday = core::AddDays({1990, 1, 5}, 14 * n);
    host::dos_files::ReplaceFile((dir.path() / ("C" + std::to_string(n) + ".SAV")).string(),
                                 CardBytes(friday));
  }
  timeclock::ReportRequest request;
  request.names = {dir.Text()};
  QuietOutput quiet;
  for (auto _ : state) {
    if (timeclock::RunReport(request) != 0) state.SkipWithError("a card was skipped");
  }
}
BENCHMARK(ReportOfAThousandCards)->Unit(benchmark::kMillisecond);

}  // namespace
