/*
 * Runs the DOS-style file functions on real files in temporary directories: finding a name
 * whatever its case and separators, reading, replacing, renaming, deleting and listing cards.
 * Failures are compared as DOS codes through CodeOf, where 0 stands for a call that raised
 * nothing. Many tests compare the whole directory afterwards, so a temporary file left by a save
 * shows up as an extra entry. Injected faults stand in for device errors, and the DosFilesAsUser
 * tests repeat saves as an unprivileged user to check permissions and ownership. The two listing
 * tests move the whole process into their directory and must move it back.
 */
#include "host/dos_files.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/descriptor.h"
#include "host/failure.h"
#include "support/failure_code.h"
#include "support/injected_fault.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

namespace {

namespace dos = host::dos_files;

using testing_support::CodeOf;
using testing_support::Fault;
using testing_support::InjectedFault;

// Names only, one level deep. The set makes the comparison independent of the order in which the
// directory is read, and names with a leading dot are included, so a save's hidden temporaries are
// seen.
std::set<std::string> EntriesOf(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

// A directory that has not changed lately is read once for many lookups; a
// change to it (here by another program) is seen at the next lookup.
TEST(DosFiles, ALookupSeesAFileMadeSinceTheDirectoryWasLastRead) {
  testing_support::TempDir dir;
  dir.Write("notes.TXT", "");
  // UTIME_OMIT leaves the access time alone; the modification time goes back an hour, so that the
  // directory counts as unchanged for a while. Freshly made, it would not test a lookup that
  // relies on an earlier reading.
  const timespec anHourAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.Text().c_str(), anHourAgo, 0), 0);
  const std::string base = dir.Text() + "/";
  EXPECT_EQ(dos::ExistingSpelling(base + "NOTES.txt"), base + "notes.TXT");
  // A name that matches nothing comes back as it was given. This lookup also comes before the file
  // is made, so the next one fails if it answers from what was read here.
  EXPECT_EQ(dos::ExistingSpelling(base + "OTHER.CFG"), base + "OTHER.CFG");
  dir.Write("Other.cfg", "");
  EXPECT_EQ(dos::ExistingSpelling(base + "OTHER.CFG"), base + "Other.cfg");
}

TEST(DosFiles, NamesMatchExistingFilesWhateverTheirCaseAndSeparators) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.path() / "Time");
  dir.Write("Time/HrSlat.Cfg", "settings");
  // The whole path is put in upper case, so the directories above the file have to be matched
  // without regard to case too, not just the last name.
  std::string upper = dir.Text();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(dos::ReadFile(upper + "\\TIME\\hrslat.cfg"), "settings");
  EXPECT_EQ(dos::ReadFile("C:" + dir.Text() + "/time\\HRSLAT.CFG"), "settings");
  // The third argument limits how many bytes are read: 3 of "settings" gives "set".
  EXPECT_EQ(dos::ReadFile(dir.Text() + "\\Time\\HrSlat.Cfg", 3), "set");
}

