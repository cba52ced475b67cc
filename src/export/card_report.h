#pragma once
// The year at a glance: one row per card file with the period's figures,
// each calendar year's sums and the sums of all, as a table for a person
// (text) or as data for tools (CSV, JSON). Texts are UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/card_date.h"

namespace card_export {

// Hours in whole minutes.
struct ReportAmounts {
  int regular = 0;
  int overtime = 0;
  int vacation = 0;
  int sick = 0;
  int holiday = 0;

  int Total() const { return regular + overtime + vacation + sick + holiday; }
  void Add(const ReportAmounts& other);
};

struct ReportPeriod {
  core::CalendarDate first;
  core::CalendarDate last;
  core::CalendarDate friday;  // the period belongs to this day's year
};

struct ReportRow {
  std::string file;                    // as it was first named
  std::optional<ReportPeriod> period;  // nothing when the card's period line is no date
  std::string employee;
  ReportAmounts amounts;   // as the calculation gives them
  bool differs = false;    // the figures stored in the file are others
  bool duplicate = false;  // another file holds the same period
  bool overlap = false;    // another file's period shares days with this one, and is another
  // The calculation's words for a day above 24 hours, which keeps the row
  // out of the sums; "" when no day is.
  std::string overfull;
};

struct ReportSums {
  int year = 0;  // 0 for the sums of every year, the cards without a period included
  int cards = 0;
  ReportAmounts amounts;
};

struct Report {
  std::vector<ReportRow> rows;  // in period order, the cards without a period last
  std::vector<ReportSums> years;
  ReportSums all;
};

// The report as a table for a person, and as CSV and JSON; which one a
// command line asks for is said by the table of formats (card_outlet.h).
std::string ReportText(const Report& report);
std::string ReportCsv(const Report& report);
std::string ReportJson(const Report& report);

// Minutes as hours and minutes, "08:00" or "2080:30": a year's sums pass the
// 999 hours a card's own clock text holds.
std::string MinutesText(int minutes);

}  // namespace card_export
