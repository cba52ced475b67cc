#pragma once
// The card file: the employee name, the department, slots 3 to 136 and the 14
// ManualRegular marks, one item per line, each line ended by CR LF. The
// position of a line alone gives its meaning.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "timecard/sheet.h"

namespace cardfile {

inline constexpr int kCardLines = 150;
inline constexpr int kFirstStoredSlot = 3;
inline constexpr int kLastStoredSlot = 136;

// A card is a few kilobytes; a file whose first 150 lines do not fit in this
// many bytes is no card, and reading stops there.
inline constexpr std::size_t kCardFileLimit = std::size_t{1} << 20;

struct Card {
  std::string employeeName;
  std::string department;
  timecard::Sheet sheet;  // only the stored slots and marks are filled
};

// The name the user typed, without leading and trailing blanks, with ".SAV"
// appended when it holds no "." anywhere; "" when nothing was typed.
std::string CardFileName(const std::string& typed);

// The 150 lines, every text byte for byte as held.
std::string EncodeCard(const std::string& employeeName, const std::string& department,
                       const timecard::Sheet& sheet);

// The card the bytes hold, or nothing when they are not a card file: fewer
// than 150 lines, or a mark line that is not one number (an empty one
// included). A line ends at CR, and an LF right after the CR is skipped, or at
// an LF alone; the last line may lack its ending. Lines after line 150 are not
// looked at. A mark of 1 is a day typed by hand; any other number is not. A
// DOS version's midnight start, stored as "00:00", comes back as this program
// spells it (see timecard/midnight_starts.h).
std::optional<Card> DecodeCard(std::string_view bytes);

// A mark as a number item: a blank where a minus sign would stand, the
// digits, one trailing blank (" 0 ", " 1 ", "-2.5 ").
std::string NumberItem(float value);

}  // namespace cardfile
