// The menu's table against the panel the user sees, and what each choice
// asks before it drops a changed card.

#include "shell/menu_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "host/panels/builtin_panel_library.h"
#include "shell/main_loop.h"
#include "support/default_settings.h"
#include "support/program_context.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace {

using host::ScriptedReply;
using Lines = std::vector<std::string>;

// Compared with a popup as a whole, so a change to any line of the question has to be made here
// too.
const Lines kDropQuestion{" The card has changes that are not", " saved to a file.", "",
                          " Press <ENTER> to go on without them,", " <ESC> to go back."};

// Checks both directions: each menu field of the panel has an entry with the same code and hotkey,
// and each entry has a field on the panel.
TEST(MenuTable, EveryMenuItemOfThePanelHasItsEntryAndKey) {
  const host::panels::PanelLibrary library = host::BuiltinPanelLibrary();
  const host::panels::Panel& menu = library.at("menu");
  std::vector<int> codesOnThePanel;
  for (const host::panels::FieldDefinition& field : menu.fields) {
    if (field.kind != host::panels::FieldKind::kMenu) continue;
    codesOnThePanel.push_back(field.code);
    const shell::MenuEntry& entry = shell::MenuEntryFor(field.code);
    // Not a formality: a code without an entry gets the Quit entry, whose code would differ from
    // the field's.
    EXPECT_EQ(entry.code, field.code);
    EXPECT_EQ(field.keys,
              std::vector{host::panels::Key::Character(static_cast<unsigned char>(entry.hotkey))})
        << field.code;
  }
  for (const shell::MenuEntry& entry : shell::MenuEntries()) {
    EXPECT_NE(std::ranges::find(codesOnThePanel, entry.code), codesOnThePanel.end()) << entry.code;
  }
}

TEST(MenuTable, ACodeWithoutAnEntryQuits) {
  // 0 and 11 lie outside the table's codes, 8 is the gap between 7 and 9, and the letter Q counts
  // by its character code.
  for (int code : {0, 8, 11, int{'Q'}, 255}) {
    EXPECT_EQ(shell::MenuEntryFor(code).code, shell::kQuitCode) << code;
  }
}

// Each choice is made once with a new card, calculated but in no file; every
// question is answered with Esc, and a hang-up ends the run.
TEST(MenuTable, OnlyNewLoadAndQuitAskBeforeDroppingAChangedCard) {
  testing_support::TempDir dir;
  dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  // What leaves each operation without changing the card.
  const std::map<int, std::vector<ScriptedReply>> leave{
      {1, {ScriptedReply().State(timecard::kLeaveButton, host::kSelected)}},
      {2, {}},
      {3, {ScriptedReply("")}},
      {4, {ScriptedReply("")}},
      {5, {ScriptedReply("")}},
      {6, {}},
      {7, {ScriptedReply("").State(9, host::kOptionOn)}},
      {9, {ScriptedReply("x")}},
      {10, {ScriptedReply("")}},
  };
  // The choices that would replace the card or end the program.
  const std::vector<int> asking{3, 5, shell::kQuitCode};
  for (const shell::MenuEntry& entry : shell::MenuEntries()) {
    // An entry added to the table without a reply in the map stops the test here with its code,
    // before leave.at() could throw.
    ASSERT_TRUE(leave.contains(entry.code)) << "no way out of choice " << entry.code;
    const bool asks = std::ranges::find(asking, entry.code) != asking.end();
    testing_support::ProgramContext run{dir.path()};
    const testing_support::FakePrintQueue queue(run.environment, dir.Text() + "/printed");
    // These five replies make the changed card: New from the menu, the first date offered, Input
    // from the menu, Calculate, then Leave. The choice under test follows.
    run.host.Script(ScriptedReply("\x03"));
    run.host.Script(ScriptedReply("\x01"));
    run.host.Script(ScriptedReply("\x01"));
    run.host.Script(ScriptedReply().State(timecard::kCalculateButton, host::kSelected));
    run.host.Script(ScriptedReply().State(timecard::kLeaveButton, host::kSelected));
    run.host.Script(ScriptedReply(std::string(1, static_cast<char>(entry.code))));
    // A choice that asks gets no leaving replies: Esc at the question leads back to the menu,
    // where the hang-up is the next reply.
    if (!asks) {
      for (const ScriptedReply& reply : leave.at(entry.code)) run.host.Script(reply);
    }
    run.host.Script(ScriptedReply().EndsProgram(128 + SIGHUP));
    EXPECT_THROW(shell::RunMainLoop(run.context), host::ProgramEnd) << entry.code;
    // For Quit this proves that Esc kept the program running: had it ended there, the hang-up
    // would still be in the script.
    EXPECT_EQ(run.host.ScriptLeft(), 0u) << entry.code;
    // Counts the question alone, since an operation may raise popups of its own.
    EXPECT_EQ(std::ranges::count(run.host.popups, kDropQuestion), asks ? 1 : 0) << entry.code;
  }
}

}  // namespace
