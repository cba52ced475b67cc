/*
 * Turns a finished CardData into CSV text. CardCsv writes a header record, then passes each day
 * and the totals through Fields, which flattens a row into a list of texts that CsvRecord quotes
 * and joins. Header and Fields build their columns separately, so a column added to one must take
 * the same place in the other.
 */
#include "export/card_csv.h"

namespace card_export {

namespace {

constexpr const char* kDayKind = "day";
constexpr const char* kTotalsKind = "total";

// Every row names its card, so that the rows of many cards stack in one table.
// Columns added later stand after the first ones, so that a reader of the
// first layout finds its columns where they were.
std::vector<std::string> Fields(const CardData& card, const char* kind, const CardRow& row) {
  std::vector<std::string> fields = {card.employee,
                                     card.department,
                                     card.periodFirstDay,
                                     card.periodLastDay,
                                     card.periodFriday,
                                     kind,
                                     row.date,
                                     row.weekday,
                                     row.in,
                                     row.lunchOut,
                                     row.lunchIn,
                                     row.out,
                                     row.outDate,
                                     row.manualRegular ? "1" : "0"};
  for (const Amount& amount : row.hours) {
    fields.push_back(amount.Clock());
    fields.push_back(amount.DecimalHours());
  }
  // Same order as the four "_at" names in the header; the totals row leaves these texts empty.
  for (const std::string* at : {&row.inAt, &row.lunchOutAt, &row.lunchInAt, &row.outAt}) {
    fields.push_back(*at);
  }
  for (const Amount& amount : row.hours) {
    // No amount gives an empty field, so a reader can tell it from a real 0.
    fields.push_back(amount.minutes ? std::to_string(*amount.minutes) : "");
  }
  return fields;
}

// Makes "day total" into "day_total", so the column names hold no blanks.
std::string ColumnName(std::string name) {
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return name;
}

}  // namespace

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += ',';
    const std::string& field = fields[i];
    // Other fields go out bare. A field holding 5" is written as "5""", and a line end inside a
    // field stays as it is between the quotes.
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      record += field;
      continue;
    }
    record += '"';
    for (char c : field) {
      if (c == '"') record += '"';
      record += c;
    }
    record += '"';
  }
  return record + "\r\n";
}

std::string CardCsv(const CardData& card) {
  std::vector<std::string> header = {
      "employee", "department", "period_first_day", "period_last_day", "period_friday",
      "kind",     "date",       "weekday",          "time_in",         "lunch_out",
      "lunch_in", "time_out",   "out_date",         "regular_typed"};
  for (const char* name : kHourNames) {
    header.push_back(ColumnName(name));
    header.push_back(ColumnName(name) + "_hours");
  }
  for (const char* name : {"time_in_at", "lunch_out_at", "lunch_in_at", "time_out_at"}) {
    header.push_back(name);
  }
  // The minutes stand last, apart from the clock and decimal columns of the same amounts, just as
  // Fields appends them.
  for (const char* name : kHourNames) header.push_back(ColumnName(name) + "_minutes");
  std::string csv = CsvRecord(header);
  for (const CardRow& day : card.days) csv += CsvRecord(Fields(card, kDayKind, day));
  csv += CsvRecord(Fields(card, kTotalsKind, card.totals));
  return csv;
}

}  // namespace card_export
