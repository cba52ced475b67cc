/*
 * Lays out the time card from top to bottom as lines of spans, without any printer bytes.
 * DescribePage drives a PageDescriber, which appends lines that carry the face chosen last, while
 * helpers build the rules, headings, day rows and totals from one table of column widths. Choosing
 * a face or the box characters also appends a line, so these calls take up room on the page and
 * their order matters. A mark goes to the line appended last.
 */
#include "print/page_description.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "config/settings_record.h"
#include "core/text.h"
#include "core/version.h"
#include "host/text.h"
#include "print/title_face.h"
#include "timecard/card_reading.h"

namespace print {

namespace {

// The frame's cells.
constexpr Strokes kHorizontal{.left = true, .right = true};
constexpr Strokes kTopJoint{.down = true, .left = true, .right = true};
constexpr Strokes kTopDoubleJoint{.down = true, .left = true, .right = true, .doubled = true};
constexpr Strokes kSeparator{.up = true, .down = true};
constexpr Strokes kDoubleLine{.up = true, .down = true, .doubled = true};
constexpr Strokes kBottomJoint{.up = true, .left = true, .right = true};
constexpr Strokes kTotalsEnd{.up = true, .down = true, .left = true};
constexpr Strokes kBottomCorner{.up = true, .right = true};
constexpr Strokes kBottomDoubleJoint{.up = true, .left = true, .right = true, .doubled = true};

// Two letters a day for fourteen days: day 9 starts at 2 * 9 - 2 = 16, which reads "MO".
constexpr std::string_view kWeekdays = "SUMOTUWETHFRSASUMOTUWETHFRSA";

// Columns of the table: weekday, date, four times, regular, overtime,
// vacation, sick, holiday, day total.
constexpr std::size_t kColumns = 12;
// The widths add up to 67, and 11 separators make the table 78 cells wide. The heading texts are
// padded by hand to these widths and must change with them.
constexpr std::array<std::size_t, kColumns> kWidths = {2, 9, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6};
constexpr std::size_t kHolidayColumn = 10;  // the double line follows it
constexpr std::size_t kFirstHoursColumn = 6;
constexpr std::size_t kTimeWidth = 5;
constexpr std::size_t kHoursWidth = 6;
// Also the width of the first six columns with the five joints between them (31 + 5), so the
// bottom rule's corner falls under the end of the totals row's lead.
constexpr std::size_t kTitleIndent = 36;
constexpr std::size_t kDateWidth = 9;  // dd-Mon-yy
// Behind the fourteen day totals of six characters each: 14 * 6 = 84.
constexpr std::size_t kGrandTotalAt = 84;

Strokes SeparatorAfter(std::size_t column) {
  return column == kHolidayColumn ? kDoubleLine : kSeparator;
}

// Characters `at` to `at + count - 1` of the text, as far as it has them.
std::string Mid(const std::string& text, std::size_t at, std::size_t count) {
  // substr throws when it starts past the end, so a slot that is too short gives an empty text
  // instead.
  return at >= text.size() ? std::string() : text.substr(at, count);
}

using core::Printable;
using core::RightAligned;

Segment HoursCell(const std::string& slot) { return RightAligned(Printable(slot), kHoursWidth); }

// The table's frame over the columns from `from` to before `to`: each
// column's width of horizontal rule, a joint between two columns.
std::vector<Strokes> Rule(std::size_t from, std::size_t to, Strokes joint, Strokes doubleJoint) {
  std::vector<Strokes> rule;
  for (std::size_t column = from; column < to; ++column) {
    // Columns 0 and 1 give 2 + 1 + 9 = 12 cells. No joint follows the last column, so callers add
    // the end pieces themselves.
    rule.insert(rule.end(), kWidths[column], kHorizontal);
    if (column + 1 < to) rule.push_back(column == kHolidayColumn ? doubleJoint : joint);
  }
  return rule;
}

// A heading line, one span: its cells, each followed by its column separator.
Span Heading(std::initializer_list<std::string_view> cells) {
  Span span;
  std::size_t column = 0;
  for (std::string_view cell : cells) {
    span.segments.emplace_back(std::string(cell));
    // The twelfth column has no separator after it. A heading of eleven cells therefore ends with
    // the double line.
    if (column + 1 < kColumns) span.segments.emplace_back(std::vector{SeparatorAfter(column)});
    ++column;
  }
  return span;
}

// A span of one segment, so that the printer gets it as a piece of its own.
Span Alone(Segment segment) { return Span{{std::move(segment)}}; }

Span Separator(Strokes strokes) { return Alone(std::vector{strokes}); }

// Puts the page together line by line in the face last chosen.
class PageDescriber {
 public:
  void ChooseFace(Face face) {
    // Remembered for the lines that follow, since each line stores its own face.
    face_ = face;
    description_.lines.push_back({Setup::kFace, face_, {}});
  }
  void ChooseBoxCharacters() { description_.lines.push_back({Setup::kBoxCharacters, face_, {}}); }
  void Text(std::vector<Span> spans) {
    description_.lines.push_back({Setup::kNone, face_, std::move(spans)});
  }
  void EmptyLines(int count) {
    for (int i = 0; i < count; ++i) Text({});
  }
  // Needs a line to mark, so it comes after the call that appends one.
  void Mark() { description_.lines.back().markAfter = true; }
  void SetTitle(std::u32string title, TitleSet set, double points) {
    description_.title = std::move(title);
    description_.titleSet = set;
    description_.titlePoints = points;
  }

