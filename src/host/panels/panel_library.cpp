/*
 * Turns the text of a panel library into checked panels, stopping at the first fault with an error
 * that names the file and line. The text is shielded and parsed, the panel names are checked, and
 * then each panel is read in turn: its settings, its picture, its field table. The markers found
 * in the picture are joined with the table's entries by field number, and a grid of cell owners,
 * filled marker by marker, shows where fields collide. Errors about the picture need the line of
 * its first row, which is worked out from the original text, so that text has to stay alive while
 * the load runs.
 */
#include "host/panels/panel_library.h"

#include <toml++/toml.h>

#include <algorithm>
#include <optional>
#include <set>

#include "host/host.h"
#include "host/panels/picture.h"
#include "host/panels/toml_shield.h"

namespace host::panels {

const FieldDefinition* Panel::Field(int number) const {
  // A binary search, so it relies on the fields being in ascending number order, as ReadPanel
  // leaves them. lower_bound stops at the first number not below the one asked for: with fields 2,
  // 5 and 9, asking for 6 stops at 9, and the comparison after it turns that into null.
  auto found = std::lower_bound(fields.begin(), fields.end(), number,
                                [](const FieldDefinition& f, int n) { return f.number < n; });
  return found != fields.end() && found->number == number ? &*found : nullptr;
}

namespace {

std::string N(long value) { return std::to_string(value); }

int LineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }
int LineOf(const toml::key& key) { return static_cast<int>(key.source().begin.line); }

// Inside this template N is the array's length and hides the function N above.
template <std::size_t N>
std::string PanelList(const std::array<const char*, N>& names) {
  std::string list;
  for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

template <std::size_t N>
bool Holds(const std::array<const char*, N>& names, const std::string& name) {
  // Each element is a C string compared with a std::string, so the characters are compared and not
  // the pointers.
  return std::find(names.begin(), names.end(), name) != names.end();
}

// What one entry of a panel's field table says.
struct FieldEntry {
  // Kept because some faults, such as a field that isn't marked or runs out of the window, show up
  // after the entry has been read.
  int line = 0;
  FieldKind kind = FieldKind::kOutput;
  int rows = 1;
  // Empty when the entry gives no attribute; the field then takes the panel's, which isn't known
  // here.
  std::optional<int> attr;
  // -1 lies outside the 0 to 255 an entry may give, so a code of 0 still counts as a code.
  int code = -1;
  int state = 0;
  std::vector<Key> keys;
  bool click = false;
};

class Loader {
 public:
  Loader(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

  PanelLibrary Load() {
    const Shielded shielded = ShieldedForToml(text_);
    if (shielded.planeFifteenLine != 0) {
      Fail(shielded.planeFifteenLine,
           "a character of the private use plane 15 (U+F0000 to U+FFFFF), which has no code "
           "page 437 form");
    }
    toml::table root;
    try {
      root = toml::parse(shielded.text, fileName_);
    } catch (const toml::parse_error& error) {
      Fail(static_cast<int>(error.source().begin.line), std::string(error.description()));
    }
    // All names are checked before any panel is read, so a misspelt panel name is reported ahead
    // of faults inside the panels. It also makes the as_table call in the later loop sure to give
    // a table.
    for (auto&& [key, node] : root) {
      const std::string name(key.str());
      if (!Holds(kPanelNames, name) && !Holds(kNewerPanelNames, name)) {
        Fail(LineOf(key), "unknown panel \"" + name + "\"; the panels are " +
                              PanelList(kPanelNames) + ", and optionally " +
                              PanelList(kNewerPanelNames));
      }
      if (!node.is_table())
        Fail(LineOf(key), "panel \"" + name + "\" must be a table: [" + name + "]");
    }
    for (const char* name : kPanelNames) {
      if (!root.contains(name))
        Fail(1,
             "no panel \"" + std::string(name) + "\"; the library needs " + PanelList(kPanelNames));
    }
    PanelLibrary library;
    for (auto&& [key, node] : root) {
      library[std::string(key.str())] =
          ReadPanel(std::string(key.str()), *node.as_table(), LineOf(key));
    }
    return library;
  }

 private:
  // Throws and so ends the load; callers rely on that when they use a pointer or optional right
  // after testing it. The problem may quote names taken from the shielded text, so they are put
  // back before the user sees them. A line below 1 is raised to 1.
  [[noreturn]] void Fail(int line, const std::string& problem) const {
    throw PanelError(fileName_ + ":" + N(std::max(line, 1)) + ": " + Unshielded(problem));
  }

  // Refuses any key outside the allowed set, so a misspelt optional setting is an error instead of
  // silently leaving its default in force.
  void CheckSettings(const toml::table& table, const std::set<std::string>& allowed,
                     const std::string& what) const {
    for (auto&& [key, node] : table) {
      if (allowed.count(std::string(key.str())) == 0) {
        Fail(LineOf(key), "unknown setting \"" + std::string(key.str()) + "\" in " + what);
      }
    }
  }

  // Empty means the setting is absent, and nothing else: a wrong type or a value outside low to
  // high, both ends included, fails instead. Callers can therefore supply a default with value_or
  // without hiding a bad value.
  std::optional<int> Integer(const toml::table& table, const char* key, int low, int high,
                             const std::string& what) const {
    const toml::node* node = table.get(key);
    if (node == nullptr) return std::nullopt;
    if (!node->is_integer())
      Fail(LineOf(*node), std::string("\"") + key + "\" of " + what + " must be a whole number");
    // Compared as 64 bits and narrowed after the range check, so a huge number can't wrap round
    // into the permitted range.
    std::int64_t value = node->as_integer()->get();
    if (value < low || value > high) {
      Fail(LineOf(*node), std::string("\"") + key + "\" of " + what + " is " + N(long(value)) +
                              "; it must be from " + N(low) + " to " + N(high));
    }
    return static_cast<int>(value);
  }

  // The caller passes the line of the enclosing table, since a missing setting has none of its
  // own.
  int Required(const toml::table& table, const char* key, int low, int high,
               const std::string& what, int line) const {
    std::optional<int> value = Integer(table, key, low, high, what);
    if (!value) Fail(line, what + " has no \"" + key + "\"");
    return *value;
  }

  bool Flag(const toml::table& table, const char* key, const std::string& what) const {
    const toml::node* node = table.get(key);
    if (node == nullptr) return false;
    if (!node->is_boolean())
      Fail(LineOf(*node), std::string("\"") + key + "\" of " + what + " must be true or false");
    return node->as_boolean()->get();
  }

  std::vector<Key> Keys(const toml::table& table, const char* key, const std::string& what) const {
    std::vector<Key> keys;
    const toml::node* node = table.get(key);
    if (node == nullptr) return keys;
    const toml::array* names = node->as_array();
    if (names == nullptr)
      Fail(LineOf(*node),
           std::string("\"") + key + "\" of " + what + " must be a list of key names");
    for (const toml::node& name : *names) {
      // An element that isn't a string ends up as an empty optional too, so it gets the same
      // message as an unknown key name.
      std::optional<Key> named =
          name.is_string() ? KeyNamed(name.as_string()->get()) : std::nullopt;
      if (!named) {
        Fail(LineOf(name),
             std::string("unknown key in \"") + key + "\" of " + what +
                 "; keys are Enter, Escape, Space, F1 to F12, Ctrl-A to Ctrl-Z or one character");
      }
      keys.push_back(*named);
    }
    return keys;
  }

  // The file line of the picture's first row.
  int PictureStart(const toml::node& picture) const {
    int line = LineOf(picture);
    std::size_t at = 0;
    for (int l = 1; l < line && at != std::string_view::npos; ++l) {
      at = text_.find('\n', at);
      if (at != std::string_view::npos) ++at;
    }
    if (at == std::string_view::npos) return line;
    std::size_t column = at + picture.source().begin.column - 1;
    // Columns count from 1, hence the - 1 above. The offset is held to the text's size because
    // substr throws when it starts past the end.
    std::string_view rest = text_.substr(std::min(column, text_.size()));
    bool multiLine = rest.substr(0, 3) == "'''" || rest.substr(0, 3) == "\"\"\"";
    bool opensAlone =
        multiLine && (rest.size() > 3 && (rest[3] == '\n' || rest.substr(3, 2) == "\r\n"));
    return opensAlone ? line + 1 : line;
  }

  FieldEntry ReadEntry(const toml::node& node, const std::string& what, int panelRows) const {
    const toml::table* table = node.as_table();
    if (table == nullptr) Fail(LineOf(node), what + " must be a table such as { kind = \"text\" }");
    CheckSettings(*table, {"kind", "rows", "attr", "code", "state", "keys", "click"}, what);
    FieldEntry entry;
    entry.line = LineOf(node);
    const toml::node* kind = table->get("kind");
    // A kind that isn't a string is reported like a missing one.
    if (kind == nullptr || !kind->is_string()) Fail(entry.line, what + " has no \"kind\"");
    static const std::map<std::string, FieldKind> kinds = {
        {"output", FieldKind::kOutput}, {"text", FieldKind::kText},
        {"time", FieldKind::kTime},     {"menu", FieldKind::kMenu},
        {"button", FieldKind::kButton}, {"option", FieldKind::kOption}};
    auto found = kinds.find(kind->as_string()->get());
    if (found == kinds.end()) {
      Fail(LineOf(*kind), "unknown field kind \"" + kind->as_string()->get() + "\" in " + what +
                              "; the kinds are output, text, time, menu, button and option");
    }
    entry.kind = found->second;
    // This bounds the height alone. Whether the field fits below its marker is known once the
    // marker is, and Extend checks that.
    entry.rows = Integer(*table, "rows", 1, panelRows, what).value_or(1);
    entry.attr = Integer(*table, "attr", 0, 255, what);
    bool selectable = entry.kind == FieldKind::kMenu || entry.kind == FieldKind::kButton ||
                      entry.kind == FieldKind::kOption;
    // These three checks look at whether a setting is present, not at its value, so even a valid
    // code on a text field is refused rather than ignored.
    if (table->contains("code") && entry.kind != FieldKind::kMenu &&
        entry.kind != FieldKind::kButton) {
      Fail(entry.line, "\"code\" in " + what + ": only menu items and buttons reply with a code");
    }
    if (table->contains("state") && entry.kind != FieldKind::kButton &&
        entry.kind != FieldKind::kOption) {
      Fail(entry.line, "\"state\" in " + what + ": only buttons and options have a selected state");
    }
    if ((table->contains("keys") || table->contains("click")) && !selectable) {
      Fail(entry.line, "\"keys\" and \"click\" in " + what +
                           ": only menu items, buttons and options are selected");
    }
    entry.code = Integer(*table, "code", 0, 255, what).value_or(-1);
    if (entry.kind == FieldKind::kMenu && entry.code < 0)
      Fail(entry.line, what + " is a menu item without a \"code\"");
    if (entry.kind == FieldKind::kButton || entry.kind == FieldKind::kOption) {
      std::optional<int> state = Integer(*table, "state", 0, 255, what);
      // A state equal to kNotSelected would make a selected button or option look the same as one
      // that is off.
      if (!state || *state == kNotSelected) {
        Fail(entry.line,
             what + " needs a \"state\" for when it is selected, other than C0h (not selected)");
      }
      entry.state = *state;
    }
    entry.keys = Keys(*table, "keys", what);
    entry.click = Flag(*table, "click", what);
    return entry;
  }

  // Field numbers and the entry each one takes: an entry of its own number
  // before a range that holds it.
  std::map<int, FieldEntry> ReadFieldTable(const toml::table& fields, const std::string& name,
                                           int panelRows) const {
    // Single numbers and ranges are gathered apart, so which of them wins doesn't depend on the
    // order in which the table is walked. The text kept with a ranged entry is there to name the
    // range in an overlap error.
    std::map<int, FieldEntry> single;
    std::map<int, std::pair<FieldEntry, std::string>> ranged;
    for (auto&& [key, node] : fields) {
      std::string text(key.str());
      std::size_t dash = text.find('-');
      int first = 0;
      int last = 0;
      // Without a dash, dash + 1 wraps round to 0 and the search finds nothing, as it should.
      // Seven characters are enough for "255-255" and keep the numbers small enough for stoi,
      // which would throw on one too big for an int.
      bool good = !text.empty() && text.find_first_not_of("0123456789-") == std::string::npos &&
                  text.front() != '-' && text.back() != '-' &&
                  text.find('-', dash + 1) == std::string::npos && text.size() <= 7;
      if (good) {
        first = std::stoi(text.substr(0, dash));
        last = dash == std::string::npos ? first : std::stoi(text.substr(dash + 1));
        // "5-130" gives 5 and 130 and passes; "0-3", "9-4" and "200-256" are turned down here.
        good = first >= 1 && last <= 255 && first <= last;
      }
      if (!good) {
        Fail(LineOf(key), "\"" + text + "\" in [" + name +
                              ".fields] is not a field number from 1 to 255 " +
                              "or a range such as 5-130");
      }
      FieldEntry entry = ReadEntry(node, "field " + text + " of panel \"" + name + "\"", panelRows);
      if (dash == std::string::npos) {
        single[first] = entry;
        continue;
      }
      for (int number = first; number <= last; ++number) {
        // emplace leaves an earlier entry in place and returns it, so the message can name both
        // ranges.
        auto [held, fresh] = ranged.emplace(number, std::make_pair(entry, text));
        if (!fresh) {
          Fail(LineOf(key), "the ranges " + held->second.second + " and " + text + " of [" + name +
                                ".fields] both hold field " + N(number));
        }
      }
    }
    std::map<int, FieldEntry> entries;
    // Ranges go in first and single numbers overwrite them: with "1-3" and "2", fields 1 and 3
    // come from the range and 2 from its own entry.
    for (auto& [number, held] : ranged) entries[number] = held.first;
    for (auto& [number, entry] : single) entries[number] = entry;
    return entries;
  }

  Panel ReadPanel(const std::string& name, const toml::table& table, int line) const {
    const std::string what = "panel \"" + name + "\"";
    CheckSettings(table,
                  {"row", "col", "rows", "cols", "attr", "cursor_attr", "picture", "fields",
                   "cancel_keys", "any_key"},
                  what);
    Panel panel;
    panel.name = name;
    // The frame takes one row and one column on each side, hence the - 2. The position limits
    // depend on the size, so the size is read first: 10 rows inside allow row 0 to 13, and at 13
    // the bottom frame line is 13 + 11 = 24, the screen's last.
    panel.rows = Required(table, "rows", 1, kScreenRows - 2, what, line);
    panel.cols = Required(table, "cols", 1, kScreenCols - 2, what, line);
    panel.row = Required(table, "row", 0, kScreenRows - 2 - panel.rows, what, line);
    panel.col = Required(table, "col", 0, kScreenCols - 2 - panel.cols, what, line);
    panel.attr = Integer(table, "attr", 0, 255, what).value_or(0x07);
    panel.cursorAttr = Integer(table, "cursor_attr", 0, 255, what).value_or(0x70);
    panel.cancelKeys = Keys(table, "cancel_keys", what);
    panel.anyKey = Flag(table, "any_key", what);

    const toml::node* pictureNode = table.get("picture");
    if (pictureNode == nullptr || !pictureNode->is_string())
      Fail(line, what + " has no \"picture\" text");
    const int pictureLine = PictureStart(*pictureNode);
    Picture picture;
    try {
      picture = ReadPicture(Unshielded(pictureNode->as_string()->get()), panel.rows, panel.cols);
    } catch (const PictureError& error) {
      Fail(pictureLine + error.row, error.what() + std::string(" (panel \"") + name + "\")");
    }
    panel.picture = picture.lines;

    std::map<int, FieldEntry> entries;
    if (const toml::node* fields = table.get("fields")) {
      if (!fields->is_table())
        Fail(LineOf(*fields), "\"fields\" of " + what + " must be a table: [" + name + ".fields]");
      entries = ReadFieldTable(*fields->as_table(), name, panel.rows);
    }
    // The field number that holds each cell of the window. 0 can mean free because the field table
    // accepts numbers from 1.
    std::vector<std::vector<int>> owner(static_cast<std::size_t>(panel.rows),
                                        std::vector<int>(static_cast<std::size_t>(panel.cols), 0));
    // The first row of every marker is entered before any field is extended downwards. A tall
    // field thus also collides with a marker further down, whose own turn in the loop below hasn't
    // come yet.
    for (const Marker& marker : picture.markers) {
      auto entry = entries.find(marker.number);
      if (entry == entries.end()) {
        Fail(pictureLine + marker.row, "field " + N(marker.number) + " in the picture of " + what +
                                           " has no entry in [" + name + ".fields]");
      }
      for (int c = marker.col; c < marker.col + marker.cols; ++c)
        owner[std::size_t(marker.row)][std::size_t(c)] = marker.number;
    }
    // The reverse check: an entry without a marker is a fault as well. That goes for ranges too,
    // so each number in a range has to appear in the picture unless an entry of its own replaces
    // it, which must then be marked itself.
    std::set<int> marked;
    for (const Marker& marker : picture.markers) marked.insert(marker.number);
    for (const auto& [number, entry] : entries) {
      if (marked.count(number) == 0) {
        Fail(entry.line,
             "field " + N(number) + " of [" + name + ".fields] is not marked in the picture");
      }
    }
    for (const Marker& marker : picture.markers) {
      const FieldEntry& entry = entries.at(marker.number);
      FieldDefinition field = Extend(panel, picture, marker, entry, owner, pictureLine);
      panel.fields.push_back(std::move(field));
    }
    // The markers come in reading order, while Panel::Field needs the fields in number order.
    std::sort(
        panel.fields.begin(), panel.fields.end(),
        [](const FieldDefinition& a, const FieldDefinition& b) { return a.number < b.number; });
    const toml::node* cancel = table.get("cancel_keys");
    CheckKeysUnique(panel, entries, cancel != nullptr ? LineOf(*cancel) : line);
    return panel;
  }

  // The field a marker and its entry make, rows below the marker included.
  FieldDefinition Extend(const Panel& panel, const Picture& picture, const Marker& marker,
                         const FieldEntry& entry, std::vector<std::vector<int>>& owner,
                         int pictureLine) const {
    FieldDefinition field;
    field.number = marker.number;
    field.kind = entry.kind;
    field.row = marker.row;
    field.col = marker.col;
    field.rows = entry.rows;
    field.cols = marker.cols;
    field.attr = entry.attr.value_or(panel.attr);
    field.code = entry.code;
    field.state = entry.state;
    field.keys = entry.keys;
    field.click = entry.click;
    field.text = marker.text;
    // Rows count from 0, so in a window of 10 rows a marker in row 8 may have 2 rows (8 + 2 = 10),
    // but 3 run past the end. This has to come before the loop, which indexes the grid and the
    // picture by these rows.
    if (marker.row + entry.rows > panel.rows) {
      Fail(entry.line, "field " + N(marker.number) + " has " + N(entry.rows) +
                           " rows from picture line " + N(marker.row + 1) +
                           " and runs past the last of the window's " + N(panel.rows) + " rows");
    }
    // Starts below the marker, whose own cells already carry this field's number and would look
    // like an overlap.
    for (int r = marker.row + 1; r < marker.row + entry.rows; ++r) {
      for (int c = marker.col; c < marker.col + marker.cols; ++c) {
        int& cell = owner[std::size_t(r)][std::size_t(c)];
        // The picture's lines have the markers blanked, so another field can't be seen in the text
        // check below; the grid is what reveals it.
        if (cell != 0) {
          Fail(pictureLine + r, "fields " + N(marker.number) + " and " + N(cell) +
                                    " overlap in the picture of panel \"" + panel.name +
                                    "\" (field " + N(marker.number) + " has " + N(entry.rows) +
                                    " rows)");
        }
        if (picture.lines[std::size_t(r)][std::size_t(c)] != ' ') {
          Fail(pictureLine + r, "field " + N(marker.number) + " (" + N(entry.rows) +
                                    " rows) covers picture text at column " + N(c + 1) +
                                    " in panel \"" + panel.name + "\"");
        }
        // Claims the cell, so a field extended later fails on it.
        cell = marker.number;
      }
      // One blank line's worth for each further row brings the text to rows * cols bytes: 6
      // columns and 3 rows give the marker's 6 and then 12 blanks.
      field.text += std::string(std::size_t(marker.cols), ' ');
    }
    return field;
  }

  void CheckKeysUnique(const Panel& panel, const std::map<int, FieldEntry>& entries,
                       int cancelLine) const {
    std::vector<std::pair<Key, int>> seen;  // key and the field it selects (0: cancel)
    auto add = [&](const Key& key, int field, int line) {
      // Compares with every key added so far. A key listed twice for one field, or twice among the
      // cancel keys, passes because the owner is the same. Enter as both a cancel key and a key of
      // field 7 fails at the line of field 7's entry.
      for (const auto& [other, otherField] : seen) {
        if (Matches(other, key) && otherField != field) {
          Fail(line, "a key of panel \"" + panel.name + "\" selects both " +
                         (otherField == 0 ? std::string("cancel") : "field " + N(otherField)) +
                         " and " + (field == 0 ? std::string("cancel") : "field " + N(field)));
        }
      }
      seen.emplace_back(key, field);
    };
    for (const Key& key : panel.cancelKeys) add(key, 0, cancelLine);
    for (const FieldDefinition& field : panel.fields) {
      for (const Key& key : field.keys) add(key, field.number, entries.at(field.number).line);
    }
  }

  // A view of the caller's text as it was before shielding, not a copy.
  std::string_view text_;
  std::string fileName_;
};

}  // namespace

PanelLibrary LoadPanelLibrary(std::string_view text, const std::string& fileName) {
  return Loader(text, fileName).Load();
}

}  // namespace host::panels