TEST(DosFiles, ANewFileIsCreatedWithTheNameAsGivenAndAnOldOneReplacedInPlace) {
  testing_support::TempDir dir;
  dos::ReplaceFile(dir.Text() + "\\Week12.SAV", "first");
  EXPECT_EQ(dir.Read("Week12.SAV"), "first");
  // The second save spells the name differently but must land in Week12.SAV; the count of one
  // entry below shows that no WEEK12.sav was made beside it.
  dos::ReplaceFile(dir.Text() + "\\WEEK12.sav", "second");
  EXPECT_EQ(dir.Read("Week12.SAV"), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A card name typed as Müller is code page 437 (81h); the shell and file
// managers name the file in UTF-8. A directory given in UTF-8 that code page
// 437 cannot hold keeps its bytes.
TEST(DosFiles, CodePage437LettersInANameReachTheFileSystemAsUtf8) {
  testing_support::TempDir dir;
  dos::ReplaceFile(dir.Text() + "\\M\x81LLER.SAV", "card");
  EXPECT_EQ(EntriesOf(dir.path()), std::set<std::string>{"M\xC3\xBCLLER.SAV"});
  EXPECT_EQ(dos::ReadFile(dir.Text() + "\\M\x81LLER.SAV"), "card");
  // Just the ASCII letters change case here; the byte 81h is the same in both spellings.
  EXPECT_TRUE(dos::Exists(dir.Text() + "\\m\x81ller.sav"));
  std::filesystem::create_directory(dir.path() / "\xE5\x8D\xA1");  // a CJK letter
  dos::ReplaceFile(dir.Text() + "/\xE5\x8D\xA1/HrSlat.Cfg", "settings");
  EXPECT_EQ(dir.Read("\xE5\x8D\xA1/HrSlat.Cfg"), "settings");
}

TEST(DosFiles, FailuresCarryTheirDosCodes) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.path() / "sub");
  dir.Write("locked", "kept");
  // A rename over a file needs write permission on its directory, not on the file, and root is not
  // bound by mode bits. The refusal expected below therefore has to come from looking at the
  // file's own mode.
  std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_read);
  const std::string base = dir.Text() + "\\";
  EXPECT_EQ(CodeOf([&] { dos::ReadFile(base + "missing"); }), host::kFileNotFound);
  // A missing file and a missing directory on the way to it have different codes: 'missing' alone
  // is a file not found, 'nodir\missing' a path not found.
  EXPECT_EQ(CodeOf([&] { dos::ReadFile(base + "nodir\\missing"); }), host::kPathNotFound);
  EXPECT_EQ(CodeOf([&] { dos::ReplaceFile(base + "nodir\\card.sav", "x"); }), host::kPathNotFound);
  EXPECT_EQ(CodeOf([&] { dos::ReadFile(base + "sub"); }), host::kPathFileAccessError);
  EXPECT_EQ(CodeOf([&] { dos::ReplaceFile(base + "sub", "x"); }), host::kPathFileAccessError);
  EXPECT_EQ(CodeOf([&] { dos::ReplaceFile(base + "locked", "new"); }), host::kPermissionDenied);
  EXPECT_EQ(CodeOf([&] { dos::ReadFile(""); }), host::kBadFileName);
  // Opening a pipe for reading normally waits until someone opens it for writing. No one does
  // here, so a plain open would hang the test instead of failing it.
  ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(CodeOf([&] { dos::ReadFile(base + "pipe"); }), host::kPathFileAccessError)
      << "never waits";
  // With the pipe gone, exactly two entries should remain: sub and locked.
  std::filesystem::remove(dir.path() / "pipe");
  EXPECT_EQ(dir.Read("locked"), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
      << "no temporary file left";
}

TEST(DosFiles, RenameAndDeleteWork) {
  testing_support::TempDir dir;
  const std::string base = dir.Text() + "\\";
  dir.Write("HrSlat.Cfg", "old");
  // The old name is found whatever its case, while the new one, which matches no file, is taken as
  // spelled.
  dos::RenameFile(base + "hrslat.cfg", base + "Old.Cfg");
  EXPECT_EQ(dir.Read("Old.Cfg"), "old");
  dos::DeleteFile(base + "OLD.CFG");
  EXPECT_FALSE(dos::Exists(base + "Old.Cfg"));
  EXPECT_EQ(CodeOf([&] { dos::DeleteFile(base + "Old.Cfg"); }), host::kFileNotFound);
}

// A name is first looked up exactly as given: "MY CARD.SAV" once reached
// "my card.SAV" although a file of exactly that name was there.
TEST(DosFiles, TheExactSpellingWinsAndOtherwiseTheFirstInByteOrder) {
  testing_support::TempDir dir;
  // The two files differ in their contents, so a read tells which one was reached: empty for
  // Hrslat.cfg, "settings" for HrSlat.Cfg.
  dir.Write("Hrslat.cfg", "");
  dir.Write("HrSlat.Cfg", "settings");
  const std::string base = dir.Text() + "\\";
  struct Case {
    std::string spelling;
    std::string reached;
  };
  // The first two spellings exist and reach their own files. The last two match neither exactly,
  // so byte order decides: at the third letter 'S' (53h) comes before 's' (73h), which makes
  // HrSlat.Cfg the first.
  for (const Case& c : {Case{"Hrslat.cfg", ""}, Case{"HrSlat.Cfg", "settings"},
                        Case{"HRSLAT.CFG", "settings"}, Case{"hrslat.cfg", "settings"}}) {
    EXPECT_TRUE(dos::Exists(base + c.spelling)) << c.spelling;
    EXPECT_EQ(dos::ReadFile(base + c.spelling), c.reached) << c.spelling;
  }
  EXPECT_EQ(dos::ExistingSpelling(base + "Hrslat.cfg"), base + "Hrslat.cfg");
  EXPECT_EQ(dos::ExistingSpelling(base + "hrslat.CFG"), base + "HrSlat.Cfg");
  EXPECT_EQ(dos::ExistingSpelling(base + "missing"), base + "missing");
  dos::ReplaceFile(base + "Hrslat.cfg", "new");
  EXPECT_EQ(dir.Read("Hrslat.cfg"), "new");
  EXPECT_EQ(dir.Read("HrSlat.Cfg"), "settings") << "the other spelling is left alone";
  // Names are compared by the file they reach: hrslat.cfg has no exact match and resolves to
  // HrSlat.Cfg, not to Hrslat.cfg, although all three differ in case alone.
  EXPECT_TRUE(dos::SameFile(base + "hrslat.cfg", base + "HrSlat.Cfg"));
  EXPECT_FALSE(dos::SameFile(base + "hrslat.cfg", base + "Hrslat.cfg"));
  EXPECT_FALSE(dos::SameFile(base + "hrslat.cfg", base + "missing"));
}

