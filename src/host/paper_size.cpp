#include "host/paper_size.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace host {

namespace {

struct NamedPaper {
  std::string_view name;
  PaperSize size;
};

// libpaper's names for the papers people print on, and their sizes.
constexpr NamedPaper kPapers[] = {
    {"letter", kLetter},
    {"a4", kA4},
    {"a5", kA5},
    {"a3", {841.89, 1190.55}},
    {"a6", {297.638, 419.528}},
    {"b4", {708.661, 1000.63}},
    {"b5", {498.898, 708.661}},
    {"b6", {354.331, 498.898}},
    {"c5", {459.213, 649.134}},
    {"legal", {612, 1008}},
    {"executive", {522, 756}},
    {"halfletter", {396, 612}},
    {"halfexecutive", {378, 522}},
    {"statement", {396, 612}},
    {"note", {612, 792}},
    {"folio", {612, 936}},
    {"quarto", {610, 780}},
    {"10x14", {720, 1008}},
    {"11x17", {792, 1224}},
    {"tabloid", {792, 1224}},
    {"ledger", {1224, 792}},
    {"DL", {311.811, 623.622}},
};

constexpr double kPointsPerMillimetre = 72 / 25.4;

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<PaperSize> Named(std::string_view name) {
  for (const NamedPaper& paper : kPapers) {
    if (SameName(paper.name, name)) return paper.size;
  }
  return std::nullopt;
}

// The paper a source names; a name nobody knows is noted in `unknownNames`.
std::optional<PaperSize> Known(const std::string& name, const std::string& source,
                               std::vector<std::string>& unknownNames) {
  if (name.empty()) return std::nullopt;
  if (std::optional<PaperSize> paper = Named(name)) return paper;
  unknownNames.push_back(source + " names " + name + ", a paper not known here");
  return std::nullopt;
}

// A papersize file names the paper as the first word that is not a comment.
std::optional<PaperSize> NamedInFile(const std::string& path,
                                     std::vector<std::string>& unknownNames) {
  if (path.empty()) return std::nullopt;
  std::ifstream file(path);
  std::string word;
  while (file >> word) {
    if (word.front() == '#') {
      file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      continue;
    }
    return Known(word, path, unknownNames);
  }
  return std::nullopt;
}

// The locale that LC_PAPER follows, as setlocale would choose it.
std::string_view PaperLocaleName(const Environment& environment) {
  for (const std::string* value :
       {&environment.localeAll, &environment.localePaper, &environment.language}) {
    if (!value->empty()) return *value;
  }
  return "C";
}

// The C locale's paper is no one's choice, so it names none.
std::optional<PaperSize> LocalePaper(const Environment& environment) {
  const std::string_view name = PaperLocaleName(environment);
  if (name == "C" || name == "POSIX" || name.starts_with("C.")) return std::nullopt;
  locale_t locale = ::newlocale(LC_PAPER_MASK, std::string(name).c_str(), nullptr);
  if (locale == nullptr) return std::nullopt;
  // glibc gives the millimetres in the low 32 bits of the pointer.
  auto millimetres = [&](nl_item item) {
    return static_cast<std::uint32_t>(
        reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(item, locale)));
  };
  const std::int64_t width = millimetres(_NL_PAPER_WIDTH);
  const std::int64_t height = millimetres(_NL_PAPER_HEIGHT);
  ::freelocale(locale);
  if (width == 0 || height == 0) return std::nullopt;
  // Locales round to whole millimetres; a paper of the list that rounds so is it.
  for (const NamedPaper& paper : kPapers) {
    if (std::lround(paper.size.width / kPointsPerMillimetre) == width &&
        std::lround(paper.size.height / kPointsPerMillimetre) == height) {
      return paper.size;
    }
  }
  return PaperSize{static_cast<double>(width) * kPointsPerMillimetre,
                   static_cast<double>(height) * kPointsPerMillimetre};
}

// A size of the list, to the point: the locale's millimetres give others.
bool SameSize(const PaperSize& a, const PaperSize& b) {
  return std::lround(a.width) == std::lround(b.width) &&
         std::lround(a.height) == std::lround(b.height);
}

}  // namespace

std::string PaperName(const PaperSize& paper) {
  for (const NamedPaper& named : kPapers) {
    if (!SameSize(named.size, paper)) continue;
    // libpaper's names in lower case: A4 and Letter start with a capital.
    std::string name(named.name);
    if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
  }
  return std::to_string(std::lround(paper.width / kPointsPerMillimetre)) + " x " +
         std::to_string(std::lround(paper.height / kPointsPerMillimetre)) + " mm";
}

PaperChoice PreferredPaper(const Environment& environment) {
  PaperChoice choice;
  std::optional<PaperSize> paper = Known(environment.paperSize, "PAPERSIZE", choice.unknownNames);
  if (!paper) paper = NamedInFile(environment.paperConf, choice.unknownNames);
  // After a PAPERCONF that gives no paper the locale's comes before the
  // system's file, as paperconf has it.
  const bool localeFirst = !environment.paperConf.empty();
  if (!paper && localeFirst) paper = LocalePaper(environment);
  if (!paper) paper = NamedInFile(environment.systemPaperFile, choice.unknownNames);
  if (!paper && !localeFirst) paper = LocalePaper(environment);
  if (paper) choice.size = *paper;
  return choice;
}

}  // namespace host
