// The panel library loader on any text: it either refuses the text with a
// PanelError or gives the program's panels (a newer one may be missing) whose
// pictures and fields fit their windows.
// Any other exception escapes and counts as a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/panels/panel_library.h"
#include "require.h"

namespace {

bool Fits(const host::panels::Panel& panel) {
  if (panel.picture.size() != static_cast<std::size_t>(panel.rows)) return false;
  for (const std::string& line : panel.picture) {
    if (line.size() != static_cast<std::size_t>(panel.cols)) return false;
  }
  for (const host::panels::FieldDefinition& field : panel.fields) {
    if (field.row < 0 || field.col < 0 || field.rows < 1 || field.cols < 1) return false;
    if (field.row + field.rows > panel.rows || field.col + field.cols > panel.cols) return false;
    if (field.text.size() != static_cast<std::size_t>(field.rows * field.cols)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::panels::PanelLibrary library;
  try {
    library = host::panels::LoadPanelLibrary(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.pdt");
  } catch (const host::panels::PanelError&) {
    return 0;
  }
  std::size_t newer = 0;
  for (const char* name : host::panels::kNewerPanelNames) newer += library.count(name);
  fuzz::Require(library.size() == host::panels::kPanelNames.size() + newer,
                "the program's panels only");
  for (const char* name : host::panels::kPanelNames) {
    fuzz::Require(library.count(name) == 1, "every panel the program applies");
  }
  for (const auto& [name, panel] : library) {
    fuzz::Require(Fits(panel), "pictures and fields fit their windows");
  }
  return 0;
}
