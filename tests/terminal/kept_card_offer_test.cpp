// The kept card's offer in a real terminal: Esc leaves the card for the next
// start, and only the key the message names, D, discards it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/default_settings.h"
#include "terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::TmuxSession;

// A card file of 150 CR LF lines: name, department, the period, empty
// slots, and fourteen day marks.
std::string KeptCard() {
  std::string bytes = "No Name?\r\nSales\r\n19-Jan-90\r\n";
  for (int slot = 4; slot <= 136; ++slot) bytes += "\r\n";
  for (int day = 1; day <= 14; ++day) bytes += " 0 \r\n";
  return bytes;
}

TEST(KeptCardOffer, EscLeavesTheCardForTheNextStartAndDDiscardsItAfterAskingOnce) {
  TmuxSession session;
  const std::string dir = session.dir().string();
  const fs::path kept = session.dir() / "HrSlat.Rec";
  std::ofstream(session.dir() / "HrSlat.Cfg", std::ios::binary)
      << testing_support::DefaultSettingsBytes();
  std::ofstream(kept, std::ios::binary) << KeptCard();

  int w = session.Start({HRSLAT_BINARY, dir});
  ASSERT_TRUE(session.WaitFor("<D> to discard it", w)) << session.Screen(w);
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"q"}, w);
  EXPECT_EQ(session.WaitForExit(w), 0) << "nothing loaded, so Quit does not ask";
  EXPECT_TRUE(fs::exists(kept));

  w = session.Start({HRSLAT_BINARY, dir});
  ASSERT_TRUE(session.WaitFor("period ending 19-Jan-90", w)) << session.Screen(w);
  // D asks once: Esc goes back to the offer, Enter discards.
  session.Keys({"d"}, w);
  ASSERT_TRUE(session.WaitFor("<ENTER> to discard it, <ESC> to go back", w)) << session.Screen(w);
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitFor("<D> to discard it", w)) << session.Screen(w);
  EXPECT_TRUE(fs::exists(kept));
  session.Keys({"d"}, w);
  ASSERT_TRUE(session.WaitFor("<ENTER> to discard it, <ESC> to go back", w)) << session.Screen(w);
  session.Keys({"Enter"}, w);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  EXPECT_FALSE(fs::exists(kept));
  session.Keys({"q"}, w);
  EXPECT_EQ(session.WaitForExit(w), 0);
}

// The start panel says that it takes no keys: typed there, D and Enter must
// not answer the offer that follows, unseen, and discard the kept card.
TEST(KeptCardOffer, KeysTypedOnTheStartPanelDoNotAnswerTheOffer) {
  TmuxSession session;
  const fs::path kept = session.dir() / "HrSlat.Rec";
  std::ofstream(session.dir() / "HrSlat.Cfg", std::ios::binary)
      << testing_support::DefaultSettingsBytes();
  std::ofstream(kept, std::ios::binary) << KeptCard();

  const int w = session.Start({HRSLAT_BINARY, session.dir().string()});
  ASSERT_TRUE(session.WaitFor("no keys are taken here", w)) << session.Screen(w);
  session.Keys({"d", "Enter"}, w);
  ASSERT_TRUE(session.WaitFor("<D> to discard it", w)) << session.Screen(w);
  EXPECT_TRUE(fs::exists(kept));
  session.Keys({"Escape"}, w);
  ASSERT_TRUE(session.WaitFor("Current card file", w)) << session.Screen(w);
  session.Keys({"q"}, w);
  EXPECT_EQ(session.WaitForExit(w), 0);
}

}  // namespace
