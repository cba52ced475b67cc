#include "config/config_editor.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "core/typed_time.h"
#include "host/failure.h"
#include "host/text.h"
#include "shell/start_up.h"
#include "support/default_settings.h"
#include "support/injected_fault.h"
#include "support/program_context.h"
#include "support/temp_dir.h"

namespace {

using host::ScriptedReply;

constexpr int kOn = host::kOptionOn;
// Bits of the running flag word other than the options, which the file never replaces.
constexpr std::int16_t kOtherBit = 4;
constexpr std::int16_t kAnotherBit = 8;

// What the editor writes for a default file saved unchanged, with the flag word.
std::string SavedDefaults(char flagWord) {
  return std::string("  ") + "No Name?" + std::string(15, ' ') + "No Department!" +
         std::string(7, ' ') + flagWord + '\0' + std::string(35, ' ') +
         "08:00"
         "17:00"
         "12:00"
         "13:00";
}

// The same with the whole flag word, little-endian.
std::string Flagged(std::int16_t word) {
  std::string bytes = SavedDefaults('\0');
  bytes[46] = static_cast<char>(word & 0xFF);
  bytes[47] = static_cast<char>((word >> 8) & 0xFF);
  return bytes;
}

// The save button replies with code 9 and is selected when it does.
ScriptedReply SaveReply() { return ScriptedReply("\t").State(8, kOn); }
ScriptedReply LeaveReply() { return ScriptedReply().State(9, kOn); }
ScriptedReply EnterIn(int field) { return ScriptedReply().State(10, kOn).Cursor(field); }

// A full disk for as long as it lives: files cannot grow past `bytes`.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

class ConfigEditorFlow : public testing::Test {
 protected:
  explicit ConfigEditorFlow(host::PanelSizes panels = host::ContractPanels())
      : program(shell::ConfigDirFromArgument(dir.Text()), std::move(panels)) {}

  void SetUp() override {
    settings.employeeName = "Running name";
    settings.flags = kOtherBit;
  }

  // A fresh "config" window, as the menu gives the editor each time.
  void OpenPanel() {
    window = host.NewWindow("Configure", 1, 7);
    host.ApplyPanel(host.NewPanel(), window, "config", window, keyboard);
  }

  void Edit() {
    OpenPanel();
    config::EditSettings(program.context, {window, keyboard}, settings);
  }

  testing_support::TempDir dir;
  testing_support::ProgramContext program;
  host::TestHost& host = program.host;
  const std::filesystem::path& configDir = program.run.configDir;
  host::HostHandle window = 0;
  host::HostHandle keyboard = 0;
  config::Settings settings;
};

TEST_F(ConfigEditorFlow, OpensWithTheFileAndLeavesItUntouched) {
  config::WriteDefaultSettings(configDir);
  host.Script(ScriptedReply().Field(1, "Typed but not saved").Field(4, "09:00"));
  host.Script(LeaveReply());
  host.ScriptPopup(13);  // leave without saving what was typed
  Edit();

  EXPECT_EQ(program.run.errorContext, "Config");
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), testing_support::DefaultSettingsBytes());
  EXPECT_FALSE(dir.Has("Old.Cfg"));
  // The file's values replace the running ones even without a save.
  EXPECT_EQ(settings.employeeName, "No Name?" + std::string(15, ' '));
  EXPECT_EQ(settings.department, "No Department!" + std::string(7, ' '));
  EXPECT_EQ(
      settings.defaultIn + settings.defaultOut + settings.defaultLunchOut + settings.defaultLunchIn,
      "08:00"
      "17:00"
      "12:00"
      "13:00");
  EXPECT_EQ(settings.flags, kOtherBit);

  const auto& w = host.window(window);
  EXPECT_EQ(w.fields.at(3).state, host::kNotSelected);
  EXPECT_EQ(w.fields.at(9).state, host::kNotSelected);
  EXPECT_EQ(w.currentField, 1);
}

TEST_F(ConfigEditorFlow, SavingADefaultFileUnchangedWritesThe103BytesAndKeepsTheOldFile) {
  config::WriteDefaultSettings(configDir);
  host.Script(SaveReply());
  Edit();

  EXPECT_EQ(dir.Read("HrSlat.Cfg"), SavedDefaults('\0'));
  EXPECT_EQ(dir.Read("Old.Cfg"), testing_support::DefaultSettingsBytes());
  EXPECT_EQ(host.window(window).fields.at(8).state, host::kNotSelected);
}

