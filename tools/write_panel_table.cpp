// Checks a panel library file with the program's own loader and writes it as a
// C++ source defining host::BuiltinPanelLibrary(). Any fault in the library is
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

// A std::string of exactly these bytes, NULs and all.
std::string Text(std::string_view bytes) {
  return "std::string(" + Literal(bytes) + ", " + std::to_string(bytes.size()) + ")";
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

// The library as C++ that builds it: one emplace per panel. Every member is
// written by name, so members reordered in panel_library.h fail to compile
// instead of swapping values; one added and not written here makes the built-in
// library differ from the loader's, which a test compares.
class TableWriter {
 public:
  explicit TableWriter(const PanelLibrary& library) {
    for (const auto& [name, panel] : library) AddPanel(panel);
  }

  std::string Source(const std::string& libraryName) const {
    std::ostringstream out;
    out << "// Written by write_panel_table from " << libraryName << "; do not edit.\n"
        << "#include \"host/panels/builtin_panel_library.h\"\n\n"
        << "namespace host {\n\n"
        << "using panels::FieldDefinition;\nusing panels::FieldKind;\nusing panels::Key;\n"
        << "using panels::Panel;\n\n"
        << "panels::PanelLibrary BuiltinPanelLibrary() {\n"
        << "  panels::PanelLibrary library;\n"
        << panels_ << "  return library;\n}\n\n"
        << "}  // namespace host\n";
    return out.str();
  }

 private:
  static std::string Keys(std::span<const Key> keys) {
    std::string list = "{";
    for (const Key& key : keys) {
      list += "Key{.kind = Key::Kind{" + std::to_string(static_cast<int>(key.kind)) +
              "}, .value = " + std::to_string(key.value) + ", .row = " + std::to_string(key.row) +
              ", .col = " + std::to_string(key.col) + "}, ";
    }
    return list + "}";
  }

  static std::string Field(const FieldDefinition& field) {
    return "       FieldDefinition{.number = " + std::to_string(field.number) +
           ", .kind = FieldKind{" + std::to_string(static_cast<int>(field.kind)) +
           "}, .row = " + std::to_string(field.row) + ", .col = " + std::to_string(field.col) +
           ", .rows = " + std::to_string(field.rows) + ", .cols = " + std::to_string(field.cols) +
           ", .text = " + Text(field.text) + ", .attr = " + std::to_string(field.attr) +
           ", .code = " + std::to_string(field.code) + ", .state = " + std::to_string(field.state) +
           ", .keys = " + Keys(field.keys) + ", .click = " + Flag(field.click) + "},\n";
  }

  void AddPanel(const Panel& panel) {
    std::string picture;
    for (const std::string& line : panel.picture) picture += "\n       " + Text(line) + ",";
    std::string fields;
    for (const FieldDefinition& field : panel.fields) fields += Field(field);
    panels_ +=
        "  library.emplace(\n      " + Text(panel.name) +
        ",\n      Panel{.name = " + Text(panel.name) + ", .row = " + std::to_string(panel.row) +
        ", .col = " + std::to_string(panel.col) + ", .rows = " + std::to_string(panel.rows) +
        ", .cols = " + std::to_string(panel.cols) + ", .attr = " + std::to_string(panel.attr) +
        ", .cursorAttr = " + std::to_string(panel.cursorAttr) + ",\n      .picture = {" + picture +
        "},\n      .fields = {\n" + fields +
        "      },\n      .cancelKeys = " + Keys(panel.cancelKeys) +
        ", .anyKey = " + Flag(panel.anyKey) + "});\n";
  }

  std::string panels_;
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
