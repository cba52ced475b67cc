#pragma once
// The card in the formats other programs read: the printed page as PDF, and
// the hours as CSV or JSON. The file name's extension chooses.

#include <optional>
#include <string>

#include "timecard/sheet.h"

namespace card_export {

enum class Format { kPdf, kCsv, kJson };

// The name as typed, trimmed, with ".pdf" added when it holds no dot.
std::string ExportFileName(const std::string& typed);

// The format a name's extension asks for (either case); nothing for another.
std::optional<Format> FormatOf(const std::string& fileName);

// The whole file; raises host::Failure when the PDF cannot be made.
std::string ExportBytes(Format format, const std::string& employeeName,
                        const std::string& department, const timecard::Sheet& sheet);

}  // namespace card_export
