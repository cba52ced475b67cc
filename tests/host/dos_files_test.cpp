#include "host/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "host/failure.h"
#include "support/failure_code.h"
#include "support/temp_dir.h"

namespace {

namespace dos = host::dos_files;

using testing_support::CodeOf;

TEST(DosFiles, NamesMatchExistingFilesWhateverTheirCaseAndSeparators) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.path() / "Time");
  dir.Write("Time/HrSlat.Cfg", "settings");
  std::string upper = dir.Text();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(dos::ReadFile(upper + "\\TIME\\hrslat.cfg"), "settings");
  EXPECT_EQ(dos::ReadFile("C:" + dir.Text() + "/time\\HRSLAT.CFG"), "settings");
  EXPECT_EQ(dos::ReadFile(dir.Text() + "\\Time\\HrSlat.Cfg", 3), "set");
}

TEST(DosFiles, ANewFileIsCreatedWithTheNameAsGivenAndAnOldOneReplacedInPlace) {
  testing_support::TempDir dir;
  dos::ReplaceFile(dir.Text() + "\\Week12.SAV", "first");
  EXPECT_EQ(dir.Read("Week12.SAV"), "first");
  dos::ReplaceFile(dir.Text() + "\\WEEK12.sav", "second");
  EXPECT_EQ(dir.Read("Week12.SAV"), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(DosFiles, FailuresCarryTheirDosCodes) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.path() / "sub");
  dir.Write("locked", "kept");
  std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_read);
  const std::string base = dir.Text() + "\\";
  EXPECT_EQ(CodeOf([&] { dos::ReadFile(base + "missing"); }), host::kFileNotFound);
  EXPECT_EQ(CodeOf([&] { dos::ReadFile(base + "nodir\\missing"); }), host::kPathNotFound);
  EXPECT_EQ(CodeOf([&] { dos::ReplaceFile(base + "nodir\\card.sav", "x"); }), host::kPathNotFound);
  EXPECT_EQ(CodeOf([&] { dos::ReadFile(base + "sub"); }), host::kPathFileAccessError);
  EXPECT_EQ(CodeOf([&] { dos::ReplaceFile(base + "sub", "x"); }), host::kPathFileAccessError);
  EXPECT_EQ(CodeOf([&] { dos::ReplaceFile(base + "locked", "new"); }), host::kPermissionDenied);
  EXPECT_EQ(CodeOf([&] { dos::ReadFile(""); }), host::kBadFileName);
  ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(CodeOf([&] { dos::ReadFile(base + "pipe"); }), host::kPathFileAccessError)
      << "never waits";
  std::filesystem::remove(dir.path() / "pipe");
  EXPECT_EQ(dir.Read("locked"), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
      << "no temporary file left";
}

TEST(DosFiles, RenameAndDeleteWork) {
  testing_support::TempDir dir;
  const std::string base = dir.Text() + "\\";
  dir.Write("HrSlat.Cfg", "old");
  dos::RenameFile(base + "hrslat.cfg", base + "Old.Cfg");
  EXPECT_EQ(dir.Read("Old.Cfg"), "old");
  dos::DeleteFile(base + "OLD.CFG");
  EXPECT_FALSE(dos::Exists(base + "Old.Cfg"));
  EXPECT_EQ(CodeOf([&] { dos::DeleteFile(base + "Old.Cfg"); }), host::kFileNotFound);
}

TEST(DosFiles, OnlyAWritableRegularFileOrAFreeNameMayBeReplaced) {
  testing_support::TempDir dir;
  const std::string base = dir.Text() + "\\";
  dir.Write("card.SAV", "card");
  dir.Write("locked.SAV", "kept");
  std::filesystem::permissions(dir.path() / "locked.SAV", std::filesystem::perms::owner_read);
  std::filesystem::create_directory(dir.path() / "sub.SAV");
  ASSERT_EQ(mkfifo((dir.path() / "pipe.SAV").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", dir.path() / "device.SAV");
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
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const auto now = std::filesystem::file_time_type::clock::now();
  int age = 0;
  for (const char* name : {"new.SAV", "Mid.sav", "old.Sav", "notes.txt", "SAV", ".SAV.bak"}) {
    dir.Write(name, "x");
    std::filesystem::last_write_time(dir.path() / name, now - std::chrono::hours(++age));
  }
  std::filesystem::create_directory(dir.path() / "folder.SAV");
  dir.Write("tie-b.SAV", "x");
  dir.Write("tie-a.SAV", "x");
  for (const char* name : {"tie-a.SAV", "tie-b.SAV"}) {
    std::filesystem::last_write_time(dir.path() / name, now + std::chrono::hours(1));
  }
  EXPECT_EQ(dos::CardFilesNewestFirst(),
            (std::vector<std::string>{"tie-a.SAV", "tie-b.SAV", "new.SAV", "Mid.sav", "old.Sav"}));
  std::filesystem::current_path(previous);
}

}  // namespace
