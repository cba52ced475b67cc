#pragma once
// The card and the report in the formats people and other programs read: the
// printed page, the hours as data for tools, the report as a table of text.
// One table holds them: a file name's extension or a --format word chooses
// among them, and every text that lists them is made from it, so a format is
// a row of it and its writer.

#include <span>
#include <string>
#include <string_view>

#include "export/card_report.h"
#include "host/clock.h"
#include "host/paper_size.h"
#include "timecard/sheet.h"

namespace card_export {

// What a format is written for: a card (Export, --export) or the report.
enum class FormatUse { kCard, kReport };

struct ExportFormat {
  std::string_view name;       // "pdf", as --format names it (either case)
  std::string_view extension;  // ".pdf", lower case; a name's extension matches in either case
  std::string_view label;      // "PDF", as the menu names it
  // The whole file of a card, made at `made`, its page on `paper`; may raise
  // host::Failure (the PDF when it cannot be made). Nothing for a format that
  // holds no card.
  std::string (*card)(const std::string& employeeName, const std::string& department,
                      const timecard::Sheet& sheet, const host::Moment& made,
                      const host::PaperSize& paper);
  // The whole report; nothing for a format that holds no report.
  std::string (*report)(const Report& report);
  bool binary;  // not for a terminal to show
};

// The formats of a card, in the order the texts list them; a name without a
// dot gets the first.
std::span<const ExportFormat> ExportFormats();

// The format used when none is named: the card's first (PDF), the report's
// text.
const ExportFormat& DefaultFormat(FormatUse use);

enum class FormatText { kExtension, kName, kLabel };  // ".pdf", "pdf", "PDF"
enum class ListStyle { kSentence, kChoice };          // "a, b or c", "a|b|c"

// One text of every format for `use`, listed in the table's order:
// ListFormats(kExtension, kSentence) reads ".pdf, .csv or .json" for three.
std::string ListFormats(FormatText text, ListStyle style, FormatUse use = FormatUse::kCard);

// The name as given, with the extension of `format` (else ".pdf") added when
// it holds no dot.
std::string ExportFileNameAsGiven(const std::string& given, const ExportFormat* format = nullptr);
// The same for a name typed into a field, trimmed of blanks first.
std::string ExportFileName(const std::string& typed);

// The card format a name's extension asks for (either case); nothing for another.
const ExportFormat* FormatOf(const std::string& fileName);

// The format for `use` that a word names ("csv", either case); nothing for another.
const ExportFormat* FormatNamed(std::string_view name, FormatUse use = FormatUse::kCard);

// Whether the format lays the card out on paper (the PDF).
bool OnPaper(const ExportFormat& format);

// What a file of the format holds, for the user: "PDF on A4", "CSV".
std::string WrittenAs(const ExportFormat& format, const host::PaperSize& paper);

// The whole file, made at `made` (the PDF names the time), a page on
// `paper`; raises host::Failure when the PDF cannot be made.
std::string ExportBytes(const ExportFormat& format, const std::string& employeeName,
                        const std::string& department, const timecard::Sheet& sheet,
                        const host::Moment& made, const host::PaperSize& paper);

}  // namespace card_export
