/*
 * Checks the panel library from two sides: the built-in one the program carries, and the loader
 * that turns panel text into the same structure. The built-in library is compared with the shipped
 * text file as the loader reads it, then with the field sizes, kinds, codes and states the tests
 * rely on. The loader is run on a small valid library held in a string, first as it stands and
 * then with one snippet replaced per case. A broken library must raise PanelError with a message
 * that starts with file name and line, so the expected line is searched for in the edited text.
 */
#include "host/panels/panel_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "core/version.h"
#include "host/host.h"
#include "host/panels/builtin_panel_library.h"
#include "support/test_host.h"

namespace {

using host::panels::FieldKind;
using host::panels::LoadPanelLibrary;
using host::panels::PanelError;

// Ties the compiled-in library to the text file in the source tree, so a change to one without the
// other fails here.
TEST(BuiltinPanelLibrary, IsTheShippedFileAsTheLoaderReadsIt) {
  // The source directory is a string macro joined to the path at compile time, so the test finds
  // the file from whatever directory it is run in.
  const std::string fileName = HRSLAT_SOURCE_DIR "/src/host/panels/hrslat.pdt";
  std::ifstream file(fileName, std::ios::binary);
  ASSERT_TRUE(file) << fileName;
  // The empty braces make a default iterator, which marks the end of the stream; the whole file is
  // read byte for byte.
  const std::string text(std::istreambuf_iterator<char>(file), {});
  const host::panels::PanelLibrary loaded = LoadPanelLibrary(text, fileName);
  const host::panels::PanelLibrary built = host::BuiltinPanelLibrary();
  // Equal sizes come first because the loop walks the loaded panels alone: with the same count and
  // every loaded name found, the built-in library can't hold an extra panel.
  ASSERT_EQ(built.size(), loaded.size());
  for (const auto& [name, panel] : loaded) {
    ASSERT_EQ(built.count(name), 1u) << name;
    EXPECT_TRUE(built.at(name) == panel) << name;
  }
}

// Compares the built-in fields with ContractPanels by number. Sizes must match for every field,
// places just where the contract gives them.
TEST(BuiltinPanelLibrary, HasTheFieldsAndSizesTheProgramIsTestedWith) {
  host::panels::PanelLibrary library = host::BuiltinPanelLibrary();
  for (const auto& [name, contractFields] : host::ContractPanels()) {
    ASSERT_EQ(library.count(name), 1u) << name;
    const host::panels::Panel& panel = library.at(name);
    // Indexing by field number lets the comparison ignore the order in which the panel lists its
    // fields.
    host::PanelFields shipped;
    for (const auto& field : panel.fields) {
      shipped[field.number] = {field.rows, field.cols, field.row, field.col};
    }
    // Same count here and every contract number found below together mean the two sets of numbers
    // are equal; a missing field alone would not show an extra one.
    ASSERT_EQ(shipped.size(), contractFields.size()) << name;
    for (const auto& [number, size] : contractFields) {
      ASSERT_EQ(shipped.count(number), 1u) << name << " field " << number;
      EXPECT_EQ(shipped[number].rows, size.rows) << name << " field " << number;
      EXPECT_EQ(shipped[number].cols, size.cols) << name << " field " << number;
      // Where the tests give places, the order of the fields is the shipped one.
      if (size.row != 0 || size.col != 0) {
        // Row 0 with column 0 means that the contract gives no place, so an entry with both at
        // zero has its size compared and nothing more.
        EXPECT_EQ(shipped[number].row, size.row) << name << " field " << number;
        EXPECT_EQ(shipped[number].col, size.col) << name << " field " << number;
      }
    }
  }
}

// Pins how fields are selected and what they reply. In the table a code of -1 goes with fields
// that reply with none, and a state of 0 with fields that have no state.
TEST(BuiltinPanelLibrary, SelectsWhatTheOperationsTestFor) {
  host::panels::PanelLibrary library = host::BuiltinPanelLibrary();
  struct Case {
    const char* panel;
    int field;
    FieldKind kind;
    int code;
    int state;
  };
  // Menu items reply with their own number, 1 to 7 and 9; field 8 of the menu is an output field
  // and breaks the run. Among the config buttons, 8 replies with code 9 while 9 and 10 have no
  // code.
  const Case cases[] = {
      {"menu", 1, FieldKind::kMenu, 1, 0},
      {"menu", 2, FieldKind::kMenu, 2, 0},
      {"menu", 3, FieldKind::kMenu, 3, 0},
      {"menu", 4, FieldKind::kMenu, 4, 0},
      {"menu", 5, FieldKind::kMenu, 5, 0},
      {"menu", 6, FieldKind::kMenu, 6, 0},
      {"menu", 7, FieldKind::kMenu, 7, 0},
      {"menu", 9, FieldKind::kMenu, 9, 0},
      {"menu", 8, FieldKind::kOutput, -1, 0},
      {"worksht", 5, FieldKind::kTime, -1, 0},
      {"worksht", 130, FieldKind::kTime, -1, 0},
      {"worksht", 137, FieldKind::kButton, -1, 0xC3},
      {"worksht", 138, FieldKind::kButton, -1, 0xC3},
      {"worksht", 139, FieldKind::kButton, -1, 0xC3},
      {"new", 1, FieldKind::kMenu, 1, 0},
      {"new", 2, FieldKind::kMenu, 2, 0},
      {"new", 3, FieldKind::kMenu, 3, 0},
      {"Filename", 1, FieldKind::kText, -1, 0},
      {"config", 1, FieldKind::kText, -1, 0},
      {"config", 3, FieldKind::kOption, -1, 0xC2},
      {"config", 11, FieldKind::kOption, -1, 0xC2},
      {"config", 4, FieldKind::kTime, -1, 0},
      {"config", 7, FieldKind::kTime, -1, 0},
      {"config", 8, FieldKind::kButton, 9, 0xC2},
      {"config", 9, FieldKind::kButton, -1, 0xC2},
      {"config", 10, FieldKind::kButton, -1, 0xC2},
  };
  for (const Case& c : cases) {
    const host::panels::FieldDefinition* field = library.at(c.panel).Field(c.field);
    // Field gives a pointer, so a number the panel lacks has to end the test here, before the
    // checks below read through it.
    ASSERT_NE(field, nullptr) << c.panel << " " << c.field;
    EXPECT_EQ(field->kind, c.kind) << c.panel << " " << c.field;
    EXPECT_EQ(field->code, c.code) << c.panel << " " << c.field;
    EXPECT_EQ(field->state, c.state) << c.panel << " " << c.field;
  }
  EXPECT_TRUE(library.at("ack").anyKey);
  EXPECT_EQ(library.at("new").cancelKeys.size(), 1u);
  EXPECT_EQ(library.at("Filename").cancelKeys.size(), 1u);
}

// A label keeps the column it has in the picture, because the brace, number and colon before it
// turn into blanks in the field's text.
TEST(BuiltinPanelLibrary, LabelsShowWhereThePictureDrawsThem) {
  host::panels::PanelLibrary library = host::BuiltinPanelLibrary();
  const host::panels::FieldDefinition* quit = library.at("menu").Field(6);
  // Nine characters are five blanks and the four letters of the label; what pads the field after
  // them is left out of the comparison.
  EXPECT_EQ(quit->text.substr(0, 9), "     Quit");
  const host::panels::Panel& ack = library.at("ack");
  std::string inside;
  // The newline after each row keeps a search from matching text that runs from the end of one row
  // into the next.
  for (const std::string& line : ack.picture) inside += line + "\n";
  EXPECT_NE(inside.find("HourSlate"), std::string::npos);
  // The version in the picture is plain text, so it has to be changed together with
  // core::kVersionText, in the shipped file as well as in the built-in library.
  EXPECT_NE(inside.find(std::string("Version ") + core::kVersionText), std::string::npos);
}

// A small library every case below breaks in one place.
const std::string kSmallLibrary = R"([start]
row = 0
col = 0
rows = 1
cols = 20
picture = '''
Starting
'''

[menu]
row = 2
col = 2
rows = 2
cols = 30
picture = '''
{1:Input   } {8_________}
{6:Quit    }
'''

[menu.fields]
1 = { kind = "menu", code = 1, keys = ["I"], click = true }
6 = { kind = "menu", code = 6, keys = ["Q"] }
8 = { kind = "output" }

[worksht]
row = 0
col = 0
rows = 3
cols = 30
picture = '''
{4______} {5__} {6__}
          {7__} {8__}
 {137:Calculate}
'''

[worksht.fields]
4 = { kind = "output", rows = 2 }
5-8 = { kind = "time" }
137 = { kind = "button", state = 0xC3, keys = ["F9"] }

[new]
row = 5
col = 5
rows = 1
cols = 30
cancel_keys = ["Escape"]
picture = '''
{1______} {2______}
'''

[new.fields]
1-2 = { kind = "menu", code = 1 }

[Filename]
row = 5
col = 5
rows = 1
cols = 70
picture = '''
{1___________}
'''

[Filename.fields]
1 = { kind = "text" }

[config]
row = 5
col = 5
rows = 1
cols = 30
picture = '''
{3} {8:Save}
'''

[config.fields]
3 = { kind = "option", state = 0xC2 }
8 = { kind = "button", code = 9, state = 0xC2 }

[ack]
row = 5
col = 5
rows = 1
cols = 30
any_key = true
picture = '''
HourSlate 1.03
'''
)";

