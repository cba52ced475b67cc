#include "print/page.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "core/text.h"
#include "core/time_arithmetic.h"
#include "core/version.h"
#include "host/text.h"

namespace print {

namespace {

constexpr char kEscape = '\x1B';
constexpr std::string_view kLineEnd = "\r\n";

// PC-8 (code page 437) characters of the table.
constexpr char kHorizontal = '\xC4';         // ─
constexpr char kTopJoint = '\xC2';           // ┬
constexpr char kTopDoubleJoint = '\xD2';     // ╥
constexpr char kSeparator = '\xB3';          // │
constexpr char kDoubleLine = '\xBA';         // ║
constexpr char kBottomJoint = '\xC1';        // ┴
constexpr char kTotalsEnd = '\xB4';          // ┤
constexpr char kBottomCorner = '\xC0';       // └
constexpr char kBottomDoubleJoint = '\xD0';  // ╨
constexpr char kShade = '\xB0';              // ░

// PCL commands, each sent after an escape byte.
constexpr std::string_view kPc8 = "(10U";
constexpr std::string_view kPortrait = "&l0O";
constexpr std::string_view kAscii = "(0U";
constexpr std::string_view kRoman8 = "(8U";
constexpr std::string_view kTitleFont = "(s1p14.4v0s3b4t";   // Helvetica bold 14.4 pt
constexpr std::string_view kTableFont = "(s0p10h12v0s0b3t";  // Courier 10 cpi 12 pt
constexpr std::string_view kFooterFont = "(s1p8v0s-1b5t";    // Times Roman 8 pt
constexpr std::string_view kReset = "E";

constexpr std::string_view kWeekdays = "SUMOTUWETHFRSASUMOTUWETHFRSA";

// Columns of the table: weekday, date, four times, regular, overtime,
// vacation, sick, holiday, day total.
constexpr std::size_t kColumns = 12;
constexpr std::array<std::size_t, kColumns> kWidths = {2, 9, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6};
constexpr std::size_t kHolidayColumn = 10;  // the double line follows it
constexpr std::size_t kFirstHoursColumn = 6;
constexpr std::size_t kTimeWidth = 5;
constexpr std::size_t kHoursWidth = 6;
constexpr std::size_t kTitleIndent = 36;
constexpr std::size_t kNameWidth = 23;
constexpr std::size_t kDepartmentWidth = 21;
constexpr std::size_t kDateWidth = 9;  // dd-Mon-yy
constexpr std::size_t kGrandTotalAt = 84;

char SeparatorAfter(std::size_t column) {
  return column == kHolidayColumn ? kDoubleLine : kSeparator;
}

// Characters `at` to `at + count - 1` of the text, as far as it has them.
std::string Mid(const std::string& text, std::size_t at, std::size_t count) {
  return at >= text.size() ? std::string() : text.substr(at, count);
}

using core::RightAligned;
using host::IsDigit;

// hh:mm, or hhh:mm from 100 hours, with minutes below 60: the conversions
// give such a text back unchanged, so the page need not spend time on them.
bool IsTidyClock(std::string_view text) {
  if (text.size() != 5 && text.size() != 6) return false;
  const std::size_t hours = text.size() - 3;
  if (hours == 3 && text[0] == '0') return false;
  for (std::size_t i = 0; i < hours; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return text[hours] == ':' && text[hours + 1] >= '0' && text[hours + 1] <= '5' &&
         IsDigit(text[hours + 2]);
}

std::string HoursCell(const std::string& slot) {
  return RightAligned(Printable(slot), kHoursWidth);
}

// A line of the table's frame over the columns from `from` to before `to`:
// each column's width of horizontal rule, a joint between two columns.
std::string Rule(std::size_t from, std::size_t to, char joint, char doubleJoint) {
  std::string rule;
  for (std::size_t column = from; column < to; ++column) {
    rule.append(kWidths[column], kHorizontal);
    if (column + 1 < to) rule += column == kHolidayColumn ? doubleJoint : joint;
  }
  return rule;
}

// A heading line from its cells, each followed by its column separator.
std::string Heading(std::initializer_list<std::string_view> cells) {
  std::string line;
  std::size_t column = 0;
  for (std::string_view cell : cells) {
    line += cell;
    if (column + 1 < kColumns) line += SeparatorAfter(column);
    ++column;
  }
  return line;
}

}  // namespace

std::string_view Page::Piece(std::size_t index) const {
  std::size_t begin = index == 0 ? 0 : pieces_[index - 1].end;
  return std::string_view(bytes_).substr(begin, pieces_[index].end - begin);
}

// Puts the page together piece by piece.
class PageWriter {
 public:
  PageWriter() {
    page_.bytes_.reserve(6000);
    page_.pieces_.reserve(400);
  }

  void Piece(std::string_view text) {
    page_.bytes_ += text;
    page_.pieces_.push_back({page_.bytes_.size(), false});
  }
  void Piece(char c) { Piece(std::string_view(&c, 1)); }
  void Command(std::string_view command) {
    page_.bytes_ += kEscape;
    Piece(command);
  }
  // The line end goes out with the line's last piece.
  void EndLine() {
    page_.bytes_ += kLineEnd;
    page_.pieces_.back().end = page_.bytes_.size();
  }
  void Line(std::string_view text) {
    Piece(text);
    EndLine();
  }
  void EmptyLines(int count) {
    for (int i = 0; i < count; ++i) Piece(kLineEnd);
  }
  void Mark() { page_.pieces_.back().markAfter = true; }