TEST(DosFiles, ADirectoryNamedAsItExistsIsThatDirectoryEvenBesideAnotherSpelling) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.path() / "cfg");
  std::filesystem::create_directory(dir.path() / "CFG");
  dir.Write("cfg/HrSlat.Cfg", "lower");
  dir.Write("CFG/HrSlat.Cfg", "upper");
  const std::string base = dir.Text() + "\\";
  // The directory is settled by its exact spelling before the file is looked for in it. The file's
  // own spelling matches only without regard to case, and that must not send the search to the
  // other directory.
  EXPECT_EQ(dos::ReadFile(base + "cfg\\Hrslat.cfg"), "lower");
  EXPECT_EQ(dos::ReadFile(base + "CFG\\Hrslat.cfg"), "upper");
  // Cfg matches neither directory exactly, and 'C' (43h) sorts before 'c' (63h), so CFG is taken.
  EXPECT_EQ(dos::ReadFile(base + "Cfg\\Hrslat.cfg"), "upper") << "no exact one: byte order";
}

TEST(DosFiles, SaveReplacesOnlyARegularFile) {
  testing_support::TempDir dir;
  namespace fs = std::filesystem;
  ASSERT_EQ(mkfifo((dir.path() / "pipe.SAV").c_str(), 0600), 0);
  fs::create_directory(dir.path() / "folder.SAV");
  // The links check that a save judges what a link leads to, and does not simply replace the link
  // with a regular file.
  fs::create_symlink(dir.path() / "pipe.SAV", dir.path() / "topipe.SAV");
  fs::create_symlink(dir.path() / "folder.SAV", dir.path() / "tofolder.SAV");
  std::vector<std::string> names = {"pipe.SAV", "folder.SAV", "topipe.SAV", "tofolder.SAV"};
  // Making a device node takes root's rights, so an ordinary user's run tests the pipe and the
  // folder alone.
  if (::geteuid() == 0) {
    // A device node of its own, so that a fault replaces nothing of the system.
    ASSERT_EQ(mknod((dir.path() / "null.SAV").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    fs::create_symlink(dir.path() / "null.SAV", dir.path() / "tonull.SAV");
    names.insert(names.end(), {"null.SAV", "tonull.SAV"});
  }
  // Taken after every node and link is made, so that the comparison at the end shows both an entry
  // that a refused save lost and one that it left behind.
  const std::set<std::string> before = EntriesOf(dir.path());
  for (const std::string& name : names) {
    EXPECT_EQ(CodeOf([&] { dos::ReplaceFile(dir.Text() + "\\" + name, "card"); }),
              host::kPathFileAccessError)
        << name;
  }
  // The set of names would not show a pipe replaced by a regular file of the same name, so the
  // type is checked as well.
  EXPECT_EQ(fs::status(dir.path() / "pipe.SAV").type(), fs::file_type::fifo);
  if (::geteuid() == 0) {
    EXPECT_EQ(fs::status(dir.path() / "null.SAV").type(), fs::file_type::character);
  }
  EXPECT_EQ(EntriesOf(dir.path()), before) << "nothing made, nothing left";
}

TEST(DosFiles, NoFileIsMadeAmongTheDeviceNodes) {
  testing_support::TempDir dir;
  // The process id keeps test runs at the same time from using the same name in the shared /dev.
  const std::string name = "hrslat-test-" + std::to_string(::getpid()) + ".SAV";
  const std::filesystem::path inDev = std::filesystem::path("/dev") / name;
  // The link dangles: its target does not exist yet, so a save that followed it without a check
  // would create the file in /dev.
  std::filesystem::create_symlink(inDev, dir.path() / "link.SAV");
  EXPECT_EQ(CodeOf([&] { dos::ReplaceFile("C:\\dev\\" + name, "card"); }),
            host::kPathFileAccessError);
  EXPECT_EQ(CodeOf([&] { dos::ReplaceFile(dir.Text() + "\\link.SAV", "card"); }),
            host::kPathFileAccessError)
      << "nor through a link";
  // The overload with an error code does not throw. Remove returns false when there was nothing to
  // remove, which proves that no file was made, and it clears one away if the test fails.
  std::error_code ignored;
  EXPECT_FALSE(std::filesystem::remove(inDev, ignored));

  // A file system mounted below /dev holds files like any other.
  struct stat devices {};
  struct stat shared {};
  // A device number other than that of /dev shows that /dev/shm is a mount of its own. Where it is
  // not, or is missing or not writable, this part is skipped.
  if (::stat("/dev", &devices) == 0 && ::stat("/dev/shm", &shared) == 0 &&
      S_ISDIR(shared.st_mode) && shared.st_dev != devices.st_dev &&
      ::access("/dev/shm", W_OK) == 0) {
    EXPECT_EQ(CodeOf([&] { dos::ReplaceFile("/dev/shm/" + name, "card"); }), 0);
    EXPECT_TRUE(std::filesystem::remove("/dev/shm/" + name, ignored));
  }
}

TEST(DosFiles, ASaveRemovesOnlyTheLeftoverTemporariesOfItsName) {
  testing_support::TempDir dir;
  // Each name misses the form of a temporary, '.week12.SAV.hrslat-' and six letters or digits, in
  // one way: another suffix, something after the six, three characters instead of six, another
  // card's name, or no 'hrslat-'.
  const std::set<std::string> kept = {".week12.SAV.backup", ".week12.SAV.hrslat-Ab12Cd.keep",
                                      ".week12.SAV.hrslat-Ab1", ".other.SAV.hrslat-Ab12Cd",
                                      ".week12.SAV.Ab12Cd"};
  for (const std::string& name : kept) dir.Write(name, "user's");
  // These two have the full form and no one holds a lock on them, so the save below is to remove
  // both.
  dir.Write(".week12.SAV.hrslat-Ab12Cd", "cut short");
  dir.Write(".week12.SAV.hrslat-9zZ0aa", "cut short");
  dos::ReplaceFile(dir.Text() + "\\week12.SAV", "card");
  std::set<std::string> expected = kept;
  expected.insert("week12.SAV");
  EXPECT_EQ(EntriesOf(dir.path()), expected);
  for (const std::string& name : kept) EXPECT_EQ(dir.Read(name), "user's") << name;
}

// Once renamed into place, the file is saved; the directory's flush that
// failed after is told, not raised.
// A temporary whose writer still holds its lock is that writer's save at
// work, not a leftover: it stays. One no one holds is removed.
TEST(DosFiles, ASaveLeavesATemporaryThatALiveWriterHolds) {
  testing_support::TempDir dir;
  dir.Write(".week12.SAV.hrslat-Ab12Cd", "another save at work");
  dir.Write(".week12.SAV.hrslat-9zZ0aa", "cut short");
  // A flock lock belongs to the open file description, so the save's own open of this file
  // conflicts with it even within one process. The descriptor has to stay open until the save is
  // over, since closing it releases the lock.
  host::Descriptor held(::open((dir.path() / ".week12.SAV.hrslat-Ab12Cd").c_str(), O_RDONLY));
  ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);
  EXPECT_FALSE(dos::ReplaceFile(dir.Text() + "\\week12.SAV", "card").unflushed);
  EXPECT_EQ(EntriesOf(dir.path()),
            (std::set<std::string>{".week12.SAV.hrslat-Ab12Cd", "week12.SAV"}));
  EXPECT_EQ(dir.Read(".week12.SAV.hrslat-Ab12Cd"), "another save at work");
}

// Writers in several processes saving one name at once: each one's clean-up
// leaves the others' temporaries, so every save succeeds.
TEST(DosFiles, SavesOfOneNameInSeveralProcessesAtOnceAllSucceed) {
  testing_support::TempDir dir;
  const std::string name = dir.Text() + "\\week12.SAV";
  constexpr int kWriters = 4;
  constexpr int kSaves = 200;
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit: returning would carry on with the rest of the test run
    // in a second process and destroy the TempDir that the parent still uses.
    if (child == 0) {
      // The count travels as the exit status, which keeps only 8 bits. The cap at 255 matters if
      // kSaves grows: 256 failures would otherwise read as 0.
      int failed = 0;
      for (int save = 0; save < kSaves; ++save) {
        try {
          dos::ReplaceFile(name, "card of writer " + std::to_string(writer));
        } catch (const host::Failure&) {
          ++failed;
        }
      }
      ::_exit(std::min(failed, 255));
    }
    writers.push_back(child);
  }
  // Each child is awaited by its own id, before the directory is examined. WIFEXITED tells a
  // writer that ended by a signal from one that returned a count.
  for (pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed in one writer";
  }
  EXPECT_EQ(EntriesOf(dir.path()), std::set<std::string>{"week12.SAV"});
}