// Shows what the loader derives from the markers. A marker's width, braces included, is the
// field's width, and rows and columns of fields count from 0.
TEST(PanelLibraryLoader, ReadsTheSmallLibrary) {
  host::panels::PanelLibrary library = LoadPanelLibrary(kSmallLibrary, "small.pdt");
  const host::panels::Panel& worksheet = library.at("worksht");
  const host::panels::FieldDefinition* dates = worksheet.Field(4);
  EXPECT_EQ(dates->rows, 2);
  // The marker {4______} is nine characters wide: two braces, the digit and six underscores.
  EXPECT_EQ(dates->cols, 9);
  // The entry's rows = 2 extends the field below its marker, so the text holds 2 x 9 = 18 blanks.
  EXPECT_EQ(dates->text, std::string(18, ' '));
  EXPECT_EQ(worksheet.Field(7)->row, 1);
  // Ten blanks stand before {7__} on the second picture line, which gives row 1 and column 10.
  EXPECT_EQ(worksheet.Field(7)->col, 10);
  // The five characters of "{137:" and the closing brace become blanks, so the text is 5 + 9 + 1 =
  // 15 characters, as wide as the marker.
  EXPECT_EQ(worksheet.Field(137)->text, "     Calculate ");
  // Markers are lifted out of the picture with their labels, and a short line is padded to the
  // window's 30 columns, so this row is left blank.
  EXPECT_EQ(worksheet.picture[2], std::string(30, ' '));
}

