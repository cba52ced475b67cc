#include "shell/start_up.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigDirFromTail, TrimsUpperCasesAndEndsInABackslash) {
  struct Case {
    const char* tail;
    const char* configDir;
  };
  for (const Case& c :
       {Case{"  c:\\time  ", "C:\\TIME\\"}, Case{"C:\\TIME\\", "C:\\TIME\\"}, Case{"C:", "C:\\"},
        Case{"", "\\"}, Case{"/home/ann/time", "/HOME/ANN/TIME\\"}, Case{"a\tb", "A\tB\\"}}) {
    EXPECT_EQ(shell::ConfigDirFromTail(c.tail), c.configDir) << c.tail;
  }
}

}  // namespace
