#include "shell/start_up.h"

#include <gtest/gtest.h>

namespace {

// The spelling typed is kept (upper case is only how messages show the
// directory), so that the directory reached is the one the user named.
TEST(ConfigDirFromArgument, TrimsAndEndsInABackslashKeepingTheSpellingTyped) {
  struct Case {
    const char* tail;
    const char* configDir;
  };
  for (const Case& c :
       {Case{"  c:\\time  ", "c:\\time\\"}, Case{"C:\\TIME\\", "C:\\TIME\\"}, Case{"C:", "C:\\"},
        Case{"", "\\"}, Case{"/home/ann/time", "/home/ann/time\\"}, Case{"a\tb", "a\tb\\"}}) {
    EXPECT_EQ(shell::ConfigDirFromArgument(c.tail), c.configDir) << c.tail;
  }
}

}  // namespace
