#pragma once
// A punch: the time now into today's clock field of a card, as a time clock
// would stamp it. Pure rules on the card; the file is the caller's.

#include <optional>
#include <string>
#include <string_view>

#include "host/clock.h"
#include "timecard/sheet.h"

namespace timeclock {

enum class PunchKind { kIn, kLunchOut, kLunchIn, kOut };

// "in", "lunch-out", "lunch-in" or "out"; nothing for any other word.
std::optional<PunchKind> PunchNamed(std::string_view word);

// How the one-line report names it: "In", "Lunch out", "Lunch in", "Out".
std::string PunchLabel(PunchKind kind);

struct Punched {
  int day = 0;      // 1 to 14
  int field = 0;    // the slot stamped
  std::string was;  // what stood there before, tidied; "" when nothing did
  std::string now;  // the time stamped, hh:mm
};

struct PunchOutcome {
  std::optional<Punched> punched;
  std::string refusal;  // one line when nothing was stamped
};

// Stamps `now` into today's field for `kind`, replacing what stands there:
// New's default times are plans, a punch is what happened.
//
// A night shift is punched on its arrival day: an Out, Lunch out or Lunch in
// before noon goes to the day before when today has no In (or one still
// ahead) and the day before has an In whose Out is empty or still
// `defaultOut` (the settings' leaving time, a plan). The day before may be
// the card's last day when today is the day after it.
//
// Refused: today outside the card's period; a Lunch in on a day shift (one
// that has not run past midnight) before that day's Lunch out, or with none.
PunchOutcome PunchCard(timecard::Sheet& card, PunchKind kind, const host::Moment& now,
                       const std::string& defaultOut);

// The two letters of day d's weekday and its date as the card holds it:
// "Mo 14-Dec-26".
std::string ShortDayName(const timecard::Sheet& card, int day);

}  // namespace timeclock
