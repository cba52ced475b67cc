/*
 * Checks how a paper size is chosen from an Environment and how a size is turned into a name.
 * PAPERSIZE is asked first, then the file PAPERCONF names, and Letter is the answer when nothing
 * else gives a paper. The system's file and the locale's paper lie between, and their order
 * depends on PAPERCONF: unset, the system's file goes first; set but giving no paper, the locale
 * does. The tests fill in the environment by hand and keep its files in a temporary directory,
 * changing one source at a time.
 */
#include "host/paper_size.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace {

// The paper's sources one test at a time: the environment the test gives,
// with a system file of the test's own.
class PaperSizeTest : public testing::Test {
 protected:
  // Points the system's paper file into the temporary directory, so the machine's own setting
  // can't change a result. The file does not exist until a test writes it.
  PaperSizeTest() { environment.systemPaperFile = (dir.path() / "papersize").string(); }
  host::PaperSize Preferred() const { return host::PreferredPaper(environment).size; }

  testing_support::TempDir dir;
  host::Environment environment;
};

void ExpectPaper(const host::PaperSize& paper, const host::PaperSize& expected,
                 const std::string& why) {
  // Sizes are in points, 72 to the inch, and compared with the small tolerance gtest allows for
  // doubles.
  EXPECT_DOUBLE_EQ(paper.width, expected.width) << why;
  EXPECT_DOUBLE_EQ(paper.height, expected.height) << why;
}

// Sets all sources at once and then removes them from the top, so each step shows which one comes
// next.
TEST_F(PaperSizeTest, EachSourceIsAskedInLibpapersOrder) {
  // The comment line and the blanks before the name must both be passed over for A5 to be found.
  dir.Write("papersize", "# the site's paper\n  A5\n");
  dir.Write("own", "executive\n");
  // Lower case on purpose: names are matched without regard to case.
  environment.paperSize = "a4";
  environment.paperConf = (dir.path() / "own").string();
  // The C locale names no paper, so it can't hide the sources after it.
  environment.localePaper = "C";
  ExpectPaper(Preferred(), host::kA4, "PAPERSIZE first");
  environment.paperSize.clear();
  // Executive is 7.25 by 10.5 inches, which is 522 by 756 points.
  ExpectPaper(Preferred(), {522, 756}, "then the file PAPERCONF names");
  environment.paperConf.clear();
  ExpectPaper(Preferred(), host::kA5, "then the system's file, its comment skipped");
  dir.Write("papersize", "");
  ExpectPaper(Preferred(), host::kLetter, "else Letter");
}

TEST_F(PaperSizeTest, ANameNoOneKnowsGivesWayToTheNextSource) {
  dir.Write("papersize", "Letter\n");
  // A known name with a letter too many, an empty one, and a pair of numbers: a size written out
  // in points is not taken as a name.
  for (const char* name : {"a4x", "", "595 842"}) {
    environment.paperSize = name;
    ExpectPaper(Preferred(), host::kLetter, name);
  }
  environment.paperConf = (dir.path() / "missing").string();
  // Written without a newline, which the reader must accept. PAPERSIZE still holds the loop's last
  // value, so two sources are passed over before this file is used.
  dir.Write("papersize", "A4");
  ExpectPaper(Preferred(), host::kA4, "a PAPERCONF file that is not there");
}

// Each name nobody knows is said, in the order the sources were asked; a
// file without a name says nothing.
TEST_F(PaperSizeTest, EveryNameNoOneKnowsIsSaid) {
  const std::string own = (dir.path() / "own").string();
  dir.Write("own", "# mine\nfoolscap\n");
  dir.Write("papersize", "A5\n");
  environment.paperSize = "a4x";
  environment.paperConf = own;
  const host::PaperChoice choice = host::PreferredPaper(environment);
  ExpectPaper(choice.size, host::kA5, "the first paper anyone knows");
  // A message starts with where the name came from: the variable for PAPERSIZE, the file's path
  // for a name read from a file.
  EXPECT_EQ(choice.unknownNames,
            (std::vector<std::string>{"PAPERSIZE names a4x, a paper not known here",
                                      own + " names foolscap, a paper not known here"}));
  dir.Write("own", "");
  dir.Write("papersize", "Letter\n");
  environment.paperSize = "A4";
  // PAPERSIZE is known here. Once it is cleared below, the empty file is reached and must add no
  // message either.
  EXPECT_TRUE(host::PreferredPaper(environment).unknownNames.empty());
  environment.paperSize.clear();
  EXPECT_TRUE(host::PreferredPaper(environment).unknownNames.empty());
}

