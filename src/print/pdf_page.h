#pragma once
// The printed card as a one-page PDF, drawn from the same description as the
// PCL page and in the same places: the body at 10 characters per inch from
// the left margin, one line every sixth of an inch from the top margin.

#include <string>
#include <string_view>

#include "host/paper_size.h"
#include "print/page_description.h"

namespace print {

// The PDF's bytes. The PDF library (libharu) is loaded on the first call, so
// the program starts without it; raises host::Failure when it is missing or
// fails.
std::string BuildPdfPage(const PageDescription& description, const host::PaperSize& paper);

// Code page 437 text in the PDF's standard fonts' WinAnsi encoding; a
// character the encoding lacks, or a control byte, becomes '?'.
std::string WinAnsiText(std::string_view cp437);

}  // namespace print
