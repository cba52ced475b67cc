#include "cardfile/midnight_starts.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/time_arithmetic.h"
#include "core/typed_time.h"
#include "host/text.h"

namespace cardfile {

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

DosDay DosFigures(const timecard::Sheet& sheet, int d) {
  const auto value = [&](int slot) { return Centihours(sheet.slots[slot]); };
  float worked = value(timecard::TimeOut(d)) - value(timecard::TimeIn(d));
  const float lunch = value(timecard::LunchIn(d)) - value(timecard::LunchOut(d));
  DosDay day;
  day.lunchDeducted = std::abs(worked) - std::abs(lunch) > 0 && lunch > 0;
  if (day.lunchDeducted) worked -= lunch;
  const float total = worked + value(timecard::Vacation(d)) + value(timecard::Sick(d)) +
                      value(timecard::Holiday(d));
  day.total = core::TextToMinutes(core::DecimalToClock(core::NumberToText(total / 100)));
  return day;
}

std::string StoredDayTotal(const timecard::Sheet& sheet, int d) {
  const std::string& totals = sheet.slots[timecard::kDayTotals];
  const auto at = static_cast<std::size_t>(d - 1) * timecard::kDayTotalWidth;
  return at >= totals.size() ? std::string() : totals.substr(at, timecard::kDayTotalWidth);
}

bool NoTime(const std::string& text) { return core::TextToMinutes(text) == 0; }

// A start the DOS version may have meant as midnight: empty, or its zero.
bool ZeroStart(const std::string& text) {
  const std::string_view trimmed = host::TrimBlanks(text);
  return trimmed.empty() || trimmed == "00:00";
}

bool CountedFromMidnight(const timecard::Sheet& sheet, int d, const DosDay& dos) {
  const auto& slots = sheet.slots;
  if (sheet.manualRegular[static_cast<std::size_t>(d)] == 1) return false;
  if (NoTime(slots[timecard::TimeOut(d)])) return false;
  if (NoTime(slots[timecard::Regular(d)]) && NoTime(slots[timecard::Overtime(d)])) return false;
  const int stored = core::TextToMinutes(StoredDayTotal(sheet, d));
  return stored != 0 && std::abs(stored - dos.total) <= 1;
}

}  // namespace

void ReadMidnightStarts(timecard::Sheet& sheet) {
  auto& slots = sheet.slots;
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    const DosDay dos = DosFigures(sheet, d);
    const bool arrival = ZeroStart(slots[timecard::TimeIn(d)]);
    // A lunch start counted from midnight mattered only where it was deducted.
    const bool lunchStart = ZeroStart(slots[timecard::LunchOut(d)]) && dos.lunchDeducted;
    if (!(arrival || lunchStart) || !CountedFromMidnight(sheet, d, dos)) continue;
    if (arrival) slots[timecard::TimeIn(d)] = core::kMidnightStart;
    if (lunchStart) slots[timecard::LunchOut(d)] = core::kMidnightStart;
  }
}

}  // namespace cardfile
