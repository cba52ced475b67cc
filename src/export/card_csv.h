#pragma once
// The card as CSV (RFC 4180): a header line, a line for each day of the
// period and one for the totals, in UTF-8 with CRLF line ends. Every line
// names the employee, the department and the period; a column tells the days
// from the totals.

#include <string>
#include <vector>

#include "export/card_data.h"

namespace card_export {

std::string CardCsv(const CardData& card);

// One record: fields holding a comma, a quote or a line end are quoted, their
// quotes doubled.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace card_export
