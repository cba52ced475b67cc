#include "print/pdf_page.h"

#include <hpdf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/version.h"
#include "host/cp437.h"
#include "host/failure.h"
#include "host/font_files.h"
#include "host/local_time.h"
#include "host/shared_library.h"
#include "host/text.h"
#include "print/letter_sets.h"
#include "print/pdf_update.h"

namespace print {

namespace {

// libharu's run-time library, by the name its package installs.
constexpr const char* kLibrary = "libhpdf-2.3.0.so";

// The places of a PCL printer's page: its logical page begins a quarter inch
// from the paper's left edge, the top margin is half an inch, and a line's
// baseline lies three quarters of the line spacing below the line's top.
constexpr double kLeftMargin = 18;
constexpr double kTopMargin = 36;
constexpr double kLineSpacing = 12;  // 6 lines per inch
constexpr double kBaselineDrop = 0.75 * kLineSpacing;
constexpr double kPitch = 7.2;  // 10 characters per inch

// The card's extent: its widest line of the body with an eighth of an inch to
// spare, and its last line with the top margin again below it. Letter and A4
// hold it at full size; a smaller paper holds it scaled.
constexpr double kCardWidth = kLeftMargin + 78 * kPitch + 9;
constexpr double kBottomMargin = kTopMargin;

constexpr double kRuleWidth = 0.8;
constexpr double kDoubleLineGap = 1.2;  // each line of a double line from the cell's centre
constexpr double kShadeGrey = 0.75;     // light shading, as the printer's ░

// Each face as one of the PDF's standard fonts, and the font embedded for the
// letters that font lacks, of the same build.
struct FaceFont {
  const char* name;
  double size;
  const char* fullFontFile;
};

FaceFont FontOf(Face face, double titlePoints) {
  switch (face) {
    case Face::kTitle:
      return {"Helvetica-Bold", titlePoints, "DejaVuSans-Bold.ttf"};
    case Face::kBody:
      return {"Courier", 12, "DejaVuSansMono.ttf"};
    case Face::kFooter:
      return {"Times-Roman", 8, "DejaVuSerif.ttf"};
  }
  throw std::logic_error("unknown face");
}

// The functions of libharu the page needs, found in the library at run time.
struct Haru {
  decltype(&::HPDF_New) HPDF_New;
  decltype(&::HPDF_Free) HPDF_Free;
  decltype(&::HPDF_SetCompressionMode) HPDF_SetCompressionMode;
  decltype(&::HPDF_UseUTFEncodings) HPDF_UseUTFEncodings;
  decltype(&::HPDF_LoadTTFontFromFile) HPDF_LoadTTFontFromFile;
  decltype(&::HPDF_AddPage) HPDF_AddPage;
  decltype(&::HPDF_Page_SetWidth) HPDF_Page_SetWidth;
  decltype(&::HPDF_Page_SetHeight) HPDF_Page_SetHeight;
  decltype(&::HPDF_Page_Concat) HPDF_Page_Concat;
  decltype(&::HPDF_GetFont) HPDF_GetFont;
  decltype(&::HPDF_Page_SetFontAndSize) HPDF_Page_SetFontAndSize;
  decltype(&::HPDF_Page_TextWidth) HPDF_Page_TextWidth;
  decltype(&::HPDF_Page_BeginText) HPDF_Page_BeginText;
  decltype(&::HPDF_Page_TextOut) HPDF_Page_TextOut;
  decltype(&::HPDF_Page_EndText) HPDF_Page_EndText;
  decltype(&::HPDF_Page_SetGrayFill) HPDF_Page_SetGrayFill;
  decltype(&::HPDF_Page_Rectangle) HPDF_Page_Rectangle;
  decltype(&::HPDF_Page_Fill) HPDF_Page_Fill;
  decltype(&::HPDF_Page_SetLineWidth) HPDF_Page_SetLineWidth;
  decltype(&::HPDF_Page_SetLineCap) HPDF_Page_SetLineCap;
  decltype(&::HPDF_Page_MoveTo) HPDF_Page_MoveTo;
  decltype(&::HPDF_Page_LineTo) HPDF_Page_LineTo;
  decltype(&::HPDF_Page_Stroke) HPDF_Page_Stroke;
  decltype(&::HPDF_SaveToStream) HPDF_SaveToStream;
  decltype(&::HPDF_GetStreamSize) HPDF_GetStreamSize;
  decltype(&::HPDF_ReadFromStream) HPDF_ReadFromStream;
};

#define HRSLAT_FIND(name) haru.name = reinterpret_cast<decltype(haru.name)>(library.Function(#name))

Haru LoadHaru() {
  const host::SharedLibrary library = host::SharedLibrary::Open(kLibrary);
  Haru haru{};
  HRSLAT_FIND(HPDF_New);
  HRSLAT_FIND(HPDF_Free);
  HRSLAT_FIND(HPDF_SetCompressionMode);
  HRSLAT_FIND(HPDF_UseUTFEncodings);
  HRSLAT_FIND(HPDF_LoadTTFontFromFile);
  HRSLAT_FIND(HPDF_AddPage);
  HRSLAT_FIND(HPDF_Page_SetWidth);
  HRSLAT_FIND(HPDF_Page_SetHeight);
  HRSLAT_FIND(HPDF_Page_Concat);
  HRSLAT_FIND(HPDF_GetFont);
  HRSLAT_FIND(HPDF_Page_SetFontAndSize);
  HRSLAT_FIND(HPDF_Page_TextWidth);
  HRSLAT_FIND(HPDF_Page_BeginText);
  HRSLAT_FIND(HPDF_Page_TextOut);
  HRSLAT_FIND(HPDF_Page_EndText);
  HRSLAT_FIND(HPDF_Page_SetGrayFill);
  HRSLAT_FIND(HPDF_Page_Rectangle);
  HRSLAT_FIND(HPDF_Page_Fill);
  HRSLAT_FIND(HPDF_Page_SetLineWidth);
  HRSLAT_FIND(HPDF_Page_SetLineCap);
  HRSLAT_FIND(HPDF_Page_MoveTo);
  HRSLAT_FIND(HPDF_Page_LineTo);
  HRSLAT_FIND(HPDF_Page_Stroke);
  HRSLAT_FIND(HPDF_SaveToStream);
  HRSLAT_FIND(HPDF_GetStreamSize);
  HRSLAT_FIND(HPDF_ReadFromStream);
  return haru;
}

#undef HRSLAT_FIND

// Loaded once, when the first PDF is made, and kept for the run; a failed load
// is tried again next time.
const Haru& Library() {
  static const Haru haru = LoadHaru();
  return haru;
}

// libharu reports a failure through its handler and then refuses further work
// on the document; the first failure is kept and raised once drawing ends.
struct HaruError {
  HPDF_STATUS error = HPDF_OK;
  HPDF_STATUS detail = 0;
};

// Reading the finished document to its end is reported too, and is no failure.
void HPDF_STDCALL KeepError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
  auto* kept = static_cast<HaruError*>(data);
  if (kept->error == HPDF_OK && error != HPDF_STREAM_EOF) *kept = {error, detail};
}

[[noreturn]] void RaiseHaruError(const HaruError& error) {
  char text[80];
  std::snprintf(text, sizeof text, "The PDF library failed (error %04X, detail %u)",
                static_cast<unsigned>(error.error), static_cast<unsigned>(error.detail));
  throw host::Failure(host::kRaisedByProgram, text);
}

// A letter the standard fonts lack: drawn from the embedded font.
bool NeedsFullFont(char32_t c) { return WindowsLatin1Of(c) == 0; }

std::u32string UnicodeOf(std::string_view cp437) {
  std::u32string text;
  text.reserve(cp437.size());
  for (char c : cp437) text += host::cp437::ToUnicode(static_cast<unsigned char>(c));
  return text;
}

// Draws the page's lines: the shading, the frame and the text.
class PdfDrawer {
 public:
  PdfDrawer(const Haru& haru, HPDF_Doc doc, HPDF_Page page, double paperHeight, double titlePoints)
      : haru_(haru), doc_(doc), page_(page), paperHeight_(paperHeight), titlePoints_(titlePoints) {
    haru_.HPDF_Page_SetLineWidth(page_, kRuleWidth);
    haru_.HPDF_Page_SetLineCap(page_, HPDF_PROJECTING_SCUARE_END);
  }

