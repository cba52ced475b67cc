#include "export/card_outlet.h"

#include <array>

#include "export/card_csv.h"
#include "export/card_data.h"
#include "export/card_json.h"
#include "host/paper_size.h"
#include "host/text.h"
#include "print/page_description.h"
#include "print/pdf_page.h"

namespace card_export {

namespace {

// The page is laid out on the paper the system prefers.
std::string PdfPaper(std::string_view label) {
  return std::string(label) + " on " + host::PaperName(host::PreferredPaperSize());
}

std::string Pdf(const std::string& employeeName, const std::string& department,
                const timecard::Sheet& sheet) {
  return print::BuildPdfPage(print::DescribePage(employeeName, department, sheet),
                             host::PreferredPaperSize());
}

std::string Csv(const std::string& employeeName, const std::string& department,
                const timecard::Sheet& sheet) {
  return CardCsv(CardDataOf(employeeName, department, sheet));
}

std::string Json(const std::string& employeeName, const std::string& department,
                 const timecard::Sheet& sheet) {
  return CardJson(CardDataOf(employeeName, department, sheet));
}

std::string Label(std::string_view label) { return std::string(label); }

constexpr std::array kFormats = {
    ExportFormat{".pdf", "PDF", Pdf, true, PdfPaper},
    ExportFormat{".csv", "CSV", Csv, false, Label},
    ExportFormat{".json", "JSON", Json, false, Label},
};

std::string TextOf(const ExportFormat& format, FormatText text) {
  switch (text) {
    case FormatText::kExtension:
      return std::string(format.extension);
    case FormatText::kName:
      return std::string(format.extension.substr(1));
    case FormatText::kLabel:
      return std::string(format.label);
  }
  return {};
}

}  // namespace

std::span<const ExportFormat> ExportFormats() { return kFormats; }

std::string ListFormats(FormatText text, ListStyle style) {
  std::string list;
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    if (i > 0 && style == ListStyle::kChoice) list += "|";
    if (i > 0 && style == ListStyle::kSentence) list += i + 1 == kFormats.size() ? " or " : ", ";
    list += TextOf(kFormats[i], text);
  }
  return list;
}

std::string ExportFileNameAsGiven(const std::string& given, const ExportFormat* format) {
  if (!given.empty() && given.find('.') == std::string::npos) {
    return given + std::string((format ? *format : kFormats.front()).extension);
  }
  return given;
}

std::string ExportFileName(const std::string& typed) {
  return ExportFileNameAsGiven(std::string(host::TrimBlanks(typed)));
}

const ExportFormat* FormatOf(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  const std::size_t slash = fileName.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
  return FormatNamed(std::string_view(fileName).substr(dot + 1));
}

const ExportFormat* FormatNamed(std::string_view name) {
  const std::string wanted = "." + host::LowerCase(std::string(name));
  for (const ExportFormat& format : kFormats) {
    if (format.extension == wanted) return &format;
  }
  return nullptr;
}

std::string WrittenAs(const ExportFormat& format) { return format.describe(format.label); }

std::string ExportBytes(const ExportFormat& format, const std::string& employeeName,
                        const std::string& department, const timecard::Sheet& sheet) {
  return format.write(employeeName, department, sheet);
}

}  // namespace card_export
