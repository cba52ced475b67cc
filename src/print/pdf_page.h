#pragma once
// The printed card as a one-page PDF, drawn from the same description as the
// PCL page and in the same places: the body at 10 characters per inch from
// the left margin, one line every sixth of an inch from the top margin.

#include <string>

#include "host/clock.h"
#include "host/paper_size.h"
#include "print/page_description.h"

namespace print {

// What a PDF reader shows of the document: the title (as the print job's,
// "HourSlate 25-Dec-26 Ann Smith") and the author, in UTF-8, and when it was made.
struct PdfInfo {
  std::string title;
  std::string author;
  host::Moment made;
};

// The PDF's bytes, on `paper`: at full size where the card fits (Letter, A4),
// else scaled to fit with its proportions kept. Letters the PDF's standard
// fonts lack are drawn from an embedded DejaVu font, loaded only for a page
// that has such letters. The PDF library (libharu) is loaded on the first
// call, so the program starts without it; raises host::Failure when it or a
// needed font is missing, or when it fails.
std::string BuildPdfPage(const PageDescription& description, const host::PaperSize& paper,
                         const PdfInfo& info);

}  // namespace print