  // The title line is drawn from its Unicode text: its line's bytes are in
  // the printer's set for it.
  void DrawLine(const Line& line, std::size_t lineNumber, const std::u32string& title) {
    if (line.spans.empty()) return;
    const double top = paperHeight_ - kTopMargin - static_cast<double>(lineNumber) * kLineSpacing;
    if (line.face == Face::kTitle) {
      Text(title, kLeftMargin, top - kBaselineDrop, line.face);
      return;
    }
    double x = kLeftMargin;
    for (const Span& span : line.spans) {
      for (const Segment& segment : span.segments) {
        if (const auto* text = std::get_if<std::string>(&segment)) {
          x += Text(UnicodeOf(*text), x, top - kBaselineDrop, line.face);
        } else if (const auto* shade = std::get_if<Shade>(&segment)) {
          Fill(x, top, static_cast<double>(shade->width) * kPitch);
          x += static_cast<double>(shade->width) * kPitch;
        } else {
          for (const Strokes& strokes : std::get<std::vector<Strokes>>(segment)) {
            Frame(strokes, x, top);
            x += kPitch;
          }
        }
      }
    }
  }

  // The letters drawn from the embedded fonts.
  const std::set<char32_t>& EmbeddedCodes() const { return embeddedCodes_; }

 private:
  // Draws the text in runs, each in the standard font or, for letters it
  // lacks, in the embedded one; returns the text's width: the body's pitch per
  // character, or the fonts' own widths in a proportional face.
  double Text(const std::u32string& text, double x, double baseline, Face face) {
    double width = 0;
    for (std::size_t at = 0; at < text.size();) {
      const bool full = NeedsFullFont(text[at]);
      std::size_t end = at;
      while (end < text.size() && NeedsFullFont(text[end]) == full) ++end;
      const std::u32string_view run = std::u32string_view(text).substr(at, end - at);
      if (face != Face::kBody) {
        width += TextOut(run, full, face, x + width, baseline);
      } else if (!full) {
        TextOut(run, full, face, x + width, baseline);
        width += static_cast<double>(run.size()) * kPitch;
      } else {
        // The embedded font is not quite of the body's pitch: each of its
        // letters stands in its own column.
        for (std::size_t i = 0; i < run.size(); ++i) {
          TextOut(run.substr(i, 1), full, face, x + width, baseline);
          width += kPitch;
        }
      }
      at = end;
    }
    return width;
  }