TEST_F(ConfigEditorFlow, ASecondSaveReplacesTheBackupWithTheFirstSave) {
  config::WriteDefaultSettings(configDir);
  host.Script(SaveReply().Field(1, "First"));
  Edit();
  const std::string firstSave = dir.Read("HrSlat.Cfg");
  host.Script(SaveReply().Field(1, "Second"));
  Edit();

  EXPECT_EQ(dir.Read("Old.Cfg"), firstSave);
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(2, 23), "Second" + std::string(17, ' '));
  EXPECT_EQ(settings.employeeName, "Second" + std::string(17, ' '));
}

// The file read is the file written, whatever its spelling, so the user's
// one settings file stays one file; another spelling beside it is left alone.
TEST_F(ConfigEditorFlow, TheSettingsFileReadIsTheOneWritten) {
  dir.Write("hrslat.cfg", testing_support::DefaultSettingsBytes());
  host.Script(SaveReply().Field(1, "Only spelling"));
  Edit();
  EXPECT_EQ(dir.Read("hrslat.cfg").substr(2, 13), "Only spelling");
  EXPECT_FALSE(dir.Has("HrSlat.Cfg"));

  dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  host.Script(SaveReply().Field(1, "Exact spelling"));
  Edit();
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(2, 14), "Exact spelling");
  EXPECT_EQ(dir.Read("hrslat.cfg").substr(2, 13), "Only spelling");
}

TEST_F(ConfigEditorFlow, TheOptionsGiveTheFlagWord) {
  struct Case {
    int daily;
    int weekly;
    char word;
  };
  for (const Case& c :
       {Case{host::kNotSelected, host::kNotSelected, 0}, Case{kOn, host::kNotSelected, 2},
        Case{host::kSelected, host::kNotSelected, 2}, Case{host::kNotSelected, kOn, 16},
        Case{kOn, kOn, 18}}) {
    config::WriteDefaultSettings(configDir);
    host.Script(SaveReply().State(3, c.daily).State(11, c.weekly));
    Edit();
    EXPECT_EQ(dir.Read("HrSlat.Cfg"), SavedDefaults(c.word)) << c.daily << " " << c.weekly;
    EXPECT_EQ(settings.flags, kOtherBit | c.word) << c.daily << " " << c.weekly;
  }
}

TEST_F(ConfigEditorFlow, OnlyTheOptionsComeFromTheFile) {
  struct Case {
    std::int16_t running;
    std::int16_t stored;
    std::int16_t opened;
  };
  for (const Case& c : {Case{kOtherBit, 0, 4}, Case{kOtherBit, 14, 6}, Case{kAnotherBit, 2, 10},
                        Case{2, 4, 0}, Case{kOtherBit, 16, 20}, Case{18, 12, 0}, Case{0, 18, 18}}) {
    std::string bytes = SavedDefaults(static_cast<char>(c.stored));
    dir.Write("HrSlat.Cfg", bytes);
    settings.flags = c.running;
    host.Script(LeaveReply());
    Edit();
    EXPECT_EQ(settings.flags, c.opened) << c.running << " " << c.stored;
    EXPECT_EQ(host.window(window).fields.at(3).state,
              (c.stored & config::kDailyOvertime) != 0 ? kOn : host::kNotSelected);
    EXPECT_EQ(host.window(window).fields.at(11).state,
              (c.stored & config::kWeeklyOvertime) != 0 ? kOn : host::kNotSelected);
    EXPECT_EQ(dir.Read("HrSlat.Cfg"), bytes);
  }
}

