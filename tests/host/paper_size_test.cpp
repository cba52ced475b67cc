#include "host/paper_size.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A PATH of one directory, which holds a paperconf of the test's own or none.
class PaperSizeTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* path = getenv("PATH")) oldPath = path;
    fs::create_directories(dir.path() / "bin");
    setenv("PATH", (dir.path() / "bin").c_str(), 1);
  }
  void TearDown() override {
    if (oldPath) setenv("PATH", oldPath->c_str(), 1);
  }
  void WritePaperconf(const std::string& script) {
    dir.Write("bin/paperconf", "#!/bin/sh\n" + script + "\n");
    fs::permissions(dir.path() / "bin/paperconf", fs::perms::owner_all);
  }

  testing_support::TempDir dir;
  std::optional<std::string> oldPath;
};

TEST_F(PaperSizeTest, IsTheSizePaperconfPrints) {
  WritePaperconf("[ \"$1\" = -s ] && echo '595.276 841.89'");
  const host::PaperSize paper = host::PreferredPaperSize();
  EXPECT_DOUBLE_EQ(paper.width, 595.276);
  EXPECT_DOUBLE_EQ(paper.height, 841.89);
}

TEST_F(PaperSizeTest, IsLetterWithoutPaperconfOrWithoutASize) {
  // The first, empty, script is no paperconf at all.
  for (const char* script : {"", "exit 1", "echo 'a4'", "echo '595,276 841,89'", "echo '0 842'",
                             "echo '595 842 extra'", "echo '595 842'; exit 3"}) {
    if (*script != '\0') WritePaperconf(script);
    const host::PaperSize paper = host::PreferredPaperSize();
    EXPECT_EQ(paper.width, host::kLetter.width) << '"' << script << '"';
    EXPECT_EQ(paper.height, host::kLetter.height) << '"' << script << '"';
  }
}

}  // namespace