  // Returns the run's width in its font.
  double TextOut(std::u32string_view run, bool full, Face face, double x, double baseline) {
    const FaceFont font = FontOf(face, titlePoints_);
    HPDF_Font pdfFont =
        full ? FullFont(face) : haru_.HPDF_GetFont(doc_, font.name, "WinAnsiEncoding");
    if (pdfFont == nullptr) return 0;
    std::string text;
    for (char32_t c : run) {
      if (full) {
        embeddedCodes_.insert(c);
        host::cp437::AppendUtf8(text, c);
      } else {
        text += WindowsLatin1Of(c);
      }
    }
    haru_.HPDF_Page_SetFontAndSize(page_, pdfFont, static_cast<HPDF_REAL>(font.size));
    haru_.HPDF_Page_BeginText(page_);
    haru_.HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(baseline),
                            text.c_str());
    haru_.HPDF_Page_EndText(page_);
    return haru_.HPDF_Page_TextWidth(page_, text.c_str());
  }

  // The embedded font of a face, loaded when a page first needs it: a page of
  // the standard fonts' letters embeds nothing.
  HPDF_Font FullFont(Face face) {
    HPDF_Font& font = fullFonts_[static_cast<std::size_t>(face)];
    if (font != nullptr) return font;
    if (!utfEncodings_) {
      haru_.HPDF_UseUTFEncodings(doc_);
      utfEncodings_ = true;
    }
    const std::string file = host::FontFile(FontOf(face, titlePoints_).fullFontFile);
    const char* name = haru_.HPDF_LoadTTFontFromFile(doc_, file.c_str(), HPDF_TRUE);
    if (name != nullptr) font = haru_.HPDF_GetFont(doc_, name, "UTF-8");
    return font;
  }