// A typed default time is read as the worksheet reads it: "ab:cd", once
// tidied to "00:00", is refused and keeps the cursor; the ends take midnight
// as 24:00.
TEST_F(ConfigEditorFlow, EnterTidiesATimeFieldAndMovesTheCursorOn) {
  // A button's text is left alone: it stays as blank as the panel made it.
  const auto Blank = [](int field) {
    return std::string(host::ContractPanels().at("config").at(field).cols, ' ');
  };
  struct Case {
    int field;
    std::string typed;
    std::string shown;
    int next;
  };
  for (const Case& c :
       {Case{7, " 7:30", "07:30", 8}, Case{4, "12:05", "12:05", 5}, Case{5, "ab:cd", "ab:cd", 5},
        Case{4, "8", "08:00", 5}, Case{5, "5pm", "17:00", 6}, Case{6, "1230", "12:30", 7},
        Case{7, "0:00", "24:00", 8}, Case{6, "0:00", "0:00 ", 7}, Case{5, "", "00:00", 6},
        Case{5, "12am", "24:00", 6}, Case{1, " 7:30", " 7:30" + std::string(18, ' '), 2},
        Case{2, "Sales", "Sales" + std::string(16, ' '), 3}, Case{8, "", Blank(8), 9},
        Case{9, "", Blank(9), 1}}) {
    config::WriteDefaultSettings(configDir);
    host.Script(EnterIn(c.field).Field(c.field, c.typed));
    EXPECT_THROW(Edit(), host::TestHost::ScriptExhausted);
    const auto& w = host.window(window);
    EXPECT_EQ(w.fields.at(c.field).text, c.shown) << c.field;
    EXPECT_EQ(w.currentField, c.next) << c.field;
    EXPECT_EQ(w.fields.at(10).state, host::kNotSelected) << c.field;
  }
}

// Enter walks the fields as they are shown: the weekly option sits between
// the daily one and the times.
TEST_F(ConfigEditorFlow, EnterInAnOptionLeavesItAsItIsAndMovesOn) {
  struct Case {
    int field;
    int next;
  };
  for (const Case& c : {Case{3, 11}, Case{11, 4}}) {
    config::WriteDefaultSettings(configDir);
    host.Script(EnterIn(c.field).State(c.field, kOn));
    EXPECT_THROW(Edit(), host::TestHost::ScriptExhausted);
    EXPECT_EQ(host.window(window).fields.at(c.field).state, kOn) << c.field;
    EXPECT_EQ(host.window(window).currentField, c.next) << c.field;
  }
}

// A user's own panel library with a row of its own between the weekly option
// and the times, and the leave button before the save button: Enter follows
// the panel as it is shown.
host::PanelSizes PanelWithAnotherRow() {
  host::PanelSizes panels = host::ContractPanels();
  host::PanelFields& config = panels["config"];
  config[12] = {1, 4, 5, 21};
  std::swap(config[8].col, config[9].col);
  return panels;
}

class ConfigEditorAnotherRowFlow : public ConfigEditorFlow {
 protected:
  ConfigEditorAnotherRowFlow() : ConfigEditorFlow(PanelWithAnotherRow()) {}
};

TEST_F(ConfigEditorAnotherRowFlow, EnterWalksTheFieldsAsThePanelShowsThem) {
  struct Case {
    int field;
    int next;
  };
  for (const Case& c : {Case{11, 12}, Case{12, 4}, Case{7, 9}, Case{9, 8}, Case{8, 1}}) {
    config::WriteDefaultSettings(configDir);
    host.Script(EnterIn(c.field));
    EXPECT_THROW(Edit(), host::TestHost::ScriptExhausted);
    EXPECT_EQ(host.window(window).currentField, c.next) << c.field;
  }
}

// Once a time was stored as typed unless confirmed with Enter (" 7:30" was
// stored so, and "8" or "5pm" made every new card count 00:00); now a typed
// time is stored as its reading, confirmed or not.
TEST_F(ConfigEditorFlow, ATimeIsStoredAsReadWhetherConfirmedOrNot) {
  config::WriteDefaultSettings(configDir);
  host.Script(EnterIn(4).Field(4, "8").Field(5, "5pm").Field(7, " 7:30"));
  host.Script(SaveReply());
  Edit();
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(83, 20), "08:0017:0012:0007:30");
  EXPECT_EQ(settings.defaultIn, "08:00");
  EXPECT_EQ(settings.defaultOut, "17:00");
  EXPECT_EQ(settings.defaultLunchIn, "07:30");
}

// Midnight as a leaving time ends the day: a default Out of 12am is 24:00,
// whether confirmed with Enter or saved as typed.
TEST_F(ConfigEditorFlow, ADefaultLeavingTimeOf12amIsTheEndOfTheDay) {
  config::WriteDefaultSettings(configDir);
  host.Script(SaveReply().Field(5, "12am"));
  Edit();
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(88, 5), "24:00");
  EXPECT_EQ(settings.defaultOut, "24:00");
}

