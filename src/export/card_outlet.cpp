#include "export/card_outlet.h"

#include "export/card_csv.h"
#include "export/card_data.h"
#include "export/card_json.h"
#include "host/paper_size.h"
#include "host/text.h"
#include "print/page_description.h"
#include "print/pdf_page.h"

namespace card_export {

std::string ExportFileName(const std::string& typed) {
  std::string name(host::TrimBlanks(typed));
  if (!name.empty() && name.find('.') == std::string::npos) name += ".pdf";
  return name;
}

std::optional<Format> FormatOf(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  const std::size_t slash = fileName.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  const std::string extension = host::LowerCase(fileName.substr(dot));
  if (extension == ".pdf") return Format::kPdf;
  if (extension == ".csv") return Format::kCsv;
  if (extension == ".json") return Format::kJson;
  return std::nullopt;
}

std::string ExportBytes(Format format, const std::string& employeeName,
                        const std::string& department, const timecard::Sheet& sheet) {
  switch (format) {
    case Format::kPdf:
      return print::BuildPdfPage(print::DescribePage(employeeName, department, sheet),
                                 host::PreferredPaperSize());
    case Format::kCsv:
      return CardCsv(CardDataOf(employeeName, department, sheet));
    case Format::kJson:
      return CardJson(CardDataOf(employeeName, department, sheet));
  }
  return {};
}

}  // namespace card_export
