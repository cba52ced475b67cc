#include "timecard/midnight_starts.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/number_text.h"
#include "core/time_arithmetic.h"
#include "core/typed_time.h"
#include "host/text.h"
#include "timecard/card_reading.h"

namespace timecard {

namespace {

// The DOS version's reading of a slot: hundredths of an hour, the minutes
// truncated to whole hundredths, held as a 32-bit float.
float Centihours(const std::string& text) {
  if (host::TrimBlanks(text).empty()) return 0.0f;
  return core::ToSingle(core::TextToNumber(core::ClockToDecimal(text)) * 100);
}

// What the DOS version's calculation gives for day d of `sheet`: its span
// from In to Out less a lunch shorter than the span, plus the other hours.
// Overtime only moves hours out of the regular ones, so the day total does
// not depend on it.
struct DosDay {
  int total = 0;  // minutes, as its clock text reads
  bool lunchDeducted = false;
};

DosDay DosFigures(const Sheet& sheet, int d) {
  const auto value = [&](int slot) { return Centihours(sheet.slots[slot]); };
  float worked = value(TimeOut(d)) - value(TimeIn(d));
  const float lunch = value(LunchIn(d)) - value(LunchOut(d));
  DosDay day;
  day.lunchDeducted = std::abs(worked) - std::abs(lunch) > 0 && lunch > 0;
  if (day.lunchDeducted) worked -= lunch;
  const float total = worked + value(Vacation(d)) + value(Sick(d)) + value(Holiday(d));
  day.total = core::TextToMinutes(core::DecimalToClock(core::NumberToText(total / 100)));
  return day;
}

bool CountedFromMidnight(const CardDay& day, const DosDay& dos) {
  if (day.manualRegular || !day.Out().Given()) return false;
  if (!day.Regular().Given() && !day.Overtime().Given()) return false;
  return day.total.Given() && std::abs(day.total.minutes - dos.total) <= 1;
}

}  // namespace

void ReadMidnightStarts(Sheet& sheet) {
  const CardReading reading = ReadCard(sheet);
  const std::string midnight(core::kMidnightStart);
  for (int d = 1; d <= kDayCount; ++d) {
    const CardDay& day = reading.days[static_cast<std::size_t>(d)];
    const DosDay dos = DosFigures(sheet, d);
    const bool arrival = !day.In().Given();
    // A lunch start counted from midnight mattered only where it was deducted.
    const bool lunchStart = !day.LunchOut().Given() && dos.lunchDeducted;
    if (!(arrival || lunchStart) || !CountedFromMidnight(day, dos)) continue;
    if (arrival) sheet.slots[TimeIn(d)] = midnight;
    if (lunchStart) sheet.slots[LunchOut(d)] = midnight;
  }
}

}  // namespace timecard