// Midnight typed as the default start of a span, in any of its forms and
// confirmed with Enter, stays midnight: its tidied text keeps nothing of the
// longer text typed.
TEST_F(ConfigEditorFlow, AMidnightStartConfirmedWithEnterIsStoredAsMidnight) {
  config::WriteDefaultSettings(configDir);
  host.Script(EnterIn(4).Field(4, " 12am"));  // right-aligned, as the panel hands it back
  host.Script(EnterIn(5));                    // an untouched default passed with Enter
  host.Script(EnterIn(6).Field(6, "00:00"));
  host.Script(SaveReply());
  Edit();
  EXPECT_EQ(host::TrimBlanks(host.window(window).fields.at(4).text), core::kMidnightStart);
  EXPECT_EQ(host.window(window).fields.at(5).text, "17:00");
  EXPECT_EQ(host::TrimBlanks(settings.defaultIn), core::kMidnightStart);
  EXPECT_EQ(host::TrimBlanks(settings.defaultLunchOut), core::kMidnightStart);
  const std::string stored = dir.Read("HrSlat.Cfg");
  EXPECT_EQ(host::TrimBlanks(stored.substr(83, 5)), core::kMidnightStart);
  EXPECT_EQ(host::TrimBlanks(stored.substr(93, 5)), core::kMidnightStart);
}

// Texts the editor wrote convert as before: a stored "00:00" leaving time
// is no midnight, and an old file's "8" is kept as it was unless retyped.
TEST_F(ConfigEditorFlow, StoredTimesAreKeptAsTheFileHoldsThem) {
  std::string bytes = SavedDefaults('\0');
  bytes.replace(83, 10, "8    00:00");
  dir.Write("HrSlat.Cfg", bytes);
  host.Script(EnterIn(5));
  host.Script(SaveReply());
  Edit();
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), bytes);
}

TEST_F(ConfigEditorFlow, ASaveWithARefusedTimeIsRefusedUntilItIsMended) {
  config::WriteDefaultSettings(configDir);
  host.Script(ScriptedReply().Field(6, "12:75"));
  host.Script(SaveReply());
  host.Script(ScriptedReply().Field(6, "1230").Cursor(6));
  host.Script(SaveReply());
  Edit();
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0], (std::vector<std::string>{
                                " The settings are not saved: mend this time first.", "",
                                core::ReadTypedTime("12:75", core::TimeColumn::kClockStart).refusal,
                                "", " Press <ESC> or click to continue."}));
  EXPECT_TRUE(host.LogHas("SetCurrentField " + std::to_string(window) + " 6"));
  EXPECT_EQ(host.ScriptLeft(), 0u);
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(83, 20), "08:0017:0012:3013:00");
}

// A backup that cannot be written is asked about before the settings are
// replaced (it once passed without a word, the old backup kept): Enter saves
// without it, Esc stays in Configure with the settings file as it was. A
// read-only "Old.Cfg" is one such backup, and so is a directory of that name.
TEST_F(ConfigEditorFlow, ABackupThatCannotBeWrittenIsAskedAboutBeforeTheSave) {
  struct Case {
    std::string what;
    int answer;
    bool saved;
  };
  const std::string question =
      " Press <ENTER> to save without a backup, <ESC> to stay in Configure.";
  for (const Case& c : {Case{"read-only, Enter", 13, true}, Case{"read-only, Esc", 27, false},
                        Case{"a directory, Enter", 13, true}}) {
    testing_support::TempDir here;
    testing_support::ProgramContext each(shell::ConfigDirFromArgument(here.Text()));
    config::WriteDefaultSettings(each.run.configDir);
    const bool directory = c.what.starts_with("a directory");
    if (directory) {
      std::filesystem::create_directories(here.path() / "Old.Cfg" / "inside");
    } else {
      here.Write("Old.Cfg", "the backup before");
      std::filesystem::permissions(here.path() / "Old.Cfg", std::filesystem::perms::owner_read);
    }
    host::HostHandle w = each.host.NewWindow("Configure", 1, 7);
    host::HostHandle k = 0;
    each.host.ApplyPanel(each.host.NewPanel(), w, "config", w, k);
    each.host.Script(SaveReply().Field(1, "New name"));
    each.host.ScriptPopup(c.answer);
    if (!c.saved) {
      each.host.Script(LeaveReply());
      each.host.ScriptPopup(13);  // leave without the edits
    }
    config::Settings edited;
    config::EditSettings(each.context, {w, k}, edited);
    ASSERT_FALSE(each.host.popups.empty()) << c.what;
    EXPECT_EQ(each.host.popups[0],
              (std::vector<std::string>{
                  directory ? " Old.Cfg could not be written: Path/File access error"
                            : " Old.Cfg could not be written: Permission denied",
                  question}))
        << c.what;
    EXPECT_EQ(each.host.popups.size(), c.saved ? 1u : 2u) << c.what;
    EXPECT_EQ(each.host.ScriptLeft(), 0u) << c.what;
    EXPECT_EQ(here.Read("HrSlat.Cfg").substr(2, 8) == "New name", c.saved) << c.what;
    if (!directory) {
      EXPECT_EQ(here.Read("Old.Cfg"), "the backup before") << c.what;
    }
  }
}

