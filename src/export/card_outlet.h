#pragma once
// The card in the formats other programs read: the printed page as PDF, and
// the hours as CSV or JSON. One table holds them: the file name's extension
// chooses among them, and every text that lists them is made from it.

#include <span>
#include <string>
#include <string_view>

#include "timecard/sheet.h"

namespace card_export {

struct ExportFormat {
  std::string_view extension;  // ".pdf", lower case; a name's extension matches in either case
  std::string_view label;      // "PDF", as the menu names it
  // The whole file; may raise host::Failure (the PDF when it cannot be made).
  std::string (*write)(const std::string& employeeName, const std::string& department,
                       const timecard::Sheet& sheet);
  bool binary;  // not for a terminal to show
  // What a file of it holds, for the user, from its label: "PDF on A4".
  std::string (*describe)(std::string_view label);
};

// Every format, in the order the texts list them; a name without a dot gets
// the first.
std::span<const ExportFormat> ExportFormats();

enum class FormatText { kExtension, kName, kLabel };  // ".pdf", "pdf", "PDF"
enum class ListStyle { kSentence, kChoice };          // "a, b or c", "a|b|c"

// One text of every format, listed: ListFormats(kExtension, kSentence) is
// ".pdf, .csv or .json".
std::string ListFormats(FormatText text, ListStyle style);

// The name as given, with the extension of `format` (else ".pdf") added when
// it holds no dot.
std::string ExportFileNameAsGiven(const std::string& given, const ExportFormat* format = nullptr);
// The same for a name typed into a field, trimmed of blanks first.
std::string ExportFileName(const std::string& typed);

// The format a name's extension asks for (either case); nothing for another.
const ExportFormat* FormatOf(const std::string& fileName);

// The format a name without its dot asks for ("csv", either case); nothing for another.
const ExportFormat* FormatNamed(std::string_view name);

// What a file of the format holds, for the user: "PDF on A4", "CSV".
std::string WrittenAs(const ExportFormat& format);

// The whole file; raises host::Failure when the PDF cannot be made.
std::string ExportBytes(const ExportFormat& format, const std::string& employeeName,
                        const std::string& department, const timecard::Sheet& sheet);

}  // namespace card_export
