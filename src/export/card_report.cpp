/*
 * Renders a finished report as an aligned table, as CSV or as JSON; it adds nothing up and prints
 * the rows and sums it is handed. The three writers share one table of amounts and the helper for
 * the period's dates. The table writer collects its lines first, because a column's width is known
 * only after the last line, while CSV and JSON are built row by row. Cards come first, then the
 * years, then the sums of all.
 */
#include "export/card_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/card_date.h"
#include "export/card_csv.h"
#include "host/cp437.h"

namespace card_export {

namespace {

using Json = nlohmann::ordered_json;

// The key names the amount in the CSV header and the JSON, the heading in the text table; the
// getter reads its minutes.
struct AmountName {
  const char* key;
  const char* heading;
  int (*of)(const ReportAmounts&);
};

// The order here is the column order. Headings and values both loop over this table, so a new row
// appears in both at once, but in CSV it also moves the columns behind it.
constexpr std::array<AmountName, 6> kAmounts = {{
    {"regular", "Regular", [](const ReportAmounts& a) { return a.regular; }},
    {"overtime", "Overtime", [](const ReportAmounts& a) { return a.overtime; }},
    {"vacation", "Vacation", [](const ReportAmounts& a) { return a.vacation; }},
    {"sick", "Sick", [](const ReportAmounts& a) { return a.sick; }},
    {"holiday", "Holiday", [](const ReportAmounts& a) { return a.holiday; }},
    {"total", "Total", [](const ReportAmounts& a) { return a.Total(); }},
}};

// The period's Friday is another weekday: a DOS version's card after 1999.
bool NotFriday(const ReportRow& row) { return row.period && !core::IsFriday(row.period->friday); }

struct Mark {
  const char* text;
  bool (*on)(const ReportRow&);
};

// Several can hold at once and are listed in this order, as in "stored figures differ; no period".
// The last two exclude each other, since NotFriday is false without a period.
constexpr std::array<Mark, 5> kMarks = {{
    {"same period as another file", [](const ReportRow& row) { return row.duplicate; }},
    {"period overlaps another file's", [](const ReportRow& row) { return row.overlap; }},
    {"stored figures differ", [](const ReportRow& row) { return row.differs; }},
    {"no period", [](const ReportRow& row) { return !row.period; }},
    {"period date not a Friday", NotFriday},
}};

constexpr const char* kOverfullMark = ", not in the sums";

std::string Marks(const ReportRow& row) {
  std::string marks;
  for (const Mark& mark : kMarks) {
    if (mark.on(row)) marks += std::string(marks.empty() ? "" : "; ") + mark.text;
  }
  if (!row.overfull.empty()) {
    marks += (marks.empty() ? "" : "; ") + row.overfull + kOverfullMark;
  }
  return marks;
}

// The period's dates as ISO text: its Friday, first and last day; empty
// texts for a card without a period.
std::array<std::string, 3> PeriodTexts(const ReportRow& row) {
  // Gives three empty strings, so callers can unpack the result without asking for a period first.
  if (!row.period) return {};
  return {core::IsoDate(row.period->friday), core::IsoDate(row.period->first),
          core::IsoDate(row.period->last)};
}

std::string SumsLabel(const ReportSums& sums) {
  return (sums.year == 0 ? std::string("All years") : std::to_string(sums.year)) + ", " +
         std::to_string(sums.cards) + (sums.cards == 1 ? " card" : " cards");
}

// --- text: a table with a column per item, amounts right-aligned.

std::size_t Width(std::string_view utf8) { return host::cp437::DecodeUtf8(utf8).size(); }

// The first columns of a row; a line of sums has one label across them.
constexpr std::size_t kFirstAmount = 4;
constexpr const char* kColumnGap = "  ";

// Collects the lines, then lays them out together. At least one line must have the first four
// columns, as the heading does, because Span reads their widths.
struct Table {
  struct Line {
    std::vector<std::string> cells;
    bool sums = false;  // cells[0] is the label across the first columns
  };
  std::vector<Line> lines;