TEST(DosFiles, AFailedSyncOfTheDirectoryAfterTheRenameIsToldWithTheFileReplaced) {
  // Once for a name that is free and once for a file that is there, as the rename is done in both
  // cases.
  for (const char* name : {"new.SAV", "old.SAV"}) {
    testing_support::TempDir dir;
    if (std::string(name) == "old.SAV") dir.Write(name, "old");
    {
      // The fault is confined to this inner block, so that the save after it runs without one and
      // must report nothing unflushed.
      InjectedFault fault(Fault::kSyncDirectory);
      const dos::Replaced replaced = dos::ReplaceFile(dir.Text() + "\\" + name, "card");
      EXPECT_TRUE(fault.Struck()) << name;
      // An assertion rather than an expectation, because the next line dereferences the value.
      ASSERT_TRUE(replaced.unflushed) << name;
      EXPECT_EQ(replaced.unflushed->code(), host::kDeviceIoError) << name;
    }
    EXPECT_EQ(dir.Read(name), "card");
    EXPECT_EQ(EntriesOf(dir.path()), std::set<std::string>{name});
    EXPECT_FALSE(dos::ReplaceFile(dir.Text() + "\\" + name, "again").unflushed);
  }
}

TEST(DosFiles, ADirectoryThatFailsWhileItIsReadIsADeviceError) {
  testing_support::TempDir dir;
  for (const char* name : {"a", "b", "c", "d"}) dir.Write(name, "x");
  // The first read, then one after a few entries.
  for (int passingCalls : {0, 3}) {
    InjectedFault fault(Fault::kReadDirectory, passingCalls);
    // No file is spelled D, so the directory has to be read to find d. If a reading cut short
    // passed for a complete one, the result would be a missing file here and a new file made in
    // the next call.
    EXPECT_EQ(CodeOf([&] { dos::ReadFile(dir.Text() + "\\D"); }), host::kDeviceIoError)
        << passingCalls;
    EXPECT_EQ(CodeOf([&] { dos::ReplaceFile(dir.Text() + "\\new", "x"); }), host::kDeviceIoError)
        << passingCalls;
    EXPECT_TRUE(fault.Struck()) << passingCalls;
  }
}

