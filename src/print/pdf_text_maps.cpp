/*
 * Gives the embedded fonts of a finished PDF new code-to-letter maps while leaving the bytes
 * already there untouched. It gathers the object numbers behind the /ToUnicode references, builds
 * one map text, and appends that text under each number. A new cross-reference table and trailer
 * follow, linked to the old table through /Prev, so a reader meets the newer objects first.
 */
#include "print/pdf_text_maps.h"

#include <cstdio>
#include <regex>
#include <string_view>

namespace print {

namespace {

constexpr std::size_t kCodesPerBlock = 100;  // the most one bfchar block may hold

std::string Hex4(char32_t code) {
  char text[8];
  std::snprintf(text, sizeof text, "<%04X>", static_cast<unsigned>(code));
  return text;
}

// A block opens when the count is zero and closes when it is full or at the last code, because the
// number before beginbfchar must match the entries that follow: 250 codes give blocks of 100, 100
// and 50.
std::string IdentityMap(const std::set<char32_t>& codes) {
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
    map += Hex4(*code) + " " + Hex4(*code) + "\n";
    if (++inBlock == kCodesPerBlock || std::next(code) == codes.end()) {
      map += "endbfchar\n";
      inBlock = 0;
    }
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

// An entry must be exactly 20 bytes, line end included, since readers reach entries by
// multiplying.
std::string XrefEntry(std::size_t offset) {
  char entry[24];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", offset);
  return entry;
}

}  // namespace

std::string WithIdentityTextMaps(std::string pdf, const std::set<char32_t>& codes) {
  std::set<int> maps;
  const std::regex reference("/ToUnicode ([0-9]+) 0 R");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), reference);
       it != std::sregex_iterator(); ++it) {
    maps.insert(std::stoi((*it)[1]));
  }
  const std::size_t trailer = pdf.rfind("trailer");
  const std::size_t startxref = pdf.rfind("startxref");
  if (maps.empty() || codes.empty() || trailer == std::string::npos ||
      startxref == std::string::npos || startxref < trailer) {
    return pdf;
  }
  const std::size_t open = pdf.find("<<", trailer);
  const std::size_t close = pdf.rfind(">>", startxref);
  if (open == std::string::npos || close == std::string::npos || close < open) return pdf;
  // Steps over the nine letters of the keyword; stoul skips the line break and stops after the
  // digits.
  const std::string previous = std::to_string(std::stoul(pdf.substr(startxref + 9)));
  const std::string dictionary = pdf.substr(open + 2, close - open - 2);

  const std::string map = IdentityMap(codes);
  if (pdf.back() != '\n') pdf += '\n';
  std::string xref = "xref\n0 1\n0000000000 65535 f\r\n";
  for (int object : maps) {
    // The offset is the size before the object is appended, so this must come before the next
    // statement.
    xref += std::to_string(object) + " 1\n" + XrefEntry(pdf.size());
    pdf += std::to_string(object) + " 0 obj\n<< /Length " + std::to_string(map.size()) +
           " >>\nstream\n" + map + "endstream\nendobj\n";
  }
  const std::size_t xrefOffset = pdf.size();
  pdf += xref + "trailer\n<<" + dictionary + "/Prev " + previous + "\n>>\nstartxref\n" +
         std::to_string(xrefOffset) + "\n%%EOF\n";
  return pdf;
}

}  // namespace print