TEST_F(ConfigEditorFlow, ShortOrBinaryFilesOpenAndSaveAsThe103Bytes) {
  std::string binary;
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  for (const std::string& file :
       {testing_support::DefaultSettingsBytes().substr(0, 50), std::string(), binary}) {
    dir.Write("HrSlat.Cfg", file);
    settings.flags = kOtherBit;
    host.Script(SaveReply());
    Edit();
    // Saved unchanged: every field as read, the flag word too, but a blank
    // marker and currentFile.
    config::Settings expected = config::DecodeSettings(file);
    expected.marker = "";
    expected.currentFile = "";
    EXPECT_EQ(dir.Read("HrSlat.Cfg"), config::EncodeSettings(expected));
    EXPECT_EQ(settings.flags,
              kOtherBit | (expected.flags & (config::kDailyOvertime | config::kWeeklyOvertime)));
    EXPECT_EQ(dir.Read("Old.Cfg"), file);
  }
}

// Once ended the program through the unexpected-error report; now the
// editor reports the file and gives the menu back with the settings as they were.
TEST_F(ConfigEditorFlow, AnUnreadableFileIsReportedByNameAndTheEditorGoesBack) {
  std::filesystem::create_directory(dir.path() / "HrSlat.Cfg");
  Edit();
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0],
            (std::vector<std::string>{" The settings could not be read from",
                                      " " + dir.Text() + "/HrSlat.Cfg", " Path/File access error",
                                      "", " Press <ESC> or click to continue."}));
  EXPECT_EQ(settings.employeeName, "Running name");
  EXPECT_EQ(settings.flags, kOtherBit);
  EXPECT_FALSE(dir.Has("Old.Cfg"));
  EXPECT_FALSE(host.LogHas("ReadKeyboard " + std::to_string(keyboard)));
}

// A panel whose fields are wider than the file's, as a user's own panel
// library may lay it out.
host::PanelSizes WidePanel() {
  host::PanelSizes panels = host::ContractPanels();
  for (int field : {1, 2, 4, 5, 6, 7}) panels["config"][field].cols = 40;
  return panels;
}

class ConfigEditorWideFlow : public ConfigEditorFlow {
 protected:
  ConfigEditorWideFlow() : ConfigEditorFlow(WidePanel()) {}
};

TEST_F(ConfigEditorWideFlow, LongTextsAreCutToTheFileWidths) {
  config::WriteDefaultSettings(configDir);
  const std::string name = "Bartholomew Featherstonehaugh-Smythe";
  const std::string department = "Research and Development, Building 7";
  // A typed time is stored as its reading, so it is never longer than the file's width.
  host.Script(SaveReply().Field(1, name).Field(2, department).Field(4, "          7:30"));
  Edit();
  std::string saved = dir.Read("HrSlat.Cfg");
  ASSERT_EQ(saved.size(), 103u);
  EXPECT_EQ(saved.substr(2, 23), name.substr(0, 23));
  EXPECT_EQ(saved.substr(25, 21), department.substr(0, 21));
  EXPECT_EQ(saved.substr(83, 5), "07:30");
  EXPECT_EQ(settings.employeeName, name.substr(0, 23));
  EXPECT_EQ(settings.department, department.substr(0, 21));
  EXPECT_EQ(settings.defaultIn, "07:30");
}

// A user's own panel library from before the weekly option: it has no field 11.
host::PanelSizes PanelWithoutTheWeeklyOption() {
  host::PanelSizes panels = host::ContractPanels();
  panels["config"].erase(11);
  return panels;
}

class ConfigEditorOlderPanelFlow : public ConfigEditorFlow {
 protected:
  ConfigEditorOlderPanelFlow() : ConfigEditorFlow(PanelWithoutTheWeeklyOption()) {}
};