class DosFilesAsUser : public testing_support::UnprivilegedTest {};

TEST_F(DosFilesAsUser, AFileTheUserMayNotWriteIsRefusedInTheirOwnDirectory) {
  testing_support::TempDir dir;
  GiveToUser(dir.path());
  // Written after the directory was handed over, this file still belongs to root. The user owns
  // the directory and could rename another file over it, so the save has to refuse because of the
  // file's own mode, 0644.
  dir.Write("root.SAV", "root's");
  std::filesystem::permissions(dir.path() / "root.SAV", std::filesystem::perms(0644));
  const std::string base = dir.Text() + "\\";
  // Saving a new file first shows that the directory is open to the user, so the refusal that
  // follows can only concern root.SAV.
  EXPECT_EQ(
      AsUnprivilegedUser([&] { return CodeOf([&] { dos::ReplaceFile(base + "mine.SAV", "x"); }); }),
      0)
      << "the user writes in the directory";
  EXPECT_EQ(
      AsUnprivilegedUser([&] { return CodeOf([&] { dos::ReplaceFile(base + "root.SAV", "x"); }); }),
      host::kPermissionDenied);
  EXPECT_EQ(dir.Read("root.SAV"), "root's");
  struct stat info {};
  ASSERT_EQ(::stat((dir.path() / "root.SAV").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(EntriesOf(dir.path()), (std::set<std::string>{"mine.SAV", "root.SAV"}));
}

struct Owners {
  uid_t uid;
  gid_t gid;
};

Owners OwnersOf(const std::filesystem::path& path) {
  struct stat info {};
  // ASSERT_EQ cannot be used in a function that returns a value. After a failed stat the zeroed
  // struct gives 0 for both ids, which are root's, but the test is already marked as failed.
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return {info.st_uid, info.st_gid};
}

// "nobody:nogroup", as the user whom the permission tests become.
std::string UserAndGroup() {
  // The group is looked up by id because its name differs between systems, and '?' stands in when
  // the id has no name.
  const passwd* nobody = ::getpwnam("nobody");
  const group* theirs = ::getgrgid(nobody->pw_gid);
  return std::string(nobody->pw_name) + ":" + (theirs ? theirs->gr_name : "?");
}

// The new file is renamed over the old one: it keeps the old one's owner and
// group where the writer may give them (root always, a user a group of
// theirs) rather than taking the writer's or a setgid directory's.
TEST_F(DosFilesAsUser, AReplacedFileKeepsItsOwnerAndGroupWhereTheWriterMayGiveThem) {
  struct Case {
    std::string what;
    bool asUser;
    bool setgidDirectory;
    bool usersFile;  // else root's
  };
  const passwd* nobody = ::getpwnam("nobody");
  // The third case works without root because a file's owner may give it a group that they belong
  // to.
  for (const Case& c : {Case{"root writing a user's file", false, false, true},
                        Case{"root writing in a setgid directory", false, true, false},
                        Case{"a user writing in a setgid directory", true, true, true}}) {
    testing_support::TempDir dir;
    // The setgid directory's group is another than the file's.
    if (c.setgidDirectory) {
      // The directory's group is chosen to be the one the file does not have: root's for the
      // user's file, the user's for root's. A new file in a setgid directory takes the directory's
      // group, so a save that did not restore it would be caught.
      ASSERT_EQ(::chown(dir.path().c_str(), nobody->pw_uid, c.usersFile ? 0 : nobody->pw_gid), 0);
      std::filesystem::permissions(dir.path(), std::filesystem::perms(02777));
    } else {
      GiveToUser(dir.path());
    }
    dir.Write("card.SAV", "old");
    const std::filesystem::path file = dir.path() / "card.SAV";
    if (c.usersFile) {
      GiveToUser(file);
    } else {
      // Needed although root wrote the file: in the setgid directory it was given the directory's
      // group, not group 0.
      ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
    }
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    const Owners before = OwnersOf(file);
    // Gives 1 if the save reports changed owners, so that the same function serves for a direct
    // call and for a run as the user, with 0 expected from both.
    const auto replace = [&] {
      return dos::ReplaceFile(dir.Text() + "\\card.SAV", "new").ownersChanged ? 1 : 0;
    };
    EXPECT_EQ(c.asUser ? AsUnprivilegedUser(replace) : replace(), 0) << c.what;
    EXPECT_EQ(dir.Read("card.SAV"), "new") << c.what;
    EXPECT_EQ(OwnersOf(file).uid, before.uid) << c.what;
    EXPECT_EQ(OwnersOf(file).gid, before.gid) << c.what;
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0644)) << c.what;
  }
}