  void Fill(double x, double top, double width) {
    haru_.HPDF_Page_SetGrayFill(page_, static_cast<HPDF_REAL>(kShadeGrey));
    haru_.HPDF_Page_Rectangle(page_, static_cast<HPDF_REAL>(x),
                              static_cast<HPDF_REAL>(top - kLineSpacing),
                              static_cast<HPDF_REAL>(width), static_cast<HPDF_REAL>(kLineSpacing));
    haru_.HPDF_Page_Fill(page_);
    haru_.HPDF_Page_SetGrayFill(page_, 0);
  }

  // The arms of one cell of the frame, from its centre to its edges.
  void Frame(const Strokes& strokes, double x, double top) {
    const double middleX = x + kPitch / 2;
    const double middleY = top - kLineSpacing / 2;
    if (strokes.left) Stroke(x, middleY, middleX, middleY);
    if (strokes.right) Stroke(middleX, middleY, x + kPitch, middleY);
    const std::vector<double> verticals =
        strokes.doubled ? std::vector{middleX - kDoubleLineGap, middleX + kDoubleLineGap}
                        : std::vector{middleX};
    for (double vertical : verticals) {
      if (strokes.up) Stroke(vertical, middleY, vertical, top);
      if (strokes.down) Stroke(vertical, middleY, vertical, top - kLineSpacing);
    }
  }

  void Stroke(double fromX, double fromY, double toX, double toY) {
    haru_.HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(fromX), static_cast<HPDF_REAL>(fromY));
    haru_.HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(toX), static_cast<HPDF_REAL>(toY));
    haru_.HPDF_Page_Stroke(page_);
  }

  const Haru& haru_;
  HPDF_Doc doc_;
  HPDF_Page page_;
  double paperHeight_;
  bool utfEncodings_ = false;
  std::array<HPDF_Font, 3> fullFonts_{};
  std::set<char32_t> embeddedCodes_;
  double titlePoints_;
};

// Character cells across the widest line.
std::size_t WidestLine(const PageDescription& description) {
  std::size_t widest = 0;
  for (const Line& line : description.lines) {
    std::size_t cells = 0;
    for (const Span& span : line.spans) {
      for (const Segment& segment : span.segments) {
        if (const auto* text = std::get_if<std::string>(&segment)) {
          cells += text->size();
        } else if (const auto* shade = std::get_if<Shade>(&segment)) {
          cells += shade->width;
        } else {
          cells += std::get<std::vector<Strokes>>(segment).size();
        }
      }
    }
    if (line.face == Face::kBody) widest = std::max(widest, cells);
  }
  return widest;
}

// Where the card goes: at full size, as the printer places it, where the paper
// holds it; else made smaller to fit, its proportions kept, never cut, with
// its margins made smaller alike and centred on the paper.
struct Placement {
  double scale = 1;
  double x = 0;
  double y = 0;
};

Placement PlacementFor(const PageDescription& description, const host::PaperSize& paper) {
  const std::vector<Line>& lines = description.lines;
  const double cardHeight =
      kTopMargin + static_cast<double>(lines.size()) * kLineSpacing + kBottomMargin;
  if (paper.width >= kCardWidth && paper.height >= cardHeight) return {};
  auto drawn = [](const Line& line) { return !line.spans.empty(); };
  const auto first = std::find_if(lines.begin(), lines.end(), drawn);
  const auto last = std::find_if(lines.rbegin(), lines.rend(), drawn).base();
  if (first >= last) return {};
  const double width = 2 * kLeftMargin + static_cast<double>(WidestLine(description)) * kPitch;
  const double height = static_cast<double>(last - first) * kLineSpacing;
  const double scale = std::min(paper.width / width, paper.height / (height + 2 * kTopMargin));
  const double bandTop =
      paper.height - kTopMargin - static_cast<double>(first - lines.begin()) * kLineSpacing;
  return {scale, (paper.width - scale * width) / 2,
          paper.height - (paper.height - scale * height) / 2 - scale * bandTop};
}