  // Moves the description out, so nothing may be added afterwards.
  PageDescription Take() { return std::move(description_); }

 private:
  Face face_ = Face::kBody;
  PageDescription description_;
};

void DayRow(PageDescriber& out, const timecard::Sheet& sheet, int day) {
  // Days count from 1, so each offset is the field width times the day, less one width: day 3 has
  // its weekday at 4, its date at 18 and its total at 12.
  const auto d = static_cast<std::size_t>(day);
  // In, Lunch out, Lunch in, Out, regular, overtime, vacation, sick, holiday.
  const auto printed = timecard::PrintedDay(sheet, day);
  // The cells stand in the order of kWidths. printed[4], the regular hours, is left out because
  // that cell is read from the sheet.
  Segment cells[kColumns] = {
      std::string(kWeekdays.substr(2 * d - 2, 2)),
      Printable(Mid(sheet.slots[timecard::kDayDates], 9 * d - 9, 9)),
      TimeSegment(printed[0], kTimeWidth),
      TimeSegment(printed[1], kTimeWidth),
      TimeSegment(printed[2], kTimeWidth),
      TimeSegment(printed[3], kTimeWidth),
      // The regular hours are printed as the card holds them.
      HoursCell(sheet.slots[timecard::Regular(day)]),
      TimeSegment(printed[5], kHoursWidth),
      TimeSegment(printed[6], kHoursWidth),
      TimeSegment(printed[7], kHoursWidth),
      TimeSegment(printed[8], kHoursWidth),
      HoursCell(Mid(sheet.slots[timecard::kDayTotals], 6 * d - 6, 6)),
  };
  std::vector<Span> row;
  // Twelve cells and eleven separators, each a span of its own.
  row.reserve(2 * kColumns - 1);
  for (std::size_t column = 0; column < kColumns; ++column) {
    row.push_back(Alone(std::move(cells[column])));
    if (column + 1 < kColumns) row.push_back(Separator(SeparatorAfter(column)));
  }
  out.Text(std::move(row));
}

void TotalsRow(PageDescriber& out, const timecard::Sheet& sheet) {
  // The totals have nothing under the weekday, date and time columns, so the rule that closes
  // those columns shares this line. Its span carries a mark of its own, besides the one for the
  // whole row.
  std::vector<Strokes> lead = Rule(0, kFirstHoursColumn, kBottomJoint, kBottomJoint);
  lead.push_back(kTotalsEnd);
  std::vector<Span> row{Span{{std::move(lead)}, true}};
  // Relies on the five total slots being numbered in the order of their columns.
  for (int slot = timecard::kRegularTotal; slot <= timecard::kHolidayTotal; ++slot) {
    row.push_back(Alone(HoursCell(sheet.slots[slot])));
    row.push_back(Separator(slot == timecard::kHolidayTotal ? kDoubleLine : kSeparator));
  }
  // A grand total that fills its column (100 hours and more) keeps a blank
  // from the double line, as the day totals do, and reaches one column past
  // the table.
  std::string grandTotal = Printable(Mid(sheet.slots[timecard::kDayTotals], kGrandTotalAt, 6));
  grandTotal =
      RightAligned(grandTotal, std::max(kHoursWidth, host::TrimBlanks(grandTotal).size() + 1));
  row.push_back(Alone(std::move(grandTotal)));
  out.Text(std::move(row));
  out.Mark();
}

}  // namespace

Segment TimeSegment(const std::optional<std::string>& printed, std::size_t width) {
  // Only a missing text is shaded; an empty string is still aligned as text.
  if (!printed) return Shade{width};
  return RightAligned(*printed, width);
}

PageDescription DescribePage(const std::string& employeeName, const std::string& department,
                             const timecard::Sheet& sheet) {
  const std::string name(host::TrimBlanks(Printable(employeeName)));
  const std::string titleLead = std::string(kTitleIndent, ' ') + "HOURSLATE FOR ";
  // The lead goes through the same conversion as the name, so the whole title line is in one
  // character set.
  const std::u32string title = Capitals(titleLead + name);
  const TitleText titleText = TitleTextOf(titleLead + name, title);
  PageDescriber out;
  out.SetTitle(title, titleText.set, TitlePoints(title));
  out.ChooseBoxCharacters();
  out.ChooseFace(Face::kTitle);
  // Every set uses one byte per character, so the lead's length also finds the start of the name
  // in the converted bytes.
  out.Text({Alone(titleText.bytes.substr(0, titleLead.size())),
            Alone(titleText.bytes.substr(titleLead.size()))});
  // The title may have switched the printer to another set, so the frame's set is chosen again.
  out.ChooseBoxCharacters();
  out.EmptyLines(2);
  out.Mark();
  out.ChooseFace(Face::kBody);
  // Must follow the face, because choosing the body face selects a character set too.
  out.ChooseBoxCharacters();

  // Name and department are fitted to fixed widths, so the labels after them stay in place.
  out.Text(
      {Alone(std::string("Name: ")), Alone(core::FitWidth(name, config::kNameWidth)),
       Alone(std::string("  Dept: ")),
       Alone(core::FitWidth(host::TrimBlanks(Printable(department)), config::kDepartmentWidth)),
       Alone(std::string("  Date: ")),
       // A card file may hold a longer line here; the name line stays
       // within 80 columns.
       Alone(Mid(Printable(sheet.slots[timecard::kPeriodDate]), 0, kDateWidth))});

  out.Text({Alone(Rule(0, kColumns, kTopJoint, kTopDoubleJoint))});
  out.Text({Heading({"  ", "         ", "AM   ", "Lunch", "     ", "PM   ", " Total", "      ",
                     "      ", "      ", "      "})});
  out.Text({Heading({"  ", "Date     ", "In   ", "In   ", "Out  ", "Out  ", " Reg  ", " OT   ",
                     " Vacat", " Sick ", " Holi ", " Total"})});
  out.Mark();
  // With fourteen days the page gets its 21 marks: two above the table's days, one for each day,
  // two in the totals row and three below.
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    DayRow(out, sheet, day);
    out.Mark();
  }
  TotalsRow(out, sheet);
  // The corner stands in for the joint before the first hours column, which Rule does not draw.
  std::vector<Strokes> bottom{kBottomCorner};
  const std::vector<Strokes> rest =
      Rule(kFirstHoursColumn, kColumns, kBottomJoint, kBottomDoubleJoint);
  bottom.insert(bottom.end(), rest.begin(), rest.end());
  out.Text({Span{{std::string(kTitleIndent, ' '), std::move(bottom)}}});

  // No box characters are chosen after this, as only plain text follows.
  out.ChooseFace(Face::kBody);
  out.EmptyLines(3);
  out.Text({Alone(std::string("Employee   Signature: _______________________________"))});
  out.EmptyLines(1);
  out.Mark();
  out.EmptyLines(1);
  out.Text({Alone(std::string("Supervisor Signature: _______________________________"))});
  out.Mark();
  out.EmptyLines(17);
  out.ChooseFace(Face::kFooter);
  out.Mark();
  out.Text({Alone(std::string("DESQview Hourslate (ver ") + core::kVersionText + ")")});
  return out.Take();
}

}  // namespace print
