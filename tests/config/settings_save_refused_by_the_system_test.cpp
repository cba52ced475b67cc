// Configure's save refused by the system: a configuration directory the user
// may not write (run as an unprivileged user, since root passes every
// permission check) and a full disk. The failed save is reported, the old
// settings stay whole and no temporary file is left.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "config/config_editor.h"
#include "host/failure.h"
#include "shell/start_up.h"
#include "support/default_settings.h"
#include "support/full_disk.h"
#include "support/program_context.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

namespace {

namespace fs = std::filesystem;

const std::string kOldBackup = "the settings before the last save";

std::set<std::string> EntriesOf(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

// Configure opened on the directory, a new name typed and saved, in a
// program of its own; 0 when the backup that could not be written was asked
// about, the failed save was reported, the user stayed in Configure with the
// name as typed and could leave, 1 otherwise.
int SavedNewName(const std::string& configDir) {
  testing_support::ProgramContext program(shell::ConfigDirFromArgument(configDir));
  host::TestHost& host = program.host;
  host::HostHandle window = host.NewWindow("Configure", 1, 7);
  host::HostHandle keyboard = 0;
  host.ApplyPanel(host.NewPanel(), window, "config", window, keyboard);
  host.Script(host::ScriptedReply().Field(1, "New name"));
  host.Script(host::ScriptedReply("\t").State(8, host::kOptionOn));
  host.Script(host::ScriptedReply().State(9, host::kOptionOn));
  host.ScriptPopup(13);  // save without a backup
  host.ScriptPopup(27);
  host.ScriptPopup(13);
  config::Settings settings;
  try {
    config::EditSettings(program.context, {window, keyboard}, settings);
  } catch (...) {
    return 1;
  }
  const bool reported = host.popups.size() == 3 &&
                        host.popups[0][0].starts_with(" Old.Cfg could not be written: ") &&
                        host.popups[1][0] == " The settings were not saved to";
  const bool stayed = host.ScriptLeft() == 0 && host.ReadField(window, 1).rfind("New name", 0) == 0;
  return reported && stayed ? 0 : 1;
}

class SettingsSave : public testing::Test {
 protected:
  void SetUp() override {
    dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
    dir.Write("Old.Cfg", kOldBackup);
  }
  testing_support::TempDir dir;
};

class SettingsSaveAsUser : public testing_support::UnprivilegedTest {
 protected:
  testing_support::TempDir dir;
};

TEST_F(SettingsSaveAsUser, AConfigurationDirectoryTheUserMayNotWriteKeepsTheOldSettings) {
  dir.Write("HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  dir.Write("Old.Cfg", kOldBackup);
  GiveToUser(dir.path() / "HrSlat.Cfg");
  GiveToUser(dir.path() / "Old.Cfg");
  GiveToUser(dir.path());
  fs::permissions(dir.path(), fs::perms(0555));
  EXPECT_EQ(AsUnprivilegedUser([&] { return SavedNewName(dir.Text()); }), 0);
  fs::permissions(dir.path(), fs::perms(0755));
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), testing_support::DefaultSettingsBytes());
  EXPECT_EQ(dir.Read("Old.Cfg"), kOldBackup);
  EXPECT_EQ(EntriesOf(dir.path()), (std::set<std::string>{"HrSlat.Cfg", "Old.Cfg"}));
}

TEST_F(SettingsSave, OnAFullDiskKeepsTheOldSettingsAndLeavesNoTemporary) {
  EXPECT_EQ(testing_support::OnAFullDisk([&] { return SavedNewName(dir.Text()); }), 0);
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), testing_support::DefaultSettingsBytes());
  // The backup that could not be made anew was once deleted first and lost;
  // it stays as it was.
  EXPECT_EQ(dir.Read("Old.Cfg"), kOldBackup);
  EXPECT_EQ(EntriesOf(dir.path()), (std::set<std::string>{"HrSlat.Cfg", "Old.Cfg"}));
}

}  // namespace