// A ToUnicode map in which each of `codes` stands for itself: the embedded
// fonts' codes are Unicode already, but the PDF library maps them in a form
// readers reject.
std::string IdentityTextMap(const std::set<char32_t>& codes) {
  constexpr std::size_t kCodesPerBlock = 100;  // the most one block may hold
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::size_t inBlock = 0;
  for (auto code = codes.begin(); code != codes.end(); ++code) {
    if (inBlock == 0) {
      const auto left = static_cast<std::size_t>(std::distance(code, codes.end()));
      map += std::to_string(std::min(left, kCodesPerBlock)) + " beginbfchar\n";
    }
    char pair[24];
    std::snprintf(pair, sizeof pair, "<%04X> <%04X>\n", static_cast<unsigned>(*code),
                  static_cast<unsigned>(*code));
    map += pair;
    if (++inBlock == kCodesPerBlock || std::next(code) == codes.end()) {
      map += "endbfchar\n";
      inBlock = 0;
    }
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return "<< /Length " + std::to_string(map.size()) + " >>\nstream\n" + map + "endstream";
}

std::string InfoDictionary(const PdfInfo& info) {
  // "2026-12-25T17:05:00+01:00" as a PDF date: "D:20261225170500+01'00'".
  const std::string iso =
      host::LocalTimestamp(info.made.date, info.made.time.hour * 60 + info.made.time.minute);
  std::string date = "(D:";
  for (std::size_t i = 0; i < 19; ++i) {
    if (host::IsDigit(iso[i])) date += iso[i];
  }
  date += iso.substr(19, 3) + "'" + iso.substr(23, 2) + "')";
  return "<< /Title " + PdfTextString(host::cp437::DecodeUtf8(info.title)) + " /Author " +
         PdfTextString(host::cp437::DecodeUtf8(info.author)) + " /CreationDate " + date +
         " /Producer " +
         PdfTextString(host::cp437::DecodeUtf8(std::string("HourSlate ") + core::kVersionText)) +
         " >>";
}

// The document's information and the embedded fonts' text maps, as readers
// expect them.
std::string WithReadersObjects(std::string pdf, const PdfInfo& info,
                               const std::set<char32_t>& embeddedCodes) {
  std::map<int, std::string> objects;
  for (int object : ReferencedObjects(pdf, "Info")) objects[object] = InfoDictionary(info);
  if (!embeddedCodes.empty()) {
    for (int object : ReferencedObjects(pdf, "ToUnicode")) {
      objects[object] = IdentityTextMap(embeddedCodes);
    }
  }
  return WithObjectsReplaced(std::move(pdf), objects);
}

}  // namespace

std::string BuildPdfPage(const PageDescription& description, const host::PaperSize& paper,
                         const PdfInfo& info) {
  const Haru& haru = Library();
  HaruError error;
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(haru.HPDF_Free)> doc(
      haru.HPDF_New(KeepError, &error), haru.HPDF_Free);
  if (!doc) throw host::Failure(host::kOutOfMemory, "The PDF library could not start a document");
  haru.HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
  HPDF_Page page = haru.HPDF_AddPage(doc.get());
  std::set<char32_t> embeddedCodes;
  if (page != nullptr) {
    haru.HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(paper.width));
    haru.HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(paper.height));
    const Placement placement = PlacementFor(description, paper);
    if (placement.scale < 1) {
      haru.HPDF_Page_Concat(page, static_cast<HPDF_REAL>(placement.scale), 0, 0,
                            static_cast<HPDF_REAL>(placement.scale),
                            static_cast<HPDF_REAL>(placement.x),
                            static_cast<HPDF_REAL>(placement.y));
    }
    PdfDrawer drawer(haru, doc.get(), page, paper.height, description.titlePoints);
    for (std::size_t i = 0; i < description.lines.size(); ++i) {
      drawer.DrawLine(description.lines[i], i, description.title);
    }
    embeddedCodes = drawer.EmbeddedCodes();
  }
  if (page == nullptr || error.error != HPDF_OK || haru.HPDF_SaveToStream(doc.get()) != HPDF_OK) {
    RaiseHaruError(error);
  }
  std::string bytes(haru.HPDF_GetStreamSize(doc.get()), '\0');
  auto size = static_cast<HPDF_UINT32>(bytes.size());
  haru.HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
  if (error.error != HPDF_OK) RaiseHaruError(error);
  bytes.resize(size);
  return WithReadersObjects(std::move(bytes), info, embeddedCodes);
}

}  // namespace print
