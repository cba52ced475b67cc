// Checks a panel library file with the program's own loader and writes it as a
// C++ table defining host::BuiltinPanelLibrary(). Any fault in the library is
// reported as the program would report it, and fails the build; so does a
// picture whose "Version" text is not the program's version.
//
//     write_panel_table LIBRARY.pdt VERSION OUTPUT.cpp

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>

#include "host/panels/panel_library.h"

namespace {

using host::panels::FieldDefinition;
using host::panels::Key;
using host::panels::Panel;
using host::panels::PanelLibrary;

std::string Literal(std::string_view bytes) {
  std::string literal = "\"";
  for (unsigned char byte : bytes) {
    if (byte == '"' || byte == '\\') {
      literal += '\\';
      literal += static_cast<char>(byte);
    } else if (byte >= 0x20 && byte < 0x7F) {
      literal += static_cast<char>(byte);
    } else {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      literal += octal;
    }
  }
  return literal + "\"";
}

std::string View(std::string_view bytes) {
  return "{" + Literal(bytes) + ", " + std::to_string(bytes.size()) + "}";
}

std::string Flag(bool value) { return value ? "true" : "false"; }

// What is wrong with the library's "Version" texts, or empty when each says
// `version` and there is at least one.
std::string VersionProblem(const PanelLibrary& library, const std::string& version) {
  const std::string word = "Version ";
  bool found = false;
  for (const auto& [name, panel] : library) {
    for (const std::string& line : panel.picture) {
      for (std::size_t at = line.find(word); at != std::string::npos;
           at = line.find(word, at + word.size())) {
        const std::size_t start = at + word.size();
        const std::string shown = line.substr(start, line.find(' ', start) - start);
        if (shown != version) {
          return "panel " + name + " says Version " + shown + "; the program is " + version;
        }
        found = true;
      }
    }
  }
  return found ? "" : "no panel says Version " + version;
}

// The table's arrays, filled panel by panel; a panel's fields and keys are
// slices of them. Every member is written by name, so a member added to or
// reordered in panel_table.h fails to compile here instead of shifting values.
class TableWriter {
 public:
  explicit TableWriter(const PanelLibrary& library) {
    for (const auto& [name, panel] : library) AddPanel(panel);
  }

  std::string Source(const std::string& libraryName) const {
    std::ostringstream out;
    out << "// Written by write_panel_table from " << libraryName << "; do not edit.\n"
        << "#include <array>\n\n"
        << "#include \"host/panels/builtin_panel_library.h\"\n"
        << "#include \"host/panels/panel_table.h\"\n\n"
        << "namespace host {\n\nnamespace {\n\n"
        << "using panels::FieldKind;\nusing panels::FieldRow;\nusing panels::Key;\n"
        << "using panels::PanelRow;\n\n"
        << "constexpr std::array<Key, " << keyCount_ << "> kKeys = {{\n"
        << keys_ << "}};\n\n"
        << "constexpr std::array<FieldRow, " << fieldCount_ << "> kFields = {{\n"
        << fields_ << "}};\n\n"
        << "constexpr std::array<PanelRow, " << panelCount_ << "> kPanels = {{\n"
        << panels_ << "}};\n\n"
        << "}  // namespace\n\n"
        << "panels::PanelLibrary BuiltinPanelLibrary() { return panels::ReadPanelTable(kPanels); "
           "}\n\n"
        << "}  // namespace host\n";
    return out.str();
  }

 private:
  std::string Keys(std::span<const Key> keys) {
    const std::string slice =
        "{kKeys.data() + " + std::to_string(keyCount_) + ", " + std::to_string(keys.size()) + "}";
    for (const Key& key : keys) {
      keys_ += "    {.kind = Key::Kind{" + std::to_string(static_cast<int>(key.kind)) +
               "}, .value = " + std::to_string(key.value) + ", .row = " + std::to_string(key.row) +
               ", .col = " + std::to_string(key.col) + "},\n";
      ++keyCount_;
    }
    return slice;
  }

  void AddField(const FieldDefinition& field) {
    fields_ +=
        "    {.number = " + std::to_string(field.number) + ", .kind = FieldKind{" +
        std::to_string(static_cast<int>(field.kind)) + "}, .row = " + std::to_string(field.row) +
        ", .col = " + std::to_string(field.col) + ", .rows = " + std::to_string(field.rows) +
        ", .cols = " + std::to_string(field.cols) + ", .text = " + View(field.text) +
        ", .attr = " + std::to_string(field.attr) + ", .code = " + std::to_string(field.code) +
        ", .state = " + std::to_string(field.state) + ", .keys = " + Keys(field.keys) +
        ", .click = " + Flag(field.click) + "},\n";
    ++fieldCount_;
  }

  void AddPanel(const Panel& panel) {
    const std::string fields = "{kFields.data() + " + std::to_string(fieldCount_) + ", " +
                               std::to_string(panel.fields.size()) + "}";
    for (const FieldDefinition& field : panel.fields) AddField(field);
    std::string picture;
    std::size_t size = 0;
    for (const std::string& line : panel.picture) {
      picture += "\n         " + Literal(line);
      size += line.size();
    }
    panels_ +=
        "    {.name = " + View(panel.name) + ", .row = " + std::to_string(panel.row) +
        ", .col = " + std::to_string(panel.col) + ", .rows = " + std::to_string(panel.rows) +
        ", .cols = " + std::to_string(panel.cols) + ", .attr = " + std::to_string(panel.attr) +
        ", .cursorAttr = " + std::to_string(panel.cursorAttr) + ",\n     .picture = {" + picture +
        ",\n      " + std::to_string(size) + "},\n     .fields = " + fields +
        ", .cancelKeys = " + Keys(panel.cancelKeys) + ", .anyKey = " + Flag(panel.anyKey) + "},\n";
    ++panelCount_;
  }

  std::string keys_;
  std::string fields_;
  std::string panels_;
  std::size_t keyCount_ = 0;
  std::size_t fieldCount_ = 0;
  std::size_t panelCount_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: write_panel_table LIBRARY.pdt VERSION OUTPUT.cpp\n");
    return 2;
  }
  const std::string libraryName = argv[1];
  std::ifstream in(libraryName, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", libraryName.c_str());
    return 1;
  }
  const std::string text(std::istreambuf_iterator<char>(in), {});
  PanelLibrary library;
  try {
    library = host::panels::LoadPanelLibrary(text, libraryName);
  } catch (const host::panels::PanelError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  if (const std::string problem = VersionProblem(library, argv[2]); !problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", libraryName.c_str(), problem.c_str());
    return 1;
  }
  const char* outputName = argv[3];
  std::ofstream out(outputName, std::ios::binary);
  out << TableWriter(library).Source(std::filesystem::path(libraryName).filename().string());
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", outputName);
    return 1;
  }
  return 0;
}