TEST_F(ConfigEditorOlderPanelFlow, TheWeeklyOptionStaysAsStored) {
  struct Case {
    std::int16_t stored;
    int daily;
    char written;
  };
  for (const Case& c : {Case{16, host::kNotSelected, 16}, Case{16, kOn, 18},
                        Case{18, host::kNotSelected, 16}, Case{0, kOn, 2}}) {
    dir.Write("HrSlat.Cfg", SavedDefaults(static_cast<char>(c.stored)));
    settings.flags = kOtherBit;
    host.Script(SaveReply().State(3, c.daily));
    Edit();
    EXPECT_EQ(dir.Read("HrSlat.Cfg"), SavedDefaults(c.written)) << c.stored << " " << c.daily;
    EXPECT_EQ(settings.flags, kOtherBit | c.written) << c.stored << " " << c.daily;
  }
}

TEST_F(ConfigEditorOlderPanelFlow, EnterWalksTheOldFieldsAndLeavingUnchangedDoesNotAsk) {
  const std::string bytes = SavedDefaults(18);
  dir.Write("HrSlat.Cfg", bytes);
  host.Script(EnterIn(3));
  host.Script(LeaveReply());
  Edit();
  EXPECT_TRUE(host.LogHas("SetCurrentField " + std::to_string(window) + " 4"));
  EXPECT_TRUE(host.popups.empty());
  EXPECT_EQ(host.ScriptLeft(), 0u);
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), bytes);
}

}  // namespace

namespace {

// Once ended the program through the unexpected-error report; now the
// failure is reported by name and reason, the edited settings stay in memory
// and the editor goes back to the menu.
// A save the system refuses is reported and the user stays in Configure with
// what they typed (formerly the menu came back and the edits were lost): F2
// tries again, and leaving asks before the edits are dropped.
TEST_F(ConfigEditorFlow, AFailedWriteIsReportedAndKeepsTheUserInConfigureWithTheEdits) {
  config::WriteDefaultSettings(configDir);
  std::filesystem::permissions(dir.path() / "HrSlat.Cfg", std::filesystem::perms::owner_read);
  host.Script(ScriptedReply().Field(1, "New name").Field(7, "14:00"));
  host.Script(SaveReply());
  host.Script(SaveReply());
  host.Script(LeaveReply());
  host.ScriptPopup(27);  // the report
  host.ScriptPopup(27);  // the report of the second try
  host.ScriptPopup(13);  // leave without the edits
  Edit();
  // The file is named as the system names it, not in the program's own
  // backslash form of the directory.
  const std::vector<std::string> report{" The settings were not saved to",
                                        " " + dir.Text() + "/HrSlat.Cfg", " Permission denied", "",
                                        " Press <ESC> or click to continue."};
  ASSERT_EQ(host.popups.size(), 3u);
  EXPECT_EQ(host.popups[0], report);
  EXPECT_EQ(host.popups[1], report);
  EXPECT_EQ(host.popups[2][0], " The settings were changed and not saved.");
  EXPECT_EQ(host::TrimBlanks(host.ReadField(window, 1)), "New name") << "as typed";
  EXPECT_EQ(host::TrimBlanks(host.ReadField(window, 7)), "14:00");
  EXPECT_EQ(settings.employeeName, "No Name?" + std::string(15, ' ')) << "as the file holds it";
  EXPECT_EQ(host.ScriptLeft(), 0u);
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), testing_support::DefaultSettingsBytes());
  EXPECT_EQ(dir.Read("Old.Cfg"), testing_support::DefaultSettingsBytes());
}

// Once the new settings are renamed into place they are saved: a directory
// flush that fails after the rename is told as what it is, Configure is left,
// and "Old.Cfg" keeps the settings the user started with.
TEST_F(ConfigEditorFlow, ADirectoryFlushFailingAfterTheRenameLeavesTheSettingsSaved) {
  config::WriteDefaultSettings(configDir);
  host.Script(SaveReply().Field(1, "New name"));
  host.Script(SaveReply());  // a second F2, were the user still in Configure
  host.ScriptPopup(27);
  {
    // The backup's flush passes; the settings' fails.
    testing_support::InjectedFault fault(testing_support::Fault::kSyncDirectory, 1);
    Edit();
    EXPECT_TRUE(fault.Struck());
  }
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0],
            (std::vector<std::string>{
                " The settings are saved to", " " + dir.Text() + "/HrSlat.Cfg",
                " but its flush to disk failed (Device I/O error):",
                " a power cut may still undo the save", "", " Press <ESC> or click to continue."}));
  EXPECT_EQ(host.ScriptLeft(), 1u);
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(2, 23), "New name" + std::string(15, ' '));
  EXPECT_EQ(settings.employeeName, "New name" + std::string(15, ' '));
  EXPECT_EQ(dir.Read("Old.Cfg"), testing_support::DefaultSettingsBytes());
}

