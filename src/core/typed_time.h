#pragma once
// Times and hour amounts as people type them, read into the hh:mm text the
// card holds, or refused with a message that says which forms work.
//
// Two readings, because a field holds one of two kinds of text:
// - typed text (what the user changed since the card last filled the field)
//   goes through ReadTypedTime, which takes the everyday forms and refuses
//   what cannot be a time;
// - card text (a field as New, Load or the calculation left it) is the card's
//   own: the calculation counts it in whole minutes (TextToMinutes), and
//   ReadCardTime converts it as the clock conversions always did.
// A field tidied from typed text holds card text that gives the typed reading
// back. Card text must not be read as typed: "00:00" in an Out field is a day
// not worked, and as typed it would be midnight.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The column a time is typed into decides the forms it takes and what
// midnight means.
enum class TimeColumn {
  kClockStart,  // In, Lunch out, and Configure's defaults for them
  kClockEnd,    // Lunch in, Out, and Configure's defaults for them: midnight is 24:00
  kHours,       // Regular, Overtime, Vacation, Sick, Holiday
};

// Midnight where a span starts, as the card holds it: older readers take
// this spelling for zero like "00:00", which stays "no time".
inline constexpr std::string_view kMidnightStart = "0:00";

struct TimeReading {
  // As the card holds it: hh:mm, "00:00" for a blank field or zero, "0:00"
  // for midnight at the start of a span.
  std::string clock;
  std::string refusal;  // empty when the text was read; else one line for the user

  bool Refused() const { return !refusal.empty(); }
  // Read as no time: a blank field, or zero hours.
  bool IsNoTime() const;
  // What the field shows once tidied: the clock text, five blanks for zero,
  // "00:00" for a midnight start.
  std::string FieldText() const;
};

// The longest refusal: it fits the worksheet's key line and the message window.
inline constexpr std::size_t kRefusalWidth = 76;

// Leading and trailing blanks are ignored. Both kinds take h, hh, hmm, hhmm,
// h:mm and hh:mm; clock columns also take 12-hour forms (5p, 5pm, 530p, 5:30p,
// 12am, either case) and hour columns decimal hours (7.5, 7,5). Refused: minutes
// of 60 or more, more than 24:00, other letters or signs, any other shape.
TimeReading ReadTypedTime(std::string_view typed, TimeColumn column);

// Card text converted as it always was; any text gives some hh:mm (hhh:mm from
// 100 hours), "00:00" for zero.
std::string ReadCardTime(const std::string& text);

// A worked time above 16 hours in one day is almost always a mistyped clock
// time (5:00 meant as 5 pm, counted past midnight), so the worksheet marks it.
inline constexpr int kLongestPlainDay = 16 * 60;  // minutes
bool IsOverlongDay(int workedMinutes);

}  // namespace core
