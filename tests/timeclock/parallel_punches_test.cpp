// Punches of one card at once, as two terminals' login scripts and cron run
// them: separate processes, in separate sessions (runtime directories), on the
// real file system. Every punch that says it landed is on the card.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "cardfile/card_layout.h"
#include "core/time_arithmetic.h"
#include "host/clock.h"
#include "support/temp_dir.h"
#include "timeclock/punch_command.h"
#include "timeclock/sample_period.h"

namespace {

namespace fs = std::filesystem;
using timeclock::PunchKind;

// Real pauses at a moment of the test's choosing, so that each punch stamps
// a field of its own and a lost one shows.
class FixedMoment : public host::SystemClock {
 public:
  explicit FixedMoment(host::Moment moment) : moment_(moment) {}
  host::Date Today() override { return moment_.date; }
  host::Moment Now() override { return moment_; }

 private:
  host::Moment moment_;
};

struct Stamp {
  PunchKind kind;
  int day;  // of the card
  host::Moment moment;
  int slot;
};

// The four punches of each working day of the period of Friday 18 December
// 2026 (day 1 is Sunday the 6th), each at a minute that names its day.
std::vector<Stamp> FortyStamps() {
  struct Kind {
    PunchKind kind;
    int hour;
    int (*slot)(int);
  };
  constexpr std::array<Kind, 4> kinds = {{{PunchKind::kIn, 7, timecard::TimeIn},
                                          {PunchKind::kLunchOut, 11, timecard::LunchOut},
                                          {PunchKind::kLunchIn, 12, timecard::LunchIn},
                                          {PunchKind::kOut, 16, timecard::TimeOut}}};
  std::vector<Stamp> stamps;
  for (const int day : {2, 3, 4, 5, 6, 9, 10, 11, 12, 13}) {
    for (const Kind& kind : kinds) {
      stamps.push_back({kind.kind, day, {{2026, 12, 5 + day}, {kind.hour, day}}, kind.slot(day)});
    }
  }
  return stamps;
}

TEST(ParallelPunches, FortyAtOnceFromTwoSessionsAllLand) {
  testing_support::TempDir dir;
  const std::array<testing_support::TempDir, 2> sessions;
  const std::string card = (dir.path() / "W51.SAV").string();
  dir.Write("W51.SAV", cardfile::EncodeCard("Ann Smith", "Accounts",
                                            timeclock_test::NewCardOf({2026, 12, 18})));
  const std::vector<Stamp> stamps = FortyStamps();

  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> punches;
  for (std::size_t n = 0; n < stamps.size(); ++n) {
    const std::string output = (dir.path() / ("punch" + std::to_string(n))).string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(start[1]);
      const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
      host::Environment session;
      session.runtimeDir = sessions[n % 2].Text();
      char go = 0;
      (void)!::read(start[0], &go, 1);  // all go at once, when the pipe closes
      FixedMoment clock(stamps[n].moment);
      const int status =
          timeclock::RunPunch({stamps[n].kind, card, "Quilbex", "", {}}, clock, session);
      std::fflush(nullptr);
      ::_exit(status);
    }
    punches.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);

  for (std::size_t n = 0; n < punches.size(); ++n) {
    int status = -1;
    ASSERT_EQ(::waitpid(punches[n], &status, 0), punches[n]);
    const std::string said = dir.Read("punch" + std::to_string(n));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << n << ": " << said;
    EXPECT_EQ(said.rfind(timeclock::PunchLabel(stamps[n].kind) + " " +
                             core::MinutesToClock(stamps[n].moment.time.hour * 60 +
                                                  stamps[n].moment.time.minute),
                         0),
              0u)
        << said;
  }
  const std::optional<cardfile::Card> punched = cardfile::DecodeCard(dir.Read("W51.SAV"));
  ASSERT_TRUE(punched);
  for (const Stamp& stamp : stamps) {
    EXPECT_EQ(punched->sheet.slots[stamp.slot],
              core::MinutesToClock(stamp.moment.time.hour * 60 + stamp.moment.time.minute))
        << "day " << stamp.day << ", slot " << stamp.slot;
  }
}

}  // namespace
