// Saves that the system refuses: a directory the user may not write (run as
// an unprivileged user, since root passes every permission check), a full
// disk, and a flush or rename that fails. Each is reported as a failed save,
// and the old card file stays whole.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "support/full_disk.h"
#include "support/injected_fault.h"
#include "support/program_context.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The current card file holds an older state of the card being saved.
std::string OldCard() {
  timecard::Sheet old;
  old.slots[3] = "19-Jan-90";
  for (int slot = 5; slot <= 136; ++slot) old.slots[slot] = std::string(12, 'o');
  return cardfile::EncodeCard("Ann Smith", "", old);
}
const std::string kOldCard = OldCard();

Lines NotSaved(const std::string& name, const std::string& reason) {
  return {" The card was not saved to", " " + name, " " + reason, "",
          " Press <ESC> or click to continue."};
}

// The directory's files but the card's punch lock, which stays beside it.
std::set<std::string> EntriesOf(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".hrslat-lock")) names.insert(name);
  }
  return names;
}

// Saves a card over `name`, the current card file, in a program of its own;
// 0 when the one message shown is `message`, else 1 (what was shown goes to
// standard error).
int SavedWithMessage(const std::string& name, const Lines& message) {
  testing_support::ProgramContext program;
  host::TestHost& host = program.host;
  host::HostHandle window = 0;
  host::HostHandle keyboard = 0;
  host.ApplyPanel(host.NewPanel(), host.NewWindow("Save", 1, 7), "Filename", window, keyboard);
  config::Settings settings;
  settings.currentFile = name;
  settings.employeeName = "Ann Smith";
  timecard::Sheet sheet;
  sheet.slots[3] = "19-Jan-90";
  sheet.slots[4] = "07-Jan-90";
  sheet.MarkReplaced();
  host.Script(host::ScriptedReply(name));
  cardfile::SaveSheet(program.context, {window, keyboard}, settings, sheet);
  if (host.popups == std::vector<Lines>{message}) return 0;
  for (const Lines& popup : host.popups) {
    for (const std::string& line : popup) std::cerr << "shown: " << line << "\n";
  }
  return 1;
}

class SaveAsUser : public testing_support::UnprivilegedTest {};

TEST_F(SaveAsUser, ADirectoryTheUserMayNotWriteIsReportedAndTheOldCardStays) {
  testing_support::TempDir dir;
  dir.Write("week.SAV", kOldCard);
  GiveToUser(dir.path() / "week.SAV");
  GiveToUser(dir.path());
  fs::permissions(dir.path(), fs::perms(0555));
  const std::string name = dir.Text() + "\\week.SAV";
  EXPECT_EQ(AsUnprivilegedUser(
                [&] { return SavedWithMessage(name, NotSaved(name, "Permission denied")); }),
            0);
  fs::permissions(dir.path(), fs::perms(0755));
  EXPECT_EQ(dir.Read("week.SAV"), kOldCard);
  EXPECT_EQ(EntriesOf(dir.path()), std::set<std::string>{"week.SAV"});
}

// A user may write root's card file but not give the new one to root: the
// card is saved, and the message says whose the file is now.
TEST_F(SaveAsUser, AnOwnerThatCannotBeKeptIsToldWithTheCardSaved) {
  testing_support::TempDir dir;
  dir.Write("week.SAV", kOldCard);
  fs::permissions(dir.path() / "week.SAV", fs::perms(0666));
  GiveToUser(dir.path());
  const std::string name = dir.Text() + "\\week.SAV";
  const passwd* nobody = ::getpwnam("nobody");
  const group* theirs = ::getgrgid(nobody->pw_gid);
  const std::string now = std::string(nobody->pw_name) + ":" + theirs->gr_name;
  EXPECT_EQ(AsUnprivilegedUser([&] {
              return SavedWithMessage(name, {" The card is saved to", " " + name,
                                             " but its owner and group could not be kept:",
                                             " they were root:root, now " + now, "",
                                             " Press <ESC> or click to continue."});
            }),
            0);
  EXPECT_NE(dir.Read("week.SAV"), kOldCard);
}

TEST(SaveOnAFullDisk, IsReportedAsDiskFullAndTheOldCardStaysWithNoTemporary) {
  testing_support::TempDir dir;
  dir.Write("week.SAV", kOldCard);
  const std::string name = dir.Text() + "\\week.SAV";
  EXPECT_EQ(testing_support::OnAFullDisk(
                [&] { return SavedWithMessage(name, NotSaved(name, "Disk full")); }),
            0);
  EXPECT_EQ(dir.Read("week.SAV"), kOldCard);
  EXPECT_EQ(EntriesOf(dir.path()), std::set<std::string>{"week.SAV"});
}

// The new card is written beside the old one, flushed, then renamed over it:
// a failure of either last step leaves the old card and takes the new one
// away.
TEST(SaveWithAFailingSystemCall, AFlushOrRenameThatFailsLeavesTheOldCardWholeAndNoTemporary) {
  using testing_support::Fault;
  for (Fault fault : {Fault::kSyncFile, Fault::kRename}) {
    testing_support::TempDir dir;
    dir.Write("week.SAV", kOldCard);
    const std::string name = dir.Text() + "\\week.SAV";
    testing_support::InjectedFault injected(fault);
    EXPECT_EQ(SavedWithMessage(name, NotSaved(name, "Device I/O error")), 0);
    EXPECT_TRUE(injected.Struck());
    EXPECT_EQ(dir.Read("week.SAV"), kOldCard);
    EXPECT_EQ(EntriesOf(dir.path()), std::set<std::string>{"week.SAV"});
  }
}

// Once the new card is renamed into place it is saved: a directory flush
// that fails after the rename is told as what it is, and the card counts as
// saved to the file.
TEST(SaveWithAFailingSystemCall, ADirectoryFlushFailingAfterTheRenameLeavesTheCardSaved) {
  testing_support::TempDir dir;
  dir.Write("week.SAV", kOldCard);
  const std::string name = dir.Text() + "\\week.SAV";
  testing_support::ProgramContext program;
  host::TestHost& host = program.host;
  host::HostHandle window = 0;
  host::HostHandle keyboard = 0;
  host.ApplyPanel(host.NewPanel(), host.NewWindow("Save", 1, 7), "Filename", window, keyboard);
  config::Settings settings;
  settings.employeeName = "Ann Smith";
  timecard::Sheet sheet;
  sheet.slots[3] = "19-Jan-90";
  sheet.MarkReplaced();
  sheet.MarkChanged();
  host.Script(host::ScriptedReply(name));
  host.ScriptPopup(13);  // replace the card of another period
  testing_support::InjectedFault fault(testing_support::Fault::kSyncDirectory);
  cardfile::SaveSheet(program.context, {window, keyboard}, settings, sheet);

  EXPECT_TRUE(fault.Struck());
  ASSERT_FALSE(host.popups.empty());
  EXPECT_EQ(host.popups.back(), (Lines{" The card is saved to", " " + name,
                                       " but its flush to disk failed (Device I/O error):",
                                       " a power cut may still undo the save", "",
                                       " Press <ESC> or click to continue."}));
  EXPECT_EQ(dir.Read("week.SAV"), cardfile::EncodeCard("Ann Smith", "", sheet));
  EXPECT_EQ(settings.currentFile, name);
  EXPECT_EQ(sheet.state & timecard::kSheetChanged, 0);
  EXPECT_EQ(EntriesOf(dir.path()), std::set<std::string>{"week.SAV"});
}

}  // namespace