  Page Take() { return std::move(page_); }

 private:
  Page page_;
};

namespace {

void Commands(PageWriter& out, std::initializer_list<std::string_view> commands) {
  for (std::string_view command : commands) out.Command(command);
  out.EndLine();
}

void DayRow(PageWriter& out, const timecard::Sheet& sheet, int day) {
  const auto d = static_cast<std::size_t>(day);
  const std::string cells[kColumns] = {
      std::string(kWeekdays.substr(2 * d - 2, 2)),
      Printable(Mid(sheet.slots[timecard::kDayDates], 9 * d - 9, 9)),
      TimeCell(sheet.slots[timecard::TimeIn(day)], kTimeWidth),
      TimeCell(sheet.slots[timecard::LunchOut(day)], kTimeWidth),
      TimeCell(sheet.slots[timecard::LunchIn(day)], kTimeWidth),
      TimeCell(sheet.slots[timecard::TimeOut(day)], kTimeWidth),
      HoursCell(sheet.slots[timecard::Regular(day)]),
      TimeCell(sheet.slots[timecard::Overtime(day)], kHoursWidth),
      TimeCell(sheet.slots[timecard::Vacation(day)], kHoursWidth),
      TimeCell(sheet.slots[timecard::Sick(day)], kHoursWidth),
      TimeCell(sheet.slots[timecard::Holiday(day)], kHoursWidth),
      HoursCell(Mid(sheet.slots[timecard::kDayTotals], 6 * d - 6, 6)),
  };
  for (std::size_t column = 0; column < kColumns; ++column) {
    out.Piece(cells[column]);
    if (column + 1 < kColumns) out.Piece(SeparatorAfter(column));
  }
  out.EndLine();
}

void TotalsRow(PageWriter& out, const timecard::Sheet& sheet) {
  out.Piece(Rule(0, kFirstHoursColumn, kBottomJoint, kBottomJoint) + kTotalsEnd);
  out.Mark();
  for (int slot = timecard::kRegularTotal; slot <= timecard::kHolidayTotal; ++slot) {
    out.Piece(HoursCell(sheet.slots[slot]));
    out.Piece(slot == timecard::kHolidayTotal ? kDoubleLine : kSeparator);
  }
  out.Piece(HoursCell(Mid(sheet.slots[timecard::kDayTotals], kGrandTotalAt, 6)));
  out.EndLine();
  out.Mark();
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7F') kept += c;
  }
  return kept;
}

std::string TimeCell(const std::string& slot, std::size_t width) {
  std::string text = Printable(slot);
  if (text <= "00:00") return std::string(width, kShade);
  if (!IsTidyClock(text)) text = core::DecimalToClock(core::ClockToDecimal(text));
  return RightAligned(text, width);
}

Page BuildPage(const std::string& employeeName, const std::string& department,
               const timecard::Sheet& sheet) {
  const std::string name(host::TrimBlanks(Printable(employeeName)));
  PageWriter out;
  Commands(out, {kPc8});
  Commands(out, {kPortrait, kAscii, kTitleFont});
  out.Piece(std::string(kTitleIndent, ' ') + "HOURSLATE FOR ");
  out.Line(core::UpperCase(name));
  Commands(out, {kPc8});
  out.EmptyLines(2);
  out.Mark();
  Commands(out, {kPortrait, kRoman8, kTableFont});
  Commands(out, {kPc8});

  out.Piece("Name: ");
  out.Piece(core::FitWidth(name, kNameWidth));
  out.Piece("  Dept: ");
  out.Piece(core::FitWidth(host::TrimBlanks(Printable(department)), kDepartmentWidth));
  out.Piece("  Date: ");
  // A card file may hold a longer line here; the name line stays within 80 columns.
  out.Line(Mid(Printable(sheet.slots[timecard::kPeriodDate]), 0, kDateWidth));

  out.Line(Rule(0, kColumns, kTopJoint, kTopDoubleJoint));
  out.Line(Heading({"  ", "         ", "AM   ", "Lunch", "     ", "PM   ", " Total", "      ",
                    "      ", "      ", "      "}));
  out.Line(Heading({"  ", "Date     ", "In   ", "In   ", "Out  ", "Out  ", " Reg  ", " OT   ",
                    " Vacat", " Sick ", " Holi ", " Total"}));
  out.Mark();
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    DayRow(out, sheet, day);
    out.Mark();
  }
  TotalsRow(out, sheet);
  out.Line(std::string(kTitleIndent, ' ') + kBottomCorner +
           Rule(kFirstHoursColumn, kColumns, kBottomJoint, kBottomDoubleJoint));

  Commands(out, {kPortrait, kRoman8, kTableFont});
  out.EmptyLines(3);
  out.Line("Employee   Signature: _______________________________");
  out.EmptyLines(1);
  out.Mark();
  out.EmptyLines(1);
  out.Line("Supervisor Signature: _______________________________");
  out.Mark();
  out.EmptyLines(17);
  Commands(out, {kPortrait, kAscii, kFooterFont});
  out.Mark();
  out.Line(std::string("DESQview Hourslate (ver ") + core::kVersionText + ")");
  Commands(out, {kReset});
  return out.Take();
}

}  // namespace print
