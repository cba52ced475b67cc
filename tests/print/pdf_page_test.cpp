/*
 * Checks the PDF of a card by having poppler's command-line tools read it back, and compares much
 * of what they report with the same card's PCL page. DescribePage makes a page description,
 * WritePdf turns it into a file in a temporary directory, and the tools' text, word boxes or grey
 * pictures come back for checking. BuildPage's bytes give the expected text by line and column,
 * which the constants at the top turn into points. The PDFs of one test share a file name, so each
 * must be read before the next is written. The fixture's tests are skipped where the tools are
 * missing; the encoding test at the end needs none.
 */
#include "print/pdf_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "host/cp437.h"
#include "print/letter_sets.h"
#include "print/page.h"
#include "print/sample_cards.h"
#include "support/temp_dir.h"

namespace {

// Where the PCL printer puts the page, in points from the paper's top left.
constexpr double kLeftMargin = 18;
constexpr double kFirstBaseline = 36 + 9;  // half an inch, then 3/4 of a line
constexpr double kLineSpacing = 12;
constexpr double kPitch = 7.2;
constexpr std::size_t kTitleLine = 2;
constexpr std::size_t kFooterLine = 54;
constexpr double kTitleBlank = 0.278 * 14.4;  // a blank of Helvetica Bold at 14.4 points

// Marks a word whose x is not checked. It cannot be mistaken for a real position, since the
// columns start at 18 points and grow to the right.
constexpr double kAnywhere = -1;

const std::string kName = "  Ann o'Brien  ";
// The texts are UTF-8 and hold one letter that Windows Latin 1 has (ü) and one that it lacks (Ω),
// so both kinds go through the document's title and author.
const print::PdfInfo kInfo{"HourSlate 25-Dec-26 J\xC3\xBCrgen \xCE\xA9",
                           "J\xC3\xBCrgen \xCE\xA9",
                           {{2026, 12, 25}, {17, 5}}};
const std::string kDepartment = " Sales ";

double Baseline(std::size_t line) {
  return kFirstBaseline + static_cast<double>(line) * kLineSpacing;
}
double ColumnX(std::size_t column) { return kLeftMargin + static_cast<double>(column) * kPitch; }

// These bytes appear in the PDF as drawn lines and shading, not as text, so they end a word just
// as a blank does. Apart from the shade B0h they are the nine frame characters in the table of the
// drawing test; a new frame character belongs in both places.
bool IsBoxOrShade(unsigned char byte) {
  for (unsigned char b : {0xB0, 0xB3, 0xB4, 0xBA, 0xC0, 0xC1, 0xC2, 0xC4, 0xD0, 0xD2}) {
    if (byte == b) return true;
  }
  return false;
}

// A line's index here is its line number on the page, which the tests use to look up the same line
// in the page description. Bytes after the last line end are not returned.
std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(bytes.substr(at, end - at));
  }
  return lines;
}

struct Word {
  std::string text;
  double xMin, yMin, xMax, yMax;
};