// A user may write a file of root's, but not give root the new one: the
// file is saved, and the result says whose it is now.
TEST_F(DosFilesAsUser, AnOwnerTheWriterMayNotGiveIsToldWithTheFileSaved) {
  testing_support::TempDir dir;
  GiveToUser(dir.path());
  dir.Write("root.SAV", "root's");
  // Mode 0666 lets the user write the file, where 0644 has the save refused, but only root may
  // give a file away to another owner.
  std::filesystem::permissions(dir.path() / "root.SAV", std::filesystem::perms(0666));
  const std::string name = dir.Text() + "\\root.SAV";
  // The report is checked inside the function that runs as the user, and only the verdict comes
  // out: 0 when both the old and the new owner are as expected, otherwise 1.
  EXPECT_EQ(AsUnprivilegedUser([&] {
              const dos::Replaced replaced = dos::ReplaceFile(name, "the user's");
              return replaced.ownersChanged && replaced.ownersChanged->was == "root:root" &&
                             replaced.ownersChanged->now == UserAndGroup()
                         ? 0
                         : 1;
            }),
            0);
  EXPECT_EQ(dir.Read("root.SAV"), "the user's");
}

TEST(DosFiles, OnlyAWritableRegularFileOrAFreeNameMayBeReplaced) {
  testing_support::TempDir dir;
  const std::string base = dir.Text() + "\\";
  dir.Write("card.SAV", "card");
  dir.Write("locked.SAV", "kept");
  std::filesystem::permissions(dir.path() / "locked.SAV", std::filesystem::perms::owner_read);
  std::filesystem::create_directory(dir.path() / "sub.SAV");
  ASSERT_EQ(mkfifo((dir.path() / "pipe.SAV").c_str(), 0600), 0);
  // A link to the system's device covers this case without root's rights, which a node of the
  // test's own would need.
  std::filesystem::create_symlink("/dev/null", dir.path() / "device.SAV");
  // CARD.sav reaches card.SAV and the next name is free; both may be replaced, so neither call
  // raises anything.
  EXPECT_EQ(CodeOf([&] { dos::CheckReplaceable(base + "CARD.sav"); }), 0);
  EXPECT_EQ(CodeOf([&] { dos::CheckReplaceable(base + "free.SAV"); }), 0);
  EXPECT_EQ(CodeOf([&] { dos::CheckReplaceable(base + "locked.SAV"); }), host::kPermissionDenied);
  for (const char* name : {"sub.SAV", "pipe.SAV", "device.SAV"}) {
    EXPECT_EQ(CodeOf([&] { dos::CheckReplaceable(base + name); }), host::kPathFileAccessError)
        << name;
  }
}

