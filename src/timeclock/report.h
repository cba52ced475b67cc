#pragma once
// The year at a glance from card files: each card's figures as the
// calculation gives them, in period order, with each year's sums.

#include <optional>
#include <string>
#include <vector>

#include "cardfile/card_layout.h"
#include "export/card_report.h"
#include "timecard/card_figures.h"

namespace timeclock {

struct NamedCard {
  std::string file;
  cardfile::Card card;
};

// The report row of one card; a card whose period date is no date has none.
card_export::ReportRow ReportRowOf(const NamedCard& card, const timecard::OvertimeRules& rules);

// The rows in period order and the cards without a period after them (a
// file's name decides between two of one period), periods that are one or
// share days marked, kept to `year` when one is given, and the sums of each
// year of a Friday and of all (where alone a card without a period counts).
card_export::Report ReportOf(std::vector<card_export::ReportRow> rows, std::optional<int> year);

}  // namespace timeclock
