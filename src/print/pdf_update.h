#pragma once
// Objects of a finished PDF written anew, after the PDF library is done with
// it: the PDF's own incremental update, so the library's bytes stay as they
// are and a reader takes the newer objects.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace print {

// The numbers of the objects that `pdf` refers to under `key` ("ToUnicode"
// finds each "/ToUnicode 9 0 R"), each once, in order.
std::vector<int> ReferencedObjects(const std::string& pdf, std::string_view key);

// `pdf` with each object of `objects` (its number, and what stands between
// "obj" and "endobj") replaced by an update appended to it.
std::string WithObjectsReplaced(std::string pdf, const std::map<int, std::string>& objects);

// A PDF text string in UTF-16 with its byte order mark, as a hex string: what
// every reader shows as written, whatever the letters.
std::string PdfTextString(std::u32string_view text);

}  // namespace print
