#pragma once
// The one reading of the card's texts: each day slot and total as a typed
// time, and back. Only this file (with the DOS version's rule beside it,
// midnight_starts.h) knows how a slot is spelt; the calculation, the page,
// the exports, the report and the punch take the card from here.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/typed_time.h"
#include "timecard/sheet.h"

namespace timecard {

// What a day slot's time means: In and Lunch out start a span, Lunch in and
// Out end one, the other five are hours.
core::TimeColumn ColumnOf(int slot);

// One time of the card, as its slot holds it.
struct CardTime {
  enum class Kind {
    kNone,           // an empty slot, or zero
    kTime,           // `minutes`, never 0 (negative only in a hand-edited card)
    kMidnightStart,  // minute 0 of the day where a span starts
  };
  Kind kind = Kind::kNone;
  int minutes = 0;  // 0 unless kTime

  bool Given() const { return kind != Kind::kNone; }
  bool IsMidnightStart() const { return kind == Kind::kMidnightStart; }
  bool operator==(const CardTime&) const = default;
};

// One day of the card.
struct CardDay {
  std::array<CardTime, 9> times;  // its slots in order, TimeIn(d) to Holiday(d)
  CardTime total;                 // its cell of the day totals
  bool manualRegular = false;     // its regular hours were typed by hand

  const CardTime& In() const { return times[0]; }
  const CardTime& LunchOut() const { return times[1]; }
  const CardTime& LunchIn() const { return times[2]; }
  const CardTime& Out() const { return times[3]; }
  const CardTime& Regular() const { return times[4]; }
  const CardTime& Overtime() const { return times[5]; }
  const CardTime& Vacation() const { return times[6]; }
  const CardTime& Sick() const { return times[7]; }
  const CardTime& Holiday() const { return times[8]; }
};

struct CardReading {
  std::array<CardDay, kDayCount + 1> days;  // entry 0 unused
  // Slots kRegularTotal to kHolidayTotal, then the grand total's cell.
  std::array<CardTime, 6> totals;
};

// The time a day slot's text (slot TimeIn(1) to Holiday(kDayCount)) holds,
// or a total's (any other slot: an amount). Blanks around it are ignored; h:mm
// and hh:mm are whole minutes, any other text its value in decimal hours.
// An empty slot and zero are no time; 0:00 where a span starts is midnight.
CardTime ReadSlot(std::string_view text, int slot);

// The whole card, marks and all.
CardReading ReadCard(const Sheet& sheet);

// A time as the card holds it, tidied: hh:mm of its minutes (hhh:mm from 100
// hours), the zero time for none, core::kMidnightStart for a midnight start.
std::string SlotText(const CardTime& time);

// The calculation's texts for its figures, in whole minutes: an amount (its
// SlotText), a day's computed regular hours (right-aligned in 5), and a
// total or a cell of the day totals (right-aligned in kDayTotalWidth).
std::string AmountText(int minutes);
std::string RegularText(int minutes);
std::string TotalText(int minutes);

// A slot's text tidied: SlotText of its reading.
std::string TidiedSlot(std::string_view text, int slot);

// What a field shows for a slot's card text: nothing for no time, the zero
// time for a midnight start, else the text as held without blanks around it.
std::string ShownText(const std::string& slotText, int slot);

// The printed card's rule for one slot's text, which looks at the text
// alone: shaded (none) when, without its control bytes, it sorts up to the
// zero time, else that text converted. So " 8:00" is shaded and "0:00" prints.
std::optional<std::string> PrintedTime(std::string_view slotText);

// The printed card's cells of day d's nine slots, TimeIn(d) to Holiday(d):
// PrintedTime of each. Apart from ReadCard, which never pays for them.
std::array<std::optional<std::string>, 9> PrintedDay(const Sheet& sheet, int d);

}  // namespace timecard
