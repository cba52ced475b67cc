/*
 * Turns the constant table into panels that own their data: ReadPanelTable runs ReadPanel on each
 * row, which runs ReadField on each field, and values are copied without being checked.
 */
#include "host/panels/panel_table.h"

namespace host::panels {

namespace {

FieldDefinition ReadField(const FieldRow& row) {
  FieldDefinition field;
  field.number = row.number;
  field.kind = row.kind;
  field.row = row.row;
  field.col = row.col;
  field.rows = row.rows;
  field.cols = row.cols;
  field.text = row.text;
  field.attr = row.attr;
  field.code = row.code;
  field.state = row.state;
  field.keys.assign(row.keys.begin(), row.keys.end());
  field.click = row.click;
  return field;
}

Panel ReadPanel(const PanelRow& row) {
  Panel panel;
  panel.name = row.name;
  panel.row = row.row;
  panel.col = row.col;
  panel.rows = row.rows;
  panel.cols = row.cols;
  panel.attr = row.attr;
  panel.cursorAttr = row.cursorAttr;
  const auto width = static_cast<std::size_t>(row.cols);
  // The picture is one run of bytes without separators, cut every `cols` bytes: at a width of 80,
  // 160 bytes give two lines. The width must be above 0 for the loop to advance.
  for (std::size_t at = 0; at < row.picture.size(); at += width)
    panel.picture.emplace_back(row.picture.substr(at, width));
  panel.fields.reserve(row.fields.size());
  for (const FieldRow& field : row.fields) panel.fields.push_back(ReadField(field));
  panel.cancelKeys.assign(row.cancelKeys.begin(), row.cancelKeys.end());
  panel.anyKey = row.anyKey;
  return panel;
}

}  // namespace

PanelLibrary ReadPanelTable(std::span<const PanelRow> table) {
  PanelLibrary library;
  // If two rows share a name, emplace keeps the first.
  for (const PanelRow& row : table) library.emplace(std::string(row.name), ReadPanel(row));
  return library;
}

}  // namespace host::panels
