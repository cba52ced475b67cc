#pragma once
// A checked panel library as constant data. The build writes the shipped
// library in this form, so the program shows its panels without parsing.

#include <span>
#include <string_view>

#include "host/panels/key.h"
#include "host/panels/panel_library.h"

namespace host::panels {

struct FieldRow {
  int number = 0;
  FieldKind kind = FieldKind::kOutput;
  int row = 0;
  int col = 0;
  int rows = 1;
  int cols = 0;
  std::string_view text;
  int attr = 0;
  int code = -1;
  int state = 0;
  std::span<const Key> keys;
  bool click = false;
};

struct PanelRow {
  std::string_view name;
  int row = 0;
  int col = 0;
  int rows = 0;
  int cols = 0;
  int attr = 0;
  int cursorAttr = 0;
  std::string_view picture;  // the rows lines one after another
  std::span<const FieldRow> fields;
  std::span<const Key> cancelKeys;
  bool anyKey = false;
};

PanelLibrary ReadPanelTable(std::span<const PanelRow> table);

}  // namespace host::panels