TEST(DosFiles, CardFilesAreListedNewestFirst) {
  testing_support::TempDir dir;
  // The listing takes no directory and reads the current one, which belongs to the whole process.
  // It is put back before the TempDir goes out of scope.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const auto now = std::filesystem::file_time_type::clock::now();
  int age = 0;
  // Each file is an hour older than the one before. The last three are not cards: notes.txt has
  // another extension, SAV has no dot, and .SAV.bak ends in .bak.
  for (const char* name : {"new.SAV", "Mid.sav", "old.Sav", "notes.txt", "SAV", ".SAV.bak"}) {
    dir.Write(name, "x");
    std::filesystem::last_write_time(dir.path() / name, now - std::chrono::hours(++age));
  }
  std::filesystem::create_directory(dir.path() / "folder.SAV");
  // Written in the reverse of the expected order and then given one time, so that only sorting by
  // name puts tie-a first. An hour ahead of now, they come before all the others.
  dir.Write("tie-b.SAV", "x");
  dir.Write("tie-a.SAV", "x");
  for (const char* name : {"tie-a.SAV", "tie-b.SAV"}) {
    std::filesystem::last_write_time(dir.path() / name, now + std::chrono::hours(1));
  }
  EXPECT_EQ(dos::CardFilesNewestFirst(),
            (std::vector<std::string>{"tie-a.SAV", "tie-b.SAV", "new.SAV", "Mid.sav", "old.Sav"}));
  std::filesystem::current_path(previous);
}

// A listed name opens the file it stands for: a UTF-8 name is listed, but
// not a name in another encoding, nor a spelling that another spelling
// (first in byte order) shadows.
TEST(DosFiles, CardFilesListedAreTheFilesTheirNamesOpen) {
  testing_support::TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  // Each file holds its own name, so reading one tells which file was opened. The byte FC alone is
  // not valid UTF-8, and WEEK.SAV comes before week.SAV in byte order.
  for (const char* name : {"M\xC3\xBCller.SAV", "M\xFCller.SAV", "week.SAV", "WEEK.SAV"}) {
    dir.Write(name, name);
  }
  const std::vector<std::string> listed = dos::CardFilesNewestFirst();
  // Compared as sets because the files are written one right after another, which leaves their
  // order by time open.
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
            (std::set<std::string>{"M\xC3\xBCller.SAV", "WEEK.SAV"}));
  for (const std::string& name : listed) EXPECT_EQ(dos::ReadFile(name), name);
  std::filesystem::current_path(previous);
}

}  // namespace
