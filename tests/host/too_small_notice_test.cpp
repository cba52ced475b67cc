#include "host/terminal/too_small_notice.h"

#include <gtest/gtest.h>

namespace {

// The panels fill 80 columns by 25 rows: one row or one column less cannot
// show them.
TEST(TooSmallForThePanels, EightyByTwentyFiveIsTakenAndOneLessEitherWayIsRefused) {
  struct Case {
    int cols;
    int rows;
    bool tooSmall;
  };
  for (const Case& c : {Case{80, 24, true}, Case{79, 25, true}, Case{79, 24, true},
                        Case{80, 25, false}, Case{81, 26, false}, Case{200, 60, false}}) {
    EXPECT_EQ(host::terminal::TooSmallForThePanels(c.rows, c.cols), c.tooSmall)
        << c.cols << "x" << c.rows;
  }
}

}  // namespace
