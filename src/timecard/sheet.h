#pragma once
// The card in memory: 137 text slots whose numbers are the field numbers of
// the worksheet panel, and the per-day mark of regular hours typed by hand.

#include <array>
#include <cstdint>
#include <string>

namespace timecard {

inline constexpr int kSlotCount = 137;
inline constexpr int kDayCount = 14;

// Slots of the card.
inline constexpr int kPeriodDate = 3;  // the period's Friday, dd-Mon-yy
inline constexpr int kDayDates = 4;    // 14 dates of 9 characters run together
inline constexpr int kRegularTotal = 131;
inline constexpr int kOvertimeTotal = 132;
inline constexpr int kVacationTotal = 133;
inline constexpr int kSickTotal = 134;
inline constexpr int kHolidayTotal = 135;
inline constexpr int kDayTotals = 136;  // 15 cells of 6: days 1 to 14, then the grand total

// The worksheet's buttons, the fields after the card's slots.
inline constexpr int kCalculateButton = 137;
inline constexpr int kLeaveButton = 138;
inline constexpr int kAcceptButton = 139;
inline constexpr int kPunchButton = 140;  // the time now into the clock field under the cursor

// The nine slots of day d (1 to 14), its SheetDay, run from TimeIn(d) to Holiday(d).
constexpr int TimeIn(int d) { return 9 * d - 4; }
constexpr int LunchOut(int d) { return 9 * d - 3; }
constexpr int LunchIn(int d) { return 9 * d - 2; }
constexpr int TimeOut(int d) { return 9 * d - 1; }
constexpr int Regular(int d) { return 9 * d; }
constexpr int Overtime(int d) { return 9 * d + 1; }
constexpr int Vacation(int d) { return 9 * d + 2; }
constexpr int Sick(int d) { return 9 * d + 3; }
constexpr int Holiday(int d) { return 9 * d + 4; }

// In, Lunch out, Lunch in and Out: the four clock fields of a day.
constexpr bool IsClockField(int slot) {
  return slot >= TimeIn(1) && slot <= TimeOut(kDayCount) && (slot - TimeIn(1)) % 9 < 4;
}

// The day (1 to 14) whose row holds a day slot.
constexpr int DayOfSlot(int slot) { return (slot - TimeIn(1)) / 9 + 1; }

// The regular slots are the only slots of the days divisible by 9; the day is slot / 9.
constexpr bool IsRegular(int slot) {
  return slot % 9 == 0 && slot >= Regular(1) && slot <= Regular(kDayCount);
}

inline constexpr int kDayTotalWidth = 6;  // one cell of kDayTotals, and a period total

// Bits of the card's state in this run.
inline constexpr std::uint16_t kSheetEmpty = 4;     // no card exists yet
inline constexpr std::uint16_t kSheetReplaced = 8;  // the worksheet must be refilled
inline constexpr std::uint16_t kSheetChanged = 16;  // holds what no card file holds yet
// Came back from the card kept at the last end: its day slots may hold typing
// its figures do not count yet.
inline constexpr std::uint16_t kSheetKeptTyping = 32;

struct Sheet {
  std::array<std::string, kSlotCount> slots;
  // ManualRegular[d]: day d's regular hours were typed by hand; entry 0 is unused.
  std::array<bool, kDayCount + 1> manualRegular{};
  std::uint16_t state = kSheetEmpty;

  bool Is(std::uint16_t bit) const { return (state & bit) != 0; }
  // New and Load: a card exists, and the worksheet must show it. A card just
  // loaded is the file's; New marks its card changed as well.
  void MarkReplaced() { state = kSheetReplaced; }
  // The worksheet has been refilled from the card.
  void MarkShown() { state &= static_cast<std::uint16_t>(~kSheetReplaced); }
  // New, a calculation or hours marked as typed by hand: the card differs
  // from any file until it is saved.
  void MarkChanged() { state |= kSheetChanged; }
  void MarkKeptTyping() { state |= kSheetKeptTyping; }
  void MarkSaved() { state &= static_cast<std::uint16_t>(~kSheetChanged); }
};

}  // namespace timecard
