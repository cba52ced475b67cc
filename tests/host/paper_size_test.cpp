#include "host/paper_size.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace {

constexpr const char* kVariables[] = {"PAPERSIZE", "PAPERCONF", "LC_ALL",
                                      "LC_PAPER",  "LANG",      "LOCPATH"};

// The paper's sources one test at a time: the environment emptied of them,
// and a system file of the test's own.
class PaperSizeTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* variable : kVariables) {
      if (const char* value = getenv(variable)) saved.emplace_back(variable, value);
      unsetenv(variable);
    }
  }
  void TearDown() override {
    for (const char* variable : kVariables) unsetenv(variable);
    for (const auto& [variable, value] : saved) setenv(variable.c_str(), value.c_str(), 1);
  }
  std::string SystemFile() const { return (dir.path() / "papersize").string(); }
  host::PaperSize Preferred() const { return host::PreferredPaperSize(SystemFile()); }

  testing_support::TempDir dir;
  std::vector<std::pair<std::string, std::string>> saved;
};

void ExpectPaper(const host::PaperSize& paper, const host::PaperSize& expected,
                 const std::string& why) {
  EXPECT_DOUBLE_EQ(paper.width, expected.width) << why;
  EXPECT_DOUBLE_EQ(paper.height, expected.height) << why;
}

TEST_F(PaperSizeTest, EachSourceIsAskedInLibpapersOrder) {
  dir.Write("papersize", "# the site's paper\n  A5\n");
  dir.Write("own", "executive\n");
  setenv("PAPERSIZE", "a4", 1);
  setenv("PAPERCONF", (dir.path() / "own").c_str(), 1);
  setenv("LC_PAPER", "C", 1);
  ExpectPaper(Preferred(), host::kA4, "PAPERSIZE first");
  unsetenv("PAPERSIZE");
  ExpectPaper(Preferred(), {522, 756}, "then the file PAPERCONF names");
  unsetenv("PAPERCONF");
  ExpectPaper(Preferred(), host::kA5, "then the system's file, its comment skipped");
  dir.Write("papersize", "");
  ExpectPaper(Preferred(), host::kLetter, "else Letter");
}

TEST_F(PaperSizeTest, ANameNoOneKnowsGivesWayToTheNextSource) {
  dir.Write("papersize", "Letter\n");
  for (const char* name : {"a4x", "", "595 842"}) {
    setenv("PAPERSIZE", name, 1);
    ExpectPaper(Preferred(), host::kLetter, name);
  }
  setenv("PAPERCONF", (dir.path() / "missing").c_str(), 1);
  dir.Write("papersize", "A4");
  ExpectPaper(Preferred(), host::kA4, "a PAPERCONF file that is not there");
}

// The locales are made for the test, so it does not depend on what the
// system has installed.
TEST_F(PaperSizeTest, WithoutAPaperNamedTheLocalesPaperServes) {
  const std::string locales = (dir.path() / "locales").string();
  const std::string make = "mkdir -p '" + locales + "' && localedef -c -i en_US -f UTF-8 '" +
                           locales + "/en_US.UTF-8' >/dev/null 2>&1 && localedef -c -i de_DE " +
                           "-f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make en_US and de_DE";
  setenv("LOCPATH", locales.c_str(), 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  ExpectPaper(Preferred(), host::kA4, "LANG");
  setenv("LC_PAPER", "en_US.UTF-8", 1);
  ExpectPaper(Preferred(), host::kLetter, "LC_PAPER over LANG");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  ExpectPaper(Preferred(), host::kA4, "LC_ALL over LC_PAPER");
  setenv("LC_ALL", "C.UTF-8", 1);
  ExpectPaper(Preferred(), host::kLetter, "the C locale names no paper");
  setenv("LC_ALL", "xx_XX.UTF-8", 1);
  ExpectPaper(Preferred(), host::kLetter, "a locale that is not installed");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  dir.Write("papersize", "a5\n");
  ExpectPaper(Preferred(), host::kA5, "a named paper before the locale's");
}

TEST(PaperName, APaperOfTheListIsNamedAndAnotherGivesItsMillimetres) {
  EXPECT_EQ(host::PaperName(host::kA4), "A4");
  EXPECT_EQ(host::PaperName(host::kLetter), "Letter");
  EXPECT_EQ(host::PaperName({311.811, 623.622}), "DL");
  EXPECT_EQ(host::PaperName({595.276, 793.701}), "210 x 280 mm");
}

}  // namespace