// The line number (from 1) of the first line of `text` holding `snippet`.
int LineHolding(const std::string& text, const std::string& snippet) {
  std::size_t at = text.find(snippet);
  EXPECT_NE(at, std::string::npos) << snippet;
  // Counts the newlines before the match. A snippet that spans several lines gives the line it
  // starts on, which lets a case use neighbouring lines to single out a setting that occurs in
  // several panels.
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// Runs the loader on one broken copy of the small library per case and checks the start of the
// message and a part of its text. To add a case, give a snippet that occurs first at the place to
// be broken.
TEST(PanelLibraryLoader, NamesTheFileTheLineAndTheFaultOfEveryBadLibrary) {
  struct Case {
    // Shown when a case fails, since the cases share one loop.
    const char* fault;
    std::string from;    // replaced in the small library...
    std::string to;      // ...by this
    // Searched in the text after the replacement, so it has to be written as the edited library
    // has it.
    std::string lineOf;  // the error's line holds this ("" for line 1)
    std::string says;
  };
  // Columns and lines in messages count from 1: a 14-wide marker and 60 blanks put {2} at columns
  // 75-77, and a tab after the nine letters of HourSlate is at column 10. A single entry may
  // override one number of a range, as field 8 does beside 5-8, but two ranges may not share a
  // number. Letter keys ignore case, so "i" clashes with "I". Moving {7__} to column offset 5 puts
  // it under field 4, whose second row covers offsets 0 to 8.
  const Case cases[] = {
      {"bad TOML", "rows = 1\ncols = 70", "rows = = 1\ncols = 70", "rows = = 1",
       "Error while parsing"},
      {"a panel missing", "[ack]\nrow = 5", "[ack_]\nrow = 5", "[ack_]", "unknown panel \"ack_\""},
      {"the seventh panel absent", kSmallLibrary.substr(kSmallLibrary.find("[ack]")), "", "",
       "no panel \"ack\""},
      {"unknown field kind", "5-8 = { kind = \"time\" }", "5-8 = { kind = \"clock\" }",
       "5-8 =", "unknown field kind \"clock\""},
      {"overlapping fields", "{4______} {5__} {6__}\n          {7__}",
       "{4______} {5__} {6__}\n     {7__}     ", "     {7__}", "fields 4 and 7 overlap"},
      {"a multi-row field over picture text", "          {7__} {8__}", "   x      {7__} {8__}",
       "   x      {7__}", "covers picture text"},
      {"a field past the last row", "5-8 = { kind = \"time\" }",
       "5-8 = { kind = \"time\" }\n8 = { kind = \"time\", rows = 3 }",
       "8 = { kind = \"time\", rows = 3 }",
       "field 8 has 3 rows from picture line 2 and runs past the last of the window's 3 rows"},
      {"a field outside its window", "{1___________}",
       "{1___________}" + std::string(60, ' ') + "{2}", "{1___________}",
       "field 2 (columns 75-77) lies outside its window of 70 columns"},
      {"a window outside the screen", "rows = 1\ncols = 70", "rows = 1\ncols = 76",
       "col = 5\nrows = 1\ncols = 76",
       "\"col\" of panel \"Filename\" is 5; it must be from 0 to 2"},
      {"a marker without an entry", "{1:Input   } {8_________}", "{1:Input   } {9_________}",
       "{1:Input   } {9_________}", "field 9 in the picture of panel \"menu\" has no entry"},
      {"an entry without a marker", "6 = { kind = \"menu\", code = 6, keys = [\"Q\"] }",
       "6 = { kind = \"menu\", code = 6, keys = [\"Q\"] }\n7 = { kind = \"output\" }", "7 = { kind",
       "field 7 of [menu.fields] is not marked in the picture"},
      {"a range not all marked", "5-8 = { kind = \"time\" }", "5-9 = { kind = \"time\" }",
       "5-9 =", "field 9 of [worksht.fields] is not marked"},
      {"too few picture lines", "{6:Quit    }\n'''", "'''", "'''\n\n[menu.fields]",
       "the picture has 1 lines; the window's inside has 2 rows"},
      {"a line wider than the window", "Starting", "Starting the program now", "Starting the",
       "the picture line is 24 columns wide; the window's inside has 20"},
      {"a bad marker", "{6:Quit    }", "{6 Quit    }", "{6 Quit", "bad field marker {6 Quit    }"},
      {"an unclosed marker", "{6:Quit    }", "{6:Quit     ", "{6:Quit     ", "is not closed"},
      {"a stray brace", "HourSlate 1.03", "HourSlate } 1.03", "HourSlate }",
       "outside a field marker"},
      {"a marker twice", "{1______} {2______}", "{1______} {1______}", "{1______} {1______}",
       "field 1 is marked twice"},
      {"a character without a PC form", "HourSlate 1.03", "HourSlate \u2603", "HourSlate \u2603",
       "U+2603 at column 11 has no code page 437 form"},
      {"a tab in the picture", "HourSlate 1.03", "HourSlate\t1.03", "HourSlate\t",
       "a tab at column 10"},
      {"a code on a text field", "1 = { kind = \"text\" }", "1 = { kind = \"text\", code = 3 }",
       "1 = { kind = \"text\", code", "only menu items and buttons reply with a code"},
      {"a menu item without a code", "8 = { kind = \"output\" }", "8 = { kind = \"menu\" }",
       "8 = { kind = \"menu\" }", "a menu item without a \"code\""},
      {"a button without a state", "8 = { kind = \"button\", code = 9, state = 0xC2 }",
       "8 = { kind = \"button\", code = 9 }", "8 = { kind = \"button\", code = 9 }",
       "needs a \"state\""},
      {"keys on an output field", "8 = { kind = \"output\" }",
       "8 = { kind = \"output\", keys = [\"X\"] }", "8 = { kind = \"output\", keys",
       "only menu items, buttons and options are selected"},
      {"an unknown key", "keys = [\"F9\"]", "keys = [\"F13\"]", "keys = [\"F13\"]", "unknown key"},
      {"one key for two fields", "6 = { kind = \"menu\", code = 6, keys = [\"Q\"] }",
       "6 = { kind = \"menu\", code = 6, keys = [\"i\"] }", "6 = { kind",
       "selects both field 1 and field 6"},
      {"an unknown setting", "any_key = true", "any_key = true\ncolour = 3", "colour = 3",
       "unknown setting \"colour\""},
      {"ranges sharing a field", "5-8 = { kind = \"time\" }",
       "5-8 = { kind = \"time\" }\n7-8 = { kind = \"text\" }",
       "7-8 =", "the ranges 5-8 and 7-8 of [worksht.fields] both hold field 7"},
      {"a field number out of range", "8 = { kind = \"output\" }",
       "8 = { kind = \"output\" }\n300 = { kind = \"output\" }",
       "300 =", "\"300\" in [menu.fields] is not a field number"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps the faults from adding up; the loader would otherwise stop at an
    // earlier case's fault.
    std::string text = kSmallLibrary;
    std::size_t at = text.find(c.from);
    // A snippet that is no longer in the small library would leave nothing broken, so the test
    // stops and names the case.
    ASSERT_NE(at, std::string::npos) << c.fault;
    // Just the first occurrence is replaced; "rows = 1" alone would hit [start], which is why the
    // Filename cases include "cols = 70" in the snippet.
    text.replace(at, c.from.size(), c.to);
    try {
      LoadPanelLibrary(text, "my.pdt");
      // Does not end the test, so the remaining cases still run after a broken library was
      // accepted.
      ADD_FAILURE() << c.fault << ": loaded";
    } catch (const PanelError& error) {
      std::string message = error.what();
      int line = c.lineOf.empty() ? 1 : LineHolding(text, c.lineOf);
      EXPECT_EQ(message.rfind("my.pdt:" + std::to_string(line) + ": ", 0), 0u)
          << c.fault << ": " << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << c.fault << ": " << message;
    }
  }
}

}  // namespace

namespace {

// toml++ 3.3's test for whitespace is undefined for most characters from
// U+0080 to U+FEFE; a malformed library put one where it looks (a key), and
// a sanitizer build stopped there. Such a library is refused like any other,
// and the same characters in a picture are kept.
TEST(PanelLibraryLoader, CharactersTheTomlParserCannotClassifyAreRefusedOrKeptWhereTheyBelong) {
  // The characters are tried where the parser looks for a key: alone, at the head of a key, and
  // after a key and a blank.
  for (const std::string& key :
       {std::string("\xC3\xA9"), std::string("\xC2\xB7x"), std::string("x \xE2\x95\x90")}) {
    std::string text = kSmallLibrary;
    // Replacing zero characters inserts the new line before the first "row = 2", which makes it
    // the first setting of [menu].
    text.replace(text.find("row = 2"), 0, key + " = 1\n");
    EXPECT_THROW(LoadPanelLibrary(text, "my.pdt"), PanelError) << key;
  }
  std::string text = kSmallLibrary;
  // Nine is the length of "Starting" with its newline, so the window still has its one picture
  // line.
  text.replace(text.find("Starting\n"), 9, "Caf\xC3\xA9 \xC2\xB7 \xE2\x95\x90\n");
  // The picture holds one code page 437 byte per column: the twelve UTF-8 bytes of the new text
  // become eight, which is what the comparison takes.
  EXPECT_EQ(LoadPanelLibrary(text, "my.pdt").at("start").picture[0].substr(0, 8),
            "Caf\x82 \xFA \xCD");
}

// A four-byte character in the picture must end in a PanelError that points at its own line.
TEST(PanelLibraryLoader, ACharacterOfThePrivatePlaneFifteenIsRefusedWithItsLine) {
  std::string text = kSmallLibrary;
  text.replace(text.find("Starting\n"), 9, "Start \xF3\xB0\x80\x80\n");
  try {
    LoadPanelLibrary(text, "my.pdt");
    ADD_FAILURE() << "loaded";
  } catch (const PanelError& error) {
    // The picture text is the seventh line: the header, four settings and the line that opens the
    // picture come before it. The wording of the error is left open.
    EXPECT_EQ(std::string(error.what()).rfind("my.pdt:7: ", 0), 0u) << error.what();
  }
}

}  // namespace
