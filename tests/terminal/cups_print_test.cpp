// Print through a real print system: the program's lp hands the page to a
// CUPS scheduler of the test's own, whose default queue is raw, and the
// queue's device must receive the page byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/default_settings.h"
#include "terminal/fixed_date.h"
#include "terminal/private_cups.h"
#include "terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::FixedDateEnvironment;
using terminal_testing::PrivateCups;
using terminal_testing::TmuxSession;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WithoutTitle(std::string page) {
  const std::size_t title = page.find("HOURSLATE FOR ");
  if (title != std::string::npos) page.erase(title, page.find("\r\n", title) - title);
  return page;
}

TEST(CupsPrint, CalculatedCardReachesTheDefaultQueueAsTheGoldenPage) {
  PrivateCups cups;
  if (!cups.failure().empty())
    GTEST_SKIP() << "No CUPS scheduler to print through: " << cups.failure();
  ASSERT_EQ(cups.AddDefaultRawQueue("hourslate"), "") << cups.Log();

  TmuxSession session;
  // The job's title names the card, its letters in UTF-8.
  std::string settings = testing_support::DefaultSettingsBytes();
  const std::string name = "J\x81rgen M\x81ller";
  settings.replace(settings.find("No Name?"), name.size(), name);
  std::ofstream(session.dir() / "HrSlat.Cfg", std::ios::binary) << settings;
  std::vector<std::string> environment = FixedDateEnvironment("1990-01-15 10:00:00");
  environment.insert(environment.end(), {cups.ServerVariable(), "PATH=/usr/bin:/bin"});
  const int w = session.Start({HRSLAT_BINARY, session.dir().string()}, environment);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"n"}, w);
  ASSERT_TRUE(session.WaitFor("19-Jan-90", w)) << session.Screen(w);
  session.Keys({"1"}, w);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"i"}, w);
  ASSERT_TRUE(session.WaitFor("07-Jan-90", w)) << session.Screen(w);
  session.Keys({"F9"}, w);
  ASSERT_TRUE(session.WaitFor("80:00", w)) << session.Screen(w);
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"p"}, w);
  ASSERT_TRUE(session.WaitUntilGone("Printing; Please wait", w)) << session.Screen(w);
  ASSERT_TRUE(session.WaitFor("Sent to the printer hourslate", w)) << session.Screen(w);
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitUntilGone("Sent to the printer hourslate", w)) << session.Screen(w);
  // The card was never saved: Quit asks before dropping it.
  session.Keys({"q"}, w);
  ASSERT_TRUE(session.WaitFor("changes that are not", w)) << session.Screen(w);
  session.Keys({"Enter"}, w);
  EXPECT_EQ(session.WaitForExit(w), 0) << session.Transcript(w);

  ASSERT_TRUE(cups.WaitForCompletedJobs(1)) << cups.JobReport() << cups.Log();
  // The golden page with this name; the page's title (upper-cased) is left
  // out, and its letters beyond ASCII are sent in PC-8.
  std::string golden = Read(fs::path(HRSLAT_SOURCE_DIR) / "tests/print/golden/calculated_card.prn");
  golden.replace(golden.find("No Name?"), name.size(), name);
  const std::string titleFont = "\x1B&l0O\x1B(0U\x1B(s1p14.4v";
  golden.replace(golden.find(titleFont), titleFont.size(), "\x1B&l0O\x1B(10U\x1B(s1p14.4v");
  EXPECT_EQ(WithoutTitle(cups.Delivered()), WithoutTitle(golden)) << cups.JobReport();
  EXPECT_NE(cups.Delivered().find("HOURSLATE FOR J\x9ARGEN M\x9ALLER"), std::string::npos)
      << cups.JobReport();
  EXPECT_EQ(cups.DeliveredTitles(), "HourSlate 19-Jan-90 J\xC3\xBCrgen M\xC3\xBCller\n")
      << cups.JobReport();
}

}  // namespace