std::string Unescaped(std::string text) {
  // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and undoing "&amp;" first
  // would turn it into "<".
  const std::pair<std::string, std::string> entities[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                          {"&quot;", "\""}, {"&apos;", "'"},
                                                          {"&#39;", "'"},   {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

// A made PDF and the poppler-utils that read it.
class PdfPageTest : public testing::Test {
 protected:
  void SetUp() override {
    // The braces group the four lookups so that the redirection silences them all. A skip in SetUp
    // also keeps the test's body from running.
    if (std::system("{ command -v pdfinfo && command -v pdftotext && command -v pdftoppm && "
                    "command -v pdffonts; } "
                    ">/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdftoppm, pdffonts) is not installed";
    }
  }

  std::string WritePdf(const print::PageDescription& description,
                       const host::PaperSize& paper = host::kLetter) {
    // The name is fixed, so a second call within a test replaces the first PDF, and a path
    // returned earlier then leads to the newer page.
    const std::string path = (dir.path() / "card.pdf").string();
    dir.Write("card.pdf", print::BuildPdfPage(description, paper, kInfo));
    return path;
  }

  static std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      output.append(buffer, n);
    }
    // Waiting for the command here also means that a file it writes is complete when Run returns.
    // A non-zero exit fails the test, though the output read so far is still handed back.
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return output;
  }

  std::vector<Word> WordsOf(const std::string& pdf) {
    // The -bbox listing gives each word's box in points from the page's top left, the same origin
    // that ColumnX and Baseline use. The text is kept in a variable because the regex iterators
    // below point into it.
    const std::string html = Run("pdftotext -bbox '" + pdf + "' -");
    const std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>");
    std::vector<Word> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      words.push_back(
          {Unescaped(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
  }

  // GoogleTest builds a new fixture for each test, so this object is shared by the calls within
  // one test but not between tests.
  testing_support::TempDir dir;
};

TEST_F(PdfPageTest, IsOnePageOfTheChosenPaper) {
  const print::PageDescription page =
      print::DescribePage(kName, kDepartment, testing_support::CalculatedCard());
  for (const host::PaperSize& paper : {host::kLetter, host::kA4}) {
    const std::string info = Run("pdfinfo '" + WritePdf(page, paper) + "'");
    // The line end belongs to the pattern: without it a count such as 10 would match as well.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    std::smatch size;
    ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts")))
        << info;
    EXPECT_NEAR(std::stod(size[1]), paper.width, 0.01);
    EXPECT_NEAR(std::stod(size[2]), paper.height, 0.01);
  }
}

struct Extent {
  double left, top, right, bottom;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

Extent ExtentOf(const std::vector<Word>& words) {
  // Starts inside out, so that the first word sets all four sides. With no words it stays so, and
  // Width() comes to -2e9.
  Extent extent{1e9, 1e9, -1e9, -1e9};
  for (const Word& w : words) {
    extent = {std::min(extent.left, w.xMin), std::min(extent.top, w.yMin),
              std::max(extent.right, w.xMax), std::max(extent.bottom, w.yMax)};
  }
  return extent;
}

// A reader lists the document by its title and author, letters beyond ASCII
// and all, and says when and by what it was made.
TEST_F(PdfPageTest, NamesItsTitleAuthorDateAndMaker) {
  const std::string info = Run(
      "pdfinfo '" +
      WritePdf(print::DescribePage(kName, kDepartment, testing_support::CalculatedCard())) + "'");
  EXPECT_NE(info.find("Title:           HourSlate 25-Dec-26 J\xC3\xBCrgen \xCE\xA9\n"),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("Author:          J\xC3\xBCrgen \xCE\xA9\n"), std::string::npos) << info;
  // No line end here, unlike the title and the author, as more text may follow the maker's name.
  EXPECT_NE(info.find("Producer:        HourSlate "), std::string::npos) << info;
  // The weekday is worked out by pdfinfo from the date in kInfo. Whatever it prints after the
  // year, such as a time zone, is left unmatched.
  EXPECT_TRUE(std::regex_search(info, std::regex("CreationDate: +Fri Dec 25 17:05:00 2026")))
      << info;
}

// The inked part of the page as pdftoppm draws it at 72 dpi, in points from
// the paper's left and top edges, and the blank paper's right and bottom.
struct Ink {
  double left, top, right, bottom;
};

Ink InkOf(const std::string& pdf, const std::string& dir) {
  // With -singlefile pdftoppm adds only the extension to the stem, not a page number, which is why
  // the picture is opened as ink.pgm. At 72 dpi one pixel is one point, so pixel counts can be
  // used as points.
  const std::string stem = dir + "/ink";
  EXPECT_EQ(std::system(("pdftoppm -gray -r 72 -singlefile '" + pdf + "' '" + stem + "'").c_str()),
            0);
  std::ifstream image(stem + ".pgm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  image >> magic >> width >> height >> maxValue;
  // Skips the single whitespace byte that ends the PGM header. Formatted reading stops before it,
  // and leaving it in would shift every pixel by one.
  image.get();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
  image.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  // All four are distances that shrink towards the nearest ink, so they start large, and a blank
  // picture leaves them at 1e9.
  Ink ink{1e9, 1e9, 1e9, 1e9};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (pixels[static_cast<std::size_t>(y) * width + x] > 200) continue;
      // The right and bottom distances count the blank pixels beyond the ink: in a picture 612
      // pixels wide, ink in column 593 gives 612 - 1 - 593 = 18.
      ink = {std::min<double>(ink.left, x), std::min<double>(ink.top, y),
             std::min<double>(ink.right, width - 1 - x),
             std::min<double>(ink.bottom, height - 1 - y)};
    }
  }
  return ink;
}

// Letter and A4 hold the card as the PCL printer places it; a smaller paper
// holds all of it, made smaller as a whole, so its table keeps its shape, and
// centred, its margins alike on either side.
TEST_F(PdfPageTest, EveryPaperHoldsTheWholeCardInItsProportions) {
  const print::PageDescription page =
      print::DescribePage(kName, kDepartment, testing_support::CalculatedCard());
  // The Letter page is the yardstick for the papers below. It is measured into numbers at once,
  // because the loop writes over its PDF.
  const Extent letter = ExtentOf(WordsOf(WritePdf(page, host::kLetter)));
  struct Case {
    const char* name;
    host::PaperSize paper;
    bool fullSize;
  };
  for (const Case& c : {Case{"Letter", host::kLetter, true}, Case{"A4", host::kA4, true},
                        Case{"A5", host::kA5, false}, Case{"executive", {522, 756}, false},
                        Case{"a low paper", {612, 396}, false}}) {
    const std::string pdf = WritePdf(page, c.paper);
    const std::string info = Run("pdfinfo '" + pdf + "'");
    std::smatch size;
    ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts")))
        << info;
    EXPECT_NEAR(std::stod(size[1]), c.paper.width, 0.01) << c.name;
    EXPECT_NEAR(std::stod(size[2]), c.paper.height, 0.01) << c.name;
    const std::vector<Word> words = WordsOf(pdf);
    // Guards the checks that follow: without words the loop would check nothing and the extent
    // would mean nothing.
    ASSERT_GT(words.size(), 100u) << c.name;
    for (const Word& w : words) {
      EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= c.paper.width && w.yMax <= c.paper.height)
          << c.name << ": \"" << w.text << "\" outside the page at " << w.xMin << ", " << w.yMin;
    }
    const Extent card = ExtentOf(words);
    // The scale comes from the widths alone. The heights must then give the same ratio, which
    // fails if the card is squeezed more one way than the other.
    const double scale = card.Width() / letter.Width();
    EXPECT_NEAR(card.Height() / letter.Height(), scale, 0.002) << c.name;
    if (c.fullSize) {
      EXPECT_NEAR(scale, 1, 0.001) << c.name;
      EXPECT_NEAR(card.left, letter.left, 0.01) << c.name;
      EXPECT_NEAR(card.top, letter.top, 0.01) << c.name;
      // A full-size card keeps the PCL printer's margins and is not centred, so the margin checks
      // below are for the reduced ones only.
      continue;
    }
    EXPECT_LT(scale, 1) << c.name;
    const Ink ink = InkOf(pdf, dir.path().string());
    // The picture has whole pixels of one point each, so equal margins can differ by a fraction on
    // either side; 1.5 points allows for that.
    EXPECT_NEAR(ink.left, ink.right, 1.5) << c.name << ": the side margins";
    EXPECT_GT(ink.left, 5) << c.name;
    // Centred by its lines: the letters sit a little within their lines.
    EXPECT_NEAR(ink.top, ink.bottom, 5) << c.name << ": the top and bottom margins";
  }
}

// Letters the standard fonts lack (code page 437 holds Greek ones) come from
// an embedded font, in the body's columns; a page without them embeds none.
TEST_F(PdfPageTest, GreekLettersComeOutAsThemselvesFromAnEmbeddedFont) {
  const std::string greek = "\xEAmega \xE0\xE4\xE8 M\x81ller";  // Ωmega αΣΦ Müller
  const std::string pdf =
      WritePdf(print::DescribePage(greek, kDepartment, testing_support::CalculatedCard()));
  const std::string text = Run("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Name: \xCE\xA9mega \xCE\xB1\xCE\xA3\xCE\xA6 M\xC3\xBCller"),
            std::string::npos)
      << text;
  // Code page 437 has no capital alpha, yet the PDF's title shows one (CE 91 in UTF-8), so its
  // capitals are not limited to the card's own character set.
  EXPECT_NE(text.find("FOR \xCE\xA9MEGA \xCE\x91\xCE\xA3\xCE\xA6 M"), std::string::npos) << text;
  const std::vector<Word> words = WordsOf(pdf);
  // The title has the name in capitals, so this spelling finds the word on the name line.
  auto omega = std::find_if(words.begin(), words.end(),
                            [](const Word& w) { return w.text == "\xCE\xA9mega"; });
  ASSERT_NE(omega, words.end());
  // "Name: " takes columns 0 to 5, so the word starts at 18 + 6 * 7.2 = 61.2 points. Its five
  // letters must take 5 * 7.2 = 36 points, embedded Ω and standard letters alike.
  EXPECT_NEAR(omega->xMin, ColumnX(6), 0.1);
  EXPECT_NEAR(omega->xMax - omega->xMin, 5 * kPitch, 0.1);
  const std::string fonts = Run("pdffonts '" + pdf + "'");
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSans-Bold"), std::string::npos) << fonts;

  const std::string plain = Run(
      "pdffonts '" +
      WritePdf(print::DescribePage(kName, kDepartment, testing_support::CalculatedCard())) + "'");
  EXPECT_EQ(plain.find("DejaVu"), std::string::npos) << plain;
}

// Readers take a page with embedded letters without a word of complaint: the
// fonts' text maps are ones they understand, and the text copies as written.
TEST_F(PdfPageTest, ReadersFindNothingToWarnAboutInAPageWithEmbeddedLetters) {
  const std::string pdf = WritePdf(
      print::DescribePage("\xE0\xE1\xE2 \xEAmega", kDepartment, testing_support::CalculatedCard()));
  const std::string readers[] = {
      "pdftotext '" + pdf + "' -", "pdffonts '" + pdf + "'", "qpdf --check '" + pdf + "'",
      "mutool draw -q -F txt -o /dev/null '" + pdf + "'",
      "gs -q -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=- '" + pdf + "'"};
  for (const std::string& reader : readers) {
    // The tool's name is the command up to its first blank. A reader that is not installed is
    // passed over; SetUp has already made sure of pdftotext and pdffonts.
    const std::string tool = reader.substr(0, reader.find(' '));
    if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0) continue;
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout is
    // thrown away, so only complaints come back. The other way round would discard both. Run also
    // fails on a non-zero exit.
    std::string said = Run(reader + " 2>&1 >/dev/null");
    // Debian's mutool says this of every file it draws: it was built so.
    const std::string buildNote = "warning: ICC support is not available\n";
    // Only a note at the very start is removed, so anything said after it still fails the check.
    if (said.starts_with(buildNote)) said.erase(0, buildNote.size());
    EXPECT_EQ(said, "") << reader;
  }
  // Byte E1h comes out as the sharp s (C3 9F), not as a beta, between the alpha and the Gamma.
  EXPECT_NE(Run("pdftotext '" + pdf + "' -").find("\xCE\xB1\xC3\x9F\xCE\x93 \xCE\xA9mega"),
            std::string::npos);
}

// Every word of the body at its column and line of the PCL page, each
// character one pitch wide; the title and the footer on their lines.
TEST_F(PdfPageTest, PutsEveryCharacterWhereThePclPagePutsIt) {
  const print::PageDescription page =
      print::DescribePage(kName, kDepartment, testing_support::CalculatedCard());
  // Both outputs are made from one description, so lines[n] holds the PCL bytes of page.lines[n],
  // and the face and setup of a line can be looked up by the same index.
  const std::vector<std::string> lines = LinesOf(print::BuildPage(page).bytes());
  struct Expected {
    std::string text;
    double x;
    std::size_t line;
  };
  std::vector<Expected> expected;
  for (std::size_t line = 0; line < page.lines.size(); ++line) {
    // Nothing is expected from a line with a setup. If the PDF showed text for one, it would be
    // left over in words and fail the check at the end.
    if (page.lines[line].setup != print::Setup::kNone) continue;
    const std::string& bytes = lines[line];
    for (std::size_t at = 0; at < bytes.size();) {
      const auto c = static_cast<unsigned char>(bytes[at]);
      if (c == ' ' || IsBoxOrShade(c)) {
        ++at;
        continue;
      }
      // A word runs to the next blank, frame or shade byte, and its first byte gives its column.
      // In "Name: Ann" the words start at columns 0 and 6, so they are expected at 18 and 61.2
      // points.
      std::size_t end = at;
      while (end < bytes.size() && bytes[end] != ' ' &&
             !IsBoxOrShade(static_cast<unsigned char>(bytes[end]))) {
        ++end;
      }
      // In a proportional face only the line's first word has a column.
      double x = kAnywhere;
      if (page.lines[line].face == print::Face::kBody) {
        // The title is indented by 36 blanks, which in its own face take 36 * 4.0032 points, so
        // its first word starts near 162.1 and not at the body's column 36.
        x = ColumnX(at);
      } else if (line == kTitleLine && at == 36) {
        x = kLeftMargin + 36 * kTitleBlank;
      } else if (at == 0) {
        x = kLeftMargin;
      }
      // The PCL bytes are in code page 437 while pdftotext writes UTF-8, so the word is converted
      // before the two are compared.
      expected.push_back({host::cp437::ToUtf8(bytes.substr(at, end - at)), x, line});
      at = end;
    }
  }
  ASSERT_GT(expected.size(), 100u);

  std::vector<Word> words = WordsOf(WritePdf(page));
  std::map<std::size_t, int> found;
  // The listing gives boxes, not baselines. The first body word therefore sets the distance from
  // the expected baseline to the box's bottom, and every later body word must have the same; a
  // line set one point too low would show as a difference of 1.
  double bodyDescent = -1;
  for (const Expected& e : expected) {
    const double baseline = Baseline(e.line);
    auto match = std::find_if(words.begin(), words.end(), [&](const Word& w) {
      return w.text == e.text && (e.x == kAnywhere || std::abs(w.xMin - e.x) < 0.05) &&
             w.yMin < baseline && baseline < w.yMax;
    });
    ASSERT_NE(match, words.end()) << '"' << e.text << "\" at x " << e.x << ", line " << e.line;
    const print::Face face = page.lines[e.line].face;
    if (face == print::Face::kBody) {
      // size() counts UTF-8 bytes, which equals the number of characters only while the body's
      // words are plain ASCII. A card with other letters would need its characters counted.
      EXPECT_NEAR(match->xMax - match->xMin, static_cast<double>(e.text.size()) * kPitch, 0.05)
          << e.text;
      if (bodyDescent < 0) bodyDescent = match->yMax - baseline;
      EXPECT_NEAR(match->yMax - baseline, bodyDescent, 0.05) << e.text << " on line " << e.line;
    }
    ++found[e.line];
    // Each PDF word can satisfy one expected word only, so a text that occurs twice must be there
    // twice. Erasing makes match unusable and so comes after its last use.
    words.erase(match);
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(words.empty()) << "a word the PCL page does not have: " << words.front().text;
  EXPECT_EQ(found[kTitleLine], 4) << "HOURSLATE FOR ANN O'BRIEN";
  EXPECT_EQ(found[kFooterLine], 4) << "DESQview Hourslate (ver 1.03)";
}

// A grey rendering, one byte a pixel from the top left.
struct Picture {
  std::size_t width = 0;
  std::size_t height = 0;
  std::string pixels;

  // The darkest pixel within a pixel of the point, given in points.
  int DarkestNear(double x, double y) const {
    // Looks at the three by three pixels around the point, so that rounding to whole pixels cannot
    // miss a thin line. The indexes are not clamped: the point must lie at least one pixel inside
    // the picture.
    int darkest = 255;
    const auto column = static_cast<long>(x * kPixelsPerPoint);
    const auto row = static_cast<long>(y * kPixelsPerPoint);
    for (long r = row - 1; r <= row + 1; ++r) {
      for (long c = column - 1; c <= column + 1; ++c) {
        darkest = std::min(
            darkest,
            static_cast<int>(static_cast<unsigned char>(
                pixels[static_cast<std::size_t>(r) * width + static_cast<std::size_t>(c)])));
      }
    }
    return darkest;
  }
  // Has to agree with the -r 144 given to pdftoppm, since 144 / 72 = 2; a change to one needs the
  // other.
  static constexpr double kPixelsPerPoint = 2;  // 144 dots per inch
};

TEST_F(PdfPageTest, DrawsTheRulesAsLinesAndTheShadingAsGrey) {
  const print::PageDescription page =
      print::DescribePage(kName, kDepartment, testing_support::NewCard());
  const std::vector<std::string> lines = LinesOf(print::BuildPage(page).bytes());
  const std::string pdf = WritePdf(page);
  // Smoothing of vector shapes is turned off so that thin rules are not blended into grey, which
  // the thresholds below would confuse with shading.
  Run("pdftoppm -r 144 -gray -aaVector no -singlefile '" + pdf + "' '" +
      (dir.path() / "card").string() + "'");
  Picture picture;
  const std::string pgm = dir.Read("card.pgm");
  std::size_t at = 0;
  char magic[3] = {};
  int maxValue = 0;
  // Four values are counted because %*c reads a character without storing it. The header comes
  // before the pixels, so zero bytes among those do not disturb the scan.
  ASSERT_EQ(std::sscanf(pgm.c_str(), "%2s %zu %zu %d%*c", magic, &picture.width, &picture.height,
                        &maxValue),
            4);
  ASSERT_EQ(std::string(magic), "P5");
  // The pixels are the last width * height bytes at one byte each, so they can be found from the
  // end without knowing the header's length.
  at = pgm.size() - picture.width * picture.height;
  picture.pixels = pgm.substr(at);

  // The arms of each frame character, as up, down, left, right and doubled.
  const std::map<unsigned char, print::Strokes> frame = {
      {0xC4, {.left = true, .right = true}},
      {0xC2, {.down = true, .left = true, .right = true}},
      {0xD2, {.down = true, .left = true, .right = true, .doubled = true}},
      {0xB3, {.up = true, .down = true}},
      {0xBA, {.up = true, .down = true, .doubled = true}},
      {0xC1, {.up = true, .left = true, .right = true}},
      {0xB4, {.up = true, .down = true, .left = true}},
      {0xC0, {.up = true, .right = true}},
      {0xD0, {.up = true, .left = true, .right = true, .doubled = true}},
  };
  int arms = 0;
  int shaded = 0;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (page.lines[line].face != print::Face::kBody) continue;
    const double top = kFirstBaseline - 9 + static_cast<double>(line) * kLineSpacing;
    const double middleY = top + kLineSpacing / 2;
    for (std::size_t column = 0; column < lines[line].size(); ++column) {
      const auto byte = static_cast<unsigned char>(lines[line][column]);
      const double middleX = ColumnX(column) + kPitch / 2;
      const std::string where =
          "line " + std::to_string(line) + ", column " + std::to_string(column);
      if (byte == 0xB0) {
        const int grey = picture.DarkestNear(middleX, middleY);
        // The grey band lies between the limits used for rules (below 80) and for blank paper
        // (above 240), so neither can pass for shading.
        EXPECT_TRUE(grey > 120 && grey < 230) << "no shading at " << where << ": " << grey;
        ++shaded;
      } else if (byte == ' ' && line > 9 && line < 28) {
        EXPECT_GT(picture.DarkestNear(middleX, middleY), 240) << "not blank at " << where;
      }
      auto strokes = frame.find(byte);
      if (strokes == frame.end()) continue;
      const print::Strokes& s = strokes->second;
      std::vector<std::pair<double, double>> points;
      // Each arm is probed halfway from the cell's middle to its edge: 1.8 points sideways, 3
      // points up or down. Probing the middle itself would not tell which arms are drawn.
      if (s.left) points.push_back({middleX - kPitch / 4, middleY});
      if (s.right) points.push_back({middleX + kPitch / 4, middleY});
      for (double x :
           s.doubled ? std::vector{middleX - 1.2, middleX + 1.2} : std::vector{middleX}) {
        // A doubled upright is probed on both of its lines, 1.2 points either side of the middle.
        // That is more than two pixels, beyond the one-pixel reach of DarkestNear, so the search
        // does not extend to the middle.
        if (s.up) points.push_back({x, middleY - kLineSpacing / 4});
        if (s.down) points.push_back({x, middleY + kLineSpacing / 4});
      }
      for (const auto& [x, y] : points) {
        EXPECT_LT(picture.DarkestNear(x, y), 80)
            << "no rule at " << where << " (" << x << ", " << y << ")";
        ++arms;
      }
    }
  }
  // The checks above run only for characters that are found, so a page without frames or shading
  // would pass them unnoticed; these totals prevent that.
  EXPECT_GT(arms, 500);
  EXPECT_GT(shaded, 300);
}

// Control bytes cannot move or add anything, and letters beyond ASCII come out
// as themselves.
TEST_F(PdfPageTest, TheCardsTextsComeOutAsTextOnly) {
  const std::string escape = "\x1B";
  timecard::Sheet dirty = testing_support::CalculatedCard();
  // Escape followed by E is the PCL reset command. Only the control bytes are to be dropped, so
  // the E stays as an ordinary letter and the clean card has it too.
  dirty.slots[timecard::kPeriodDate] = escape + "E19-Jan-90\r\n";
  timecard::Sheet clean = testing_support::CalculatedCard();
  clean.slots[timecard::kPeriodDate] = "E19-Jan-90";
  // The text of the first page is read before the second is written, as both go to card.pdf.
  const std::string dirtyText = Run(
      "pdftotext -layout '" +
      WritePdf(print::DescribePage(" \x82lan\r\n G\xE0rdner\x0C ", "Ca" + escape + "fe", dirty)) +
      "' -");
  const std::string cleanText =
      Run("pdftotext -layout '" +
          WritePdf(print::DescribePage(" \x82lan G\xE0rdner ", "Cafe", clean)) + "' -");
  EXPECT_EQ(dirtyText, cleanText);
  EXPECT_NE(cleanText.find("HOURSLATE FOR \xC3\x89LAN G\xCE\x91RDNER"), std::string::npos)
      << cleanText;
  EXPECT_NE(cleanText.find("Name: \xC3\xA9lan G\xCE\xB1rdner"), std::string::npos) << cleanText;
  // The date's line is ten characters, of which the name line shows nine.
  EXPECT_NE(cleanText.find("Date: E19-Jan-9\n"), std::string::npos) << cleanText;
  EXPECT_NE(
      Run("pdfinfo '" + (dir.path() / "card.pdf").string() + "'").find("Pages:           1\n"),
      std::string::npos);
}

// The title says what the PCL title says, and a long name keeps it inside
// the paper on A4 and on Letter.
TEST_F(PdfPageTest, TheTitleHasEveryLetterInCapitalsAndStaysOnThePaper) {
  // Some names below are split into adjoining literals because a hex escape takes in every hex
  // digit that follows: in "Mar\xA1" the next letter, a, would otherwise become part of the
  // escape.
  const print::PageDescription page =
      print::DescribePage("J\x81rgen M\x81ller", "Sales", testing_support::CalculatedCard());
  const std::string text = Run("pdftotext -layout '" + WritePdf(page) + "' -");
  EXPECT_NE(text.find("HOURSLATE FOR J\xC3\x9CRGEN M\xC3\x9CLLER"), std::string::npos) << text;
  // Capitals the card's own letters lack (Í, Á, Ë) by Unicode's rules.
  for (const auto& [name, title] : {std::pair{"Mar\xA1"
                                              "a Ib\xA0\xA4"
                                              "ez",
                                              "MAR\xC3\x8D"
                                              "A IB\xC3\x81\xC3\x91"
                                              "EZ"},
                                    std::pair{"Zo\x89", "ZO\xC3\x8B"}}) {
    const std::string shown = Run(
        "pdftotext -layout '" +
        WritePdf(print::DescribePage(name, "Sales", testing_support::CalculatedCard())) + "' -");
    EXPECT_NE(shown.find(std::string("HOURSLATE FOR ") + title), std::string::npos) << shown;
  }
  // W is a wide letter, so 23 of them make a title that runs much further to the right than an
  // ordinary name of that length.
  const print::PageDescription wide =
      print::DescribePage(std::string(23, 'W'), "Sales", testing_support::CalculatedCard());
  for (const host::PaperSize& paper : {host::kLetter, host::kA4}) {
    double right = 0;
    for (const Word& word : WordsOf(WritePdf(wide, paper))) {
      if (word.text == std::string(23, 'W') && word.yMax < Baseline(kTitleLine) + 6) {
        right = word.xMax;
      }
    }
    // right stays 0 when no word matched, and that would pass the upper limit below, so it is
    // ruled out first.
    EXPECT_GT(right, 0) << "no title";
    EXPECT_LE(right, paper.width - kLeftMargin) << paper.width;
  }
}

// The standard fonts' WinAnsi encoding is Windows Latin 1: code page 437
// text in it, '?' for a character the set lacks or a control byte.
TEST(WindowsLatin1Of, KeepsWhatTheEncodingHasAndMarksTheRest) {
  const auto winAnsiText = [](const std::string& cp437) {
    std::string text;
    for (char byte : cp437) {
      const char c =
          print::WindowsLatin1Of(host::cp437::ToUnicode(static_cast<unsigned char>(byte)));
      // WindowsLatin1Of answers 0 for a character the encoding lacks; the question mark is put in
      // here.
      text += c == 0 ? '?' : c;
    }
    return text;
  };
  // The byte values differ between the two sets: é is 82h in code page 437 and E9h in WinAnsi. The
  // florin sign goes from 9Fh to 83h, although its Unicode value is U+0192, so copying the low
  // byte of the code point would not do.
  struct Case {
    std::string cp437;
    std::string winAnsi;
  };
  for (const Case& c :
       {Case{"Ann O'Brien ~", "Ann O'Brien ~"}, Case{"\x82\x9A\xE1", "\xE9\xDC\xDF"},
        Case{"\x9C\xAB\xF8\xFF", "\xA3\xBD\xB0\xA0"}, Case{"\x9F", "\x83"},
        Case{"\xE0\xB3\xC4\xB0", "????"}, Case{"\x1B\x07\x7F", "???"}}) {
    EXPECT_EQ(winAnsiText(c.cp437), c.winAnsi) << c.cp437;
  }
}

}  // namespace