TEST_F(PaperSizeTest, WithoutASystemFileNoneIsRead) {
  // The file written next does exist; with its path cleared it must not be read.
  environment.systemPaperFile.clear();
  dir.Write("papersize", "A4");
  ExpectPaper(Preferred(), host::kLetter, "a test's environment names no system file");
}

// The locales are made for the test, so it does not depend on what the
// system has installed; glibc finds them through LOCPATH.
TEST_F(PaperSizeTest, WithoutAPaperNamedTheLocalesPaperServes) {
  // Each step sets a variable that ranks higher to a locale with a different result, so the change
  // of paper shows which one was used.
  const std::string locales = (dir.path() / "locales").string();
  // An output path with a slash makes localedef write the locale there instead of among the
  // system's; the quotes keep a path with blanks in one piece.
  const std::string make = "mkdir -p '" + locales + "' && localedef -c -i en_US -f UTF-8 '" +
                           locales + "/en_US.UTF-8' >/dev/null 2>&1 && localedef -c -i de_DE " +
                           "-f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make en_US and de_DE";
  // glibc reads LOCPATH from the process's own environment, so setting it in host::Environment
  // would not do.
  testing_support::ScopedEnvironment localePath("LOCPATH", locales);
  environment.language = "de_DE.UTF-8";
  ExpectPaper(Preferred(), host::kA4, "LANG");
  environment.localePaper = "en_US.UTF-8";
  ExpectPaper(Preferred(), host::kLetter, "LC_PAPER over LANG");
  environment.localeAll = "de_DE.UTF-8";
  ExpectPaper(Preferred(), host::kA4, "LC_ALL over LC_PAPER");
  environment.localeAll = "C.UTF-8";
  ExpectPaper(Preferred(), host::kLetter, "the C locale names no paper");
  // LC_ALL still decides when its locale can't be loaded: LANG holds de_DE, yet the answer is
  // Letter and not A4.
  environment.localeAll = "xx_XX.UTF-8";
  ExpectPaper(Preferred(), host::kLetter, "a locale that is not installed");
  environment.localeAll = "de_DE.UTF-8";
  dir.Write("papersize", "a5\n");
  ExpectPaper(Preferred(), host::kA5, "a named paper before the locale's");
  // A PAPERCONF that gives no paper: the locale's before the system's file,
  // as paperconf has it.
  dir.Write("empty", "");
  dir.Write("unknown", "foolscap\n");
  // Three ways for PAPERCONF to give no paper: no such file, no name in it, a name not known.
  for (const char* own : {"missing", "empty", "unknown"}) {
    environment.paperConf = (dir.path() / own).string();
    ExpectPaper(Preferred(), host::kA4, own);
  }
  environment.localeAll = "C";
  // PAPERCONF still names the file with the unknown paper and LC_ALL now gives none, so the a5
  // written earlier is reached.
  ExpectPaper(Preferred(), host::kA5, "then the system's file");
}

TEST(PaperName, APaperOfTheListIsNamedAndAnotherGivesItsMillimetres) {
  EXPECT_EQ(host::PaperName(host::kA4), "A4");
  EXPECT_EQ(host::PaperName(host::kLetter), "Letter");
  // 311.811 by 623.622 points is 110 by 220 mm, at 25.4 mm to 72 points.
  EXPECT_EQ(host::PaperName({311.811, 623.622}), "DL");
  // No listed paper has this size, so it is converted and rounded: 595.276 points x 25.4 / 72
  // gives 210 mm, and 793.701 gives 280 mm.
  EXPECT_EQ(host::PaperName({595.276, 793.701}), "210 x 280 mm");
}

}  // namespace
