#include "shell/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The directory is found once, as the system names it: no backslash or drive
// is left in it, and a directory named in other letters is the one there.
TEST(ConfigDirFromArgument, TheDirectoryAsTheSystemNamesIt) {
  testing_support::TempDir dir;
  fs::create_directory(dir.path() / "Time Cards");
  const fs::path cards = dir.path() / "Time Cards";
  struct Case {
    std::string argument;
    fs::path configDir;
  };
  for (const Case& c :
       {Case{"  " + dir.Text() + "/Time Cards  ", cards},
        Case{dir.Text() + "\\Time Cards\\", cards}, Case{"C:" + dir.Text() + "\\TIME CARDS", cards},
        Case{dir.Text() + "/New", dir.path() / "New"}, Case{"a\tb", "a\tb"}, Case{"", ""},
        Case{"   ", ""}}) {
    EXPECT_EQ(shell::ConfigDirFromArgument(c.argument), c.configDir) << c.argument;
  }
}

}  // namespace
