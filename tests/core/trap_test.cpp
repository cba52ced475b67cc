/*
 * Checks how core::Guarded treats a step that throws host::Failure. RecordingTrap hands out
 * prepared decisions and keeps what Judge was told, so a test can compare the outcome, the number
 * of runs and the recorded calls. A repeat runs the step again, going on or cancelling ends it,
 * and a step that succeeds gives kDone without asking the trap.
 */
#include "core/trap.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using core::StepOutcome;
using core::TrapDecision;

// A trap that answers from a list and records what it was asked.
class RecordingTrap : public core::Trap {
 public:
  explicit RecordingTrap(std::deque<TrapDecision> answers) : answers_(std::move(answers)) {}

  TrapDecision Judge(const host::Failure& failure, int location,
                     bool mayRepeatPermission) override {
    judged.push_back({failure.code(), location, mayRepeatPermission});
    // With no answers left the trap goes on, so a step that keeps failing still ends.
    TrapDecision answer = answers_.empty() ? TrapDecision::kGoOn : answers_.front();
    if (!answers_.empty()) answers_.pop_front();
    return answer;
  }

  struct Judgement {
    int code;
    int location;
    bool mayRepeatPermission;
  };
  std::vector<Judgement> judged;

 private:
  std::deque<TrapDecision> answers_;
};

TEST(Guarded, RunsTheStepAgainGoesOnOrCancelsAsTheTrapDecides) {
  struct Case {
    std::deque<TrapDecision> answers;
    StepOutcome outcome;
    int runs;
  };
  // In the second row runs 1 and 2 are repeated and run 3 finds no answer left, hence three runs.
  for (const Case& c :
       {Case{{}, StepOutcome::kWentOn, 1},
        Case{{TrapDecision::kRepeat, TrapDecision::kRepeat}, StepOutcome::kWentOn, 3},
        Case{{TrapDecision::kRepeat, TrapDecision::kCancel}, StepOutcome::kCancelled, 2}}) {
    RecordingTrap trap(c.answers);
    int runs = 0;
    EXPECT_EQ(core::Guarded(trap, 61,
                            [&] {
                              ++runs;
                              throw host::Failure(host::kDiskFull);
                            }),
              c.outcome);
    EXPECT_EQ(runs, c.runs);
    ASSERT_FALSE(trap.judged.empty());
    EXPECT_EQ(trap.judged[0].code, host::kDiskFull);
    EXPECT_EQ(trap.judged[0].location, 61);
  }
}

TEST(Guarded, AStepThatSucceedsNeverReachesTheTrap) {
  RecordingTrap trap({});
  EXPECT_EQ(core::Guarded(trap, 1, [] {}), StepOutcome::kDone);
  EXPECT_TRUE(trap.judged.empty());
}

TEST(Guarded, PermissionDeniedMayBeRepeatedFiveTimes) {
  RecordingTrap trap(std::deque<TrapDecision>(20, TrapDecision::kRepeat));
  int runs = 0;
  core::Guarded(trap, 50, [&] {
    // Odd runs fail with disk full, even ones with permission denied, and run 13 succeeds. The
    // fifth permission denied is run 10, so judgements 1 to 10 carry the flag and 11 and 12 do
    // not.
    if (++runs <= 12)
      throw host::Failure(runs % 2 == 0 ? host::kPermissionDenied : host::kDiskFull);
  });
  int allowed = 0;
  for (const auto& judgement : trap.judged) allowed += judgement.mayRepeatPermission ? 1 : 0;
  // Only permission denied counts: after its fifth repeat, no failure may repeat it again.
  EXPECT_EQ(allowed, 10);
  EXPECT_FALSE(trap.judged.back().mayRepeatPermission);
}

}  // namespace
