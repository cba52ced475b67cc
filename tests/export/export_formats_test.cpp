// The export formats are one table: every text that lists them agrees with it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export/card_outlet.h"
#include "host/panels/builtin_panel_library.h"

namespace {

using card_export::FormatText;
using card_export::ListFormats;
using card_export::ListStyle;

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string, in which
// the searches below find nothing, so the tests fail.
std::string SourceFile(const std::string& name) {
  std::ifstream in(std::string(HRSLAT_SOURCE_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A list joins the table's texts in its order ("a, b or c", "a|b|c"), so a
// row added to the table reaches every text made from it.
TEST(ExportFormats, TheListsAreMadeFromTheTable) {
  const auto Joined = [](auto text, ListStyle style) {
    std::vector<std::string> texts;
    for (const auto& format : card_export::ExportFormats()) texts.emplace_back(text(format));
    std::string list = texts.front();
    for (std::size_t i = 1; i < texts.size(); ++i) {
      list += (style == ListStyle::kChoice ? "|"
               : i + 1 == texts.size()     ? " or "
                                           : ", ") +
              texts[i];
    }
    return list;
  };
  using Format = card_export::ExportFormat;
  ASSERT_GE(card_export::ExportFormats().size(), 3u);
  EXPECT_EQ(ListFormats(FormatText::kExtension, ListStyle::kSentence),
            Joined([](const Format& f) { return f.extension; }, ListStyle::kSentence));
  EXPECT_EQ(ListFormats(FormatText::kName, ListStyle::kChoice),
            Joined([](const Format& f) { return f.name; }, ListStyle::kChoice));
  EXPECT_EQ(ListFormats(FormatText::kLabel, ListStyle::kSentence),
            Joined([](const Format& f) { return f.label; }, ListStyle::kSentence));
  // The page comes first: a name without a dot is a PDF.
  EXPECT_EQ(ListFormats(FormatText::kExtension, ListStyle::kSentence).rfind(".pdf, .csv", 0), 0u);
}

// The report takes its formats from the same table: a format that holds a
// report reaches --report, one that holds none is refused there.
TEST(ExportFormats, TheReportsFormatsAreRowsOfTheSameTable) {
  using card_export::FormatNamed;
  using card_export::FormatUse;
  const std::string reports =
      ListFormats(FormatText::kName, ListStyle::kChoice, FormatUse::kReport);
  EXPECT_EQ(reports.rfind("text|csv|json", 0), 0u) << reports;
  for (const auto& format : card_export::ExportFormats()) {
    EXPECT_EQ(reports.find("|" + std::string(format.name)) != std::string::npos,
              format.report != nullptr)
        << format.name;
  }
  EXPECT_EQ(&card_export::DefaultFormat(FormatUse::kReport),
            FormatNamed("text", FormatUse::kReport));
  EXPECT_EQ(FormatNamed("CSV", FormatUse::kReport), FormatNamed("csv"));
  EXPECT_EQ(FormatNamed("pdf", FormatUse::kReport), nullptr);
  EXPECT_EQ(FormatNamed("text"), nullptr);
  EXPECT_EQ(card_export::FormatOf("week.txt"), nullptr);
}

// The screens hold no list of their own: the menu names none, and the
// dialog shows the one the program makes from the table.
TEST(ExportFormats, ThePanelsNameNoFormatAndTheManualNamesEvery) {
  const host::panels::PanelLibrary library = host::BuiltinPanelLibrary();
  for (const char* panel : {"menu", "export"}) {
    std::string shown;
    for (const std::string& line : library.at(panel).picture) shown += line + "\n";
    for (const auto& field : library.at(panel).fields) shown += field.text + "\n";
    for (const auto& format : card_export::ExportFormats()) {
      EXPECT_EQ(shown.find(format.label), std::string::npos) << panel << ": " << format.label;
      EXPECT_EQ(shown.find(format.extension), std::string::npos)
          << panel << ": " << format.extension;
    }
  }
  const std::string manual = SourceFile("docs/hrslat.1");
  EXPECT_NE(manual.find("one of " + ListFormats(FormatText::kExtension, ListStyle::kSentence) +
                        ", chooses"),
            std::string::npos);
  EXPECT_NE(manual.find("is named: " + ListFormats(FormatText::kName, ListStyle::kSentence) + "."),
            std::string::npos);
  EXPECT_NE(manual.find("exported as " + ListFormats(FormatText::kLabel, ListStyle::kSentence)),
            std::string::npos);
}

// Only the last extension of the last path part counts: "cards.csv/week" has its dot in the
// directory and "week.csv.bak" ends in another extension, so neither chooses a format.
TEST(ExportFormats, ANamesExtensionOrAFormatNameChoosesInEitherCase) {
  struct Case {
    const char* name;
    const char* extension;  // "" for none
  } cases[] = {{"week.pdf", ".pdf"},
               {"WEEK.CSV", ".csv"},
               {"a.b/week.Json", ".json"},
               {"week.txt", ""},
               {"week", ""},
               {"week.csv/", ""},
               {"cards.csv/week", ""},
               {"back\\slash.csv", ".csv"},
               {"week.csv.bak", ""}};
  for (const Case& c : cases) {
    const card_export::ExportFormat* format = card_export::FormatOf(c.name);
    // A null format, for a name that chooses none, is compared as "".
    EXPECT_EQ(format ? std::string(format->extension) : "", c.extension) << c.name;
  }
  for (const auto& format : card_export::ExportFormats()) {
    const std::string name(format.extension.substr(1));
    // Comparing addresses asks for the table's own entry, not an equal copy, so the loop must go
    // by reference. A format name has no dot: "pdf" is found, ".pdf" is not.
    EXPECT_EQ(card_export::FormatNamed(name), &format);
    EXPECT_EQ(card_export::FormatNamed(std::string(format.label)), &format);
    EXPECT_EQ(card_export::FormatNamed(format.extension), nullptr);
  }
  EXPECT_EQ(card_export::ExportFileNameAsGiven(" Week12"), " Week12.pdf");
  EXPECT_EQ(card_export::ExportFileName(" Week12 "), "Week12.pdf");
  EXPECT_EQ(card_export::ExportFileNameAsGiven("a.b/week"), "a.b/week");
}

}  // namespace
