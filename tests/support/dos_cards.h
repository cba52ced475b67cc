#pragma once
// Card files as the DOS version wrote them, made by hand from its layout and
// its arithmetic (hundredths of an hour, a lunch deducted when shorter than
// the span, 00:00 for an empty time), not by this program.

#include <array>
#include <string>

namespace testing_support {

// One day: In, Lunch out, Lunch in, Out, regular, overtime, vacation, sick,
// holiday as stored, its cell of the day totals, and whether its regular
// hours were typed by hand.
struct DosDay {
  std::array<std::string, 9> slots;
  std::string total;
  bool manualRegular = false;
};

inline const DosDay kDosEmptyDay{
    {"00:00", "00:00", "00:00", "00:00", "00:00", "00:00", "00:00", "00:00", "00:00"}, " 00:00"};

// The 150 lines: name and department at their widths, the period's Friday,
// the 14 dates, the days, the five totals, the day totals and grand total,
// the 14 marks.
inline std::string DosCardBytes(const std::string& friday, const std::array<std::string, 14>& dates,
                                const std::array<DosDay, 14>& days,
                                const std::array<std::string, 5>& totals,
                                const std::string& grandTotal) {
  std::string bytes = "Ann Smith              \r\nAccounts             \r\n" + friday + "\r\n";
  for (const std::string& date : dates) bytes += date;
  bytes += "\r\n";
  std::string dayTotals;
  for (const DosDay& day : days) {
    for (const std::string& slot : day.slots) bytes += slot + "\r\n";
    dayTotals += day.total;
  }
  for (const std::string& total : totals) bytes += total + "\r\n";
  bytes += dayTotals + grandTotal + "\r\n";
  for (const DosDay& day : days) bytes += day.manualRegular ? " 1 \r\n" : " 0 \r\n";
  return bytes;
}

// Friday 18-Dec-92, calculated with daily overtime. Days counted from
// midnight: 2, 3 (with a lunch), 10 (its times empty, as New leaves them)
// and 12 from their 00:00 arrival, 4 a night shift whose lunch starts at
// 00:00. Not from midnight: 5 (its figures zero), 6 (its figures are not what
// its times give), 8 (a lunch end alone, which its figures do not deduct),
// 9 (regular hours typed by hand), 13 (no leaving time).
inline std::string DosMidnightCard() {
  const DosDay none = kDosEmptyDay;
  const auto day = [](std::array<std::string, 4> times, std::string regular, std::string overtime,
                      std::string vacation, std::string total) {
    return DosDay{
        {times[0], times[1], times[2], times[3], regular, overtime, vacation, "00:00", "00:00"},
        total};
  };
  DosDay typed = day({"00:00", "00:00", "00:00", "08:30"}, "08:30", "00:00", "00:00", " 08:30");
  typed.manualRegular = true;
  return DosCardBytes(
      "18-Dec-92",
      {"06-Dec-92", "07-Dec-92", "08-Dec-92", "09-Dec-92", "10-Dec-92", "11-Dec-92", "12-Dec-92",
       "13-Dec-92", "14-Dec-92", "15-Dec-92", "16-Dec-92", "17-Dec-92", "18-Dec-92", "19-Dec-92"},
      {none, day({"00:00", "00:00", "00:00", "08:30"}, "08:00", "00:30", "00:00", " 08:30"),
       day({"00:00", "04:00", "04:30", "09:00"}, "08:00", "00:30", "00:00", " 08:30"),
       // 06:30 - 22:00 - 00:30 is -16.00 hours, which the DOS clock text shows as 16:00.
       day({"22:00", "00:00", "00:30", "06:30"}, "16:00", "00:00", "00:00", " 16:00"),
       day({"00:00", "00:00", "00:00", "17:00"}, "00:00", "00:00", "00:00", " 00:00"),
       day({"00:00", "00:00", "00:00", "17:00"}, "08:00", "00:00", "00:00", " 08:00"), none,
       // A lunch of 13 hours from midnight is longer than the day: not deducted.
       day({"08:00", "00:00", "13:00", "17:00"}, "08:00", "01:00", "00:00", " 09:00"), typed,
       day({"", "", "", "17:00"}, "08:00", "09:00", "", " 17:00"),
       day({"08:00", "12:00", "13:00", "17:00"}, "08:00", "00:00", "00:00", " 08:00"),
       day({"00:00", "00:00", "00:00", "08:20"}, "08:00", "00:20", "00:00", " 08:20"),
       day({"00:00", "00:00", "00:00", "00:00"}, "00:00", "00:00", "08:00", " 08:00"), none},
      {" 48:30", " 11:20", " 08:00", " 00:00", " 00:00"}, " 65:50");
}

// Ten working days of 08:00 to 17:00 with an hour's lunch, calculated.
inline std::string DosWorkingCard(const std::string& friday,
                                  const std::array<std::string, 14>& dates) {
  const DosDay none = kDosEmptyDay;
  const DosDay work{
      {"08:00", "12:00", "13:00", "17:00", "08:00", "00:00", "00:00", "00:00", "00:00"}, " 08:00"};
  return DosCardBytes(
      friday, dates,
      {none, work, work, work, work, work, none, none, work, work, work, work, work, none},
      {" 80:00", " 00:00", " 00:00", " 00:00", " 00:00"}, " 80:00");
}

// The DOS version's card for the period it calls Friday 17-Dec-26: its
// calendar took 2026 for 1926, when 17 December was a Friday. In 2026 it is a
// Thursday, and the card's days run from Saturday 5 December.
inline std::string DosCardOf2026() {
  return DosWorkingCard(
      "17-Dec-26",
      {"05-Dec-26", "06-Dec-26", "07-Dec-26", "08-Dec-26", "09-Dec-26", "10-Dec-26", "11-Dec-26",
       "12-Dec-26", "13-Dec-26", "14-Dec-26", "15-Dec-26", "16-Dec-26", "17-Dec-26", "18-Dec-26"});
}

// Friday 02-Jan-70, whose days begin in 1969.
inline std::string DosCardOf1970() {
  return DosWorkingCard(
      "02-Jan-70",
      {"21-Dec-69", "22-Dec-69", "23-Dec-69", "24-Dec-69", "25-Dec-69", "26-Dec-69", "27-Dec-69",
       "28-Dec-69", "29-Dec-69", "30-Dec-69", "31-Dec-69", "01-Jan-70", "02-Jan-70", "03-Jan-70"});
}

}  // namespace testing_support
