#include "timeclock/report.h"

#include <algorithm>
#include <tuple>

#include "host/cp437.h"
#include "host/text.h"

namespace timeclock {

namespace {

// The first and last days of a period from its Friday, the thirteenth day.
constexpr int kFirstDayBeforeFriday = -12;
constexpr int kLastDayAfterFriday = 1;

auto Order(const card_export::ReportRow& row) {
  return std::tie(row.friday.year, row.friday.month, row.friday.day, row.file);
}

bool SamePeriod(const card_export::ReportRow& a, const card_export::ReportRow& b) {
  return a.friday.year == b.friday.year && a.friday.month == b.friday.month &&
         a.friday.day == b.friday.day;
}

}  // namespace

std::optional<card_export::ReportRow> ReportRowOf(const NamedCard& named,
                                                  const timecard::OvertimeRules& rules) {
  const timecard::Sheet& stored = named.card.sheet;
  const std::optional<core::CalendarDate> friday =
      core::ReadCardDate(stored.slots[timecard::kPeriodDate]);
  if (!friday) return std::nullopt;
  const timecard::CardFigures figures = timecard::FigureCard(stored, rules);
  card_export::ReportRow row;
  row.file = host::cp437::NameToUtf8(named.file);
  row.friday = *friday;
  row.notFriday = !core::IsFriday(*friday);
  row.first = core::AddDays(*friday, kFirstDayBeforeFriday);
  row.last = core::AddDays(*friday, kLastDayAfterFriday);
  row.employee = host::cp437::ToUtf8(host::TrimBlanks(named.card.employeeName));
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    const timecard::DayFigures& day = figures.days[static_cast<std::size_t>(d)];
    row.amounts.Add({day.regular, day.overtime, day.vacation, day.sick, day.holiday});
  }
  for (int slot = timecard::TimeIn(1); slot <= timecard::kDayTotals; ++slot) {
    if (figures.card.slots[slot] != stored.slots[slot]) row.differs = true;
  }
  return row;
}

card_export::Report ReportOf(std::vector<card_export::ReportRow> rows, std::optional<int> year) {
  if (year) {
    std::erase_if(rows,
                  [&](const card_export::ReportRow& row) { return row.friday.year != *year; });
  }
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return Order(a) < Order(b); });
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (SamePeriod(rows[i - 1], rows[i])) rows[i - 1].duplicate = rows[i].duplicate = true;
  }
  card_export::Report report;
  for (const card_export::ReportRow& row : rows) {
    if (report.years.empty() || report.years.back().year != row.friday.year) {
      report.years.push_back({row.friday.year, 0, {}});
    }
    for (card_export::ReportSums* sums : {&report.years.back(), &report.all}) {
      ++sums->cards;
      sums->amounts.Add(row.amounts);
    }
  }
  report.rows = std::move(rows);
  return report;
}

}  // namespace timeclock