  std::string Text() const {
    std::vector<std::size_t> widths;
    for (const Line& line : lines) {
      // Lines of sums end after the amounts, so lengths differ; the list grows to the longest and
      // new columns start at width 0.
      widths.resize(std::max(widths.size(), line.cells.size()));
      for (std::size_t c = line.sums ? kFirstAmount : 0; c < line.cells.size(); ++c) {
        widths[c] = std::max(widths[c], Width(line.cells[c]));
      }
    }
    // A label longer than the columns it spans widens the last of them.
    for (const Line& line : lines) {
      // With widths 10, 10, 10 and 8 and three gaps of 2 the span is 44, so a label of 50 widens
      // the fourth column to 14. Span is taken anew for the next label, which adds just what is
      // still lacking.
      if (line.sums && Width(line.cells[0]) > Span(widths)) {
        widths[kFirstAmount - 1] += Width(line.cells[0]) - Span(widths);
      }
    }
    std::string text;
    for (const Line& line : lines) {
      std::string out;
      for (std::size_t c = line.sums ? kFirstAmount : 0; c < line.cells.size(); ++c) {
        // Counted in decoded characters, not bytes, so names with accented letters line up. The
        // width is the column's largest, so the difference cannot fall below zero.
        const std::string padding(widths[c] - Width(line.cells[c]), ' ');
        const bool amount = c >= kFirstAmount && c < kFirstAmount + kAmounts.size();
        // A line of sums starts at column 4 and so begins with a gap, which parts the first amount
        // from the label put in front later.
        if (c > 0) out += kColumnGap;
        out += amount ? padding + line.cells[c] : line.cells[c] + padding;
      }
      if (line.sums) {
        out.insert(0, line.cells[0] + std::string(Span(widths) - Width(line.cells[0]), ' '));
      }
      // Drops trailing blanks, such as the padding of an empty Marks cell. On a line of blanks the
      // search gives npos, and npos + 1 is 0, which clears it.
      text += out.erase(out.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
  }

  // The width of the first columns and the gaps between them.
  static std::size_t Span(const std::vector<std::size_t>& widths) {
    std::size_t span = (kFirstAmount - 1) * std::string_view(kColumnGap).size();
    for (std::size_t c = 0; c < kFirstAmount; ++c) span += widths[c];
    return span;
  }
};

void AddAmounts(std::vector<std::string>& line, const ReportAmounts& amounts) {
  for (const AmountName& name : kAmounts) line.push_back(MinutesText(name.of(amounts)));
}

// The amounts again in whole minutes, after the columns of the first
// layouts, so that SQL sums are exact and a reader by position still reads.
void AddMinutes(std::vector<std::string>& line, const ReportAmounts& amounts) {
  for (const AmountName& name : kAmounts) line.push_back(std::to_string(name.of(amounts)));
}

}  // namespace

std::string ReportText(const Report& report) {
  Table table;
  std::vector<std::string> heading = {"Friday", "From", "To", "Employee"};
  for (const AmountName& name : kAmounts) heading.push_back(name.heading);
  heading.insert(heading.end(), {"File", "Marks"});
  table.lines.push_back({heading});
  for (const ReportRow& row : report.rows) {
    const auto [friday, first, last] = PeriodTexts(row);
    std::vector<std::string> line = {friday, first, last, row.employee};
    AddAmounts(line, row.amounts);
    line.insert(line.end(), {row.file, Marks(row)});
    table.lines.push_back({line});
  }
  std::vector<ReportSums> sums = report.years;
  sums.push_back(report.all);
  for (const ReportSums& sum : sums) {
    // The three empty cells keep the places under the label, so the amounts start at column 4 as
    // in the card lines.
    std::vector<std::string> line = {SumsLabel(sum), "", "", ""};
    AddAmounts(line, sum.amounts);
    table.lines.push_back({line, true});
  }
  return table.Text();
}

// --- CSV: one record per card, per year and for all, told apart by "row".

std::string ReportCsv(const Report& report) {
  // Both kinds of record below must follow this order: 7 leading columns, 6 amounts, 5 flags, 6
  // amounts in minutes and not_friday, 25 in all. A column added here needs its value in both.
  std::vector<std::string> header = {"row", "year", "friday", "first", "last", "employee", "file"};
  for (const AmountName& name : kAmounts) header.push_back(name.key);
  header.insert(header.end(), {"duplicate", "differs", "overlap", "undated", "overfull"});
  for (const AmountName& name : kAmounts) header.push_back(std::string(name.key) + "_minutes");
  header.push_back("not_friday");
  std::string csv = CsvRecord(header);
  const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
  for (const ReportRow& row : report.rows) {
    const auto [friday, first, last] = PeriodTexts(row);
    // A period whose Friday is 2027-01-01 counts as 2027 even if it began in 2026.
    const std::string year = row.period ? std::to_string(row.period->friday.year) : "";
    std::vector<std::string> fields = {"card", year, friday, first, last, row.employee, row.file};
    AddAmounts(fields, row.amounts);
    fields.insert(fields.end(), {flag(row.duplicate), flag(row.differs), flag(row.overlap),
                                 flag(!row.period), flag(!row.overfull.empty())});
    AddMinutes(fields, row.amounts);
    fields.push_back(flag(NotFriday(row)));
    csv += CsvRecord(fields);
  }
  const auto sumsRecord = [&](const ReportSums& sums, const std::string& kind) {
    std::vector<std::string> fields = {
        kind, sums.year == 0 ? "" : std::to_string(sums.year), "", "", "", "", ""};
    AddAmounts(fields, sums.amounts);
    // Flags stay blank for sums rather than "false", as they speak of a single file.
    fields.insert(fields.end(), {"", "", "", "", ""});
    AddMinutes(fields, sums.amounts);
    fields.push_back("");
    return CsvRecord(fields);
  };
  for (const ReportSums& year : report.years) csv += sumsRecord(year, "year");
  return csv + sumsRecord(report.all, "all");
}

// --- JSON: amounts as hh:mm text and as whole minutes.

namespace {

// 480 regular minutes become "regular": "08:00" and "regularMinutes": 480.
void AddAmounts(Json& object, const ReportAmounts& amounts) {
  for (const AmountName& name : kAmounts) {
    object[name.key] = MinutesText(name.of(amounts));
    object[std::string(name.key) + "Minutes"] = name.of(amounts);
  }
}

Json SumsJson(const ReportSums& sums) {
  Json json;
  // The sums of all have year 0 and go without the key.
  if (sums.year != 0) json["year"] = sums.year;
  json["cards"] = sums.cards;
  AddAmounts(json, sums.amounts);
  return json;
}

}  // namespace

std::string ReportJson(const Report& report) {
  Json json;
  json["format"] = "hrslat-report";
  json["version"] = 2;
  Json cards = Json::array();
  for (const ReportRow& row : report.rows) {
    Json card;
    card["file"] = row.file;
    if (row.period) {
      card["year"] = row.period->friday.year;
      card["friday"] = core::IsoDate(row.period->friday);
      card["first"] = core::IsoDate(row.period->first);
      card["last"] = core::IsoDate(row.period->last);
    } else {
      // Null rather than a missing key, so each card has the same keys in the same order.
      for (const char* key : {"year", "friday", "first", "last"}) card[key] = nullptr;
    }
    card["employee"] = row.employee;
    AddAmounts(card, row.amounts);
    card["duplicate"] = row.duplicate;
    card["differs"] = row.differs;
    card["overlap"] = row.overlap;
    card["undated"] = !row.period;
    card["overfull"] = !row.overfull.empty();
    card["notFriday"] = NotFriday(row);
    cards.push_back(std::move(card));
  }
  json["cards"] = std::move(cards);
  Json years = Json::array();
  for (const ReportSums& year : report.years) years.push_back(SumsJson(year));
  json["years"] = std::move(years);
  json["all"] = SumsJson(report.all);
  // dump raises an exception on text that is not valid UTF-8, so the report's names must be UTF-8
  // by now.
  return json.dump(2) + "\n";
}

void ReportAmounts::Add(const ReportAmounts& other) {
  regular += other.regular;
  overtime += other.overtime;
  vacation += other.vacation;
  sick += other.sick;
  holiday += other.holiday;
}

std::string MinutesText(int minutes) {
  // The sign is taken off first, because -30 / 60 is 0 and would lose it: -30 gives "-00:30".
  // Hours past two digits are not cut, so 124830 gives "2080:30".
  const char* sign = minutes < 0 ? "-" : "";
  const int whole = minutes < 0 ? -minutes : minutes;
  char text[24];
  std::snprintf(text, sizeof text, "%s%02d:%02d", sign, whole / 60, whole % 60);
  return text;
}

}  // namespace card_export
