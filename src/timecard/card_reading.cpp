/*
 * Converts between the texts in a card's slots and times in minutes. ReadSlot is the one way in,
 * used by ReadCard for a whole card, and SlotText, AmountText, RegularText and TotalText lead back
 * to text. ShownText and PrintedTime choose what the worksheet and the printed page get.
 * Throughout, a midnight that starts a span is kept apart from no time at all, though both come to
 * zero minutes.
 */
#include "timecard/card_reading.h"

#include "core/text.h"
#include "core/time_arithmetic.h"
#include "host/text.h"

namespace timecard {

namespace {

// The card's spelling of no time: what an empty slot tidies to.
constexpr std::string_view kNoTime = "00:00";
constexpr std::size_t kRegularWidth = 5;

bool IsDaySlot(int slot) { return slot >= TimeIn(1) && slot <= Holiday(kDayCount); }

// hh:mm, or hhh:mm from 100 hours, with minutes below 60: the conversions
// give such a text back unchanged, so the page need not spend time on them.
bool IsTidyClock(std::string_view text) {
  if (text.size() != 5 && text.size() != 6) return false;
  const std::size_t hours = text.size() - 3;
  // Three hour digits must start at 100: 105:30 is tidy, 012:30 is not.
  if (hours == 3 && text[0] == '0') return false;
  for (std::size_t i = 0; i < hours; ++i) {
    if (!host::IsDigit(text[i])) return false;
  }
  return text[hours] == ':' && text[hours + 1] >= '0' && text[hours + 1] <= '5' &&
         host::IsDigit(text[hours + 2]);
}

// Cell `index` of the day totals: day d is d - 1, the grand total kDayCount.
std::string_view DayTotalCell(const Sheet& sheet, int index) {
  const std::string_view totals = sheet.slots[kDayTotals];
  // substr throws when its start lies past the end, so a text too short for the cell gives an
  // empty view instead. The view points into the sheet's slot and must not outlive it.
  const auto at = static_cast<std::size_t>(index * kDayTotalWidth);
  return at >= totals.size() ? std::string_view() : totals.substr(at, kDayTotalWidth);
}

}  // namespace

core::TimeColumn ColumnOf(int slot) {
  // The remainder is the same for a given column on every day, so day 1's offsets serve them all.
  // The slot straight after the last day gives 126 % 9 = 0, a clock start, which is why ReadSlot
  // asks IsDaySlot first.
  const int column = (slot - TimeIn(1)) % 9;
  if (column <= LunchOut(1) - TimeIn(1)) return core::TimeColumn::kClockStart;
  if (column <= TimeOut(1) - TimeIn(1)) return core::TimeColumn::kClockEnd;
  return core::TimeColumn::kHours;
}

CardTime ReadSlot(std::string_view text, int slot) {
  CardTime time;
  const int minutes = core::TextToMinutes(text);
  // Zero minutes alone cannot tell midnight from an empty slot; only the special spelling in a
  // clock start column of a day makes it midnight.
  if (minutes != 0) {
    time.kind = CardTime::Kind::kTime;
    time.minutes = minutes;
  } else if (IsDaySlot(slot) && ColumnOf(slot) == core::TimeColumn::kClockStart &&
             host::TrimBlanks(text) == core::kMidnightStart) {
    time.kind = CardTime::Kind::kMidnightStart;
  }
  return time;
}

CardReading ReadCard(const Sheet& sheet) {
  CardReading reading;
  for (int d = 1; d <= kDayCount; ++d) {
    CardDay& day = reading.days[static_cast<std::size_t>(d)];
    for (std::size_t i = 0; i < day.times.size(); ++i) {
      const int slot = TimeIn(d) + static_cast<int>(i);
      // The times stand in slot order from TimeIn(d); FigureCard writes them back by the same
      // index.
      day.times[i] = ReadSlot(sheet.slots[static_cast<std::size_t>(slot)], slot);
    }
    day.total = ReadSlot(DayTotalCell(sheet, d - 1), kDayTotals);
    day.manualRegular = sheet.manualRegular[static_cast<std::size_t>(d)];
  }
  for (int slot = kRegularTotal; slot <= kHolidayTotal; ++slot) {
    reading.totals[static_cast<std::size_t>(slot - kRegularTotal)] =
        ReadSlot(sheet.slots[static_cast<std::size_t>(slot)], slot);
  }
  // The grand total has no slot of its own: it is the cell after the last day's in the day totals.
  reading.totals.back() = ReadSlot(DayTotalCell(sheet, kDayCount), kDayTotals);
  return reading;
}

std::string SlotText(const CardTime& time) {
  // Written as an amount, a midnight start would become 00:00 and be read back as no time.
  if (time.IsMidnightStart()) return std::string(core::kMidnightStart);
  return AmountText(time.minutes);
}

std::string AmountText(int minutes) { return core::MinutesToClock(minutes); }

std::string RegularText(int minutes) {
  return core::RightAligned(AmountText(minutes), kRegularWidth);
}

// FigureCard strings these texts together and DayTotalCell cuts them apart again, so both must use
// the same width or the later cells shift.
std::string TotalText(int minutes) {
  return core::RightAligned(AmountText(minutes), kDayTotalWidth);
}

std::string TidiedSlot(std::string_view text, int slot) { return SlotText(ReadSlot(text, slot)); }

std::string ShownText(const std::string& slotText, int slot) {
  if (!IsDaySlot(slot)) return slotText == kNoTime ? "" : slotText;
  const CardTime time = ReadSlot(slotText, slot);
  // Midnight shows as 00:00 and no time as an empty field, so the two stay distinct on the panel;
  // ReadDayField compares against this very text.
  if (time.IsMidnightStart()) return std::string(kNoTime);
  // A hand-edited line may carry blanks that would push its time out of the field.
  return time.Given() ? std::string(host::TrimBlanks(slotText)) : "";
}

std::optional<std::string> PrintedTime(std::string_view slotText) {
  std::string text = core::Printable(slotText);
  // This compares bytes, not minutes: an empty text and 00:00 print nothing, 00:01 sorts above and
  // is printed.
  if (text <= kNoTime) return std::nullopt;
  if (!IsTidyClock(text)) text = core::ReadCardTime(text);
  return text;
}

std::array<std::optional<std::string>, 9> PrintedDay(const Sheet& sheet, int d) {
  std::array<std::optional<std::string>, 9> cells;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i] = PrintedTime(sheet.slots[static_cast<std::size_t>(TimeIn(d)) + i]);
  }
  return cells;
}

}  // namespace timecard