// A host on which the user puts the cause right while a message is shown.
class MendingHost : public host::TestHost {
 public:
  MendingHost() : TestHost(0x0201, host::ContractPanels()) {}
  int ShowPopup(host::HostHandle window, const host::PopupLines& lines, int count, int beep,
                int buttons) override {
    if (mend) std::exchange(mend, nullptr)();
    return TestHost::ShowPopup(window, lines, count, beep, buttons);
  }
  std::function<void()> mend;
};

TEST(ConfigEditorRetry, F2AfterTheCauseIsPutRightSavesWhatWasTyped) {
  testing_support::TempDir dir;
  MendingHost host;
  testing_support::TestClock clock;
  const host::Environment environment;
  core::RunState run;
  run.configDir = shell::ConfigDirFromArgument(dir.Text());
  shell::ErrorTrap trap(host, clock, environment, run);
  core::Context context{host, clock, environment, run, trap};
  config::WriteDefaultSettings(run.configDir);
  const std::filesystem::path file = dir.path() / "HrSlat.Cfg";
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  host.mend = [&] { std::filesystem::permissions(file, std::filesystem::perms::owner_all); };
  host::HostHandle window = host.NewWindow("Configure", 1, 7);
  host::HostHandle keyboard = 0;
  host.ApplyPanel(host.NewPanel(), window, "config", window, keyboard);
  host.Script(ScriptedReply().Field(1, "New name"));
  host.Script(SaveReply());
  host.Script(SaveReply());
  config::Settings settings;
  config::EditSettings(context, {window, keyboard}, settings);
  EXPECT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.ScriptLeft(), 0u);
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(2, 23), "New name" + std::string(15, ' '));
  EXPECT_EQ(settings.employeeName, "New name" + std::string(15, ' '));
}

TEST_F(ConfigEditorFlow, ASaveThatFillsTheDiskIsReportedAsDiskFullAndMayBeLeft) {
  config::WriteDefaultSettings(configDir);
  host.Script(ScriptedReply().Field(2, "Sales"));
  host.Script(SaveReply());
  host.Script(LeaveReply());
  host.ScriptPopup(13);  // save without a backup
  host.ScriptPopup(27);
  host.ScriptPopup(13);
  {
    FileSizeLimit limit(50);
    Edit();
  }
  ASSERT_EQ(host.popups.size(), 3u);
  EXPECT_EQ(host.popups[0][0], " Old.Cfg could not be written: Disk full");
  EXPECT_EQ(host.popups[1][0], " The settings were not saved to");
  EXPECT_EQ(host.popups[1][2], " Disk full");
  EXPECT_EQ(host::TrimBlanks(host.ReadField(window, 2)), "Sales");
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), testing_support::DefaultSettingsBytes());
}

TEST_F(ConfigEditorFlow, SavingKeepsTheBitsThisVersionDoesNotKnowAsStored) {
  // Only the options change; a bit of a later version, or of the DOS
  // version's running state, is written back as it was and never acts.
  struct Case {
    std::int16_t stored;
    int daily;
    int weekly;
    std::int16_t written;
  };
  for (const Case& c : {Case{0x0A, kOn, host::kNotSelected, 0x0A},
                        Case{0x0A, host::kNotSelected, host::kNotSelected, 0x08},
                        Case{0x0C, kOn, host::kNotSelected, 0x0E},
                        Case{-1, host::kNotSelected, host::kNotSelected, ~0x12},
                        Case{-1, host::kNotSelected, kOn, ~0x02}, Case{0x1C, kOn, kOn, 0x1E},
                        Case{0x40, host::kNotSelected, kOn, 0x50}}) {
    dir.Write("HrSlat.Cfg", Flagged(c.stored));
    settings.flags = kOtherBit;
    host.Script(SaveReply().State(3, c.daily).State(11, c.weekly));
    Edit();
    EXPECT_EQ(dir.Read("HrSlat.Cfg"), Flagged(c.written)) << c.stored;
    constexpr std::int16_t kOptions = config::kDailyOvertime | config::kWeeklyOvertime;
    EXPECT_EQ(settings.flags, kOtherBit | (c.written & kOptions)) << c.stored;
  }
}

