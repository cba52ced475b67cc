/*
 * Holds the one table of output formats and answers questions about it: which formats serve a card
 * or a report, how to list them, and which one a file name or a format name means. Each entry
 * carries a function for cards, one for reports, or both; a null pointer means that the format
 * does not serve that use. A caller picks an entry, and ExportBytes runs its card function to get
 * the file's contents.
 */
#include "export/card_outlet.h"

#include <algorithm>
#include <array>
#include <vector>

#include "export/card_csv.h"
#include "export/card_data.h"
#include "export/card_json.h"
#include "host/cp437.h"
#include "host/paper_size.h"
#include "host/text.h"
#include "print/job_title.h"
#include "print/page_description.h"
#include "print/pdf_page.h"

namespace card_export {

namespace {

// The page is described from the names as the card holds them, while the document's own details
// take the trimmed name in UTF-8. OnPaper recognises the PDF format by this function's address.
std::string Pdf(const std::string& employeeName, const std::string& department,
                const timecard::Sheet& sheet, const host::Moment& made,
                const host::PaperSize& paper) {
  return print::BuildPdfPage(print::DescribePage(employeeName, department, sheet), paper,
                             {print::JobTitle(employeeName, sheet),
                              host::cp437::ToUtf8(host::TrimBlanks(employeeName)), made});
}

// Takes the moment and the paper only to fit the signature the table's card functions share; the
// result does not depend on them.
std::string Csv(const std::string& employeeName, const std::string& department,
                const timecard::Sheet& sheet, const host::Moment&, const host::PaperSize&) {
  return CardCsv(CardDataOf(employeeName, department, sheet));
}

std::string Json(const std::string& employeeName, const std::string& department,
                 const timecard::Sheet& sheet, const host::Moment&, const host::PaperSize&) {
  return CardJson(CardDataOf(employeeName, department, sheet));
}

// The card's formats follow the report's own, so that they are one run of
// the table.
constexpr std::array kFormats = {
    ExportFormat{"text", ".txt", "text", nullptr, ReportText, false},
    ExportFormat{"pdf", ".pdf", "PDF", Pdf, nullptr, true},
    ExportFormat{"csv", ".csv", "CSV", Csv, ReportCsv, false},
    ExportFormat{"json", ".json", "JSON", Json, ReportJson, false},
};
// Index of the first entry with a card function; ExportFormats hands out the table from here to
// its end.
constexpr std::size_t kFirstCardFormat = 1;
// Stops the build if an entry without a card function is placed after one that has it, since
// ExportFormats would then offer a format that ExportBytes cannot run.
static_assert(std::all_of(kFormats.begin() + kFirstCardFormat, kFormats.end(),
                          [](const ExportFormat& format) { return format.card != nullptr; }) &&
              std::none_of(kFormats.begin(), kFormats.begin() + kFirstCardFormat,
                           [](const ExportFormat& format) { return format.card != nullptr; }));

bool Serves(const ExportFormat& format, FormatUse use) {
  return (use == FormatUse::kCard ? format.card != nullptr : format.report != nullptr);
}

std::string TextOf(const ExportFormat& format, FormatText text) {
  switch (text) {
    case FormatText::kExtension:
      return std::string(format.extension);
    case FormatText::kName:
      return std::string(format.name);
    case FormatText::kLabel:
      return std::string(format.label);
  }
  return {};
}

}  // namespace

std::span<const ExportFormat> ExportFormats() {
  return std::span(kFormats).subspan(kFirstCardFormat);
}

// Table order decides: the first entry that serves the use wins, which is PDF for cards and text
// for reports. Reordering the table changes the defaults.
const ExportFormat& DefaultFormat(FormatUse use) {
  for (const ExportFormat& format : kFormats) {
    if (Serves(format, use)) return format;
  }
  return kFormats.front();
}

// The texts are gathered first because the sentence style must know which one is last. For cards
// the labels read "PDF, CSV or JSON" as a sentence, and the names "pdf|csv|json" as a choice.
std::string ListFormats(FormatText text, ListStyle style, FormatUse use) {
  std::vector<std::string> texts;
  for (const ExportFormat& format : kFormats) {
    if (Serves(format, use)) texts.push_back(TextOf(format, text));
  }
  std::string list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0 && style == ListStyle::kChoice) list += "|";
    if (i > 0 && style == ListStyle::kSentence) list += i + 1 == texts.size() ? " or " : ", ";
    list += texts[i];
  }
  return list;
}

// "week1" without a format becomes "week1.pdf". A name that holds a dot is kept even if its ending
// fits no format; FormatOf finds that out. An empty name stays empty.
std::string ExportFileNameAsGiven(const std::string& given, const ExportFormat* format) {
  if (!given.empty() && given.find('.') == std::string::npos) {
    return given + std::string((format ? *format : DefaultFormat(FormatUse::kCard)).extension);
  }
  return given;
}

std::string ExportFileName(const std::string& typed) {
  return ExportFileNameAsGiven(std::string(host::TrimBlanks(typed)));
}

const ExportFormat* FormatOf(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  const std::size_t slash = fileName.find_last_of("/\\");
  // A dot before the last slash belongs to a folder: in "a.b/card" the dot is at 1 and the slash
  // at 3, so the name has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
  const std::string wanted = host::LowerCase(fileName.substr(dot));
  // Searches the card formats only, so "card.txt" gives null although the table has a text entry.
  // "CARD.PDF" is found, as the ending is lowered first.
  for (const ExportFormat& format : ExportFormats()) {
    if (format.extension == wanted) return &format;
  }
  return nullptr;
}

// Searches the whole table but returns a format only if it serves the use: "text" is found for a
// report and gives null for a card.
const ExportFormat* FormatNamed(std::string_view name, FormatUse use) {
  const std::string wanted = host::LowerCase(std::string(name));
  for (const ExportFormat& format : kFormats) {
    if (format.name == wanted && Serves(format, use)) return &format;
  }
  return nullptr;
}

bool OnPaper(const ExportFormat& format) { return format.card == Pdf; }

std::string WrittenAs(const ExportFormat& format, const host::PaperSize& paper) {
  if (OnPaper(format)) return std::string(format.label) + " on " + host::PaperName(paper);
  return std::string(format.label);
}

// The format must have a card function, as those from ExportFormats do; the text entry's is null
// and must not be called.
std::string ExportBytes(const ExportFormat& format, const std::string& employeeName,
                        const std::string& department, const timecard::Sheet& sheet,
                        const host::Moment& made, const host::PaperSize& paper) {
  return format.card(employeeName, department, sheet, made, paper);
}

}  // namespace card_export
