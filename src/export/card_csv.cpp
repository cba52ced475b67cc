#include "export/card_csv.h"

namespace card_export {

namespace {

constexpr const char* kTotalsLabel = "Total";

std::vector<std::string> Fields(const CardRow& row) {
  std::vector<std::string> fields = {row.date,     row.weekday, row.in,
                                     row.lunchOut, row.lunchIn, row.out};
  for (const Hours& hours : row.hours) {
    fields.push_back(hours.clock);
    fields.push_back(DecimalHours(hours.centihours));
  }
  return fields;
}

}  // namespace

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += ',';
    const std::string& field = fields[i];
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
  std::vector<std::string> header = {"date", "weekday", "in", "lunch out", "lunch in", "out"};
  for (const char* name : kHourNames) {
    header.push_back(name);
    header.push_back(std::string(name) + " hours");
  }
  std::string csv = CsvRecord(header);
  for (const CardRow& day : card.days) csv += CsvRecord(Fields(day));
  CardRow totals = card.totals;
  totals.date = kTotalsLabel;
  csv += CsvRecord(Fields(totals));
  return csv;
}

}  // namespace card_export
