/*
 * Replaces objects of a finished PDF by appending to it, and helps callers prepare that: one
 * function finds object numbers under a key, another encodes text for use in an object's body. The
 * update reuses the old numbers and copies the old trailer, adding /Prev so the earlier table
 * stays reachable. Offsets count from the start of the string, so it must hold the whole file.
 */
#include "print/pdf_update.h"

#include <cstdio>
#include <regex>
#include <set>

namespace print {

namespace {

std::string XrefEntry(std::size_t offset) {
  char entry[24];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", offset);
  return entry;
}

void AppendHex4(std::string& text, unsigned value) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", value);
  text += hex;
}

}  // namespace

std::vector<int> ReferencedObjects(const std::string& pdf, std::string_view key) {
  std::vector<int> objects;
  std::set<int> seen;
  // The key enters the pattern as it is, so characters special to a regex would act as such.
  const std::regex reference("/" + std::string(key) + " ([0-9]+) 0 R");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), reference);
       it != std::sregex_iterator(); ++it) {
    const int object = std::stoi((*it)[1]);
    // insert reports false for a number already met: references to 9, 7, 9 give 9, 7.
    if (seen.insert(object).second) objects.push_back(object);
  }
  return objects;
}

std::string WithObjectsReplaced(std::string pdf, const std::map<int, std::string>& objects) {
  const std::size_t trailer = pdf.rfind("trailer");
  const std::size_t startxref = pdf.rfind("startxref");
  if (objects.empty() || trailer == std::string::npos || startxref == std::string::npos ||
      startxref < trailer) {
    return pdf;
  }
  const std::size_t open = pdf.find("<<", trailer);
  // The last >> before startxref closes the trailer dictionary itself, not one nested in it.
  const std::size_t close = pdf.rfind(">>", startxref);
  if (open == std::string::npos || close == std::string::npos || close < open) return pdf;
  const std::string dictionary = pdf.substr(open + 2, close - open - 2);
  const std::string previous = std::to_string(std::stoul(pdf.substr(startxref + 9)));

  if (pdf.back() != '\n') pdf += '\n';
  std::string xref = "xref\n0 1\n0000000000 65535 f\r\n";
  for (const auto& [object, body] : objects) {
    xref += std::to_string(object) + " 1\n" + XrefEntry(pdf.size());
    pdf += std::to_string(object) + " 0 obj\n" + body + "\nendobj\n";
  }
  const std::size_t xrefOffset = pdf.size();
  pdf += xref + "trailer\n<<" + dictionary + "/Prev " + previous + "\n>>\nstartxref\n" +
         std::to_string(xrefOffset) + "\n%%EOF\n";
  return pdf;
}

std::string PdfTextString(std::u32string_view text) {
  std::string hex = "<FEFF";
  for (char32_t c : text) {
    if (c < 0x10000) {
      AppendHex4(hex, static_cast<unsigned>(c));
    } else {
      // Beyond FFFF a letter takes a surrogate pair, ten bits in each half: 1F600 leaves F600,
      // written as D83D DE00.
      const auto v = static_cast<unsigned>(c - 0x10000);
      AppendHex4(hex, 0xD800 + (v >> 10));
      AppendHex4(hex, 0xDC00 + (v & 0x3FF));
    }
  }
  return hex + ">";
}

}  // namespace print
