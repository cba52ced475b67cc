#pragma once
// Cards of the DOS version, the one rule of the card's reading that looks at
// a whole day: that version stored an empty clock field and a midnight
// arrival alike as 00:00 and counted both from midnight. The figures it
// stored beside them tell the two apart, so a card keeps its midnight starts
// when this program reads its file.

#include "timecard/sheet.h"

namespace timecard {

// Spells as a midnight start the no-time In (and Lunch out of a lunch that
// was deducted) of each computed day that has a leaving time and whose
// stored figures are not zero and whose stored day total is, within a
// minute, what the DOS version's calculation gives when it counts those
// times from midnight. Every other day stays as stored.
void ReadMidnightStarts(Sheet& sheet);

}  // namespace timecard
