#include "timeclock/report.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "host/cp437.h"
#include "host/text.h"
#include "timecard/overfull_day.h"

namespace timeclock {

namespace {

// Dated rows by their Friday, then the rows without a period; a file's name
// decides between two of one period.
auto Order(const card_export::ReportRow& row) {
  const core::CalendarDate friday = row.period ? row.period->friday : core::CalendarDate{};
  return std::make_tuple(!row.period, friday, std::cref(row.file));
}

// Marks the rows, in period order, whose periods are one period (duplicate)
// or share days without being one (overlap).
void MarkSharedPeriods(std::vector<card_export::ReportRow>& rows) {
  for (std::size_t i = 0; i < rows.size() && rows[i].period; ++i) {
    for (std::size_t j = i + 1;
         j < rows.size() && rows[j].period && rows[j].period->first <= rows[i].period->last; ++j) {
      const bool same = rows[i].period->friday == rows[j].period->friday;
      bool card_export::ReportRow::*mark =
          same ? &card_export::ReportRow::duplicate : &card_export::ReportRow::overlap;
      rows[i].*mark = rows[j].*mark = true;
    }
  }
}

}  // namespace

card_export::ReportRow ReportRowOf(const NamedCard& named, const timecard::OvertimeRules& rules) {
  const timecard::Sheet& stored = named.card.sheet;
  const timecard::CardFigures figures = timecard::FigureCard(stored, rules);
  card_export::ReportRow row;
  row.file = host::cp437::NameToUtf8(named.file);
  if (const std::optional<core::CalendarDate> friday =
          core::ReadCardDate(stored.slots[timecard::kPeriodDate])) {
    row.period =
        card_export::ReportPeriod{core::AddDays(*friday, core::kPeriodFirstDayFromFriday),
                                  core::AddDays(*friday, core::kPeriodLastDayFromFriday), *friday};
  }
  row.employee = host::cp437::ToUtf8(host::TrimBlanks(named.card.employeeName));
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    const timecard::DayFigures& day = figures.days[static_cast<std::size_t>(d)];
    row.amounts.Add({day.regular, day.overtime, day.vacation, day.sick, day.holiday});
  }
  for (int slot = timecard::TimeIn(1); slot <= timecard::kDayTotals; ++slot) {
    if (figures.card.slots[slot] != stored.slots[slot]) row.differs = true;
  }
  if (const int overfull = timecard::OverfullDay(figures)) {
    row.overfull = timecard::OverfullDayText(stored, overfull);
  }
  return row;
}

card_export::Report ReportOf(std::vector<card_export::ReportRow> rows, std::optional<int> year) {
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return Order(a) < Order(b); });
  // Before a year is picked: a period of the year next door still shares days.
  MarkSharedPeriods(rows);
  if (year) {
    std::erase_if(rows, [&](const card_export::ReportRow& row) {
      return !row.period || row.period->friday.year != *year;
    });
  }
  card_export::Report report;
  for (const card_export::ReportRow& row : rows) {
    // The calculation refuses the card, so its figures are no hours to sum.
    if (!row.overfull.empty()) continue;
    std::vector<card_export::ReportSums*> sums = {&report.all};
    if (row.period) {
      const int friday = row.period->friday.year;
      if (report.years.empty() || report.years.back().year != friday) {
        report.years.push_back({friday, 0, {}});
      }
      sums.push_back(&report.years.back());
    }
    for (card_export::ReportSums* sum : sums) {
      ++sum->cards;
      sum->amounts.Add(row.amounts);
    }
  }
  report.rows = std::move(rows);
  return report;
}

}  // namespace timeclock