// A user's own library may reply the save code from a field that has no
// selected state, or from another field than 8: the one-byte reply saves.
TEST_F(ConfigEditorFlow, TheSaveCodeAloneSavesWhateverFieldGaveIt) {
  config::WriteDefaultSettings(configDir);
  host.Script(ScriptedReply("\t").Field(2, "Sales"));
  Edit();
  EXPECT_EQ(host.ScriptLeft(), 0u);
  EXPECT_TRUE(dir.Has("Old.Cfg"));
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(25, 5), "Sales");
}

TEST_F(ConfigEditorFlow, AFieldTextBeginningWithTheSaveCodeIsNoSave) {
  // A name from the file that begins with 09h comes back as the reply when the
  // user leaves the field; only the save button's own reply saves.
  std::string bytes = SavedDefaults('\0');
  bytes.replace(2, 4, "\tAnn");
  dir.Write("HrSlat.Cfg", bytes);
  host.Script(ScriptedReply(bytes.substr(2, 23)).Cursor(1));
  host.Script(LeaveReply());
  Edit();
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), bytes);
  EXPECT_FALSE(dir.Has("Old.Cfg"));
  EXPECT_EQ(host.ScriptLeft(), 0u);
}

TEST_F(ConfigEditorFlow, LeavingWithChangesAsksFirst) {
  struct Case {
    ScriptedReply change;
    std::vector<int> answers;  // to the question, one per leave
    bool asked;
  };
  const std::vector<std::string> question{" The settings were changed and not saved.", "",
                                          " Press <ENTER> to leave without saving them,",
                                          " <ESC> to go back to them."};
  for (const Case& c : {Case{ScriptedReply().Field(2, "Sales"), {13}, true},
                        Case{ScriptedReply().State(3, kOn), {27, 13}, true},
                        Case{ScriptedReply().State(11, kOn), {13}, true},
                        Case{ScriptedReply().Field(7, "14:00"), {0, 13}, true},
                        Case{ScriptedReply().Field(1, "No Name?"), {}, false}}) {
    config::WriteDefaultSettings(configDir);
    host.popups.clear();
    host.Script(c.change);
    for (int answer : c.answers) {
      host.Script(LeaveReply());
      host.ScriptPopup(answer);
    }
    if (c.answers.empty()) host.Script(LeaveReply());
    Edit();
    EXPECT_EQ(host.ScriptLeft(), 0u);
    EXPECT_EQ(host.popups.size(), c.answers.size());
    if (c.asked) {
      EXPECT_EQ(host.popups.at(0), question);
    }
    EXPECT_EQ(dir.Read("HrSlat.Cfg"), testing_support::DefaultSettingsBytes());
  }
}

// A user's panel library with a wider name field: the file keeps 23
// characters, and the cut is said.
class ConfigEditorWideNameFlow : public ConfigEditorFlow {
 protected:
  static host::PanelSizes WideName() {
    host::PanelSizes panels = host::ContractPanels();
    panels["config"][1].cols = 40;
    return panels;
  }
  ConfigEditorWideNameFlow() : ConfigEditorFlow(WideName()) {}
};

TEST_F(ConfigEditorWideNameFlow, ANameCutToTheFilesWidthIsSaid) {
  config::WriteDefaultSettings(configDir);
  host.Script(SaveReply().Field(1, "Maximiliane Alexandrova-Kowalczyk"));
  host.ScriptPopup(27);
  Edit();
  EXPECT_EQ(dir.Read("HrSlat.Cfg").substr(2, 23), "Maximiliane Alexandrova");
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0],
            (std::vector<std::string>{
                " The name is kept to its first 23 characters:", " Maximiliane Alexandrova", "",
                " Press <ESC> or click to continue."}));
}

TEST_F(ConfigEditorWideNameFlow, ANameThatFitsIsSavedWithoutAWord) {
  config::WriteDefaultSettings(configDir);
  host.Script(SaveReply().Field(1, "Ann Smith"));
  Edit();
  EXPECT_TRUE(host.popups.empty());
}

}  // namespace
